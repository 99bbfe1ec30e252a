#pragma once
// Stand-in of the transport-management service (Multi CTe): the four ".svc" services of one host
// answering SOAP 1.2, the token header checked, a scripted CodigoMensagem per operation, the load's
// situation, the cancellation states and paged CT-e and MDF-e. It records every request.
//
// Scripted, it answers the CT-e and MDF-e it is given. Issuing (EmiteDocumentos), it plays the service
// as a shipper meets it: each load and order its own protocol, each NF-e file its own token, and once
// a load is closed and its NF-e integrated, a CT-e per order issued by the load's carrier (freight by
// weight, the ICMS at its rate) with its XML and DACTE. With a state file it keeps what it answered
// across restarts, so that no protocol or token is handed out twice and a load's CT-e stay the same.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <mutex>

#include "platform/services/LocalServer.h"
#include "platform/rtl/Relogio.h"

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
    // The NF-e files' tokens: the prefix and the number of the next one ("TOKEN-NF-1", "TOKEN-NF-2", ...).
    QString prefixoTokenNF = QStringLiteral("TOKEN-NF-");
    int proximoTokenNF = 1;
    QList<CTe> ctes;
    QList<MDFe> mdfes;

    // Issuing mode: the loads' situations, CT-e and their documents made here from what was sent (the
    // scripted ctes, when any, still answer instead). The freight per kilogram of gross weight and the
    // ICMS rate of the CT-e; the moments in the carrier's state's offset (no daylight saving).
    bool emiteDocumentos = false;
    double fretePorKg = 0.35;
    double aliquotaICMS = 12.0;
    std::function<QDateTime()> relogio = [] { return rtl::AgoraUtc(); };
    // The file the service's state is kept in (read by Start, written after every change); empty: none.
    void DefineArquivoEstado(const QString& caminho);
    // The port Start binds when it is free, so that a screen still open reaches the service restarted.
    void PreferePorta(int porta);

    QList<Requisicao> Recebidas() const;
    QList<Requisicao> Recebidas(const QString& operacao) const;

    struct Pedido {
        int protocolo = 0;
        QString numero, token, chaveNFe;
        QString destinatarioDocumento, destinatarioNome, destinatarioIbge, destinatarioCidade;
        double pesoBruto = 0;
        bool integrado = false;
    };
    struct Carga {
        int protocolo = 0;
        QString numeroCarga;
        QString remetenteDocumento, remetenteNome, remetenteIbge, remetenteCidade;
        QString transportadoraCnpj, transportadoraNome;
        bool fechada = false;
        QDateTime fechamento;
        QList<Pedido> pedidos;
    };
    // The loads as the service holds them (issuing mode).
    QList<Carga> Cargas() const;
    // The CT-e the service issued for an order of a closed load (issuing mode).
    static CTe EmiteCTe(const Carga& carga, const Pedido& pedido, double fretePorKg, double aliquotaICMS);

  private:
    void Atende(HttpExchange& x);
    void Registra(const QString& corpo, int protocoloCarga, int protocoloPedido, bool fecha);
    Carga* CargaDe(int protocolo);
    QList<CTe> CTesDe(int protocolo) const;
    QString Situacao(int protocolo) const;
    void Carrega();
    void Grava() const;
    QString arquivoEstado_;
    QMap<QString, QString> tokens_;  // token -> key of the NF-e file sent with it
    QList<Carga> cargas_;
    int ProximoCodigo(const QString& operacao);
    LocalServer server_;
    mutable std::mutex mutex_;
    QMap<QString, QList<int>> codigos_;
    QList<Requisicao> recebidas_;
    int cargaAtual_ = 0;
    int pedidos_ = 0;
};

}  // namespace services
