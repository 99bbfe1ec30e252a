// Every number the installation hands out (note and CT-e numbers, manifest numbers, our-numbers, the
// database sequences), drawn by several programs at once, each a hostdb-sql process started here: no
// number is given twice and the counter ends exactly as many numbers further on. The suite runs four
// programs of 25 draws per routine; bench/run_falhas runs sixteen of 200 (CORVANA_NUMBERING_PROGRAMS,
// CORVANA_NUMBERING_DRAWS).

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/tests/OutroPrograma.h"

#ifdef CORVANA_HOSTDB_SQL

using hostdb::Connection;

namespace {

int setting(const char* name, int otherwise) {
    bool told = false;
    const int v = qEnvironmentVariableIntValue(name, &told);
    return told && v > 0 ? v : otherwise;
}

// A hostdb-sql process on the installation running `script`, with the installation's lock wait (30 s)
// unless `lockWaitMs` says otherwise.
std::unique_ptr<QProcess> startProgram(const QString& path, const QString& script, int lockWaitMs = -1,
                                       bool notice = false) {
    return hostdb::testes::startProgram(QStringLiteral(CORVANA_HOSTDB_SQL), path, script, lockWaitMs, notice);
}

using hostdb::testes::Ended;
using hostdb::testes::waitEnd;

QList<qint64> numbersIn(const QString& out) {
    QList<qint64> n;
    for (const QString& line : out.split(u'\n')) {
        bool ok = false;
        const qint64 v = line.trimmed().toLongLong(&ok);
        if (ok) n << v;
    }
    return n;
}

using hostdb::testes::numbersOf;

// Keys of the rows each draw numbers (loading lists for manifests, titles for our-numbers, notes for freight
// bills): one row per draw, from here up, program by program.
constexpr qint64 kFirstRow = 9000001;
// Titles of the bank numbered by its account, one per draw.
constexpr qint64 kAccountRow = 8000001;
// Stand-alone notes, each given its NF-e record (its key the highest + 1) when validated.
constexpr qint64 kStandAloneRow = 7000001;

}  // namespace

