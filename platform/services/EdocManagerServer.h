#pragma once
// Stand-in of the document-manager service (ManagerAPIWeb) as far as the screens use it. Today: the
// taxpayer-register consultation GET /ManagerAPIWeb/nfe/conscad?grupo=&cnpj=&CNPJConsCad=&UF=, which
// wants the headers "encode: true", "cnpj" and "grupo" and basic authentication (401 otherwise), and
// answers the reply set up for the CNPJ consulted; a CNPJ without one gets the authority's 259
// ("not registered as a taxpayer in the state"). A reply can also be an error status, a body of the
// manager's exception, or no reply within any reasonable wait (for the callers' time-outs).
//
//   services::EdocManagerServer manager;
//   manager.SetCredenciais("edoc", "segredo");
//   manager.Responde("12345678000195", EdocManagerServer::RespostaCadastro("111", ..., {cadastro}));
//   manager.Start();                       // then point VELDA_NFE.PARAMETROS at Host()/Porta()
//   manager.Requisicoes();                 // what was asked, in order

#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <vector>

#include "platform/services/LocalServer.h"

namespace services {

class EdocManagerServer {
  public:
    static constexpr const char* kPathConsCad = "/ManagerAPIWeb/nfe/conscad";

    // One registration (infCad) of a register reply.
    struct Cadastro {
        QString IE, CNPJ, UF, cSit = QStringLiteral("1"), xNome, xFant, xRegApur, CNAE;
        bool comEndereco = true;
        QString xLgr, nro, xCpl, xBairro, cMun, xMun, CEP;
        bool semXMun = false;  // the reply leaves xMun out
    };

    // What a request was: the query and headers as received, the user of the basic authentication
    // and whether its password was the expected one (the password itself is not kept).
    struct Requisicao {
        std::string method;
        std::string path;
        std::string target;
        std::multimap<std::string, std::string> query;
        QString encode, cnpj, grupo;
        QString usuario;
        bool autenticado = false;
        bool senhaConfere = false;
    };

    EdocManagerServer();
    ~EdocManagerServer();

    void Start();
    void Stop();
    QString BaseUrl() const;
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    int Porta() const;

    void SetCredenciais(const QString& usuario, const QString& senha);
    // The reply body for a CNPJ consulted (digits).
    void Responde(const QString& cnpj, const QString& corpo);
    // An HTTP error status with a body.
    void RespondeStatus(const QString& cnpj, int status, const QString& corpo);
    // No reply until the server stops (the caller's time-out ends the wait).
    void NaoResponde(const QString& cnpj);

    std::vector<Requisicao> Requisicoes() const;
    void LimpaRequisicoes();

    // The register reply (retConsCad) with cStat, xMotivo and the registrations, texts escaped.
    static QString RespostaCadastro(const QString& cStat, const QString& xMotivo, const QString& uf,
                                    const QString& cnpj, const std::vector<Cadastro>& cadastros);
    // The manager's failure text as it writes it in a body.
    static QString RespostaExcecao(const QString& mensagem);
    // Replies for the demo installation's customers.
    void AdicionaDadosDemo();

  private:
    struct Resposta {
        enum Tipo { Corpo, Status, Nenhuma } tipo = Corpo;
        int status = 200;
        QString corpo;
    };
    void Atende(HttpExchange& exchange);

    LocalServer server_;
    mutable std::mutex mutex_;
    QString usuario_, senha_;
    std::map<QString, Resposta> respostas_;
    std::vector<Requisicao> requisicoes_;
};

}  // namespace services
