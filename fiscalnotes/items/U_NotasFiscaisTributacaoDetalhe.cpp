/*
 * Edits one tax line of an outgoing note in place: the controls are bound to the dataset behind
 * linhas_, so the form keeps no copy of the line. The lookups and exit handlers fill in codes and
 * their descriptions. A tax change ends in HabilitaDesabilita and a click on the type radio in
 * rgTipoTributacaoClick; both decide which values the line accepts. A changed rate recalculates
 * the tax debited. Saving runs the exit handlers first, then marks the note detail's taxes as
 * changed, then calls the base. The lookups read the note from F_NotasFiscais->MainTable, so that
 * screen must exist.
 */
#include "fiscalnotes/items/U_NotasFiscaisTributacaoDetalhe.h"

#include <QAbstractButton>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

// The constructor does not set this pointer; the destructor clears it if it still points to the
// form being destroyed.
TF_NotasFiscaisTributacaoDetalhe* F_NotasFiscaisTributacaoDetalhe = nullptr;

namespace {
// The radio's options in their order, and the codes they store.
enum { Tributado, Isentas, Outras, Substituicao };
}  // namespace

// linhas stays the caller's: it is stored in linhas_ and not deleted here, so it must outlive the
// form.
TF_NotasFiscaisTributacaoDetalhe::TF_NotasFiscaisTributacaoDetalhe(ui::Component* owner,
                                                                   data::DataSource* linhas)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisTributacaoDetalhe")), linhas_(linhas) {
    SetCaption(QStringLiteral("Detalhe Tributação de Impostos"));
    SetClientWidth(480);
    SetClientHeight(300);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetLeft(x);
        l->SetTop(y);
        return l;
    };
    auto campo = [this, linhas](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(linhas, coluna);
        return e;
    };
    // The button is placed from the edit's bounds, so the edit must already have them. DBEdit1 at
    // left 12, width 70, puts its button at 83; it is 20 wide and ends at 103, before the
    // description at 110.
    auto botao = [this](const QString& nome, ui::DBEdit* e) {
        auto* b = new ui::SpeedButton(this, nome, this);
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    auto texto = [this, linhas](const QString& nome, const QString& coluna, int x, int y) {
        auto* t = new ui::DBText(this, nome, this);
        t->SetBounds(x, y + 3, 340, 15);
        t->Bind(linhas, coluna);
        return t;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Natureza Operação"), 12, 44);
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 12, 60, 70);
    btnNatureza = botao(QStringLiteral("btnNatureza"), DBEdit1);
    DBTextNatureza = texto(QStringLiteral("DBTextNatureza"), QStringLiteral("NOME"), 110, 60);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Imposto"), 12, 86);
    DBEdit3 = campo(QStringLiteral("DBEdit3"), QStringLiteral("CODIGO_TIPO_IMPOSTO"), 12, 102, 70);
    b_imposto = botao(QStringLiteral("b_imposto"), DBEdit3);
    DBTextImposto = texto(QStringLiteral("DBTextImposto"), QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), 110, 102);
    rgTipoTributacao = new ui::DBRadioGroup(this, QStringLiteral("rgTipoTributacao"), this);
    rgTipoTributacao->SetCaption(QStringLiteral("Tipo"));
    rgTipoTributacao->SetBounds(12, 130, 456, 46);
    rgTipoTributacao->SetColumns(4);
    rgTipoTributacao->SetItems({QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                                QStringLiteral("Substituição Tributária")});
    // Values pair with items by position, and the enum follows the same order: index 3
    // (Substituicao) stores "5", not "4". Compare ItemIndex with the enum and
    // CODIGO_TIPO_TRIBUTACAO with the stored code.
    rgTipoTributacao->SetValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")});
    rgTipoTributacao->Bind(linhas, QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    LabelBase = rotulo(QStringLiteral("LabelBase"), QStringLiteral("Base Cálculo"), 12, 184);
    // The caption changes with the taxation type, so the label keeps a fixed width of 100, the
    // same as DBEdit4 below it.
    LabelBase->SetAutoSize(false);
    LabelBase->SetWidth(100);
    DBEdit4 = campo(QStringLiteral("DBEdit4"), QStringLiteral("BASE_CALCULO"), 12, 200, 100);
    rotulo(QStringLiteral("Label5"), QStringLiteral("Alíquota"), 124, 184);
    DBEdit5 = campo(QStringLiteral("DBEdit5"), QStringLiteral("ALIQUOTA"), 124, 200, 70);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Valor"), 206, 184);
    DBEdit6 = campo(QStringLiteral("DBEdit6"), QStringLiteral("IMPOSTO_DEBITADO"), 206, 200, 100);
    rotulo(QStringLiteral("Label10"), QStringLiteral("Alíquota Correspondente"), 318, 184);
    DBEdit10 = campo(QStringLiteral("DBEdit10"), QStringLiteral("ALIQUOTA_ICMS_CORRESP"), 318, 200, 70);
    Estado(DBEdit10, false);
    rotulo(QStringLiteral("Label7"), QStringLiteral("Observações"), 12, 228);
    DBEdit7 = campo(QStringLiteral("DBEdit7"), QStringLiteral("OBSERVACOES"), 12, 244, 456);

    // The toolbar offers no "Novo": the note detail adds the lines.
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);

    btnNatureza->OnClick = [this](ui::Component&) { btnNaturezaClick(); };
    b_imposto->OnClick = [this](ui::Component&) { b_impostoClick(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit3->OnExit = [this](ui::Component&) { DBEdit3Exit(); };
    // Runs on each change of the text, so the debited tax follows the rate while it is being
    // typed.
    DBEdit5->OnChange = [this](ui::Component&) { CalculaImpostoDebitado(); };
    rgTipoTributacao->OnClick = [this](ui::Component&) { rgTipoTributacaoClick(); };
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, unsigned) {
        if (key == ui::VK_F3) btnNatureza->Click();
    };
    DBEdit3->OnKeyDown = [this](ui::Control&, int& key, unsigned) {
        // The shortcut tests Enabled itself, so F3 does not open the lookup while its button is
        // disabled.
        if (key == ui::VK_F3 && b_imposto->Enabled()) b_imposto->Click();
    };
    FirstTabField = DBEdit1;
    Create();
}

