// After each DDL statement the session knows the installation's tables, views, sequences and DATE
// columns as a session opened afterwards reads them: unqualified names, implicit date conversions and
// sequences answer the same in both.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

struct Step {
    const char* sql;
    // For a query: its value as text, or "ORA-nnnnn" for the error Oracle raises. Empty: a statement.
    const char* expected;
    const char* inNewSession = nullptr;  // when a new session answers otherwise (a sequence goes on)
};

// A statement's answer: the value's text or the error's code.
QString answer(Connection& c, const char* sql) {
    try {
        const QVariant v = c.selectValue(QString::fromUtf8(sql));
        return v.toString();
    } catch (const rtl::EDBEngineError& e) {
        return QStringLiteral("ORA-%1").arg(e.ErrorCode(), 5, 10, QChar(u'0'));
    }
}

// A small installation of two schemas: a new session on it reads little.
class DdlCatalog : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedDir = qgetenv("CORVANA_HOSTDB_DIR");
        QDir(dir.path()).mkpath(QStringLiteral("scripts/schema"));
        QFile f(dir.filePath(QStringLiteral("scripts/schema/A.sql")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CREATE TABLE VELDA_VEN.BASE (ID NUMBER(5));\nCREATE TABLE VELDA_FIN.BASE (ID NUMBER(5));\n");
        f.close();
        qputenv("CORVANA_HOSTDB_DIR", dir.filePath(QStringLiteral("scripts")).toUtf8());
    }
    void TearDown() override {
        if (savedDir.isEmpty())
            qunsetenv("CORVANA_HOSTDB_DIR");
        else
            qputenv("CORVANA_HOSTDB_DIR", savedDir);
    }
    QTemporaryDir dir;
    QByteArray savedDir;
};

TEST_F(DdlCatalog, TheSessionThatRunsTheDdlKnowsWhatANewSessionReads) {
    static const Step steps[] = {
        {"CREATE TABLE VELDA_VEN.T_CAT (ID NUMBER(5), DATA DATE)", ""},
        {"INSERT INTO T_CAT (ID, DATA) VALUES (1, TO_DATE('05/01/2026', 'DD/MM/YYYY'))", ""},
        // A text compared with a DATE column converts under the session's date format.
        {"SELECT COUNT(*) FROM T_CAT WHERE DATA = '05/01/2026'", "1"},
        // Held by two schemas the name no longer resolves alone.
        {"CREATE TABLE VELDA_FIN.T_CAT (ID NUMBER(5))", ""},
        {"SELECT COUNT(*) FROM T_CAT", "ORA-00942"},
        {"DROP TABLE VELDA_FIN.T_CAT", ""},
        {"SELECT COUNT(*) FROM T_CAT", "1"},
        // Created again without DATA: a DATA beside it is a text, compared as a text, not as the dropped
        // table's date.
        {"DROP TABLE VELDA_VEN.T_CAT", ""},
        {"CREATE TABLE VELDA_VEN.T_CAT (ID NUMBER(5), NOTA VARCHAR2(10))", ""},
        {"INSERT INTO T_CAT (ID, NOTA) VALUES (1, 'x')", ""},
        {"SELECT COUNT(*) FROM T_CAT, (SELECT '05/01/2026' DATA FROM DUAL) S WHERE DATA = '05/01/2026'", "1"},
        {"ALTER TABLE VELDA_VEN.T_CAT ADD QUANDO DATE", ""},
        {"UPDATE T_CAT SET QUANDO = TO_DATE('06/01/2026', 'DD/MM/YYYY')", ""},
        {"SELECT COUNT(*) FROM T_CAT WHERE QUANDO = '06/01/2026'", "1"},
        {"CREATE SEQUENCE VELDA_FIN.SQ_T_CAT START WITH 7", ""},
        {"SELECT SQ_T_CAT.NEXTVAL FROM DUAL", "7", "8"},
        {"CREATE VIEW VELDA_FIN.V_T_CAT AS SELECT ID, QUANDO FROM VELDA_VEN.T_CAT", ""},
        {"SELECT COUNT(*) FROM V_T_CAT WHERE QUANDO = '06/01/2026'", "1"},
        {"CREATE OR REPLACE VIEW VELDA_FIN.V_T_CAT AS SELECT ID FROM VELDA_VEN.T_CAT", ""},
        {"SELECT COUNT(*) FROM V_T_CAT WHERE QUANDO = '06/01/2026'", "ORA-00904"},
        {"SELECT COUNT(*) FROM V_T_CAT", "1"},
        {"DROP VIEW VELDA_FIN.V_T_CAT", ""},
        {"SELECT COUNT(*) FROM V_T_CAT", "ORA-00942"},
        {"DROP SEQUENCE VELDA_FIN.SQ_T_CAT", ""},
        {"SELECT SQ_T_CAT.NEXTVAL FROM DUAL", "ORA-02289"},
    };
    const QString path = dir.filePath(QStringLiteral("catalogo.db"));
    // The same file under a second name is opened apart: its session reads the catalog from the file.
    const QString other = dir.filePath(QStringLiteral("outro.db"));
    auto session = Connection::open(path, false);
    ASSERT_TRUE(QFile::link(path, other));
    for (const Step& step : steps) {
        if (!*step.expected) {
            ASSERT_NO_THROW(session->execute(QString::fromUtf8(step.sql))) << step.sql;
            session->commit();
            continue;
        }
        EXPECT_EQ(answer(*session, step.sql).toStdString(), step.expected) << step.sql;
        auto fresh = Connection::open(other, false);
        EXPECT_EQ(answer(*fresh, step.sql).toStdString(), step.inNewSession ? step.inNewSession : step.expected)
            << step.sql << " (new session)";
    }
}

}  // namespace
