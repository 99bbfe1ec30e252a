/*
 * Turns one product reclassification in the database into a JSON document and sends it through
 * TConexao. A type word picks one of four branches in two parallel queries: kCabecalho decides
 * whether the document counts as a reclassification, and kItens gives its movements from an origin
 * product to a destination product. Post_Reclassificacao checks that the resource is enabled,
 * reads the header, then the items, and only then builds and sends the JSON. Both queries take the
 * same two parameters and type words, so a new type needs a branch in each. The class holds no
 * fields; queries and connection live for one call.
 */
#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/U_DataModule_Library.h"
#include "integrations/console/Webhooks.API.Conn.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace {

// The same pair of names serves the enablement check, the lookup of the service name and, for the
// API, the request itself, so the three stay in step.
const QString kApi = QStringLiteral("CorvanaWebhooks");
// The document's own "documento" member is a separate literal further down; changing this name
// does not change that one.
const QString kRecurso = QStringLiteral("Reclassificacao");

// The document's header: one branch per type, each yielding rows only for its own type word.
const char* kCabecalho =
    "SELECT * FROM (\n"
    // Production order of reclassification: the table, when its orders, items, lots and the order
    // product's EFD material join.
    "SELECT T.CODIGO_EMPRESA \"codigo_empresa\", T.DATA_CRIACAO \"data\", 'OP' || T.ID_TABELA_PCP \"documento\"\n"
    "  FROM VELDA_PCP.TABELA_PCP T\n"
    " WHERE :tipo = 'OP' AND T.ID_TABELA_PCP = :id_reclassificacao AND T.OPERACAO = 'C'\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_PCP.ORDEM_PRODUCAO O\n"
    "                 JOIN VELDA_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "                 JOIN VELDA_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "                 JOIN VELDA_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "                 JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP\n"
    "                                               AND LE.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "                 JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PO.CODIGO_MATERIAL\n"
    "                 JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP)\n"
    "UNION ALL\n"
    // Incoming note that reclassifies: a reception of the note whose item product has a composition
    // relative whose parent's material is among the note's materials.
    "SELECT N.CODIGO_EMPRESA, N.DATA_ENTRADA, 'NE' || N.SEQUENCIAL_NOTA_ENTRADA\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    " WHERE :tipo = 'NF' AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_VEN.RECEPCAO_PRODUTO R\n"
    "                 JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE\n"
    "                 JOIN VELDA_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO\n"
    "                 JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO_FILHO = IR.SEQUENCIAL_PRODUTO\n"
    "                                            OR C.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO\n"
    "                 JOIN VELDA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
    "                WHERE R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE\n"
    "                  AND F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "                  AND PP.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM VELDA_MAT.ITEM_ENTRADA IE\n"
    "                                              WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA))\n"
    "UNION ALL\n"
    // Loading list: the orders with an item whose entry movement is of a product with an EFD item type
    // and which has a lot row.
    "SELECT P.CODIGO_EMPRESA, P.DATA_EMISSAO, 'ROM' || P.SEQUENCIAL_ROMANEIO\n"
    "  FROM VELDA_VEN.PEDIDO P\n"
    " WHERE :tipo = 'FAT' AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I\n"
    "                 JOIN VELDA_VEN.CONTA_CORRENTE_PRODUTO CCP\n"
    "                   ON CCP.SEQUENCIAL_CONTA_CORRENTE_PROD = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "                 JOIN VELDA_VEN.PRODUTO PE ON PE.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO\n"
    "                 JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PE.CODIGO_MATERIAL\n"
    "                 JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    "                 JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    "                WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)\n"
    "UNION ALL\n"
    // Production order with product composition: an order of the table whose product is a composition
    // parent and which has a boning weighing.
    "SELECT T.CODIGO_EMPRESA, T.DATA_CRIACAO, 'EP' || T.ID_TABELA_PCP\n"
    "  FROM VELDA_PCP.TABELA_PCP T\n"
    " WHERE :tipo = 'EP' AND T.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_PCP.ORDEM_PRODUCAO O\n"
    "                WHERE O.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "                  AND EXISTS (SELECT 1 FROM VELDA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO)\n"
    "                  AND EXISTS (SELECT 1 FROM VELDA_PEC.PESAGEM_DESOSSA PD\n"
    "                               WHERE PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO)))\n"
    " ORDER BY 2, 3";

