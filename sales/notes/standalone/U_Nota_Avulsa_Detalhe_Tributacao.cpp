/*
 * Builds the dialog for one tax line of a note and applies its field rules. The widgets bind to
 * the detail's DS_Tributacao, while the handlers read and write the same line through Linha(), so
 * the dialog keeps no copy of the values. The searches write a chosen code into the line and then
 * call the matching exit handler, which fills in the name or description. The taxation type drives
 * the rest: HabilitaDesabilita follows the radio's index, DBRadioGroup2Exit follows the stored
 * code, and both decide whether the rate can be typed. Writes to the line happen only while
 * Editando() holds.
 */
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Tributacao.h"

#include <QAbstractButton>
#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_Utilitarios.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe.h"

TF_Nota_Avulsa_Detalhe_Tributacao* F_Nota_Avulsa_Detalhe_Tributacao = nullptr;

namespace {
// Options of the taxation type, in the radio's order.
enum { Tributado, Isentas, Outras, Substituicao };
}  // namespace

// The local helpers create each widget, place it and bind it to a column in one call. Handlers are
// attached at the end, once the widgets they use exist.
TF_Nota_Avulsa_Detalhe_Tributacao::TF_Nota_Avulsa_Detalhe_Tributacao(TF_Nota_Avulsa_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe, QStringLiteral("F_Nota_Avulsa_Detalhe_Tributacao")), detalhe_(detalhe) {
    SetCaption(QStringLiteral("Tributação Nota Avulsa"));
    SetClientWidth(470);
    SetClientHeight(330);
    data::DataSource* ds = &detalhe->DS_Tributacao;
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);  // as wide as its caption, clear of the next column
        return l;
    };
    auto campo = [this, ds](const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, this);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    auto botao = [this](const QString& nome, ui::DBEdit* e) {
        auto* b = new ui::SpeedButton(this, nome, this);
        // One pixel to the right of its edit: for DBEdit1 (left 12, width 70) the button runs from
        // 83 to 103, clear of the text at 110.
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    auto texto = [this, ds](const QString& nome, const QString& coluna, int x, int y) {
        auto* t = new ui::DBText(this, nome, this);
        // The 3 pixels centre a text 15 high against an edit 21 high (3 + 15 + 3).
        t->SetBounds(x, y + 3, 300, 15);
        t->Bind(ds, coluna);
        return t;
    };
    rotulo(QStringLiteral("Label1"), QStringLiteral("Natureza Operação"), 12, 48);
    DBEdit1 = campo(QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), 12, 64, 70);
    b_nop = botao(QStringLiteral("b_nop"), DBEdit1);
    DBText1 = texto(QStringLiteral("DBText1"), QStringLiteral("NOME_NATUREZA_OPERACAO"), 110, 64);
    rotulo(QStringLiteral("Label2"), QStringLiteral("Imposto"), 12, 92);
    DBEdit3 = campo(QStringLiteral("DBEdit3"), QStringLiteral("CODIGO_TIPO_IMPOSTO"), 12, 108, 70);
    b_imposto = botao(QStringLiteral("b_imposto"), DBEdit3);
    DBText2 = texto(QStringLiteral("DBText2"), QStringLiteral("DESCRICAO_TIPO_IMPOSTO"), 110, 108);
    DBRadioGroup2 = new ui::DBRadioGroup(this, QStringLiteral("DBRadioGroup2"), this);
    DBRadioGroup2->SetCaption(QStringLiteral("Tipo"));
    DBRadioGroup2->SetBounds(12, 132, 446, 52);
    DBRadioGroup2->SetColumns(4);
    DBRadioGroup2->SetTabStop(false);
    DBRadioGroup2->SetItems({QStringLiteral("Tributado"), QStringLiteral("Isentas"), QStringLiteral("Outras"),
                             QStringLiteral("Substituição Tributária")});
    // Stored codes, parallel to the items: the fourth option has index 3 but stores "5". Compare
    // ItemIndex() with the enum and CODIGO_TIPO_TRIBUTACAO with these codes, never one with the
    // other.
    DBRadioGroup2->SetValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")});
    DBRadioGroup2->Bind(ds, QStringLiteral("CODIGO_TIPO_TRIBUTACAO"));
    // The one caption kept in a member, because HabilitaDesabilita rewrites it as the type
    // changes.
    Label4 = rotulo(QStringLiteral("Label4"), QStringLiteral("Base Cálculo"), 12, 188);
    DBEdit4 = campo(QStringLiteral("DBEdit4"), QStringLiteral("BASE_CALCULO"), 12, 204, 100);
    rotulo(QStringLiteral("Label5"), QStringLiteral("Alíquota %"), 124, 188);
    DBEdit5 = campo(QStringLiteral("DBEdit5"), QStringLiteral("ALIQUOTA"), 124, 204, 70);
    rotulo(QStringLiteral("Label6"), QStringLiteral("Valor"), 206, 188);
    DBEdit2 = campo(QStringLiteral("DBEdit2"), QStringLiteral("IMPOSTO_DEBITADO"), 206, 204, 100);
    rotulo(QStringLiteral("Label7"), QStringLiteral("Alíquota Correspondente %"), 318, 188);
    DBEdit6 = campo(QStringLiteral("DBEdit6"), QStringLiteral("ALIQUOTA_ICMS_CORRESP"), 318, 204, 70);
    rotulo(QStringLiteral("Label8"), QStringLiteral("Observações"), 12, 236);
    DBEdit7 = campo(QStringLiteral("DBEdit7"), QStringLiteral("OBSERVACOES"), 12, 252, 446);

    b_nop->OnClick = [this](ui::Component&) { b_nopClick(); };
    b_imposto->OnClick = [this](ui::Component&) { b_impostoClick(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit3->OnExit = [this](ui::Component&) { DBEdit3Exit(); };
    DBEdit5->OnExit = [this](ui::Component&) { DBEdit5Exit(); };
    DBRadioGroup2->OnClick = [this](ui::Component&) { DBRadioGroup2Click(); };
    DBRadioGroup2->OnExit = [this](ui::Component&) { DBRadioGroup2Exit(); };
    DBEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        // Only a plain F3 opens the search; setting the key to 0 marks it as used, so it is not
        // handled again.
        if (key != ui::VK_F3 || shift != 0) return;
        key = 0;
        b_nopClick();
    };
    DBEdit3->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState shift) {
        // The key follows the button: while b_imposto is disabled, F3 does not open the search
        // either.
        if (key != ui::VK_F3 || shift != 0 || !b_imposto->Enabled()) return;
        key = 0;
        b_impostoClick();
    };
    FirstTabField = DBEdit1;
}

