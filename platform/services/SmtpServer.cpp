#include "platform/services/SmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace services {

namespace {

bool Envia(int s, const std::string& texto) {
    size_t enviado = 0;
    while (enviado < texto.size()) {
        const ssize_t n = ::send(s, texto.data() + enviado, texto.size() - enviado, MSG_NOSIGNAL);
        if (n <= 0) return false;
        enviado += size_t(n);
    }
    return true;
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
}

int SmtpServer::Start() {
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
            pollfd p{s, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            recebido.append(buffer, size_t(n));
        }
    };
    if (!Envia(s, "220 smtp.teste ESMTP\r\n")) return;
    Mensagem atual;
    std::string comando;
    while (linha(comando)) {
        {
            std::lock_guard<std::mutex> trava(mutex_);
            comandos_.push_back(comando);
        }
        const std::string verbo = Maiusculas(comando.substr(0, comando.find(' ')));
        if (verbo == "EHLO") {
            Envia(s, "250-smtp.teste\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n");
        } else if (verbo == "HELO" || verbo == "NOOP" || verbo == "RSET") {
            if (verbo == "RSET") atual = Mensagem{};
            Envia(s, "250 OK\r\n");
        } else if (verbo == "MAIL") {
            atual = Mensagem{};
            atual.remetente = Endereco(comando);
            Envia(s, "250 OK\r\n");
        } else if (verbo == "RCPT") {
            const std::string endereco = Endereco(comando);
            bool recusado = false;
            {
                std::lock_guard<std::mutex> trava(mutex_);
                recusado = std::find(recusados_.begin(), recusados_.end(), endereco) != recusados_.end();
            }
            if (recusado) {
                Envia(s, "550 5.1.1 Destinatario desconhecido\r\n");
            } else {
                atual.destinatarios.push_back(endereco);
                Envia(s, "250 OK\r\n");
            }
        } else if (verbo == "DATA") {
            Envia(s, "354 Fim com <CRLF>.<CRLF>\r\n");
            std::string dados, l;
            while (linha(l) && l != ".") dados += (l.rfind("..", 0) == 0 ? l.substr(1) : l) + "\r\n";
            atual.dados = dados;
            {
                std::lock_guard<std::mutex> trava(mutex_);
                mensagens_.push_back(atual);
            }
            Envia(s, "250 OK mensagem aceita\r\n");
        } else if (verbo == "AUTH") {
            Envia(s, "535 Autenticacao recusada\r\n");
        } else if (verbo == "STARTTLS") {
            Envia(s, "454 TLS indisponivel\r\n");
        } else if (verbo == "QUIT") {
            Envia(s, "221 Tchau\r\n");
            return;
        } else {
            Envia(s, "502 Comando desconhecido\r\n");
        }
    }
}

}  // namespace services
