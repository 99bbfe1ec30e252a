// The payable-title editor's tab "Modalidade Pagamento": the title's payment modalities, the part of the
// title not yet assigned to one ("Valor Carteira"), their add, change and remove through the modality
// form, what a new modality proposes and the checks every modality row passes before it is stored.

#include <QDateTime>

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/CheckDoc.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

// Null until CriaModalidades creates the form as its last step, so code that can run earlier, or
// without the tab, tests it before use.
TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade = nullptr;

namespace {

// The result is used without a null test throughout, so this is for columns the dataset must have.
// An optional column goes through FindField, as in Q_Titulo_ModalidadeAfterOpen.
data::Field* Campo(data::Dataset& d, const char* nome) {
    return d.FieldByName(QLatin1String(nome));
}

// A missing field, a null and a text of blanks all count as empty, so a required field can't be
// satisfied with spaces.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Abort raises rtl::EAbort, which leaves the caller at once; inside BeforePost that keeps the row
// from being posted. Because the function never returns, the checks that use it need neither an
// else nor a return.
[[noreturn]] void Recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    rtl::Abort();
}

// Selects between the two ways of working in this unit: Gravar(t) with the form opened by
// ShowModal, or Grava() with the form's NovoRegistro, AlteraRegistro and ExcluiRegistro.
bool DoAssistente() {
    return F_Titulo_Pagar && F_Titulo_Pagar->utiliza_devolucao == 1;
}

bool EmEdicao(const data::Dataset& d) {
    return d.State() == data::dsEdit || d.State() == data::dsInsert;
}

// The stored columns of a modality row, as the insert writes them.
const QStringList& ColunasModalidade() {
    // One list feeds the SELECT, the INSERT and the UPDATE, so a new stored column is added here
    // once. The names also serve as parameter names, so each must match both a column of the table
    // and a field of the list query.
    static const QStringList c{
        "ID_TITULO_PAGAR_MODALIDADE", "SEQUENCIAL_TITULO_PAGAR", "VALOR", "MODALIDADE_PAGAMENTO",
        "DESCRICAO_MODALIDADE", "CODIGO_BANCO_MODALIDADE", "RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO",
        "CNPJ_CPF_FAVORECIDO", "CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
        "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CONTA", "CODIGO_COMPENSACAO", "FINALIDADE_DOC",
        "FINALIDADE_TED", "COMP_TIPO_SERVICO", "INDICATIVO_FORMA_PAGAMENTO", "TIPO_DOCUMENTO", "CAMPO_LIVRE",
        "INSTRUCAO", "HORA_CONSULTA_SALDO", "DIGITO_CODIGO_BARRA", "MOEDA", "CODIGO_RASTREAMENTO",
        "RECONHECIMENTO_DIVIDA", "CODIGO_MOTIVO_ALEGACAO", "CODIGO_BANCO", "CARTEIRA", "NOSSO_NUMERO",
        "FATOR_VENCIMENTO", "VALOR_DOCUMENTO", "ID_TIPO_CODBAR", "CODIGO_BARRA_BOLETO", "LINHA_DIGITAVEL_BOLETO",
        "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO", "ID_PARAMETRO_PAGAMENTO_INSS", "TIPO_CONTRIBUINTE",
        "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO",
        "CODIGO_DIVIDA_ATIVA", "INSCRICAO_ESTADUAL", "EXERCICIO", "VALOR_RECEITA_BRUTA_ACUMULADA",
        "VALOR_OUTRAS_ENTIDADES", "VALOR_HONORARIO", "NUMERO_PARCELA_NOTIFICACAO", "RENAVAM", "NOVO_RENAVAM", "PLACA",
        "UNIDADE_FEDERATIVA", "CODIGO_MUNICIPIO", "PAGAMENTO_FGTS", "ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL",
        "DIGITO_LACRE_CONECT_SOCIAL", "CODIGO_FILIAL", "RAZAO_SOCIAL_PAGADOR", "TIPO_PESSOA_PAGADOR",
        "CNPJ_CPF_PAGADOR", "RAZAO_SOCIAL_SACADOR", "TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR", "TIPO_CHAVE",
        "CHAVE_PIX", "PIX_QRCODE", "CODIGO_EMPRESA_LOCAL", "CODIGO_INDICE"};
    return c;
}

