/*
 * Runs HTTP requests through libcurl, with one easy handle per hop, and follows redirects itself.
 * Execute repeats ExecuteOnce on a working copy of the request until no redirect is left to
 * follow; Get and Post only fill a request for it. During a hop, callbacks collect headers and
 * body into a Transfer on the stack, and an optional TLS hook adds a client identity or further
 * roots. A received response is returned whatever its status, while a broken transfer raises
 * ENetError. OnIntegrationLog, if set, gets an entry for each performed hop, with the listed
 * secret headers and fields masked.
 */
#include "platform/net/Http.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <cerrno>
#include <memory>
#include <mutex>

namespace net {

namespace {

// ExecuteOnce calls this before it touches curl. The once_flag lets threads that start together
// share a single global initialisation, and the late ones wait until it is done.
void EnsureCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Both callbacks write into this object through a raw pointer, so it must outlive
// curl_easy_perform.
struct Transfer {
    HttpResponse response;
};

// Curl delivers the body in pieces of its own choosing, so each is appended. Returning anything
// but the full byte count would make curl abort the transfer.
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

// Headers that carry credentials: the document manager's login travels in a cookie with the password,
// the bank-slip service's software-house token in its own header.
bool IsSecretHeader(const QByteArray& name, const QList<QByteArray>& extra) {
    // Decides both what the log masks and what a redirect to another origin drops, so a name added
    // here changes both. The request's own list in extra only adds to these names.
    for (const char* secret : {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie", "token-sh"})
        if (name.compare(secret, Qt::CaseInsensitive) == 0) return true;
    for (const QByteArray& secret : extra)
        if (name.compare(secret, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Works on a copy, so the caller's headers keep their real values and only the log sees "***".
// Names and order stay as they were.
HttpHeaders MaskedHeaders(const HttpHeaders& headers, const QList<QByteArray>& extra) {
    HttpHeaders masked = headers;
    for (auto& header : masked) {
        if (IsSecretHeader(header.first, extra)) header.second = "***";
    }
    return masked;
}

// What the clerk reads when a call fails: in Portuguese, naming the address; the library's own words
// follow in parentheses where they tell more than the kind of failure.
QString FailureText(NetFailure failure, const QString& detail, const QString& url) {
    const QUrl u(url);
    const QString where = u.port() > 0 ? QStringLiteral("%1:%2").arg(u.host()).arg(u.port()) : u.host();
    switch (failure) {
        case NetFailure::ConnectionRefused:
            // Passing all values to one arg call fills the places in a single pass. In chained
            // calls, a "%2" inside the URL, as in an escaped "%20", would be taken for a place to
            // fill.
            return QStringLiteral("Não foi possível conectar ao serviço em %1: a conexão foi recusada (o serviço não está "
                                  "no ar). Endereço: %2")
                .arg(where, url);
        case NetFailure::TimedOut:
            return QStringLiteral("O serviço em %1 não respondeu no tempo limite. Endereço: %2").arg(where, url);
        case NetFailure::UnknownHost:
            return QStringLiteral("Endereço do serviço não encontrado: %1. Endereço: %2").arg(u.host(), url);
        case NetFailure::Tls:
            return QStringLiteral("Falha na conexão segura com o serviço em %1 (%2). Endereço: %3").arg(where, detail, url);
        case NetFailure::ConnectionLost:
            return QStringLiteral("A conexão com o serviço em %1 foi interrompida (%2). Endereço: %3").arg(where, detail, url);
        case NetFailure::BadAddress:
            return QStringLiteral("Endereço do serviço inválido: %1 (%2)").arg(url, detail);
        default:
            return QStringLiteral("Falha na comunicação com o serviço em %1 (%2). Endereço: %3").arg(where, detail, url);
    }
}

// Removes each header of that name, in any letter case, not just the first.
void RemoveHeader(HttpHeaders& headers, const QByteArray& name) {
    headers.removeIf(
        [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Groups curl's codes into the kinds that FailureText words and callers can test. osErrno is
// consulted only when the connection could not be made.
NetFailure FailureOf(CURLcode code, long osErrno) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            // "Couldn't connect" also covers unreachable networks; only a refusal is the peer being off.
            return osErrno == ECONNREFUSED ? NetFailure::ConnectionRefused : NetFailure::Other;
        case CURLE_OPERATION_TIMEDOUT:
            return NetFailure::TimedOut;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return NetFailure::Tls;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return NetFailure::UnknownHost;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
            return NetFailure::ConnectionLost;
        case CURLE_TOO_MANY_REDIRECTS:
            return NetFailure::TooManyRedirects;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return NetFailure::BadAddress;
        default:
            return NetFailure::Other;
    }
}

// Other 3xx answers, such as 304, are results for the caller and are not followed.
bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

int PortOf(const QUrl& url) {
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && PortOf(a) == PortOf(b);
}

// windows-1252 differs from Latin-1 only in 0x80-0x9F.
QString DecodeWindows1252(const QByteArray& bytes) {
    static const char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed; without the cast a byte such as 0x93 could be negative and
        // miss the range test.
        const auto byte = static_cast<unsigned char>(c);
        // Byte 0x93 takes entry 0x13 (19) of the table, 0x201C, while 0xE7 lies outside the range
        // and becomes the character of the same number.
        text += byte >= 0x80 && byte < 0xA0 ? QChar(high[byte - 0x80]) : QChar(byte);
    }
    return text;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

// The first match in any letter case wins. An empty result stands both for a missing header and
// for one with an empty value.
QByteArray HeaderValue(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) return header.second;
    }
    return {};
}

// For `text/xml; charset="ISO-8859-1"` the first part has no "=" and is passed over, and the
// second yields iso-8859-1 without quotes and in lower case. Without a charset parameter the
// result is empty, which lets DecodeText judge by the bytes.
QByteArray CharsetOf(const QByteArray& contentType) {
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray parameter = part.trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals <= 0 || parameter.left(equals).trimmed().toLower() != "charset") continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value.trimmed().toLower();
    }
    return {};
}

// A known charset name is taken at its word, even if the bytes do not fit it. Only an empty name
// or one Qt has no decoder for leads to the trial at the end.
QString DecodeText(const QByteArray& bytes, const QByteArray& charset) {
    const QByteArray name = charset.trimmed().toLower();
    if (name == "utf-8" || name == "utf8") return QString::fromUtf8(bytes);
    if (name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1" ||
        name == "latin-1" || name == "l1" || name == "us-ascii" || name == "ascii")
        return QString::fromLatin1(bytes);
    if (name == "windows-1252" || name == "cp1252") return DecodeWindows1252(bytes);
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    // Stateless makes a sequence cut off at the end of the data count as an error instead of being
    // held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result as a QString makes the decoding happen here; hasError below is only
    // meaningful afterwards. The Latin-1 bytes E7 6F, for example, are not valid UTF-8 and so are
    // read again as Latin-1.
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// Prepares a body for the log: the content type selects the syntax in which each named field is
// searched, and anything that is neither form nor JSON is treated as XML. The result is a new
// array, so the data sent or returned is not altered.
QByteArray MaskSecretFields(const QByteArray& body, const QByteArray& contentType, const QStringList& names) {
    if (names.isEmpty() || body.isEmpty()) return body;
    // Byte for byte through Latin-1, so a body in any charset comes back unchanged but for the values.
    QString text = QString::fromLatin1(body);
    const QByteArray type = contentType.toLower();
    for (const QString& name : names) {
        // Escaped so that a dot or bracket in a field name matches literally instead of acting as
        // pattern syntax.
        const QString n = QRegularExpression::escape(name);
        if (type.contains("x-www-form-urlencoded")) {
            // "a=1&senha=x%26y&b=2" with the name senha becomes "a=1&senha=***&b=2". The anchor on
            // the start or "&" keeps a longer name that merely ends in senha from matching.
            text.replace(QRegularExpression(QStringLiteral("(^|&)(%1=)[^&]*").arg(n)),
                         QStringLiteral("\\1\\2***"));
        } else if (type.contains("json")) {
            // The value is either a quoted string, in which an escaped quote does not end the
            // match, or a bare token up to a comma, bracket or blank. Both are replaced by a
            // string, so `"pin": 1234,` becomes `"pin": "***",` and the JSON stays well formed.
            text.replace(
                QRegularExpression(
                    QStringLiteral("(\"%1\"\\s*:\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)").arg(n)),
                QStringLiteral("\\1\"***\""));
        } else {
            // Accepts a namespace prefix, attributes and CDATA, and keeps both tags: `<n:senha
            // a="1">x</n:senha>` becomes `<n:senha a="1">***</n:senha>`. The dot option lets a
            // CDATA section run over several lines.
            text.replace(QRegularExpression(QStringLiteral("(<(?:[A-Za-z_][\\w.-]*:)?%1(?:\\s[^>]*)?>)"
                                                           "(?:<!\\[CDATA\\[.*?\\]\\]>|[^<])*"
                                                           "(</(?:[A-Za-z_][\\w.-]*:)?%1\\s*>)")
                                                .arg(n),
                                            QRegularExpression::DotMatchesEverythingOption),
                         QStringLiteral("\\1***\\2"));
        }
    }
    return text.toLatin1();
}

// hop changes from one redirect to the next, while request stays as given and supplies the limit,
// the secret names and the URL for messages.
HttpResponse HttpClient::Execute(const HttpRequest& request) const {
    HttpRequest hop = request;
    for (int redirects = 0;; ++redirects) {
        HttpResponse response = ExecuteOnce(hop);
        response.redirects = redirects;
        const QByteArray location = response.Header("Location").trimmed();
        if (!request.followRedirects || !IsRedirect(response.status) || location.isEmpty()) return response;
        // The count is of redirects already followed. With maxRedirects 2, three requests go out,
        // and a redirect in the third answer throws.
        if (redirects >= request.maxRedirects) {
            throw ENetError(
                CURLE_TOO_MANY_REDIRECTS,
                QStringLiteral("Número máximo de redirecionamentos atingido (%1)").arg(request.url),
                NetFailure::TooManyRedirects);
        }
        const QUrl from(hop.url, QUrl::TolerantMode);
        const QUrl to = from.resolved(QUrl::fromEncoded(location, QUrl::TolerantMode));
        const QString scheme = to.scheme().toLower();
        // Checked before the next hop, so that the error names the refused target.
        if (!to.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            throw ENetError(CURLE_UNSUPPORTED_PROTOCOL,
                            QStringLiteral("Redirecionamento para endereço não permitido: %1 (%2)")
                                .arg(QString::fromLatin1(location), request.url),
                            NetFailure::BadAddress);
        }
        if (!SameOrigin(from, to)) {
            // The headers leave the working copy for good; a later hop back to the first origin
            // does not get them again.
            hop.headers.removeIf(
                [&](const auto& header) { return IsSecretHeader(header.first, request.secretHeaders); });
        }
        const int status = response.status;
        // A 303 turns everything but HEAD into GET; 301 and 302 do so only for POST, so a PUT
        // answered with 302 stays a PUT. 307 and 308 repeat method and body unchanged.
        if ((status == 303 && hop.method.toUpper() != "HEAD") ||
            ((status == 301 || status == 302) && hop.method.toUpper() == "POST")) {
            hop.method = "GET";
            hop.body.clear();
            // These two describe the body just cleared and would be false on a GET without one.
            RemoveHeader(hop.headers, "Content-Type");
            RemoveHeader(hop.headers, "Content-Length");
        }
        hop.url = QString::fromUtf8(to.toEncoded());
    }
}

namespace {

// What the TLS set-up adds to curl's context: the client's identity and the extra roots.
struct TlsExtras {
    // Borrowed from ExecuteOnce, whose request outlives the transfer.
    const HttpRequest* request = nullptr;
};

// Loads certificate, private key and chain from a PKCS#12 blob into the context. It returns false
// if the blob cannot be read, the password does not open it, certificate or key is absent, or the
// two do not belong together.
bool AddClientPkcs12(SSL_CTX* ctx, const QByteArray& pkcs12, const QString& password) {
    BIO* bio = BIO_new_mem_buf(pkcs12.constData(), static_cast<int>(pkcs12.size()));
    // The memory BIO reads the caller's bytes without copying them; the parsed p12 no longer needs
    // them, so the BIO can go at once.
    PKCS12* p12 = d2i_PKCS12_bio(bio, nullptr);
    BIO_free(bio);
    if (!p12) return false;
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const QByteArray secret = password.toUtf8();
    // Parsing can succeed on a file that lacks a key or certificate, hence the extra tests on both
    // pointers.
    const bool parsed = PKCS12_parse(p12, secret.constData(), &key, &cert, &chain) == 1 && key && cert;
    PKCS12_free(p12);
    // The context takes its own references to certificate and key, which is why both are still
    // freed below.
    bool ok = parsed && SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, key) == 1 &&
              SSL_CTX_check_private_key(ctx) == 1;
    for (int i = 0; ok && chain && i < sk_X509_num(chain); ++i) {
        X509* link = sk_X509_value(chain, i);
        // The context takes over the reference it is given.
        if (X509_up_ref(link) != 1 || SSL_CTX_add_extra_chain_cert(ctx, link) != 1) ok = false;
    }
    // Reached on success and failure alike once p12 was read; the free functions accept null, so
    // whatever was not filled in does no harm.
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(chain, X509_free);
    return ok;
}

// Adds to the roots already in the context, whereas caFile replaces curl's default file. A file
// that cannot be opened or yields no certificate returns false.
bool AddExtraRoots(SSL_CTX* ctx, const QString& file) {
    BIO* bio = BIO_new_file(file.toLocal8Bit().constData(), "r");
    if (!bio) return false;
    X509_STORE* store = SSL_CTX_get_cert_store(ctx);
    int added = 0;
    // Reads one PEM certificate after another until none is found. The store takes its own
    // reference, so each is freed right after it is added.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, cert);  // a root already there is no failure
        X509_free(cert);
        ++added;
    }
    // The read that ends the loop leaves an error in OpenSSL's queue, where the coming handshake
    // could mistake it for its own.
    ERR_clear_error();
    BIO_free(bio);
    return added > 0;
}

// Curl calls this once the SSL context is set up and before the handshake. A returned error code
// stops the connection, and FailureOf maps both codes used here to NetFailure::Tls.
CURLcode OnSslContext(CURL*, void* sslContext, void* user) {
    const HttpRequest& request = *static_cast<TlsExtras*>(user)->request;
    auto* ctx = static_cast<SSL_CTX*>(sslContext);
    if (!request.clientPkcs12.isEmpty() && !AddClientPkcs12(ctx, request.clientPkcs12, request.clientPkcs12Password)) {
        ERR_clear_error();
        return CURLE_SSL_CERTPROBLEM;
    }
    if (!request.extraCaFile.isEmpty() && !AddExtraRoots(ctx, request.extraCaFile)) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

}  // namespace

// Performs a single hop without following redirects. Curl holds raw pointers to several locals and
// to the request body, so these must stay in place until curl_easy_perform returns.
HttpResponse HttpClient::ExecuteOnce(const HttpRequest& request) const {
    EnsureCurl();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw ENetError(CURLE_FAILED_INIT, QStringLiteral("Não foi possível iniciar a conexão HTTP"));

    const QByteArray url = request.url.toUtf8();
    // Upper case, because the comparisons below are case-sensitive and the text may be sent as the
    // verb.
    const QByteArray method = request.method.toUpper();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer;
    transfer.response.url = request.url;

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Only web addresses: a configured URL must never reach a file or another protocol.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by curl, so that the method and credential rules are ours.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, request.verifyPeer ? 1L : 0L);
    // The value 2 requires the certificate to match the host name; it is switched together with
    // the chain check.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, request.verifyPeer ? 2L : 0L);
    const QByteArray caFile = request.caFile.toLocal8Bit();
    if (!caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    TlsExtras tlsExtras{&request};
    // The hook is installed only when it has something to add; other requests keep curl's usual
    // context and session cache.
    if (!request.clientPkcs12.isEmpty() || !request.extraCaFile.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &tlsExtras);
        // Each call builds its context afresh: the client's identity is never shared by another call.
        curl_easy_setopt(h, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

    // GET without a body keeps curl's default. POST, PUT, DELETE and a GET with a body take the
    // second branch, even if the body is empty, and HEAD never sends one.
    bool sendsBody = false;
    if (method == "HEAD") {
        curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    } else if (method != "GET" || !request.body.isEmpty()) {
        sendsBody = true;
        // The explicit size lets a body contain zero bytes; without it curl would measure the data
        // as a C string. CURLOPT_POSTFIELDS does not copy the bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.constData());
        // POSTFIELDS implies POST; this replaces only the verb in the request line, so a PUT still
        // carries the body.
        if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.constData());
    }

    curl_slist* rawHeaders = nullptr;
    for (const auto& header : request.headers) {
        rawHeaders = curl_slist_append(rawHeaders, (header.first + ": " + header.second).constData());
    }
    // The services answer at once; waiting for "100 Continue" only adds a delay.
    rawHeaders = curl_slist_append(rawHeaders, "Expect:");
    // curl would label an empty body as a form; a request without body or type sends no type.
    if (sendsBody && request.body.isEmpty() && HeaderValue(request.headers, "Content-Type").isEmpty())
        rawHeaders = curl_slist_append(rawHeaders, "Content-Type:");
    std::unique_ptr<curl_slist, SlistDeleter> headerList(rawHeaders);
    // Curl stores just the pointer, so headerList has to own the list for the whole transfer.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());

    QElapsedTimer clock;
    clock.start();
    const CURLcode code = curl_easy_perform(h);

    IntegrationLogEntry entry;
    // Masking runs regular expressions over whole bodies, so it is skipped when nobody listens.
    // The entry is completed and delivered in one of the two branches below, once per hop.
    if (OnIntegrationLog) {
        entry.method = method;
        entry.url = request.url;
        entry.requestHeaders = MaskedHeaders(request.headers, request.secretHeaders);
        entry.requestBody = MaskSecretFields(request.body, HeaderValue(request.headers, "Content-Type"),
                                             request.secretFields);
        entry.elapsedMs = clock.elapsed();
    }

    if (code != CURLE_OK) {
        long osErrno = 0;
        // Tells a refused connection from an unreachable network, which curl reports under one
        // code.
        curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osErrno);
        const QString text =
            errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(code));
        const NetFailure failure = FailureOf(code, osErrno);
        const QString message = FailureText(failure, text, request.url);
        // Logged before the throw, since nothing after it runs; the entry then carries the error
        // text and no response data.
        if (OnIntegrationLog) {
            entry.error = message;
            OnIntegrationLog(entry);
        }
        throw ENetError(static_cast<int>(code), message, failure);
    }

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    transfer.response.status = static_cast<int>(status);

    if (OnIntegrationLog) {
        entry.status = transfer.response.status;
        entry.responseHeaders = MaskedHeaders(transfer.response.headers, request.secretHeaders);
        // Uses the response's own content type, which may differ from the request's. Only the
        // entry is masked; the caller receives the real body.
        entry.responseBody = MaskSecretFields(transfer.response.body,
                                              transfer.response.Header("Content-Type"), request.secretFields);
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
    // A Content-Type among the given headers, in any letter case, wins over the contentType
    // argument, so the request never carries two because of this call.
    if (HeaderValue(headers, "Content-Type").isEmpty())
        request.headers.prepend({"Content-Type", contentType});
    return Execute(request);
}

}  // namespace net
