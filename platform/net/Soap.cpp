/*
 * Builds a SOAP envelope, posts it and reads the answer into a DOM tree. Call takes the bytes from
 * Envelope, adds the headers its SOAP version needs, and gives the response to Parse, which checks
 * the root, finds Body and turns a leading Fault into an exception. The child helpers compare
 * local names, so prefixes do not matter to them. A reply that Parse returns therefore has a Body
 * whose first element is not a Fault, and callers go on from there with Result, Resolve and the
 * child helpers.
 */
#include "platform/net/Soap.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace net {

namespace {

// Serves both element text and attribute values, hence the quotes. A carriage return becomes a
// character reference because an XML parser turns a literal CR LF into a bare LF; written this
// way, the CR survives the trip.
QString Escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&': out += QLatin1String("&amp;"); break;
            case '<': out += QLatin1String("&lt;"); break;
            case '>': out += QLatin1String("&gt;"); break;
            case '"': out += QLatin1String("&quot;"); break;
            case '\'': out += QLatin1String("&apos;"); break;
            case '\r': out += QLatin1String("&#13;"); break;
            default: out += c;
        }
    }
    return out;
}

QString ValueText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::Double:
        // The shortest digits that read back as the same double, so 0.1 is written "0.1" without a
        // tail of rounding digits.
        case QMetaType::Float: return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        case QMetaType::QDate: return value.toDate().toString(Qt::ISODate);
        case QMetaType::QDateTime: return value.toDateTime().toString(Qt::ISODate);
        default: return value.toString();
    }
}

QString ElementText(const QDomElement& element) {
    return element.isNull() ? QString() : element.text();
}

// Reads the fault by the version of the reply's envelope, since the two versions name and nest
// their elements differently. Missing parts become empty strings, because the child helpers accept
// a null parent.
[[noreturn]] void ThrowFault(const QDomElement& fault, SoapVersion version) {
    if (version == SoapVersion::Soap11) {
        QString detail;
        const QDomElement detailElement = SoapChild(fault, QStringLiteral("detail"));
        if (!detailElement.isNull()) {
            QString xml;
            QTextStream stream(&xml);
            // The children are saved as markup, without the detail element around them, since a
            // service may put whole structures there; an indent of -1 adds no whitespace.
            for (QDomNode n = detailElement.firstChild(); !n.isNull(); n = n.nextSibling()) n.save(stream, -1);
            detail = xml.trimmed();
        }
        throw ESoapFault(SoapChildText(fault, QStringLiteral("faultcode")).trimmed(),
                         SoapChildText(fault, QStringLiteral("faultstring")).trimmed(), detail);
    }
    // Only the Value directly under Code is taken; one nested in a Subcode is not looked at.
    const QString code = SoapChildText(SoapChild(fault, QStringLiteral("Code")), QStringLiteral("Value")).trimmed();
    const QString reason = SoapChildText(SoapChild(fault, QStringLiteral("Reason")), QStringLiteral("Text")).trimmed();
    const QDomElement detailElement = SoapChild(fault, QStringLiteral("Detail"));
    QString detail;
    if (!detailElement.isNull()) {
        QTextStream stream(&detail);
        for (QDomNode n = detailElement.firstChild(); !n.isNull(); n = n.nextSibling()) n.save(stream, -1);
    }
    throw ESoapFault(code, reason, detail.trimmed());
}

// A byte-order mark or an XML declaration with encoding= says how the bytes read; the transport's
// charset only fills in when the document says nothing.
bool DeclaresItsEncoding(const QByteArray& xml) {
    if (xml.startsWith("\xEF\xBB\xBF") || xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE")) return true;
    // The declaration sits at the very start, so a short prefix is enough and a large reply is not
    // copied.
    const QByteArray start = xml.left(200).trimmed();
    if (!start.startsWith("<?xml")) return false;
    const qsizetype end = start.indexOf("?>");
    // The search stops at the end of the declaration; otherwise the word "encoding" in an element
    // further on would count as one.
    return start.left(end < 0 ? start.size() : end).contains("encoding");
}

}  // namespace

