#pragma once
// Stand-in of the SafeTrace traceability service, as its client library (DLLSafeTrace) reaches it: each
// order's XML is POSTed (text/xml, Latin-1) to the service address with the login as HTTP basic
// authentication, and the service answers a plain text that the library hands back as it came. A wrong
// login gets "Falha de autenticação"; otherwise the answers queued, in order (the last one stays), else
// "XML recebido com sucesso". Every call is kept, the password only as matched or not.

#include <QString>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

class SafeTraceServer {
  public:
    static constexpr const char* kPath = "/safetrace/envio";

    struct Chamada {
        QString usuario;
        bool senhaConfere = false;
        QString xml;
    };

    SafeTraceServer();
    ~SafeTraceServer();
    void Start();
    void Stop();
    QString Url() const;

    void SetLogin(const QString& usuario, const QString& senha);
    void Responde(const QString& resposta);
    std::vector<Chamada> Chamadas() const;

  private:
    void Atende(HttpExchange& exchange);
    LocalServer server_;
    mutable std::mutex mutex_;
    QString usuario_ = QStringLiteral("safe"), senha_ = QStringLiteral("segredo");
    std::deque<QString> respostas_;
    bool ultimoUsado_ = false;
    std::vector<Chamada> chamadas_;
};

}  // namespace services
