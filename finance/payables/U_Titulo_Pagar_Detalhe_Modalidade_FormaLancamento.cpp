// The per-forma set-up of the modality form's sub-tabs: which sub-tab and favoured panels each bank shows
// for a forma de lançamento, and the Banco do Brasil list turned into its code. Tables, so that showing,
// switching the bank tab and choosing another forma all converge on the same screen.

#include <QVariant>
#include <tuple>
#include <vector>

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

using Forma = TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamento;

// One family of codes and what the screen shows for it. Codes are compared as text, so "01" and
// "1" are different.
struct Regra {
    QStringList codigos;
    Forma forma;
};

// Per bank tab: the codes of each family.
const std::map<QString, std::vector<Regra>>& Tabelas() {
    // The same code can belong to different families at different banks: "05" opens the credit
    // sub-tab at Banco do Brasil and the tax sub-tab at Unibanco. This is why the lookup starts
    // from the tab name. The names must match the controls, because the sub-tab is later fetched
    // with at(), which throws when it is missing.
    static const std::map<QString, std::vector<Regra>> t{
        {QStringLiteral("TabBrasil"),
         {{{"01", "02", "03", "04", "05", "10"}, {"TabCreditoCCBB", true, true}},
          {{"30", "31"}, {"TabDupBancariaBB", true, true}},
          {{"11"}, {"TabDupBancariaBB", true, false}},
          {{"16", "17", "18", "21", "22", "23", "24"}, {"TabTributoBB", false, false}}}},
        {QStringLiteral("TabSantander"),
         {{{"01", "05", "10", "20", "03", "35"}, {"TabCreditoCCSantander", true, true}},
          {{"30", "31"}, {"TabDupBancariaSantander", true, true}},
          {{"11"}, {"TabContasTributosComCodigoBarrasSantander", true, true}},
          {{"16", "17", "18", "22", "23", "24"}, {"TabTributoSantander", false, false}},
          {{"25", "26", "27"}, {"TabIpvaSantander", false, false}}}},
        {QStringLiteral("TabItau"),
         {{{"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}, {"TabCreditoCCItau", true, true}},
          {{"13", "19", "28", "30", "31"}, {"TabDupBancariaItau", true, true}},
          {{"16", "17", "18", "22"}, {"TabTributoItau", true, false}},
          {{"25", "27"}, {"TabIpvaItau", true, false}}}},
        {QStringLiteral("TabReal"),
         {{{"01", "02", "03", "10", "20", "41", "43"}, {"TabCreditoCCReal", true, true}},
          {{"30", "31"}, {"TabDupBancariaReal", true, true}},
          {{"11"}, {"TabDupBancariaReal", true, false}},
          {{"16", "17", "18", "19", "22", "23", "24"}, {"TabTributoReal", false, false}},
          {{"25", "26", "27"}, {"TabIpvaReal", false, false}}}},
        {QStringLiteral("TabUnibanco"),
         {{{"01", "02", "03", "04"}, {"TabCreditoCCUnb", true, true}},
          {{"30", "31"}, {"TabDupBancariaUnb", true, true}},
          {{"05", "06", "07"}, {"TabTributoUnb", true, false}}}},
        {QStringLiteral("TabCitibank"),
         {{{"071", "072", "073", "083"}, {"TabCreditoCCCtb", true, true}},
          {{"081"}, {"TabDupBancariaCtb", true, true}}}},
        {QStringLiteral("TabBradescoCNAB240"),
         {{{"01", "02", "03", "04", "05", "10", "41", "43"}, {"TabCreditoCCBradesco", true, true}},
          {{"19", "30", "31"}, {"TabDupBancariaBradesco", true, true}},
          {{"11"}, {"TabContasTributosComCodigoBarras", true, true}},
          {{"16", "17", "18", "22"}, {"TabTributoBradesco", true, false}},
          {{"25", "27"}, {"TabIpvaBradeco", true, false}},
          {{"45", "47"}, {"TabPix", false, false}}}},
    };
    return t;
}

// An absent column, a null and an empty text all count as empty. The defaults below use this so as
// not to write over what the row already holds.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().isEmpty();
}

}  // namespace

