#include "platform/services/WebhookServer.h"

namespace services {

namespace {
std::string textoJson(const std::string& s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        r += c;
    }
    return r + "\"";
}
}  // namespace

WebhookServer::WebhookServer() {
    server_.Padrao({200, "application/json", "{\"status\":\"OK\",\"message\":\"Recebido\"}",
                    HttpExchange::Drop::None});
}

void WebhookServer::RespondeOk(const std::string& caminho, const std::string& mensagem) {
    server_.Enfileira("POST", caminho,
                      {200, "application/json", "{\"status\":\"OK\",\"message\":" + textoJson(mensagem) + "}",
                       HttpExchange::Drop::None});
}

void WebhookServer::RespondeErro(const std::string& caminho, const std::string& mensagem) {
    server_.Enfileira("POST", caminho,
                      {200, "application/json", "{\"status\":\"ERRO\",\"mensagem\":" + textoJson(mensagem) + "}",
                       HttpExchange::Drop::None});
}

void WebhookServer::RespondeStatus(const std::string& caminho, int status, const std::string& corpo) {
    server_.Enfileira("POST", caminho, {status, "application/json", corpo, HttpExchange::Drop::None});
}

void WebhookServer::RespondeTexto(const std::string& caminho, const std::string& corpo) {
    server_.Enfileira("POST", caminho, {200, "application/json", corpo, HttpExchange::Drop::None});
}

void WebhookServer::DerrubaConexao(const std::string& caminho) {
    server_.Enfileira("POST", caminho, {200, "application/json", "", HttpExchange::Drop::BeforeReply});
}

}  // namespace services
