#include "platform/services/LocalServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/rtl/Exceptions.h"

namespace services {

namespace {

bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string Decoded(const std::string& text) {
    QByteArray bytes = QByteArray::fromStdString(text);
    bytes.replace('+', ' ');
    return QByteArray::fromPercentEncoding(bytes).toStdString();
}

// name=value pairs separated by '&', both sides decoded; a pair without '=' is a name with an empty value.
std::vector<std::pair<std::string, std::string>> DecodedPairs(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        if (!pair.empty()) {
            const size_t equals = pair.find('=');
            if (equals == std::string::npos) {
                pairs.emplace_back(Decoded(pair), std::string());
            } else {
                pairs.emplace_back(Decoded(pair.substr(0, equals)), Decoded(pair.substr(equals + 1)));
            }
        }
        start = end + 1;
    }
    return pairs;
}

// The server side of the connection a request came on: httplib does not hand it to the handler,
// and a dropped connection has to be closed from there.
int ConnectionSocket(int localPort, int remotePort) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t length = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            local.sin_family != AF_INET)
            continue;
        length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
        if (ntohs(local.sin_port) == localPort && ntohs(peer.sin_port) == remotePort) return fd;
    }
    return -1;
}

}  // namespace

struct LocalServer::Journal {
    std::mutex mutex;
    std::vector<HttpExchange> exchanges;
};

struct LocalServer::Impl {
    std::unique_ptr<httplib::Server> servidor;
    httplib::Server& server;
    std::thread thread;
    Handler handler;
    std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    Journal* journal = nullptr;

    void Route(const httplib::Request& req, httplib::Response& res);
    // Waits the reply's delay; false when the server stopped meanwhile.
    bool Wait(std::chrono::milliseconds delay);

    explicit Impl(std::unique_ptr<httplib::Server> s) : servidor(std::move(s)), server(*servidor) {}
};

std::string HttpExchange::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (SameText(key, name)) return value;
    }
    return {};
}

std::string HttpExchange::Query(const std::string& name) const {
    const auto it = query.find(name);
    return it == query.end() ? std::string() : it->second;
}

bool HttpExchange::HasQuery(const std::string& name) const {
    return query.find(name) != query.end();
}

std::vector<std::pair<std::string, std::string>> HttpExchange::FormFields() const {
    return DecodedPairs(body);
}

std::string HttpExchange::FormField(const std::string& name) const {
    for (const auto& [key, value] : FormFields()) {
        if (key == name) return value;
    }
    return {};
}

void HttpExchange::Redirect(int redirectStatus, const std::string& location) {
    status = redirectStatus;
    AddHeader("Location", location);
}

bool LocalServer::Impl::Wait(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    return !stopping.wait_for(lock, delay, [this] { return stopped; });
}

void LocalServer::Impl::Route(const httplib::Request& req, httplib::Response& res) {
    HttpExchange exchange;
    exchange.method = req.method;
    exchange.path = req.path;
    exchange.target = req.target;
    if (const size_t mark = req.target.find('?'); mark != std::string::npos) {
        for (auto& pair : DecodedPairs(req.target.substr(mark + 1))) exchange.query.insert(std::move(pair));
    }
    exchange.headers.insert(req.headers.begin(), req.headers.end());
    exchange.body = req.body;
    if (req.ssl) {
        if (X509* peer = SSL_get1_peer_certificate(req.ssl)) {
            char subject[512] = {};
            X509_NAME_oneline(X509_get_subject_name(peer), subject, sizeof subject);
            exchange.clientCertificateSubject = subject;
            X509_free(peer);
        }
    }
    handler(exchange);
    {
        std::lock_guard lock(journal->mutex);
        journal->exchanges.push_back(exchange);
    }
    if (exchange.delay.count() > 0 && !Wait(exchange.delay)) exchange.drop = HttpExchange::Drop::BeforeReply;

    if (exchange.drop == HttpExchange::Drop::BeforeReply) {
        // Whatever httplib writes next fails on the closed socket and the connection ends.
        const int fd = ConnectionSocket(req.local_port, req.remote_port);
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
        return;
    }

    res.status = exchange.status;
    for (const auto& [name, value] : exchange.replyHeaders) res.set_header(name, value);
    const bool cut = exchange.drop == HttpExchange::Drop::MidBody;
    if (!exchange.chunks.empty()) {
        // A cut chunked reply stops after the first half of its chunks, without the closing chunk.
        const size_t count = cut ? exchange.chunks.size() / 2 : exchange.chunks.size();
        res.set_chunked_content_provider(exchange.contentType,
                                         [chunks = exchange.chunks, count](size_t, httplib::DataSink& sink) {
                                             for (size_t i = 0; i < count; ++i) {
                                                 if (!sink.write(chunks[i].data(), chunks[i].size()))
                                                     return false;
                                             }
                                             if (count < chunks.size()) return false;
                                             sink.done();
                                             return true;
                                         });
    } else if (cut) {
        // Content-Length promises the whole answer; half of it is written and the provider gives up.
        const std::string answer = exchange.answer.empty() ? std::string("?") : exchange.answer;
        res.set_content_provider(answer.size(), exchange.contentType,
                                 [answer, written = false](size_t, size_t, httplib::DataSink& sink) mutable {
                                     if (written) return false;
                                     written = true;
                                     sink.write(answer.data(), answer.size() / 2);
                                     return true;
                                 });
    } else {
        res.set_content(exchange.answer, exchange.contentType);
    }
}

