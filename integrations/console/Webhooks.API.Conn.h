#pragma once
// TConexao: the webhook client of the integration console. It posts JSON documents to an API found by
// name, with basic authentication, and logs every call in VELDA_MAT.INTEGRACAO_LOG on a connection of
// its own (opened at creation), so that the log survives a rollback of the caller's transaction.

#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

namespace data {
class Database;
}

class TConexao {
  public:
    TConexao();
    ~TConexao();

    // A resource of that name (case-insensitive) under an API whose NOME contains ANomeApi and whose URL
    // is set. On Data_Base.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    // The resource's path (STORED_PROCEDURE) under the same conditions; ANomeRecurso when none.
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaOperacao(const QString& AOperacao);
    // Sends AJson to AServico of the API named ANomeApi (exact name) by the method of AOperacao ("I" POST,
    // "U" PUT, "D" DELETE) and logs it under AMetodoLog and Aid_integracao. With AJsonRetorno "N" the
    // reply's "status" must be "OK" (the result is then "OK"). A refused or failed call, a reply out of
    // the expected form and a "status" other than "OK" are raised; an HTTP error status is returned.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    std::unique_ptr<data::Database> Conexao;

  private:
    QString RetornaNomeRecurso(const QString& ANomeApi, const QString& AServico);
    void GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog, const QString& ANomeApi,
                            const QString& APrefixo, const QString& AMensagem, const QString& AJsonRetorno,
                            const QString& AJsonEnvio, const QString& AChave, int AStatusCode);
};
