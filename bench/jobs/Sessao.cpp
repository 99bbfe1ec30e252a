/*
 * Opens an in-memory database for one benchmark and makes it the database the application's own
 * code works on. The global data module lives exactly as long as the session, so two sessions must
 * not overlap. Sql and Valor go through the connection, while Clona hands its statements directly
 * to SQLite.
 */
#include <sqlite3.h>

#include <QStringList>
#include <QVariant>

#include "bench/jobs/Jobs.h"
#include "core/U_DataModule_Library.h"
#include "platform/hostdb/Connection.h"

namespace bench {

Sessao::Sessao(bool demo) : conexao(hostdb::Connection::openMemory(demo)) {
    DataModule_Library = new TDataModule_Library();
    Data_Base().SetHandle(conexao);
}

Sessao::~Sessao() {
    delete DataModule_Library;
    DataModule_Library = nullptr;
}

void Sessao::Sql(const QString& sql) {
    conexao->execute(sql);
}

QVariant Sessao::Valor(const QString& sql) {
    return conexao->selectValue(sql);
}

// Each row matching onde is inserted vezes times. An expression in troca may use i, which counts
// from 1: three copies with "1000000 + i" get 1000001 to 1000003. Columns not in troca are copied
// from the source row T.
void Sessao::Clona(const QString& tabela, const QString& onde, const std::map<QString, QString>& troca,
                   int vezes) {
    const QString nome = QLatin1Char('"') + tabela + QLatin1Char('"');
    QStringList colunas, valores;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conexao->handle(), ("PRAGMA table_info(" + nome + ")").toUtf8().constData(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        colunas << c;
        const auto it = troca.find(c);
        valores << (it != troca.end() ? it->second : QStringLiteral("T.") + c);
    }
    sqlite3_finalize(st);
    if (colunas.isEmpty()) Falha(QStringLiteral("tabela desconhecida: ") + tabela);
    // The last four texts are filled in by one arg call, so a percent sign inside them is not
    // taken for a marker.
    const QString sql = QStringLiteral(
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO %2 (%3) SELECT %4 FROM %2 T, n WHERE %5")
                            .arg(vezes)
                            .arg(nome, colunas.join(QLatin1Char(',')), valores.join(QLatin1Char(',')), onde);
    char* erro = nullptr;
    if (sqlite3_exec(conexao->handle(), sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK)
        Falha(QStringLiteral("falhou: %1 (%2)").arg(QString::fromUtf8(erro ? erro : "?"), sql));
}

}  // namespace bench