// The document's items, grouped by origin, destination and warehouse; an item whose origin is its
// destination moves nothing and is left out.
const char* kItens =
    "SELECT * FROM (\n"
    "SELECT TO_CHAR(PO.CODIGO_PRODUTO) \"codigo_produto_origem\",\n"
    "       LE.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_origem\", ' ' \"id_endereco_origem\",\n"
    "       TO_CHAR(PI.CODIGO_PRODUTO) \"codigo_produto_destino\",\n"
    "       LE.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_destino\", ' ' \"id_endereco_destino\",\n"
    "       COUNT(*) \"quantidade\", SUM(LE.PESO) \"peso\"\n"
    "  FROM VELDA_PCP.TABELA_PCP T\n"
    "  JOIN VELDA_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN VELDA_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "  JOIN VELDA_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_TABELA_PCP = IT.ID_ITEM_TABELA_PCP\n"
    "                                AND LE.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PO.CODIGO_MATERIAL\n"
    "  JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    " WHERE :tipo = 'OP' AND T.ID_TABELA_PCP = :id_reclassificacao AND T.OPERACAO = 'C'\n"
    " GROUP BY PO.CODIGO_PRODUTO, PI.CODIGO_PRODUTO, LE.CODIGO_ALMOXARIFADO\n"
    "UNION ALL\n"
    "SELECT X.ORIGEM, X.CODIGO_ALMOXARIFADO, ' ', X.DESTINO, X.CODIGO_ALMOXARIFADO, ' ',\n"
    "       SUM(X.QUANTIDADE), SUM(X.PESO)\n"
    "  FROM (SELECT TO_CHAR((SELECT MAX(PP.CODIGO_MATERIAL) FROM VELDA_VEN.COMPOSICAO C\n"
    "                          JOIN VELDA_VEN.PRODUTO PP ON PP.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO\n"
    "                         WHERE (C.SEQUENCIAL_PRODUTO_FILHO = PI.SEQUENCIAL_PRODUTO\n"
    "                                OR C.SEQUENCIAL_PRODUTO = PI.SEQUENCIAL_PRODUTO)\n"
    "                           AND PP.CODIGO_MATERIAL IN (SELECT IE.CODIGO_MATERIAL FROM VELDA_MAT.ITEM_ENTRADA IE\n"
    "                                                       WHERE IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)))\n"
    "                   ORIGEM,\n"
    "               TO_CHAR(PI.CODIGO_MATERIAL) DESTINO, IR.CODIGO_ALMOXARIFADO,\n"
    "               CASE WHEN PI.ROMANEIO_COMPOSICAO = 1\n"
    "                    THEN (SELECT SUM(C2.QUANTIDADE) FROM VELDA_VEN.COMPOSICAO C2\n"
    "                           WHERE C2.SEQUENCIAL_PRODUTO = PI.SEQUENCIAL_PRODUTO)\n"
    "                    WHEN NVL(PI.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1\n"
    "                    WHEN NVL(IR.QUANTIDADE, 0) = 0 THEN 1\n"
    "                    ELSE IR.QUANTIDADE END QUANTIDADE,\n"
    "               IR.PESO\n"
    "          FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "          JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "          JOIN VELDA_VEN.RECEPCAO_PRODUTO R ON R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE\n"
    "                                           AND R.ID_ENTIDADE = F.ID_ENTIDADE\n"
    "          JOIN VELDA_VEN.ITEM_RECEPCAO_PRODUTO IR ON IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO\n"
    "          JOIN VELDA_VEN.PRODUTO PI ON PI.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO\n"
    "         WHERE :tipo = 'NF' AND N.SEQUENCIAL_NOTA_ENTRADA = :id_reclassificacao) X\n"
    " GROUP BY X.ORIGEM, X.DESTINO, X.CODIGO_ALMOXARIFADO\n"
    "UNION ALL\n"
    "SELECT TO_CHAR(PL.CODIGO_PRODUTO), L.CODIGO_ALMOXARIFADO, ' ', TO_CHAR(PE.CODIGO_PRODUTO),\n"
    "       L.CODIGO_ALMOXARIFADO, ' ', COUNT(*), SUM(L.PESO)\n"
    "  FROM VELDA_VEN.PEDIDO P\n"
    "  JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELDA_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQUENCIAL_CONTA_CORRENTE_PROD = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "  JOIN VELDA_VEN.PRODUTO PE ON PE.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PE.CODIGO_MATERIAL\n"
    "  JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    "  JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN VELDA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    " WHERE :tipo = 'FAT' AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    " GROUP BY PL.CODIGO_PRODUTO, PE.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO\n"
    "UNION ALL\n"
    "SELECT TO_CHAR(PF.CODIGO_MATERIAL), PO.CODIGO_ALMOXARIFADO, ' ', TO_CHAR(PO.CODIGO_PRODUTO),\n"
    "       PO.CODIGO_ALMOXARIFADO, ' ', COUNT(*), SUM(PD.PESO)\n"
    "  FROM VELDA_PCP.ORDEM_PRODUCAO O\n"
    "  JOIN VELDA_VEN.PRODUTO PO ON PO.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO\n"
    "  JOIN VELDA_VEN.COMPOSICAO C ON C.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_VEN.PRODUTO PF ON PF.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
    "  JOIN VELDA_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQUENCIAL_PRODUTO = PF.SEQUENCIAL_PRODUTO\n"
    "                                           AND CCP.ID_PESAGEM_DESOSSA = PD.ID_PESAGEM_DESOSSA\n"
    "  JOIN VELDA_MAT.TIPO_MOVIMENTACAO TM ON TM.ID_TIPO_MOVIMENTACAO = CCP.ID_TIPO_MOVIMENTACAO\n"
    " WHERE :tipo = 'EP' AND O.ID_TABELA_PCP = :id_reclassificacao\n"
    "   AND CCP.DOCUMENTO = O.ID_TABELA_PCP AND CCP.OPERACAO = 'S' AND CCP.QUANTIDADE > 0\n"
    "   AND CCP.QUANTIDADE2 > 0 AND TM.CLASSIFICACAO = 'R'\n"
    " GROUP BY PF.CODIGO_MATERIAL, PO.CODIGO_PRODUTO, PO.CODIGO_ALMOXARIFADO, C.CODIGO_ALMOXARIFADO)\n"
    " WHERE \"codigo_produto_origem\" <> \"codigo_produto_destino\"\n"
    " ORDER BY \"codigo_produto_origem\", \"codigo_produto_destino\"";

