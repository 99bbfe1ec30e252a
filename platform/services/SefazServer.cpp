#include "platform/services/SefazServer.h"

#include <QDateTime>
#include <QStringList>

namespace services {

namespace {

QString Chave(const QString& documento, const QString& endpoint) {
    return documento.toLower() + QLatin1Char('/') + endpoint.toLower();
}

QString RaizStatus(const QString& documento) {
    if (documento == QLatin1String("cte")) return QStringLiteral("retConsStatServCte");
    if (documento == QLatin1String("mdfe")) return QStringLiteral("retConsStatServMDFe");
    return QStringLiteral("retConsStatServ");
}

}  // namespace

SefazServer::SefazServer() = default;
SefazServer::~SefazServer() = default;

void SefazServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void SefazServer::Stop() {
    server_.Stop();
}

QString SefazServer::Url() const {
    return server_.BaseUrl();
}

void SefazServer::DefineStatus(const QString& documento, const QString& endpoint,
                               const RespostaStatus& resposta) {
    std::lock_guard lock(mutex_);
    status_[Chave(documento, endpoint)] = resposta;
}

std::vector<HttpExchange> SefazServer::Recebidas() const {
    return server_.Received();
}

std::vector<std::string> SefazServer::Caminhos() const {
    std::vector<std::string> caminhos;
    for (const HttpExchange& e : server_.Received()) caminhos.push_back(e.path);
    return caminhos;
}

void SefazServer::LimpaRecebidas() {
    server_.ClearReceived();
}

void SefazServer::Atende(HttpExchange& exchange) {
    const QStringList partes =
        QString::fromStdString(exchange.path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    exchange.contentType = "text/xml; charset=utf-8";
    if (partes.size() != 3 || partes[2] != QLatin1String("status")) {
        exchange.status = 404;
        exchange.contentType = "text/plain";
        exchange.answer = "servico desconhecido";
        return;
    }
    const QString documento = partes[0].toLower();
    RespostaStatus resposta;
    {
        std::lock_guard lock(mutex_);
        const auto it = status_.find(Chave(documento, partes[1]));
        if (it != status_.end()) resposta = it->second;
    }
    switch (resposta.falha) {
        case Falha::Http500:
            exchange.status = 500;
            exchange.contentType = "text/plain";
            exchange.answer = "Internal Server Error";
            return;
        case Falha::XmlMalformado:
            exchange.answer =
                "<retConsStatServ><cStat>" + resposta.codigo.toStdString() + "</cStat><xMotivo>";
            return;
        case Falha::Excecao:
            exchange.contentType = "text/plain";
            exchange.answer = "Exception: " + resposta.motivo.toStdString();
            return;
        case Falha::Nenhuma:
            break;
    }
    const QString raiz = RaizStatus(documento);
    exchange.answer = QStringLiteral(
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo>"
                          "<dhRecbto>%4</dhRecbto></%1>")
                          .arg(raiz, resposta.codigo.toHtmlEscaped(), resposta.motivo.toHtmlEscaped(),
                               QDateTime::currentDateTime().toString(Qt::ISODate))
                          .toStdString();
}

}  // namespace services
