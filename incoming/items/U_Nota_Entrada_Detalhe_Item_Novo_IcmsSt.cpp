// The smaller ICMS entries of an item: the ST amounts and the retained-ST format, the ST credit box,
// the deferral, the ICMS shown on the supplier's document and the book observations.

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::TextoAparado;
using item_campos::Escreve;

namespace {

// Formats 1 and 2 carry the retained ST as the item's ST amount.
bool FormatoCopiaRetido(const data::Query* q) {
    const QString formato = TextoAparado(q, "FORMATO_ICMS_ST_RETIDO");
    return formato == QLatin1String("1") || formato == QLatin1String("2");
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::AbreFormatoICMSSTRetido() {
    // Reopening runs the query again, and the list is refreshed afterwards because it has to read
    // the new rows.
    Q_FormatoICMSSTRetido.Close();
    Q_FormatoICMSSTRetido.Open();
    DBLCBFormatoICMSST->RefreshList();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaIcmsSt() {
    Q_FormatoICMSSTRetido.SetDatabase(&Data_Base());
    Q_FormatoICMSSTRetido.SetName(QStringLiteral("Q_FormatoICMSSTRetido"));
    // The null row gives the list a blank choice for clearing the format. ORDEM keeps it on top,
    // since Oracle would otherwise sort a null code last, and the casts give its columns a type
    // for the UNION.
    Q_FormatoICMSSTRetido.SQL().SetText(
        QStringLiteral("SELECT CODIGO, DESCRICAO FROM (\n"
                       "  SELECT 0 ORDEM, CAST(NULL AS VARCHAR2(10)) CODIGO, CAST(NULL AS VARCHAR2(100)) "
                       "DESCRICAO FROM DUAL\n"
                       "  UNION ALL\n"
                       "  SELECT 1, CODIGO, DESCRICAO FROM VELDA_FIS.VW_FORMATO_ICMS_ST_RETIDO)\n"
                       " ORDER BY ORDEM, CODIGO"));
    DS_FormatoICMSSTRetido.SetDataSet(&Q_FormatoICMSSTRetido);
    DBLCBFormatoICMSST->SetListSource(&DS_FormatoICMSSTRetido);
    DBLCBFormatoICMSST->SetKeyField(QStringLiteral("CODIGO"));
    DBLCBFormatoICMSST->SetListField(QStringLiteral("DESCRICAO"));
    DBLCBFormatoICMSST->OnClick = [this](ui::Component& s) { DBLCBFormatoICMSSTCloseUp(s); };
    // Both amounts share one exit handler, because a change in either calls for the same copy and
    // the same totals.
    for (ui::Control* e :
         std::initializer_list<ui::Control*>{DbEdtValorAproveitamentoICMSST, DbEdtValorSAproveitamentoICMSST})
        e->OnExit = [this](ui::Component& s) { DbEdtValorSAproveitamentoICMSSTExit(s); };
    DBCheckBox_IcmsSt->OnClick = [this](ui::Component& s) { CBICMSSTClick(s); };
    edtIcmsDiferido->OnExit = [this](ui::Component& s) { edtIcmsDiferidoExit(s); };
    Edt_ValorIcmsDestacadoNfe->OnEnter = [this](ui::Component& s) { Edt_ValorIcmsDestacadoNfeEnter(s); };
    Edt_ValorIcmsDestacadoNfe->OnExit = [this](ui::Component& s) { Edt_ValorIcmsDestacadoNfeExit(s); };
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{dbCheckImprimeObsLivros, ckbBaseICMSPauta, ckbBaseICMSSTPauta})
        c->OnClick = [this](ui::Component& s) { dbCheckImprimeObsLivrosClick(s); };
    b_cst_obsicms->OnClick = [this](ui::Component& s) { b_cst_obsicmsClick(s); };
    DBEditCSTOBS->OnExit = [this](ui::Component& s) { DBEditCSTOBSExit(s); };
    DBEditCSTOBS->OnKeyDown = [this](ui::Control& s, int& key, ui::TShiftState shift) {
        DBEditCSTOBSKeyDown(s, key, shift);
    };
}

// With format "2" and a retained ST of 50.00, VALOR_ICMS_ST becomes 50.00; with other formats it
// keeps its own value. The copy comes first so that the total and the unit value are computed from
// the updated amount.
void TF_Nota_Entrada_Detalhe_Item_Novo::DbEdtValorSAproveitamentoICMSSTExit(ui::Component& Sender) {
    if (detalhe::EmEdicao(MainTable) && FormatoCopiaRetido(MainTable))
        Escreve(MainTable, "VALOR_ICMS_ST",
                MainTable->FieldByName(QStringLiteral("VALOR_ICMS_ST_RETIDO"))->Value());
    Valor_Total(Sender);
    Valor_Unitario(Sender);
}

// Passes false for all the update flags, then runs the exit step of the ST amounts, so choosing
// format 1 or 2 copies the retained amount at once instead of waiting for an entry to be left.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBLCBFormatoICMSSTCloseUp(ui::Component& Sender) {
    verifica_situacao(TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, false,
                      false, false, false, false, false);
    DbEdtValorSAproveitamentoICMSSTExit(Sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CBICMSSTClick(ui::Component& Sender) {
    if (!detalhe::EmEdicao(MainTable)) return;
    auto* box = dynamic_cast<ui::CheckBox*>(&Sender);
    // A sender that isn't a check box counts as unticked and stores 0. The field is written before
    // Valor_Unitario, which is to work with the new credit choice.
    Escreve(MainTable, "CREDITA_ICMS_ST", box && box->Checked() ? 1 : 0);
    Valor_Unitario(Sender);
}

// Sets just one update flag, and that one only while the ICMS release box is unticked, so a
// released value isn't recomputed after a change in the deferral.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtIcmsDiferidoExit(ui::Component&) {
    verifica_situacao(TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, false, !chkLiberadoICMS->Checked(),
                      false, false, false, false, false, false, false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeEnter(ui::Component&) {
    Valor_Icms_Destacado_Nfe_Old = Numero(MainTable, "VALOR_ICMS_DESTACADO_NFE");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_ValorIcmsDestacadoNfeExit(ui::Component&) {
    Valor_Icms_Destacado_Nfe_New = Numero(MainTable, "VALOR_ICMS_DESTACADO_NFE");
    // Both figures come from the same field, so an untouched value compares exactly equal and the
    // PIS/COFINS recalculation is skipped.
    if (Valor_Icms_Destacado_Nfe_New == Valor_Icms_Destacado_Nfe_Old) return;
    // The shown ICMS leaves the PIS/COFINS bases for a supplier with the exclusion injunction.
    verifica_situacao(TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, true,
                      false, !chkLiberadoPIS->Checked(), !chkLiberadoCOFINS->Checked(), false, false);
}

// Switching on changes only the controls. Switching off also erases the observation data, so a
// later switch on starts with cleared flags and no CST.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaObservacaoLivros(bool Habilita) {
    for (ui::Control* e : std::initializer_list<ui::Control*>{DBEditCSTOBS, DBEditObsAliq, DBEditObsAliqRed,
                                                              DBEditObsBase, DBEditObsValor}) {
        e->SetEnabled(Habilita);
        e->SetColor(Habilita ? ui::clWindow : ui::clBtnFace);
    }
    b_cst_obsicms->SetEnabled(Habilita);
    if (Habilita) return;
    DBText20ObsCst->SetCaption(QString());
    // While browsing, the controls and caption still change but the stored observations stay as
    // they are.
    if (!detalhe::EmEdicao(MainTable)) return;
    for (const char* campo : {"IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_VALOR_ICMS",
                              "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO"})
        Escreve(MainTable, campo, 0);
    Escreve(MainTable, "IMPRIME_OBS_CST_ICMS_NOTA", QVariant());
    Escreve(MainTable, "IMPRIME_OBS_LIVROS", 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::dbCheckImprimeObsLivrosClick(ui::Component&) {
    // Ignores clicks raised while the form isn't visible; otherwise an unticked box could erase
    // the item's observations before the user sees them.
    if (!Showing()) return;
    HabilitaObservacaoLivros(dbCheckImprimeObsLivros->Checked());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_cst_obsicmsClick(ui::Component&) {
    if (DBEditCSTOBS->CanFocus()) DBEditCSTOBS->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\"\n"
                       "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA\n"
                       " ORDER BY DESCRICAO"),
        2, codigo, pgWordSearch, 1, 1);
    if (codigo.isNull() || !codigo.isValid() || !MainTable) return;
    // Only a browsing record is switched to edit, so an item being inserted stays in its insert
    // state.
    if (MainTable->State() == data::dsBrowse) MainTable->Edit();
    Escreve(MainTable, "IMPRIME_OBS_CST_ICMS_NOTA", codigo);
    // Called directly because assigning the code doesn't fill in its description.
    DBEditCSTOBSExit(*DBEditCSTOBS);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSExit(ui::Component&) {
    const QString codigo = TextoAparado(MainTable, "IMPRIME_OBS_CST_ICMS_NOTA");
    const bool edicao = detalhe::EmEdicao(MainTable);
    // With no code the old description is removed first, since the abort ends the handler.
    if (codigo.isEmpty()) {
        if (edicao) Escreve(MainTable, "DESC_CST_OBS_ICMS", QVariant());
        rtl::Abort();
    }
    const QVariant descricao =
        BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                        QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), codigo);
    // A code without a match isn't refused: it stays on the item and its description becomes null.
    if (edicao) Escreve(MainTable, "DESC_CST_OBS_ICMS", descricao.isNull() ? QVariant() : descricao);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditCSTOBSKeyDown(ui::Control&, int& Key, ui::TShiftState) {
    // HabilitaObservacaoLivros disables the button together with the entries, so the key stops
    // working along with them.
    if (Key == ui::VK_F3 && b_cst_obsicms->Enabled()) b_cst_obsicmsClick(*b_cst_obsicms);
}
