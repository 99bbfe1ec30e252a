#pragma once
// Stand-in of the reclassification webhook service: takes the posted documents and answers
// {"status":"OK","message":...} unless a test queues another reply (an "ERRO" with "mensagem", a 403
// with an empty body, a 500, a reply without "status"/"message", a dropped connection).

#include <string>

#include "platform/services/ScriptedServer.h"

namespace services {

class WebhookServer {
  public:
    WebhookServer();
    void Start() { server_.Start(); }
    void Stop() { server_.Stop(); }
    QString BaseUrl() const { return server_.BaseUrl(); }

    // The replies of the next request to that path (e.g. "/reclassificacao").
    void RespondeOk(const std::string& caminho, const std::string& mensagem = "Recebido");
    void RespondeErro(const std::string& caminho, const std::string& mensagem);
    void RespondeStatus(const std::string& caminho, int status, const std::string& corpo = {});
    void RespondeTexto(const std::string& caminho, const std::string& corpo);
    void DerrubaConexao(const std::string& caminho);

    std::vector<HttpExchange> Received() const { return server_.Received(); }
    ScriptedServer& Roteiro() { return server_; }

  private:
    ScriptedServer server_;
};

}  // namespace services
