// Several programs on one installation at once: each is a hostdb-sql process started here, beside the
// test's own session. Writers wait for each other, readers never wait, a wait that runs out is
// ORA-00054 with nothing written, and no number is handed to two sessions.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/tests/OutroPrograma.h"
#include "platform/rtl/Exceptions.h"

#ifdef CORVANA_HOSTDB_SQL

using hostdb::Connection;

namespace {

// A hostdb-sql process on the installation, running `script`; lockWaitMs < 0 keeps the installation's wait.
std::unique_ptr<QProcess> startOther(const QString& path, const QString& script, int lockWaitMs = -1) {
    return hostdb::testes::startProgram(QStringLiteral(CORVANA_HOSTDB_SQL), path, script, lockWaitMs);
}

using Finished = hostdb::testes::Ended;

Finished finish(QProcess& p) {
    return hostdb::testes::waitEnd(p, 120000);
}

const QString kBusy =
    QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired");

}  // namespace

// Sixteen clerks each saving one order a hundred times at once: every save waits its turn, none is
// refused, and the order holds all 1600 of them. Each commit waits for the disk, so the suite runs ten
// saves a clerk; bench/run_clerks runs the hundred (CORVANA_CLERK_SAVES=100).
TEST(ClerksSideBySide, SixteenWritersOnOneOrderAreNeverRefused) {
    bool told = false;
    const int saves = qEnvironmentVariableIntValue("CORVANA_CLERK_SAVES", &told);
    const int perClerk = told && saves > 0 ? saves : 10;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    qint64 pedido = 0;
    double antes = 0;
    {
        auto c = Connection::open(path, true);
        pedido = c->selectValue("SELECT MIN(SEQUENCIAL_PEDIDO) FROM VELDA_VEN.PEDIDO").toLongLong();
        ASSERT_GT(pedido, 0);
        antes = c->selectValue(QStringLiteral("SELECT NVL(DESCONTO_PROMOCIONAL, 0) FROM VELDA_VEN.PEDIDO WHERE "
                                              "SEQUENCIAL_PEDIDO = %1")
                                   .arg(pedido))
                    .toDouble();
    }
    QString script;
    for (int i = 0; i < perClerk; ++i)
        script += QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = NVL(DESCONTO_PROMOCIONAL, 0) + 1 "
                                 "WHERE SEQUENCIAL_PEDIDO = %1;\nCOMMIT;\n")
                      .arg(pedido);
    std::vector<std::unique_ptr<QProcess>> clerks;
    for (int k = 0; k < 16; ++k) clerks.push_back(startOther(path, script));
    for (auto& p : clerks) {
        const Finished f = finish(*p);
        EXPECT_EQ(f.exitCode, 0) << f.err.toStdString();
        EXPECT_FALSE(f.err.contains(QStringLiteral("ORA-"))) << f.err.toStdString();
    }
    auto c = Connection::open(path, false);
    EXPECT_EQ(c->selectValue(QStringLiteral("SELECT DESCONTO_PROMOCIONAL FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1")
                                 .arg(pedido))
                  .toDouble(),
              antes + 16 * perClerk);
}