TF_Nota_Avulsa_Detalhe_Tributacao::~TF_Nota_Avulsa_Detalhe_Tributacao() {
    // Cleared only when it points to this instance, so destroying one dialog does not drop the
    // pointer to another.
    if (F_Nota_Avulsa_Detalhe_Tributacao == this) F_Nota_Avulsa_Detalhe_Tributacao = nullptr;
}

data::Dataset& TF_Nota_Avulsa_Detalhe_Tributacao::Linha() {
    return detalhe_->Q_Tributacao;
}

// The guard in front of each write to the line here. The handlers also run when the line is only
// being viewed, and then may change the look of the widgets but not the data.
bool TF_Nota_Avulsa_Detalhe_Tributacao::Editando() {
    return detalhe::EmEdicao(&detalhe_->Q_Tributacao);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::FormShow(ui::Component& sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
    // The order matters for the rate's colour: both calls set it, and HabilitaDesabilita, running
    // last, has the final word.
    if (MainTable) DBRadioGroup2Exit();
    HabilitaDesabilita();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_nopClick() {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    const QString destino = detalhe_->UFNota();
    const QString ufEmpresa = detalhe_->Nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
    QString tipo = QStringLiteral("DE");
    QString titulo = QStringLiteral("Nome");
    // The kind of nature depends on the two states: company "SP" and note "SP" search 'DE',
    // company "SP" and note "RJ" search 'FE', and company "SP" and note "EX" search 'EI'.
    if (ufEmpresa != destino) {
        tipo = destino == QLatin1String("EX") ? QStringLiteral("EI") : QStringLiteral("FE");
        titulo = QStringLiteral("Descrição");
    }
    QVariant codigo;
    // The title goes in through arg because a column alias cannot be a bound parameter; the kind
    // of nature is a value and is bound.
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT UPPER(NOME) \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                           "  FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                           " WHERE TIPO_NATUREZA = :tipo AND OPERACAO = 'S'\n"
                                           " ORDER BY NOME")
                                .arg(titulo),
                            {{QStringLiteral("tipo"), tipo}}, 2, codigo, pgWordSearch, 1, 1);
    // With no nature chosen, or a line not in edit, the line stays as it was.
    if (codigo.isNull() || !Editando()) return;
    Linha().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetValue(codigo);
    // Called directly so that a code written by the search passes the same check as a typed one
    // and gets its name at once.
    DBEdit1Exit();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit1Exit() {
    if (!Editando() || DBEdit1->Text().trimmed().isEmpty()) return;
    QString nome;
    const QString erro =
        detalhe_->ChecaNaturezaOperacao(Linha().FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value(), &nome);
    if (!erro.isEmpty()) TF_Nota_Avulsa_Detalhe::Recusa(erro, ui::mtError, DBEdit1);
    // In upper case, as the search list shows it through UPPER(NOME).
    Linha().FieldByName(QStringLiteral("NOME_NATUREZA_OPERACAO"))->SetAsString(nome.toUpper());
}

void TF_Nota_Avulsa_Detalhe_Tributacao::b_impostoClick() {
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    // Lists output taxes of the country of the note's company. The excluded codes are the same
    // list as in DBEdit3Exit; the two must change together, or a type could be chosen here and get
    // no description there.
    q.SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
        "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
        "  JOIN VELDA_FIS.PAIS_TIPO_IMPOSTO P ON P.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.ID_PAIS = P.ID_PAIS\n"
        " WHERE E.CODIGO_EMPRESA = :empresa AND T.SAIDA = 1 AND T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(detalhe_->Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    // The search form is a global one, so these settings are given before each opening instead of
    // relying on what its last use left.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !Editando()) return;
    Linha().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetValue(codigo);
    DBEdit3Exit();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit3Exit() {
    data::Dataset& l = Linha();
    const QVariant tipo = l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value();
    if (Editando()) {
        // Types 1 to 4 and 11 are the generation's own: their description stays empty here.
        auto Q = std::make_unique<data::Query>(&Data_Base());
        Q->SQL().SetText(QStringLiteral("SELECT DESCRICAO FROM VELDA_FIS.TIPO_IMPOSTO WHERE CODIGO_TIPO_IMPOSTO = :tipo "
                                        "AND CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 11)"));
        Q->ParamByName(QStringLiteral("tipo"))->SetValue(tipo);
        Q->Open();
        // No row found writes a null, which also removes the description of the type entered
        // before.
        l.FieldByName(QStringLiteral("DESCRICAO_TIPO_IMPOSTO"))
            ->SetValue(Q->IsEmpty() ? QVariant() : Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
    }
    // Outside the edit test on purpose of the display: the option follows the tax type on a viewed
    // line too, and OfereceSubstituicao makes its own test before writing.
    OfereceSubstituicao(l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger() == 1);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBEdit5Exit() {
    data::Dataset& l = Linha();
    if (!Editando()) return;
    const double base = l.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat();
    // A zero base leaves the tax value alone, so a value typed without a base is not overwritten
    // with 0.
    if (base == 0) return;
    // Rounded to the nearest cent, a tie to the even cent.
    const double produto = hostdb::decimal::mul(l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat(), base);
    // For a base of 1234.56 and a rate of 17, the product 20987.52 divided by 100 is 209.8752,
    // stored as 209.88.
    l.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))
        ->SetAsFloat(ArredondaDecimais(2, hostdb::decimal::div(produto, 100)));
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBRadioGroup2Click() {
    HabilitaDesabilita();
}

void TF_Nota_Avulsa_Detalhe_Tributacao::DBRadioGroup2Exit() {
    data::Dataset& l = Linha();
    // Tests the stored code, where 1 is "Tributado". Read-only here and disabled in
    // HabilitaDesabilita are separate locks: the rate can be typed only when neither is on.
    if (l.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger() != 1) {
        DBEdit5->SetReadOnly(true);
        DBEdit5->SetColor(ui::clBtnFace);
        if (Editando()) {
            l.FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(0);
            // Recalculates with the rate just set to 0, so a line with a base also gets a tax
            // value of 0.
            DBEdit5Exit();
        }
    } else {
        DBEdit5->SetReadOnly(false);
        DBEdit5->SetColor(ui::clWindow);
    }
}

void TF_Nota_Avulsa_Detalhe_Tributacao::OfereceSubstituicao(bool oferece) {
    // The button is tested because the lookup can give null; the stored value is still corrected
    // below in that case.
    if (QAbstractButton* b = DBRadioGroup2->ItemButton(Substituicao)) b->setEnabled(oferece);
    // Moves stored code 5 to 1 when the option is withdrawn. On a line not in edit the choice
    // stays as stored, only disabled.
    if (!oferece && DBRadioGroup2->ItemIndex() == Substituicao && Editando())
        Linha().FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(1);
}

void TF_Nota_Avulsa_Detalhe_Tributacao::HabilitaDesabilita() {
    data::Dataset& l = Linha();
    const int opcao = DBRadioGroup2->ItemIndex();
    auto estado = [](ui::DBEdit* e, bool habilita, ui::TColor cor) {
        e->SetEnabled(habilita);
        e->SetColor(cor);
    };
    // Only the caption changes: the exempt or other amount is kept in the same BASE_CALCULO
    // column.
    Label4->SetCaption(opcao == Isentas ? QStringLiteral("Valor Isentas")
                       : opcao == Outras ? QStringLiteral("Valor Outras")
                                         : QStringLiteral("Base Cálculo"));
    if (opcao == Isentas || opcao == Outras) {
        if (Editando()) {
            l.FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(0);
            l.FieldByName(QStringLiteral("IMPOSTO_DEBITADO"))->SetAsFloat(0);
        }
        estado(DBEdit5, false, ui::clMenu);
        estado(DBEdit2, false, ui::clMenu);
    } else if (opcao == Substituicao) {
        // Here the rate is locked but the tax value stays open, so the amount is typed instead of
        // calculated from a rate.
        estado(DBEdit5, false, ui::clInactiveBorder);
        estado(DBEdit2, true, ui::clWindow);
    } else {
        estado(DBEdit5, true, ui::clWindow);
        estado(DBEdit2, true, ui::clWindow);
    }
    // Read as text so that a type not entered yet stays distinct from any code; the last line of
    // this method depends on it.
    const QString tipo = l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsString();
    // Type "1" takes the corresponding rate with any option, type "2" only with Isentas or Outras.
    // Changing a type "2" line from Isentas to Tributado therefore clears the rate below.
    const bool correspondente = tipo == QLatin1String("1") || (tipo == QLatin1String("2") && (opcao == Isentas || opcao == Outras));
    estado(DBEdit6, correspondente, correspondente ? ui::clWindow : ui::clMenu);
    if (!correspondente && Editando()) l.FieldByName(QStringLiteral("ALIQUOTA_ICMS_CORRESP"))->Clear();
    // An empty tax type still offers the option, so a line whose tax is not entered yet does not
    // lose its choice.
    OfereceSubstituicao(tipo.isEmpty() || tipo == QLatin1String("1"));
}
