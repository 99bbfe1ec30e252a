#pragma once
// REST client of the integration screens: a base URL, a request naming its resource under it with
// header parameters, form fields or a body, and an authenticator that signs every request. Redirects
// are followed, as the REST integrations expect.

#include <memory>

#include "platform/net/Http.h"

namespace net {

// Signs a request before it goes out.
class Authenticator {
  public:
    virtual ~Authenticator() = default;
    virtual void Authenticate(HttpRequest& request) const = 0;
};

// HTTP basic authentication: "Authorization: Basic " + base64 of user ":" password (UTF-8).
class HttpBasicAuthenticator : public Authenticator {
  public:
    HttpBasicAuthenticator(QString username, QString password)
        : Username(std::move(username)), Password(std::move(password)) {}
    QString Username;
    QString Password;
    void Authenticate(HttpRequest& request) const override;
};

// OAuth2 access token sent as "Authorization: Bearer " + token.
class OAuth2Authenticator : public Authenticator {
  public:
    explicit OAuth2Authenticator(QString accessToken) : AccessToken(std::move(accessToken)) {}
    QString AccessToken;
    QString TokenType = QStringLiteral("Bearer");
    void Authenticate(HttpRequest& request) const override;
};

struct RestRequest {
    QByteArray method = "GET";
    // Appended to the client's base URL after one "/"; empty = the base URL itself.
    QString resource;
    HttpHeaders headers;  // header parameters
    // Sent as an application/x-www-form-urlencoded body (names and values percent-encoded) when the
    // request has no body of its own.
    QList<QPair<QString, QString>> formFields;
    QByteArray body;
    QByteArray contentType;  // of body; empty = the client's default content type

    void AddBody(const QByteArray& text, const QByteArray& type) {
        body = text;
        contentType = type;
    }
};

class RestClient {
  public:
    QString baseUrl;
    QByteArray contentType;  // default content type of request bodies
    bool followRedirects = true;
    int maxRedirects = 10;
    int connectTimeoutMs = 15000;
    int timeoutMs = 60000;
    bool verifyPeer = true;
    QString caFile;
    std::shared_ptr<const Authenticator> authenticator;  // none: requests go unsigned
    // Passed on to every request: what the integration log masks.
    QList<QByteArray> secretHeaders;
    QStringList secretFields;
    HttpClient http;  // set http.OnIntegrationLog to record the exchanges

    // Full address of a resource (base URL, one "/", resource).
    QString Url(const QString& resource) const;
    // The HTTP request Execute sends, authenticator applied.
    HttpRequest Prepare(const RestRequest& request) const;
    // Transport failures raise ENetError; any status is an answer (read it with Text()).
    HttpResponse Execute(const RestRequest& request) const;
};

}  // namespace net
