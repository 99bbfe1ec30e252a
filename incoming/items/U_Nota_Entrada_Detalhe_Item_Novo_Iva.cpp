// The "IVA" tab of a company abroad: the tax code ("Rubro"), rate, base and amount live in the item's ICMS
// fields and go through the same tax-situation routine as the ICMS tab.

#include "core/C_DetailGrid2.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::TextoAparado;

namespace {

// Does nothing when the query is null or lacks the field, so callers need no test of their own.
// The value stays in the open record, since posting is not done here.
void Escreve(data::Query* q, const char* campo, const QVariant& valor) {
    if (!q) return;
    data::Field* f = q->FindField(QLatin1String(campo));
    if (!f) return;
    // Only a browsing dataset is switched to edit; a record already being edited or inserted keeps
    // its state and pending values.
    if (q->State() == data::dsBrowse) q->Edit();
    f->SetValue(valor);
}

// Trimmed so that the exact comparisons with "1" in DBEditRubroExit hold even when the stored code
// is padded.
QString TipoTributacao(const QString& codigo) {
    return BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"),
                           QStringLiteral("CODIGO_TIPO_TRIBUTACAO"),
                           QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), codigo)
        .toString()
        .trimmed();
}

}  // namespace

// Each edit gets a pair of handlers: the enter handler keeps the field's value in an "old" member
// and the exit handler compares the current value with it. The controls are dereferenced here, so
// they must exist before this runs.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaIva() {
    auto liga = [this](ui::Control* e, void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(ui::Component&),
                       void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(ui::Component&)) {
        // The member pointer is captured by value because the handler outlives this call and its
        // parameters.
        e->OnEnter = [this, entra](ui::Component& s) { (this->*entra)(s); };
        e->OnExit = [this, sai](ui::Component& s) { (this->*sai)(s); };
    };
    liga(DBEditRubro, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit);
    liga(DBEditBaseIVA, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit);
    liga(DBEditAliquotaIVA, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit);
    liga(DBEditImpostoIVA, &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAEnter,
         &TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit);
    DBEditRubro->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) {
        DBEditRubroKeyDown(s, key, shift);
    };
    B_Rubro->OnClick = [this](ui::Component& s) { B_RubroClick(s); };
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroEnter(ui::Component&) {
    sit_trib_Old = TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA");
}

