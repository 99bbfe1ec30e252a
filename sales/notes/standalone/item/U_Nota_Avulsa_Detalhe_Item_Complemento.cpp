// Item detail of a typed note: the second tax page, where a complementary note copies the taxes of the
// note it complements and every base, rate and value is typed directly, and where a company of country
// 5860 sees only its IVA (category "Rubro", kept in the ICMS situation, and the IVA in the ICMS columns).

#include <algorithm>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {

// The oldest lookup over a fixed list; Null when cancelled.
QVariant PesquisaSituacao(const QString& sql) {
    // F_PesquisaGlobal is one global form, so its query, result field and search mode are all set
    // here before it opens. codigo starts invalid, and stays so when Open assigns nothing.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(sql);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    return codigo;
}

bool Escolheu(const QVariant& v) {
    return v.isValid() && !v.isNull();
}

void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// ---- Layout switch ----

void TF_Nota_Avulsa_Detalhe_Item::AjustaAbasIVA(bool iva) {
    // The two layouts exclude each other: with iva true the complement page keeps its tab and the
    // main pages lose theirs, with false the reverse. HabilitaAbaDIFAL reads the visibility of
    // tsImpostos and TabSheetComplemento to pick its DIFAL page, so the layout has to be settled
    // before it runs.
    for (ui::TabSheet* t : {tsImpostos, tsPatrimonio, TabSheetNFSE}) t->SetTabVisible(!iva);
    TabSheetComplemento->SetTabVisible(iva);
    for (ui::TabSheet* t : {tsICMS, tsICMS_ST, tsIPI, tsPIS, tsCOFINS, tsOutros}) t->SetTabVisible(!iva);
    tsIVA->SetTabVisible(false);
    // With every tab hidden the IVA page still shows: it is the active one.
    if (iva) pcImpostosComplemento->SetActivePage(tsIVA);
}

// ---- Taxes of the complemented note ----