TF_NotasFiscaisTributacaoDetalhe::~TF_NotasFiscaisTributacaoDetalhe() {
    if (F_NotasFiscaisTributacaoDetalhe == this) F_NotasFiscaisTributacaoDetalhe = nullptr;
}

data::Dataset& TF_NotasFiscaisTributacaoDetalhe::Linha() const {
    return *linhas_->DataSet();
}

// Guards the writes to the line: a field may be set only while the dataset is in edit or insert
// state. The lookups call Edit() when this is false; the exit and radio handlers skip the write
// instead.
bool TF_NotasFiscaisTributacaoDetalhe::Editando() const {
    const auto estado = Linha().State();
    return estado == data::dsEdit || estado == data::dsInsert;
}

// Enables or disables an edit and colours it to match. Without a third argument the disabled
// colour is clMenu; the rate of a substitution passes clInactiveBorder.
void TF_NotasFiscaisTributacaoDetalhe::Estado(ui::DBEdit* e, bool habilitado, ui::TColor desabilitado) {
    e->SetEnabled(habilitado);
    e->SetColor(habilitado ? ui::clWindow : desabilitado);
}

// The base form's show runs first, then the controls are set for the type and tax of the line now
// current, since the previous line may have left other edits disabled.
void TF_NotasFiscaisTributacaoDetalhe::FormShow(ui::Component& sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid5::FormShow(sender);
    HabilitaDesabilita();
}