// Runs when the clerk leaves the code edit and also straight from B_RubroClick. It relies on
// sit_trib_Old having been filled by the matching enter handler.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroExit(ui::Component& Sender) {
    const QString codigo = TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA");
    // An empty code clears the description, but only on an item being edited. Abort then raises a
    // silent exception, so neither the check box nor the tax routine below is reached.
    if (codigo.isEmpty()) {
        if (detalhe::EmEdicao(MainTable)) Escreve(MainTable, "DESCRICAO_SITUACAO_TRIBUTARIA", QVariant());
        rtl::Abort();
    }
    const QVariant descricao =
        BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                        QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), codigo);
    if (detalhe::EmEdicao(MainTable)) Escreve(MainTable, "DESCRICAO_SITUACAO_TRIBUTARIA", descricao);
    sit_trib_New = codigo;
    const bool mudou = sit_trib_New != sit_trib_Old;

    ui::DBCheckBox* obs = dbCheckImprimeObsLivros;
    // Outside notes in situation "F", the check box is available exactly when the rate edit is
    // disabled.
    const bool aliquotaFechada = !DBEditAliquotaIVA->Enabled();
    if (SituacaoNota() != QLatin1String("F")) {
        obs->SetEnabled(aliquotaFechada);
        if (mudou) {
            // The empty old code of a new item is not looked up; its type counts as an empty
            // string.
            const QString tipoAntigo = sit_trib_Old.isEmpty() ? QString() : TipoTributacao(sit_trib_Old);
            const QString tipoNovo = TipoTributacao(sit_trib_New);
            // An old type "2" and a new type "1" set the check box from the state of the rate
            // edit. Old "1" and new "2" run the click handler instead, and so does an empty old
            // code whatever the new type is, even "1". A move from "2" to "3" does neither.
            if (!sit_trib_Old.isEmpty() && tipoAntigo != QLatin1String("1") &&
                tipoNovo == QLatin1String("1")) {
                obs->SetChecked(aliquotaFechada);
            } else if (sit_trib_Old.isEmpty() ||
                       (tipoAntigo == QLatin1String("1") && tipoNovo != QLatin1String("1"))) {
                dbCheckImprimeObsLivrosClick(*obs);
            }
        }
    } else {
        obs->SetEnabled(false);
    }

    // An unchanged code still recalculates while DBEditInciso can take the focus.
    const bool recalcula = mudou || DBEditInciso->CanFocus();
    // The flags go by position, so count them before editing: after the three codes, the second
    // and third flags carry the recalculation. The rate's exit sets the same two, the base's exit
    // only the third.
    verifica_situacao(codigo, TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, recalcula, recalcula, false, false,
                      false, false, false, false, false, false);
    Valor_Unitario(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditRubroKeyDown(ui::Control&, int& Key, ui::TShiftState) {
    // Testing the button keeps F3 in step with it: when the lookup button is disabled, the key
    // does nothing either.
    if (Key == ui::VK_F3 && B_Rubro->Enabled()) B_RubroClick(*B_Rubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_RubroClick(ui::Component&) {
    // Focus moves first so that the edit's enter handler stores the old code before the chosen one
    // is written over it.
    if (DBEditRubro->CanFocus()) DBEditRubro->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
                       "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA\n"
                       " ORDER BY DESCRICAO"),
        2, codigo, pgWordSearch, 1, 1);
    // The variant stays null unless the lookup fills it, and then the item is left as it was.
    if (codigo.isNull() || !codigo.isValid()) return;
    Escreve(MainTable, "CODIGO_SITUACAO_TRIBUTARIA", codigo);
    // Writing the field does not move the focus, so the exit logic is called by hand to bring the
    // description and the taxes up to date at once.
    DBEditRubroExit(*DBEditRubro);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAEnter(ui::Component&) {
    base_Old = Numero(MainTable, "BASE_CALCULO_ICMS");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBaseIVAExit(ui::Component&) {
    base_New = Numero(MainTable, "BASE_CALCULO_ICMS");
    // With 100 on entry and 80 on exit this is true: the tax routine gets its third flag and the
    // item is marked as changed by hand. Passing through the edit without a change leaves the mark
    // alone.
    const bool mudou = base_New != base_Old;
    verifica_situacao(TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, false, mudou, false, false, false,
                      false, false, false, false, false);
    if (mudou) Escreve(MainTable, "TRIBUTACAO_ALTERADA_MANUAL", 1);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAEnter(ui::Component&) {
    aliq_Old = Numero(MainTable, "ICMS");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditAliquotaIVAExit(ui::Component& Sender) {
    // Comes before the rate is read, so a change this call made to ICMS would count in the
    // comparison below as well.
    Valor_Unitario(Sender);
    aliq_New = Numero(MainTable, "ICMS");
    const bool mudou = aliq_New != aliq_Old;
    verifica_situacao(TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, mudou, mudou, false, false, false,
                      false, false, false, false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAEnter(ui::Component&) {
    valor_icms_old = Numero(MainTable, "VALOR_ICMS_NFE");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditImpostoIVAExit(ui::Component&) {
    valor_icms_new = Numero(MainTable, "VALOR_ICMS_NFE");
    // A typed amount only marks the item as changed by hand; the tax routine is not called from
    // here, unlike on leaving the base or the rate.
    if (valor_icms_new != valor_icms_old) Escreve(MainTable, "TRIBUTACAO_ALTERADA_MANUAL", 1);
}