// The first rule that lists the code wins. Null means either a tab outside the table, such as
// HSBC, or a code the bank does not list; callers then leave the sub-tabs as they are. The pointer
// stays valid because the table is static.
const TF_Titulo_Pagar_Detalhe_Modalidade::FormaLancamento* TF_Titulo_Pagar_Detalhe_Modalidade::FormaDoBanco(
    const QString& aba, const QString& codigo) {
    const auto it = Tabelas().find(aba);
    if (it == Tabelas().end()) return nullptr;
    for (const Regra& r : it->second)
        if (r.codigos.contains(codigo)) return &r.forma;
    return nullptr;
}

// The order is part of the contract: the position chosen in this list is the index into
// CodigosFormaLancamentoBB. An item added or moved here needs the same change there.
const QStringList& TF_Titulo_Pagar_Detalhe_Modalidade::ItensFormaLancamentoBB() {
    static const QStringList itens{
        QStringLiteral("Crédito em Conta Corrente"),
        QStringLiteral("Crédito Administrativo"),
        QStringLiteral("DOC/TED - Documento de Crédito"),
        QStringLiteral("Cartão Salário"),
        QStringLiteral("Crédito em Conta Poupança"),
        QStringLiteral("OP à disposição"),
        QStringLiteral("Liquidação de Títulos do próprio Banco"),
        QStringLiteral("Pagamento de Títulos de outros Bancos"),
        QStringLiteral("Pagamento de Contas e Tributos com Código de Barras"),
        QStringLiteral("Tributo - DARF Normal"),
        QStringLiteral("Tributo - GPS (Guia da Previdência Social)"),
        QStringLiteral("Tributo - DARF Simples"),
        QStringLiteral("Tributo - DARJ"),
        QStringLiteral("Tributo - GARE-SP ICMS"),
        QStringLiteral("Tributo - GARE-SP DR"),
        QStringLiteral("Tributo - GARE-SP ITCMD"),
    };
    return itens;
}

const QStringList& TF_Titulo_Pagar_Detalhe_Modalidade::CodigosFormaLancamentoBB() {
    // Sixteen codes, one for each caption and in the same order. Index 5, "OP à disposição", gives
    // "10", and index 11, "Tributo - DARF Simples", gives "18". AplicaFormaLancamentoBB also
    // switches on these positions.
    static const QStringList codigos{"01", "02", "03", "04", "05", "10", "30", "31",
                                     "11", "16", "17", "18", "21", "22", "23", "24"};
    return codigos;
}

