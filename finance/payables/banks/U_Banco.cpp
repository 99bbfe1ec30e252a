/*
 * Lists the banks and owns the dataset through which they are edited. The constructor builds the
 * select and the three write statements from one column list, so a column added there is read,
 * inserted and updated alike. FormCreate then makes the record form on the same data source, and
 * the buttons hand it Q_Banco to add, change or delete the current row. New rows get their
 * defaults in AfterInsert, and the first remittance number is checked in BeforePost.
 */
#include "finance/payables/banks/U_Banco.h"

#include "core/U_DataModule_Library.h"
#include "finance/payables/banks/U_Banco_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/GridDBGrid.h"

TF_Banco* F_Banco = nullptr;

namespace {

// The columns the register edits and those it carries unchanged through its statements.
const QStringList& ColunasBanco() {
    // The order matters little, but each name must be a column of VELDA_FIN.BANCO, because it also
    // becomes the parameter name in the insert and the update.
    static const QStringList c{
        "CODIGO_BANCO", "NOME", "HOME_PAGE", "BANCO_CORRESPONDENTE", "REMESSA_PAGAMENTO_ELETRONICO",
        "RETORNO_PAGAMENTO_ELETRONICO", "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
        "DENSIDADE_GRAVACAO_PAGFOR", "NUMERO_INICIAL_REMESSA_PAGFOR", "QUANTIDADE_LINHAS", "LARGURA",
        "DIGITO_IMPRESSORA_CHEQUE", "QUANTIDADE_CHEQUES", "LINHA_VALOR", "COLUNA_VALOR", "LINHA_EXTENSO1",
        "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL", "LINHA_DATA",
        "COLUNA_DATA", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO", "LINHA_ANO", "COLUNA_ANO", "DESCRICAO_VENCIMENTO",
        "ANO_QUANTIDADE_CASAS", "IMPRESSAO_OITAVOS", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2",
        "COLUNA_EXTENSO2_CHEQUE2", "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2",
        "COLUNA_VALOR_CHEQUE3", "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
        "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3", "TAXA", "ENDERECO", "CIDADE", "CEP", "SEQUENCIAL_CONTA_GARANTIDA",
        "INCIDE_FLUXO", "SEQUENCIAL_CONTA_COBRANCA", "TIPO_NUMERACAO_BOLETO", "NUMERO_DOCUMENTO_BOLETO",
        "SEQUENCIAL_CONTA_CORRENTE"};
    return c;
}

}  // namespace

