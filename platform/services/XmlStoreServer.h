#pragma once
// Stand-in of the maker's XML store service (SOAP 1.1, RPC-encoded, interface IXQB at
// "/XmlDbWS.dll/soap/IXQB"): ConsultaNotasDestinadas answering an NFeStructArray of the rows set up
// here whose key appears in the call's customwhere and whose recipient (when set) is the CNPJ asked,
// at most `limit` of them; with an inbox folder, its NF-e files answer as rows too. Replies can instead be scripted per call, a SOAP fault, an HTTP 500 without
// an envelope, or a reply that is not XML. Every call is recorded with its raw request.
//
//   services::XmlStoreServer store;
//   store.Adiciona({.chave = "3524...", .situacao = "AUTORIZADA"});
//   store.Start();                  // then CORVANA_XMLSTORE_URL = store.Url()
//   store.Chamadas();               // what was asked, in order

#include "platform/services/LocalServer.h"

#include <QList>
#include <QMap>
#include <QString>
#include <mutex>
#include <vector>

namespace services {

class XmlStoreServer {
  public:
    enum class Modo { Normal, Falha, Http500, RespostaInvalida };

    // One row of the store, the service's NFeStruct.
    struct Registro {
        QString chave, situacao, serie, dtautorizacao, dtemissao, dtcancelamento, docdestinatario, nomedestinatario,
            cnpj;
        int nnf = 0, codnf = 0;
        QString xmldestinatario;
        int eventos = 0;
        QString email;
    };

    struct Chamada {
        QString operacao;
        QMap<QString, QString> argumentos;
        QString soapAction;
        QString contentType;
        QByteArray corpo;  // the request body as received
    };

    static constexpr const char* kPath = "/XmlDbWS.dll/soap/IXQB";
    static constexpr const char* kNamespace = "urn:U_XQB-IXQB";

    XmlStoreServer();
    ~XmlStoreServer();

    void Start();
    void Stop();
    // The endpoint's address.
    QString Url() const;

    void Adiciona(const Registro& registro);
    void Limpa();
    // The answers of the next calls, one per call in order; afterwards the rows set up answer again.
    void RespondeEmSequencia(const std::vector<std::vector<Registro>>& respostas);
    void SetModo(Modo modo);
    void SetMensagemFalha(const QString& mensagem);
    // The demo installation's authorised supplier notes.
    void AdicionaDadosDemo();
    // Every NF-e file of the inbox folder answers as a row of the store too (read at each call, so a file
    // put there later is found), addressed to the CNPJ of its recipient. Empty: none.
    void ServePastaCaixa(const QString& pasta);

    std::vector<Chamada> Chamadas() const;

  private:
    void Atende(HttpExchange& exchange);

    LocalServer server_;
    mutable std::mutex mutex_;
    QList<Registro> registros_;
    QString pastaCaixa_;
    std::vector<std::vector<Registro>> sequencia_;
    Modo modo_ = Modo::Normal;
    QString mensagemFalha_ = QStringLiteral("Erro interno do armazém de XML");
    std::vector<Chamada> chamadas_;
};

}  // namespace services
