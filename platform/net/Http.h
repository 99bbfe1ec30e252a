#pragma once
// Blocking HTTP(S) client for the outside services. Calls run on the caller's thread, as the screens
// expect; a transport failure (no connection, timeout, TLS refused, connection lost) is an exception,
// while an HTTP error status is an ordinary answer the caller inspects.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/rtl/Exceptions.h"

namespace net {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Value of the first header with that name (case-insensitive); empty when absent.
QByteArray HeaderValue(const HttpHeaders& headers, const QByteArray& name);

// Charset named by a Content-Type value ("text/xml; charset=ISO-8859-1" gives "iso-8859-1"),
// lower-cased and unquoted; empty when none is declared.
QByteArray CharsetOf(const QByteArray& contentType);
// Bytes read as text in that charset (UTF-8, ISO-8859-1/Latin-1, US-ASCII, windows-1252 and what Qt
// knows). With no charset or one Qt does not know: UTF-8 when the bytes are valid UTF-8, else Latin-1.
QString DecodeText(const QByteArray& bytes, const QByteArray& charset);

struct HttpRequest {
    QByteArray method = "GET";
    QString url;
    HttpHeaders headers;
    QByteArray body;
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;  // whole transfer; 0 = no limit
    // Peer verification stays on unless a caller turns it off on purpose.
    bool verifyPeer = true;
    QString caFile;  // extra CA bundle (PEM); empty = the system's store
    // Roots (PEM) trusted besides the system's store, which stays in force (caFile replaces it).
    QString extraCaFile;
    // TLS client certificate: a PKCS#12 (certificate, key and chain) opened in memory with its
    // password; the key never reaches a file. A file that does not open fails the call as a TLS failure.
    QByteArray clientPkcs12;
    QString clientPkcs12Password;
    // Off: a 3xx reply is the answer. On: the Location is followed (http and https only) up to
    // maxRedirects times; a 303 goes on as GET without body (HEAD stays HEAD), a 301 or 302 turns a
    // POST into such a GET and keeps other methods, 307 and 308 repeat the method and body.
    // Credentials (Authorization, Cookie, the secret headers) are not carried to another scheme, host
    // or port.
    bool followRedirects = false;
    int maxRedirects = 10;
    // Further header names whose values the integration log masks, besides the built-in ones.
    QList<QByteArray> secretHeaders;
    // Names of XML elements, JSON members or form fields whose values the integration log masks in
    // the request body (a token inside a SOAP envelope, a login's password).
    QStringList secretFields;
};

struct HttpResponse {
    int status = 0;
    QByteArray statusLine;
    HttpHeaders headers;
    QByteArray body;
    QString url;  // address that gave this answer, the last one when redirects were followed
    int redirects = 0;
    QByteArray Header(const QByteArray& name) const { return HeaderValue(headers, name); }
    bool Ok() const { return status >= 200 && status < 300; }
    // The body as text, read in the charset the Content-Type declares.
    QString Text() const { return DecodeText(body, CharsetOf(Header("Content-Type"))); }
};

// What kind of transport failure ended a call; callers decide on this, never on curl's numbers.
enum class NetFailure {
    ConnectionRefused,  // nothing listens at the address (the socket layer's 10061 on Windows)
    TimedOut,           // connect or transfer time-out
    Tls,                // handshake failed or the peer's certificate was refused
    UnknownHost,        // the host name does not resolve
    ConnectionLost,     // the connection closed before the whole reply came
    TooManyRedirects,
    BadAddress,  // not an http or https address, or malformed
    Other,
};

// Transport failure: the message says in Portuguese what failed and names the address.
class ENetError : public rtl::Exception {
  public:
    ENetError(int curlCode, const QString& message, NetFailure failure = NetFailure::Other)
        : rtl::Exception(message), curlCode_(curlCode), failure_(failure) {}
    int CurlCode() const noexcept { return curlCode_; }
    NetFailure Failure() const noexcept { return failure_; }
    bool ConnectionRefused() const noexcept { return failure_ == NetFailure::ConnectionRefused; }
    QString ClassName() const override { return QStringLiteral("ENetError"); }

  private:
    int curlCode_;
    NetFailure failure_;
};

// One exchange as the integration screens record it. Values of the headers that carry credentials
// (authorisation, cookies, the software-house token, the request's secret headers) and of the request's
// secret fields are masked.
struct IntegrationLogEntry {
    QByteArray method;
    QString url;
    HttpHeaders requestHeaders;
    QByteArray requestBody;
    int status = 0;  // 0 when no answer came
    HttpHeaders responseHeaders;
    QByteArray responseBody;
    QString error;  // transport error text, empty on an answer
    qint64 elapsedMs = 0;
};

using IntegrationLogHook = std::function<void(const IntegrationLogEntry&)>;

// Values of the named XML elements, JSON members or form fields replaced by "***"; contentType picks
// the reading (form fields for application/x-www-form-urlencoded, JSON members for a JSON type, XML
// elements otherwise). Names are exact; an XML element matches by local name, with or without prefix.
QByteArray MaskSecretFields(const QByteArray& body, const QByteArray& contentType, const QStringList& names);

class HttpClient {
  public:
    // Called after every exchange, answered or failed, before Execute returns or throws; each
    // redirect followed is an exchange of its own.
    IntegrationLogHook OnIntegrationLog;

    HttpResponse Execute(const HttpRequest& request) const;

    HttpResponse Get(const QString& url, const HttpHeaders& headers = {}) const;
    HttpResponse Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                      const HttpHeaders& headers = {}) const;

  private:
    HttpResponse ExecuteOnce(const HttpRequest& request) const;
};

}  // namespace net
