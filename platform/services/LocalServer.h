#pragma once
// Base of the local stand-ins of outside services: an HTTP server on 127.0.0.1 only, on a port the
// system picks, answering on its own threads until stopped or destroyed. A stand-in's handler sees the
// whole request and shapes the whole reply, the failures of a real service included (a redirect, a
// chunked reply, a connection dropped before or during the reply, a reply slower than the caller waits).

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace services {

struct HttpExchange {
    // Request, as received
    std::string method;
    std::string path;                                 // decoded, without the query
    std::string target;                               // path and query exactly as sent
    std::multimap<std::string, std::string> query;    // decoded query parameters, in the order sent
    std::multimap<std::string, std::string> headers;  // names as sent
    std::string body;
    // Subject of the TLS client certificate the caller presented (one line, OpenSSL's form); empty
    // without one.
    std::string clientCertificateSubject;

    // Header value by name, case-insensitive; empty when absent.
    std::string Header(const std::string& name) const;
    // First value of a query parameter (exact name); empty when absent.
    std::string Query(const std::string& name) const;
    bool HasQuery(const std::string& name) const;
    // Fields of an application/x-www-form-urlencoded body, decoded ('+' is a blank), in the order sent.
    std::vector<std::pair<std::string, std::string>> FormFields() const;
    // First form field of that name (exact); empty when absent.
    std::string FormField(const std::string& name) const;

    // Reply, shaped by the handler
    enum class Drop {
        None,
        BeforeReply,  // the connection closes without a byte of reply
        MidBody,      // status, headers and half of the body (or of the chunks) go out, then it closes
    };
    int status = 200;
    std::string contentType = "text/plain";
    std::string answer;
    std::vector<std::pair<std::string, std::string>> replyHeaders;  // Location, Set-Cookie (repeatable), ...
    // When not empty the reply goes out chunked, one chunk each, instead of answer.
    std::vector<std::string> chunks;
    Drop drop = Drop::None;
    // The reply waits this long first (cut short when the server stops), for callers' time-outs.
    std::chrono::milliseconds delay{0};

    void AddHeader(const std::string& name, const std::string& value) {
        replyHeaders.emplace_back(name, value);
    }
    // A redirect to location (absolute, or a path of this server).
    void Redirect(int redirectStatus, const std::string& location);
};

class LocalServer {
  public:
    using Handler = std::function<void(HttpExchange&)>;

    LocalServer();
    virtual ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // Binds 127.0.0.1 on a free port and starts answering; every request goes to the handler.
    void Start(Handler handler);
    // The port the next Start binds when it is free (0: any free port): a stand-in started again takes
    // the address its callers already hold.
    void PreferPort(int port) { preferredPort_ = port; }
    // The same over TLS, with the certificate and private key of those PEM files; BaseUrl is https.
    // A client certificate asked for refuses, during the handshake, a caller that presents none (and,
    // WithinItsDates, one outside its validity dates); any issuer is taken (the stand-ins do not hold the
    // callers' authorities), its subject goes to the exchange.
    enum class ClientCertificate { NotAsked, AnyPresented, WithinItsDates };
    void StartTls(Handler handler, const QString& certificatePem, const QString& privateKeyPem,
                  ClientCertificate clientCertificate = ClientCertificate::NotAsked);
    void Stop();
    bool Running() const;
    int Port() const { return port_; }
    QString BaseUrl() const;
    // BaseUrl followed by path ("/ManagerAPIWeb/nfe/consulta?...").
    QString Url(const QString& path) const { return BaseUrl() + path; }

    // Every exchange so far, request and the reply the handler gave, in the order received; kept
    // after Stop.
    std::vector<HttpExchange> Received() const;
    void ClearReceived();

  private:
    void StartOn(Handler handler, bool tls, const QString& certificatePem, const QString& privateKeyPem,
                 ClientCertificate clientCertificate);
    struct Impl;
    struct Journal;
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    int preferredPort_ = 0;
    bool tls_ = false;
};

// A self-signed certificate for 127.0.0.1 (and its key, readable by its owner only) written as PEM files into
// the folder, valid for `dias` days: a stand-in's TLS identity, which the caller hands to its client as the CA
// to trust.
struct CertificadoLocal {
    QString certificado;
    QString chave;
};
CertificadoLocal CriaCertificadoLocal(const QString& pasta, int dias = 1);

// A loopback port nothing listens on, for a caller's "connection refused".
int ClosedLoopbackPort();

}  // namespace services
