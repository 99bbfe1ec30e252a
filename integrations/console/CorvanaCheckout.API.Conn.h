#pragma once
// TCorvanaCheckoutConn: the checkout client of the integration console. It calls an API found by its id,
// with basic or bearer-token authentication, and logs every call on a connection of its own, opened on
// first use; RequestJson never raises, its callers read the result, the status and the reply.

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

namespace data {
class Database;
}

enum class TAutenticacao { BASIC, OAUTH2 };

class TCorvanaCheckoutConn {
  public:
    TCorvanaCheckoutConn();
    ~TCorvanaCheckoutConn();

    // The client's connection, opened on first use ("Não foi possível conectar ao banco de dados." without
    // the shared data module).
    data::Database& FDConnection();
    void Fecha();

    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);
    QString RetornaOperacao(const QString& AOperacao);
    // "OK" or the error document; AJsonRetorno gets the reply body, AStatusCode the HTTP status (10061
    // when the connection was refused, 0 when the call got no reply otherwise).
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const nlohmann::ordered_json& AJson,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                        const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                        bool ADataVigente);

  private:
    void GravaLogIntegracao(const QString& AIdAPI, const QString& ARecurso, const QString& APrefixo,
                            const QString& AJsonRetorno, const QString& AJsonEnvio, const QString& AChave,
                            int AStatusCode, const QString& AMetodoLog);
    QString RetornaJsonLinkExpirado(const QString& AProductId);
    std::unique_ptr<data::Database> conexao_;
};