// Writes the envelope as text up to the opening of Body, then goes on in UTF-8 bytes, matching the
// declaration. Values and namespaces are escaped, but element names are written as they stand, so
// they must already be valid XML names.
QByteArray SoapRequest::Envelope() const {
    const bool v11 = version == SoapVersion::Soap11;
    const QString envNs = v11 ? kSoap11EnvelopeNs : kSoap12EnvelopeNs;
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    xml += QStringLiteral("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"%1\" xmlns:xsd=\"%2\" xmlns:xsi=\"%3\"")
               .arg(envNs, kXsdNs, kXsiNs);
    if (rpcEncoded) xml += QStringLiteral(" xmlns:SOAP-ENC=\"%1\"").arg(kSoapEncodingNs);
    xml += QLatin1Char('>');
    if (!headers.isEmpty()) {
        xml += QStringLiteral("<SOAP-ENV:Header>");
        for (const SoapHeaderElement& header : headers) {
            xml += QLatin1Char('<') + header.name;
            if (!header.ns.isEmpty()) xml += QStringLiteral(" xmlns=\"%1\"").arg(Escaped(header.ns));
            xml += QLatin1Char('>') + Escaped(header.value) + QStringLiteral("</") + header.name + QLatin1Char('>');
        }
        xml += QStringLiteral("</SOAP-ENV:Header>");
    }
    xml += QStringLiteral("<SOAP-ENV:Body");
    if (rpcEncoded) xml += QStringLiteral(" SOAP-ENV:encodingStyle=\"%1\"").arg(kSoapEncodingNs);
    xml += QLatin1Char('>');
    // From here on the output is bytes, so that rawBody goes in unchanged. It must be UTF-8 and
    // carry no XML declaration of its own, as it lands in the middle of the document.
    QByteArray out = xml.toUtf8();
    if (!rawBody.isEmpty()) {
        out += rawBody;
    } else {
        // The namespace is bound to a prefix and not made the default, so the parameter elements
        // below, written without prefix, belong to no namespace.
        QString op = QStringLiteral("<NS1:%1 xmlns:NS1=\"%2\">").arg(operation, Escaped(ns));
        for (const SoapParam& param : params) {
            op += QLatin1Char('<') + param.name;
            if (rpcEncoded && !param.xsdType.isEmpty()) op += QStringLiteral(" xsi:type=\"xsd:%1\"").arg(param.xsdType);
            // An invalid or null variant closes the element at once with xsi:nil, after its
            // xsi:type if there is one. An empty string is not null and gives an element with
            // empty content.
            if (!param.value.isValid() || param.value.isNull()) {
                op += QStringLiteral(" xsi:nil=\"true\"/>");
                continue;
            }
            op += QLatin1Char('>') + Escaped(ValueText(param.value)) + QStringLiteral("</") + param.name + QLatin1Char('>');
        }
        op += QStringLiteral("</NS1:%1>").arg(operation);
        out += op.toUtf8();
    }
    out += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return out;
}

SoapReply SoapReply::Parse(const QByteArray& xml, const QByteArray& contentType) {
    SoapReply reply;
    QString error;
    int line = 0;
    int column = 0;
    const QByteArray charset = CharsetOf(contentType);
    // Given bytes, the parser works out the encoding itself; given text, that is already settled.
    // So a reply without declaration sent as "text/xml; charset=ISO-8859-1" is decoded first,
    // while one that declares its encoding goes in as bytes even if the header disagrees.
    // Namespace processing (true) is needed for the localName and namespaceURI checks below.
    const bool parsed = charset.isEmpty() || DeclaresItsEncoding(xml)
                            ? reply.document_.setContent(xml, true, &error, &line, &column)
                            : reply.document_.setContent(DecodeText(xml, charset), true, &error, &line, &column);
    if (!parsed) {
        throw ESoapError(QStringLiteral("Resposta SOAP inválida: %1 (linha %2, coluna %3)")
                             .arg(error, QString::number(line), QString::number(column)));
    }
    const QDomElement envelope = reply.document_.documentElement();
    if (envelope.localName() != QLatin1String("Envelope")) {
        throw ESoapError(QStringLiteral("Resposta SOAP inválida: o elemento raiz não é Envelope"));
    }
    // The version comes from the reply and not from the request, so a fault is read correctly even
    // when the server answers in the other version.
    if (envelope.namespaceURI() == kSoap12EnvelopeNs) {
        reply.version_ = SoapVersion::Soap12;
    } else if (envelope.namespaceURI() == kSoap11EnvelopeNs) {
        reply.version_ = SoapVersion::Soap11;
    } else {
        throw ESoapError(QStringLiteral("Resposta SOAP inválida: versão do envelope desconhecida"));
    }
    // Steps over a Header or any other element that stands before Body.
    reply.body_ = envelope.firstChildElement();
    while (!reply.body_.isNull() && reply.body_.localName() != QLatin1String("Body")) {
        reply.body_ = reply.body_.nextSiblingElement();
    }
    if (reply.body_.isNull()) throw ESoapError(QStringLiteral("Resposta SOAP inválida: envelope sem Body"));
    const QDomElement first = reply.body_.firstChildElement();
    if (!first.isNull() && first.localName() == QLatin1String("Fault")) ThrowFault(first, reply.version_);
    return reply;
}