// Columns the list computes in place of the stored ones: the row's own value, else the supplier's
// registration, else the first active account of the supplier's entity.
struct Calculada {
    // The alias is the stored column's own name, so the field shows the fallback and the UPDATE,
    // which sets each column from its field, can store it in the row.
    const char* coluna;
    const char* fornecedor;
    const char* conta;
};
// Without an account expression the fallback stops at the supplier. With one there are three
// steps: if the row has no bank and the supplier has none either, the bank of the entity's account
// is shown.
constexpr Calculada kCalculadas[] = {
    {"CODIGO_BANCO_FORNECEDOR", "F.CODIGO_BANCO", "CCE.CODIGO_BANCO"},
    {"CODIGO_AGENCIA_FORNECEDOR", "F.CODIGO_AGENCIA", "CCE.AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "F.DIGITO_AGENCIA", "CCE.DIGITO_AGENCIA"},
    {"CONTA_CORRENTE_FORNECEDOR", "F.CONTA_CORRENTE_FORNECEDOR", "CCE.CONTA_CORRENTE"},
    {"DIGITO_CONTA_FORNECEDOR", "F.DIGITO_CONTA_CORRENTE", "CCE.DIGITO_CONTA"},
    {"TIPO_PESSOA_FAVORECIDO", "F.TIPO_PESSOA", nullptr},
    {"TIPO_CHAVE", "F.TIPO_CHAVE", nullptr},
    {"CHAVE_PIX", "F.CHAVE_PIX", nullptr},
};

QString SqlModalidades() {
    QStringList colunas;
    for (const Calculada& c : kCalculadas) {
        const QString nome = QLatin1String(c.coluna);
        // TO_CHAR brings the three sources to text, so that NVL is given a single type whatever
        // the columns are declared as. In the two-step form the values are taken as they are.
        if (c.conta)
            colunas << QStringLiteral("NVL(TO_CHAR(M.%1), NVL(TO_CHAR(%2), TO_CHAR(%3))) %1")
                           .arg(nome, QLatin1String(c.fornecedor), QLatin1String(c.conta));
        else
            colunas << QStringLiteral("NVL(M.%1, %2) %1").arg(nome, QLatin1String(c.fornecedor));
    }
    for (const QString& c : ColunasModalidade()) {
        bool calculada = false;
        // Leaves out the columns already computed above; otherwise the query would return two
        // columns of the same name.
        for (const Calculada& k : kCalculadas) calculada = calculada || c == QLatin1String(k.coluna);
        if (!calculada) colunas << QStringLiteral("M.") + c;
    }
    // The three VALOR_TOTAL columns are sums over the whole title and repeat the same figure in
    // each row, so AfterOpen may read them from whichever row is current. The join to the account
    // takes the lowest active id, so it adds at most one account per row and never multiplies the
    // modalities. The typed line is cut into four blocks of 12, starting at 1, 13, 25 and 37.
    return QStringLiteral(
               "SELECT %1,\n"
               "       BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,\n"
               "       INSS.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(INSS.DESCRICAO, 1, 250) DESCRICAO_PARAMETRO_PAG_INSS,\n"
               "       (SELECT NVL(SUM(L.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE L\n"
               "         WHERE L.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
               "           AND EXISTS (SELECT 1 FROM VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
               "                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = L.ID_TITULO_PAGAR_MODALIDADE\n"
               "                          AND I.RETORNO = 'O')) VALOR_TOTAL_LIQUIDADO,\n"
               "       (SELECT NVL(SUM(R.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE R\n"
               "         WHERE R.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
               "           AND EXISTS (SELECT 1 FROM VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
               "                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = R.ID_TITULO_PAGAR_MODALIDADE\n"
               "                          AND I.RETORNO = 'R')) VALOR_TOTAL_REJEITADO,\n"
               "       (SELECT NVL(SUM(A.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE A\n"
               "         WHERE A.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR) VALOR_TOTAL_LANCADO,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 1, 12) LINHA_DIGITAVEL_BLOCO1,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 13, 12) LINHA_DIGITAVEL_BLOCO2,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 25, 12) LINHA_DIGITAVEL_BLOCO3,\n"
               "       SUBSTR(M.LINHA_DIGITAVEL_BOLETO, 37, 12) LINHA_DIGITAVEL_BLOCO4\n"
               "  FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE M\n"
               "  JOIN VELDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
               "  JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
               "  LEFT JOIN VELDA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE =\n"
               "       (SELECT MIN(C.ID_CONTA_CORRENTE_ENTIDADE) FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE C\n"
               "         WHERE C.ID_ENTIDADE = F.ID_ENTIDADE AND C.ATIVA = 1)\n"
               "  LEFT JOIN VELDA_FIN.BANCO BC ON BC.CODIGO_BANCO = M.CODIGO_BANCO_FORNECEDOR\n"
               "  LEFT JOIN VELDA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE\n"
               "  LEFT JOIN VELDA_RH.PARAMETRO_PAGAMENTO_INSS INSS ON INSS.ID_PARAMETRO_PAGAMENTO_INSS = "
               "M.ID_PARAMETRO_PAGAMENTO_INSS\n"
               " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
               " ORDER BY M.ID_TITULO_PAGAR_MODALIDADE")
        .arg(colunas.join(QStringLiteral(",\n       ")));
}

}  // namespace

double TF_Titulo_Pagar_Detalhe::ArredondaValor(int digitos, double valor) {
    // The decimal value the amount stands for (60.005 is five thousandths, not the binary just below), ties
    // to the even neighbour.
    return ArredondaDecimais(digitos, valor);
}