// Eight clerks on a copy of the demo at once, each saving orders, loading lists, outgoing notes (their
// number drawn from the company's note counter) and receivable titles (their slip's "nosso número" drawn
// from the bank's counter), and writing down every key and
// number it was given: no save is refused, no key or number is given twice, every row each one saved is
// there at the end and the file is sound.
TEST(ClerksSideBySide, EightClerksSavingTheDemosDocumentsAtOnce) {
    const int clerks = 8;
    const int rounds = 4;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    int pedidosAntes = 0, romaneiosAntes = 0, titulosAntes = 0;
    {
        auto c = Connection::open(path, true);
        pedidosAntes = c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO").toInt();
        romaneiosAntes = c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO").toInt();
        titulosAntes = c->selectValue("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER").toInt();
    }
    // One save of each kind: the key (or number) drawn, the row written with it, the key noted down by
    // the clerk in the same transaction.
    const auto script = [&](int clerk) {
        QString s;
        for (int r = 0; r < rounds; ++r) {
            const QString tag = QStringLiteral("%1-%2").arg(clerk).arg(r);
            s += QStringLiteral(
                     "DECLARE N NUMBER; BEGIN\n"
                     "  SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL INTO N FROM DUAL;\n"
                     "  INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA) VALUES (N, 'C%1', 1);\n"
                     "  INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('PEDIDO', '%1', N);\n"
                     "END;\n/\nCOMMIT;\n"
                     "DECLARE N NUMBER; BEGIN\n"
                     "  SELECT VELDA_VEN.SQ_ROMANEIO.NEXTVAL INTO N FROM DUAL;\n"
                     "  INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (N);\n"
                     "  INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('ROMANEIO', '%1', N);\n"
                     "END;\n/\nCOMMIT;\n"
                     "DECLARE N NUMBER; BEGIN\n"
                     "  N := VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS');\n"
                     "  INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('NOTA', '%1', N);\n"
                     "END;\n/\nCOMMIT;\n"
                     "DECLARE N NUMBER; BEGIN\n"
                     "  SELECT VELDA_FIN.SQ_TITULO_RECEBER.NEXTVAL INTO N FROM DUAL;\n"
                     "  INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO) VALUES (N, 1);\n"
                     "  VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(N);\n"
                     "  INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('TITULO', '%1', N);\n"
                     "END;\n/\nCOMMIT;\n")
                     .arg(tag);
        }
        return s;
    };
    std::vector<std::unique_ptr<QProcess>> running;
    for (int k = 0; k < clerks; ++k) running.push_back(startOther(path, script(k)));
    for (auto& p : running) {
        const Finished f = finish(*p);
        EXPECT_EQ(f.exitCode, 0) << f.err.toStdString();
        EXPECT_FALSE(f.err.contains(QStringLiteral("ORA-"))) << f.err.toStdString();
    }
    auto c = Connection::open(path, false);
    struct Kind {
        const char* name;
        const char* rows;  // the saved rows whose key the clerks noted down
    };
    const Kind kinds[] = {
        {"PEDIDO", "SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P JOIN VELDA.VELDA_SESSION S ON S.N_VALUE = P.SEQUENCIAL_PEDIDO "
                   "AND S.NAME = 'PEDIDO' AND P.NUMERO_PEDIDO = 'C' || S.C_VALUE"},
        {"ROMANEIO", "SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO R JOIN VELDA.VELDA_SESSION S ON S.N_VALUE = "
                     "R.SEQUENCIAL_ROMANEIO AND S.NAME = 'ROMANEIO'"},
        {"NOTA", "SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'NOTA'"},
        {"TITULO", "SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA.VELDA_SESSION S ON S.N_VALUE = "
                   "T.SEQUENCIAL_TITULO_RECEBER AND S.NAME = 'TITULO'"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(c->selectValue(QString::fromLatin1(k.rows)).toInt(), clerks * rounds);
        EXPECT_EQ(c->selectValue(QStringLiteral("SELECT COUNT(DISTINCT N_VALUE) FROM VELDA.VELDA_SESSION WHERE NAME = '%1'")
                                     .arg(QLatin1String(k.name)))
                      .toInt(),
                  clerks * rounds);
        EXPECT_EQ(c->selectValue(QStringLiteral("SELECT COUNT(DISTINCT C_VALUE) FROM VELDA.VELDA_SESSION WHERE NAME = '%1'")
                                     .arg(QLatin1String(k.name)))
                      .toInt(),
                  clerks * rounds);
    }
    // Each title got a slip number of its own, the bank's counter going up by one for each.
    EXPECT_EQ(c->selectValue("SELECT COUNT(DISTINCT T.NUMERO_TITULO_BANCO) FROM VELDA_FIN.TITULO_RECEBER T JOIN "
                             "VELDA.VELDA_SESSION S ON S.N_VALUE = T.SEQUENCIAL_TITULO_RECEBER AND S.NAME = 'TITULO'")
                  .toInt(),
              clerks * rounds);
    EXPECT_EQ(c->selectValue("SELECT MAX(TO_NUMBER(T.NUMERO_TITULO_BANCO)) - MIN(TO_NUMBER(T.NUMERO_TITULO_BANCO)) + 1 "
                             "FROM VELDA_FIN.TITULO_RECEBER T JOIN VELDA.VELDA_SESSION S ON S.N_VALUE = "
                             "T.SEQUENCIAL_TITULO_RECEBER AND S.NAME = 'TITULO'")
                  .toInt(),
              clerks * rounds);
    // The note counter went up by one for each note, from where the demo had it.
    EXPECT_EQ(c->selectValue("SELECT MAX(N_VALUE) - MIN(N_VALUE) + 1 FROM VELDA.VELDA_SESSION WHERE NAME = 'NOTA'").toInt(),
              clerks * rounds);
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO").toInt(), pedidosAntes + clerks * rounds);
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO").toInt(), romaneiosAntes + clerks * rounds);
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER").toInt(), titulosAntes + clerks * rounds);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(c->handle(), "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
}

// While this session holds a write transaction another program opens the installation and reads (with
// no wait for a lock at all: it needs none); a writer waits, and one whose wait runs out is refused
// with ORA-00054 and has written nothing.
TEST(ClerksSideBySide, AnotherProgramBesideAnOpenWriteTransaction) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lado.db"));
    auto a = Connection::open(path, false);
    a->execute("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('GRAVADA', 1)");
    a->commit();
    a->execute("UPDATE VELDA.VELDA_SESSION SET N_VALUE = 2 WHERE NAME = 'GRAVADA'");
    ASSERT_TRUE(a->inTransaction());

    struct Case {
        const char* name;
        QString script;
        int lockWaitMs;
        int exitCode;
        QStringList out;  // the first lines printed
        QString err;      // in what the tool wrote on standard error
    };
    const std::vector<Case> cases = {
        {"opens", "SELECT 'ABERTA' S FROM DUAL;\n", 0, 0, {"S", "ABERTA"}, ""},
        // The committed value, not the open transaction's.
        {"reads", "SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'GRAVADA';\n", 0, 0, {"N_VALUE", "1"}, ""},
        // Its own selection list takes no lock either.
        {"fills its selection list",
         "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, 9);\nSELECT COUNT(*) N FROM VELDA.CLAUSULA_IN;\n",
         0, 0, {"N", "1"}, ""},
        {"writes past its wait",
         "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, 9);\n"
         "INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('RECUSADA', 1);\n"
         "UPDATE VELDA.VELDA_SESSION SET N_VALUE = 3 WHERE NAME = 'GRAVADA';\nCOMMIT;\n",
         50, 1, {}, kBusy},
        {"draws a number past its wait", "SELECT VELDA.SQ_NOTIFICACAO.NEXTVAL N FROM DUAL;\n", 50, 1, {}, kBusy},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto p = startOther(path, k.script, k.lockWaitMs);
        const Finished f = finish(*p);
        EXPECT_EQ(f.exitCode, k.exitCode) << f.err.toStdString();
        if (!k.out.isEmpty()) {
            EXPECT_EQ(f.out.split(u'\n').mid(0, k.out.size()), k.out);
        }
        if (k.err.isEmpty())
            EXPECT_TRUE(f.err.isEmpty()) << f.err.toStdString();
        else
            EXPECT_TRUE(f.err.contains(k.err)) << f.err.toStdString();
    }
    a->commit();
    EXPECT_EQ(a->selectValue("SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'GRAVADA'").toInt(), 2);
    EXPECT_EQ(a->selectValue("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'RECUSADA'").toInt(), 0);

    // Once the transaction has ended the same writer goes through.
    auto p = startOther(path, "UPDATE VELDA.VELDA_SESSION SET N_VALUE = 3 WHERE NAME = 'GRAVADA';\nCOMMIT;\n", 50);
    const Finished f = finish(*p);
    EXPECT_EQ(f.exitCode, 0) << f.err.toStdString();
    EXPECT_EQ(a->selectValue("SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'GRAVADA'").toInt(), 3);
}