// An element without a local reference, a null one included, comes back as it is. For href "#id1"
// the direct children of Body are searched for id "id1". One step is taken: a reference on the
// element found needs another call.
QDomElement SoapReply::Resolve(const QDomElement& element) const {
    const QString href = element.attribute(QStringLiteral("href"));
    if (!href.startsWith(QLatin1Char('#'))) return element;
    const QString id = href.mid(1);
    for (QDomElement e = body_.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("id")) == id) return e;
    }
    // A dangling reference is an error, so that it cannot pass for an empty value.
    throw ESoapError(QStringLiteral("Resposta SOAP inválida: referência %1 não encontrada").arg(href));
}

// Returns the first match among direct children, or a null element. A null parent simply has no
// children, so lookups can be chained without checks in between.
QDomElement SoapChild(const QDomElement& parent, const QString& localName) {
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // Nodes made without namespace processing have no local name; their tag name is compared
        // instead.
        const QString name = e.localName().isEmpty() ? e.tagName() : e.localName();
        if (name == localName) return e;
    }
    return {};
}

QString SoapChildText(const QDomElement& parent, const QString& localName) {
    return ElementText(SoapChild(parent, localName));
}

QList<QDomElement> SoapChildren(const QDomElement& parent) {
    QList<QDomElement> children;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) children.append(e);
    return children;
}

// Redirects stay off, the request's default, so a 3xx answer ends as an HTTP error below.
// Transport failures pass through as ENetError.
SoapReply SoapClient::Call(const SoapRequest& request) const {
    HttpRequest http_request;
    http_request.method = "POST";
    http_request.url = url;
    http_request.connectTimeoutMs = connectTimeoutMs;
    http_request.timeoutMs = timeoutMs;
    http_request.verifyPeer = verifyPeer;
    http_request.caFile = caFile;
    http_request.body = request.Envelope();
    http_request.secretFields = request.secretElements;
    if (request.version == SoapVersion::Soap11) {
        http_request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
        // Sent even when the action is empty, then as a pair of quotes; SOAP 1.2 has no such
        // header and carries the action as a parameter of the content type.
        http_request.headers.append(qMakePair(QByteArray("SOAPAction"), QByteArray("\"" + request.soapAction.toUtf8() + "\"")));
    } else {
        QByteArray type = "application/soap+xml; charset=utf-8";
        if (!request.soapAction.isEmpty()) type += "; action=\"" + request.soapAction.toUtf8() + '"';
        http_request.headers.append(qMakePair(QByteArray("Content-Type"), type));
    }

    const HttpResponse response = http.Execute(http_request);
    if (!response.Ok()) {
        // A fault comes with an error status; anything else from the server is an HTTP failure.
        if (!response.body.trimmed().isEmpty()) {
            try {
                // Called just for the fault it may throw. A reply without one is dropped and the
                // call still fails with the HTTP status, as it does when the body is not SOAP, an
                // HTML error page for instance.
                SoapReply::Parse(response.body, response.Header("Content-Type"));
            } catch (const ESoapFault&) {
                throw;
            } catch (const ESoapError&) {
            }
        }
        // The address is filled in last: a "%2F" inside it would otherwise be taken for the
        // placeholder %2.
        throw ESoapError(QStringLiteral("Erro HTTP %1 do serviço %2").arg(response.status).arg(url));
    }
    return SoapReply::Parse(response.body, response.Header("Content-Type"));
}

}  // namespace net
