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

void SefazServer::DefineInutilizacao(const RespostaInutilizacao& resposta) {
    std::lock_guard lock(mutex_);
    inutilizacao_ = resposta;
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

namespace {

// The failures every service can be scripted with; false when the reply is to be built normally.
bool AtendeFalha(HttpExchange& exchange, SefazServer::Falha falha, const QString& codigo,
                 const QString& motivo) {
    switch (falha) {
        case SefazServer::Falha::Http500:
            exchange.status = 500;
            exchange.contentType = "text/plain";
            exchange.answer = "Internal Server Error";
            return true;
        case SefazServer::Falha::XmlMalformado:
            exchange.answer = "<retConsStatServ><cStat>" + codigo.toStdString() + "</cStat><xMotivo>";
            return true;
        case SefazServer::Falha::Excecao:
            exchange.contentType = "text/plain";
            exchange.answer = "Exception: " + motivo.toStdString();
            return true;
        case SefazServer::Falha::Nenhuma:
            break;
    }
    return false;
}

QString Agora() {
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

}  // namespace

void SefazServer::Atende(HttpExchange& exchange) {
    const QStringList partes =
        QString::fromStdString(exchange.path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    exchange.contentType = "text/xml; charset=utf-8";
    const QString servico = partes.size() == 3 ? partes[2] : QString();
    const QString documento = partes.size() == 3 ? partes[0].toLower() : QString();
    if (servico == QLatin1String("inutilizacao") && documento == QLatin1String("nfe")) {
        RespostaInutilizacao resposta;
        {
            std::lock_guard lock(mutex_);
            resposta = inutilizacao_;
        }
        if (AtendeFalha(exchange, resposta.falha, resposta.codigo, resposta.motivo)) return;
        const QString protocolo =
            resposta.protocolo.isEmpty()
                ? QString()
                : QStringLiteral("<nProt>%1</nProt>").arg(resposta.protocolo.toHtmlEscaped());
        exchange.answer =
            QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?><retInutNFe versao=\"4.00\"><infInut>"
                "<tpAmb>2</tpAmb><verAplic>SEFAZ-STANDIN</verAplic><cStat>%1</cStat>"
                "<xMotivo>%2</xMotivo><dhRecbto>%3</dhRecbto>%4</infInut></retInutNFe>")
                .arg(resposta.codigo.toHtmlEscaped(), resposta.motivo.toHtmlEscaped(), Agora(), protocolo)
                .toStdString();
        return;
    }
    if (servico != QLatin1String("status")) {
        exchange.status = 404;
        exchange.contentType = "text/plain";
        exchange.answer = "servico desconhecido";
        return;
    }
    RespostaStatus resposta;
    {
        std::lock_guard lock(mutex_);
        const auto it = status_.find(Chave(documento, partes[1]));
        if (it != status_.end()) resposta = it->second;
    }
    if (AtendeFalha(exchange, resposta.falha, resposta.codigo, resposta.motivo)) return;
    const QString raiz = RaizStatus(documento);
    exchange.answer =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><%1 versao=\"4.00\"><tpAmb>2</tpAmb>"
            "<verAplic>SEFAZ-STANDIN</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo>"
            "<dhRecbto>%4</dhRecbto></%1>")
            .arg(raiz, resposta.codigo.toHtmlEscaped(), resposta.motivo.toHtmlEscaped(), Agora())
            .toStdString();
}

}  // namespace services
