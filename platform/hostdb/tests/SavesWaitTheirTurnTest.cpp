// Sixteen programs on one installation at once, each a hostdb-sql process started here, saving in the
// forms the screens send: a selection in VELDA.CLAUSULA_IN read and then saved through, a block doing the
// same, a number drawn from DUAL after the selection, one statement drawing for several rows, the
// prescriptions screen's issue, and a save of this program's own session made after the others committed
// and ended. Every save waits its turn within the installation's wait: none is refused, and every update
// is there, counted from the rows.

#include <gtest/gtest.h>

#include <QProcess>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include <sqlite3.h>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/tests/OutroPrograma.h"

#ifdef CORVANA_HOSTDB_SQL

using hostdb::Connection;

namespace {

constexpr int kPrograms = 16;
constexpr int kRounds = 3;

// The prescriptions demo: the printed note whose herbicide is sold for soy, and the agronomist with an
// open ART.
constexpr int kNotaReceita = 880101;
constexpr int kAgronomo = 1;

// The numbers printed under the column SORTEADO (the programs print their reads' rows too).
QList<qint64> drawnIn(const QString& out) {
    QList<qint64> n;
    bool under = false;
    for (const QString& line : out.split(u'\n')) {
        bool ok = false;
        const qint64 v = line.trimmed().toLongLong(&ok);
        if (under && ok)
            n << v;
        else
            under = line.trimmed() == QLatin1String("SORTEADO");
    }
    return n;
}

using hostdb::testes::numbersOf;

qint64 distinctCount(const QList<qint64>& n) {
    return QSet<qint64>(n.begin(), n.end()).size();
}

}  // namespace

