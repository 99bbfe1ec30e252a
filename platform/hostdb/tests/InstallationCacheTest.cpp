// Empty installations copied from the one built first from the same scripts (CORVANA_HOSTDB_CACHE).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Points Connection::openMemory at a small set of scripts and an empty cache directory through two
// environment variables, then counts the database files that appear there. An installation is
// either built from the scripts and kept, or copied from a kept one, and the counts tell which
// happened. The variables belong to the whole process, so they are saved before and restored after
// each test.
class InstallationCache : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scripts.isValid());
        ASSERT_TRUE(cache.isValid());
        savedDir = qgetenv("CORVANA_HOSTDB_DIR");
        savedCache = qgetenv("CORVANA_HOSTDB_CACHE");
        // QFile does not create missing directories, so both must exist before the scripts are
        // written.
        QDir(scripts.path()).mkpath("schema");
        QDir(scripts.path()).mkpath("demo");
        write("schema/A.sql",
              "CREATE TABLE VELDA.CIDADE (CODIGO_CIDADE NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40));\n"
              "ALTER TABLE VELDA.CIDADE ADD DATA_CADASTRO DATE;\n");
        write("demo/01.sql",
              "INSERT INTO VELDA.CIDADE (CODIGO_CIDADE, NOME, DATA_CADASTRO) "
              "VALUES (1, 'Chapecó', TO_DATE('01/02/2026','DD/MM/YYYY'));\n");
        qputenv("CORVANA_HOSTDB_DIR", scripts.path().toUtf8());
        qputenv("CORVANA_HOSTDB_CACHE", cache.path().toUtf8());
    }
    void TearDown() override {
        qputenv("CORVANA_HOSTDB_DIR", savedDir);
        // qgetenv gives an empty value for an unset variable, so empty is restored as unset.
        if (savedCache.isEmpty())
            qunsetenv("CORVANA_HOSTDB_CACHE");
        else
            qputenv("CORVANA_HOSTDB_CACHE", savedCache);
    }
    void write(const QString& name, const QByteArray& text) {
        QFile f(QDir(scripts.path()).filePath(name));
        // Truncating lets a test replace a script of SetUp. The assertion leaves only this helper,
        // not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QStringList kept() const { return QDir(cache.path()).entryList({"*.db"}, QDir::Files); }

    QTemporaryDir scripts, cache;
    QByteArray savedDir, savedCache;
};

TEST_F(InstallationCache, ASecondInstallationIsTheFirstAsBuiltNotAsLaterWritten) {
    auto first = Connection::openMemory(true);
    ASSERT_EQ(kept().size(), 1);
    first->execute("INSERT INTO VELDA.CIDADE (CODIGO_CIDADE, NOME) VALUES (2, 'Xanxerê')");
    first->commit();

    auto second = Connection::openMemory(true);
    EXPECT_EQ(kept().size(), 1);
    // The first installation now holds two cities. The second has one, so it was copied from the
    // state before that insert.
    EXPECT_EQ(second->selectValue("SELECT COUNT(*) FROM VELDA.CIDADE").toInt(), 1);
    // The column added after the table, and its kind, are known to the copy as to a built one.
    const QVariant data = second->selectValue("SELECT DATA_CADASTRO FROM VELDA.CIDADE WHERE CODIGO_CIDADE = 1");
    // The script's mask puts the day first: 01/02/2026 is the first of February.
    EXPECT_EQ(data.toDateTime().date(), QDate(2026, 2, 1));
    EXPECT_EQ(second->selectValue("SELECT NOME FROM VELDA.CIDADE").toString(), QString("Chapecó"));
}

TEST_F(InstallationCache, AChangedScriptOrTheDemoChoiceBuildsAnotherInstallation) {
    auto withDemo = Connection::openMemory(true);
    auto withoutDemo = Connection::openMemory(false);
    EXPECT_EQ(kept().size(), 2);
    EXPECT_EQ(withoutDemo->selectValue("SELECT COUNT(*) FROM VELDA.CIDADE").toInt(), 0);

    write("schema/A.sql",
          "CREATE TABLE VELDA.CIDADE (CODIGO_CIDADE NUMBER(6) PRIMARY KEY, NOME VARCHAR2(40), UF VARCHAR2(2));\n"
          "ALTER TABLE VELDA.CIDADE ADD DATA_CADASTRO DATE;\n");
    auto changed = Connection::openMemory(true);
    // The installations for the older scripts stay in the cache beside the new one: two before,
    // three now.
    EXPECT_EQ(kept().size(), 3);
    EXPECT_NO_THROW(changed->selectValue("SELECT UF FROM VELDA.CIDADE"));
}

TEST_F(InstallationCache, AScriptThatFailsKeepsNothing) {
    // Code 1 is already used by 01.sql and is the primary key, so the build fails after part of
    // the scripts has run.
    write("demo/02.sql", "INSERT INTO VELDA.CIDADE (CODIGO_CIDADE, NOME) VALUES (1, 'repetida');\n");
    EXPECT_THROW(Connection::openMemory(true), std::exception);
    EXPECT_TRUE(kept().isEmpty());
}

TEST_F(InstallationCache, WithoutTheSettingEveryInstallationIsBuilt) {
    // The script directory stays set, so the same installation is built, only without a cache.
    qunsetenv("CORVANA_HOSTDB_CACHE");
    auto c = Connection::openMemory(true);
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA.CIDADE").toInt(), 1);
    EXPECT_TRUE(kept().isEmpty());
}

}  // namespace
