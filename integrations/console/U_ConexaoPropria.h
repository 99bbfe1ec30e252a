#pragma once
// The integrations' own database connection: a second session of the installation with the login of
// the host's session (the shared data module's "SERVER NAME", "USER NAME", "PASSWORD" and
// "DEFAULT COMPANY"), set up as the shared data module sets up its own (role, NLS parameters,
// company). Its statements commit on their own, so what it writes survives a rollback of Data_Base.

#include <QString>
#include <memory>

namespace data {
class Database;
}

// Raises "Não foi possível conectar ao banco de dados." when the shared data module does not exist.
// A session handed over by the host without a server name (the host's in-memory session) gets its
// second session straight from the host's connection.
std::unique_ptr<data::Database> CriaConexaoPropria(const QString& nome);