// Sets the controls from the stored tax and type without clearing amounts, so it can run when a
// line is merely shown. Zeroing the values a type does not take is left to rgTipoTributacaoClick.
void TF_NotasFiscaisTributacaoDetalhe::HabilitaDesabilita() {
    data::Dataset& l = Linha();
    const QString imposto = l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsString();
    // A tax other than ICMS cannot be a substitution: such a line is shown as taxed.
    const bool substituicao = imposto.isEmpty() || imposto == QLatin1String("1");
    if (QAbstractButton* b = rgTipoTributacao->ItemButton(Substituicao)) b->setEnabled(substituicao);
    // Changing the tax of a substitution line to, say, "2" turns its type from 5 into 1. A line
    // that is not being edited keeps its stored type.
    if (!substituicao && rgTipoTributacao->ItemIndex() == Substituicao && Editando())
        l.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
    // Read after the correction above, so that the switch works on the type the line has now.
    const int tipo = rgTipoTributacao->ItemIndex();
    switch (tipo) {
        case Isentas:
        case Outras:
            LabelBase->SetCaption(tipo == Isentas ? QStringLiteral("Valor Isentas") : QStringLiteral("Valor Outras"));
            Estado(DBEdit5, false);
            Estado(DBEdit6, false);
            break;
        case Substituicao:
            LabelBase->SetCaption(QStringLiteral("Base Cálculo"));
            Estado(DBEdit5, false, ui::clInactiveBorder);
            Estado(DBEdit6, true);
            break;
        default:
            LabelBase->SetCaption(QStringLiteral("Base Cálculo"));
            Estado(DBEdit5, true);
            Estado(DBEdit6, true);
    }
    if (imposto == QLatin1String("1") || imposto == QLatin1String("2"))
        Estado(DBEdit10, tipo == Isentas || tipo == Outras);
}

// The user's choice of a type, unlike HabilitaDesabilita, also changes data: it clears the
// corresponding rate when it does not apply and zeroes rate and tax for Isentas and Outras.
void TF_NotasFiscaisTributacaoDetalhe::rgTipoTributacaoClick() {
    data::Dataset& l = Linha();
    const int tipo = rgTipoTributacao->ItemIndex();
    auto zera = [&l, this](const char* coluna) {
        if (Editando()) l.FieldByName(QLatin1String(coluna))->SetAsFloat(0);
    };
    // The corresponding rate applies to taxes "1" and "2" with type Isentas or Outras. Tax "1" as
    // Tributado fails the second test, so DBEdit10 is disabled and its field cleared to null, not
    // 0.
    const QString imposto = DBEdit3->Text().trimmed();
    const bool correspondente = (imposto == QLatin1String("1") || imposto == QLatin1String("2")) &&
                                (tipo == Isentas || tipo == Outras);
    Estado(DBEdit10, correspondente);
    if (!correspondente && Editando()) l.FieldByName(QStringLiteral("ALIQUOTA_ICMS_CORRESP"))->Clear();
    switch (tipo) {
        case Tributado:
            LabelBase->SetCaption(QStringLiteral("Base Cálculo"));
            Estado(DBEdit5, true);
            Estado(DBEdit6, true);
            break;
        case Isentas:
            LabelBase->SetCaption(QStringLiteral("Valor Isentas"));
            zera("IMPOSTO_DEBITADO");
            zera("ALIQUOTA");
            Estado(DBEdit5, false);
            Estado(DBEdit6, false);
            break;
        case Outras:
            LabelBase->SetCaption(QStringLiteral("Valor Outras"));
            zera("IMPOSTO_DEBITADO");
            zera("ALIQUOTA");
            Estado(DBEdit6, false);
            break;
        case Substituicao:
            LabelBase->SetCaption(QStringLiteral("Base Cálculo"));
            Estado(DBEdit5, false, ui::clInactiveBorder);
            Estado(DBEdit6, true);
            break;
        default:
            break;
    }
}

// Computes tax as rate / 100 * base for a taxed line: 12 on a base of 1000.00 gives 120.00. Types
// other than code 1 get 0, and so does a rate that is empty or not a number.
void TF_NotasFiscaisTributacaoDetalhe::CalculaImpostoDebitado() {
    // Only a line being changed: on a new line the user types the value.
    data::Dataset& l = Linha();
    if (l.State() != data::dsEdit) return;
    double aliquota = 0;
    if (!rtl::TryStrToFloat(DBEdit5->Text().trimmed(), aliquota)) aliquota = 0;
    const double valor = l.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() == 1
                             ? aliquota / 100 * l.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat()
                             : 0;
    l.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->SetAsFloat(valor);
}

