/*
 * Lays out the tax line dialog in code, binds its fields to the detail screen's current
 * Q_Outra_Tributacao row and reacts as each field is left. Control runs from the tax type to the
 * retention code, when the type asks for one, then to base and rate, which produce the value. The
 * lookup buttons write the chosen code to the row and then call the same exit handler that typing
 * triggers, so both routes pass the same checks. FormShow must run before the fields are used,
 * because it sets what is enabled and loads the old base and rate that the exit handlers compare
 * against.
 */
#include "incoming/register/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;

namespace {

// Goes through the global F_Nota_Entrada_Novo, so the note's screen has to exist whenever a
// handler of this dialog runs.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

void Adverte(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

// Changes the enabled state and the colour together so that a locked field also looks locked.
// Read-only is separate: DBEdit3 can be enabled here and still refuse typing until
// chkLiberadoImpostoClick releases it.
void Habilita(ui::DBEdit* e, bool sim) {
    e->SetEnabled(sim);
    e->SetColor(sim ? ui::clWindow : ui::clMenu);
}

// Callers may name a field that is hidden or disabled at that moment; the request is then ignored
// and focus stays where it was.
void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

// Held as a narrow string with accented letters, so it must be decoded with fromUtf8 before it is
// shown, as DBEdit5Exit does.
const char* const kRetencaoNaoPermitida =
    "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!";

}  // namespace

// detalhe is used at once and kept in detalhe_ without being owned. It must not be null and must
// outlive the dialog, since the bound controls and Linha() keep reaching into it.
TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo* detalhe)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo")), detalhe_(detalhe) {
    SetCaption(QStringLiteral("Detalhes Imposto"));
    SetClientWidth(470);
    SetClientHeight(230);
    data::DataSource* ds = &detalhe->DS_Outra_Tributacao;
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, l->Width(), 15);
        return l;
    };
    auto campo = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y, int largura) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, largura, 21);
        e->Bind(ds, coluna);
        return e;
    };
    // Reads the bounds of the edit it serves, so the edit must be placed first. DBEdit4 at x 12
    // and 70 wide puts its button at 12 + 70 + 1 = 83.
    auto botao = [this](ui::Control* pai, const QString& nome, ui::DBEdit* e) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetBounds(e->Left() + e->Width() + 1, e->Top(), 20, 21);
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    // The offset of 3 centres a text 15 high beside an edit 21 high: (21 - 15) / 2 = 3.
    auto texto = [this, ds](ui::Control* pai, const QString& nome, const QString& coluna, int x, int y) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y + 3, 320, 15);
        t->Bind(ds, coluna);
        return t;
    };
    rotulo(this, QStringLiteral("Label4"), QStringLiteral("Imposto"), 12, 44);
    DBEdit4 = campo(this, QStringLiteral("DBEdit4"), QStringLiteral("CODIGO_TIPO_IMPOSTO"), 12, 60, 70);
    b_imposto = botao(this, QStringLiteral("b_imposto"), DBEdit4);
    DBText3 = texto(this, QStringLiteral("DBText3"), QStringLiteral("NOME_IMPOSTO"), 110, 60);
    // The retention controls have this panel as parent, so one SetVisible shows or hides them
    // together. Their positions count from the panel's corner: y 18 inside a panel at 86 lands at
    // 104 on the form.
    PanelCodigoRetencao = new ui::Panel(this, QStringLiteral("PanelCodigoRetencao"), this);
    PanelCodigoRetencao->SetCaption(QString());
    PanelCodigoRetencao->SetBounds(0, 86, 470, 48);
    PanelCodigoRetencao->SetVisible(false);  // shown by a type that asks for a retention code
    rotulo(PanelCodigoRetencao, QStringLiteral("Label5"), QStringLiteral("Código Retenção"), 12, 2);
    DBEdit5 = campo(PanelCodigoRetencao, QStringLiteral("DBEdit5"), QStringLiteral("CODIGO_RETENCAO"), 12, 18, 70);
    b_CodigoRetencao = botao(PanelCodigoRetencao, QStringLiteral("b_CodigoRetencao"), DBEdit5);
    DBText1 = texto(PanelCodigoRetencao, QStringLiteral("DBText1"), QStringLiteral("DESCRICAO_CODIGO_RETENCAO"), 110, 18);
    rotulo(this, QStringLiteral("Label1"), QStringLiteral("Base Cálculo"), 12, 140);
    DBEdit1 = campo(this, QStringLiteral("DBEdit1"), QStringLiteral("BASE_CALCULO"), 12, 156, 110);
    rotulo(this, QStringLiteral("Label2"), QStringLiteral("Alíquota"), 134, 140);
    DBEdit2 = campo(this, QStringLiteral("DBEdit2"), QStringLiteral("ALIQUOTA"), 134, 156, 70);
    rotulo(this, QStringLiteral("Label6"), QStringLiteral("%"), 208, 159);
    rotulo(this, QStringLiteral("Label3"), QStringLiteral("Valor"), 226, 140);
    DBEdit3 = campo(this, QStringLiteral("DBEdit3"), QStringLiteral("IMPOSTO_CREDITADO"), 226, 156, 110);
    chkLiberadoImposto = new ui::DBCheckBox(this, QStringLiteral("chkLiberadoImposto"), this);
    chkLiberadoImposto->SetCaption(QString());
    chkLiberadoImposto->SetBounds(340, 158, 17, 17);
    chkLiberadoImposto->SetHint(QStringLiteral("Alterar o valor do imposto"));
    chkLiberadoImposto->SetShowHint(true);
    chkLiberadoImposto->SetTabStop(false);
    // These values must match the 1 and 0 that chkLiberadoImpostoClick writes to the same column.
    chkLiberadoImposto->SetValueChecked(QStringLiteral("1"));
    chkLiberadoImposto->SetValueUnchecked(QStringLiteral("0"));
    chkLiberadoImposto->Bind(ds, QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"));

    b_imposto->OnClick = [this](ui::Component&) { b_impostoClick(); };
    b_CodigoRetencao->OnClick = [this](ui::Component&) { b_CodigoRetencaoClick(); };
    DBEdit4->OnExit = [this](ui::Component&) { DBEdit4Exit(); };
    DBEdit5->OnExit = [this](ui::Component&) { DBEdit5Exit(); };
    DBEdit1->OnExit = [this](ui::Component&) { DBEdit1Exit(); };
    DBEdit2->OnExit = [this](ui::Component&) { DBEdit2Exit(); };
    chkLiberadoImposto->OnClick = [this](ui::Component&) { chkLiberadoImpostoClick(); };
    // Builds a key handler that makes F3 (key code 114) act as the lookup button. The enabled test
    // matters because the key would otherwise open the search on a closed note or a saved line,
    // where the button is disabled.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == 114 && b->Enabled()) b->Click();
        };
    };
    DBEdit4->OnKeyDown = f3(b_imposto);
    DBEdit5->OnKeyDown = f3(b_CodigoRetencao);
    FirstTabField = DBEdit4;
}

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::~TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo() {
    // Clears the global only when it points to this instance, so destroying another instance
    // leaves it intact.
    if (F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo == this) F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo = nullptr;
}

