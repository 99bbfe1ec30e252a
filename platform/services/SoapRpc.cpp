#include "platform/services/SoapRpc.h"

#include <QDomDocument>

namespace services {

namespace {
const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
}

std::string EnvelopeSoapRpc(const QString& corpo) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
               "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">%1</SOAP-ENV:Body>"
               "</SOAP-ENV:Envelope>")
        .arg(corpo)
        .toStdString();
}

void FalhaSoapRpc(HttpExchange& exchange, const QString& codigo, const QString& mensagem) {
    exchange.status = 500;
    exchange.contentType = "text/xml; charset=utf-8";
    exchange.answer = EnvelopeSoapRpc(
        QStringLiteral("<SOAP-ENV:Fault><faultcode>%1</faultcode><faultstring>%2</faultstring></SOAP-ENV:Fault>")
            .arg(codigo, mensagem.toHtmlEscaped()));
}

bool LeChamadaSoapRpc(HttpExchange& exchange, ChamadaSoapRpc& chamada) {
    QDomDocument documento;
    if (!documento.setContent(QByteArray::fromStdString(exchange.body), true)) {
        FalhaSoapRpc(exchange, QStringLiteral("SOAP-ENV:Client"), QStringLiteral("Requisição SOAP inválida"));
        return false;
    }
    QDomElement corpo;
    for (QDomElement e = documento.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.localName() == QLatin1String("Body") && e.namespaceURI() == kEnvelopeNs) corpo = e;
    const QDomElement operacao = corpo.firstChildElement();
    chamada.operacao = operacao.localName();
    chamada.namespaceOperacao = operacao.namespaceURI();
    chamada.soapAction = QString::fromStdString(exchange.Header("SOAPAction"));
    chamada.contentType = QString::fromStdString(exchange.Header("Content-Type"));
    for (QDomElement a = operacao.firstChildElement(); !a.isNull(); a = a.nextSiblingElement())
        chamada.argumentos.insert(a.localName().isEmpty() ? a.tagName() : a.localName(), a.text());
    return true;
}

}  // namespace services
