#pragma once
// Stand-in of the card acquirer's checkout API: the replies of the token, link, payment, capture and
// void paths are queued by the test (a 404 with an empty body unless queued); every request is kept.

#include <string>

#include "platform/services/ScriptedServer.h"

namespace services {

class CieloCheckoutServer {
  public:
    void Start() { server_.Start(); }
    void Stop() { server_.Stop(); }
    QString BaseUrl() const { return server_.BaseUrl(); }

    // {"access_token":token,"token_type":"Bearer","expires_in":segundos} for the next POST to caminho.
    void RespondeToken(const std::string& caminho, const std::string& token, int segundos);
    // The next request of that method and path gets status and body (JSON).
    void Responde(const std::string& metodo, const std::string& caminho, int status, const std::string& corpo);
    // {"status":n}, as capture and void answer.
    void RespondeStatusPagamento(const std::string& caminho, int status);

    std::vector<HttpExchange> Received() const { return server_.Received(); }
    ScriptedServer& Roteiro() { return server_; }

  private:
    ScriptedServer server_;
};

}  // namespace services
