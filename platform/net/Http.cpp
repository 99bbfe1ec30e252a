#include "platform/net/Http.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <memory>
#include <mutex>

namespace net {

namespace {

void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpResponse response;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    transfer->response.body.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new status line (after "100 Continue" or a proxy's answer) starts the headers over.
        transfer->response.statusLine = line;
        transfer->response.headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        transfer->response.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return size * count;
}

// Headers that carry credentials: the document manager's login travels in a cookie with the password.
bool IsSecretHeader(const QByteArray& name) {
    for (const char* secret : {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"})
        if (name.compare(secret, Qt::CaseInsensitive) == 0) return true;
    return false;
}

HttpHeaders MaskedHeaders(const HttpHeaders& headers) {
    HttpHeaders masked = headers;
    for (auto& header : masked) {
        if (IsSecretHeader(header.first)) header.second = "***";
    }
    return masked;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

QByteArray HeaderValue(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
    }
    return {};
}

HttpResponse HttpClient::Execute(const HttpRequest& request) const {
    EnsureCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw ENetError(CURLE_FAILED_INIT, QStringLiteral("Não foi possível iniciar a conexão HTTP"));

    const QByteArray url = request.url.toUtf8();
    const QByteArray method = request.method.toUpper();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer;

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses: a configured URL must never reach a file or another protocol.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, request.verifyPeer ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, request.verifyPeer ? 2L : 0L);
    const QByteArray caFile = request.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    if (method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || !request.body.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
        if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    curl_slist* rawHeaders = nullptr;
    for (const auto& header : request.headers) {
        rawHeaders = curl_slist_append(rawHeaders, (header.first + ": " + header.second).constData());
    }
    // The services answer at once; waiting for "100 Continue" only adds a delay.
    rawHeaders = curl_slist_append(rawHeaders, "Expect:");
    std::unique_ptr<curl_slist, SlistDeleter> headerList(rawHeaders);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

    QElapsedTimer clock;
    clock.start();
    const CURLcode code = curl_easy_perform(h);

    IntegrationLogEntry entry;
    if (OnIntegrationLog) {
        entry.method = method;
        entry.url = request.url;
        entry.requestHeaders = MaskedHeaders(request.headers);
        entry.requestBody = request.body;
        entry.elapsedMs = clock.elapsed();
    }

    if (code != CURLE_OK) {
        const QString text =
            errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
        const QString message = QStringLiteral("%1 (%2)").arg(text, request.url);
        if (OnIntegrationLog) {
            entry.error = message;
            OnIntegrationLog(entry);
        }
        throw ENetError(static_cast<int>(code), message);
    }

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);

    if (OnIntegrationLog) {
        entry.status = transfer.response.status;
        entry.responseHeaders = MaskedHeaders(transfer.response.headers);
        entry.responseBody = transfer.response.body;
        OnIntegrationLog(entry);
    }
    return transfer.response;
}

HttpResponse HttpClient::Get(const QString& url, const HttpHeaders& headers) const {
    HttpRequest request;
    request.url = url;
    request.headers = headers;
    return Execute(request);
}

HttpResponse HttpClient::Post(const QString& url, const QByteArray& body, const QByteArray& contentType,
                              const HttpHeaders& headers) const {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.headers = headers;
    if (HeaderValue(headers, "Content-Type").isEmpty())
        request.headers.prepend({"Content-Type", contentType});
    return Execute(request);
}

}  // namespace net