// Brings the active bank tab into line with the row's forma. It works in stages: hide what an
// earlier forma may have left, show the sub-tab and panels from the table, apply each bank's
// additions, and finally fill or empty columns if the row is being edited. Showing and writing are
// kept apart, so a row that is only being viewed is never changed by the defaults.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamento() {
    data::Query* t = Linha();
    if (!t || !t->Active()) return;
    // PIX and the observation panel are hidden before any early return, so they cannot linger from
    // the previous forma. The stages below show again what the new one needs.
    if (ui::TabSheet* pix = SubAbas[QStringLiteral("TabPix")]) pix->SetTabVisible(false);
    pnlObservacao->SetVisible(false);
    ui::TabSheet* aba = PageControl1->ActivePage();
    if (!aba || !aba->TabVisible()) return;
    // The old Bradesco tab shows one page per forma.
    if (aba == TabBradesco)
        MostraPaginaBradesco(t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString());
    // The banks whose codes come from the database have their own rule sets.
    for (const auto& [a, mostra, prepara] :
         {std::tuple{tabBanrisul, &TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoBanrisul,
                     &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeBanrisul},
          std::tuple{tabSafra, &TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSafra,
                     &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeSafra},
          std::tuple{tabSofisa, &TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSofisa,
                     &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeSofisa},
          std::tuple{TbSSicoob, &TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoSicoob,
                     &TF_Titulo_Pagar_Detalhe_Modalidade::PreparaNovaModalidadeSicoob}}) {
        // These four banks are handled completely by their own pair of methods, first the display
        // and then the preparation of a new row. The return keeps the table logic below from
        // running on their tabs.
        if (aba != a) continue;
        (this->*mostra)();
        (this->*prepara)();
        return;
    }
    const QString codigo = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    const bool editando = t->State() == data::dsEdit || t->State() == data::dsInsert;
    auto painel = [this](const QString& nome) { return findChild<ui::Panel*>(nome); };
    // The suffix completes the control names, as in "pnlFavorecido" + "Itau". For a tab not listed
    // it stays empty, and the method then stops before the favoured-party defaults.
    QString sufixo;
    for (const auto& [nome, suf] : {std::pair{"TabBrasil", "BB"}, std::pair{"TabSantander", "Santander"},
                                    std::pair{"TabItau", "Itau"}, std::pair{"TabReal", "Real"},
                                    std::pair{"TabUnibanco", "Unb"}, std::pair{"TabCitibank", "Ctb"},
                                    std::pair{"TabBradescoCNAB240", "Bradesco"}})
        if (aba->Name() == QLatin1String(nome)) sufixo = QLatin1String(suf);
    // The tab may have no page control registered, in which case the pointer is null and the
    // sub-tab stage is skipped.
    ui::PageControl* paginas = PaginasBanco.count(aba) ? PaginasBanco.at(aba) : nullptr;
    // An unlisted code skips this whole block, so the sub-tabs stay as they were. Itaú's PIX codes
    // take that path and are dealt with further down.
    if (const Forma* f = FormaDoBanco(aba->Name(), codigo); f && paginas) {
        ui::TabSheet* sub = SubAbas.at(QLatin1String(f->subAba));
        // Leaves one sub-tab visible. Anything that shows a second one, like the FGTS case below,
        // has to come after this loop or it would be hidden again.
        for (int i = 0; i < paginas->PageCount(); ++i) paginas->Pages(i)->SetTabVisible(paginas->Pages(i) == sub);
        paginas->SetActivePage(sub);
        // A bank's tab may lack either panel, hence the null tests. Their visibility matters later
        // too, because it decides which favoured-party columns of a new row are filled or emptied.
        if (ui::Panel* p = painel(QStringLiteral("pnlFavorecido") + sufixo)) p->SetVisible(f->favorecido);
        if (ui::Panel* p = painel(QStringLiteral("pnlDadosFavorecido") + sufixo)) p->SetVisible(f->conta);
        if (sufixo == QLatin1String("Santander") && codigo == QLatin1String("11") && editando)
            t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetValue(QStringLiteral("98"));
        // Bills of a bank slip family: FGTS paid on the tax sub-tab beside it.
        MostraPaineisTributo(sufixo, codigo);
        if (sufixo == QLatin1String("Santander")) MostraFormaLancamentoSantander(codigo);
        // Banco do Brasil and Real have no bills sub-tab: forma "11" shares the slip sub-tab. If
        // the bill is an FGTS payment, the tax sub-tab is opened beside it just for the FGTS
        // panel.
        if (codigo == QLatin1String("11") && (sufixo == QLatin1String("BB") || sufixo == QLatin1String("Real"))) {
            const bool fgts = t->FieldByName(QStringLiteral("PAGAMENTO_FGTS"))->AsInteger() == 1;
            SubAbas.at(QStringLiteral("TabTributo") + sufixo)->SetTabVisible(fgts);
            // Alone on the tax sub-tab: the bill's FGTS fields.
            if (ui::Panel* p = painel(QStringLiteral("pnlFGTS") + sufixo)) {
                p->SetVisible(fgts);
                p->SetBounds(8, 8, 370, 46);
            }
            // The default purpose is written only for bills that are not FGTS, and only while the
            // row can be edited.
            if (!fgts && editando) t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetValue(QStringLiteral("98"));
        }
        // The slip sub-tabs show the split fields in a grid, which depends on the row and so is
        // rebuilt each time one of them is shown.
        if (QLatin1String(f->subAba).startsWith(QLatin1String("TabDupBancaria")))
            MontaGridCamposBoleto();
        // Bills are read by their barcode first.
        if (codigo == QLatin1String("11") && (sufixo == QLatin1String("Santander") || sufixo == QLatin1String("Bradesco")))
            AjustaLeiauteContaTributo(QStringLiteral("B"));
    }
    // Itaú: PIX beside the credit sub-tab.
    if (sufixo == QLatin1String("Itau")) {
        // The payer panel goes with the two slip codes. For a code outside Itaú's table, PIX
        // included, its visibility is left alone.
        if (FormaDoBanco(aba->Name(), codigo))
            pnlPagadorItau->SetVisible(codigo == QLatin1String("30") || codigo == QLatin1String("31"));
        const bool pix = codigo == QLatin1String("45") || codigo == QLatin1String("47");
        // Set on every pass, not just for PIX, so that changing to another forma hides the sub-tab
        // again.
        SubAbas.at(QStringLiteral("tbPIX"))->SetTabVisible(pix);
        if (pix) {
            HabilitaPix(cxTipoChave, memoChave, memoQRCode, codigo);
            // Codes "45" and "47" are not in Itaú's table, so the loop that hides the other pages
            // did not run for them. These three are hidden by hand, and the credit sub-tab is left
            // beside PIX.
            for (const char* s : {"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"})
                SubAbas.at(QLatin1String(s))->SetTabVisible(false);
            if (editando)
                t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetValue(QStringLiteral("20"));
        }
    }
    // Here the PIX codes are in the table, so TabPix was already shown by the general stage. What
    // remains is to set up its key and QR code controls and the default purpose.
    if (sufixo == QLatin1String("Bradesco") && (codigo == QLatin1String("45") || codigo == QLatin1String("47"))) {
        HabilitaPix(cxDBRG_tipo_chave_pix, DBM_chave_pix, DBM_pix_qrcode, codigo);
        if (editando) t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetValue(QStringLiteral("01"));
    }
    // These three run even when the code is not in the table, so a bank's enabled controls still
    // follow the row.
    HabilitaContaFavorecido(sufixo, codigo);
    HabilitaTiposServico(sufixo, codigo);
    MostraExtrasBanco(sufixo, codigo);
    // From here on the row's columns are written, so viewing stops at this point.
    if (!editando || sufixo.isEmpty()) return;
    // Favoured-party defaults of a new row, then what a hidden panel does not show is emptied.
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    data::Query* titulo = lista ? &lista->Q_TituloPagar : nullptr;
    ui::Panel* fav = painel(QStringLiteral("pnlFavorecido") + sufixo);
    ui::Panel* conta = painel(QStringLiteral("pnlDadosFavorecido") + sufixo);
    auto campo = [t](const char* c) { return t->FindField(QLatin1String(c)); };
    // Defaults are for new rows. A row opened for changes keeps its stored favoured party, even
    // where a panel is hidden.
    if (t->State() == data::dsInsert && titulo && titulo->Active()) {
        auto doTitulo = [titulo](const char* c) {
            data::Field* f = titulo->FindField(QLatin1String(c));
            return f ? f->Value() : QVariant();
        };
        // The supplier's name is used as the favoured name only if the column is empty and the
        // panel that shows it is visible.
        if (Vazio(campo("RAZAO_SOCIAL_FAVORECIDO")) && fav && fav->Visible())
            campo("RAZAO_SOCIAL_FAVORECIDO")->SetValue(doTitulo("RAZAO_SOCIAL_FORNECEDOR"));
        // The kind of person and the document number are copied together, so that one is not left
        // describing a different party from the other.
        if (Vazio(campo("CNPJ_CPF_FAVORECIDO")) && conta && conta->Visible()) {
            campo("TIPO_PESSOA_FAVORECIDO")->SetValue(doTitulo("TIPO_PESSOA_FORNECEDOR"));
            campo("CNPJ_CPF_FAVORECIDO")->SetValue(doTitulo("CGC_FORNECEDOR"));
        }
        const QVariant favorecido = doTitulo("CODIGO_FAVORECIDO");
        // Null and 0 both mean that the title has no favoured party. When there is one, its data
        // is written over the supplier's defaults above without testing for emptiness, so this
        // block has to come second.
        if (!favorecido.isNull() && favorecido.toDouble() != 0) {
            for (const auto& [coluna, origem] :
                 {std::pair{"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO_CCE"},
                  std::pair{"CNPJ_CPF_FAVORECIDO", "CGC_FAVORECIDO"},
                  std::pair{"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO_FAVORECIDO_CCE"},
                  std::pair{"CODIGO_AGENCIA_FORNECEDOR", "AGENCIA_FAVORECIDO_CCE"},
                  std::pair{"CONTA_CORRENTE_FORNECEDOR", "CONTA_FAVORECIDO_CCE"},
                  std::pair{"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_CCE"},
                  std::pair{"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_FAVORECIDO_CCE"},
                  std::pair{"RAZAO_SOCIAL_FAVORECIDO", "RAZAO_FAVORECIDO"}})
                if (data::Field* f = campo(coluna)) f->SetValue(doTitulo(origem));
        }
        // The CNAB 240 tab consults its account panel for the name too.
        ui::Panel* nome = sufixo == QLatin1String("Bradesco") ? conta : fav;
        // Emptying comes after filling because the favoured party's data is copied without looking
        // at the panels. What the user cannot see on this forma is therefore not kept in the new
        // row.
        if (!campo("RAZAO_SOCIAL_FAVORECIDO")->IsNull() && nome && !nome->Visible())
            campo("RAZAO_SOCIAL_FAVORECIDO")->Clear();
        if (conta && !conta->Visible()) {
            campo("TIPO_PESSOA_FAVORECIDO")->Clear();
            campo("CNPJ_CPF_FAVORECIDO")->Clear();
        }
    }
    // Comes last because it copies the favoured name and document, which the steps above may just
    // have filled in or cleared.
    if (sufixo == QLatin1String("Itau")) PagadorItau();
}

