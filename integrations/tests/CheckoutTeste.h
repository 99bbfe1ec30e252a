#pragma once
// For the tests of the checkout's callers: the acquirer's API in the integration console, pointed at a
// running stand-in, with every operation's resource (links under "links", payments under "orders") and
// a token still valid, and a charge species that uses it.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/CieloCheckoutServer.h"

namespace checkout_teste {

inline constexpr int kApi = 25120;

inline void ConfiguraCheckout(const std::function<void(const QString&)>& sql, const QString& baseUrl) {
    sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                       "VALIDADE_TOKEN) VALUES (%1, 'Cielo Checkout', '%2/api', 'loja', 'chave1', 'tok-1', "
                       "TO_DATE('31/12/2099', 'DD/MM/YYYY'))")
            .arg(kApi)
            .arg(baseUrl));
    const char* recursos[][2] = {{"CriarLinkPagamento", "links"},     {"AtualizarLinkPagamento", "links"},
                                 {"ConsultarLinkPagamento", "links"}, {"ExcluirLinkPagamento", "links"},
                                 {"ConsultarPagamentoIDLink", "links"}, {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
                                 {"CapturarTransacao", "orders"},     {"CancelarTransacao", "orders"},
                                 {"Token", "token"}};
    int id = kApi + 1;
    for (const auto& r : recursos)
        sql(QStringLiteral("INSERT INTO VELDA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                           "NOME_RECURSO, STORED_PROCEDURE) VALUES (%1, %2, '%3', '%4')")
                .arg(id++)
                .arg(kApi)
                .arg(QLatin1String(r[0]), QLatin1String(r[1])));
    sql(QStringLiteral("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET ID_INTEGRACAO_API = %1").arg(kApi));
}

// "METHOD /path" of every request the stand-in received, in order.
inline QStringList Pedidos(const services::CieloCheckoutServer& servidor) {
    QStringList r;
    for (const auto& e : servidor.Received()) r << QString::fromStdString(e.method + " " + e.target);
    return r;
}

// The error document the checkout returns for an error reply of the acquirer.
inline QString ErroExecutar(const QString& corpo) {
    return QStringLiteral("{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar ") + corpo +
           QStringLiteral("\"}");
}

}  // namespace checkout_teste