LocalServer::LocalServer() : journal_(std::make_unique<Journal>()) {}

LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Start(Handler handler) {
    StartOn(std::move(handler), false, {}, {}, ClientCertificate::NotAsked);
}

namespace {

// Any issuer will do.
int AcceptAnyClientCertificate(int, X509_STORE_CTX*) {
    return 1;
}

// Any issuer will do; a certificate outside its dates will not.
int AcceptClientCertificateWithinItsDates(int preverified, X509_STORE_CTX* ctx) {
    if (preverified) return 1;
    switch (X509_STORE_CTX_get_error(ctx)) {
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_CERT_NOT_YET_VALID:
            return 0;
        default:
            return 1;
    }
}

}  // namespace

void LocalServer::StartOn(Handler handler, bool tls, const QString& certificatePem, const QString& privateKeyPem,
                          ClientCertificate clientCertificate) {
    if (impl_) return;
    if (tls) {
        auto ssl = std::make_unique<httplib::SSLServer>(certificatePem.toLocal8Bit().constData(),
                                                        privateKeyPem.toLocal8Bit().constData());
        if (!ssl->is_valid())
            throw rtl::Exception(QStringLiteral("Certificado do servidor local inválido: %1").arg(certificatePem));
        if (clientCertificate != ClientCertificate::NotAsked)
            SSL_CTX_set_verify(ssl->ssl_context(), SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT,
                               clientCertificate == ClientCertificate::AnyPresented
                                   ? AcceptAnyClientCertificate
                                   : AcceptClientCertificateWithinItsDates);
        impl_ = std::make_unique<Impl>(std::move(ssl));
    } else {
        impl_ = std::make_unique<Impl>(std::make_unique<httplib::Server>());
    }
    tls_ = tls;
    impl_->handler = std::move(handler);
    impl_->journal = journal_.get();
    auto route = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Route(req, res);
    };
    // Bodies are read through a content reader: the library's own form reading refuses url-encoded
    // bodies above 8 KB (413), and the peers stood in for take batches far larger than that.
    auto routeComCorpo = [impl = impl_.get()](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
        httplib::Request completo = req;
        completo.body.clear();
        reader([&completo](const char* data, size_t n) {
            completo.body.append(data, n);
            return true;
        });
        impl->Route(completo, res);
    };
    impl_->server.Get(".*", route);
    impl_->server.Post(".*", routeComCorpo);
    impl_->server.Put(".*", routeComCorpo);
    impl_->server.Delete(".*", route);
    impl_->server.Patch(".*", routeComCorpo);
    impl_->server.Options(".*", route);
    // The address only, not the port shared: with SO_REUSEPORT a preferred port another program still
    // listens on would be bound beside it, and the two would split the callers between them.
    impl_->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (preferredPort_ > 0 && preferredPort_ < 65536 && impl_->server.bind_to_port("127.0.0.1", preferredPort_))
        port_ = preferredPort_;
    else
        port_ = impl_->server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        impl_.reset();
        port_ = 0;
        throw rtl::Exception(QStringLiteral("Não foi possível abrir o servidor local em 127.0.0.1"));
    }
    impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
}

void LocalServer::StartTls(Handler handler, const QString& certificatePem, const QString& privateKeyPem,
                           ClientCertificate clientCertificate) {
    StartOn(std::move(handler), true, certificatePem, privateKeyPem, clientCertificate);
}

void LocalServer::Stop() {
    if (!impl_) return;
    {
        // Delayed replies give up at once.
        std::lock_guard lock(impl_->mutex);
        impl_->stopped = true;
    }
    impl_->stopping.notify_all();
    // stop() only takes effect once the accept loop is running.
    while (!impl_->server.is_running()) std::this_thread::yield();
    impl_->server.stop();
    impl_->thread.join();
    impl_.reset();
    port_ = 0;
}

bool LocalServer::Running() const {
    return impl_ != nullptr;
}

QString LocalServer::BaseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? QStringLiteral("https") : QStringLiteral("http")).arg(port_);
}

std::vector<HttpExchange> LocalServer::Received() const {
    std::lock_guard lock(journal_->mutex);
    return journal_->exchanges;
}

void LocalServer::ClearReceived() {
    std::lock_guard lock(journal_->mutex);
    journal_->exchanges.clear();
}

int ClosedLoopbackPort() {
    // A port the system just handed out and took back; nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace services

services::CertificadoLocal services::CriaCertificadoLocal(const QString& pasta, int dias) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24L * 3600 * dias);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, basic, -1);
    X509_EXTENSION_free(basic);
    X509_sign(cert, key, EVP_sha256());
    services::CertificadoLocal arquivos{pasta + QStringLiteral("/servidor.pem"), pasta + QStringLiteral("/servidor.key")};
    bool ok = false;
    if (FILE* f = std::fopen(arquivos.certificado.toLocal8Bit().constData(), "wb")) {
        ok = PEM_write_X509(f, cert) == 1;
        std::fclose(f);
    }
    if (FILE* f = std::fopen(arquivos.chave.toLocal8Bit().constData(), "wb")) {
        // The key is a secret: closed to its owner before it goes in.
        ok = ok && ::fchmod(::fileno(f), 0600) == 0;
        ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        std::fclose(f);
    } else {
        ok = false;
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) throw rtl::Exception(QStringLiteral("Não foi possível gravar o certificado do servidor local em %1").arg(pasta));
    return arquivos;
}
