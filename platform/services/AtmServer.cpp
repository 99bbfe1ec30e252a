/*
 * Answers averbaCTe calls over a local HTTP server with outcomes a test scripts beforehand. Start
 * hands the requests to Atende, which parses the envelope, records the call, checks operation and
 * login, takes the next outcome and wraps the text RetornoXml builds in a SOAP envelope. The
 * login, the outcome queue and the call record are shared between the test and the request
 * handler, so the setters, Chamadas and Atende lock the same mutex.
 */
#include "platform/services/AtmServer.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace services {

namespace {

// Puts corpo in as it stands, so the caller must already have escaped any text inside it.
std::string Envelope(const QString& corpo) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
               "<SOAP-ENV:Body>%1</SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(corpo)
        .toStdString();
}

// A SOAP 1.1 fault travels with HTTP 500. The message is escaped because it can hold text from the
// request, such as an unknown operation's name.
void Falha(HttpExchange& exchange, const QString& mensagem) {
    exchange.status = 500;
    exchange.contentType = "text/xml; charset=utf-8";
    exchange.answer = Envelope(QStringLiteral("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>%1"
                                              "</faultstring></SOAP-ENV:Fault>")
                                   .arg(mensagem.toHtmlEscaped()));
}

}  // namespace

AtmServer::AtmServer() = default;
AtmServer::~AtmServer() = default;

void AtmServer::Start() {
    server_.Start([this](HttpExchange& exchange) { Atende(exchange); });
}

void AtmServer::Stop() {
    server_.Stop();
}

QString AtmServer::Url() const {
    return server_.BaseUrl() + QLatin1String(kPath);
}

void AtmServer::SetLogin(const QString& usuario, const QString& senha) {
    std::lock_guard lock(mutex_);
    usuario_ = usuario;
    senha_ = senha;
}

void AtmServer::Responde(const Resultado& resultado) {
    std::lock_guard lock(mutex_);
    resultados_.push_back(resultado);
}

void AtmServer::LimpaRespostas() {
    std::lock_guard lock(mutex_);
    resultados_.clear();
}

std::vector<AtmServer::Chamada> AtmServer::Chamadas() const {
    std::lock_guard lock(mutex_);
    return chamadas_;
}

// Static and lock-free: it reads nothing but its arguments, so a test can build the expected reply
// with it. The result is plain XML; Atende escapes it for transport.
QString AtmServer::RetornoXml(const Resultado& r, const QString& numero) {
    const QString documento = QStringLiteral("<NUMDOC>%1</NUMDOC><SERIEDOC>1</SERIEDOC><FILIALDOC>1</FILIALDOC>"
                                             "<CNPJEMISSOR>11222333000181</CNPJEMISSOR>")
                                  .arg(numero);
    const QString protocolo = QStringLiteral("<PROTOCOLO><DATA>%1</DATA><HORA>%2</HORA><PROTOCOLONUMERO>%3"
                                             "</PROTOCOLONUMERO></PROTOCOLO>")
                                  .arg(r.data, r.hora, r.protocolo);
    switch (r.tipo) {
        case Tipo::Averbado:
            return QStringLiteral("<Retorno><AVERBADO>") + documento + protocolo + QStringLiteral("</AVERBADO></Retorno>");
        case Tipo::Teste:
            return QStringLiteral("<Retorno><TESTE>") + documento + protocolo + QStringLiteral("</TESTE></Retorno>");
        case Tipo::Erro:
            // The protocol block goes inside ERRODETALHE, and just when the outcome has a
            // protocol. Resultado fills one by default, so an ERRO without it needs protocolo
            // cleared first.
            return QStringLiteral("<Retorno><ERRO>") + documento +
                   QStringLiteral("<ERRODETALHE><CODIGO>%1</CODIGO><VALORENVIADO/><VALORESPERADO/><LIMITE/>"
                                  "<DESCCOMPLETA>%2</DESCCOMPLETA>")
                       .arg(r.codigoErro, r.descricaoErro.toHtmlEscaped()) +
                   (r.protocolo.isEmpty() ? QString() : protocolo) + QStringLiteral("</ERRODETALHE></ERRO></Retorno>");
        // AVERBADO and NUMDOC are left open on purpose of this kind: an XML parser rejects the
        // text although the SOAP envelope around it is well formed.
        case Tipo::XmlInvalido:
            return QStringLiteral("<Retorno><AVERBADO><NUMDOC>") + numero + QStringLiteral("</Retorno>");
        case Tipo::SemDetalhe:
            return QStringLiteral("<Retorno><Mensagem>Processado</Mensagem></Retorno>");
        // Has no reply XML. Atende answers the fault before it gets here; a direct call receives
        // an empty string.
        case Tipo::FalhaSoap:
            break;
    }
    return QString();
}

