// The fixed forma de lançamento lists of the modality form: each item's code and the columns it clears
// or defaults, per bank, then the bank's own extras. The lists store their text in DESCRICAO_MODALIDADE;
// the code comes from the item's position.

#include <QVariant>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

using Item = TF_Titulo_Pagar_Detalhe_Modalidade::ItemFormaLancamento;

// Fills the payment-mode row from the forma de lançamento picked in a bank's combo box and shows
// the matching page. Each bank's change handler applies bank defaults, lets AplicaItemLista write
// the code and columns of the chosen table item, adds the bank's own rules and then refreshes the
// view. Writes go to the dataset returned by Linha() and are made only while it is in edit or
// insert state. Order matters in the handlers: defaults come first so that the item can replace
// them. The last methods build the old Bradesco and DDA controls and fill empty fields as the user
// leaves a group.
bool EmEdicao(const data::Dataset* d) {
    // A null dataset counts as not editing, so callers can pass the result of Linha() unchecked
    // and may dereference it once this returns true.
    return d && (d->State() == data::dsEdit || d->State() == data::dsInsert);
}

// The key is the combo box's component name, so renaming a combo without its key leaves it with no
// items and no writes. Positions matter as much as contents: AplicaItemLista picks the item by
// index, dbFormaLancamentoRealChange tests positions 5 to 14, and dbFormaLancamentoSantanderChange
// tests positions 0, 1, 2, 3 and 8. Adding or moving an item in those two lists means revising
// these tests too.
const std::map<QString, std::vector<Item>>& Listas() {
    // Built on the first call and kept until the program ends, which is why references and item
    // pointers taken from it can be handed out freely. The last two brace groups of an item are
    // column and value pairs: the first is written to new and existing rows alike, the second to a
    // row being inserted only. For "Tributo - DPVAT SP" both FINALIDADE_DOC and
    // NUMERO_PARCELA_NOTIFICACAO are therefore rewritten on a stored row too, while "Tributo -
    // DARF Normal" of the Real list leaves a stored FINALIDADE_DOC alone.
    static const std::map<QString, std::vector<Item>> t{
        // Old Bradesco: the pages are set by its handler.
        {QStringLiteral("DBComboBox1"),
         {{"Crédito Conta Corrente", "01", {}, {"INSTRUCAO"}, {}, {{"TIPO_DOCUMENTO", "05"}}},
          {"Cheque OP - Ordem Pagamento", "02", {}, {}, {}, {}},
          {"DOC - Documento Ordem de Crédito", "03", {}, {}, {}, {}},
          {"Crédito Conta Corrente Real Time", "05", {}, {}, {}, {}},
          {"TED CIP", "07", {}, {}, {}, {{"CAMPO_LIVRE", "C"}}},
          {"TED STR", "08", {}, {}, {}, {}},
          {"Título de Terceiro (Boleto Bancário)", "31", {}, {}, {}, {}},
          {"Rastreamento de Titulo (DDA)", "30", {}, {}, {}, {}}}},
        // HSBC: the last item is empty and sets no code.
        {QStringLiteral("DBComboBox2"),
         {{"Crédito Conta Corrente", "01", {}, {}, {}, {{"TIPO_CONTA", "1"}}},
          {"Crédito Administrativo", "02", {}, {}, {}, {}},
          {"DOC - Documento de Crédito", "03", {}, {}, {}, {}},
          {"Crédito em Conta Poupança", "05", {}, {}, {{"TIPO_CONTA", "2"}}, {}},
          {"Emissão de Cheque Salário", "07", {}, {}, {}, {}},
          {"Arrecadação de Tributos Federais", "34", {}, {}, {{"FINALIDADE_DOC", "95"}}, {}},
          {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30", {}, {},
           {{"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "1"}}, {}},
          {"Liquidação de Títulos em Carteira em outros Bancos", "31", {}, {},
           {{"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "1"}}, {}},
          {"", nullptr, {}, {}, {}, {}}}},
        {QStringLiteral("dbFormaLancamentoReal"),
         {{"Crédito em Conta Corrente", "01", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {},
           {{"CODIGO_BANCO_FORNECEDOR", "356"}}, {}},
          {"Cheque Pagamento / Administrativo", "02", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"},
           {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}, {}, {}},
          {"DOC / TED", "03", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {}, {}, {}},
          {"Recibo (OP à Disposição)", "10", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"},
           {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"}, {{"CODIGO_BANCO_FORNECEDOR", "356"}}, {}},
          // FINALIDADE_DOC of a new row depends on the FGTS box: set by the handler.
          {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {}, {}, {}},
          {"Tributo - DARF Normal", "16", {}, {}, {}, {{"FINALIDADE_DOC", "22"}}},
          {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {}, {}, {{"FINALIDADE_DOC", "22"}}},
          {"Tributo - DARF Simples", "18", {}, {}, {},
           {{"FINALIDADE_DOC", "22"}, {"CODIGO_RECEITA_TRIBUTO", "6106"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}}},
          {"Pagamento com Autenticação", "20", {}, {}, {}, {}},
          {"Tributo - GARE SP ICMS", "22", {}, {}, {}, {{"FINALIDADE_DOC", "22"}}},
          {"Tributo - GARE SP DR", "23", {}, {}, {}, {{"FINALIDADE_DOC", "22"}}},
          {"Tributo - GARE SP ITCMD", "24", {}, {}, {}, {{"FINALIDADE_DOC", "22"}}},
          {"Tributo - IPVA SP", "25", {}, {}, {}, {{"FINALIDADE_DOC", "22"}}},
          {"Tributo - Licenciamento SP", "26", {}, {}, {{"FINALIDADE_DOC", "22"}}, {}},
          {"Tributo - DPVAT SP", "27", {}, {}, {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}}, {}},
          {"Liquidação de Títulos do Próprio Banco", "30", {}, {}, {{"FINALIDADE_DOC", "98"}}, {}},
          {"Pagamento de Títulos de Outros Bancos", "31", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {},
           {{"FINALIDADE_DOC", "98"}}, {}},
          {"TED - Outra Titularidade", "41", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {}, {}, {}},
          {"TED - Mesma Titularidade", "43", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {}, {}, {}}}},
        {QStringLiteral("dbFormaLancamentoUnb"),
         {{"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"},
           {}, {}, {{"FINALIDADE_DOC", "2"}}},
          {"Crédito em Conta Corrente do Unibanco", "02", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {},
           {{"CODIGO_BANCO_FORNECEDOR", "409"}}, {{"FINALIDADE_DOC", "2"}, {"CODIGO_COMPENSACAO", "5"}}},
          {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03",
           {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {"FINALIDADE_DOC"}, {{"CODIGO_BANCO_FORNECEDOR", "409"}}, {}},
          {"Ordem Pagamento/Cheque Administrativo", "04", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {},
           {{"CODIGO_BANCO_FORNECEDOR", "409"}}, {{"FINALIDADE_DOC", "7"}}},
          {"Liquidação de Títulos do Próprio Banco", "30", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {}, {}, {}},
          {"Pagamento de Títulos de Outros Bancos", "31", {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}, {},
           {{"FINALIDADE_DOC", "9"}}, {}},
          {"Tributo - DARF Simples", "05", {}, {}, {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}},
           {{"CODIGO_RECEITA_TRIBUTO", "6106"}}},
          {"Tributo - DARF Normal", "06", {}, {}, {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}, {}},
          {"Tributo - GPS (Guia da Previdência Social)", "07", {}, {},
           {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}, {}}}},
        {QStringLiteral("dbFormaLancamentoCtb"),
         {{"DOC COMPE", "071", {"CODIGO_FILIAL"}, {}, {}, {}},
          {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", {"CODIGO_FILIAL"}, {}, {}, {}},
          // The branch panel is shown for this code: the branch stays.
          {"Cheque administrativo", "073", {}, {}, {}, {}},
          {"Pagamento de título bancário (Ficha de Compensação)", "081", {"CODIGO_FILIAL"}, {}, {}, {}},
          {"TED (novo)", "083", {"CODIGO_FILIAL"}, {}, {}, {}}}},
        {QStringLiteral("dbFormaLancamentoItau"),
         {{"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01", {}, {}, {}, {}},
          {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02",
           {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
            "DIGITO_CONTA_FORNECEDOR"},
           {}, {}, {}},
          {"DOC \"C\"", "03", {}, {}, {}, {}},
          {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05", {}, {}, {}, {}},
          {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06", {}, {}, {}, {}},
          {"DOC \"D\"", "07", {}, {}, {}, {}},
          {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10",
           {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
            "DIGITO_CONTA_FORNECEDOR"},
           {}, {}, {}},
          {"PAGAMENTO DE CONCESSIONÁRIAS", "13", {}, {}, {}, {}},
          {"DARF NORMAL", "16", {}, {}, {}, {}},
          {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17", {}, {}, {}, {}},
          {"DARF SIMPLES", "18", {}, {}, {}, {}},
          {"IPTU", "19", {}, {}, {}, {}},
          {"GARE - SP ICMS", "22", {}, {}, {}, {}},
          {"IPVA", "25", {}, {}, {}, {}},
          {"DPVAT", "27", {}, {}, {}, {}},
          {"GR-PR - COM CÓDIGO DE BARRAS", "28", {}, {}, {}, {}},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30", {}, {}, {}, {}},
          {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31", {}, {}, {}, {}},
          {"TED - OUTRO TITULAR", "41", {}, {}, {}, {}},
          {"TED - MESMO TITULAR", "43", {}, {}, {}, {}},
          {"CARTÃO SALÁRIO", "60", {}, {}, {}, {}},
          {"PIX TRANSFERÊNCIA", "45",
           {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "PIX_QRCODE"},
           {}, {{"FINALIDADE_DOC", "20"}}, {}},
          {"PIX QR-CODE", "47",
           {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"},
           {}, {{"FINALIDADE_DOC", "20"}}, {}}}},
        {QStringLiteral("dbFormaLancamentoSantander"),
         {{"Crédito em Conta Corrente", "01", {}, {}, {{"CODIGO_COMPENSACAO", "000"}}, {}},
          {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", {}, {}, {{"CODIGO_COMPENSACAO", "700"}},
           {}},
          {"Crédito em Conta Poupança", "05", {}, {}, {}, {}},
          {"Ordem de Pagamento/Recibo", "10",
           {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
            "DIGITO_CONTA_FORNECEDOR"},
           {}, {}, {}},
          {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {}, {}, {}},
          {"Tributo - DARF Normal", "16", {}, {}, {}, {}},
          {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {}, {}, {}},
          {"Tributo - DARF Simples", "18", {}, {}, {}, {}},
          {"Caixa \"Autenticação\"", "20", {}, {}, {}, {}},
          {"Tributo - GARE SP ICMS", "22", {}, {}, {}, {}},
          {"Tributo - GARE SP DR", "23", {}, {}, {}, {}},
          {"Tributo - GARE SP ITCMD", "24", {}, {}, {}, {}},
          {"Tributo - IPVA SP, RS e MG", "25", {}, {}, {}, {}},
          {"Tributo - LICENCIAMENTO SP, RS e MG", "26", {}, {}, {}, {}},
          {"Tributo - DPVAT SP, RS e MG", "27", {}, {}, {}, {}},
          {"Liquidação de Títulos do Próprio Banco", "30", {}, {}, {}, {}},
          {"Liquidação de Títulos outros Bancos", "31", {}, {}, {}, {}},
          {"Ordem de Crédito por Teleprocessamento - OCT", "35", {}, {}, {}, {}}}},
        // Kept in alphabetical order: the positions follow the texts.
        {QStringLiteral("DBCBFormaLancamentoBradesco"),
         {{"Cadastro de favorecidos", "99", {}, {}, {}, {}},
          {"Cartão Salário", "04", {}, {}, {}, {}},
          {"Cheque Pagamento / Administrativo", "02",
           {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
            "DIGITO_CONTA_FORNECEDOR"},
           {}, {}, {}},
          {"Crédito em Conta Corrente", "01", {}, {}, {}, {}},
          {"Crédito em Conta Poupança", "05", {}, {}, {}, {}},
          {"Débito em Conta Corrente", "50", {}, {}, {}, {}},
          {"Depósito Judicial em Conta Corrente", "71", {}, {}, {}, {}},
          {"Depósito Judicial em Poupança", "72", {}, {}, {}, {}},
          {"DOC/TED", "03", {}, {}, {}, {}},
          {"Extrato de Conta Corrente", "40", {}, {}, {}, {}},
          {"Extrato de Conta Investimento", "73", {}, {}, {}, {}},
          {"Extrato para Gestão de Caixa", "70", {}, {}, {}, {}},
          {"Liquidação de Títulos do Próprio Banco", "30", {}, {}, {}, {}},
          {"OP à Disposição", "10", {}, {}, {}, {}},
          {"Pagamento com Autenticação", "20", {}, {}, {}, {}},
          {"Pagamento de Contas e Tributos com Código de Barras", "11", {}, {}, {}, {}},
          {"Pagamento de Títulos de Outros Bancos", "31", {}, {}, {}, {}},
          {"Pix QR-CODE", "47",
           {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"},
           {}, {}, {}},
          {"Pix Transferência", "45",
           {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
            "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "PIX_QRCODE"},
           {}, {}, {}},
          {"TED - Mesma Titularidade", "43", {}, {}, {}, {}},
          {"TED - Outra Titularidade", "41", {}, {}, {}, {}},
          {"TED para Transferência de Conta Investimento", "44", {}, {}, {}, {}},
          {"Tributo - DARF Normal", "16", {}, {}, {}, {}},
          {"Tributo - DARF Simples", "18", {}, {}, {}, {}},
          {"Tributo - DARJ", "21", {}, {}, {}, {}},
          {"Tributo - DPVAT", "27", {}, {}, {}, {}},
          {"Tributo - GARE-SP DR", "23", {}, {}, {}, {}},
          {"Tributo - GARE-SP ICMS", "22", {}, {}, {}, {}},
          {"Tributo - GARE-SP ITCMD", "24", {}, {}, {}, {}},
          {"Tributo - GPS (Guia da Previdência Social)", "17", {}, {}, {}, {}},
          {"Tributo - IPTU - Prefeituras", "19", {}, {}, {}, {}},
          {"Tributo - IPVA", "25", {}, {}, {}, {}},
          {"Tributo - Licenciamento", "26", {}, {}, {}, {}}}},
    };
    return t;
}

}  // namespace

// Looks the list up by component name and returns a reference into the shared table, not a copy.
// An unknown name gives an empty list instead of failing, so AplicaItemLista then finds every
// index out of range and writes nothing.
const std::vector<TF_Titulo_Pagar_Detalhe_Modalidade::ItemFormaLancamento>& TF_Titulo_Pagar_Detalhe_Modalidade::ItensLista(
    const QString& lista) {
    // Static because the function returns a reference: a local vector would be gone by the time
    // the caller read it.
    static const std::vector<Item> nenhum;
    const auto it = Listas().find(lista);
    return it == Listas().end() ? nenhum : it->second;
}

// Copies the chosen item's rules into the current row and returns the item, so that the handler
// can go on with its code. A null result means nothing was written: no combo, a row that isn't
// being edited, no valid position, or an item without a code. The pointer belongs to the static
// table and must not be deleted.
const TF_Titulo_Pagar_Detalhe_Modalidade::ItemFormaLancamento* TF_Titulo_Pagar_Detalhe_Modalidade::AplicaItemLista(
    ui::DBComboBox* lista) {
    data::Query* t = Linha();
    if (!lista || !EmEdicao(t)) return nullptr;
    const std::vector<Item>& itens = ItensLista(lista->Name());
    const int i = lista->ItemIndex();
    // Rejects a negative index and one past the table, which can happen if the combo holds more
    // texts than the table. The null code test covers the empty last item of the HSBC list at
    // position 8: picking it keeps the previous MODALIDADE_PAGAMENTO.
    if (i < 0 || i >= int(itens.size()) || !itens[i].codigo) return nullptr;
    const Item& item = itens[i];
    // Read once before the writes, so the whole item is applied under the same state.
    const bool nova = t->State() == data::dsInsert;
    t->FieldByName(QStringLiteral("MODALIDADE_PAGAMENTO"))->SetAsString(QLatin1String(item.codigo));
    // The four steps run from weakest to strongest: a column that is cleared or emptied here can
    // still get a value from the pairs below, while the reverse order would wipe the defaults just
    // set.
    for (const char* c : item.limpa) t->FieldByName(QLatin1String(c))->Clear();
    // Writes an empty string where the loop above uses Clear, so the two column lists aren't
    // interchangeable.
    for (const char* c : item.esvazia) t->FieldByName(QLatin1String(c))->SetAsString(QString());
    // Values go through fromUtf8 while column names and codes are read as Latin-1, so a name or
    // code in the table has to stay plain ASCII. For HSBC code "30" this writes TIPO_CONTA "1" and
    // FINALIDADE_DOC "1" whatever they held before.
    for (const auto& [c, v] : item.define) t->FieldByName(QLatin1String(c))->SetAsString(QString::fromUtf8(v));
    // Keeps what a user stored earlier: choosing "TED CIP" on a new row sets CAMPO_LIVRE to "C",
    // but on an existing row its CAMPO_LIVRE stays as it is.
    if (nova)
        for (const auto& [c, v] : item.defineNova) t->FieldByName(QLatin1String(c))->SetAsString(QString::fromUtf8(v));
    return &item;
}

// An empty PIX key and key type take the title's supplier's.
void TF_Titulo_Pagar_Detalhe_Modalidade::ChaveDoFornecedor() {
    data::Query* t = Linha();
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    // The supplier comes from the title list form, so that form must exist and its query must be
    // open. Otherwise the key is left empty without a message.
    if (!EmEdicao(t) || !lista || !lista->Q_TituloPagar.Active()) return;
    const QVariant fornecedor = lista->Q_TituloPagar.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value();
    // Each column is checked and filled on its own, so a row with a typed key but no key type
    // keeps the key and takes just the type from the supplier.
    for (const char* c : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        data::Field* f = t->FieldByName(QLatin1String(c));
        if (!f->IsNull() && !f->AsString().isEmpty()) continue;
        // The same column name is used on both sides, so the lookup relies on FORNECEDOR having
        // CHAVE_PIX and TIPO_CHAVE under these names.
        const QVariant v = BuscaValorCampo(QStringLiteral("VELDA_MAT.FORNECEDOR"), QLatin1String(c),
                                           QStringLiteral("Codigo_Fornecedor"), fornecedor);
        // A supplier without a stored value leaves the field as it was.
        if (v.isValid() && !v.isNull()) f->SetValue(v);
    }
}

namespace {

// Doesn't check the state itself: the callers make sure the row is in edit or insert first.
void Limpa(data::Query* t, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas) t->FieldByName(QLatin1String(c))->Clear();
}

// The two INSS payment columns are cleared together, so that the code and its id can't end up
// describing different parameters.
void LimpaGps(data::Query* t) {
    Limpa(t, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"});
}

// Gives bank defaults to a row being inserted and does nothing to one being edited. Handlers call
// it before AplicaItemLista, whose item then has the last word: on a new Real row FINALIDADE_DOC
// first becomes "20", then "22" when "Tributo - DARF Normal" is chosen.
void DefineNova(data::Query* t, std::initializer_list<std::pair<const char*, const char*>> valores) {
    if (t->State() != data::dsInsert) return;
    for (const auto& [c, v] : valores) t->FieldByName(QLatin1String(c))->SetAsString(QString::fromUtf8(v));
}

}  // namespace

// The page follows only a choice that was really applied; while the row is just being browsed,
// this handler changes neither data nor page.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox1Change() {
    const Item* item = AplicaItemLista(DBComboBox1);
    if (!item) return;
    MostraPaginaBradesco(QLatin1String(item->codigo));
}

// The old Bradesco page of a forma, its caption and the amount's state; the DOC page's choices.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaginaBradesco(const QString& codigo) {
    // Two pages serve several formas, so each code must state everything that differs between
    // them. The int flags have a third value, -1, for pages on which the control plays no part;
    // the control then keeps its last state.
    struct Pagina {
        const char* pagina;
        const char* texto;  // nullptr: the caption stays
        bool valorEditavel;
        int hora;  // the balance-check time: 1 shown, 0 hidden, -1 left
        int tipoDocumento;  // the credit page's document type: 1 shown, 0 hidden, -1 left
    };
    // TabSheet_cc serves codes 01 and 05 and TabSheet_doc serves 03, 07 and 08. Switching from 01
    // to 05 thus stays on the same page but changes its caption, shows the balance-check time and
    // hides the document type.
    static const std::map<QString, Pagina> paginas{
        {QStringLiteral("01"), {"TabSheet_cc", "Crédito em Conta Corrente", true, 0, 1}},
        {QStringLiteral("02"), {"TabSheet_ChequeOp", nullptr, false, -1, -1}},
        {QStringLiteral("03"), {"TabSheet_doc", "DOC - Documento de Ordem de Crédito", true, 0, -1}},
        {QStringLiteral("05"), {"TabSheet_cc", "Crédito em Conta Corrente Real Time", true, 1, 0}},
        {QStringLiteral("07"), {"TabSheet_doc", "TED CIP", false, 1, -1}},
        {QStringLiteral("08"), {"TabSheet_doc", "TED STR", true, 1, -1}},
        {QStringLiteral("31"), {"TabSheet_terceiro", nullptr, false, -1, -1}},
        {QStringLiteral("30"), {"TabDDA", "Rastreamento de Titulos (DDA)", true, -1, -1}},
    };
    const auto it = paginas.find(codigo);
    // A code without an entry leaves the pages, captions and amount field exactly as they were.
    if (it == paginas.end()) return;
    const Pagina& p = it->second;
    ui::PageControl* pc = PaginasBanco.at(TabBradesco);
    pc->SetVisible(true);
    ui::TabSheet* pagina = SubAbas.at(QLatin1String(p.pagina));
    // Hides the tab of every other forma, so that the user can't move to a page whose fields don't
    // belong to the chosen code.
    for (int i = 0; i < pc->PageCount(); ++i) pc->Pages(i)->SetTabVisible(pc->Pages(i) == pagina);
    pc->SetActivePage(pagina);
    if (p.texto) pagina->SetCaption(QString::fromUtf8(p.texto));
    // The amount is locked for codes 02, 07 and 31; the background colour is changed along with it
    // so the user can see that. Both must be set on every call, as the field is shared by all the
    // pages' codes.
    DBEdit1->SetReadOnly(!p.valorEditavel);
    DBEdit1->SetColor(p.valorEditavel ? ui::clWindow : ui::clBtnFace);
    // The list holds the label and edit of both TabSheet_cc and TabSheet_doc, so one flag switches
    // the two pages together. Code 05 shows them and 03 hides them, while 02 leaves them alone.
    if (p.hora >= 0)
        for (ui::Control* c : HoraConsultaSaldo) c->SetVisible(p.hora == 1);
    if (p.tipoDocumento >= 0)
        for (ui::Control* c : QList<ui::Control*>{lblTipoDocumentoBradesco, edtTipoDocumentoBradesco}) c->SetVisible(p.tipoDocumento == 1);
    // The barcode panel depends on the row's favoured bank, so it has to be worked out again each
    // time the DDA page comes up.
    if (codigo == QLatin1String("30")) MostraPainelDDA();
    // DOC and TED: the kind and both purposes are chosen on the DOC page.
    if (QLatin1String(p.pagina) == QLatin1String("TabSheet_doc")) {
        // The groups are enabled afresh on each visit to the DOC page, whatever state they were
        // left in.
        for (ui::Control* c : QList<ui::Control*>{rgTipoDocTed, rgFinalidadeDoc, rgFinalidadeTitulo}) c->SetEnabled(true);
        // Called directly because no click takes place here; without it the visible purpose group
        // could still be that of the previous choice.
        rgTipoDocTedClick();
    }
}

// Works from the item's code, not its position, so the HSBC items could be reordered with the
// combo without touching the rules here. It returns early when nothing was applied, which also
// guarantees that the row is being edited for the writes below.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBComboBox2Change() {
    data::Query* t = Linha();
    const Item* item = AplicaItemLista(DBComboBox2);
    if (!item) return;
    const QString codigo = QLatin1String(item->codigo);
    // Every item but the federal taxes leaves the GPS payment code off.
    if (codigo != QLatin1String("34")) LimpaGps(t);
    data::Field* banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    // Keeps the favoured bank in step with the forma. Code 31 pays slips of other banks, so a bank
    // of 399 is removed while another such as 237 stays. The other codes except 03 fill an empty
    // bank with 399 but never replace one already given. Going from 31 to 01 with the bank just
    // removed therefore puts 399 back.
    if (codigo == QLatin1String("31")) {
        if (!banco->IsNull() && banco->AsInteger() == 399) banco->Clear();
    } else if (codigo != QLatin1String("03") && (banco->IsNull() || banco->AsString().isEmpty())) {
        banco->SetAsInteger(399);
    }
    // Codes 30 and 31 share TabSheet2 and tell themselves apart by its caption; for other codes
    // the caption isn't touched.
    static const std::map<QString, const char*> textos{
        {QStringLiteral("30"), "Liquidação de Títulos em Carteira de Cobrança no HSBC"},
        {QStringLiteral("31"), "Liquidação de Títulos em Carteira de Cobrança em outros Bancos"},
    };
    // Must come before the loop below, which keeps the tab of whichever page is active at that
    // moment and hides the rest.
    MostraFormaLancamentoHSBC();
    ui::PageControl* pc = PaginasBanco.at(TabHSBC);
    pc->SetVisible(true);
    for (int i = 0; i < pc->PageCount(); ++i) pc->Pages(i)->SetTabVisible(pc->Pages(i) == pc->ActivePage());
    if (const auto it = textos.find(codigo); it != textos.end()) SubAbas.at(QStringLiteral("TabSheet2"))->SetCaption(QString::fromUtf8(it->second));
}

// The steps build on one another: defaults for a new row, then the item's columns, then the FGTS
// rule, then the emptied favoured party. The view is refreshed at the end even when the row isn't
// being edited.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoRealChange() {
    data::Query* t = Linha();
    if (EmEdicao(t)) {
        LimpaGps(t);
        // These are starting values only. The items that list TIPO_CONTRIBUINTE among the columns
        // to clear take away the "2" set here.
        DefineNova(t, {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "20"}});
        const Item* item = AplicaItemLista(dbFormaLancamentoReal);
        // Runs after the item so that it replaces the general "20". The state is checked again
        // because a stored row must keep the purpose it was saved with.
        if (item && QLatin1String(item->codigo) == QLatin1String("11") && t->State() == data::dsInsert) {
            const data::Field* fgts = t->FieldByName(QStringLiteral("PAGAMENTO_FGTS"));
            // Null, empty and 0 all mean the box is off. A new row with code 11 then gets "98",
            // and one with the box on gets "22".
            const bool semFgts = fgts->IsNull() || fgts->AsString().isEmpty() || fgts->AsInteger() == 0;
            t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsString(semFgts ? QStringLiteral("98") : QStringLiteral("22"));
        }
        // Positions, not codes: 5 to 14 are the items from "16" to "27", including "20" (Pagamento
        // com Autenticação). These carry no favoured party, so its name and person type are
        // emptied, which also undoes the "F" given to a new row above. No selection has the same
        // effect. Position 4, code 11, keeps both.
        const int i = dbFormaLancamentoReal->ItemIndex();
        if (i < 0 || (i >= 5 && i <= 14))
            for (const char* c : {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"})
                t->FieldByName(QLatin1String(c))->SetAsString(QString());
    }
    MostraFormaLancamento();
}

// The defaults precede the item, whose values win. On a new row "Tributo - DARF Simples" adds the
// revenue code 6106, while its TIPO_CONTRIBUINTE "1" and FINALIDADE_DOC "6" are written to an
// existing row as well.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoUnbChange() {
    data::Query* t = Linha();
    if (EmEdicao(t)) {
        LimpaGps(t);
        DefineNova(t, {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"CODIGO_COMPENSACAO", "5"}});
        AplicaItemLista(dbFormaLancamentoUnb);
    }
    MostraFormaLancamento();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtbChange() {
    data::Query* t = Linha();
    if (EmEdicao(t)) {
        LimpaGps(t);
        // Cleared on existing rows too, not just new ones. No item of this list sets either
        // column, so both stay null after any choice here.
        Limpa(t, {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
        DefineNova(t, {{"TIPO_PESSOA_FAVORECIDO", "F"}});
        AplicaItemLista(dbFormaLancamentoCtb);
    }
    MostraFormaLancamento();
}

// Keeps the applied code in a local string that stays empty when the row isn't being edited or no
// item was applied. The PIX steps therefore never run while the user is only browsing.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItauChange() {
    data::Query* t = Linha();
    QString codigo;
    if (EmEdicao(t)) {
        DefineNova(t, {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "20"}});
        if (const Item* item = AplicaItemLista(dbFormaLancamentoItau)) codigo = QLatin1String(item->codigo);
        // Has to follow AplicaItemLista: the item for 45 clears the bank account and the QR code
        // but leaves the key, which is then filled if empty. Code 47 is the opposite case, as its
        // item clears the key and key type and nothing fills them again.
        if (codigo == QLatin1String("45")) ChaveDoFornecedor();
        if (codigo != QLatin1String("16")) LimpaGps(t);
    }
    // Hidden before the refresh so that the tab starts from a known state and doesn't linger from
    // the previous forma.
    SubAbas.at(QStringLiteral("TabCreditoCCItau"))->SetTabVisible(false);
    MostraFormaLancamento();
    // The PIX items keep the credit sub-tab hidden and show their own.
    if (codigo == QLatin1String("45") || codigo == QLatin1String("47")) {
        SubAbas.at(QStringLiteral("TabCreditoCCItau"))->SetTabVisible(false);
        // Comes after MostraFormaLancamento so that a page chosen there can't replace the PIX
        // page.
        PaginasBanco.at(TabItau)->SetActivePage(SubAbas.at(QStringLiteral("tbPIX")));
    }
}

// Settles the favoured bank in two steps: a forma other than the first looks the bank up again,
// and the first one, code 01, forces bank 33. The remark warning and the refresh stand outside the
// edit check, so they also run on a row that is only being browsed.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoSantanderChange() {
    data::Query* t = Linha();
    // Taken before the edit check because the remark warning further down needs it in both cases.
    const int i = dbFormaLancamentoSantander->ItemIndex();
    if (EmEdicao(t)) {
        LimpaGps(t);
        // Another forma than the credit on Santander: the favoured bank goes back to the stored one, the
        // supplier's, or the supplier's first active account's.
        if (t->FieldByName(QStringLiteral("CODIGO_BANCO_MODALIDADE"))->AsInteger() == 33 && i > 0) {
            data::Query q(&Data_Base(), "Q_BancoFornecedorSantander");
            // The nested NVL gives the order of preference: the bank saved for this row, then the
            // supplier's own, then that of its active account with the lowest id. The saved bank
            // is read from the table, not from the row on screen, so an unsaved change doesn't
            // count. A new row has no saved match and falls through to the supplier. The LEFT JOIN
            // still returns a line for a title without a supplier, with a null bank.
            q.SQL().SetText(QStringLiteral(
                "SELECT NVL(NVL((SELECT M.CODIGO_BANCO_FORNECEDOR FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE M\n"
                "                 WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
                "                   AND M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade),\n"
                "                F.CODIGO_BANCO),\n"
                "           (SELECT MIN(C.CODIGO_BANCO) FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
                "             WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1\n"
                "               AND C.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE)\n"
                "                                                     FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE C2\n"
                "                                                    WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE\n"
                "                                                      AND C2.ATIVA = 1))) CODIGO_BANCO\n"
                "  FROM VELDA_FIN.TITULO_PAGAR T\n"
                "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
                " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo"));
            q.ParamByName(QStringLiteral("titulo"))
                ->SetAsString(t->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString());
            q.ParamByName(QStringLiteral("titulo_modalidade"))
                ->SetAsString(t->FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"))->AsString());
            q.Open();
            // No line means the title isn't in the table; bank and bank name then stay as they
            // are.
            if (!q.IsEmpty()) {
                const data::Field* b = q.FieldByName(QStringLiteral("CODIGO_BANCO"));
                // A line with a null bank is stored as 0, so the previous bank doesn't survive
                // when none of the three sources has one.
                const int banco = b->IsNull() ? 0 : b->AsInteger();
                t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"))->SetAsInteger(banco);
                // The name is looked up again with the new code, so that the text shown beside it
                // doesn't belong to the old bank.
                t->FieldByName(QStringLiteral("BANCO_CREDITO"))
                    ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIN.BANCO"), QStringLiteral("NOME"),
                                               QStringLiteral("CODIGO_BANCO"), banco));
            }
        }
        DefineNova(t, {{"FINALIDADE_DOC", "20"}});
        // The code is checked only after the item has been applied, so the bank test below sees
        // the row in its final state.
        if (const Item* item = AplicaItemLista(dbFormaLancamentoSantander);
            item && QLatin1String(item->codigo) == QLatin1String("01")) {
            // Compared as a number: a favoured bank already Santander is not told.
            data::Field* banco = t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
            // The message appears and the bank is set only when it differs. A supplier with bank
            // 237 gets the notice and then 33, and choosing the same forma again stays silent.
            if (banco->IsNull() || banco->AsInteger() != 33) {
                ui::MessageBox(QStringLiteral("Atenção !\r\rÉ necessário que o fornecedor, possua uma conta no Banco "
                                              "Santander para efetuar o pagamento!!"),
                               QStringLiteral(".:: Somente Transferência Bancária ::."),
                               ui::MB_OK | ui::MB_ICONINFORMATION);
                banco->SetAsInteger(33);
            }
        }
    }
    // Only these formas carry the title's electronic-payment remark.
    TF_Titulo_Pagar* lista = F_Titulo_Pagar;
    // Written with positions: 0, 1, 2, 3 and 8 are codes 01, 03, 05, 10 and 20, which give no
    // warning. Any other choice, such as position 4 with code 11, warns if the title has a remark.
    // It only informs: the forma just applied isn't undone.
    if (i >= 0 && i != 0 && i != 1 && i != 2 && i != 3 && i != 8 && lista && lista->Q_TituloPagar.Active() &&
        !lista->Q_TituloPagar.FieldByName(QStringLiteral("OBSERVACAO_PAGFOR"))->AsString().isEmpty())
        ui::MessageDlg(QStringLiteral("Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade "
                                      "selecionada não permite o envio.\rPor Favor verificar."),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
    MostraFormaLancamento();
}

// Follows the same path as the Itaú handler, but new rows start with FINALIDADE_DOC "01". No item
// of this list sets that column, so the default remains whichever forma is picked, PIX included.
void TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradescoChange() {
    data::Query* t = Linha();
    QString codigo;
    if (EmEdicao(t)) {
        DefineNova(t, {{"TIPO_PESSOA_FAVORECIDO", "F"}, {"TIPO_CONTRIBUINTE", "2"}, {"FINALIDADE_DOC", "01"}});
        if (const Item* item = AplicaItemLista(DBCBFormaLancamentoBradesco)) codigo = QLatin1String(item->codigo);
        if (codigo == QLatin1String("45")) ChaveDoFornecedor();
        if (codigo != QLatin1String("16")) LimpaGps(t);
    }
    MostraFormaLancamento();
    // The PIX page is selected last so that the general refresh can't switch away from it. Outside
    // edit or insert the code is empty and the active page is left to MostraFormaLancamento.
    if (codigo == QLatin1String("45") || codigo == QLatin1String("47"))
        PaginasBanco.at(TabBradescoCNAB240)->SetActivePage(SubAbas.at(QStringLiteral("TabPix")));
}

// The DOC page of the old Bradesco tab (kind, the row's and the title's purpose, account type) and the
// HSBC account type.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaEscolhasDoc() {
    // Builds one radio group owned by the form and placed on the given page. Captions and stored
    // values are matched by position, so both lists must have the same length and order. A null
    // column leaves the group without a field behind it.
    auto grupo = [this](ui::Control* pai, const char* nome, const char* texto, const QStringList& itens,
                        const QStringList& valores, const char* coluna, int x, int y, int w, int h, int colunas) {
        auto* rg = new ui::DBRadioGroup(this, QLatin1String(nome), pai);
        rg->SetCaption(QString::fromUtf8(texto));
        rg->SetItems(itens);
        rg->SetValues(valores);
        rg->SetColumns(colunas);
        rg->SetBounds(x, y, w, h);
        if (coluna) rg->Bind(modalidades_, QLatin1String(coluna));
        return rg;
    };
    ui::TabSheet* doc = SubAbas.at(QStringLiteral("TabSheet_doc"));
    // The order matters: rgTipoDocTedClick takes position 1 to be "D (Mesma Titularidade)". The
    // letters are stored in CAMPO_LIVRE, the column that "TED CIP" sets to "C" on a new row.
    rgTipoDocTed = grupo(doc, "rgTipoDocTed", "DOC/TED", {QStringLiteral("C (Outra Titularidade)"), QStringLiteral("D (Mesma Titularidade)")},
                         {QStringLiteral("C"), QStringLiteral("D")}, "CAMPO_LIVRE", 8, 8, 360, 44, 2);
    // Fifteen captions and fifteen values; the numbers run from 1 to 14 and then jump to 99 for
    // "Outros", so the value can't be worked out from the position.
    rgFinalidadeDoc = grupo(doc, "rgFinalidadeDoc", "Finalidade",
                            {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("Pagamento de Aluguel/Condomínios"),
                             QStringLiteral("Pagamento de Duplicatas/Títulos"), QStringLiteral("Pagamento de Dividendos"),
                             QStringLiteral("Pagamento de Mensalidades Escolares"), QStringLiteral("Pagamento de Salários"),
                             QStringLiteral("Pagamento de Fornec/Honor."),
                             QStringLiteral("Operações de Câmbio/Fundos/Bolsa Valores"),
                             QStringLiteral("Repasse Arrec./Pagto Tributos"),
                             QStringLiteral("Transferência Internac. em Reais"), QStringLiteral("DOC/TED para Poupança"),
                             QStringLiteral("DOC/TED para Depósito Judicial"), QStringLiteral("Pensão Alimentícia"),
                             QStringLiteral("Restituição de Imposto de Renda"), QStringLiteral("Outros")},
                            {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "99"}, "FINALIDADE_DOC",
                            8, 58, 748, 170, 3);
    // Placed at the same corner as rgFinalidadeDoc, so only one of the two may be visible at a
    // time; rgTipoDocTedClick sees to that. It is created without a column, so picking an option
    // doesn't write FINALIDADE_DOC through a binding.
    rgFinalidadeTitulo = grupo(doc, "rgFinalidadeTitulo", "Finalidade",
                               {QStringLiteral("Crédito em Conta Corrente"), QStringLiteral("DOC para Depósito Judicial")},
                               {QStringLiteral("1"), QStringLiteral("12")}, nullptr, 8, 58, 360, 44, 2);
    // Uses two-digit values in TIPO_CONTA, while the HSBC group stores "1" and "2" in the same
    // column. rgFinalidadeDocExit relies on this difference.
    rgTipoContaDoc = grupo(doc, "rgTipoContaDoc", "Tipo Conta",
                           {QStringLiteral("Conta Corrente Individual"), QStringLiteral("Conta Poupança Individual"),
                            QStringLiteral("Cota Depósito judicial/Dep. consignação Individual"),
                            QStringLiteral("Conta Corrente Conjunta"), QStringLiteral("Conta Poupança Conjunta"),
                            QStringLiteral("Conta depósito judicial/Dep. consignação conjunta")},
                           {"01", "02", "03", "11", "12", "13"}, "TIPO_CONTA", 8, 234, 748, 86, 2);
    // The DOC's favoured bank, the same column the credit page shows.
    auto* lb = new ui::Label(this, QStringLiteral("lblBancoBradescoDoc"), doc);
    lb->SetCaption(QStringLiteral("Banco"));
    lb->SetBounds(8, 326, 60, 15);
    DBEdit26 = new ui::DBEdit(this, QStringLiteral("DBEdit26"), doc);
    DBEdit26->SetBounds(8, 344, 50, 21);
    DBEdit26->Bind(modalidades_, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    SpeedButton3 = new ui::SpeedButton(this, QStringLiteral("SpeedButton3"), doc);
    SpeedButton3->SetCaption(QStringLiteral("..."));
    SpeedButton3->SetHint(QStringLiteral("Pesquisa Banco"));
    SpeedButton3->SetBounds(60, 344, 23, 21);
    // Joins the buttons that search for the favoured bank; no click handler is set here.
    BotoesBancoFavorecido << SpeedButton3;
    auto* nb = new ui::DBText(this, QStringLiteral("txtBancoCreditoBradescoDoc"), doc);
    nb->SetBounds(88, 347, 300, 15);
    nb->Bind(modalidades_, QStringLiteral("BANCO_CREDITO"));
    // The balance-check time of the real-time credit and of the TEDs.
    for (const auto& [pagina, y] : {std::pair{"TabSheet_cc", 136}, std::pair{"TabSheet_doc", 326}}) {
        ui::TabSheet* p = SubAbas.at(QLatin1String(pagina));
        auto* l = new ui::Label(this, QStringLiteral("lblHoraConsultaSaldo_") + QLatin1String(pagina), p);
        l->SetCaption(QStringLiteral("Hora Consulta Saldo"));
        l->SetBounds(400, y, 130, 15);
        auto* e = new ui::DBEdit(this, QStringLiteral("edtHoraConsultaSaldo_") + QLatin1String(pagina), p);
        e->SetBounds(400, y + 18, 80, 21);
        e->Bind(modalidades_, QStringLiteral("HORA_CONSULTA_SALDO"));
        // MostraPaginaBradesco shows and hides the pairs through this list; a control left out of
        // it would stay visible for every forma.
        HoraConsultaSaldo << l << e;
    }
    ui::TabSheet* cc = SubAbas.at(QStringLiteral("TabSheet_cc"));
    lblTipoDocumentoBradesco = new ui::Label(this, QStringLiteral("lblTipoDocumentoBradesco"), cc);
    lblTipoDocumentoBradesco->SetCaption(QStringLiteral("Tipo de Documento"));
    lblTipoDocumentoBradesco->SetBounds(8, 136, 130, 15);
    edtTipoDocumentoBradesco = new ui::DBEdit(this, QStringLiteral("edtTipoDocumentoBradesco"), cc);
    edtTipoDocumentoBradesco->SetBounds(8, 154, 60, 21);
    edtTipoDocumentoBradesco->Bind(modalidades_, QStringLiteral("TIPO_DOCUMENTO"));
    // Must come after rgTipoContaDoc has been created, because the DDA page copies its captions
    // and values from that group.
    CriaPaginaDDA();
    rgTipoDocTed->OnClick = [this](ui::Component&) { rgTipoDocTedClick(); };
    rgTipoDocTed->OnExit = [this](ui::Component&) { rgTipoDocTedExit(); };
    rgFinalidadeDoc->OnExit = [this](ui::Component&) { rgFinalidadeDocExit(); };
    rgTipoContaHSBC = grupo(SubAbas.at(QStringLiteral("TabSheet1")), "rgTipoContaHSBC", "Tipo Conta",
                            {QStringLiteral("1 - Conta Corrente"), QStringLiteral("2 - Poupança")},
                            {QStringLiteral("1"), QStringLiteral("2")}, "TIPO_CONTA", 8, 190, 360, 44, 2);
    // Leaving the group fills the purpose with 20 only if it is null. A "1" already set by HSBC
    // codes 30 or 31 therefore stays.
    rgTipoContaHSBC->OnExit = [this](ui::Component&) {
        data::Query* t = Linha();
        if (EmEdicao(t) && t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->IsNull())
            t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsInteger(20);
    };
}

// The DDA page: the favoured party, its account type, the document type and the barcode's details.
void TF_Titulo_Pagar_Detalhe_Modalidade::CriaPaginaDDA() {
    ui::TabSheet* dda = SubAbas.at(QStringLiteral("TabDDA"));
    Favorecido(dda, QStringLiteral("BradescoDDA"), "DBEdit115", "SpeedButton4", 8);
    // Favorecido creates the edit, and it is fetched back by its object name. The name passed in
    // the call above and the one searched for here must match, or the pointer is null and the next
    // statement fails.
    DBEdit115 = findChild<ui::DBEdit*>(QStringLiteral("DBEdit115"));
    // The favoured bank's name as on the credit page, then the barcode's details for another bank's slip.
    DBEdit115->OnExit = [this](ui::Component&) {
        DBEdit19Exit();
        // Runs on leaving the bank field because a new bank code can turn the barcode details on
        // or off.
        MostraPainelDDA();
    };
    cxDBRadioGroup10 = new ui::DBRadioGroup(this, QStringLiteral("cxDBRadioGroup10"), dda);
    cxDBRadioGroup10->SetCaption(QStringLiteral("Tipo Conta"));
    // Copied from the DOC page so that both groups offer the same account types for TIPO_CONTA and
    // can't drift apart.
    cxDBRadioGroup10->SetItems(rgTipoContaDoc->Items());
    cxDBRadioGroup10->SetValues(rgTipoContaDoc->Values());
    cxDBRadioGroup10->SetColumns(2);
    cxDBRadioGroup10->SetBounds(8, 134, 748, 86);
    cxDBRadioGroup10->Bind(modalidades_, QStringLiteral("TIPO_CONTA"));
    cxDBRadioGroup10->OnExit = [this](ui::Component&) { cxDBRadioGroup10Exit(); };
    rgTipoDocumentoDDA = new ui::DBRadioGroup(this, QStringLiteral("rgTipoDocumentoDDA"), dda);
    rgTipoDocumentoDDA->SetCaption(QStringLiteral("Tipo de Documento"));
    rgTipoDocumentoDDA->SetItems({QStringLiteral("01- Nota Fiscal / Fatura")});
    // The only option; its value matches the "01" that cxDBRadioGroup10Exit writes.
    rgTipoDocumentoDDA->SetValues({QStringLiteral("01")});
    rgTipoDocumentoDDA->SetBounds(8, 226, 360, 44);
    rgTipoDocumentoDDA->Bind(modalidades_, QStringLiteral("TIPO_DOCUMENTO"));
    Panel14 = new ui::Panel(this, QStringLiteral("Panel14"), dda);
    Panel14->SetCaption(QString());
    Panel14->SetBounds(8, 276, 748, 50);
    // Each field starts 8 pixels after the previous one ends: 4, 72, 330, 458 and 606. The last
    // ends at 666, within the panel's 748, so a wider or additional field has to fit into what is
    // left.
    int x = 4;
    for (const auto& [coluna, texto, largura] :
         {std::tuple{"MOEDA", "Moeda", 60}, std::tuple{"CAMPO_LIVRE", "Campo Livre", 250},
          std::tuple{"DIGITO_CODIGO_BARRA", "Dígito Código Barra", 120},
          std::tuple{"RECONHECIMENTO_DIVIDA", "Reconhecimento Dívida", 140},
          std::tuple{"CODIGO_MOTIVO_ALEGACAO", "", 60}}) {
        // An empty caption means no label; the field for CODIGO_MOTIVO_ALEGACAO stands alone next
        // to the one before it.
        if (*texto) {
            auto* l = new ui::Label(this, QStringLiteral("lblDDA_") + QLatin1String(coluna), Panel14);
            l->SetCaption(QString::fromUtf8(texto));
            l->SetBounds(x, 4, largura, 15);
        }
        auto* e = new ui::DBEdit(this, QStringLiteral("edtDDA_") + QLatin1String(coluna), Panel14);
        e->SetBounds(x, 22, largura, 21);
        e->Bind(modalidades_, QLatin1String(coluna));
        x += largura + 8;
    }
}

// Only another bank's barcode is detailed.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPainelDDA() {
    data::Query* t = Linha();
    // The field is fetched only from an open dataset; without one the pointer stays null and the
    // panel is hidden.
    data::Field* banco = t && t->Active() ? t->FieldByName(QStringLiteral("CODIGO_BANCO_FORNECEDOR")) : nullptr;
    // A null or blank bank hides the panel, as does 237, the bank these pages belong to. With 341
    // the panel is shown. The text is tested before the number so that a blank field isn't taken
    // for another bank.
    Panel14->SetVisible(banco && !banco->IsNull() && !banco->AsString().trimmed().isEmpty() && banco->AsInteger() != 237);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::cxDBRadioGroup10Exit() {
    data::Query* t = Linha();
    // The document type is filled in only if the user can see its group and the row accepts
    // changes.
    if (!rgTipoDocumentoDDA->Visible() || !EmEdicao(t)) return;
    data::Field* tipo = t->FieldByName(QStringLiteral("TIPO_DOCUMENTO"));
    // A type already chosen is respected, and the focus then moves on normally.
    if (!tipo->IsNull()) return;
    tipo->SetAsString(QStringLiteral("01"));
    // Takes the user to the value just filled in, so that it can be checked instead of passing
    // unnoticed.
    rgTipoDocumentoDDA->SetFocus();
}

// "D (Mesma Titularidade)" goes with the title's purpose, any other kind with the row's.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoDocTedClick() {
    // With no option chosen the index isn't 1, so the row's purpose group is the one shown.
    const bool mesma = rgTipoDocTed->ItemIndex() == 1;
    rgFinalidadeDoc->SetVisible(!mesma);
    rgFinalidadeTitulo->SetVisible(mesma);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgTipoDocTedExit() {
    data::Query* t = Linha();
    // Acts only on a null purpose, so leaving the group a second time neither changes the value
    // nor pulls the focus back.
    if (!EmEdicao(t) || !t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->IsNull()) return;
    // The value 1 is "Crédito em Conta Corrente" in both purpose groups, so the default fits
    // whichever one is visible.
    t->FieldByName(QStringLiteral("FINALIDADE_DOC"))->SetAsInteger(1);
    // The focus goes to the group that rgTipoDocTedClick left visible, not to the one hidden
    // behind it.
    if (rgFinalidadeDoc->Visible())
        rgFinalidadeDoc->SetFocus();
    else
        rgFinalidadeTitulo->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::rgFinalidadeDocExit() {
    data::Query* t = Linha();
    if (!EmEdicao(t)) return;
    data::Field* conta = t->FieldByName(QStringLiteral("TIPO_CONTA"));
    // Goes on for a null account type and for the one-digit "1" and "2", which aren't among the
    // values of rgTipoContaDoc. A two-digit value such as "11" is kept and the focus isn't moved.
    // "2" also becomes "01", and an empty string that isn't null is left alone.
    if (!conta->IsNull() && conta->AsString() != QLatin1String("1") && conta->AsString() != QLatin1String("2")) return;
    conta->SetAsString(QStringLiteral("01"));
    rgTipoContaDoc->SetFocus();
}
