#pragma once
// SOAP 1.1 / 1.2 calls over the HTTP client: the request envelope, the POST with its action, and the
// reply's body element. A fault in the reply is an ESoapFault carrying faultstring; a reply that is not a
// SOAP envelope is an ESoapError.

#include "platform/net/Http.h"

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QVariant>

namespace net {

enum class SoapVersion { Soap11, Soap12 };

inline const QString kSoap11EnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kSoap12EnvelopeNs = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
inline const QString kSoapEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// One argument of an operation. xsdType ("string", "int", ...) is written as xsi:type in RPC-encoded
// calls; a Null value is sent as xsi:nil.
struct SoapParam {
    QString name;
    QVariant value;
    QString xsdType;
};

// One element of the envelope's Header, written as <name xmlns="ns">value</name> (no xmlns when ns is
// empty), such as a credentials header carrying a token.
struct SoapHeaderElement {
    QString name;
    QString ns;
    QString value;
};

struct SoapRequest {
    SoapVersion version = SoapVersion::Soap11;
    QString ns;         // namespace of the operation element
    QString operation;  // operation element name
    QString soapAction;
    QList<SoapParam> params;
    bool rpcEncoded = false;
    // When set, written as the whole content of Body instead of the operation element (document style).
    QByteArray rawBody;
    // Header elements, in order; no Header element is written when empty.
    QList<SoapHeaderElement> headers;
    // Elements whose text the integration log masks (a token in the header or among the arguments).
    QStringList secretElements;

    QByteArray Envelope() const;
};

class ESoapFault : public rtl::Exception {
public:
    ESoapFault(QString faultCode, QString faultString, QString detail)
        : rtl::Exception(faultString), faultCode_(std::move(faultCode)), detail_(std::move(detail)) {}
    const QString& FaultCode() const noexcept { return faultCode_; }
    QString FaultString() const { return Message(); }
    const QString& Detail() const noexcept { return detail_; }
    QString ClassName() const override { return QStringLiteral("ESoapFault"); }

private:
    QString faultCode_;
    QString detail_;
};

// Reply that cannot be read as a SOAP answer, or an HTTP error without a fault.
class ESoapError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    QString ClassName() const override { return QStringLiteral("ESoapError"); }
};

class SoapReply {
public:
    // Parses an envelope of either version; throws ESoapFault for a fault, ESoapError when malformed.
    // The bytes are read in the encoding their XML declaration or byte-order mark names; without
    // either, in the charset of contentType (the reply's Content-Type), else as UTF-8.
    static SoapReply Parse(const QByteArray& xml, const QByteArray& contentType = {});

    SoapVersion Version() const { return version_; }
    QDomElement Body() const { return body_; }
    // First element inside Body: the operation's response element.
    QDomElement Result() const { return body_.firstChildElement(); }
    const QDomDocument& Document() const { return document_; }

    // Element a multi-reference points at (href="#id"), or the element itself.
    QDomElement Resolve(const QDomElement& element) const;

private:
    QDomDocument document_;
    QDomElement body_;
    SoapVersion version_ = SoapVersion::Soap11;
};

// Direct child element by local name (namespaces ignored, as RPC replies often leave them off).
QDomElement SoapChild(const QDomElement& parent, const QString& localName);
// Text of that child; empty when absent.
QString SoapChildText(const QDomElement& parent, const QString& localName);
// Child elements in order.
QList<QDomElement> SoapChildren(const QDomElement& parent);

class SoapClient {
public:
    QString url;
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;
    bool verifyPeer = true;
    QString caFile;
    HttpClient http;  // set http.OnIntegrationLog to record the exchanges

    SoapReply Call(const SoapRequest& request) const;
};

}  // namespace net
