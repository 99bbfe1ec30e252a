#include "platform/services/SmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace services {

namespace {

// One session's connection: the socket, inside TLS once STARTTLS took place.
struct Conexao {
    int s = -1;
    SSL* ssl = nullptr;
    ~Conexao() {
        if (ssl) {
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
    }
};

bool Envia(Conexao& c, const std::string& texto) {
    size_t enviado = 0;
    while (enviado < texto.size()) {
        const ssize_t n = c.ssl ? SSL_write(c.ssl, texto.data() + enviado, int(texto.size() - enviado))
                                : ::send(c.s, texto.data() + enviado, texto.size() - enviado, MSG_NOSIGNAL);
        if (n <= 0) return false;
        enviado += size_t(n);
    }
    return true;
}

// A key and a self-signed certificate for 127.0.0.1 written as PEM into a temporary file; the context
// that serves them.
SSL_CTX* CriaContextoTls(std::string& arquivoCertificado) {
    EVP_PKEY* chave = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400L);
    X509_set_pubkey(cert, chave);
    X509_NAME* nome = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, nome);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1")) {
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
    }
    if (X509_EXTENSION* bc = X509V3_EXT_conf_nid(nullptr, &v3, NID_basic_constraints, "critical,CA:TRUE")) {
        X509_add_ext(cert, bc, -1);
        X509_EXTENSION_free(bc);
    }
    X509_sign(cert, chave, EVP_sha256());
    char modelo[] = "/tmp/smtp-standin-XXXXXX";
    const int fd = ::mkstemp(modelo);
    if (fd >= 0) {
        FILE* f = ::fdopen(fd, "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
        arquivoCertificado = modelo;
    }
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(ctx, cert);
    SSL_CTX_use_PrivateKey(ctx, chave);
    X509_free(cert);
    EVP_PKEY_free(chave);
    return ctx;
}

std::string Maiusculas(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return t;
}

// The address between angle brackets of "MAIL FROM:<a>" or "RCPT TO:<b>".
std::string Endereco(const std::string& linha) {
    const size_t a = linha.find('<');
    const size_t b = linha.find('>', a == std::string::npos ? 0 : a);
    if (a == std::string::npos || b == std::string::npos) return {};
    return linha.substr(a + 1, b - a - 1);
}

}  // namespace

SmtpServer::SmtpServer() = default;

SmtpServer::~SmtpServer() {
    Stop();
    if (contexto_) SSL_CTX_free(static_cast<SSL_CTX*>(contexto_));
    if (!certificado_.empty()) std::remove(certificado_.c_str());
}