void AtmServer::Atende(HttpExchange& exchange) {
    std::lock_guard lock(mutex_);
    if (exchange.method != "POST" || exchange.path != kPath) {
        exchange.status = 404;
        exchange.answer = "Not found";
        return;
    }
    QDomDocument documento;
    // Namespace processing is on, so localName() works below whatever prefix the client chose.
    if (!documento.setContent(QByteArray::fromStdString(exchange.body), true)) {
        Falha(exchange, QStringLiteral("Requisição SOAP inválida"));
        return;
    }
    // Steps over a Header to reach Body. Without a Body the elements stay null, the operation name
    // is empty and the call ends in the unknown-operation fault.
    QDomElement corpo = documento.documentElement().firstChildElement();
    while (!corpo.isNull() && corpo.localName() != QLatin1String("Body")) corpo = corpo.nextSiblingElement();
    const QDomElement operacao = corpo.firstChildElement();
    Chamada c;
    c.operacao = operacao.localName();
    auto argumento = [&operacao](const char* nome) {
        for (QDomElement a = operacao.firstChildElement(); !a.isNull(); a = a.nextSiblingElement())
            if ((a.localName().isEmpty() ? a.tagName() : a.localName()) == QLatin1String(nome)) return a.text();
        return QString();
    };
    c.usuario = argumento("usuario");
    c.codatm = argumento("codatm");
    c.xmlCTe = argumento("xmlCTe");
    // Just the result of the comparison is recorded, not the password received.
    c.senhaConfere = argumento("senha") == senha_;
    // Recorded before the checks, so a call with a wrong login or an unknown operation is listed
    // too; a 404 or an unparsable body is not.
    chamadas_.push_back(c);
    if (c.operacao != QLatin1String("averbaCTe")) {
        Falha(exchange, QStringLiteral("Operação desconhecida: ") + c.operacao);
        return;
    }
    if (c.usuario != usuario_ || !c.senhaConfere) {
        Falha(exchange, QStringLiteral("Usuário ou senha inválidos"));
        return;
    }
    // Copied, because the pop below destroys the queue's front. With Erro and then Averbado
    // queued, the first call gets Erro and the later ones Averbado.
    const Resultado r = resultados_.empty() ? Resultado{} : resultados_.front();
    if (resultados_.size() > 1) resultados_.pop_front();
    if (r.tipo == Tipo::FalhaSoap) {
        Falha(exchange, QStringLiteral("Erro interno do serviço de averbação"));
        return;
    }
    // The document number comes from the CT-e sent, "<nCT>123</nCT>" giving 123; without a match
    // NUMDOC is empty.
    const QRegularExpressionMatch numero =
        QRegularExpression(QStringLiteral("<nCT>(\\d+)</nCT>")).match(c.xmlCTe);
    exchange.contentType = "text/xml; charset=utf-8";
    // The reply XML is the value of an xsd:string, so it is escaped whole: the client decodes it
    // once and then parses it. An error description is thus escaped twice, once for each level.
    exchange.answer = Envelope(QStringLiteral("<ns1:averbaCTeResponse xmlns:ns1=\"%1\"><Response xsi:type=\"xsd:string\">"
                                              "%2</Response></ns1:averbaCTeResponse>")
                                   .arg(QLatin1String(kNamespace),
                                        RetornoXml(r, numero.hasMatch() ? numero.captured(1) : QString()).toHtmlEscaped()));
}

}  // namespace services