// Turns a numeric field into a JSON number, with null becoming 0. Whole values become integers so
// that they are written without a decimal part: 12.0 goes out as 12, while 12.5 stays 12.5.
nlohmann::ordered_json numero(const data::Field& f) {
    if (f.IsNull()) return 0;
    const double v = f.AsFloat();
    // The limit of 9e15 lies just under 2 to the power 53, up to which a double holds every whole
    // number exactly, so the cast neither overflows nor changes the value. Larger values stay
    // doubles.
    if (std::floor(v) == v && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}

// A null field becomes an empty JSON string, not a JSON null, so the member keeps its string type.
// toStdString gives UTF-8, the encoding the JSON library expects.
nlohmann::ordered_json texto(const data::Field& f) {
    return f.IsNull() ? std::string() : f.AsString().toStdString();
}

}  // namespace

TReclassificacao::TReclassificacao() = default;
TReclassificacao::~TReclassificacao() = default;

// Returns the opened header query, owned by the caller. The type word is compared exactly, so a
// word other than OP, NF, FAT or EP matches no branch and gives an empty result. The quoted
// lower-case aliases of the first branch name the columns of the whole union, and the JSON code
// looks them up by those names. The document text is a prefix joined to the key: type NF with key
// 500 gives "NE500", type FAT gives "ROM500".
std::unique_ptr<data::Query> TReclassificacao::Cabecalho(double id, const QString& tipo) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QString::fromUtf8(kCabecalho));
    Q->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
    Q->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    Q->Open();
    return Q;
}

// Returns the opened movements query, owned by the caller. In the NF branch the origin is the
// highest parent material that is also on the note, and the quantity per received item depends on
// its product. With ROMANEIO_COMPOSICAO at 1 and components of 2 and 3 it is 5. Otherwise it is 1
// when APURACAO_QUANTIDADE_EXPEDIDA or the item's own quantity is null or 0, else that quantity.
// The outer filter compares origin with destination, so a row with a null origin drops out too.
std::unique_ptr<data::Query> TReclassificacao::Itens(double id, const QString& tipo) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QString::fromUtf8(kItens));
    Q->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
    Q->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    Q->Open();
    return Q;
}

// Gives the result through a reference instead of a return value. If the other overload throws,
// the assignment does not happen and resultado keeps its former value.
void TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                            QString& resultado, const QString& AJsonRetorno,
                                            const QString& ATipoReclassificacao) {
    // The two overloads take the type and the return JSON in opposite order. Both are QString, so
    // the compiler would accept them swapped; keep this crossing when changing either signature.
    resultado = Post_Reclassificacao(AId_Reclassificacao, AOperacao, ATipoReclassificacao, AJsonRetorno);
}

