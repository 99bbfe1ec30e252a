#pragma once
// Stand-in of Apisul's risk-management SMP service (SOAP 1.1, document style, path
// "/ApisulLog.Integracao.SMP.svc"): InsereSMP, BuscaSMP and CancelaSMP, each with the token as first
// argument. With the stand-in's token: InsereSMP answers TransacaoOk true, one success message
// (1 "SMP cadastrada com sucesso") and the numbers 27201, 27202, ... of year 2024; BuscaSMP answers the
// status "Aguardando Inicio de Viagem" for a number it gave; CancelaSMP answers SMPCancelada true for a
// number it gave. Another token, or a number it never gave, answers TransacaoOk false with an error
// message. A test queues other replies per operation, a SOAP fault among them.

#include <QList>
#include <QPair>
#include <QString>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

class ApisulSmpServer {
  public:
    static constexpr const char* kPath = "/ApisulLog.Integracao.SMP.svc";
    static constexpr const char* kNamespace = "http://tempuri.org/";

    using Mensagens = QList<QPair<int, QString>>;
    struct Resposta {
        bool transacaoOk = true;
        Mensagens erros, sucessos, avisos;
        int numeroSmp = 0, anoSmp = 0;  // InsereSMP
        QString status;                 // BuscaSMP
        bool cancelada = true;          // CancelaSMP
        QString falha;                  // non-empty: a SOAP fault with this faultstring (HTTP 500)
    };
    struct Chamada {
        QString operacao;
        QString token;
        QString soapAction;
        QByteArray envelope;
    };

    explicit ApisulSmpServer(QString token = QStringLiteral("2701"));
    ~ApisulSmpServer();
    void Start();
    void Stop();
    QString Url() const { return server_.Url(QLatin1String(kPath)); }
    void Enfileira(const QString& operacao, const Resposta& resposta);
    std::vector<Chamada> Chamadas() const;

  private:
    void Atende(HttpExchange& x);
    LocalServer server_;
    QString token_;
    mutable std::mutex mutex_;
    std::map<QString, std::deque<Resposta>> filas_;
    std::vector<Chamada> chamadas_;
    std::set<QString> dadas_;  // "numero/ano" given out and not cancelled
    int numeros_ = 27200;
};

}  // namespace services
