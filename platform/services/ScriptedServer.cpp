#include "platform/services/ScriptedServer.h"

namespace services {

ScriptedServer::ScriptedServer() = default;
ScriptedServer::~ScriptedServer() { Stop(); }

void ScriptedServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void ScriptedServer::Stop() {
    if (server_.Running()) server_.Stop();
}

void ScriptedServer::Enfileira(const std::string& metodo, const std::string& caminho,
                               RespostaRoteirizada resposta) {
    std::lock_guard<std::mutex> lock(mutex_);
    filas_[{metodo, caminho}].push_back(std::move(resposta));
}

void ScriptedServer::Padrao(RespostaRoteirizada resposta) {
    std::lock_guard<std::mutex> lock(mutex_);
    padrao_ = std::move(resposta);
}

void ScriptedServer::Atende(HttpExchange& exchange) {
    RespostaRoteirizada r;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = filas_.find({exchange.method, exchange.path});
        if (it != filas_.end() && !it->second.empty()) {
            r = it->second.front();
            it->second.pop_front();
        } else {
            r = padrao_;
        }
    }
    exchange.status = r.status;
    exchange.contentType = r.contentType;
    exchange.answer = r.corpo;
    exchange.drop = r.drop;
}

}  // namespace services
