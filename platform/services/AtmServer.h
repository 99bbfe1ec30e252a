#pragma once
// Stand-in of the insurer's ATM endorsement web service (SOAP, RPC-encoded): averbaCTe(usuario, senha,
// codatm, xmlCTe) at /index.soap answers the insurer's reply XML as its string result. It checks the
// configured login (a wrong one gets a SOAP fault), answers the scripted outcome (AVERBADO, TESTE, ERRO with
// its detail, a SOAP fault, a reply that is no XML, a reply without the part its kind names) and records
// every call, the password only as matched or not.

#include <QString>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

class AtmServer {
  public:
    static constexpr const char* kPath = "/index.soap";
    static constexpr const char* kNamespace = "urn:ATMWebSvr";

    enum class Tipo { Averbado, Teste, Erro, FalhaSoap, XmlInvalido, SemDetalhe };
    struct Resultado {
        Tipo tipo = Tipo::Averbado;
        QString protocolo = QStringLiteral("06513102600000001");
        QString codigoErro;     // ERRO
        QString descricaoErro;  // ERRO
        QString data = QStringLiteral("10/03/2026");
        QString hora = QStringLiteral("09:40:00");
    };
    struct Chamada {
        QString operacao, usuario, codatm, xmlCTe;
        bool senhaConfere = false;
    };

    AtmServer();
    ~AtmServer();
    void Start();
    void Stop();
    QString Url() const;

    void SetLogin(const QString& usuario, const QString& senha);
    // Outcomes used one per call, in order; the last one stays. Endorsed unless set.
    void Responde(const Resultado& resultado);
    // Forgets the outcomes not used yet (the next call is endorsed unless one is set again).
    void LimpaRespostas();
    std::vector<Chamada> Chamadas() const;

    // The reply XML of an outcome for a document number.
    static QString RetornoXml(const Resultado& resultado, const QString& numero);

  private:
    void Atende(HttpExchange& exchange);
    LocalServer server_;
    mutable std::mutex mutex_;
    QString usuario_, senha_;
    std::deque<Resultado> resultados_;
    std::vector<Chamada> chamadas_;
};

}  // namespace services