// Two programs drawing from one sequence at once, on their own, inside saves that commit and inside
// saves undone: no number comes out twice.
TEST(ClerksSideBySide, TwoProgramsDrawingNumbersNeverShareOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numeros.db"));
    {
        auto c = Connection::open(path, false);
        c->execute("CREATE SEQUENCE VELDA.SEQ_NUMERO_TESTE START WITH 1 INCREMENT BY 1");
    }
    QString script;
    for (int i = 0; i < 60; ++i) {
        script += QStringLiteral("SELECT VELDA.SEQ_NUMERO_TESTE.NEXTVAL N FROM DUAL;\n");
        script += QStringLiteral("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('NUMERO', "
                                 "VELDA.SEQ_NUMERO_TESTE.NEXTVAL);\nCOMMIT;\n");
        // Drawn and undone: the number stays drawn.
        script += QStringLiteral("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('DESFEITO', "
                                 "VELDA.SEQ_NUMERO_TESTE.NEXTVAL);\nROLLBACK;\n");
    }
    auto x = startOther(path, script);
    auto y = startOther(path, script);
    QList<qint64> given;
    for (QProcess* p : {x.get(), y.get()}) {
        const Finished f = finish(*p);
        ASSERT_EQ(f.exitCode, 0) << f.err.toStdString();
        for (const QString& line : f.out.split(u'\n')) {
            bool ok = false;
            const qint64 n = line.trimmed().toLongLong(&ok);
            if (ok) given << n;
        }
    }
    auto c = Connection::open(path, false);
    auto st = c->prepare("SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'NUMERO'");
    st->execute();
    while (st->next()) given << st->value(0).toLongLong();
    ASSERT_EQ(given.size(), 240);  // 2 programs x 60 x (one drawn alone + one saved)
    const QSet<qint64> distinct(given.begin(), given.end());
    EXPECT_EQ(distinct.size(), given.size());
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'DESFEITO'").toInt(), 0);
    // 360 numbers drawn in all (the undone ones too), none lost to a high-water mark written back low.
    EXPECT_EQ(c->selectValue("SELECT VELDA.SEQ_NUMERO_TESTE.NEXTVAL FROM DUAL").toLongLong(), 361);
}

#endif