int SmtpServer::Start() {
    if (startTls_ && !contexto_) contexto_ = CriaContextoTls(certificado_);
    escuta_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (escuta_ < 0) throw std::runtime_error("SmtpServer: socket");
    int sim = 1;
    ::setsockopt(escuta_, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    endereco.sin_port = 0;
    if (::bind(escuta_, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 || ::listen(escuta_, 8) != 0)
        throw std::runtime_error("SmtpServer: bind");
    socklen_t tamanho = sizeof endereco;
    ::getsockname(escuta_, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    porta_ = ntohs(endereco.sin_port);
    parar_ = false;
    thread_ = std::thread([this] { Atende(); });
    return porta_;
}

void SmtpServer::Stop() {
    parar_ = true;
    if (thread_.joinable()) thread_.join();
    if (escuta_ >= 0) ::close(escuta_);
    escuta_ = -1;
}

std::vector<std::string> SmtpServer::Comandos() const {
    std::lock_guard<std::mutex> trava(mutex_);
    return comandos_;
}

std::vector<SmtpServer::Mensagem> SmtpServer::Mensagens() const {
    std::lock_guard<std::mutex> trava(mutex_);
    return mensagens_;
}

int SmtpServer::Conexoes() const {
    std::lock_guard<std::mutex> trava(mutex_);
    return conexoes_;
}

void SmtpServer::RecusaDestinatario(const std::string& endereco) {
    std::lock_guard<std::mutex> trava(mutex_);
    recusados_.push_back(endereco);
}

void SmtpServer::Atende() {
    while (!parar_) {
        pollfd p{escuta_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        const int s = ::accept(escuta_, nullptr, nullptr);
        if (s < 0) continue;
        {
            std::lock_guard<std::mutex> trava(mutex_);
            ++conexoes_;
        }
        Sessao(s);
        ::close(s);
    }
}

void SmtpServer::Sessao(int s) {
    Conexao c;
    c.s = s;
    std::string recebido;
    // The next CRLF-ended line, or false when the client went away (or the server stops).
    auto linha = [&](std::string& saida) {
        for (;;) {
            const size_t fim = recebido.find("\r\n");
            if (fim != std::string::npos) {
                saida = recebido.substr(0, fim);
                recebido.erase(0, fim + 2);
                return true;
            }
            if (parar_) return false;
            if (!c.ssl || SSL_pending(c.ssl) == 0) {
                pollfd p{s, POLLIN, 0};
                if (::poll(&p, 1, 50) <= 0) continue;
            }
            char buffer[4096];
            const ssize_t n = c.ssl ? SSL_read(c.ssl, buffer, int(sizeof buffer)) : ::recv(s, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            recebido.append(buffer, size_t(n));
        }
    };
    if (!Envia(c, "220 smtp.teste ESMTP\r\n")) return;
    Mensagem atual;
    std::string comando;
    while (linha(comando)) {
        {
            std::lock_guard<std::mutex> trava(mutex_);
            comandos_.push_back(comando);
        }
        const std::string verbo = Maiusculas(comando.substr(0, comando.find(' ')));
        if (verbo == "EHLO") {
            const bool ofereceTls = contexto_ && !c.ssl;
            Envia(c, std::string("250-smtp.teste\r\n") + (ofereceTls ? "250-STARTTLS\r\n" : "") +
                         "250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
        } else if (verbo == "HELO" || verbo == "NOOP" || verbo == "RSET") {
            if (verbo == "RSET") atual = Mensagem{};
            Envia(c, "250 OK\r\n");
        } else if (verbo == "MAIL") {
            atual = Mensagem{};
            atual.remetente = Endereco(comando);
            Envia(c, "250 OK\r\n");
        } else if (verbo == "RCPT") {
            const std::string endereco = Endereco(comando);
            bool recusado = false;
            {
                std::lock_guard<std::mutex> trava(mutex_);
                recusado = std::find(recusados_.begin(), recusados_.end(), endereco) != recusados_.end();
            }
            if (recusado) {
                Envia(c, "550 5.1.1 Destinatario desconhecido\r\n");
            } else {
                atual.destinatarios.push_back(endereco);
                Envia(c, "250 OK\r\n");
            }
        } else if (verbo == "DATA") {
            Envia(c, "354 Fim com <CRLF>.<CRLF>\r\n");
            std::string dados, l;
            while (linha(l) && l != ".") dados += (l.rfind("..", 0) == 0 ? l.substr(1) : l) + "\r\n";
            atual.dados = dados;
            {
                std::lock_guard<std::mutex> trava(mutex_);
                mensagens_.push_back(atual);
            }
            Envia(c, "250 OK mensagem aceita\r\n");
        } else if (verbo == "AUTH") {
            if (!c.ssl) {
                Envia(c, "535 Autenticacao recusada\r\n");
                continue;
            }
            // Inside TLS every login is taken: PLAIN and LOGIN, with or without the initial answer.
            std::istringstream partes(comando);
            std::string auth, mecanismo, inicial;
            partes >> auth >> mecanismo >> inicial;
            mecanismo = Maiusculas(mecanismo);
            int perguntas = mecanismo == "LOGIN" ? 2 : 1;
            if (!inicial.empty()) --perguntas;
            bool ok = true;
            for (int i = 0; ok && i < perguntas; ++i) {
                const bool usuario = mecanismo == "LOGIN" && perguntas == 2 && i == 0;
                Envia(c, mecanismo == "LOGIN" ? (usuario ? "334 VXNlcm5hbWU6\r\n" : "334 UGFzc3dvcmQ6\r\n")
                                               : "334 \r\n");
                std::string resposta;
                ok = linha(resposta);
                if (ok) {
                    std::lock_guard<std::mutex> trava(mutex_);
                    comandos_.push_back(resposta);
                }
            }
            if (!ok) return;
            Envia(c, "235 Autenticado\r\n");
        } else if (verbo == "STARTTLS") {
            if (!contexto_ || c.ssl) {
                Envia(c, "454 TLS indisponivel\r\n");
                continue;
            }
            Envia(c, "220 Pronto para TLS\r\n");
            recebido.clear();
            c.ssl = SSL_new(static_cast<SSL_CTX*>(contexto_));
            SSL_set_fd(c.ssl, s);
            if (SSL_accept(c.ssl) <= 0) {
                ERR_clear_error();
                return;
            }
        } else if (verbo == "QUIT") {
            Envia(c, "221 Tchau\r\n");
            return;
        } else {
            Envia(c, "502 Comando desconhecido\r\n");
        }
    }
}

}  // namespace services
