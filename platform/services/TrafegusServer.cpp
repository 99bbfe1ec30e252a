#include "platform/services/TrafegusServer.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

namespace services {

namespace {

using json = nlohmann::ordered_json;

// The code key each registration answers with, and the member holding its key.
struct Entidade {
    const char* nome;
    const char* codigo;
    const char* chave;
};
constexpr Entidade kEntidades[] = {{"veiculo", "codigo_veiculo", "placa"},
                                   {"motorista", "codigo_motorista", "cpf_motorista"},
                                   {"ajudante", "codigo_embarcador", "cpf_ajudante"},
                                   {"transportador", "codigo_transportador", "documento_transportador"}};

const Entidade* entidadeDe(const std::string& nome) {
    for (const auto& e : kEntidades)
        if (nome == e.nome) return &e;
    return nullptr;
}

void responde(HttpExchange& x, int status, const json& corpo) {
    x.status = status;
    x.contentType = "application/json";
    x.answer = corpo.dump();
}

}  // namespace

TrafegusServer::TrafegusServer(std::string usuario, std::string senha, std::string aplicacao)
    : usuario_(std::move(usuario)), senha_(std::move(senha)), aplicacao_(std::move(aplicacao)) {}

TrafegusServer::~TrafegusServer() { Stop(); }

void TrafegusServer::Start() {
    server_.Start([this](HttpExchange& x) { Atende(x); });
}

void TrafegusServer::Stop() {
    if (server_.Running()) server_.Stop();
}

void TrafegusServer::Conhece(const std::string& entidade, const std::string& chave, const std::string& codigo) {
    std::lock_guard<std::mutex> lock(mutex_);
    conhecidos_[{entidade, chave}] = codigo;
}

void TrafegusServer::Enfileira(const std::string& metodo, const std::string& caminho, int status,
                               const std::string& corpo, HttpExchange::Drop drop) {
    std::lock_guard<std::mutex> lock(mutex_);
    filas_[{metodo, caminho}].push_back(RespostaRoteirizada{status, "application/json", corpo, drop});
}

void TrafegusServer::Atende(HttpExchange& x) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string esperado =
        "Basic " + QByteArray::fromStdString(usuario_ + ":" + senha_).toBase64().toStdString();
    if (x.Header("Authorization") != esperado || x.Header("X-App-Trafegus") != aplicacao_) {
        responde(x, 401, json{{"mensagem", json::array({"Acesso negado"})}});
        return;
    }
    auto fila = filas_.find({x.method, x.path});
    if (fila != filas_.end() && !fila->second.empty()) {
        const RespostaRoteirizada r = fila->second.front();
        fila->second.pop_front();
        x.status = r.status;
        x.contentType = r.contentType;
        x.answer = r.corpo;
        x.drop = r.drop;
        return;
    }
    const std::string prefixo = "/api/";
    if (x.path.rfind(prefixo, 0) != 0) {
        responde(x, 404, json{{"mensagem", json::array({"Recurso inexistente"})}});
        return;
    }
    const std::string resto = x.path.substr(prefixo.size());
    const auto barra = resto.find('/');
    const std::string nome = resto.substr(0, barra);
    const std::string chave = barra == std::string::npos ? std::string() : resto.substr(barra + 1);

    if (nome == "viagem") {
        if (x.method == "POST") {
            const json doc = json::parse(x.body, nullptr, false);
            if (doc.is_discarded() || !doc.contains("viagem") || !doc["viagem"].is_array() || doc["viagem"].empty() ||
                !doc["viagem"][0].is_object() || doc["viagem"][0].empty()) {
                responde(x, 200, json{{"mensagem", json::array({"Viagem sem dados"})}});
                return;
            }
            responde(x, 200, json{{"cod_viagem", std::to_string(++proximo_)}});
            return;
        }
        if (x.method == "PUT" && chave.size() > 7 && chave.substr(chave.size() - 7) == "/status") {
            responde(x, 201, json{{"mensagem", json::array({"Status alterado"})}});
            return;
        }
    }
    const Entidade* e = entidadeDe(nome);
    if (!e) {
        responde(x, 404, json{{"mensagem", json::array({"Recurso inexistente"})}});
        return;
    }
    if (x.method == "GET") {
        auto it = conhecidos_.find({nome, chave});
        if (it == conhecidos_.end())
            responde(x, 200, json::object());
        else
            responde(x, 200, json{{"codigo", it->second}});
        return;
    }
    if (x.method == "POST") {
        const json doc = json::parse(x.body, nullptr, false);
        if (doc.is_discarded() || !doc.contains(nome) || !doc[nome].is_array() || doc[nome].empty()) {
            responde(x, 400, json{{"error", json::array({"Documento inválido"})}});
            return;
        }
        const json& item = doc[nome][0];
        json erros = json::array();
        for (auto it = item.begin(); it != item.end(); ++it)
            if (!it.value().is_string() || it.value().get<std::string>().empty())
                erros.push_back("Campo " + it.key() + " obrigatório");
        if (!erros.empty()) {
            responde(x, 200, json{{"error", erros}});
            return;
        }
        const std::string codigo = std::to_string(++proximo_);
        conhecidos_[{nome, item.value(e->chave, std::string())}] = codigo;
        responde(x, 200, json{{e->codigo, codigo}});
        return;
    }
    responde(x, 405, json{{"mensagem", json::array({"Método não permitido"})}});
}

}  // namespace services
