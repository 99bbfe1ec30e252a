#pragma once
// Blocking HTTP(S) client for the outside services. Calls run on the caller's thread, as the screens
// expect; a transport failure (no connection, timeout, TLS refused) is an exception, while an HTTP error
// status is an ordinary answer the caller inspects.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "platform/rtl/Exceptions.h"

namespace net {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Value of the first header with that name (case-insensitive); empty when absent.
QByteArray HeaderValue(const HttpHeaders& headers, const QByteArray& name);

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
};

struct HttpResponse {
    int status = 0;
    QByteArray statusLine;
    HttpHeaders headers;
    QByteArray body;
    QByteArray Header(const QByteArray& name) const { return HeaderValue(headers, name); }
    bool Ok() const { return status >= 200 && status < 300; }
};

// Transport failure: the message is curl's own text, with the URL.
class ENetError : public rtl::Exception {
  public:
    ENetError(int curlCode, const QString& message) : rtl::Exception(message), curlCode_(curlCode) {}
    int CurlCode() const noexcept { return curlCode_; }
    QString ClassName() const override { return QStringLiteral("ENetError"); }

  private:
    int curlCode_;
};

// One exchange as the integration screens record it. Values of the headers that carry credentials
// (authorisation, cookies) are masked.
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

class HttpClient {
  public:
    // Called after every exchange, answered or failed, before Execute returns or throws.
    IntegrationLogHook OnIntegrationLog;

    HttpResponse Execute(const HttpRequest& request) const;

    HttpResponse Get(const QString& url, const HttpHeaders& headers = {}) const;
    HttpResponse Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                      const HttpHeaders& headers = {}) const;
};

}  // namespace net