void TF_Nota_Avulsa_Detalhe_Item::CopiaImpostosNotaComplemento(const QString& produto) {
    data::Query& Q = Q_ImpostosNotaComplemento;
    // 1.
    if (!Q.Active()) Q.Open();
    if (Q.IsEmpty()) return;
    // 2.
    if (!Q.Locate(QStringLiteral("CODIGO_PRODUTO"), produto)) Q.First();
    // 3. An item already saved keeps the taxes it was given.
    if (Item().State() != data::dsInsert) return;
    // de reads the row the cursor stands on: the one with the same product or, when the product is
    // not there, the first. Value carries a null over as null instead of turning it into 0.
    auto de = [&](const char* coluna) { return Q.FieldByName(QLatin1String(coluna))->Value(); };
    // The CFOP and its exit handler come before the other copies, so a tax field the handler may
    // fill still ends with the complemented note's value.
    Campo("CODIGO_NATUREZA_OPERACAO")->SetValue(de("CFOP"));
    DBE_CFOPExit();
    // Each pair is the target field, then the source column. The names often differ: ALIQUOTA_ICMS
    // goes to ICMS, and ALIQUOTA_REDUCAO to REDUCAO_BASE_ICMS.
    const std::pair<const char*, const char*> copias[] = {
        {"CODIGO_SITUACAO_TRIBUTARIA", "CST_ICMS"},
        {"ICMS", "ALIQUOTA_ICMS"},
        {"REDUCAO_BASE_ICMS", "ALIQUOTA_REDUCAO"},
        {"MODALIDADE_ICMS", "MODALIDADE_ICMS"},
        {"ICMS_DIFERIDO", "ICMS_DIFERIDO"},
        {"MODALIDADE_ICMS_ST", "MODALIDADE_ICMS_ST"},
        {"ALIQUOTA_ICMS_ST", "ALIQUOTA_ICMS_ST"},
        {"REDUCAO_BASE_ICMS_ST", "ALIQUOTA_REDUCAO_ST"},
        {"SITUACAO_TRIBUTARIA_IPI", "CST_IPI"},
        {"IPI", "ALIQUOTA_IPI"},
        {"SITUACAO_TRIBUTARIA_PIS", "CST_PIS"},
        {"SITUACAO_TRIBUTARIA_COFINS", "CST_COFINS"},
        {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PIS"},
        {"ALIQUOTA_PERCENTUAL_COFINS", "ALIQUOTA_COFINS"},
        {"IVA_INCISO", "IVA_INCISO"},
        {"ALIQ_ICMS_INTERNA_UF_DESTINO", "ALIQ_ICMS_INTERNA_UF_DESTINO"},
        {"PERCENTUAL_ICMS_INTER_PART", "PERCENTUAL_ICMS_INTER_PART"},
        {"ALIQ_INT_REDUCAO_DEST_DIFAL", "ALIQ_INT_REDUCAO_DEST_DIFAL"},
        {"ALIQUOTA_ICMS_INTER", "ALIQUOTA_ICMS_INTER"},
        {"PERCENTUAL_COMBATE_POBREZA", "PERCENTUAL_COMBATE_POBREZA"},
    };
    for (const auto& [para, origem] : copias) Campo(para)->SetValue(de(origem));
    // 4. Descriptions and situation rules follow the copied codes.
    if (PageControl1->ActivePage() == tsImpostos) {
        DBE_CFOPExit();
        DBE_CSTExit();
        DBE_CST_IPIExit();
        DBE_CST_PISExit();
    } else if (PageControl1->ActivePage() == TabSheetComplemento) {
        // This layout has its own PIS and COFINS edits, hence the handlers with a 2 in their
        // names. edtRubroExit can abort on an unregistered situation code, so a handler placed
        // after it might not run.
        DBE_CSTExit();
        DBE_CST_IPIExit();
        DBE_CST_PIS2Exit();
        DBE_CST_COFINS2Exit();
        edtRubroExit();
    }
}

// ---- IVA category ----

void TF_Nota_Avulsa_Detalhe_Item::btnRubroClick() {
    Foca(edtRubro);
    const QVariant codigo = PesquisaSituacao(QStringLiteral(
        "SELECT CODIGO_SITUACAO_TRIBUTARIA \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA"));
    if (!Escolheu(codigo)) return;
    // Edit mode is entered only once a code was chosen, so a cancelled search leaves the record
    // unchanged. It also has to precede edtRubroExit, which returns at once when the item is not
    // being edited.
    if (!Editando()) Item().Edit();
    Campo("CODIGO_SITUACAO_TRIBUTARIA")->SetValue(codigo);
    edtRubroExit();
}

void TF_Nota_Avulsa_Detalhe_Item::edtRubroExit() {
    if (!Editando()) return;
    const QString codigo = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString().trimmed();
    if (codigo.isEmpty()) {
        Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
        return;
    }
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA"), QStringLiteral("DESCRICAO"),
                                               QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), codigo);
    if (!descricao.isValid() || descricao.isNull()) {
        ui::MessageDlg(QStringLiteral("Rubro inválido ou não cadastrado!"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->Clear();
        // Focus goes back before Abort because Abort raises an exception and ends the method here:
        // for an unknown code neither the description nor RegrasSituacao follows.
        Foca(edtRubro);
        rtl::Abort();
    }
    Campo("DESCRICAO_SITUACAO_TRIBUTARIA")->SetValue(descricao);
    RegrasSituacao();
}

// ---- Direct edits of the complement layout ----

void TF_Nota_Avulsa_Detalhe_Item::DBE_Reducao_ICMS2Exit() {
    if (!Editando()) return;
    const double reducao = Valor("REDUCAO_BASE_ICMS");
    if (v_nota_complementar == 1) {
        // The complemented amounts are typed: only the base follows the reduction, unless typed too.
        const double total = Valor("VALOR_TOTAL");
        // With a total of 200 and a reduction of 10, the reduction amount is 20 and the base
        // becomes 180. A zero total or a base marked as manual leaves the base alone.
        if (total != 0 && Campo("BASE_ICMS_MANUAL")->AsInteger() == 0)
            Define("BASE_CALCULO_ICMS", total - RedondaValores(2, reducao * total / 100));
    } else {
        Recalcula();
    }
    // CalculaDesoneracaoBeneficio runs only when the percentage differs from the last one seen, so
    // merely leaving the field does not repeat it. A negative entry is remembered as 0.
    if (reducao != old_reducao_base_icms) {
        CalculaDesoneracaoBeneficio();
        old_reducao_base_icms = std::max(reducao, 0.0);
    }
}

// The caller passes the names of the base, rate and value fields, so PIS and COFINS share the
// method. In a note that is not complementary Recalcula runs first, and the product below is what
// stays in the value field. A base of 1000 at 1.65 gives 16.5; a null base or rate is stored as 0.
void TF_Nota_Avulsa_Detalhe_Item::BasePisCofins2Exit(const char* base, const char* aliquota, const char* valor) {
    if (!Editando()) return;
    if (v_nota_complementar != 1) Recalcula();
    for (const char* c : {base, aliquota})
        if (Campo(c)->IsNull()) Define(c, 0);
    Define(valor, Valor(base) * Valor(aliquota) / 100);
}

void TF_Nota_Avulsa_Detalhe_Item::pcImpostosComplementoChange() {
    const std::pair<ui::TabSheet*, ui::Control*> primeiros[] = {
        {tsICMS, DBE_CST2}, {tsICMS_ST, DBE_Base_ICMS_ST2}, {tsIPI, DBE_CST_IPI2}, {tsPIS, DBE_CST_PIS2}, {tsCOFINS, DBE_CST_COFINS2}};
    // Foca asks CanFocus first, so an edit that cannot take the focus is passed over. tsIVA and
    // tsOutros are not in the table and leave the focus where it is.
    for (const auto& [pagina, edit] : primeiros)
        if (pcImpostosComplemento->ActivePage() == pagina) Foca(edit);
}

// ---- Situation lookups ----

void TF_Nota_Avulsa_Detalhe_Item::SB_CST_IPIClick() {
    Foca(LayoutPrincipal() ? DBE_CST_IPI : DBE_CST_IPI2);
    const QVariant codigo = PesquisaSituacao(QStringLiteral(
        "SELECT CODIGO_SITUACAO_IPI \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE OPERACAO = 'S' ORDER BY CODIGO_SITUACAO_IPI"));
    if (!Escolheu(codigo)) return;
    if (!Editando()) Item().Edit();
    Campo("SITUACAO_TRIBUTARIA_IPI")->SetValue(codigo);
    DBE_CST_IPIExit();
}

// The column name passed in decides both the field that receives the code and the exit handler
// that follows; a name other than SITUACAO_TRIBUTARIA_PIS ends in the COFINS handler.
void TF_Nota_Avulsa_Detalhe_Item::SB_CST_PIS_COFINS2Click(const char* coluna) {
    const QVariant codigo = PesquisaSituacao(QStringLiteral(
        "SELECT CODIGO_SITUACAO_PIS_COFINS \"Situação Tributária\", DESCRICAO \"Descrição\"\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S'"));
    if (!Escolheu(codigo)) return;
    if (!Editando()) Item().Edit();
    Campo(coluna)->SetValue(codigo);
    if (QLatin1String(coluna) == QLatin1String("SITUACAO_TRIBUTARIA_PIS"))
        DBE_CST_PIS2Exit();
    else
        DBE_CST_COFINS2Exit();
}

void TF_Nota_Avulsa_Detalhe_Item::SB_CST_PISClick() {
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT CODIGO_SITUACAO_PIS_COFINS \"Código\", DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE OPERACAO = 'S'"),
                            1, codigo, QStringLiteral("Código"), pgWordSearch, 1, 2);
    if (!Escolheu(codigo)) return;
    if (!Editando()) Item().Edit();
    Campo("SITUACAO_TRIBUTARIA_PIS")->SetValue(codigo);
    DBE_CST_PISExit();
}