// Prepares the queries, the tab's controls and the modality form. The events are attached here,
// before the list is first opened by AbreModalidades, because the wallet is worked out in the
// AfterOpen event.
void TF_Titulo_Pagar_Detalhe::CriaModalidades(ui::TabSheet* aba, data::DataSource* titulos) {
    Q_Titulo_Modalidade.SQL().SetText(SqlModalidades());
    // Changes are held in memory until ApplyUpdates sends them through the statements of
    // Upd_Titulo_Modalidade. The list joins several tables, so those statements say which one is
    // written.
    Q_Titulo_Modalidade.SetCachedUpdates(true);
    const QStringList& colunas = ColunasModalidade();
    QStringList valores, atribuicoes;
    for (const QString& c : colunas) {
        valores << QLatin1Char(':') + c;
        // The key is inserted but never changed, so it is left out of the SET list. The WHERE
        // clause finds the row by the key's old value.
        if (c != QLatin1String("ID_TITULO_PAGAR_MODALIDADE")) atribuicoes << c + QStringLiteral(" = :") + c;
    }
    Upd_Titulo_Modalidade.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_MODALIDADE (%1)\nVALUES (%2)")
                                                  .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
    Upd_Titulo_Modalidade.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR_MODALIDADE SET %1\n"
                       " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE")
            .arg(atribuicoes.join(QStringLiteral(", "))));
    Upd_Titulo_Modalidade.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE"));
    Q_Titulo_Modalidade.SetUpdateObject(&Upd_Titulo_Modalidade);
    Q_Titulo_Modalidade.AfterOpen = [this](data::Dataset& d) { Q_Titulo_ModalidadeAfterOpen(d); };
    Q_Titulo_Modalidade.AfterInsert = [this](data::Dataset& d) { Q_Titulo_ModalidadeAfterInsert(d); };
    Q_Titulo_Modalidade.BeforePost = [this](data::Dataset& d) { Q_Titulo_ModalidadeBeforePost(d); };

    // VALOR_TOTAL is all modalities of the title less the rejected ones. With modalities of 100
    // and 50, the second rejected, it is 150 - 50 = 100. The query gives one identical row per
    // modality and none when the title has no modality, so callers read the first row and take an
    // empty result as 0.
    Q_Total_Modalidade.SQL().SetText(QStringLiteral(
        "SELECT (SELECT NVL(SUM(A.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE A\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR)\n"
        "     - (SELECT NVL(SUM(R.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE R\n"
        "         WHERE R.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
        "           AND EXISTS (SELECT 1 FROM VELDA_FIN.ITEM_PAGAMENTO_ELETRONICO I\n"
        "                        WHERE I.ID_TITULO_PAGAR_MODALIDADE = R.ID_TITULO_PAGAR_MODALIDADE\n"
        "                          AND I.RETORNO = 'R')) VALOR_TOTAL,\n"
        "       (SELECT NVL(SUM(B.VALOR), 0) FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE B\n"
        "         WHERE B.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR\n"
        "           AND EXISTS (SELECT 1 FROM VELDA_FIN.PAGAMENTO_TITULO P\n"
        "                        WHERE P.ID_TITULO_PAGAR_MODALIDADE = B.ID_TITULO_PAGAR_MODALIDADE)) "
        "VALOR_MODALIDADE_BAIXADA\n"
        "  FROM VELDA_FIN.TITULO_PAGAR_MODALIDADE M\n"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"));

    lblValorCarteira = new ui::Label(this, QStringLiteral("lblValorCarteira"), aba);
    lblValorCarteira->SetCaption(QStringLiteral("Valor Carteira"));
    lblValorCarteira->SetBounds(8, 8, 90, 15);
    DBTextValorCarteira = new ui::DBText(this, QStringLiteral("DBTextValorCarteira"), aba);
    DBTextValorCarteira->SetBounds(100, 8, 120, 15);
    // Bound to the title's source, not to the modalities': the wallet is a column of the title,
    // written by Q_Titulo_ModalidadeAfterOpen.
    DBTextValorCarteira->Bind(titulos, QStringLiteral("VALOR_CARTEIRA"));
    DBGrid3 = new ui::DBGrid(this, QStringLiteral("DBGrid3"), aba);
    DBGrid3->SetBounds(8, 30, 630, 300);
    DBGrid3->SetDataSource(&DS_Titulo_Modalidade);
    // Rows are changed only through the modality form, so the grid is for choosing a whole row.
    DBGrid3->SetReadOnly(true);
    DBGrid3->SetOptions(DBGrid3->Options() | ui::dgRowSelect);
    QFont fonteTitulos = DBGrid3->TitleFont();
    fonteTitulos.setBold(true);
    DBGrid3->SetTitleFont(fonteTitulos);
    for (const auto& [campo, titulo, largura] :
         {std::tuple{"CODIGO_BANCO_MODALIDADE", "Banco", 50}, std::tuple{"MODALIDADE_PAGAMENTO", "Modalidade", 70},
          std::tuple{"DESCRICAO_MODALIDADE", "Descrição", 150}, std::tuple{"VALOR", "Valor", 80},
          std::tuple{"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor", 60},
          std::tuple{"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor", 60},
          std::tuple{"DIGITO_AGENCIA_FORNECEDOR", "Dígito", 40},
          std::tuple{"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor", 80},
          std::tuple{"DIGITO_CONTA_FORNECEDOR", "Dígito", 40}}) {
        auto* c = DBGrid3->Columns.Add();
        c->FieldName = QLatin1String(campo);
        c->Title.Caption = QString::fromUtf8(titulo);
        c->Width = largura;
    }
    auto botao = [this, aba](const char* nome, const char* texto, int y) {
        auto* b = new ui::SpeedButton(this, QLatin1String(nome), aba);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetBounds(646, y, 100, 25);
        return b;
    };
    SpeedButton1 = botao("SpeedButton1", "Ad&iciona", 30);
    SpeedButton2 = botao("SpeedButton2", "&Modifica", 60);
    SpeedButton3 = botao("SpeedButton3", "Excl&ui", 90);
    // The menu and its shortcuts call the same handlers as the buttons, so whatever must hold
    // before an action has to be tested in the handler itself.
    PopupModalidade = new ui::PopupMenu(this, QStringLiteral("PopupModalidade"));
    MenuItem1 = PopupModalidade->AddItem(QStringLiteral("MenuItem1"), QStringLiteral("Ad&iciona"), QStringLiteral("Ins"),
                                         [this](ui::Component&) { SpeedButton1Click(); });
    MenuItem2 = PopupModalidade->AddItem(QStringLiteral("MenuItem2"), QStringLiteral("&Modifica"), QStringLiteral("Enter"),
                                         [this](ui::Component&) { SpeedButton2Click(); });
    MenuItem3 = PopupModalidade->AddItem(QStringLiteral("MenuItem3"), QStringLiteral("Excl&ui"), QStringLiteral("Ctrl+Del"),
                                         [this](ui::Component&) { SpeedButton3Click(); });
    DBGrid3->SetPopupMenu(PopupModalidade);
    SpeedButton1->OnClick = [this](ui::Component&) { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this](ui::Component&) { SpeedButton2Click(); };
    SpeedButton3->OnClick = [this](ui::Component&) { SpeedButton3Click(); };
    DBGrid3->OnDblClick = [this](ui::Component&) {
        // The button's state is tested here because SpeedButton2Click does not look at it, unlike
        // the handlers for adding and removing.
        if (SpeedButton2->Enabled()) SpeedButton2Click();
    };
    F_Titulo_Pagar_Detalhe_Modalidade = new TF_Titulo_Pagar_Detalhe_Modalidade(this, &DS_Titulo_Modalidade);
}

// Reopens the list for the current title. Opening it does more than read: the AfterOpen event
// recalculates the wallet and, if comCarteira is true, may write it to the title and save it.
// Without an active title the list stays closed.
void TF_Titulo_Pagar_Detalhe::AbreModalidades(bool comCarteira) {
    Q_Titulo_Modalidade.Close();
    if (!MainTable || !MainTable->Active()) return;
    Q_Titulo_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    // Must be set before Open, since the AfterOpen event reads it while Open is still running.
    carteira_ = comCarteira;
    try {
        Q_Titulo_Modalidade.Open();
    } catch (...) {
        // The flag goes back to true on failure as well as on success, so that one call with false
        // does not stop later openings from updating the wallet.
        carteira_ = true;
        throw;
    }
    carteira_ = true;
}

// The sums come from the stored rows, so the query is opened again after each change and before
// each check. Without an active title it stays closed.
void TF_Titulo_Pagar_Detalhe::AbreTotalModalidade() {
    Q_Total_Modalidade.Close();
    if (!MainTable || !MainTable->Active()) return;
    Q_Total_Modalidade.ParamByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        ->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Total_Modalidade.Open();
}

// Adds up the payments of the title that belong to no modality. It borrows Q_Baixa and leaves it
// open with the extra filter, so the caller has to load the payment history again, as
// Q_Titulo_ModalidadeAfterOpen does.
double TF_Titulo_Pagar_Detalhe::TotalBaixasForaModalidade() {
    if (!MainTable || !MainTable->Active()) return 0;
    if (sql_baixa.isEmpty()) sql_baixa = Q_Baixa.SQL().Text();
    Q_Baixa.Close();
    Q_Baixa.SQL().SetText(sql_baixa);
    // The history names the payment table P.
    SubstituiTextoSQL(Q_Baixa, QStringLiteral("/*FILTRO*/"), QStringLiteral("AND P.id_titulo_pagar_modalidade is null"));
    Q_Baixa.ParamByName(QStringLiteral("sequencial"))->SetValue(Campo(*MainTable, "SEQUENCIAL_TITULO_PAGAR")->Value());
    data::Param* hoje = Q_Baixa.ParamByName(QStringLiteral("HOJE"));
    hoje->SetDataType(data::ftDateTime);
    // The server's date at midnight, so neither the workstation's clock nor the time of day has a
    // say in the result.
    hoje->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    Q_Baixa.Open();
    if (Q_Baixa.IsEmpty()) return 0;
    // Keeps bound controls from following the loop row by row. The empty case has already
    // returned, so each DisableControls here meets its EnableControls below.
    Q_Baixa.DisableControls();
    const data::TBookmark marca = Q_Baixa.GetBookmark();
    double total = 0;
    for (Q_Baixa.First(); !Q_Baixa.Eof(); Q_Baixa.Next()) {
        // The absolute value makes a reversal lower the total whatever its sign: a payment of 100
        // and a reversal of -100 give 100 - 100 = 0. The sums go through the decimal functions so
        // that cents do not pick up binary remainders.
        const double bruto = Campo(Q_Baixa, "VALOR_BRUTO")->AsFloat();
        // A reversal row carries the reversed amount with its sign already turned.
        if (Campo(Q_Baixa, "ESTORNO")->AsInteger() != 0)
            total = hostdb::decimal::sub(total, std::fabs(bruto));
        else
            total = hostdb::decimal::add(total, bruto);
    }
    Q_Baixa.GotoBookmark(marca);
    Q_Baixa.EnableControls();
    return total;
}

// Works out what the title still has outside its modalities, sets the add button by it, and stores
// it as the wallet when AbreModalidades asked for that. It runs at each opening of the list, also
// when the list is empty.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen(data::Dataset& d) {
    for (const char* c : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA", "VALOR_HONORARIO",
                          "VALOR_OUTRAS_ENTIDADES"})
        if (data::Field* f = d.FindField(QLatin1String(c))) f->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
    if (!MainTable || !MainTable->Active()) return;
    data::Query& t = *MainTable;
    namespace dec = hostdb::decimal;
    // The open amount is the net value less the payments made outside a modality. Payments through
    // a modality are not taken off here, because the modality's own value is subtracted below.
    const double aberto = dec::sub(CalculaValorLiquidoTitulo(), TotalBaixasForaModalidade());
    // Must come after TotalBaixasForaModalidade, which left the history query with its filter.
    AbreHistoricoPagamento();
    const bool linhas = !d.IsEmpty();
    // Rejected modalities give their value back to the wallet. With a net value of 1000, 200 paid
    // outside, 500 assigned and 100 of that rejected: open is 800, and the wallet is 800 - (500 -
    // 100) = 400.
    const double carteira = linhas ? dec::sub(aberto, dec::sub(Campo(d, "VALOR_TOTAL_LANCADO")->AsFloat(),
                                                               Campo(d, "VALOR_TOTAL_REJEITADO")->AsFloat()))
                                   : aberto;
    // A working-capital title only shows its modalities: the wallet does not open "Ad&iciona" again.
    const bool capitalGiro = F_Titulo_Pagar && F_Titulo_Pagar->vCapitalGiro;
    // For a closed entry note or a working-capital title the button is not touched here, so it
    // can't be turned on by a positive wallet.
    if (!v_nota_entrada_fechado && !capitalGiro)
        SpeedButton1->SetEnabled(ComparaDecimais(2, carteira, 0) > 0);
    // Applies to each title, also those skipped above: with nothing left to assign, no modality
    // can be added.
    if (ComparaDecimais(2, carteira, 0) <= 0) SpeedButton1->SetEnabled(false);
    // The wallet is written only for a title without a settlement date. With modalities present
    // there must also be an open amount left; without them the whole open amount is the wallet,
    // even when it is zero.
    if (carteira_ && Campo(t, "DATA_BAIXA")->IsNull() && (!linhas || ComparaDecimais(2, aberto, 0) > 0)) {
        if (!EmEdicao(t)) t.Edit();
        const double valor = linhas ? carteira : aberto;
        // More can be assigned than is open, for example after a discount; the wallet then reads 0
        // and not a negative amount.
        Campo(t, "VALOR_CARTEIRA")->SetAsFloat(valor < 0 ? 0 : valor);
        Calcula_Valor_Liquido();
        // A title still being inserted is not saved from here; it only carries the new wallet in
        // its edit buffer.
        if (t.State() == data::dsEdit) {
            // The wallet is what the payment process reads: a stored title keeps it at once.
            try {
                if (DoAssistente())
                    Gravar(t);
                else
                    Grava();
            } catch (const rtl::EAbort&) {
            } catch (const std::exception& e) {
                // A failed save is reported but not passed on, so that the list still opens. An
                // EAbort is dropped without a message, as it stands for a silent cancel.
                ui::Application::Instance().HandleException(e);
            }
            // Saving may take the title out of edit mode, while the editor goes on working on it.
            if (!EmEdicao(t)) t.Edit();
        }
    }
    HabilitaFavorecido();
}

