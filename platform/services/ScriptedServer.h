#pragma once
// A stand-in whose replies a test queues per method and path: each request takes the first reply
// queued for its method and path (the path as received, without the query), else the default reply.
// Every exchange is kept (Received()).

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/services/LocalServer.h"

namespace services {

struct RespostaRoteirizada {
    int status = 200;
    std::string contentType = "application/json";
    std::string corpo;
    HttpExchange::Drop drop = HttpExchange::Drop::None;
};

class ScriptedServer {
  public:
    ScriptedServer();
    ~ScriptedServer();
    void Start();
    void Stop();
    QString BaseUrl() const { return server_.BaseUrl(); }
    int Port() const { return server_.Port(); }

    // Queues a reply for the next request of that method (upper case) and path.
    void Enfileira(const std::string& metodo, const std::string& caminho, RespostaRoteirizada resposta);
    // What requests without a queued reply get (404 with an empty body unless set).
    void Padrao(RespostaRoteirizada resposta);
    std::vector<HttpExchange> Received() const { return server_.Received(); }
    void ClearReceived() { server_.ClearReceived(); }

  private:
    void Atende(HttpExchange& exchange);
    LocalServer server_;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, std::deque<RespostaRoteirizada>> filas_;
    RespostaRoteirizada padrao_{404, "text/plain", "", HttpExchange::Drop::None};
};

}  // namespace services