// Returns a text in nearly every case: "OK", a message, or the text of an exception caught below.
// Exceptions raised before the try block still reach the caller, so a caller has to handle both
// ways of failing.
QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao, const QString& AJsonRetorno) {
    // The client's connection and the enablement check fail to the caller.
    TConexao conexao;
    // A disabled resource counts as success and ends the call before either document query is run.
    if (!conexao.RecursoHabilitado(kApi, kRecurso)) return QStringLiteral("OK");
    // From here on a std::exception from the queries, the JSON building or the request becomes the
    // returned text instead of leaving the method.
    try {
        bool ok = false;
        // Spaces around the key are accepted, so " 123 " gives 123. The number is used for the
        // query parameters and "id_integracao", while the original text goes into the message and
        // the request.
        double id = AId_Reclassificacao.trimmed().toDouble(&ok);
        if (!ok) id = 0;
        auto cabecalho = Cabecalho(id, ATipoReclassificacao);
        // No header row means that the document is not a reclassification under its type's
        // conditions, which is an ordinary outcome and not an error. Testing this first also
        // spares the items query.
        if (cabecalho->IsEmpty()) return QStringLiteral("OK");
        auto itens = Itens(id, ATipoReclassificacao);
        // The header can match while no movement is left. An OP table whose ordered product and
        // item product are both 100 passes the header's conditions, but its only item has equal
        // origin and destination and is filtered out. That case returns this message and sends
        // nothing.
        if (itens->IsEmpty())
            return QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") + AId_Reclassificacao;

        // The translated operation goes into the document, while the request further down receives
        // AOperacao as it came in.
        const QString operacao = conexao.RetornaOperacao(AOperacao);
        const QString servico = conexao.RetornaNomeServico(kApi, kRecurso);

        // ordered_json keeps members in the order they are assigned, so the order of the
        // statements below is the order in the text sent.
        nlohmann::ordered_json dados;
        // Only the first header row is used. A loading list can give one row per order; the query
        // sorts by date and then document, so the earliest order supplies the company and date,
        // while the items cover the orders of the whole list.
        cabecalho->First();
        dados["codigo_empresa"] = numero(*cabecalho->FieldByName(QStringLiteral("codigo_empresa")));
        const data::Field& data = *cabecalho->FieldByName(QStringLiteral("data"));
        // A default-constructed value is JSON null, so a missing date goes out as null and not as
        // an empty string. Both sides are wrapped in ordered_json because the conditional operator
        // needs a common type. A date reads like "2024-03-05 14:07:09", with no time zone.
        dados["data"] = data.IsNull() ? nlohmann::ordered_json()
                                      : nlohmann::ordered_json(data.AsDateTime()
                                                                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                                   .toStdString());
        dados["documento"] = texto(*cabecalho->FieldByName(QStringLiteral("documento")));
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        // Rows arrive already grouped and sorted by the query, so each one becomes exactly one
        // entry of "itens" and nothing is added up here.
        for (itens->First(); !itens->Eof(); itens->Next()) {
            nlohmann::ordered_json item;
            // Product codes are converted with TO_CHAR in the query and stay strings in the JSON;
            // warehouse codes go through numero and are sent as numbers, 0 when null.
            item["codigo_produto_origem"] = texto(*itens->FieldByName(QStringLiteral("codigo_produto_origem")));
            item["codigo_almoxarifado_origem"] =
                numero(*itens->FieldByName(QStringLiteral("codigo_almoxarifado_origem")));
            // Every branch of the items query selects a single blank for both address columns, and
            // it is passed on untrimmed.
            item["id_endereco_origem"] = texto(*itens->FieldByName(QStringLiteral("id_endereco_origem")));
            item["codigo_produto_destino"] = texto(*itens->FieldByName(QStringLiteral("codigo_produto_destino")));
            item["codigo_almoxarifado_destino"] =
                numero(*itens->FieldByName(QStringLiteral("codigo_almoxarifado_destino")));
            item["id_endereco_destino"] = texto(*itens->FieldByName(QStringLiteral("id_endereco_destino")));
            // In the OP, FAT and EP branches this is a count of joined rows and the weight is
            // their sum: three lots of 10.5, 9.5 and 10 give a quantity of 3 and a weight of 30,
            // sent as an integer because the sum is whole.
            item["quantidade"] = numero(*itens->FieldByName(QStringLiteral("quantidade")));
            item["peso"] = numero(*itens->FieldByName(QStringLiteral("peso")));
            lista.push_back(std::move(item));
        }
        // The list must be moved in before dados itself is moved into the envelope below, since
        // after that move dados no longer holds the content.
        dados["itens"] = std::move(lista);

        nlohmann::ordered_json documento;
        documento["documento"] = "Reclassificacao";
        documento["operacao"] = operacao.toStdString();
        // The cast drops the double type, so that key 1234 is written as 1234 and not as 1234.0.
        documento["id_integracao"] = static_cast<long long>(id);
        documento["dados"] = std::move(dados);

        // The status is only handed to the request and not looked at afterwards; the text that
        // RequestJson returns is the whole outcome.
        int status = 0;
        // Always a POST: "operacao" tells the service what happened.
        return conexao.RequestJson(kApi, QStringLiteral("I"), servico, AId_Reclassificacao, documento, status,
                                   AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        // The exception text is read as UTF-8, so accented messages in that encoding keep their
        // letters.
        return QString::fromUtf8(e.what());
    }
}
