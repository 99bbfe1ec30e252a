#pragma once
// Stand-in of Ravex's SOAP trip service: ImportarViagem(Login, Senha, Viagem) and CancelarViagem(Login, Senha,
// IdViagem, Identificador, Cnpj, Anomalia), document style, at "/ravex/ws". Each call answers a Retorno2
// (Id, Mensagem, Identificador) from the outcomes queued, in order (the last one stays): an accepted call
// (Id above 0 with its message), a refusal (Id 0 with its reason) or a SOAP fault. Every call is kept with
// its operation element as received; the password only as matched or not.

#include <QString>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

class RavexSoapServer {
  public:
    static constexpr const char* kPath = "/ravex/ws";

    enum class Tipo { Aceita, Recusa, Falha };
    struct Resultado {
        Tipo tipo = Tipo::Aceita;
        int id = 1;
        QString mensagem = QStringLiteral("Viagem importada com sucesso");
        QString identificador;
    };
    struct Chamada {
        QString operacao, login;
        bool senhaConfere = false;
        QString corpo;  // the operation element, as sent
        QString Campo(const QString& caminho) const;  // text at "Viagem/Entregas/Entrega/Codigo" (first match)
    };

    RavexSoapServer();
    ~RavexSoapServer();
    void Start();
    void Stop();
    QString Url() const;

    void SetLogin(const QString& usuario, const QString& senha);
    void Responde(const Resultado& resultado);
    std::vector<Chamada> Chamadas() const;
    std::vector<HttpExchange> Received() const { return server_.Received(); }

  private:
    void Atende(HttpExchange& exchange);
    LocalServer server_;
    mutable std::mutex mutex_;
    QString usuario_ = QStringLiteral("frigo"), senha_ = QStringLiteral("segredo");
    std::deque<Resultado> resultados_;
    bool ultimoUsado_ = false;
    std::vector<Chamada> chamadas_;
};

}  // namespace services
