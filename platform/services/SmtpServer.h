#pragma once
// Stand-in of an installation's mail server: plain SMTP on 127.0.0.1, on a port the system picks,
// answering on its own thread until stopped or destroyed. It offers AUTH PLAIN and LOGIN (refused on the
// plain connection) and, when a test turns it on, STARTTLS with a certificate made at start for
// 127.0.0.1, after which the login is accepted. It accepts every sender and every recipient but those a test refuses (550), and records each session's commands and the messages
// it took, so that tests see exactly what a client sent (a login included) and when it stopped.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services {

class SmtpServer {
  public:
    struct Mensagem {
        std::string remetente;                  // MAIL FROM, without the angle brackets
        std::vector<std::string> destinatarios;  // RCPT TO, in the order sent
        std::string dados;                      // DATA as received (CRLF lines, dot-stuffing undone)
    };

    SmtpServer();
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    // Offers STARTTLS from the next Start on (off by default).
    void AtivaStartTls() { startTls_ = true; }
    // The PEM file of the certificate made for STARTTLS (empty before Start or without STARTTLS): the
    // client's trusted certificate in tests.
    std::string CertificadoPem() const { return certificado_; }

    // Listens on 127.0.0.1; returns the port.
    int Start();
    void Stop();
    int Porta() const { return porta_; }

    // Every command line received, over all sessions, in order (AUTH lines included as sent).
    std::vector<std::string> Comandos() const;
    std::vector<Mensagem> Mensagens() const;
    int Conexoes() const;
    // RCPT TO of this address is answered "550" from now on (a mailbox the server does not know).
    void RecusaDestinatario(const std::string& endereco);

  private:
    void Atende();
    void Sessao(int socket);

    int escuta_ = -1;
    int porta_ = 0;
    std::atomic<bool> parar_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> comandos_;
    std::vector<Mensagem> mensagens_;
    int conexoes_ = 0;
    std::vector<std::string> recusados_;
    bool startTls_ = false;
    std::string certificado_;
    void* contexto_ = nullptr;  // SSL_CTX of STARTTLS
};

}  // namespace services