// Offers the natures that fit the route between the company's state and the customer's. Equal
// states give DE, customer state "EX" gives EI, and two different states such as SP and RJ give
// FE.
void TF_NotasFiscaisTributacaoDetalhe::btnNaturezaClick() {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    data::Dataset& nota = *F_NotasFiscais->MainTable;
    const QString ufEmpresa = nota.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
    const QString destino = nota.FieldByName(QStringLiteral("ESTADO_CLIENTE"))->AsString();
    QString tipo = QStringLiteral("DE");
    QString titulo = QStringLiteral("Nome");
    if (ufEmpresa != destino) {
        tipo = destino == QLatin1String("EX") ? QStringLiteral("EI") : QStringLiteral("FE");
        titulo = QStringLiteral("Descrição");
    }
    QVariant codigo;
    // The title replaces %1 as a column alias, while the type goes in as a parameter. The second
    // selected column is the code that the line stores.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT NOME \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                           "  FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                           " WHERE OPERACAO = 'S' AND TIPO_NATUREZA = :TIPO\n"
                                           " ORDER BY NOME")
                                .arg(titulo),
                            {{QStringLiteral("TIPO"), tipo}}, 2, codigo, QString(), pgWordSearch, 1, 2);
    // A lookup closed without a choice leaves the line untouched and does not put it in edit
    // state.
    if (codigo.isNull() || !codigo.isValid()) return;
    if (!Editando()) Linha().Edit();
    Linha().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(codigo);
    // Setting the field from code is not an exit from the edit, so the exit handler is called by
    // hand to fetch the nature's name.
    DBEdit1Exit();
}

// Refreshes the name shown beside the code. With no edit in progress, or with an empty code,
// nothing is looked up or written.
void TF_NotasFiscaisTributacaoDetalhe::DBEdit1Exit() {
    data::Dataset& l = Linha();
    const QVariant codigo = l.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value();
    if (!Editando() || l.FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->AsString().isEmpty()) return;
    l.FieldByName(QStringLiteral("NOME"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_MAT.natureza_operacao"), QStringLiteral("nome"),
                                   QStringLiteral("codigo_natureza_operacao"), codigo));
}

void TF_NotasFiscaisTributacaoDetalhe::b_impostoClick() {
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    // F_PesquisaGlobal and its query are shared, so the query is closed and its SQL, parameter,
    // ResultField and WordSearch are set anew before each use.
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    // Lists the taxes with SAIDA = 1 that are linked to the country of the note's company, found
    // through EMPRESA and PAIS_TIPO_IMPOSTO.
    q.SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
        "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
        "  JOIN VELDA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = PT.ID_PAIS\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS\n"
        " WHERE T.SAIDA = 1 AND E.CODIGO_EMPRESA = :EMPRESA\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO"));
    q.ParamByName(QStringLiteral("EMPRESA"))
        ->SetValue(F_NotasFiscais->MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    if (!Editando()) Linha().Edit();
    Linha().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetValue(codigo);
    DBEdit3Exit();
}

void TF_NotasFiscaisTributacaoDetalhe::DBEdit3Exit() {
    data::Dataset& l = Linha();
    if (Editando())
        l.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))
            ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.Tipo_Imposto"), QStringLiteral("Descricao"),
                                       QStringLiteral("Codigo_Tipo_Imposto"),
                                       l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value()));
    // Runs even when nothing was written, so the type options and edits match the tax code in the
    // line.
    HabilitaDesabilita();
}

void TF_NotasFiscaisTributacaoDetalhe::B_GravaClick(ui::Component& sender) {
    // Clicking a toolbar button may leave the focus in an edit; running the exit handlers first
    // lets their changes count in the test below.
    ExecutaOnExit();
    data::Query* linhas = static_cast<data::Query*>(linhas_->DataSet());
    // Tested before the base's save, which may post the line and so hide the change. The flag is
    // only raised here; a save without changes leaves it as it was. The cast above requires
    // linhas_ to be backed by a data::Query.
    if (F_NotasFiscaisDetalhe && (linhas->UpdatesPending() || RegistroAlterado(linhas)))
        F_NotasFiscaisDetalhe->alterou_tributacao = true;
    TF_DetailGrid5::B_GravaClick(sender);
}
