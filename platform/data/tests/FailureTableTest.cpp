// The failure table's list of every table of the installation (what a table over a save that writes in
// many places compares), and its two allowances: a message a routine gives in place of the database's,
// and reads the screens let fail without a message.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QSet>
#include <functional>
#include <memory>

#include "platform/data/testing/FailureTable.h"
#include "platform/hostdb/Connection.h"

namespace {

TEST(FailureTableAllTables, ListsTheSchemasTablesOnceEachAndNotTheDatabasesOwn) {
    std::shared_ptr<hostdb::Connection> c = hostdb::Connection::openMemory(false);
    const QStringList tabelas = data::testing::AllTables(*c);
    // Tables of several schemas, each named with its schema.
    for (const char* t : {"VELDA_FIN.TITULO_RECEBER", "VELDA_MAT.NOTA_SAIDA", "VELDA_VEN.PEDIDO", "VELDA_FIS.MDFE"})
        EXPECT_TRUE(tabelas.contains(QLatin1String(t))) << t;
    // The stand-in's own tables (the dual row, the sequences' marks) are not the installation's rows.
    for (const char* t : {"DUAL", "ORA_SEQUENCES", "ALL_TAB_COLUMNS"}) EXPECT_FALSE(tabelas.contains(QLatin1String(t))) << t;
    for (const QString& t : tabelas) EXPECT_TRUE(t.contains(u'.')) << t.toStdString();
    EXPECT_EQ(tabelas.size(), QSet<QString>(tabelas.begin(), tabelas.end()).size());
    // A row written anywhere shows in the rows of the whole list.
    const QStringList antes = data::testing::TableRows(*c, tabelas);
    c->execute(QStringLiteral("INSERT INTO VELDA_FIS.MDFE (ID_MDFE) VALUES (1)"));
    const QStringList depois = data::testing::TableRows(*c, tabelas);
    EXPECT_EQ(depois.size(), antes.size() + 1);
    c->rollback();
}

// A save of its own on the connection: an optional read whose failure it drops, the manifest written
// afresh (deleted, inserted, updated) and the commit; a failure shows the message given for it and rolls back.
data::testing::SaveUnderFailure Salva(hostdb::Connection& c, bool leitura, std::function<QString(const std::exception&)> mensagem) {
    data::testing::SaveUnderFailure s;
    s.name = "a manifest and its situation";
    s.connection = &c;
    s.tables = {QStringLiteral("VELDA_FIS.MDFE")};
    s.prepare = [] {};
    s.act = [&c, leitura, mensagem](const std::function<void()>& arm, const std::function<void()>& disarm) {
        QStringList textos;
        arm();
        try {
            if (leitura) {
                try {
                    c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.MDFE"));
                } catch (const std::exception&) {
                }
            }
            c.execute(QStringLiteral("DELETE FROM VELDA_FIS.MDFE"));
            c.execute(QStringLiteral("INSERT INTO VELDA_FIS.MDFE (ID_MDFE, NUMERO_MDFE) VALUES (1, 10)"));
            c.execute(QStringLiteral("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'D'"));
            c.commit();
        } catch (const std::exception& e) {
            textos << mensagem(e);
            if (c.inTransaction()) c.rollback();
        }
        disarm();
        return textos;
    };
    return s;
}

// The failures the table reports, whose text holds the given one.
int Relatadas(const data::testing::SaveUnderFailure& s, const char* texto) {
    // Each table from an empty one: the last try of the one before stays.
    s.connection->execute(QStringLiteral("DELETE FROM VELDA_FIS.MDFE"));
    s.connection->commit();
    ::testing::TestPartResultArray resultados;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &resultados);
        data::testing::RunFailureTable(s);
    }
    int n = 0;
    for (int i = 0; i < resultados.size(); ++i)
        if (std::string(resultados.GetTestPartResult(i).message()).find(texto) != std::string::npos) ++n;
    return n;
}

TEST(FailureTableAllowances, AMessageGivenInPlaceOfTheDatabasesCountsOnlyWhenNamed) {
    std::shared_ptr<hostdb::Connection> c = hostdb::Connection::openMemory(false);
    const auto sequencia = [](const std::exception&) { return QStringLiteral("Sequence VELDA_FIS.SQ_MDFE não existe!"); };
    data::testing::SaveUnderFailure s = Salva(*c, false, sequencia);
    // Every failure (three statements, the commit, the disk full at each of the four writes: the three
    // statements and the commit, the file full) shows no ORA code.
    EXPECT_EQ(Relatadas(s, "the screen showed"), 9);
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIS.SQ_MDFE não existe!")};
    EXPECT_EQ(Relatadas(s, ""), 0);
    // Another text does not stand for it.
    s.errorTexts = {QStringLiteral("Sequence VELDA_FIS.SQ_OUTRA não existe!")};
    EXPECT_EQ(Relatadas(s, "the screen showed"), 9);
}

TEST(FailureTableAllowances, AReadThatFailsSilentlyPassesOnlyWhenTheRunEndsAsTheCleanOne) {
    std::shared_ptr<hostdb::Connection> c = hostdb::Connection::openMemory(false);
    const auto doBanco = [](const std::exception& e) { return QString::fromUtf8(e.what()); };
    data::testing::SaveUnderFailure s = Salva(*c, true, doBanco);
    // The read failing (statement 1 of 4) shows nothing.
    EXPECT_EQ(Relatadas(s, "the screen showed"), 1);
    s.silentReads = QStringLiteral("the manifest count");
    EXPECT_EQ(Relatadas(s, ""), 0);
    // A failure shown by nothing that leaves the run short is still reported.
    data::testing::SaveUnderFailure muda = Salva(*c, false, [](const std::exception&) { return QString(); });
    muda.silentReads = QStringLiteral("the manifest count");
    // (the three writing statements, the commit, the disk full at each of their four writes, the file full)
    EXPECT_EQ(Relatadas(muda, "did not end as the clean run"), 9);
}

TEST(FailureTableAllowances, StatementsNamedBesidesTheSampleAreFailedToo) {
    std::shared_ptr<hostdb::Connection> c = hostdb::Connection::openMemory(false);
    data::testing::SaveUnderFailure s = Salva(*c, false, [](const std::exception& e) { return QString::fromUtf8(e.what()); });
    c->execute(QStringLiteral("DELETE FROM VELDA_FIS.MDFE"));
    c->commit();
    // Three statements sampled by two: the first and the last, the commit, the disk full at the first and
    // the last of the four writes, the file full.
    s.sample = 2;
    EXPECT_EQ(data::testing::RunFailureTable(s), 6);
    c->execute(QStringLiteral("DELETE FROM VELDA_FIS.MDFE"));
    c->commit();
    // The middle one named: tried as well; one past the last, or one sampled already, adds nothing.
    s.statementsAlso = {2, 3, 9};
    EXPECT_EQ(data::testing::RunFailureTable(s), 7);
}

}  // namespace
