#include "platform/services/RavexSoapServer.h"

#include <QDomDocument>
#include <QTextStream>

namespace services {

namespace {

std::string Envelope(const QString& corpo) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                          "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                          "<soap:Body>%1</soap:Body></soap:Envelope>")
        .arg(corpo)
        .toStdString();
}

QDomElement Filho(const QDomElement& pai, const QString& nome) {
    for (QDomElement e = pai.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == nome || e.tagName() == nome) return e;
    return {};
}

}  // namespace

QString RavexSoapServer::Chamada::Campo(const QString& caminho) const {
    QDomDocument doc;
    if (!doc.setContent(corpo, true)) return {};
    QDomElement e = doc.documentElement();
    for (const QString& parte : caminho.split(QLatin1Char('/'))) {
        e = Filho(e, parte);
        if (e.isNull()) return {};
    }
    return e.text();
}

RavexSoapServer::RavexSoapServer() = default;
RavexSoapServer::~RavexSoapServer() = default;

void RavexSoapServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void RavexSoapServer::Stop() {
    server_.Stop();
}

QString RavexSoapServer::Url() const {
    return server_.BaseUrl() + QLatin1String(kPath);
}

void RavexSoapServer::SetLogin(const QString& usuario, const QString& senha) {
    std::lock_guard lock(mutex_);
    usuario_ = usuario;
    senha_ = senha;
}

void RavexSoapServer::Responde(const Resultado& resultado) {
    std::lock_guard lock(mutex_);
    // An outcome kept on after its use gives way to the new ones.
    if (ultimoUsado_) resultados_.clear();
    ultimoUsado_ = false;
    resultados_.push_back(resultado);
}

std::vector<RavexSoapServer::Chamada> RavexSoapServer::Chamadas() const {
    std::lock_guard lock(mutex_);
    return chamadas_;
}

void RavexSoapServer::Atende(HttpExchange& x) {
    x.contentType = "text/xml; charset=utf-8";
    QDomDocument doc;
    const bool lido = x.path == kPath && x.method == "POST" &&
                      bool(doc.setContent(QByteArray::fromStdString(x.body), true));
    const QDomElement corpo = lido ? Filho(doc.documentElement(), QStringLiteral("Body")) : QDomElement();
    const QDomElement operacao = corpo.firstChildElement();
    if (operacao.isNull()) {
        x.status = 400;
        x.answer = Envelope(QStringLiteral("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>Requisição inválida"
                                           "</faultstring></soap:Fault>"));
        return;
    }
    Chamada chamada;
    chamada.operacao = operacao.localName();
    chamada.login = Filho(operacao, QStringLiteral("Login")).text();
    QString texto;
    QTextStream out(&texto);
    operacao.save(out, -1);
    chamada.corpo = texto;
    Resultado r;
    {
        std::lock_guard lock(mutex_);
        chamada.senhaConfere = Filho(operacao, QStringLiteral("Senha")).text() == senha_;
        const bool loginConfere = chamada.login == usuario_ && chamada.senhaConfere;
        chamadas_.push_back(chamada);
        if (!resultados_.empty()) {
            r = resultados_.front();
            if (resultados_.size() > 1)
                resultados_.pop_front();
            else
                ultimoUsado_ = true;
        }
        if (!loginConfere) r = Resultado{Tipo::Recusa, 0, QStringLiteral("Login ou senha inválidos"), {}};
    }
    if (r.tipo == Tipo::Falha) {
        x.status = 500;
        x.answer = Envelope(QStringLiteral("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%1</faultstring>"
                                           "</soap:Fault>")
                                .arg(r.mensagem.toHtmlEscaped()));
        return;
    }
    const QDomElement registro = chamada.operacao == QLatin1String("CancelarViagem")
                                     ? operacao
                                     : Filho(operacao, QStringLiteral("Viagem"));
    const QString identificador =
        r.identificador.isEmpty() ? Filho(registro, QStringLiteral("Identificador")).text() : r.identificador;
    x.status = 200;
    x.answer = Envelope(QStringLiteral("<%1Response xmlns=\"%2\"><%1Result><Id>%3</Id><Mensagem>%4</Mensagem>"
                                       "<Identificador>%5</Identificador></%1Result></%1Response>")
                            .arg(chamada.operacao, operacao.namespaceURI().toHtmlEscaped())
                            .arg(r.tipo == Tipo::Recusa ? 0 : r.id)
                            .arg(r.mensagem.toHtmlEscaped(), identificador.toHtmlEscaped()));
}

}  // namespace services
