// The transport-management service (Multi CTe) as the demo installation meets it: issuing its own
// protocols, tokens and CT-e, keeping them beside the installation, and answering again on the address
// the companies' API settings hold, so that a screen left open goes on working after a restart.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <algorithm>

#include "platform/hostdb/Connection.h"
#include "platform/services/MultiCTeServer.h"

namespace ferramenta {

// The companies' Multi CTe API rows.
inline QString ApisMultiCTe() {
    return QStringLiteral(
        "SELECT ID_INTEGRACAO_API_MULTI_CTE FROM VELDA_VEN.PARAMETROS WHERE ID_INTEGRACAO_API_MULTI_CTE IS NOT NULL");
}

// Sets the service up for the installation `banco` before it starts: the API's token, the port its URL
// names, the state file "<banco>.multicte.json", and protocols and tokens past every one the
// installation keeps (a state file lost or from elsewhere never makes the service repeat one).
inline void PreparaMultiCTeDemo(hostdb::Connection& conexao, const QString& banco, services::MultiCTeServer& servico) {
    servico.token = conexao
                        .selectValue(QStringLiteral("SELECT MAX(TOKEN) FROM VELDA_MAT.INTEGRACAO_API WHERE "
                                                    "ID_INTEGRACAO_API IN (") +
                                     ApisMultiCTe() + QLatin1Char(')'))
                        .toString();
    const QUrl url(conexao
                       .selectValue(QStringLiteral("SELECT MAX(URL) FROM VELDA_MAT.INTEGRACAO_API WHERE "
                                                   "ID_INTEGRACAO_API IN (") +
                                    ApisMultiCTe() + QStringLiteral(") AND URL LIKE 'http://127.0.0.1:%'"))
                       .toString());
    if (url.port() > 0) servico.PreferePorta(url.port());
    servico.emiteDocumentos = true;
    servico.DefineArquivoEstado(banco + QStringLiteral(".multicte.json"));
    const int carga = std::max(
        conexao.selectValue(QStringLiteral("SELECT MAX(PROTOCOLO_INTEGRACAO) FROM VELDA_VEN.ROMANEIO_MULTICTE")).toInt(),
        conexao.selectValue(QStringLiteral("SELECT MAX(PROTOCOLO_INTEGRACAO_CARGA) FROM VELDA_VEN.ITEM_MULTICTE")).toInt());
    const int pedido =
        conexao.selectValue(QStringLiteral("SELECT MAX(PROTOCOLO_INTEGRACAO) FROM VELDA_VEN.ITEM_MULTICTE")).toInt();
    servico.primeiroProtocoloCarga = std::max(servico.primeiroProtocoloCarga, carga + 1);
    servico.primeiroProtocoloPedido = std::max(servico.primeiroProtocoloPedido, pedido + 1);
    auto tokens = conexao.prepare(QStringLiteral("SELECT TOKEN_NF FROM VELDA_VEN.ITEM_MULTICTE WHERE TOKEN_NF IS NOT NULL"));
    tokens->execute();
    const QRegularExpression numero(QStringLiteral("^") + QRegularExpression::escape(servico.prefixoTokenNF) +
                                    QStringLiteral("(\\d+)$"));
    while (tokens->next()) {
        const auto m = numero.match(tokens->value(0).toString());
        if (m.hasMatch()) servico.proximoTokenNF = std::max(servico.proximoTokenNF, m.captured(1).toInt() + 1);
    }
}

// After it started: the API's URL set to where it answers.
inline void PublicaMultiCTeDemo(hostdb::Connection& conexao, const services::MultiCTeServer& servico) {
    hostdb::Binds binds{{"URL", servico.BaseUrl()}};
    conexao.execute(QStringLiteral("UPDATE VELDA_MAT.INTEGRACAO_API SET URL = :URL WHERE ID_INTEGRACAO_API IN (") +
                        ApisMultiCTe() + QLatin1Char(')'),
                    binds);
}

}  // namespace ferramenta
