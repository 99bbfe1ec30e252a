// Row hooks: a registered function runs after each row an INSERT or UPDATE writes, with the row's key, as
// part of the writing statement.

#include <gtest/gtest.h>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Logs each key it is called with; key 99 is refused.
const routines::RoutineRegistrar registrar{
    routines::function("TESTE_GANCHO.PKG_GANCHO.REGISTRA", {routines::in("P_CHAVE")},
                       [](Connection& c, RoutineArgs& a) -> QVariant {
                           if (a[0].toInt() == 99)
                               RaiseApplicationError(-20099, QStringLiteral("chave recusada"));
                           Binds b{{QStringLiteral("CHAVE"), a[0]}};
                           c.execute(
                               QStringLiteral("INSERT INTO TESTE_GANCHO.LOG (CHAVE, TOTAL) SELECT :CHAVE, "
                                              "(SELECT NVL(SUM(VALOR), 0) FROM TESTE_GANCHO.ITEM) FROM DUAL"),
                               b);
                           return 0;
                       }),
};

// Once for the program: the tables each case creates take it.
const struct Registra {
    Registra() {
        RowHookRegistry::instance().add(QStringLiteral("TESTE_GANCHO.ITEM"), QStringLiteral("CHAVE"),
                                        QStringLiteral("TESTE_GANCHO.PKG_GANCHO.REGISTRA"));
    }
} registra;

class GanchoLinha : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        c->execute(QStringLiteral("CREATE TABLE TESTE_GANCHO.LOG (CHAVE NUMBER(10), TOTAL NUMBER(15,2))"));
        c->execute(
            QStringLiteral("CREATE TABLE TESTE_GANCHO.ITEM (CHAVE NUMBER(10) NOT NULL, VALOR NUMBER(15,2), "
                           "CONSTRAINT PK_GANCHO PRIMARY KEY (CHAVE))"));
    }
    QString Log() {
        QStringList linhas;
        auto st = c->prepare(QStringLiteral("SELECT CHAVE, TOTAL FROM TESTE_GANCHO.LOG ORDER BY ROWID"));
        st->execute();
        while (st->next()) linhas << st->value(0).toString() + QLatin1Char(':') + st->value(1).toString();
        return linhas.join(QLatin1Char(' '));
    }
    std::shared_ptr<Connection> c;
};

TEST_F(GanchoLinha, EachInsertedAndUpdatedRowCallsTheRoutineWithItsKeyAfterTheRowIsWritten) {
    c->execute(QStringLiteral("INSERT INTO TESTE_GANCHO.ITEM (CHAVE, VALOR) VALUES (1, 10)"));
    // The row is already there when the routine reads the table.
    EXPECT_EQ(Log(), QStringLiteral("1:10"));
    c->execute(
        QStringLiteral("INSERT INTO TESTE_GANCHO.ITEM (CHAVE, VALOR) SELECT 2, 5 FROM DUAL UNION ALL SELECT "
                       "3, 1 FROM DUAL"));
    EXPECT_EQ(Log(), QStringLiteral("1:10 2:15 3:16"));
    c->execute(QStringLiteral("UPDATE TESTE_GANCHO.ITEM SET VALOR = 0 WHERE CHAVE = 1"));
    EXPECT_EQ(Log(), QStringLiteral("1:10 2:15 3:16 1:6"));
    // A delete calls nothing.
    c->execute(QStringLiteral("DELETE FROM TESTE_GANCHO.ITEM WHERE CHAVE = 2"));
    EXPECT_EQ(Log(), QStringLiteral("1:10 2:15 3:16 1:6"));
    // The routine's writes are the statement's: a rollback takes them with the rows.
    c->rollback();
    EXPECT_EQ(Log(), QString());
}

TEST_F(GanchoLinha, TheRoutinesErrorFailsTheStatementAndWritesNothing) {
    c->execute(QStringLiteral("INSERT INTO TESTE_GANCHO.ITEM (CHAVE, VALOR) VALUES (1, 10)"));
    try {
        c->execute(
            QStringLiteral("INSERT INTO TESTE_GANCHO.ITEM (CHAVE, VALOR) SELECT 2, 1 FROM DUAL UNION ALL "
                           "SELECT 99, 1 FROM DUAL"));
        FAIL() << "no error";
    } catch (const rtl::EDBEngineError& e) {
        EXPECT_EQ(e.ErrorCode(), 20099);
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("ORA-20099: chave recusada")))
            << e.Message().toStdString();
    }
    EXPECT_EQ(c->selectValue(QStringLiteral("SELECT COUNT(*) FROM TESTE_GANCHO.ITEM")).toInt(), 1);
    EXPECT_EQ(Log(), QStringLiteral("1:10"));
}

}  // namespace