TF_Banco::TF_Banco(ui::Component* owner)
    : TF_EntryGrid2(owner, QStringLiteral("F_Banco")),
      Q_Banco(&Data_Base(), "Q_Banco"),
      Upd_Banco("Upd_Banco"),
      DS_Banco(&Q_Banco) {
    SetCaption(QStringLiteral("Banco"));
    SetClientWidth(620);
    SetClientHeight(420);
    QStringList lidas;
    for (const QString& c : ColunasBanco()) lidas << QStringLiteral("B.") + c;
    // These columns are read along with the bank but stay out of the write statements, so a value
    // set in them through this dataset would not be stored.
    for (const char* c : {"PROCEDURE_IMPRIME_BOLETO", "CODIGO_EMPRESA_BANCO", "DIGITO_EMPRESA_BANCO",
                          "POS_ID_TITULO_CODIGO_BARRA", "TAM_ID_TITULO_CODIGO_BARRA", "OBSERVACAO_BOLETO",
                          "NUMERO_BOLETO", "REMESSA_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA",
                          "PREFIXO_REMESSA", "EXTENSAO_REMESSA", "PREFIXO_RETORNO", "EXTENSAO_RETORNO",
                          "LOCAL_PAGAMENTO", "PREFIXO_BOLETO", "VERSAO_LEIAUTE_ARQUIVO", "VERSAO_LEIAUTE_LOTE",
                          "DENSIDADE_GRAVACAO"})
        lidas << QStringLiteral("B.") + QLatin1String(c);
    // The left join keeps banks that have no current account; NUMERO_CONTA and NOME_CONTA_CORRENTE
    // are then null. They come from the other table and are not written back.
    Q_Banco.SQL().SetText(QStringLiteral("SELECT %1,\n       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE\n"
                                         "  FROM VELDA_FIN.BANCO B\n"
                                         "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
                                         "B.SEQUENCIAL_CONTA_CORRENTE\n"
                                         " ORDER BY B.CODIGO_BANCO")
                              .arg(lidas.join(QStringLiteral(", "))));
    // Posted changes stay in the cache until they are applied through Upd_Banco, which supplies
    // the statements; a select with a join cannot simply be written back.
    Q_Banco.SetCachedUpdates(true);
    // Both lists are filled in one pass, so the nth value belongs to the nth column. CODIGO_BANCO
    // gives ":CODIGO_BANCO" for the insert and "CODIGO_BANCO = :CODIGO_BANCO" for the update.
    QStringList valores, atribuicoes;
    for (const QString& c : ColunasBanco()) {
        // The initial remittance number is at least 1, a null too.
        const QString v = c == QLatin1String("NUMERO_INICIAL_REMESSA_PAGFOR")
                              ? QStringLiteral("NVL(:NUMERO_INICIAL_REMESSA_PAGFOR, 1)")
                              : QLatin1Char(':') + c;
        valores << v;
        atribuicoes << c + QStringLiteral(" = ") + v;
    }
    Upd_Banco.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (%1)\nVALUES (%2)")
                                      .arg(ColunasBanco().join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    // The bank's number is itself editable, so the row is found by its old value. Renumbering 10
    // to 11 sets CODIGO_BANCO = 11 where it was 10.
    Upd_Banco.ModifySQL().SetText(QStringLiteral("UPDATE VELDA_FIN.BANCO SET %1\n WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO")
                                      .arg(atribuicoes.join(QStringLiteral(", "))));
    Upd_Banco.DeleteSQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    Q_Banco.SetUpdateObject(&Upd_Banco);
    Q_Banco.AfterInsert = [this](data::Dataset& d) { Q_BancoAfterInsert(d); };
    Q_Banco.BeforePost = [this](data::Dataset& d) { Q_BancoBeforePost(d); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetBounds(0, 40, 620, 380);
    DBGrid1->SetDataSource(&DS_Banco);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    for (const auto& [campo, titulo, largura] : {std::tuple{"CODIGO_BANCO", "Código", 60}, std::tuple{"NOME", "Nome", 280},
                                                 std::tuple{"HOME_PAGE", "Home Page", 240}}) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    // A double click takes the same way as the change button, including its check for an empty
    // list.
    DBGrid1->OnDblClick = [this](ui::Component& s) { B_AlteraClick(s); };
    Grid = DBGrid1;
    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
}

// Clears the global pointer just when it refers to this form, so destroying one instance does not
// detach another that has taken its place.
TF_Banco::~TF_Banco() {
    if (F_Banco == this) F_Banco = nullptr;
}

void TF_Banco::FormCreate(ui::Component& sender) {
    TF_EntryGrid2::FormCreate(sender);
    F_Banco = this;
    MainTable = &Q_Banco;
    // The record form is created once and kept. The member has the same name as the global, hence
    // the "::" below, which gives other code access to the same form.
    if (!F_Banco_Detalhe) F_Banco_Detalhe = CriaForm<TF_Banco_Detalhe>(this, &DS_Banco);
    ::F_Banco_Detalhe = F_Banco_Detalhe;
}

// Needs no current row, so it works on an empty list too, unlike changing and deleting.
void TF_Banco::B_NovoClick(ui::Component&) {
    F_Banco_Detalhe->NovoRegistro(&Q_Banco);
}

void TF_Banco::B_AlteraClick(ui::Component&) {
    if (Q_Banco.Active() && !Q_Banco.IsEmpty()) F_Banco_Detalhe->AlteraRegistro(&Q_Banco);
}

void TF_Banco::B_ExcluiClick(ui::Component&) {
    if (Q_Banco.Active() && !Q_Banco.IsEmpty()) F_Banco_Detalhe->ExcluiRegistro(&Q_Banco);
}

// Fills a new row before the user sees it. The cheque positions start at 0 rather than null, and
// the row can be posted without visiting the cheque dialogs. LINHA_VENCIMENTO and
// COLUNA_VENCIMENTO are not among them and stay as inserted.
void TF_Banco::Q_BancoAfterInsert(data::Dataset& d) {
    auto f = [&d](const char* c) { return d.FieldByName(QLatin1String(c)); };
    f("BANCO_CORRESPONDENTE")->SetAsInteger(0);
    f("LEIAUTE_PAGFOR")->SetAsString(QStringLiteral("CNAB 240"));
    f("NUMERO_INICIAL_REMESSA_PAGFOR")->SetAsInteger(1);
    for (const char* c : {"QUANTIDADE_LINHAS", "LARGURA", "QUANTIDADE_CHEQUES", "LINHA_VALOR", "COLUNA_VALOR",
                          "LINHA_EXTENSO1", "COLUNA_EXTENSO1", "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL",
                          "COLUNA_NOMINAL", "LINHA_DATA", "COLUNA_DATA", "LINHA_ANO", "COLUNA_ANO", "IMPRESSAO_OITAVOS",
                          "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2",
                          "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
                          "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3",
                          "COLUNA_DATA_CHEQUE3", "COLUNA_ANO_CHEQUE3"})
        f(c)->SetAsInteger(0);
    f("DESCRICAO_VENCIMENTO")->SetAsString(QStringLiteral("BOM PARA "));
    f("ANO_QUANTIDADE_CASAS")->SetAsInteger(4);
    f("TIPO_NUMERACAO_BOLETO")->SetAsString(QStringLiteral("B"));
    f("NUMERO_DOCUMENTO_BOLETO")->SetAsString(QStringLiteral("T"));
}

// Raises a number below 1 to 1 before it enters the cache: 0 becomes 1 and 7 stays. A null passes
// here and is turned into 1 by the NVL of the write statements.
void TF_Banco::Q_BancoBeforePost(data::Dataset& d) {
    data::Field* n = d.FieldByName(QStringLiteral("NUMERO_INICIAL_REMESSA_PAGFOR"));
    if (!n->IsNull() && n->AsFloat() < 1) n->SetAsInteger(1);
}
