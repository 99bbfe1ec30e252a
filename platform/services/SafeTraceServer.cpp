#include "platform/services/SafeTraceServer.h"

namespace services {

SafeTraceServer::SafeTraceServer() = default;
SafeTraceServer::~SafeTraceServer() = default;

void SafeTraceServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void SafeTraceServer::Stop() {
    server_.Stop();
}

QString SafeTraceServer::Url() const {
    return server_.BaseUrl() + QLatin1String(kPath);
}

void SafeTraceServer::SetLogin(const QString& usuario, const QString& senha) {
    std::lock_guard lock(mutex_);
    usuario_ = usuario;
    senha_ = senha;
}

void SafeTraceServer::Responde(const QString& resposta) {
    std::lock_guard lock(mutex_);
    if (ultimoUsado_) respostas_.clear();
    ultimoUsado_ = false;
    respostas_.push_back(resposta);
}

std::vector<SafeTraceServer::Chamada> SafeTraceServer::Chamadas() const {
    std::lock_guard lock(mutex_);
    return chamadas_;
}

void SafeTraceServer::Atende(HttpExchange& x) {
    x.contentType = "text/plain; charset=ISO-8859-1";
    if (x.path != kPath || x.method != "POST") {
        x.status = 404;
        x.answer = "Falha: endereço desconhecido";
        return;
    }
    QString usuario, senha;
    const std::string autorizacao = x.Header("Authorization");
    if (autorizacao.rfind("Basic ", 0) == 0) {
        const QString par = QString::fromLatin1(QByteArray::fromBase64(QByteArray::fromStdString(autorizacao.substr(6))));
        usuario = par.section(QLatin1Char(':'), 0, 0);
        senha = par.section(QLatin1Char(':'), 1);
    }
    Chamada chamada{usuario, false, QString::fromLatin1(QByteArray::fromStdString(x.body))};
    QString resposta = QStringLiteral("XML recebido com sucesso");
    {
        std::lock_guard lock(mutex_);
        chamada.senhaConfere = senha == senha_;
        chamadas_.push_back(chamada);
        if (usuario != usuario_ || !chamada.senhaConfere) {
            resposta = QStringLiteral("Falha de autenticação");
        } else if (!respostas_.empty()) {
            resposta = respostas_.front();
            if (respostas_.size() > 1)
                respostas_.pop_front();
            else
                ultimoUsado_ = true;
        }
    }
    x.status = 200;
    x.answer = resposta.toLatin1().toStdString();
}

}  // namespace services