// The title's favoured party can be changed only as long as there is no modality. Called at the
// end of each opening of the list, and a closed list counts as having none.
void TF_Titulo_Pagar_Detalhe::HabilitaFavorecido() {
    const bool sem = !Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty();
    edtFavorecido->SetEnabled(sem);
    btnFavorecido->SetEnabled(sem);
}

// Fills a new modality with its proposal; the user can change it in the form before it is posted.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert(data::Dataset& d) {
    // The key is drawn from the sequence right at the insert, not at the save. A cancelled insert
    // therefore leaves a gap in the numbers.
    Campo(d, "ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_PAGAR_MODALIDADE")));
    if (!MainTable) return;
    data::Query& t = *MainTable;
    Campo(d, "SEQUENCIAL_TITULO_PAGAR")->SetValue(Campo(t, "SEQUENCIAL_TITULO_PAGAR")->Value());
    Campo(d, "MODALIDADE_PAGAMENTO")->SetAsString(QStringLiteral("01"));
    Campo(d, "DESCRICAO_MODALIDADE")->SetAsString(QStringLiteral("Crédito Conta Corrente"));
    for (const char* c : {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        Campo(d, c)->SetAsFloat(0);
    Campo(d, "CODIGO_INDICE")->SetAsInteger(1);
    AbreTotalModalidade();
    const double total = Q_Total_Modalidade.IsEmpty() ? 0 : Campo(Q_Total_Modalidade, "VALOR_TOTAL")->AsFloat();
    const double baixada =
        Q_Total_Modalidade.IsEmpty() ? 0 : Campo(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA")->AsFloat();
    // Proposes the updated value less the modalities that are neither rejected nor paid. With 1000
    // updated, a total of 600 and 200 of it paid, the proposal is 1000 - (600 - 200) = 600.
    Campo(d, "VALOR")
        ->SetAsFloat(hostdb::decimal::sub(Campo(t, "VALOR_ATUALIZADO")->AsFloat(),
                                          hostdb::decimal::sub(total, baixada)));
    data::Query q(&Data_Base(), "Q_TipoContaFornecedor");
    q.SQL().SetText(QStringLiteral("SELECT TIPO_CONTA FROM VELDA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :FORNECEDOR"));
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetValue(Campo(t, "CODIGO_FORNECEDOR")->Value());
    q.Open();
    // Only a registration of "2" proposes "2"; any other value, a null or a missing supplier
    // proposes "1". Q_Titulo_ModalidadeBeforePost may later put a zero in front.
    const bool poupanca = !q.IsEmpty() && q.Fields(0)->AsString() == QLatin1String("2");
    Campo(d, "TIPO_CONTA")->SetAsString(poupanca ? QStringLiteral("2") : QStringLiteral("1"));
}

void TF_Titulo_Pagar_Detalhe::ValidaCpfCnpjFavorecido(data::Dataset& d) {
    // The check runs only when the setting reads 1; a setting that is empty or no number converts
    // to 0 and turns it off.
    if (LeConfiguracao(QStringLiteral("validar_cnpj_cpf")).toInt() != 1) return;
    const QString nome = Campo(d, "RAZAO_SOCIAL_FAVORECIDO")->AsString().trimmed();
    const QString numero = Campo(d, "CNPJ_CPF_FAVORECIDO")->AsString().trimmed();
    // Both empty means no favoured party was given, which is accepted. A name without a number
    // goes on to the checks below.
    if (nome.isEmpty() && numero.isEmpty()) return;
    // Only "J" is checked as a CNPJ; any other type, the empty one included, is checked as a CPF.
    if (Campo(d, "TIPO_PESSOA_FAVORECIDO")->AsString() == QLatin1String("J")) {
        if (!rtl::TCheckCGC().Check(numero) || numero.isEmpty())
            Recusa(QStringLiteral("CNPJ do Favorecido inválido !"), ui::mtError);
    } else if (!rtl::TCheckCPF().Check(numero)) {
        Recusa(QStringLiteral("CPF do Favorecido inválido !"), ui::mtError);
    }
}

// The gate for each modality, new or changed. The steps run in order and the first failure aborts
// the post. Some steps also write to the row (account type, check digits, barcode, bank), so a
// refused row may already hold part of those changes.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost(data::Dataset& d) {
    TF_Titulo_Pagar_Detalhe_Modalidade* form = F_Titulo_Pagar_Detalhe_Modalidade;
    const QString forma = Campo(d, "MODALIDADE_PAGAMENTO")->AsString();
    bool numero = false;
    // Some tests compare the forma as text and others as a number. As a number "05" equals 5, so
    // leading zeros do not matter to formaEm; a forma that is not a number is in none of its
    // lists.
    const int formaN = forma.trimmed().toInt(&numero);
    auto formaEm = [&](std::initializer_list<int> lista) {
        if (!numero) return false;
        for (int f : lista)
            if (f == formaN) return true;
        return false;
    };
    const int pagador = Campo(d, "CODIGO_BANCO_MODALIDADE")->AsInteger();
    // Kept apart from the number so that a missing bank can be told from one whose number is read;
    // step 6 refuses it.
    const bool semPagador = Campo(d, "CODIGO_BANCO_MODALIDADE")->IsNull();
    const int favorecido = Campo(d, "CODIGO_BANCO_FORNECEDOR")->AsInteger();
    // Turns "1" into "01" and "2" into "02". A value that already has two digits is left alone, so
    // posting the same row again does not add another zero.
    auto prefixaConta = [&] {
        const QString tipo = Campo(d, "TIPO_CONTA")->AsString();
        if (tipo == QLatin1String("1") || tipo == QLatin1String("2")) Campo(d, "TIPO_CONTA")->SetAsString(QLatin1Char('0') + tipo);
    };
    // Refuses a key type without its key and returns both as they stand. The opposite case, a key
    // without a type, passes here and is caught by the required fields of forma "45".
    auto chavePix = [&] {
        const QString tipo = Campo(d, "TIPO_CHAVE")->AsString();
        const QString chave = Campo(d, "CHAVE_PIX")->AsString();
        if (!tipo.trimmed().isEmpty() && chave.trimmed().isEmpty())
            Recusa(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."), ui::mtWarning);
        return std::pair{tipo, chave};
    };
    auto email = [&](const QString& tipo, const QString& chave) {
        if (tipo == QLatin1String("02") && !chave.contains(QLatin1Char('@')))
            Recusa(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\rFavor verificar."), ui::mtError);
    };
    auto cpfCnpj = [&](const QString& tipo, const QString& chave) {
        // Only the length is tested, after trimming: 11 for a CPF and 14 for a CNPJ. The digits
        // themselves are not verified here.
        const qsizetype n = chave.trimmed().size();
        if (tipo == QLatin1String("03") && n != 11 && n != 14)
            Recusa(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\rFavor verificar."), ui::mtError);
    };

    // 1. PIX and favoured checks by paying bank.
    if (pagador == 237) {
        if (forma == QLatin1String("45")) {
            const auto [tipo, chave] = chavePix();
            email(tipo, chave);
            cpfCnpj(tipo, chave);
            // Comes before the required fields are tested, and leaves an empty account type empty,
            // so that it is still refused.
            prefixaConta();
            if (Vazio(Campo(d, "TIPO_CHAVE")) || Vazio(Campo(d, "CHAVE_PIX")) || Vazio(Campo(d, "TIPO_CONTA")) ||
                Vazio(Campo(d, "FINALIDADE_DOC")))
                Recusa(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                                      "obrigatórios para a modalidade 45.\rFavor Verificar!"),
                       ui::mtWarning);
        } else if (forma == QLatin1String("47")) {
            prefixaConta();
            if (Vazio(Campo(d, "PIX_QRCODE")) || Vazio(Campo(d, "TIPO_CONTA")) || Vazio(Campo(d, "FINALIDADE_DOC")))
                Recusa(QStringLiteral("Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios para a "
                                      "modalidade 47.\rFavor Verificar!"),
                       ui::mtWarning);
        }
        // With this bank the favoured party's document is checked for each forma; the banks below
        // leave out a list of formas.
        ValidaCpfCnpjFavorecido(d);
    } else if (pagador == 341) {
        if (!formaEm({16, 17, 18, 19, 22, 25, 27, 28})) ValidaCpfCnpjFavorecido(d);
        if (forma == QLatin1String("45")) {
            const auto [tipo, chave] = chavePix();
            prefixaConta();
            email(tipo, chave);
            cpfCnpj(tipo, chave);
            if (Vazio(Campo(d, "TIPO_CHAVE")) || Vazio(Campo(d, "CHAVE_PIX")) || Vazio(Campo(d, "FINALIDADE_DOC")))
                Recusa(QStringLiteral("Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a "
                                      "modalidade 45.\rFavor Verificar!"),
                       ui::mtWarning);
        } else if (forma == QLatin1String("47")) {
            prefixaConta();
            if (Vazio(Campo(d, "PIX_QRCODE")) || Vazio(Campo(d, "FINALIDADE_DOC")))
                Recusa(QStringLiteral("Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a modalidade "
                                      "47.\rFavor Verificar!"),
                       ui::mtWarning);
        }
    } else if (pagador == 399) {
        // Here the exception depends on the service type "22" and not on the forma.
        if (Campo(d, "FINALIDADE_DOC")->AsString().trimmed() != QLatin1String("22")) ValidaCpfCnpjFavorecido(d);
    } else if (pagador == 1) {
        if (!formaEm({11, 16, 17, 18, 21, 22, 23, 24})) ValidaCpfCnpjFavorecido(d);
    } else if (pagador == 275) {
        if (!formaEm({16, 17, 18, 22, 23, 24, 25, 26, 27})) ValidaCpfCnpjFavorecido(d);
    } else if (pagador == 409) {
        if (!formaEm({5, 6, 7})) ValidaCpfCnpjFavorecido(d);
    }

    // 2. What the barcode-field grid holds goes into the row.
    if (form) form->SetaValorCampoBoleto(true);

    // 3. The modalities may not pay more than the title's net value.
    AbreTotalModalidade();
    // An empty result means the title has no stored modality yet, so both sums are 0.
    const double total = Q_Total_Modalidade.IsEmpty() ? 0 : Campo(Q_Total_Modalidade, "VALOR_TOTAL")->AsFloat();
    const double baixada =
        Q_Total_Modalidade.IsEmpty() ? 0 : Campo(Q_Total_Modalidade, "VALOR_MODALIDADE_BAIXADA")->AsFloat();
    const data::Field* valor = Campo(d, "VALOR");
    namespace dec = hostdb::decimal;
    // When a row is changed, the stored total already contains its old value, which must come out
    // before the new one goes in. With 600 stored, 200 of it from this row, and a new value of
    // 700, the sum is 600 - 200 + 700 = 1100. For a new row the value is simply added.
    const double soma =
        d.State() == data::dsEdit
            ? dec::add(dec::sub(dec::sub(total, baixada), valor->OldValue().toDouble()), valor->AsFloat())
            : dec::add(dec::sub(total, baixada), valor->AsFloat());
    // Both sides are rounded to cents, so a difference smaller than that does not refuse the row.
    if (MainTable && ArredondaValor(2, soma) > ArredondaValor(2, Campo(*MainTable, "VALOR_LIQUIDO")->AsFloat())) {
        ui::MessageDlg(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        // The focus is set before Abort, because nothing after it runs.
        if (form && form->DBEdit1->CanFocus()) form->DBEdit1->SetFocus();
        rtl::Abort();
    }

    // 4. The typed line's value must be one of the title's.
    if (MainTable && favorecido != 33) {
        // Ties go away from zero here: 0.125 becomes 0.13. Both sides of the comparison pass
        // through the same rounding, which is what allows the amounts to be compared with !=
        // afterwards.
        const auto centavos = [](double v) {
            return hostdb::decimal::round(v, 2, hostdb::decimal::Rounding::HalfAwayFromZero);
        };
        const double documento = centavos(Campo(d, "VALOR_DOCUMENTO")->AsFloat());
        auto arredonda = [this, centavos](const char* c) {
            return centavos(Campo(*MainTable, c)->AsFloat());
        };
        // A document value of 0, as in a row without a typed line, skips the check. Otherwise it
        // is enough that it equals one of the three: the title's value, its open value or its
        // updated value.
        if (documento > 0 && documento != arredonda("VALOR") && documento != arredonda("VALOR_ABERTO") &&
            documento != arredonda("VALOR_ATUALIZADO")) {
            ui::MessageDlg(QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha "
                                          "digitável do Boleto. Verifique!"),
                           ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            if (form && form->DBComboBox1->CanFocus()) form->DBComboBox1->SetFocus();
            rtl::Abort();
        }
    }

    // 5. A Bradesco account of forma 31 goes as digits, with its check digits computed.
    if (favorecido == 237 && forma == QLatin1String("31")) {
        // The account is tested for punctuation first, because the check digit is computed from
        // its digits.
        const QString conta = Campo(d, "CONTA_CORRENTE_FORNECEDOR")->AsString();
        if (conta.contains(QLatin1Char('.')) || conta.contains(QLatin1Char('-')))
            Recusa(QStringLiteral("Atenção! A Conta Corrente informada(") + conta +
                       QStringLiteral(") possui caracteres especiais. Verifique o cadastro de Entidades!"),
                   ui::mtWarning);
        // Both check digits are overwritten, whatever the row or the supplier's registration held.
        Campo(d, "DIGITO_AGENCIA_FORNECEDOR")->SetAsString(DVModulo11Conta(Campo(d, "CODIGO_AGENCIA_FORNECEDOR")->AsString()));
        Campo(d, "DIGITO_CONTA_FORNECEDOR")->SetAsString(DVModulo11Conta(conta));
    }

    // 6. The paying bank.
    if (semPagador) Recusa(QStringLiteral("É necessário informar o Banco! "), ui::mtError);

    // 7. Modalities between accounts of the same bank, or of different banks.
    if (pagador == 399) {
        // For these formas the two bank codes must be equal, while "03" and "31" below demand that
        // they differ; a forma in neither group is not restricted.
        const QStringList mesmo{"01", "02", "05", "07", "34", "30"};
        if (mesmo.contains(forma) && favorecido != pagador)
            Recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"),
                   ui::mtWarning);
        if ((forma == QLatin1String("03") || forma == QLatin1String("31")) && favorecido == pagador)
            Recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"),
                   ui::mtWarning);
    } else if (pagador == 409) {
        const QStringList unibanco{"02", "03", "04"};
        if (unibanco.contains(forma) && favorecido != 409)
            Recusa(QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do banco "
                                  "409-Unibanco!."),
                   ui::mtWarning);
    }

    // 8. Santander keeps a barcode only for the formas that pay one.
    if (pagador == 33 && forma != QLatin1String("11") && forma != QLatin1String("30") && forma != QLatin1String("31"))
        Campo(d, "CODIGO_BARRA_BOLETO")->Clear();

    // 9. Bradesco CNAB 240 and Sicoob: a bill paid by barcode needs the code and both dates.
    const bool cnab240 = pagador == 237 && form && form->leiaute_pagfor == QLatin1String("CNAB 240");
    // The layout is known only through the form, so without the form bank 237 skips this step,
    // while 756 runs it regardless.
    if (cnab240 || pagador == 756) {
        if (pagador == 756) ValidaCpfCnpjFavorecido(d);
        // An empty bank of the bill takes the paying bank's number; one already filled in is kept.
        if (Vazio(Campo(d, "CODIGO_BANCO"))) Campo(d, "CODIGO_BANCO")->SetAsInteger(pagador);
        if (forma == QLatin1String("11")) {
            if (Vazio(Campo(d, "CODIGO_BARRA_BOLETO")))
                Recusa(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."),
                       ui::mtError);
            auto semData = [&](const char* c) {
                const data::Field* f = Campo(d, c);
                // A date read as a number is 0 or less when it holds no real date, so such a value
                // is refused like a null.
                return f->IsNull() || f->AsFloat() <= 0;
            };
            if (semData("DATA_VENCIMENTO_BOLETO"))
                Recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."),
                       ui::mtError);
            if (semData("DATA_PAGAMENTO_BOLETO"))
                Recusa(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."),
                       ui::mtError);
        }
        if (pagador == 756 && forma != QLatin1String("16")) {
            // The tax reference and the INSS payment code belong to forma "16" only. The code and
            // its description come from a joined table, so they are cleared together with the id,
            // or the screen would go on showing a code the row no longer refers to.
            for (const char* c : {"NUMERO_REFERENCIA_TRIBUTO", "CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                                  "ID_PARAMETRO_PAGAMENTO_INSS"})
                Campo(d, c)->Clear();
        }
    }
}

// Adds a modality. Reopening the list at the end runs even when nothing was added, so the wallet
// and the totals on screen match the stored rows again.
void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    if (!MainTable) return;
    data::Query& t = *MainTable;
    TF_Titulo_Pagar_Detalhe_Modalidade* form = F_Titulo_Pagar_Detalhe_Modalidade;
    // The button's state is tested here because the menu item and its shortcut call this handler
    // too.
    if (SpeedButton1->Enabled() && EmEdicao(t) && form) {
        if (DoAssistente()) {
            // The title is stored before the modality is created, so that the new row refers to a
            // title that exists. The Insert below then fires the AfterInsert event, which reads
            // the key and the values from this title.
            Gravar(t);
            Q_Titulo_Modalidade.Insert();
            form->ShowModal();
        } else {
            Grava();
            // Grava may leave the title outside edit mode, and it has to be editable again while
            // the modality form is open.
            if (!EmEdicao(t)) t.Edit();
            form->NovoRegistro(&Q_Titulo_Modalidade);
        }
    }
    // Puts the title back into edit mode, except for a closed entry note, before the reopening
    // recalculates the wallet.
    if (!v_nota_entrada_fechado && !EmEdicao(t)) t.Edit();
    AbreModalidades();
    AbreTotalModalidade();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    if (!MainTable) return;
    data::Query& t = *MainTable;
    TF_Titulo_Pagar_Detalhe_Modalidade* form = F_Titulo_Pagar_Detalhe_Modalidade;
    if (!form || !Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty()) return;
    // Only a title still being inserted is stored first; one that exists already goes straight to
    // the form.
    if (t.State() == data::dsInsert) {
        if (DoAssistente())
            Gravar(t);
        else
            Grava();
        if (!EmEdicao(t)) t.Edit();
    }
    if (DoAssistente()) {
        Q_Titulo_Modalidade.Edit();
        form->ShowModal();
    } else {
        form->AlteraRegistro(&Q_Titulo_Modalidade);
    }
    // The change may have altered the modality's value, so the list is read again and with it the
    // wallet is recalculated.
    AbreModalidades();
    AbreTotalModalidade();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    TF_Titulo_Pagar_Detalhe_Modalidade* form = F_Titulo_Pagar_Detalhe_Modalidade;
    if (!SpeedButton3->Enabled() || !form || !Q_Titulo_Modalidade.Active() || Q_Titulo_Modalidade.IsEmpty()) return;
    if (DoAssistente()) {
        // Stored at once, so that reopening the list does not bring it back; the wizard opens no
        // transaction around the title, so the deletion stands on its own.
        Q_Titulo_Modalidade.Delete();
        // The list works with cached updates, so Delete alone only marks the row in memory; this
        // sends the deletion to the database.
        Q_Titulo_Modalidade.ApplyUpdates();
        if (!Data_Base().CommitAtOnce({&Q_Titulo_Modalidade})) Q_Titulo_Modalidade.CommitUpdates();
    } else {
        form->ExcluiRegistro(&Q_Titulo_Modalidade);
        // In this branch the list is read again after the form's own removal, also when the user
        // gave it up.
        AbreModalidades();
    }
    AbreTotalModalidade();
}
