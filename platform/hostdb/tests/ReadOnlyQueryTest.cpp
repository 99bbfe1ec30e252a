// Texts users keep in the database run only when they are one statement that reads: the check answers
// for each kind of text and runs none of them.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

TEST(ReadOnlyQuery, OnlyOneStatementThatReadsPasses) {
    auto c = Connection::openMemory(false);
    c->execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (5, 'fica')");
    struct Caso {
        const char* sql;
        bool leitura;
    };
    const Caso casos[] = {
        {"SELECT CARACTER FROM VELDA.CLAUSULA_IN WHERE CHAVE = :CHAVE", true},
        {"/*PRG#1*/ SELECT 1 FROM DUAL", true},
        {"WITH X AS (SELECT 1 N FROM DUAL) SELECT N FROM X", true},
        {"SELECT 1 FROM DUAL;", true},
        {"DELETE VELDA.CLAUSULA_IN", false},
        {"UPDATE VELDA.CLAUSULA_IN SET CARACTER = 'x'", false},
        {"INSERT INTO VELDA.CLAUSULA_IN (CHAVE) VALUES (1)", false},
        {"SELECT 1 FROM DUAL; DELETE VELDA.CLAUSULA_IN", false},
        {"BEGIN DELETE VELDA.CLAUSULA_IN; END;", false},
        {"SELECT CARACTER FROM VELDA.CLAUSULA_IN FOR UPDATE", false},
        {"DROP TABLE VELDA.CLAUSULA_IN", false},
        {"COMMIT", false},
        {"", false},
        {"SELECT FROM", false},
    };
    for (const auto& caso : casos) EXPECT_EQ(c->isReadOnlyQuery(caso.sql), caso.leitura) << caso.sql;
    EXPECT_EQ(c->selectValue("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CARACTER = 'fica'").toInt(), 1);
}
