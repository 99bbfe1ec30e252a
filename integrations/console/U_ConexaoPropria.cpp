/*
 * Opens a second database session from the main connection's settings, by one of two routes. With
 * a server name it copies the login, installs a set-up handler and opens the connection; without
 * one it takes a second handle from the live main connection. The caller owns the returned object,
 * and failures are raised.
 */
#include "integrations/console/U_ConexaoPropria.h"

#include <QRegularExpression>

#include "core/U_DataModule_Library.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

std::unique_ptr<data::Database> CriaConexaoPropria(const QString& nome) {
    if (!DataModule_Library)
        throw rtl::EDatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados."));
    data::Database& principal = DataModule_Library->Database1;
    auto conexao = std::make_unique<data::Database>(nome);
    conexao->SetDatabaseName(nome);
    conexao->SetLoginPrompt(false);
    for (const char* chave : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"}) {
        const QString valor = principal.Params().Values(QLatin1String(chave));
        // Empty settings are not copied, so the new connection keeps its own state for them.
        if (!valor.isEmpty()) conexao->Params().SetValues(QLatin1String(chave), valor);
    }
    if (conexao->Params().Values(QStringLiteral("SERVER NAME")).trimmed().isEmpty()) {
        // The second handle is derived from the main session, so that session must be connected.
        // This route returns before the AfterConnect handler is installed.
        if (!principal.Connected())
            throw rtl::EDatabaseError(QStringLiteral("Não foi possível conectar ao banco de dados."));
        conexao->SetHandle(principal.Connection().openSecond());
        return conexao;
    }
    // The same set-up as the shared data module's own connection, on this session.
    conexao->AfterConnect = [](data::Database& db) {
        const QString senha = TDataModule_Library::RolePassword();
        static const QRegularExpression palavraSimples(QStringLiteral("^[A-Za-z0-9]+$"));
        if (senha.isEmpty())
            throw rtl::EDatabaseError(QStringLiteral("Senha do papel VELDA_USER não configurada na instalação."));
        // SET ROLE cannot take the password as a bind variable, so it is joined into the statement
        // text and checked against letters and digits beforehand.
        if (!palavraSimples.match(senha).hasMatch())
            throw rtl::EDatabaseError(
                QStringLiteral("Senha do papel VELDA_USER configurada com caracteres inválidos."));
        data::Query Q(&db);
        Q.SQL().Add(QStringLiteral("SET ROLE VELDA_USER IDENTIFIED BY ") + senha);
        Q.ExecSQL();
        Q.SQL().Clear();
        Q.SQL().Add(QStringLiteral("BEGIN VELDA.SET_NLS_PARAMETERS; END;"));
        Q.ExecSQL();
        bool ok = false;
        double empresa = db.Params().Values(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
        // A missing or non-numeric "DEFAULT COMPANY" selects company 1.
        if (!ok) empresa = 1;
        Q.SQL().Clear();
        Q.SQL().Add(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(:empresa); END;"));
        Q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
        Q.ExecSQL();
    };
    conexao->Open();
    return conexao;
}
