#pragma once
// Stand-in of the transport-management service (Multi CTe): the four ".svc" services of one host
// answering SOAP 1.2, the token header checked, a scripted CodigoMensagem per operation, the load's
// situation, the cancellation states and paged CT-e and MDF-e. It records every request.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <mutex>

#include "platform/services/LocalServer.h"

namespace services {

class MultiCTeServer {
  public:
    struct CTe {
        QString chave, dataEmissao, situacao, xml;
        int numero = 0, serie = 1;
        QByteArray pdf;
        QList<int> protocolosPedidos;
    };
    struct MDFe {
        QString chave, dataEmissao, status;
        int numero = 0, serie = 1;
        QByteArray pdf;
    };
    struct Requisicao {
        QString servico;   // "Cargas.svc", ...
        QString operacao;  // from the action
        QString acao;
        QByteArray corpo;  // the whole envelope as received
    };

    MultiCTeServer();
    ~MultiCTeServer();
    void Start();
    void Stop();
    // Base address of the services (the API's URL).
    QString BaseUrl() const;

    // Script (set before the calls).
    QString token = QStringLiteral("tk-loopback-1");
    // Code answered per operation; 200 when not set. A list is consumed call by call, its last value kept.
    void Codigo(const QString& operacao, QList<int> codigos);
    QString mensagem = QStringLiteral("Mensagem do servico");
    bool respostaNaoSoap = false;
    int primeiroProtocoloCarga = 9100;
    int primeiroProtocoloPedido = 9200;
    QString situacaoCarga = QStringLiteral("AgNFe");
    QString situacaoCancelamento = QStringLiteral("EmCancelamento");
    QString motivoRejeicao;
    QString dataCancelamento = QStringLiteral("12/12/2026 10:15:00");
    QString tokenNF = QStringLiteral("TOKEN-NF-1");
    QList<CTe> ctes;
    QList<MDFe> mdfes;

    QList<Requisicao> Recebidas() const;
    QList<Requisicao> Recebidas(const QString& operacao) const;

  private:
    void Atende(HttpExchange& x);
    int ProximoCodigo(const QString& operacao);
    LocalServer server_;
    mutable std::mutex mutex_;
    QMap<QString, QList<int>> codigos_;
    QList<Requisicao> recebidas_;
    int cargaAtual_ = 0;
    int pedidos_ = 0;
};

}  // namespace services
