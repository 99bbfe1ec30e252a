/*
 * Queues JSON replies by method and path on the scripted HTTP server, which hands them out as
 * requests arrive; a test must queue a reply before the request that needs it.
 */
#include "platform/services/CieloCheckoutServer.h"

namespace services {

// The token goes into the JSON unescaped, so it must not hold quotes or backslashes.
void CieloCheckoutServer::RespondeToken(const std::string& caminho, const std::string& token, int segundos) {
    server_.Enfileira("POST", caminho,
                      {200, "application/json",
                       "{\"access_token\":\"" + token + "\",\"token_type\":\"Bearer\",\"expires_in\":" +
                           std::to_string(segundos) + "}",
                       HttpExchange::Drop::None});
}

void CieloCheckoutServer::Responde(const std::string& metodo, const std::string& caminho, int status,
                                   const std::string& corpo) {
    server_.Enfileira(metodo, caminho, {status, "application/json", corpo, HttpExchange::Drop::None});
}

// Queues for PUT alone, with HTTP 200 whatever the payment status.
void CieloCheckoutServer::RespondeStatusPagamento(const std::string& caminho, int status) {
    Responde("PUT", caminho, 200, "{\"status\":" + std::to_string(status) + "}");
}

}  // namespace services