TEST(SavesSideBySide, EveryFormOfSaveWaitsItsTurnAndIsCounted) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    auto c = Connection::open(path, true);
    const qint64 pedido = c->selectValue("SELECT MIN(SEQUENCIAL_PEDIDO) FROM VELDA_VEN.PEDIDO").toLongLong();
    ASSERT_GT(pedido, 0);
    const auto desconto = [&] {
        return c->selectValue(QStringLiteral("SELECT NVL(DESCONTO_PROMOCIONAL, 0) FROM VELDA_VEN.PEDIDO "
                                             "WHERE SEQUENCIAL_PEDIDO = %1")
                                  .arg(pedido))
            .toLongLong();
    };
    // The order's saves, through the session's selection of it.
    const QString selecao = QStringLiteral("DELETE VELDA.CLAUSULA_IN WHERE CHAVE = 1;\n"
                                           "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1);\n")
                                .arg(pedido);
    const QString leitura = QStringLiteral(
        "SELECT COUNT(*) N FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
        "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1);\n");
    const QString gravacao = QStringLiteral(
        "UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = NVL(DESCONTO_PROMOCIONAL, 0) + 1 WHERE "
        "SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1);\n");
    const auto sequencia = [&] {
        return c->selectValue("SELECT LAST_NUMBER FROM ALL_SEQUENCES WHERE SEQUENCE_OWNER = 'VELDA_VEN' AND "
                              "SEQUENCE_NAME = 'SQ_PEDIDO'")
            .toLongLong();
    };
    const auto receitas = [&] {
        return numbersOf(*c, QStringLiteral("SELECT er.NUMERO_RECEITA FROM VELDA_AGR.EMISSAO_RECEITUARIO er "
                                            "JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO i ON i.ID_ITEM_SAIDA_PRODUTO = "
                                            "er.ID_ITEM_SAIDA_PRODUTO WHERE i.SEQUENCIAL_NOTA_SAIDA = %1")
                                 .arg(kNotaReceita));
    };

    struct Case {
        const char* name;
        std::function<QString(int program, int round)> step;  // one save of one program, in its script
        // Before the programs start, and after they all ended (may be empty); then the check, from the
        // rows and from what the programs printed.
        std::function<void()> before, after;
        std::function<void(const QString& printed)> check;
    };
    qint64 descontoAntes = 0, sequenciaAntes = 0;
    QList<qint64> receitasAntes;
    const int saves = kPrograms * kRounds;
    const std::vector<Case> cases = {
        {"a selection, a read through it, then the save",
         [&](int, int) { return selecao + leitura + gravacao + QStringLiteral("COMMIT;\n"); },
         [&] { descontoAntes = desconto(); }, nullptr, nullptr},
        {"a block filling the selection, reading through it and saving",
         [&](int, int) {
             return QStringLiteral(
                        "DECLARE N NUMBER; BEGIN\n"
                        "  DELETE VELDA.CLAUSULA_IN WHERE CHAVE = 1;\n"
                        "  INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1);\n"
                        "  SELECT COUNT(*) INTO N FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
                        "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1);\n"
                        "  UPDATE VELDA_VEN.PEDIDO SET DESCONTO_PROMOCIONAL = NVL(DESCONTO_PROMOCIONAL, 0) + N "
                        "WHERE SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1);\n"
                        "END;\n/\nCOMMIT;\n")
                 .arg(pedido);
         },
         nullptr, nullptr, nullptr},
        {"a number from DUAL after the selection and a read, noted down in the save",
         [&](int program, int round) {
             return selecao + leitura +
                    QStringLiteral("DECLARE N NUMBER; BEGIN\n"
                                   "  SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL INTO N FROM DUAL;\n"
                                   "  INSERT INTO VELDA.VELDA_SESSION (NAME, C_VALUE, N_VALUE) "
                                   "VALUES ('DUAL', '%1-%2', N);\n"
                                   "END;\n/\nCOMMIT;\n")
                        .arg(program)
                        .arg(round);
         },
         // The sequence has given a number before: the last one given is its counter.
         [&] { sequenciaAntes = c->selectValue("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL").toLongLong(); },
         nullptr,
         [&](const QString&) {
             const QList<qint64> n = numbersOf(*c, "SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'DUAL'");
             EXPECT_EQ(n.size(), saves);
             EXPECT_EQ(distinctCount(n), saves);
         }},
        {"one statement drawing for four rows, outside a transaction",
         [&](int, int) {
             return QStringLiteral("SELECT VELDA_VEN.SQ_PEDIDO.NEXTVAL SORTEADO FROM VELDA_VEN.PEDIDO WHERE ROWNUM <= 4;\n");
         },
         nullptr, nullptr,
         [&](const QString& printed) {
             // Besides the numbers drawn from DUAL above, one sequence for both.
             const QList<qint64> n = drawnIn(printed);
             EXPECT_EQ(n.size(), 4 * saves);
             QList<qint64> todos = n + numbersOf(*c, "SELECT N_VALUE FROM VELDA.VELDA_SESSION WHERE NAME = 'DUAL'");
             EXPECT_EQ(distinctCount(todos), 5 * saves);
             EXPECT_EQ(sequencia(), sequenciaAntes + 5 * saves);
         }},
        // The prescriptions screen's steps for one note: the selection cleared and committed, the issued
        // check, the note put in the selection, the prescriptions issued, the commit.
        {"the prescriptions screen issuing a note's prescriptions",
         [&](int, int) {
             return QStringLiteral(
                        "DELETE VELDA.CLAUSULA_IN WHERE CHAVE = 1;\nCOMMIT;\n"
                        "SELECT COUNT(*) QTDE FROM VELDA_AGR.EMISSAO_RECEITUARIO er JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO i "
                        "ON i.ID_ITEM_SAIDA_PRODUTO = er.ID_ITEM_SAIDA_PRODUTO WHERE i.SEQUENCIAL_NOTA_SAIDA = %1;\n"
                        "INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1);\n"
                        "BEGIN VELDA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(%2, %1); END;\n/\n"
                        "COMMIT;\n")
                 .arg(kNotaReceita)
                 .arg(kAgronomo);
         },
         [&] { receitasAntes = receitas(); }, nullptr,
         [&](const QString&) {
             // The note has one item sold for a culture with a prescription: one prescription an issue,
             // each its own number.
             const QList<qint64> n = receitas();
             EXPECT_EQ(n.size(), receitasAntes.size() + saves);
             EXPECT_EQ(distinctCount(n), n.size());
         }},
        // This program's session reads through its selection before the others start, and saves once
        // they all committed and ended.
        {"a save after the other programs committed and ended", nullptr,
         [&] {
             c->execute(QStringLiteral("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(pedido));
             EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN "
                                      "(SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)")
                           .toInt(),
                       1);
         },
         [&] {
             try {
                 c->execute(gravacao.chopped(2));
                 c->commit();
             } catch (const std::exception& e) {
                 ADD_FAILURE() << "this program's save: " << e.what();
                 c->rollback();
             }
             c->execute("DELETE VELDA.CLAUSULA_IN WHERE CHAVE = 1");
             c->commit();
         },
         // The saves through the selection: the statements', the blocks' and this program's.
         [&](const QString&) { EXPECT_EQ(desconto(), descontoAntes + 2 * saves + 1); }},
    };

    for (const Case& k : cases)
        if (k.before) k.before();
    // Every program runs every form in turn. They start while another handle on the file holds the write
    // lock, and are let go together once each is waiting for it (or has ended).
    sqlite3* vez = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &vez), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(vez, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::vector<std::unique_ptr<QProcess>> programs;
    std::vector<QString> told(kPrograms);
    for (int p = 0; p < kPrograms; ++p) {
        QString script;
        for (int r = 0; r < kRounds; ++r)
            for (const Case& k : cases)
                if (k.step) script += k.step(p, r);
        programs.push_back(
            hostdb::testes::startProgram(QStringLiteral(CORVANA_HOSTDB_SQL), path, script, -1, true));
    }
    for (int p = 0; p < kPrograms; ++p) {
        QProcess& program = *programs[size_t(p)];
        program.setReadChannel(QProcess::StandardError);
        while (!told[size_t(p)].contains(QStringLiteral("waiting for another session's write lock")) &&
               program.state() == QProcess::Running && program.waitForReadyRead(120000))
            told[size_t(p)] += QString::fromUtf8(program.readAllStandardError());
    }
    sqlite3_exec(vez, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(vez);

    int refused = 0;
    QString printed;
    for (int p = 0; p < kPrograms; ++p) {
        hostdb::testes::Ended e = hostdb::testes::waitEnd(*programs[size_t(p)], 120000);
        e.err.prepend(told[size_t(p)]);
        if (e.exitCode != 0 || e.err.contains(QStringLiteral("ORA-"))) {
            ++refused;
            ADD_FAILURE() << "program " << p << ": " << e.err.toStdString();
        }
        printed += e.out;
    }
    EXPECT_EQ(refused, 0) << refused << " of " << kPrograms << " programs refused";
    for (const Case& k : cases)
        if (k.after) k.after();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.check) k.check(printed);
    }
}

#endif