data::Dataset& TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Linha() {
    return detalhe_->Q_Outra_Tributacao;
}

// The handlers ask this before setting a field of the row, which lets them also run on a line that
// is only being viewed.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::Editando() {
    return detalhe::EmEdicao(&detalhe_->Q_Outra_Tributacao);
}

// Two status values, F and C, lock the whole dialog; any other value leaves it open for editing.
bool TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::NotaFechada() {
    const QString s = Campo("SITUACAO")->AsString();
    return s == QLatin1String("F") || s == QLatin1String("C");
}

// The fragment is joined after an AND and relies on the alias T in both queries that use it. Type
// 3, for example, passes on a freight note but is filtered out on the others.
QString TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FiltroTipos() const {
    // Freight notes keep ICMS and IPI to their own lines; other notes all the main taxes.
    return Campo("EH_FRETE")->AsInteger() == 1 ? QStringLiteral("T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2)")
                                               : QStringLiteral("T.CODIGO_TIPO_IMPOSTO NOT IN (1, 2, 3, 4, 8, 11)");
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(ui::Component& sender) {
    FirstTabField = DBEdit4;
    TF_DetailGrid2::FormShow(sender);
    data::Dataset& l = Linha();
    try {
        // Replays the type's exit for a line that already has one, so the retention panel and the
        // tax name match it before the fields are enabled below.
        if (l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger() > 0) DBEdit4Exit();
    } catch (const rtl::EAbort&) {
        return;  // the refusal was shown; the rest of the show is skipped, as an aborted handler is
    }
    const bool fechada = NotaFechada();
    for (ui::MenuItem* m : {Adiciona1, Novo1, Grava1, Modifica1}) m->SetEnabled(!fechada);
    B_Novo->SetEnabled(!fechada);
    B_Grava->SetEnabled(!fechada);
    if (fechada) {
        for (ui::DBEdit* e : {DBEdit4, DBEdit1, DBEdit2, DBEdit3, DBEdit5}) Habilita(e, false);
        b_imposto->SetEnabled(false);
        b_CodigoRetencao->SetEnabled(false);
        chkLiberadoImposto->SetEnabled(false);
    } else {
        for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3}) Habilita(e, true);
        chkLiberadoImposto->SetEnabled(true);
        // A saved line keeps its type and retention code.
        const bool nova = l.State() == data::dsInsert;
        Habilita(DBEdit4, nova);
        Habilita(DBEdit5, nova);
        b_imposto->SetEnabled(nova);
        b_CodigoRetencao->SetEnabled(nova);
        // The loop above has just enabled the rate again, so a saved line with a fixed rate needs
        // its lock put back, this time from the row's own column.
        if (!nova && l.FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO"))->AsString() == QLatin1String("F"))
            Habilita(DBEdit2, false);
    }
    // DBEdit4Exit may have moved the focus, so it is settled here: the type on a new line, the
    // base on a saved one, where the type is disabled. On a closed note neither can take it.
    if (DBEdit4->CanFocus())
        DBEdit4->SetFocus();
    else if (DBEdit1->CanFocus())
        DBEdit1->SetFocus();
    // Without these starting values, leaving an untouched base or rate would look like a change
    // from the previous line's figures and would untick the box, replacing a value typed by hand.
    baseCalculo_Old = l.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat();
    aliquota_Old = l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat();
    baseCalculo_New = 0;
    aliquota_New = 0;
    // Applies the box's state to the value field once the rest is set up. On a line being edited,
    // a ticked box moves the focus to the value; an unticked one recalculates the value if the
    // rate is not zero.
    chkLiberadoImpostoClick();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick() {
    Foca(DBEdit4);
    // The search window and its query are shared with b_CodigoRetencaoClick, so each lookup closes
    // the query and sets its SQL, parameters and options again before opening.
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    // A null PERMITIR_TODAS_CATEGORIAS counts as 1 and offers the type to every category.
    // Otherwise the type needs a row in TIPO_IMPOSTO_CATEGORIA_ENTRADA for the note's category.
    q.SQL().SetText(QStringLiteral(
        "SELECT T.CODIGO_TIPO_IMPOSTO \"Código\", T.DESCRICAO \"Nome\"\n"
        "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
        "  JOIN VELDA_FIS.PAIS_TIPO_IMPOSTO PT ON PT.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "  JOIN VELDA_FIS.PAIS P ON P.ID_PAIS = PT.ID_PAIS\n"
        " WHERE P.CODIGO_PAIS = :pais AND T.ENTRADA = 1 AND ") +
                    FiltroTipos() + QStringLiteral("\n"
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
        "        OR EXISTS (SELECT 1 FROM VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
        "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria))\n"
        " ORDER BY T.CODIGO_TIPO_IMPOSTO"));
    // Takes the country from the parameter of the query behind the edited row, so the list and
    // that query use the same one.
    q.ParamByName(QStringLiteral("pais"))->SetValue(detalhe_->Q_Outra_Tributacao.ParamByName(QStringLiteral("codigo_pais"))->Value());
    q.ParamByName(QStringLiteral("categoria"))->SetValue(Campo("SEQUENCIAL_CATEGORIA_NOTA_ENT")->Value());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    // With no choice made, or a row not in edit, the line stays as it was.
    if (codigo.isNull() || !codigo.isValid() || !Editando()) return;
    Linha().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetValue(codigo);
    // Setting the field from code does not leave the edit, so the exit is called directly to fill
    // in the name, rate and panel.
    DBEdit4Exit();
}

// Looks the type up once and lets the result drive the rest: name, category check, rate lock and
// retention panel, in that order. It can end in Abort, so callers must expect EAbort, as FormShow
// does.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit4Exit() {
    data::Dataset& l = Linha();
    const bool editando = Editando();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
        "SELECT T.DESCRICAO, T.RETENCAO_FONTE, T.INCLUIR_DIRF, T.TIPO_ALIQUOTA_IMP_RETENCAO,\n"
        "       T.ALIQUOTA_FIXA_IMP_RETENCAO, NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) PERMITIR_TODAS_CATEGORIAS,\n"
        "       (SELECT COUNT(*) FROM VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
        "         WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "           AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria) CATEGORIA_LISTADA\n"
        "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
        " WHERE T.CODIGO_TIPO_IMPOSTO = :tipo AND ") +
                     FiltroTipos());
    Q->ParamByName(QStringLiteral("tipo"))->SetValue(l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value());
    Q->ParamByName(QStringLiteral("categoria"))->SetValue(Campo("SEQUENCIAL_CATEGORIA_NOTA_ENT")->Value());
    Q->Open();
    const bool achou = !Q->IsEmpty();
    if (achou) {
        if (editando) l.FieldByName(QStringLiteral("NOME_IMPOSTO"))->SetValue(Q->FieldByName(QStringLiteral("DESCRICAO"))->Value());
        // Refused only when both are 0. A type limited to certain categories passes if the note's
        // category is listed, which makes CATEGORIA_LISTADA at least 1. Abort then leaves the rate
        // and the panel untouched.
        if (Q->FieldByName(QStringLiteral("PERMITIR_TODAS_CATEGORIAS"))->AsInteger() == 0 &&
            Q->FieldByName(QStringLiteral("CATEGORIA_LISTADA"))->AsInteger() == 0) {
            Adverte(QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                                   "Verifique o cadastro de Tipo Imposto!"));
            rtl::Abort();
        }
        // A type marked F brings its own rate and locks the field. The value is not computed here;
        // DBEdit1Exit does that when the base is left. A fixed rate of 11 on a base of 500 gives
        // 55, unless the box is ticked.
        if (Q->FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO"))->AsString() != QLatin1String("F")) {
            if (!NotaFechada()) Habilita(DBEdit2, true);
        } else {
            Habilita(DBEdit2, false);
            if (editando)
                l.FieldByName(QStringLiteral("ALIQUOTA"))->SetValue(Q->FieldByName(QStringLiteral("ALIQUOTA_FIXA_IMP_RETENCAO"))->Value());
        }
    }
    // The !achou test must come first, since an empty result has no row to read INCLUIR_DIRF from.
    // A type that was not found is therefore handled like one without a retention code.
    if (!achou || Q->FieldByName(QStringLiteral("INCLUIR_DIRF"))->AsInteger() != 1) {
        PanelCodigoRetencao->SetVisible(false);
        // Drops a code left from a previously chosen type, which would otherwise stay in the row
        // behind the hidden panel.
        if (editando) l.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->Clear();
        try {
            if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        } catch (...) {
        }
    } else {
        // The panel must be visible before the focus call, because a field on a hidden panel
        // cannot take focus.
        PanelCodigoRetencao->SetVisible(true);
        Foca(DBEdit5);
    }
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick() {
    Foca(DBEdit5);
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT R.CODIGO_RETENCAO \"Código Retenção\", R.DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_FIS.TIPO_RETENCAO_IRRF R\n"
        "  JOIN VELDA_FIS.TIPO_IMPOSTO_RET_PERMITIDO P ON P.ID_TIPO_RETENCAO_IRRF = R.ID_TIPO_RETENCAO_IRRF\n"
        " WHERE P.CODIGO_TIPO_IMPOSTO = :tipo\n"
        " ORDER BY R.CODIGO_RETENCAO"));
    // The list depends on the type already in the row; with a null type the comparison matches
    // nothing and the list is empty.
    q.ParamByName(QStringLiteral("tipo"))->SetValue(Linha().FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid() || !Editando()) return;
    Linha().FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetValue(codigo);
    DBEdit5Exit();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit5Exit() {
    data::Dataset& l = Linha();
    data::Field* codigo = l.FieldByName(QStringLiteral("CODIGO_RETENCAO"));
    // Null, zero and negative codes are turned away before the permission lookup runs.
    if (codigo->IsNull() || codigo->AsFloat() <= 0) {
        Adverte(QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."));
        rtl::Abort();
    }
    const QString descricao = detalhe_->DescricaoRetencaoPermitida(l.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->Value(),
                                                                   codigo->Value(), nullptr);
    // The test is for a null string, not an empty one: null means the code is not permitted for
    // this type, while a permitted code with a blank description passes.
    if (descricao.isNull()) {
        Adverte(QString::fromUtf8(kRetencaoNaoPermitida));
        rtl::Abort();
    }
    if (Editando()) l.FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO"))->SetAsString(descricao);
    Foca(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit1Exit() {
    data::Dataset& l = Linha();
    baseCalculo_New = l.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat();
    // The box must be unticked before the next test, so that a changed base recalculates the value
    // even if it had been typed by hand. At a rate of 1.5, changing the base from 1000 to 2000
    // gives 1.5 / 100 * 2000 = 30.
    if (baseCalculo_New != baseCalculo_Old) chkLiberadoImposto->SetChecked(false);
    if (Editando() && l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() != 0 && !chkLiberadoImposto->Checked())
        l.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
            ->SetAsFloat(l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() / 100 *
                         l.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat());
    // Moves the comparison point, so a box ticked after this change survives leaving the base
    // again unaltered.
    baseCalculo_Old = baseCalculo_New;
}

// Mirrors DBEdit1Exit for the rate, and also serves chkLiberadoImpostoClick as the recalculation
// step. A zero rate computes nothing and keeps the value already in the row.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::DBEdit2Exit() {
    data::Dataset& l = Linha();
    aliquota_New = l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat();
    if (aliquota_New != aliquota_Old) chkLiberadoImposto->SetChecked(false);
    if (Editando() && l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() != 0 && !chkLiberadoImposto->Checked())
        l.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
            ->SetAsFloat(l.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat() / 100 *
                         l.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat());
    aliquota_Old = aliquota_New;
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick() {
    if (!Editando()) return;
    const bool liberado = chkLiberadoImposto->Checked();
    Linha().FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->SetAsInteger(liberado ? 1 : 0);
    // The colour follows the lock: the value field turns yellow when it accepts typing and takes
    // the button face colour when it does not.
    DBEdit3->SetReadOnly(!liberado);
    DBEdit3->SetColor(liberado ? ui::RGB(255, 255, 128) : ui::clBtnFace);
    if (liberado) {
        Foca(DBEdit3);
        return;
    }
    // Unticking gives up the typed value for the computed one: base 800 at rate 5 goes back to 40.
    DBEdit2Exit();
}
