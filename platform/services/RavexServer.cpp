#include "platform/services/RavexServer.h"

#include <nlohmann/json.hpp>

namespace services {

namespace {

using json = nlohmann::ordered_json;

void responde(HttpExchange& x, int status, const json& corpo) {
    x.status = status;
    x.contentType = "application/json";
    x.answer = corpo.dump();
}

// A queued reply for the exchange's method and path, when there is one.
bool daFila(std::map<std::pair<std::string, std::string>, std::deque<RespostaRoteirizada>>& filas, HttpExchange& x) {
    auto fila = filas.find({x.method, x.path});
    if (fila == filas.end() || fila->second.empty()) return false;
    const RespostaRoteirizada r = fila->second.front();
    fila->second.pop_front();
    x.status = r.status;
    x.contentType = r.contentType;
    x.answer = r.corpo;
    x.drop = r.drop;
    return true;
}

}  // namespace

RavexServer::RavexServer(std::string usuario, std::string senha)
    : usuario_(std::move(usuario)), senha_(std::move(senha)) {}
RavexServer::~RavexServer() { Stop(); }
void RavexServer::Start() {
    server_.Start([this](HttpExchange& x) { Atende(x); });
}
void RavexServer::Stop() {
    if (server_.Running()) server_.Stop();
}
void RavexServer::Enfileira(const std::string& metodo, const std::string& caminho, int status, const std::string& corpo) {
    std::lock_guard<std::mutex> lock(mutex_);
    filas_[{metodo, caminho}].push_back(RespostaRoteirizada{status, "application/json", corpo, HttpExchange::Drop::None});
}
std::string RavexServer::UltimoToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tokens_ == 0 ? std::string() : "ravex-token-" + std::to_string(tokens_);
}

void RavexServer::Atende(HttpExchange& x) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (daFila(filas_, x)) return;
    if (x.method == "POST" && x.path == "/ravex/token") {
        if (x.FormField("grant_type") != "password" || x.FormField("username") != usuario_ ||
            x.FormField("password") != senha_) {
            responde(x, 400, json{{"error", "invalid_grant"}});
            return;
        }
        responde(x, 200, json{{"access_token", "ravex-token-" + std::to_string(++tokens_)},
                              {"token_type", "bearer"},
                              {"expires_in", 7200}});
        return;
    }
    // Signed with a token it gave: a lookup finds nothing, a send or a cancellation is taken with a new id.
    const std::string assinatura = x.Header("Authorization");
    const bool assinado = tokens_ > 0 && assinatura.rfind("Bearer ravex-token-", 0) == 0 &&
                          std::stoi(assinatura.substr(19).empty() ? "0" : assinatura.substr(19)) <= tokens_;
    if (!assinado) {
        responde(x, 401, json{{"success", "false"}, {"message", "Token inválido"}});
        return;
    }
    if (Planejador(x)) return;
    if (x.method == "GET") {
        responde(x, 200, json{{"success", "false"}, {"message", "Registro não encontrado"}});
        return;
    }
    if (x.method == "POST" || x.method == "PUT") {
        responde(x, 200, json{{"success", "true"}, {"data", std::to_string(++ids_)}});
        return;
    }
    responde(x, 404, json{{"success", "false"}, {"message", "Recurso inexistente"}});
}

void RavexServer::PlacaRoteirizacao(const std::string& placa) {
    std::lock_guard<std::mutex> lock(mutex_);
    placa_ = placa;
}

namespace {
bool Termina(const std::string& texto, const std::string& fim) {
    return texto.size() >= fim.size() && texto.compare(texto.size() - fim.size(), fim.size(), fim) == 0;
}
}  // namespace

