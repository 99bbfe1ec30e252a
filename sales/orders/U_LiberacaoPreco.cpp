/*
 * Lists a company's price releases and decides, at the moment a record is posted, whether its
 * price may be released. The buttons hand MainTable to the detail form, and inserts and posts on
 * that dataset come back here through AfterInsert, which fills defaults, and BeforePost, which
 * checks, recomputes the previous prices and fills the columns to be written. The free functions
 * hold the table price, the payment condition and the discount band rules that BeforePost puts
 * together. The company chosen in the combo box drives both the list and the parameters, so it
 * must be set before either is opened. Refusals leave by exception, which keeps the record
 * unposted.
 */
#include "sales/orders/U_LiberacaoPreco.h"

#include <memory>
#include <utility>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variants.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_LiberacaoPrecoDetalhe.h"
#include "sales/orders/U_LiberacaoPrecoProduto.h"

// The destructor resets this pointer if it still names the form being destroyed, so a pointer to
// another instance survives.
TF_LiberacaoPreco* F_LiberacaoPreco = nullptr;

namespace dec = hostdb::decimal;

namespace {

using Valores = ValoresConsulta;

double numero(data::Dataset& d, const QString& campo) {
    return d.FieldByName(campo)->AsFloat();
}

// Shows a refusal and aborts the post.
[[noreturn]] void recusa(const QString& texto, ui::TMsgDlgType tipo) {
    ui::MessageDlg(texto, tipo, {ui::mbOK});
    // Abort does not return, which is what the noreturn mark promises. Callers rely on it and
    // write no return after a refusal.
    rtl::Abort();
}

const QString kClienteInativo = QStringLiteral(
    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString kAgenteInativo = QStringLiteral(
    "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
const QString kCondicaoInvalida = QStringLiteral(
    "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !");

// The one release of a company with its people, product, table and condition, as the screens read it.
const char* const SqlLiberacoes =
    "SELECT /*PRG#1210*/ L.CODIGO_CLIENTE, EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE,\n"
    "       EC.NOME_FANTASIA \"Cliente\", EC.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       L.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO \"Produto\",\n"
    "       L.CODIGO_REPRESENTANTE, ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE,\n"
    "       ER.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, ER.NOME_FANTASIA \"Representante\",\n"
    "       L.DATA_VENCIMENTO \"Data\", L.PRECO_ANTERIOR \"Preço Anterior\", L.PRECO_LIBERADO \"Preço Liberado\",\n"
    "       L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA, L.SEQUENCIAL_TABELA_PRECO, L.ALTERA_COMISSAO,\n"
    "       T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Tabela Preço\", L.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
    "       L.COMISSAO, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO \"Condição Pagamento\",\n"
    "       L.USUARIO \"Usuário Liberação\", L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO, L.ALTERA_PRECO_CUSTO,\n"
    "       NVL(L.VENDA_LIBERADA, 1) VENDA_LIBERADA, L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO,\n"
    "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, L.REDE, L.SEQUENCIAL_ITEM_PEDIDO,\n"
    // The shown date and prices are written through their columns (the update binds column names).
    "       L.DATA_VENCIMENTO, L.PRECO_ANTERIOR, L.PRECO_LIBERADO\n"
    "  FROM VELDA_VEN.LIBERACAO_PRECO L, VELDA_FIN.CLIENTE CL, VELDA_VEN.ENTIDADE EC,\n"
    "       VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE ER, VELDA_VEN.PRODUTO P, VELDA_VEN.TABELA_PRECO T,\n"
    "       VELDA_VEN.CONDICAO_PAGAMENTO C\n"
    " WHERE CL.CODIGO_CLIENTE = L.CODIGO_CLIENTE\n"
    "   AND EC.ID_ENTIDADE = CL.ID_ENTIDADE\n"
    "   AND R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE\n"
    "   AND ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "   AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "   AND T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO\n"
    "   AND C.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = L.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
    "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC";

}  // namespace

// ---- Shared checks ----------------------------------------------------------------------------------------

std::unique_ptr<data::Query> AbreConsultaLiberacao(const QString& sql, const ValoresConsulta& valores) {
    // The text is set before the values because the parameters are looked up by name in it; a name
    // passed here must therefore occur in the SQL. The query comes back open, on its first row if
    // it has one, and belongs to the caller.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    for (const auto& [nome, valor] : valores) Q->ParamByName(nome)->SetValue(valor);
    Q->Open();
    return Q;
}

// Wraps the condition query to give its columns the headings of a search window and to drop the
// internal key. The parameters CLIENTE and TABELA remain inside and still have to be bound.
QString SqlPesquisaCondicoes() {
    return QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_CONDICAO_PAGAMENTO \"Código\" FROM (\n") +
           SqlCondicoesValidasParaTabela() + QStringLiteral(")");
}

// Offers the products that have no row yet in LIBERACAO_PRECO_PRODUTO, so one already there cannot
// be picked again. The text takes no parameters.
QString SqlProdutosForaDoPadrao() {
    return QStringLiteral("SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\"\n"
                          "  FROM VELDA_VEN.PRODUTO P\n"
                          " WHERE NOT EXISTS (SELECT 1 FROM VELDA_VEN.LIBERACAO_PRECO_PRODUTO PP\n"
                          "                    WHERE PP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)");
}

// The client's situation gives the candidate conditions, and the table's TIPO_PRECO narrows them:
// UN takes them all, CA those linked to the table, CO those with an item price in it. A table of
// another type yields no rows. The restriction is glued to the end of the finished WHERE, so it
// must begin with AND.
QString SqlCondicoesValidasParaTabela(const QString& restricao) {
    return QStringLiteral(
               "SELECT DISTINCT CP.SEQUENCIAL_CONDICAO_PAGAMENTO, CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO\n"
               "  FROM VELDA_FIN.CLIENTE CL, VELDA_FIN.CONDICAO_SITUACAO CS, VELDA_VEN.CONDICAO_PAGAMENTO CP,\n"
               "       VELDA_VEN.TABELA_PRECO T\n"
               " WHERE CL.CODIGO_CLIENTE = :CLIENTE\n"
               "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = CL.SEQUENCIAL_SITUACAO_CLIENTE\n"
               "   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
               "   AND T.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
               "   AND (T.TIPO_PRECO = 'UN'\n"
               "        OR (T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM VELDA_VEN.TABELA_PRECO_CONDICAO TC\n"
               "             WHERE TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
               "               AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO))\n"
               "        OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PRECO IP\n"
               "             WHERE IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
               "               AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)))\n") +
           restricao;
}

// Narrows the list of valid conditions to the one asked about, so a single row is enough to prove
// it valid. CONDICAO exists as a parameter just because the restriction passed here brings it in.
bool CondicaoValidaParaTabela(double cliente, double tabela, double condicao) {
    auto Q = AbreConsultaLiberacao(SqlCondicoesValidasParaTabela(QStringLiteral("   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO")),
                  {{QStringLiteral("CLIENTE"), cliente},
                   {QStringLiteral("CONDICAO"), condicao},
                   {QStringLiteral("TABELA"), tabela}});
    return !Q->IsEmpty();
}

// Works out what the table charges for a product: the base price, or the discounted price plus a
// quantity band, then the surcharge and discount of the payment condition. The quantity matters
// only where the table varies by unit sold. An empty result means the table does not hold the
// product, which is not the same as a price of 0.
std::optional<TPrecoTabelaLiberacao> PrecoTabelaLiberacao(double tabela, double produto, double condicao,
                                                          double quantidade) {
    // Just the first row is used, so the order matters: rows for the asked condition or without
    // one sort as 0, those of other conditions as 1 and serve when nothing better exists. The
    // condition's terms are outer joined, so without them surcharge and discount are 0 and the
    // price stands. PRECO_DESCONTO takes the percentage off when PERMITE_DESCONTO is 1: 200 with 5
    // % gives 190.
    auto Q = AbreConsultaLiberacao(QStringLiteral(
        "SELECT DECODE(V.PERMITE_DESCONTO, 1, NVL(V.PRECO, 0) - NVL(V.PRECO, 0) * NVL(V.DESCONTO, 0) / 100,\n"
        "              NVL(V.PRECO, 0)) PRECO_DESCONTO,\n"
        "       NVL(V.PRECO, 0) PRECO, NVL(V.PRECO_CUSTO, 0) PRECO_CUSTO, V.VENDA_LIBERADA,\n"
        "       NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,\n"
        "       V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,\n"
        "       NVL(V.VLR_DESCONTO_FAIXA, 0) VLR1, NVL(V.VLR_DESCONTO_FAIXA2, 0) VLR2,\n"
        "       NVL(V.VLR_DESCONTO_FAIXA3, 0) VLR3, NVL(V.VLR_DESCONTO_FAIXA4, 0) VLR4,\n"
        "       NVL(V.VLR_DESCONTO_FAIXA5, 0) VLR5, NVL(V.VLR_DESCONTO_FAIXA6, 0) VLR6,\n"
        "       NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO,\n"
        "       NVL(TC.PRECISAO, 0) PRECISAO\n"
        "  FROM VELDA_VEN.V_TABELA_PRECO_VARIACAO V, VELDA_VEN.TABELA_PRECO_CONDICAO TC\n"
        " WHERE V.SEQUENCIAL_TABELA_PRECO = :TABELA\n"
        "   AND V.SEQUENCIAL_PRODUTO = :PRODUTO\n"
        "   AND TC.SEQUENCIAL_TABELA_PRECO(+) = V.SEQUENCIAL_TABELA_PRECO\n"
        "   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = :CONDICAO\n"
        " ORDER BY DECODE(NVL(V.SEQUENCIAL_CONDICAO_PAGAMENTO, :CONDICAO), :CONDICAO, 0, 1)"),
                  {{QStringLiteral("TABELA"), tabela},
                   {QStringLiteral("PRODUTO"), produto},
                   {QStringLiteral("CONDICAO"), condicao}});
    if (Q->IsEmpty()) return std::nullopt;
    auto campo = [&Q](const QString& nome) { return Q->FieldByName(nome); };
    TPrecoTabelaLiberacao r;
    double preco = campo(QStringLiteral("PRECO"))->AsFloat();
    if (campo(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1) {
        // The first band whose limit holds the quantity, or whose next band is empty; else band 6.
        int faixa = 6;
        // With limits 10 and 50 and the third empty, a quantity of 30 fails band 1 and fits band
        // 2. A quantity of 80 also ends in band 2, because band 3 is empty. A quantity equal to
        // the limit belongs to that band.
        for (int i = 1; i <= 5; ++i) {
            data::Field* limite = campo(QStringLiteral("FAIXA%1").arg(i));
            data::Field* proxima = campo(QStringLiteral("FAIXA%1").arg(i + 1));
            if ((!limite->IsNull() && ComparaDecimais(3, quantidade, limite->AsFloat()) <= 0) ||
                proxima->IsNull()) {
                faixa = i;
                break;
            }
        }
        // The band's value is added to the discounted price, not to the plain one, and with the
        // sign it is stored with. From 190, a value of -3 gives 187 and a value of 3 gives 193.
        preco = dec::add(campo(QStringLiteral("PRECO_DESCONTO"))->AsFloat(),
                         campo(QStringLiteral("VLR%1").arg(faixa))->AsFloat());
    }
    const int precisao = campo(QStringLiteral("PRECISAO"))->AsInteger();
    const double acrescimo = campo(QStringLiteral("ACRESCIMO"))->AsFloat();
    const double limite = campo(QStringLiteral("LIMITE_DESCONTO"))->AsFloat();
    // Both terms are taken from the price before either is applied, so they do not compound: 100
    // with a surcharge of 10 % and a discount of 5 % gives 100 + 10 - 5 = 105, not 104.50. Each
    // term is rounded to the condition's precision by itself; the sum is not rounded again.
    double resultado = preco;
    // 4.60 + 12.5 % is 4.60 + 0.575, which is 5.18: the terms are worked as decimals.
    if (acrescimo != 0)
        resultado =
            dec::add(resultado, ArredondaDecimais(precisao, dec::div(dec::mul(preco, acrescimo), 100)));
    if (limite != 0)
        resultado = dec::sub(resultado, ArredondaDecimais(precisao, dec::div(dec::mul(preco, limite), 100)));
    r.Preco = resultado;
    r.PrecoCusto = campo(QStringLiteral("PRECO_CUSTO"))->AsFloat();
    // The query delivers this column without NVL, unlike the prices, so an unset value is not
    // turned into 0 here.
    r.VendaLiberada = campo(QStringLiteral("VENDA_LIBERADA"))->Value();
    return r;
}

// Finds the employee row of the connected database user. The column keeps its own name, which
// PermiteLiberacaoForaFaixa reads.
QString SqlPermissaoUsuario() {
    return QStringLiteral(
        "SELECT NVL(PERMITE_PREC_FORA_FX_LIBERACAO, 0) PERMITE_PREC_FORA_FX_LIBERACAO\n"
        "  FROM VELDA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)");
}

// The query is reopened at each call, so a permission granted or withdrawn while the screen is
// open counts at the next post. It must already carry the text of SqlPermissaoUsuario. A user
// without an employee row gets no permission.
bool PermiteLiberacaoForaFaixa(data::Query& Q) {
    Q.Close();
    Q.Open();
    return !Q.IsEmpty() && Q.FieldByName(QStringLiteral("PERMITE_PREC_FORA_FX_LIBERACAO"))->AsFloat() != 0;
}

// Measures the reduction both as a percentage of the previous price and as an amount, since a band
// may be stated in either. From 50 to 45 these are 10 % and 5. The previous price is the divisor
// and must not be zero.
TResultadoFaixaLiberacao AvaliaFaixaLiberacao(TFormaFaixaLiberacao forma, double anterior, double liberado) {
    const double percentual =
        ArredondaDecimais(2, dec::mul(dec::div(dec::sub(anterior, liberado), anterior), 100));
    const double valor = ArredondaDecimais(2, dec::sub(anterior, liberado));
    // The grouped form merges a user's bands of one type into a single span: bands of 0 to 5 and
    // 10 to 15 become 0 to 15. A reduction of 8 then fits, while the strict form, which looks at
    // the bands one by one, finds none.
    const QString sql =
        forma == TFormaFaixaLiberacao::Agrupada
            ? QStringLiteral(
                  "SELECT MIN(F.PERCENTUAL_MINIMO) PERCENTUAL_MINIMO, MAX(F.PERCENTUAL_MAXIMO) PERCENTUAL_MAXIMO,\n"
                  "       F.TIPO_FAIXA\n"
                  "  FROM VELDA_VEN.FAIXA_LIBERACAO_PRECO F, VELDA_VEN.FAIXA_LIBERACAO_PRECO_USER U\n"
                  " WHERE U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO\n"
                  "   AND TRIM(U.USUARIO) = TRIM(USER)\n"
                  " GROUP BY F.TIPO_FAIXA\n"
                  " ORDER BY 1")
            : QStringLiteral(
                  "SELECT F.PERCENTUAL_MINIMO, F.PERCENTUAL_MAXIMO, F.TIPO_FAIXA\n"
                  "  FROM VELDA_VEN.FAIXA_LIBERACAO_PRECO F, VELDA_VEN.FAIXA_LIBERACAO_PRECO_USER U\n"
                  " WHERE U.ID_FAIXA_LIBERACAO_PRECO = F.ID_FAIXA_LIBERACAO_PRECO\n"
                  "   AND TRIM(U.USUARIO) = TRIM(USER)\n"
                  " ORDER BY F.PERCENTUAL_MINIMO");
    auto Q = AbreConsultaLiberacao(sql);
    TResultadoFaixaLiberacao r;
    // Having no band at all is reported apart from missing the bands, through SemFaixa and a
    // message of its own. DentroFaixa is left as it started.
    if (Q->IsEmpty()) {
        r.SemFaixa = true;
        r.Mensagem = QStringLiteral("Usuário não tem permissão para liberação de preço.");
        return r;
    }
    bool ultimaEmValor = false;
    for (Q->First(); !Q->Eof(); Q->Next()) {
        ultimaEmValor = Q->FieldByName(QStringLiteral("TIPO_FAIXA"))->AsString() == QLatin1String("V");
        // A band of type V is compared with the amount, others with the percentage. Both ends
        // belong to the band, so a reduction of 10 fits a band of 5 to 10.
        const double medido = ultimaEmValor ? valor : percentual;
        const bool contem =
            ComparaDecimais(2, Q->FieldByName(QStringLiteral("PERCENTUAL_MINIMO"))->AsFloat(), medido) <= 0 &&
            ComparaDecimais(2, medido, Q->FieldByName(QStringLiteral("PERCENTUAL_MAXIMO"))->AsFloat()) <= 0;
        // The flag is overwritten on each row, not accumulated. A strict scan that gets past the
        // last row therefore ends with false, because a hit would have returned.
        r.DentroFaixa = contem;
        // The first band that holds it ends the strict scan; grouped, only the last row decides.
        if (contem && forma == TFormaFaixaLiberacao::Estrita) return r;
    }
    // The type of the last band read picks the wording. For a release from 50 to 45 the message
    // names the released price 45 after an amount band, and the reduction of 10 % after a
    // percentage band.
    if (!r.DentroFaixa)
        r.Mensagem = QStringLiteral("Usuário não tem permissão de liberação de preço de ") +
                     (ultimaEmValor ? rtl::FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado)
                                    : rtl::FloatToStr(percentual) + QStringLiteral("%"));
    return r;
}

// ---- The list ------------------------------------------------------------------------------------------

TF_LiberacaoPreco::TF_LiberacaoPreco(ui::Component* owner, const QString& name)
    : TF_EntryGrid5(owner, name),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DS_Empresa(&Q_Empresa),
      Q_Parametros(&Data_Base(), "Q_Parametros"),
      Q_PermissaoUsuario(&Data_Base(), "Q_PermissaoUsuario") {
    SetCaption(QStringLiteral("Liberação de Preço"));
    SetClientWidth(760);
    SetClientHeight(460);

    // The payment condition is outer joined, so a release stored without one still appears; the
    // other joins are inner and drop a release whose partner row is absent. The accented column
    // aliases are the field names used throughout this form, hence the conversion from UTF-8.
    MainTable->SQL().SetText(QString::fromUtf8(SqlLiberacoes));
    // The parameters are bound by column name, so the date and the two prices come from the plain
    // columns, which MainTableBeforePost fills from the shown ones just before the write.
    UPD_MainTable->InsertSQL().SetText(QStringLiteral(
        "INSERT /*PRG#1210*/ INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE, CODIGO_EMPRESA,\n"
        "  CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_PRODUTO,\n"
        "  PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO, PRECO_CUSTO_ANTERIOR,\n"
        "  PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA,\n"
        "  PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO)\n"
        "VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE,\n"
        "  :SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR,\n"
        "  :PRECO_LIBERADO, :DATA_VENCIMENTO, :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR,\n"
        "  :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO, :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA,\n"
        "  :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO)"));
    // The OLD_ prefix binds the id as it was read, so the row is found by its stored key.
    UPD_MainTable->ModifySQL().SetText(QStringLiteral(
        "UPDATE /*PRG#1210*/ VELDA_VEN.LIBERACAO_PRECO SET PRECO_LIBERADO = :PRECO_LIBERADO,\n"
        "  PRECO_CUSTO_LIBERADO = :PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO = :ALTERA_PRECO_CUSTO,\n"
        "  ALTERA_COMISSAO = :ALTERA_COMISSAO, COMISSAO = :COMISSAO, VENDA_LIBERADA = :VENDA_LIBERADA,\n"
        "  LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA, PESO_MINIMO_LIBERACAO = :PESO_MINIMO_LIBERACAO,\n"
        "  REDE = :REDE\n"
        " WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"));
    UPD_MainTable->DeleteSQL().SetText(QStringLiteral(
        "DELETE /*PRG#1210*/ FROM VELDA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO"));
    // The handlers capture this form, which is why the destructor has to take them off again.
    MainTable->AfterOpen = [this](data::Dataset& d) { MainTableAfterOpen(d); };
    MainTable->AfterInsert = [this](data::Dataset& d) { MainTableAfterInsert(d); };
    MainTable->BeforePost = [this](data::Dataset& d) { MainTableBeforePost(d); };

    // Lists the companies the database function allows. Sorting by the second column sorts by the
    // label, whose code is padded to two digits, so that (03) comes before (12) although both are
    // text.
    Q_Empresa.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_EMPRESA, '(' || LPAD(CODIGO_EMPRESA, 2, '0') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\n"
        "  FROM VELDA_FIS.EMPRESA WHERE VELDA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
        " ORDER BY 2"));
    Q_Parametros.SQL().SetText(QStringLiteral(
        "SELECT NVL(TABELA_PRECO_DESCENTRALIZADA, 0) TABELA_PRECO_DESCENTRALIZADA\n"
        "  FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Only the text is set here; PermiteLiberacaoForaFaixa opens the query when a price falls
    // outside the bands.
    Q_PermissaoUsuario.SQL().SetText(SqlPermissaoUsuario());

    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(44);
    Panel1->SetCaption(QString());
    Label1 = new ui::Label(this, QStringLiteral("Label1"), Panel1);
    Label1->SetCaption(QStringLiteral("Empresa"));
    Label1->SetBounds(8, 14, 50, 15);
    DBLookupComboBox1 = new ui::DBLookupComboBox(this, QStringLiteral("DBLookupComboBox1"), Panel1);
    DBLookupComboBox1->SetBounds(64, 10, 360, 21);
    DBLookupComboBox1->SetListSource(&DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // Choosing a company searches at once, without a press of the search button.
    DBLookupComboBox1->OnClick = [this](ui::Component& s) { DBLookupComboBox1CloseUp(s); };

    Panel2 = new ui::Panel(this, QStringLiteral("Panel2"), this);
    Panel2->SetAlign(ui::alBottom);
    Panel2->SetHeight(36);
    Panel2->SetCaption(QString());
    SpeedButton1 = new ui::SpeedButton(this, QStringLiteral("SpeedButton1"), Panel2);
    SpeedButton1->SetCaption(QStringLiteral("Planilha de Liberação"));
    SpeedButton1->SetBounds(8, 6, 160, 25);
    SpeedButton1->OnClick = [this](ui::Component& s) { SpeedButton1Click(s); };

    DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
    DBGrid1->SetAlign(ui::alClient);
    DBGrid1->SetDataSource(DS_MainTable);
    // The grid cannot be edited in place; changes go through the detail form, which B_NovoClick
    // opens.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | ui::dgRowSelect);
    // The field name must match a column alias of the list query letter for letter, accents
    // included.
    auto coluna = [this](const QString& campo, const QString& titulo, int largura) {
        auto* c = DBGrid1->Columns.Add();
        c->FieldName = campo;
        c->Title.Caption = titulo;
        c->Width = largura;
    };
    coluna(QStringLiteral("Data"), QStringLiteral("Data"), 75);
    coluna(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 170);
    coluna(QStringLiteral("Produto"), QStringLiteral("Produto"), 180);
    coluna(QStringLiteral("Preço Anterior"), QStringLiteral("Anterior"), 85);
    coluna(QStringLiteral("Preço Liberado"), QStringLiteral("Liberado"), 85);
    coluna(QStringLiteral("Representante"), QStringLiteral("Representante"), 140);
    DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
    // The sender here is the grid, which is neither the new nor the delete button, so B_NovoClick
    // falls to its last branch and opens the record for change.
    DBGrid1->OnDblClick = [this](ui::Component& s) { B_NovoClick(s); };
    Grid = DBGrid1;

    B_Novo->OnClick = [this](ui::Component& s) { B_NovoClick(s); };
}

// MainTable is not created by this class and may still raise events after this body has run. With
// the handlers cleared, such an event cannot call into the destroyed part of the form.
TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    MainTable->AfterOpen = nullptr;
    MainTable->AfterInsert = nullptr;
    MainTable->BeforePost = nullptr;
    if (F_LiberacaoPreco == this) F_LiberacaoPreco = nullptr;
}

// The detail form is created first, because the buttons and MainTableBeforePost reach it through
// the global pointer. The company list has to be open before the parameters, which start with its
// first company, or with 0 when the user may see none.
void TF_LiberacaoPreco::FormCreate(ui::Component& sender) {
    TF_EntryGrid5::FormCreate(sender);
    F_LiberacaoPrecoDetalhe = CriaForm<TF_LiberacaoPrecoDetalhe>(this);
    Q_Empresa.Open();
    AbreParametros(Q_Empresa.IsEmpty() ? 0 : Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    // The list's company stays 0 until B_LocalizaClick puts the selected one in.
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(0);
}

// The combo box gets the current company before the search, since B_LocalizaClick reads the
// company from it.
void TF_LiberacaoPreco::FormShow(ui::Component& sender) {
    TF_EntryGrid5::FormShow(sender);
    DBLookupComboBox1->SetKeyValue(EmpresaAtual());
    B_LocalizaClick(*B_Localiza);
}

// The detail form is freed only if this list owns it, as another instance may have put its own in
// the global pointer. The pointer is then cleared because MainTableBeforePost tests it.
void TF_LiberacaoPreco::FormDestroy(ui::Component& sender) {
    TF_EntryGrid5::FormDestroy(sender);
    if (F_LiberacaoPrecoDetalhe && F_LiberacaoPrecoDetalhe->Owner() == this) {
        F_LiberacaoPrecoDetalhe->Free();
        F_LiberacaoPrecoDetalhe = nullptr;
    }
}

// With nothing chosen in the combo box the result is 0, as toInt gives for an empty variant.
int TF_LiberacaoPreco::EmpresaSelecionada() const {
    return DBLookupComboBox1->KeyValue().toInt();
}

void TF_LiberacaoPreco::AbreParametros(int empresa) {
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    Q_Parametros.Open();
}

// Opens the parameters on first need. While they are open they are trusted as they stand, so
// whoever changes the company must reopen them. A company without a parameter row counts as not
// having tables of its own.
bool TF_LiberacaoPreco::TabelaPrecoDescentralizada() {
    if (!Q_Parametros.Active()) AbreParametros(EmpresaSelecionada());
    return !Q_Parametros.IsEmpty() &&
           Q_Parametros.FieldByName(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))->AsInteger() == 1;
}

// The dataset is closed before its parameter changes and opened again afterwards; opening runs
// MainTableAfterOpen, which sets the formats anew. The buttons come last because they depend on
// the rows just read.
void TF_LiberacaoPreco::B_LocalizaClick(ui::Component& sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable->Close();
    MainTable->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

// The parameters have to follow the company. Otherwise TabelaPrecoDescentralizada, which reopens
// them just when they are closed, would keep answering for the former one.
void TF_LiberacaoPreco::DBLookupComboBox1CloseUp(ui::Component& sender) {
    B_LocalizaClick(sender);
    AbreParametros(EmpresaSelecionada());
}

// One handler serves new, delete and change, and tells them apart by the identity of the sender.
// Whatever is not the new or the delete button means change, the edit button and a double click on
// the grid included.
void TF_LiberacaoPreco::B_NovoClick(ui::Component& sender) {
    if (&sender == B_Novo) {
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    } else if (&sender == B_Exclui) {
        if (B_Exclui->Enabled()) F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
    } else {
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    }
}

void TF_LiberacaoPreco::B_AlteraClick(ui::Component& sender) {
    B_NovoClick(sender);
}

// The sender must be passed on unchanged: if it were not the delete button, B_NovoClick would open
// the record for change instead of deleting it.
void TF_LiberacaoPreco::B_ExcluiClick(ui::Component& sender) {
    B_NovoClick(sender);
}

void TF_LiberacaoPreco::B_PrintClick(ui::Component& sender) {
    // Pointed at this form's grid again before the base class prints.
    Grid = DBGrid1;
    TF_EntryGrid5::B_PrintClick(sender);
}

void TF_LiberacaoPreco::SpeedButton1Click(ui::Component&) {
    std::unique_ptr<TF_LiberacaoPrecoProduto> planilha(CriaForm<TF_LiberacaoPrecoProduto>(this));
    planilha->ShowModal();
    // The sheet is destroyed before the list is read again. The company parameter keeps its value
    // from the last search, so the rows of the same company come back.
    planilha.reset();
    MainTable->Close();
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_LiberacaoPreco::MainTableAfterOpen(data::Dataset& d) {
    TF_EntryGrid5::MainTableAfterOpen(d);
    // Two of these names carry a cedilla, so they are converted from UTF-8; read as Latin-1 they
    // would match no field.
    for (const char* campo : {"Preço Anterior", "Preço Liberado", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        d.FieldByName(QString::fromUtf8(campo))->SetDisplayFormat(QStringLiteral("##,###,##0.0000"));
    d.FieldByName(QStringLiteral("COMISSAO"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
}

// Gives a new release its id, company, date, flags and user. With one setting of the billing
// method it also repeats the people, table and condition of the latest release, leaving product
// and prices to be entered.
void TF_LiberacaoPreco::MainTableAfterInsert(data::Dataset& d) {
    d.FieldByName(QStringLiteral("ID_LIBERACAO_PRECO"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_LIBERACAO_PRECO")));
    d.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(EmpresaSelecionada());
    // The day comes from the server clock, not the workstation's, and the time is cut to midnight.
    d.FieldByName(QStringLiteral("Data"))->SetAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    // VENDA_LIBERADA needs its explicit 0, since the list query reads a null there as 1.
    for (const char* campo : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        d.FieldByName(QString::fromLatin1(campo))->SetAsInteger(0);
    d.FieldByName(QStringLiteral("Usuário Liberação"))->SetAsString(UsuarioAtual());

    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C")) return;
    // The keys of the company's newest release of a table still in use.
    auto Q = AbreConsultaLiberacao(QStringLiteral(
        "SELECT L.CODIGO_REPRESENTANTE, L.CODIGO_CLIENTE, L.SEQUENCIAL_TABELA_PRECO, L.SEQUENCIAL_CONDICAO_PAGAMENTO,\n"
        "       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME_FANTASIA \"Representante\",\n"
        "       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.NOME_FANTASIA \"Cliente\",\n"
        "       T.NUMERO_TABELA \"Número Tabela\", T.DESCRICAO \"Tabela Preço\", C.DESCRICAO \"Condição Pagamento\",\n"
        "       C.CODIGO_CONDICAO_PAGAMENTO\n"
        "  FROM VELDA_VEN.LIBERACAO_PRECO L, VELDA_FIN.CLIENTE CL, VELDA_VEN.ENTIDADE EC,\n"
        "       VELDA_FIN.REPRESENTANTE R, VELDA_VEN.ENTIDADE ER, VELDA_VEN.TABELA_PRECO T,\n"
        "       VELDA_VEN.CONDICAO_PAGAMENTO C\n"
        " WHERE CL.CODIGO_CLIENTE = L.CODIGO_CLIENTE AND EC.ID_ENTIDADE = CL.ID_ENTIDADE\n"
        "   AND R.CODIGO_REPRESENTANTE = L.CODIGO_REPRESENTANTE AND ER.ID_ENTIDADE = R.ID_ENTIDADE\n"
        "   AND T.SEQUENCIAL_TABELA_PRECO = L.SEQUENCIAL_TABELA_PRECO AND NVL(T.CANCELADO, 0) <> 1\n"
        "   AND C.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = L.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
        "   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC"),
                  {{QStringLiteral("CODIGO_EMPRESA"), EmpresaSelecionada()}});
    // A company with no earlier release on a table in use keeps just the defaults set above.
    if (Q->IsEmpty()) return;
    // Fields are copied by name from the first row, which the descending order makes the newest. A
    // column added to that query must therefore exist in MainTable under the same alias.
    for (int i = 0; i < Q->FieldCount(); ++i) {
        data::Field* origem = Q->Fields(i);
        d.FieldByName(origem->FieldName())->SetValue(origem->Value());
    }
}

// Runs before each write of a release. The steps depend on one another: the previous price is
// settled before the bands judge it, and the columns to be written are filled after the last
// refusal has been passed.
void TF_LiberacaoPreco::MainTableBeforePost(data::Dataset& d) {
    auto campo = [&d](const QString& nome) { return d.FieldByName(nome); };
    // Moves the focus to the field at fault on the detail form. A post may come while that form
    // does not exist or its control cannot take the focus; then the message alone has to do.
    auto detalheFoca = [](ui::Control* c) {
        if (F_LiberacaoPrecoDetalhe && c && c->CanFocus()) c->SetFocus();
    };
    // 1-2. Client and representative entities still active.
    const std::pair<const char*, const QString*> entidades[] = {{"CODIGO_ENTIDADE_CLIENTE", &kClienteInativo},
                                                                 {"CODIGO_ENTIDADE_REPRESENTANTE", &kAgenteInativo}};
    for (const auto& [nome, mensagem] : entidades) {
        data::Field* codigo = campo(QString::fromLatin1(nome));
        // An empty or zero code is passed over, so this loop refuses inactive entities but does
        // not demand that one be given.
        if (codigo->IsNull() || codigo->AsFloat() == 0) continue;
        // The record holds the entity's code, while EntidadeAtiva takes its id, so the id is
        // looked up first.
        const QVariant id = BuscaValorCampo(QStringLiteral("VELDA_VEN.ENTIDADE"), QStringLiteral("ID_ENTIDADE"),
                                            QStringLiteral("CODIGO_ENTIDADE"), codigo->Value());
        if (EntidadeAtiva(id.toDouble()) == 0) recusa(*mensagem, ui::mtError);
    }
    // 3-4. Product and released price.
    if (campo(QStringLiteral("SEQUENCIAL_PRODUTO"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o produto. Por favor, verifique!"), ui::mtError, {ui::mbOK});
        detalheFoca(F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit2 : nullptr);
        rtl::Abort();
    }
    if (campo(QStringLiteral("Preço Liberado"))->IsNull()) {
        ui::MessageDlg(QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"), ui::mtError,
                       {ui::mbOK});
        detalheFoca(F_LiberacaoPrecoDetalhe ? F_LiberacaoPrecoDetalhe->DBEdit4 : nullptr);
        rtl::Abort();
    }
    // The previous prices are taken from the table before the band check, so that the band is judged
    // on the price that is stored (a condition changed after the product would leave a stale one).
    const bool variaUnidade = campo(QStringLiteral("VARIACAO_UNIDADE_VENDIDA"))->AsInteger() == 1;
    // An insert counts as a new key, and so does an edit that changes the product or the table.
    // The old and new values are compared as text, which also copes with an empty field. An edit
    // that keeps both leaves the previous prices as they were.
    const bool novaChave =
        d.State() == data::dsInsert ||
        rtl::VarToStr(campo(QStringLiteral("SEQUENCIAL_PRODUTO"))->OldValue()) !=
            rtl::VarToStr(campo(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value()) ||
        rtl::VarToStr(campo(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->OldValue()) !=
            rtl::VarToStr(campo(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    if (novaChave) {
        const auto preco = PrecoTabelaLiberacao(numero(d, QStringLiteral("SEQUENCIAL_TABELA_PRECO")),
                                                numero(d, QStringLiteral("SEQUENCIAL_PRODUTO")),
                                                numero(d, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")),
                                                variaUnidade ? numero(d, QStringLiteral("PESO_MINIMO_LIBERACAO")) : 0);
        // If the table has no price for the product, the previous prices already in the record
        // stay and are the ones judged below.
        if (preco) {
            campo(QStringLiteral("Preço Anterior"))->SetAsFloat(preco->Preco);
            campo(QStringLiteral("PRECO_CUSTO_ANTERIOR"))->SetAsFloat(preco->PrecoCusto);
        }
    }
    // 5. Release bands, strict.
    campo(QStringLiteral("LIBERADO_PRECO_FORA_ALCADA"))->SetAsInteger(0);
    const double anterior = numero(d, QStringLiteral("Preço Anterior"));
    const double liberado = numero(d, QStringLiteral("Preço Liberado"));
    // Just a reduction is judged; an equal or higher price passes without a band. Four decimals
    // count, so 10.00004 against 10.00000 is no reduction.
    if (ComparaDecimais(4, anterior, liberado) > 0) {
        const TResultadoFaixaLiberacao faixa = AvaliaFaixaLiberacao(TFormaFaixaLiberacao::Estrita, anterior, liberado);
        if (faixa.DentroFaixa) {
            campo(QStringLiteral("Usuário Liberação"))->SetAsString(UsuarioAtual());
        } else {
            // The personal permission is read only after the bands have failed. With it the
            // release goes through but is marked as outside the user's limits; without it the
            // band's own message is shown.
            if (!PermiteLiberacaoForaFaixa(Q_PermissaoUsuario)) recusa(faixa.Mensagem, ui::mtWarning);
            campo(QStringLiteral("Usuário Liberação"))->SetAsString(UsuarioAtual());
            campo(QStringLiteral("LIBERADO_PRECO_FORA_ALCADA"))->SetAsInteger(1);
        }
    }
    // 6. The table exists (for the release's company when tables belong to companies).
    QString sqlTabela = QStringLiteral(
        "SELECT TIPO_PRECO FROM VELDA_VEN.TABELA_PRECO WHERE TO_CHAR(NUMERO_TABELA) = :NUMERO_TABELA");
    // The table number is compared as text, so an entry that is not a number finds no table
    // instead of causing a conversion error in the database.
    Valores valores{{QStringLiteral("NUMERO_TABELA"), campo(QStringLiteral("Número Tabela"))->AsString()}};
    // The condition and its value are added together, because a value whose name is not in the
    // text could not be bound.
    if (TabelaPrecoDescentralizada()) {
        sqlTabela += QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
        valores.emplace_back(QStringLiteral("CODIGO_EMPRESA"), campo(QStringLiteral("CODIGO_EMPRESA"))->Value());
    }
    auto tabela = AbreConsultaLiberacao(sqlTabela, valores);
    if (tabela->IsEmpty())
        recusa(QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "),
               ui::mtError);
    // 8. Condition of the table.
    if (tabela->FieldByName(QStringLiteral("TIPO_PRECO"))->AsString() == QLatin1String("UN")) {
        campo(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Clear();
    } else if (!CondicaoValidaParaTabela(numero(d, QStringLiteral("CODIGO_CLIENTE")),
                                         numero(d, QStringLiteral("SEQUENCIAL_TABELA_PRECO")),
                                         numero(d, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")))) {
        recusa(kCondicaoInvalida, ui::mtWarning);
    }
    // 9. Planned quantity of a table that varies by unit sold.
    if (variaUnidade && numero(d, QStringLiteral("PESO_MINIMO_LIBERACAO")) <= 0)
        recusa(QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por "
                              "favor verifique."),
               ui::mtError);
    // The shown date and prices go to the columns the update object writes.
    campo(QStringLiteral("DATA_VENCIMENTO"))->SetValue(campo(QStringLiteral("Data"))->Value());
    // Copied after the checks, so that it takes the previous price recomputed above and not the
    // one the record came in with.
    campo(QStringLiteral("PRECO_ANTERIOR"))->SetValue(campo(QStringLiteral("Preço Anterior"))->Value());
    campo(QStringLiteral("PRECO_LIBERADO"))->SetValue(campo(QStringLiteral("Preço Liberado"))->Value());
}
