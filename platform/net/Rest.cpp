/*
 * Turns a resource request plus the client's settings into one HTTP request and sends it through
 * the HTTP client. Execute calls Prepare, which joins the address, picks the body and its type,
 * and lets the authenticator work on the result last. Nothing is kept between calls, so a changed
 * token or setting counts from the next request.
 */
#include "platform/net/Rest.h"

#include <QUrl>

namespace net {

namespace {

void SetAuthorization(HttpRequest& request, const QByteArray& value) {
    // Existing values go first, in whatever case they are spelled, so a single Authorization
    // header remains and the authenticator wins over the caller's.
    request.headers.removeIf(
        [](const auto& header) { return header.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    request.headers.append({"Authorization", value});
}

}  // namespace

void HttpBasicAuthenticator::Authenticate(HttpRequest& request) const {
    SetAuthorization(request, "Basic " + (Username + QLatin1Char(':') + Password).toUtf8().toBase64());
}

void OAuth2Authenticator::Authenticate(HttpRequest& request) const {
    SetAuthorization(request, TokenType.toUtf8() + ' ' + AccessToken.toUtf8());
}

QString RestClient::Url(const QString& resource) const {
    // Returned untouched, trailing slashes included; otherwise "base/" and "//items" give
    // "base/items".
    if (resource.isEmpty()) return baseUrl;
    QString base = baseUrl;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QString path = resource;
    while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    return base + QLatin1Char('/') + path;
}

HttpRequest RestClient::Prepare(const RestRequest& request) const {
    HttpRequest http_request;
    http_request.method = request.method;
    http_request.url = Url(request.resource);
    http_request.headers = request.headers;
    http_request.connectTimeoutMs = connectTimeoutMs;
    http_request.timeoutMs = timeoutMs;
    http_request.verifyPeer = verifyPeer;
    http_request.caFile = caFile;
    http_request.followRedirects = followRedirects;
    http_request.maxRedirects = maxRedirects;
    http_request.secretHeaders = secretHeaders;
    http_request.secretFields = secretFields;

    QByteArray type;
    // A body wins and the form fields are then ignored. Neither one changes the method, which the
    // request must set itself.
    if (!request.body.isEmpty()) {
        http_request.body = request.body;
        type = request.contentType.isEmpty() ? contentType : request.contentType;
    } else if (!request.formFields.isEmpty()) {
        QByteArray form;
        for (const auto& [name, value] : request.formFields) {
            if (!form.isEmpty()) form += '&';
            // Encoding keeps separators inside a value from splitting the form: the value "x&y"
            // goes out as "x%26y".
            form += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        }
        http_request.body = form;
        type = "application/x-www-form-urlencoded";
    }
    // A type the request's own headers already name is kept.
    if (!type.isEmpty() && HeaderValue(http_request.headers, "Content-Type").isEmpty())
        http_request.headers.append({"Content-Type", type});
    if (authenticator) authenticator->Authenticate(http_request);
    return http_request;
}

HttpResponse RestClient::Execute(const RestRequest& request) const {
    return http.Execute(Prepare(request));
}

}  // namespace net