bool RavexServer::Planejador(HttpExchange& x) {
    const std::string& p = x.path;
    const auto estados = p.find("/estados/");
    if (x.method == "GET" && estados != std::string::npos) {
        // A state is found by its letters and country, a city by its state and name.
        const std::string chave = p.substr(estados);
        auto& id = lugares_[chave];
        if (id.empty()) id = std::to_string(++ids_);
        responde(x, 200, json{{"success", "true"}, {"id", id}});
        return true;
    }
    if (x.method == "POST" && Termina(p, "/pedidos")) {
        const json corpo = json::parse(x.body, nullptr, false);
        if (corpo.is_object() && corpo.contains("numero")) pedidos_.push_back(corpo["numero"]);
        return false;  // answered with a new id as any send
    }
    const std::string prefixo = "/roteirizacoes";
    const auto r = p.find(prefixo);
    if (x.method != "GET" || r == std::string::npos) return false;
    const std::string resto = p.substr(r + prefixo.size());
    if (resto.empty()) {
        // The orders registered since the last query, planned as one route on the configured plate.
        json rotas = json::array();
        if (!pedidos_.empty()) {
            const std::string id = std::to_string(++ids_);
            rotas_[id] = pedidos_;
            pedidos_.clear();
            rotas.push_back(json{{"id", id},
                                 {"veiculo", json{{"id", "1"}, {"Placa", placa_}}},
                                 {"distanciaAjustadaemMetros", "48250"}});
        }
        responde(x, 200, json{{"success", "true"}, {"data", rotas}});
        return true;
    }
    if (Termina(resto, "/itens")) {
        const std::string id = resto.substr(1, resto.size() - 1 - std::string("/itens").size());
        const auto rota = rotas_.find(id);
        if (rota == rotas_.end()) {
            responde(x, 200, json{{"success", "false"}, {"message", "Roteirização não encontrada"}});
            return true;
        }
        json itens = json::array();
        int ordem = 0;
        for (const json& numero : rota->second)
            itens.push_back(json{{"pedido", json{{"numero", numero}, {"ordemCarregamento", ++ordem}}}});
        responde(x, 200, json{{"success", "true"}, {"id", id}, {"data", itens}});
        return true;
    }
    return false;
}

PathfindServer::PathfindServer(std::string operacao, std::string usuario, std::string uuid)
    : operacao_(std::move(operacao)), usuario_(std::move(usuario)), uuid_(std::move(uuid)) {}
PathfindServer::~PathfindServer() { Stop(); }
void PathfindServer::Start() {
    server_.Start([this](HttpExchange& x) { Atende(x); });
}
void PathfindServer::Stop() {
    if (server_.Running()) server_.Stop();
}
void PathfindServer::Enfileira(const std::string& metodo, const std::string& caminho, int status,
                               const std::string& corpo) {
    std::lock_guard<std::mutex> lock(mutex_);
    filas_[{metodo, caminho}].push_back(RespostaRoteirizada{status, "application/json", corpo, HttpExchange::Drop::None});
}
std::string PathfindServer::UltimoToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return tokens_ == 0 ? std::string() : "pathfind-token-" + std::to_string(tokens_);
}

void PathfindServer::Atende(HttpExchange& x) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (daFila(filas_, x)) return;
    if (x.method == "POST" && x.path == "/pathfind/token") {
        const json corpo = json::parse(x.body, nullptr, false);
        if (corpo.is_discarded() || !corpo.is_object() || corpo.value("operationCode", "") != operacao_ ||
            corpo.value("userCode", "") != usuario_ || corpo.value("uuid", "") != uuid_) {
            responde(x, 401, json{{"message", "Usuário ou uuid inválido"}});
            return;
        }
        responde(x, 200, json{{"token", "pathfind-token-" + std::to_string(++tokens_)}});
        return;
    }
    // The load and release walk of a route, for a signed request.
    const std::string prefixo = "/pathfind/rotas/";
    const bool assinado = tokens_ > 0 && x.Header("Authorization").rfind("Bearer pathfind-token-", 0) == 0;
    if (assinado && x.method == "POST" && x.path == "/pathfind/carregamento") {
        const json corpo = json::parse(x.body, nullptr, false);
        if (corpo.is_discarded() || !corpo.is_array() || corpo.empty()) {
            responde(x, 400, json{{"message", "Carregamento inválido"}});
            return;
        }
        responde(x, 200, json{{"message", "Carregamento confirmado"}});
        return;
    }
    if (assinado && x.path.rfind(prefixo, 0) == 0) {
        const std::string resto = x.path.substr(prefixo.size());
        const auto barra = resto.find('/');
        const std::string rota = resto.substr(0, barra);
        const std::string acao = barra == std::string::npos ? std::string() : resto.substr(barra + 1);
        std::string& estado = rotas_[rota];
        if (acao == "liberacao" && x.method == "POST") {
            estado = "DONE";
            responde(x, 202, json{{"status", "PENDING"}});
            return;
        }
        if (acao == "liberacao" && x.method == "GET") {
            responde(x, 200, json{{"status", estado.empty() ? "PENDING" : estado}});
            return;
        }
        if (acao == "reversao" && x.method == "POST") {
            if (estado != "DONE") {
                responde(x, 400, json{{"status", estado.empty() ? "PENDING" : estado}});
                return;
            }
            estado.clear();
            responde(x, 200, json{{"status", "REVERTED"}});
            return;
        }
    }
    responde(x, 404, json{{"message", "Recurso inexistente"}});
}

}  // namespace services