// Turns the position chosen in the Banco do Brasil list into the row's code, and resets the
// columns that do not apply to it. It acts on bank 1 alone, and only while the row is being
// edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaFormaLancamentoBB() {
    data::Query* t = Linha();
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() != 1) return;
    if (t->State() != data::dsEdit && t->State() != data::dsInsert) return;
    auto campo = [t](const char* c) { return t->FindField(QLatin1String(c)); };
    auto limpa = [&](std::initializer_list<const char*> colunas) {
        for (const char* c : colunas)
            if (data::Field* f = campo(c)) f->Clear();
    };
    const bool nova = t->State() == data::dsInsert;
    // The INSS parameters are dropped on every choice, before the list position is even checked,
    // so they never survive from an earlier forma.
    limpa({"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
    // General defaults for a new row come before the switch, so that a case can replace them.
    // Purpose "20" set here becomes "98" for slips, bills and taxes.
    if (nova) {
        campo("TIPO_PESSOA_FAVORECIDO")->SetValue(QStringLiteral("F"));
        campo("FINALIDADE_DOC")->SetValue(QStringLiteral("20"));
    }
    const int item = dbFormaLancamento ? dbFormaLancamento->ItemIndex() : -1;
    // Nothing chosen, or a missing list control, gives -1. The upper bound protects at() should
    // the caption list become longer than the list of codes.
    if (item < 0 || item >= CodigosFormaLancamentoBB().size()) return;
    campo("MODALIDADE_PAGAMENTO")->SetValue(CodigosFormaLancamentoBB().at(item));
    switch (item) {
        // Credit to a current account is made within the bank itself, so the favoured bank is
        // fixed as 1, on existing rows too.
        case 0:
            campo("CODIGO_BANCO_FORNECEDOR")->SetValue(1);
            limpa({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
            break;
        // This is code "02", for which HabilitaContaFavorecido disables the account edits. The
        // account is emptied here so that no value stays behind a disabled control.
        case 1:
            limpa({"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
            break;
        case 2: limpa({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); break;
        case 3:
            // Unlike the other purposes in this method, this one is also written to an existing
            // row, replacing the earlier purpose.
            campo("FINALIDADE_DOC")->SetValue(QStringLiteral("30"));
            limpa({"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
            break;
        case 4:
            if (nova) campo("FINALIDADE_DOC")->SetValue(QStringLiteral("20"));
            break;
        // Code "10" is paid without a bank account, so bank, agency and account are all emptied.
        // HabilitaContaFavorecido disables the same edits for it.
        case 5:
            limpa({"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                   "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
            break;
        default:
            // Positions 6 to 15 land here: slips, bills and taxes. On an existing row nothing more
            // is changed than the code and the INSS columns.
            if (nova) campo("FINALIDADE_DOC")->SetValue(QStringLiteral("98"));
            // Position 11 is code "18", DARF Simples, which starts with a fixed revenue code and a
            // zero accumulated gross revenue.
            if (nova && item == 11) {
                campo("CODIGO_RECEITA_TRIBUTO")->SetValue(QStringLiteral("6106"));
                campo("VALOR_RECEITA_BRUTA_ACUMULADA")->SetValue(0);
            }
            break;
    }
}

// HSBC has no entry in the general table. Its formas share two pages, and the page caption is
// rewritten to name the one in use. A code not listed leaves the page and the edits as they were.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraFormaLancamentoHSBC() {
    data::Query* t = Linha();
    if (!t || !t->Active() || t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() != 399) return;
    struct Estado {
        const char* codigo;
        const char* pagina;
        const char* texto;
        bool agencia;  // agency and its digit editable
        bool conta;    // account and its digit editable
    };
    // For "02" the agency can be edited and the account cannot; for "05" it is the other way
    // round. The flags of "30" and "31" are not read, because the slip page returns before the
    // edits are set.
    static const Estado estados[]{
        {"01", "TabSheet1", "Crédito em Conta Corrente", true, true},
        {"02", "TabSheet1", "Crédito Administrativo", true, false},
        {"03", "TabSheet1", "DOC - Documento de Ordem de Crédito", true, true},
        {"05", "TabSheet1", "Crédito em Conta Poupança", false, true},
        {"07", "TabSheet1", "Emissão de Cheque Salário", false, false},
        {"34", "TabSheet1", "Arrecadação de Tributos Federeais", false, false},
        {"30", "TabSheet2", "Liquidação de Títulos em Carteira de Cobrança no HSBC", true, true},
        {"31", "TabSheet2", "Liquidação de Títulos em Carteira em outros Bancos", true, true},
    };
    const QString codigo = t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->AsString();
    // Called for any code, before the search, so that the GPS part is also told when the forma is
    // no longer "34".
    MostraGpsHSBC(codigo == QLatin1String("34"));
    for (const Estado& e : estados) {
        if (codigo != QLatin1String(e.codigo)) continue;
        ui::TabSheet* pagina = SubAbas.at(QLatin1String(e.pagina));
        // The captions are UTF-8 literals with accents, so they need fromUtf8; read as Latin-1 the
        // accented letters would come out wrong.
        pagina->SetCaption(QString::fromUtf8(e.texto));
        PaginasBanco.at(TabHSBC)->SetActivePage(pagina);
        if (pagina->Name() == QLatin1String("TabSheet2")) return;
        // Locks or frees an edit and sets its colour to match. A name that is not on the form is
        // skipped.
        auto edita = [this](const char* nome, bool editavel) {
            if (auto* d = findChild<ui::DBEdit*>(QLatin1String(nome))) {
                d->SetReadOnly(!editavel);
                d->SetColor(editavel ? ui::clWindow : ui::clMenu);
            }
        };
        edita("edtAgenciaHSBC", e.agencia);
        edita("edtDigitoAgenciaHSBC", e.agencia);
        edita("edtContaHSBC", e.conta);
        edita("edtDigitoContaHSBC", e.conta);
        return;
    }
}

// The favoured bank and account edits the forma uses, per bank; a title with a favoured party keeps its
// lookup buttons off.
void TF_Titulo_Pagar_Detalhe_Modalidade::HabilitaContaFavorecido(const QString& sufixo, const QString& codigo) {
    // A local type, unrelated to the Regra of the sub-tab tables above. A null control name means
    // the bank has nothing of that kind to enable, and an empty semConta means its account edits
    // are not managed here.
    struct Regra {
        const char* sufixo;
        const char* edtBanco;
        const char* botao;
        QStringList semBanco;   // codes without the favoured bank
        QStringList semConta;   // codes without the account
        bool agencia;           // the agency goes with the account
    };
    // For Banco do Brasil, "10" disables bank, agency and account, while "02" keeps the bank and
    // disables agency and account. Real disables the account without the agency, as its last flag
    // is false.
    static const Regra regras[]{
        {"BB", "dbeCodBancoForn", nullptr, {"10"}, {"02", "10"}, true},
        {"Real", "dbeCodBancoFornReal", "psqBancoReal1", {"01"}, {"02", "10"}, false},
        {"Itau", nullptr, nullptr, {}, {"02", "10"}, true},
        {"Bradesco", nullptr, nullptr, {}, {"02", "10"}, true},
        {"Santander", "dbeCodBancoFornSantander", "psqBancoSantander1", {}, {}, false},
    };
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    // Without the title list open there is taken to be no favoured party. A null or zero code is
    // expected to read as not greater than 0.
    const bool comFavorecido = lista && lista->Q_TituloPagar.Active() &&
                               lista->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_FAVORECIDO"))->AsFloat() > 0;
    for (const Regra& r : regras) {
        if (sufixo != QLatin1String(r.sufixo)) continue;
        // Santander: the credit is to a Santander account, and a favoured party brings its own bank.
        const bool banco = sufixo == QLatin1String("Santander") ? codigo != QLatin1String("01") && !comFavorecido
                                                                 : !r.semBanco.contains(codigo);
        if (r.edtBanco)
            if (auto* e = findChild<ui::DBEdit*>(QLatin1String(r.edtBanco))) e->SetEnabled(banco);
        // The lookup button needs both conditions: the forma uses a favoured bank, and the title
        // does not already name a favoured party.
        if (r.botao)
            if (auto* b = findChild<ui::SpeedButton*>(QLatin1String(r.botao))) b->SetEnabled(banco && !comFavorecido);
        // Santander ends here, since its entry lists no codes without an account.
        if (r.semConta.isEmpty()) return;
        const bool conta = !r.semConta.contains(codigo);
        // The base names get the bank's suffix in the loop below, so "edtConta" becomes
        // "edtContaBB". The digit edits go with their numbers.
        QStringList nomes{QStringLiteral("edtConta"), QStringLiteral("edtDigitoConta")};
        if (r.agencia) nomes << QStringLiteral("edtAgencia") << QStringLiteral("edtDigitoAgencia");
        // At these two banks the agency and account labels are enabled and disabled along with the
        // edits.
        if (sufixo == QLatin1String("Itau") || sufixo == QLatin1String("Bradesco"))
            nomes << QStringLiteral("lblAgencia") << QStringLiteral("lblConta");
        for (const QString& n : nomes)
            if (auto* c = findChild<ui::Control*>(n + sufixo)) c->SetEnabled(conta);
        return;
    }
}

// Itaú: the drawer is the favoured party and the payer the local company of the title.
void TF_Titulo_Pagar_Detalhe_Modalidade::PagadorItau() {
    // Runs at the end of MostraFormaLancamento. It needs the favoured panel visible, the title
    // list open and the row in edit mode; otherwise the row is left alone.
    data::Query* t = Linha();
    ui::Panel* fav = findChild<ui::Panel*>(QStringLiteral("pnlFavorecidoItau"));
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    if (!t || !fav || !fav->Visible() || !lista || !lista->Q_TituloPagar.Active()) return;
    if (t->State() != data::dsEdit && t->State() != data::dsInsert) return;
    auto campo = [t](const char* c) { return t->FieldByName(QLatin1String(c)); };
    // The query is closed and reopened with the title's local company, so that the payer belongs
    // to the current title and not to one consulted earlier.
    Q_EmpresaLocal.Close();
    Q_EmpresaLocal.ParamByName(QStringLiteral("codigo_empresa"))
        ->SetValue(lista->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value());
    Q_EmpresaLocal.Open();
    // Filled only when empty, so a drawer typed by the user survives later passes through this
    // method.
    if (Vazio(campo("RAZAO_SOCIAL_SACADOR"))) campo("RAZAO_SOCIAL_SACADOR")->SetValue(campo("RAZAO_SOCIAL_FAVORECIDO")->Value());
    // The payer's name decides for all three columns. If it is empty, name, kind of person and
    // document are taken together from the company; if it is filled, none of them is touched.
    if (!Q_EmpresaLocal.IsEmpty() && Vazio(campo("RAZAO_SOCIAL_PAGADOR"))) {
        campo("RAZAO_SOCIAL_PAGADOR")->SetValue(Q_EmpresaLocal.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
        campo("TIPO_PESSOA_PAGADOR")->SetValue(Q_EmpresaLocal.FieldByName(QStringLiteral("TIPO_PESSOA"))->Value());
        campo("CNPJ_CPF_PAGADOR")->SetValue(Q_EmpresaLocal.FieldByName(QStringLiteral("CGC"))->Value());
    }
    // Tested apart from the drawer's name, so a typed name can stay while a missing document is
    // completed. The kind of person goes with the document it describes.
    if (Vazio(campo("CNPJ_CPF_SACADOR"))) {
        campo("CNPJ_CPF_SACADOR")->SetValue(campo("CNPJ_CPF_FAVORECIDO")->Value());
        campo("TIPO_PESSOA_SACADOR")->SetValue(campo("TIPO_PESSOA_FAVORECIDO")->Value());
    }
}