// Each routine (or statement) that hands out a number, in the forms the screens and blocks call it:
// on its own from a block, from "SELECT ... FROM DUAL", inside a save that wrote first, the procedures
// that number the rows they write, and a sequence drawn by the insert it keys.
TEST(Numbering, SeveralProgramsDrawingAtOnceAreNeverGivenOneNumberTwice) {
    const int programs = setting("CORVANA_NUMBERING_PROGRAMS", 4);
    const int draws = setting("CORVANA_NUMBERING_DRAWS", 25);
    const int total = programs * draws;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("numeracao.db"));
    // This program's own session reads the counters and the rows numbered (it writes nothing meanwhile).
    auto c = Connection::open(path, true);
    {
        // One loading list and one title (bank 1, numbered by the bank's counter) for each draw.
        auto romaneio = c->prepare("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (:R, 1)");
        auto titulo = c->prepare(
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO) VALUES (:T, 1)");
        // And an outgoing note of company 1 for each freight bill generated.
        auto nota = c->prepare(
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES (:N, 1, :N)");
        for (int i = 0; i < total; ++i) {
            nota->bind(QStringLiteral("N"), kFirstRow + i);
            nota->execute();
            romaneio->bind(QStringLiteral("R"), kFirstRow + i);
            romaneio->execute();
            titulo->bind(QStringLiteral("T"), kFirstRow + i);
            titulo->execute();
        }
        // A bank whose slips are numbered by its account ("C"), and a title of it for each draw.
        c->execute("INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_BOLETO) "
                   "VALUES (9770, 977, 300)");
        c->execute("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE, NUMERO_BOLETO, "
                   "TIPO_NUMERACAO_BOLETO) VALUES (977, 'Numeracao', 9770, 0, 'C')");
        auto tituloConta = c->prepare(
            "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_BANCO) VALUES (:T, 977)");
        for (int i = 0; i < total; ++i) {
            tituloConta->bind(QStringLiteral("T"), kAccountRow + i);
            tituloConta->execute();
        }
        // A stand-alone note of company 1 (which issues NF-e) with its one item, for each NF-e record.
        auto avulsa = c->prepare(
            "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, TOTAL_PRODUTOS, "
            "VALOR_TOTAL) VALUES (:N, 1, :N, 10, 10)");
        auto item = c->prepare(
            "INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, QUANTIDADE, "
            "VALOR_UNITARIO) VALUES (:N, :N, 1, 10)");
        for (int i = 0; i < total; ++i) {
            avulsa->bind(QStringLiteral("N"), kStandAloneRow + i);
            avulsa->execute();
            item->bind(QStringLiteral("N"), kStandAloneRow + i);
            item->execute();
        }
        // The sequence has given a number before: each draw is the last one + 1.
        c->selectValue("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL");
        c->commit();
    }
    const auto row = [&](int program, int draw) { return kFirstRow + qint64(program) * draws + draw; };

    struct Case {
        const char* name;
        std::function<QString(int program, int draw)> step;  // one draw of one program, as its script
        const char* counter;                                 // the counter's value now
        // The numbers given, when the programs do not print them (read from the rows they numbered).
        const char* given;
        bool alsoPrinted = false;  // and the numbers the programs print
    };
    const std::vector<Case> cases = {
        {"note number from a block",
         [](int, int) { return QStringLiteral("BEGIN\n  :N := VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS');\nEND;\n/\n"); },
         "SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'", nullptr},
        {"note number from DUAL",
         [](int, int) { return QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS') N FROM DUAL;\n"); },
         "SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'", nullptr},
        // A company and kind without a counter row: the first draw makes it.
        {"note number of a new kind, from DUAL",
         [](int, int) { return QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(7, 'NFS') N FROM DUAL;\n"); },
         "SELECT NVL(MAX(ULTIMO_NUMERO), 0) FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 7 AND TIPO = 'NFS'",
         nullptr},
        // Inside a save that wrote before it drew, through the save's own statement.
        {"note number inside a save",
         [](int program, int draw) {
             return QStringLiteral(
                        "INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE) VALUES ('NUMERO_NE', '%1-%2');\n"
                        "UPDATE VELDA.VELDA_SESSION SET N_VALUE = VELDA_MAT.GERAR_NUMERO_NFE(1, 'NE') "
                        "WHERE NAME = 'NUMERO_NE' AND C_VALUE = '%1-%2';\nCOMMIT;\n")
                 .arg(program)
                 .arg(draw);
         },
         "SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NE'",
         "SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'NUMERO_NE'"},
        {"CT-e number from DUAL",
         [](int, int) { return QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_CTE(1) N FROM DUAL;\n"); },
         // Never below the company's highest freight bill.
         "SELECT GREATEST(NVL((SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'CTE'), 0), "
         "NVL((SELECT MAX(NUMERO_CTRC) FROM VELDA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1), 0)) FROM DUAL",
         nullptr},
        // The bill screen's draws and the freight generation's bills, one after the other, from one counter.
        {"CT-e number from DUAL and of generated freight bills",
         [&](int program, int draw) {
             if (draw % 2 == 0) return QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_CTE(1) N FROM DUAL;\n");
             return QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1);\n"
                                   "BEGIN\n  VELDA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(NULL, NULL, NULL, NULL, 0, 'Numeracao', "
                                   "NULL, 1000, 10, 1000, 1);\nEND;\n/\n"
                                   "DELETE FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1;\nCOMMIT;\n")
                 .arg(row(program, draw));
         },
         "SELECT GREATEST(NVL((SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'CTE'), 0), "
         "NVL((SELECT MAX(NUMERO_CTRC) FROM VELDA_PEC.FRETE_CTRC WHERE CODIGO_EMPRESA = 1), 0)) FROM DUAL",
         "SELECT NUMERO_CTRC FROM VELDA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA >= 9000001", true},
        {"cargo manifest of a loading list",
         [&](int program, int draw) {
             return QStringLiteral("BEGIN\n  VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(%1);\nEND;\n/\nCOMMIT;\n")
                 .arg(row(program, draw));
         },
         "SELECT NVL(MAX(NUMERO_MDFE), 0) FROM VELDA_FIS.MDFE WHERE CODIGO_EMPRESA = 1",
         "SELECT NUMERO_MDFE FROM VELDA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO >= 9000001"},
        {"NF-e record of a stand-alone note",
         [&](int program, int draw) {
             return QStringLiteral("BEGIN\n  VELDA_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(%1);\nEND;\n/\nCOMMIT;\n")
                 .arg(kStandAloneRow + qint64(program) * draws + draw);
         },
         "SELECT NVL(MAX(ID_NOTA_FISCAL), 0) FROM VELDA_NFE.NOTA_FISCAL",
         "SELECT ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 7000001 AND 7999999"},
        {"our-number of a title",
         [&](int program, int draw) {
             return QStringLiteral("BEGIN\n  VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(%1);\nEND;\n/\nCOMMIT;\n")
                 .arg(row(program, draw));
         },
         "SELECT NVL(NUMERO_BOLETO, 0) FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 1",
         "SELECT TO_NUMBER(NUMERO_TITULO_BANCO) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER >= 9000001"},
        {"our-number of a title of a bank numbered by its account",
         [&](int program, int draw) {
             return QStringLiteral("BEGIN\n  VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(%1);\nEND;\n/\nCOMMIT;\n")
                 .arg(kAccountRow + qint64(program) * draws + draw);
         },
         "SELECT NVL(NUMERO_BOLETO, 0) FROM VELDA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = 9770",
         "SELECT TO_NUMBER(NUMERO_TITULO_BANCO) FROM VELDA_FIN.TITULO_RECEBER WHERE CODIGO_BANCO = 977"},
        // A screen's own insert taking its key from the sequence, outside a transaction, each committed.
        {"database sequence inside an insert",
         [](int program, int draw) {
             return QStringLiteral("INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('SEQ_INSERT', "
                                   "'%1-%2', VELDA_VEN.SQ_PEDIDO.NEXTVAL);\nCOMMIT;\n")
                 .arg(program)
                 .arg(draw);
         },
         "SELECT LAST_NUMBER FROM ALL_SEQUENCES WHERE SEQUENCE_OWNER = 'VELDA_VEN' AND SEQUENCE_NAME = 'SQ_PEDIDO'",
         "SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'SEQ_INSERT'"},
        {"database sequence from DUAL",
         [](int, int) { return QStringLiteral("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL N FROM DUAL;\n"); },
         "SELECT LAST_NUMBER FROM ALL_SEQUENCES WHERE SEQUENCE_OWNER = 'VELDA_VEN' AND SEQUENCE_NAME = 'SQ_PEDIDO'",
         nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 before = c->selectValue(QString::fromLatin1(k.counter)).toLongLong();
        std::vector<std::unique_ptr<QProcess>> running;
        for (int p = 0; p < programs; ++p) {
            QString script;
            for (int d = 0; d < draws; ++d) script += k.step(p, d);
            running.push_back(startProgram(path, script));
        }
        QList<qint64> given;
        for (auto& p : running) {
            const Ended e = waitEnd(*p);
            EXPECT_EQ(e.exitCode, 0) << e.err.toStdString();
            EXPECT_FALSE(e.err.contains(QStringLiteral("ORA-"))) << e.err.toStdString();
            if (!k.given || k.alsoPrinted) given += numbersIn(e.out);
        }
        if (k.given) given += numbersOf(*c, QString::fromLatin1(k.given));
        ASSERT_EQ(given.size(), total);
        const QSet<qint64> distinct(given.begin(), given.end());
        EXPECT_EQ(distinct.size(), total);
        // The numbers right after the counter's, one each, and the counter as far on as numbers given.
        EXPECT_EQ(*std::min_element(given.begin(), given.end()), before + 1);
        EXPECT_EQ(*std::max_element(given.begin(), given.end()), before + total);
        const qint64 after = c->selectValue(QString::fromLatin1(k.counter)).toLongLong();
        EXPECT_EQ(after, before + total);
        std::printf("numbering %s: %d programs x %d draws, %lld distinct of %lld, counter %lld -> %lld\n", k.name,
                    programs, draws, qlonglong(distinct.size()), qlonglong(given.size()), before, after);
    }
}

// A number drawn outside a transaction while another program holds the write lock waits for it, as
// any write does, and gets the number right after the other's; once the wait (lowered here) runs out
// it is refused with ORA-00054 and nothing is drawn.
TEST(Numbering, ADrawOutsideATransactionWaitsForTheWriteLock) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("espera.db"));
    auto a = Connection::open(path, true);
    const qint64 before =
        a->selectValue("SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'").toLongLong();
    const QString draw = QStringLiteral("SELECT VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS') N FROM DUAL;\n");
    const QString block = QStringLiteral("BEGIN\n  :N := VELDA_MAT.GERAR_NUMERO_NFE(1, 'NS');\nEND;\n/\n");

    // Past its wait: refused, the counter as it was.
    a->execute("UPDATE VELDA_MAT.NUMERO_NFE SET ULTIMO_NUMERO = ULTIMO_NUMERO + 1 WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'");
    for (const QString& script : {draw, block}) {
        auto p = startProgram(path, script, 50);
        const Ended e = waitEnd(*p);
        EXPECT_EQ(e.exitCode, 1);
        EXPECT_TRUE(e.err.contains(
            QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired")))
            << e.err.toStdString();
    }
    // Within its wait: it says it is waiting, and goes on once this session commits.
    for (const QString& script : {draw, block}) {
        SCOPED_TRACE(script.toStdString());
        ASSERT_TRUE(a->inTransaction());
        auto p = startProgram(path, script, 120000, true);
        p->setReadChannel(QProcess::StandardError);
        QString told;
        while (!told.contains(QStringLiteral("waiting for another session's write lock")) &&
               p->state() == QProcess::Running && p->waitForReadyRead(120000))
            told += QString::fromUtf8(p->readAllStandardError());
        ASSERT_TRUE(told.contains(QStringLiteral("waiting for another session's write lock"))) << told.toStdString();
        const qint64 mine = a->selectValue(
            "SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'").toLongLong();
        a->commit();
        const Ended e = waitEnd(*p);
        EXPECT_EQ(e.exitCode, 0) << e.err.toStdString();
        EXPECT_EQ(numbersIn(e.out), QList<qint64>{mine + 1});
        // The next round holds the lock again.
        a->execute("UPDATE VELDA_MAT.NUMERO_NFE SET ULTIMO_NUMERO = ULTIMO_NUMERO + 1 WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'");
    }
    a->commit();
    // Two by this session, two waiting programs, none refused ones.
    EXPECT_EQ(a->selectValue("SELECT ULTIMO_NUMERO FROM VELDA_MAT.NUMERO_NFE WHERE CODIGO_EMPRESA = 1 AND TIPO = 'NS'")
                  .toLongLong(),
              before + 5);
}

#endif
