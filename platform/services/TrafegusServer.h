#pragma once
// Stand-in of the Trafegus trip risk-management API, under "/api/": vehicles, drivers, assistants and
// carriers searched by key (GET .../<key>: {"codigo":...} when known, {} when not) and registered
// (POST of {"<entity>":[{...}]}: the entity's code key, or an "error" list when a member is empty), trips
// inserted (POST /api/viagem: {"cod_viagem":...}) and their status changed (PUT /api/viagem/<id>/status:
// 201). Every request must carry basic authentication with the stand-in's user and password and the
// X-App-Trafegus header with its application code, else 401. A test queues other replies per method and
// path (a 404, a 500, a 200 to a status change, a "mensagem" list, a dropped connection).

#include <map>
#include <mutex>
#include <string>

#include "platform/services/LocalServer.h"
#include "platform/services/ScriptedServer.h"

namespace services {

class TrafegusServer {
  public:
    TrafegusServer(std::string usuario = "trafegus", std::string senha = "segredo", std::string aplicacao = "101");
    ~TrafegusServer();
    void Start();
    void Stop();
    bool Running() const { return server_.Running(); }
    QString BaseUrl() const { return server_.BaseUrl(); }
    // The API's address ("http://127.0.0.1:<port>/api/").
    QString ApiUrl() const { return server_.BaseUrl() + QStringLiteral("/api/"); }

    // Known entities: "veiculo" by plate, "motorista" and "ajudante" by CPF, "transportador" by document.
    void Conhece(const std::string& entidade, const std::string& chave, const std::string& codigo);
    // The next request of that method and path gets this reply instead.
    void Enfileira(const std::string& metodo, const std::string& caminho, int status, const std::string& corpo,
                   HttpExchange::Drop drop = HttpExchange::Drop::None);

    std::vector<HttpExchange> Received() const { return server_.Received(); }
    void ClearReceived() { server_.ClearReceived(); }

  private:
    void Atende(HttpExchange& exchange);
    LocalServer server_;
    std::string usuario_, senha_, aplicacao_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::deque<RespostaRoteirizada>> filas_;
    std::map<std::pair<std::string, std::string>, std::string> conhecidos_;
    int proximo_ = 900;
};

}  // namespace services
