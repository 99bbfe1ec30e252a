#include "integrations/webhooks/Webhooks.API.Reclassificacao.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/U_DataModule_Library.h"
#include "integrations/console/Webhooks.API.Conn.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace {

const QString kApi = QStringLiteral("CorvanaWebhooks");
const QString kRecurso = QStringLiteral("Reclassificacao");

// Loading list: the orders with an item whose entry movement is of a product with an EFD item type and
// which has a lot row.
const char* kCabecalhoFat =
    "SELECT P.CODIGO_EMPRESA \"codigo_empresa\", P.DATA_EMISSAO \"data\",\n"
    "       'ROM' || P.SEQUENCIAL_ROMANEIO \"documento\"\n"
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
    " ORDER BY 2, 3";

const char* kItensFat =
    "SELECT * FROM (\n"
    "SELECT TO_CHAR(PL.CODIGO_PRODUTO) \"codigo_produto_origem\",\n"
    "       L.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_origem\", ' ' \"id_endereco_origem\",\n"
    "       TO_CHAR(PE.CODIGO_PRODUTO) \"codigo_produto_destino\",\n"
    "       L.CODIGO_ALMOXARIFADO \"codigo_almoxarifado_destino\", ' ' \"id_endereco_destino\",\n"
    "       COUNT(*) \"quantidade\", SUM(L.PESO) \"peso\"\n"
    "  FROM VELDA_VEN.PEDIDO P\n"
    "  JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
    "  JOIN VELDA_VEN.CONTA_CORRENTE_PRODUTO CCP ON CCP.SEQUENCIAL_CONTA_CORRENTE_PROD = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
    "  JOIN VELDA_VEN.PRODUTO PE ON PE.SEQUENCIAL_PRODUTO = CCP.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PE.CODIGO_MATERIAL\n"
    "  JOIN VELDA_FIS.TIPO_ITEM_EFD TE ON TE.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD\n"
    "  JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
    "  JOIN VELDA_VEN.PRODUTO PL ON PL.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    " WHERE :tipo = 'FAT' AND P.SEQUENCIAL_ROMANEIO = :id_reclassificacao\n"
    " GROUP BY PL.CODIGO_PRODUTO, PE.CODIGO_PRODUTO, L.CODIGO_ALMOXARIFADO)\n"
    " WHERE \"codigo_produto_origem\" <> \"codigo_produto_destino\"\n"
    " ORDER BY \"codigo_produto_origem\", \"codigo_produto_destino\"";

nlohmann::ordered_json numero(const data::Field& f) {
    if (f.IsNull()) return 0;
    const double v = f.AsFloat();
    if (std::floor(v) == v && std::fabs(v) < 9e15) return static_cast<long long>(v);
    return v;
}

nlohmann::ordered_json texto(const data::Field& f) {
    return f.IsNull() ? std::string() : f.AsString().toStdString();
}

}  // namespace

TReclassificacao::TReclassificacao() = default;
TReclassificacao::~TReclassificacao() = default;

std::unique_ptr<data::Query> TReclassificacao::Cabecalho(double id, const QString& tipo) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QString::fromUtf8(kCabecalhoFat));
    Q->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
    Q->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    Q->Open();
    return Q;
}

std::unique_ptr<data::Query> TReclassificacao::Itens(double id, const QString& tipo) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QString::fromUtf8(kItensFat));
    Q->ParamByName(QStringLiteral("id_reclassificacao"))->SetAsFloat(id);
    Q->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    Q->Open();
    return Q;
}

void TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                            QString& resultado, const QString& AJsonRetorno,
                                            const QString& ATipoReclassificacao) {
    resultado = Post_Reclassificacao(AId_Reclassificacao, AOperacao, ATipoReclassificacao, AJsonRetorno);
}

QString TReclassificacao::Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                               const QString& ATipoReclassificacao, const QString& AJsonRetorno) {
    // The client's connection and the enablement check fail to the caller.
    TConexao conexao;
    if (!conexao.RecursoHabilitado(kApi, kRecurso)) return QStringLiteral("OK");
    try {
        bool ok = false;
        double id = AId_Reclassificacao.trimmed().toDouble(&ok);
        if (!ok) id = 0;
        auto cabecalho = Cabecalho(id, ATipoReclassificacao);
        if (cabecalho->IsEmpty()) return QStringLiteral("OK");
        auto itens = Itens(id, ATipoReclassificacao);
        if (itens->IsEmpty())
            return QStringLiteral("Não foi encontrado o item para a Reclassificacao informada: ") + AId_Reclassificacao;

        const QString operacao = conexao.RetornaOperacao(AOperacao);
        const QString servico = conexao.RetornaNomeServico(kApi, kRecurso);

        nlohmann::ordered_json dados;
        cabecalho->First();
        dados["codigo_empresa"] = numero(*cabecalho->FieldByName(QStringLiteral("codigo_empresa")));
        const data::Field& data = *cabecalho->FieldByName(QStringLiteral("data"));
        dados["data"] = data.IsNull() ? nlohmann::ordered_json()
                                      : nlohmann::ordered_json(data.AsDateTime()
                                                                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                                   .toStdString());
        dados["documento"] = texto(*cabecalho->FieldByName(QStringLiteral("documento")));
        nlohmann::ordered_json lista = nlohmann::ordered_json::array();
        for (itens->First(); !itens->Eof(); itens->Next()) {
            nlohmann::ordered_json item;
            item["codigo_produto_origem"] = texto(*itens->FieldByName(QStringLiteral("codigo_produto_origem")));
            item["codigo_almoxarifado_origem"] =
                numero(*itens->FieldByName(QStringLiteral("codigo_almoxarifado_origem")));
            item["id_endereco_origem"] = texto(*itens->FieldByName(QStringLiteral("id_endereco_origem")));
            item["codigo_produto_destino"] = texto(*itens->FieldByName(QStringLiteral("codigo_produto_destino")));
            item["codigo_almoxarifado_destino"] =
                numero(*itens->FieldByName(QStringLiteral("codigo_almoxarifado_destino")));
            item["id_endereco_destino"] = texto(*itens->FieldByName(QStringLiteral("id_endereco_destino")));
            item["quantidade"] = numero(*itens->FieldByName(QStringLiteral("quantidade")));
            item["peso"] = numero(*itens->FieldByName(QStringLiteral("peso")));
            lista.push_back(std::move(item));
        }
        dados["itens"] = std::move(lista);

        nlohmann::ordered_json documento;
        documento["documento"] = "Reclassificacao";
        documento["operacao"] = operacao.toStdString();
        documento["id_integracao"] = static_cast<long long>(id);
        documento["dados"] = std::move(dados);

        int status = 0;
        // Always a POST: "operacao" tells the service what happened.
        return conexao.RequestJson(kApi, QStringLiteral("I"), servico, AId_Reclassificacao, documento, status,
                                   AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}
