// Stand-ins of the routines the NF-e TXT note data calls: the access key with its check digit, the
// state code, the completed registration, the tax-id mask, the ICMS totals and the index factor.

#include <gtest/gtest.h>

#include "platform/hostdb/Connection.h"

using namespace hostdb;

namespace {

// Checks the SQL routines behind the NF-e TXT data by calling each in a SELECT and comparing its
// result with a value worked by hand. Each test gets its own in-memory database from SetUp,
// holding one state and one company, and adds the notes, quotations or items it needs before it
// queries. Values come back through Valor as a QVariant, so a test can tell a missing result from
// a zero.
class RotinasNFeTxt : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        // The 50 here is what opens both access keys and what CODIGO_UF_IBGE returns.
        c->execute("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_IBGE) VALUES ('MS', 'Mato Grosso do Sul', 50)");
        // The CNPJ is stored with its mask, while the expected keys carry its 14 digits alone.
        c->execute("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'X', "
                   "'11.222.333/0001-81', 'MS')");
    }
    QVariant Valor(const QString& sql) { return c->selectValue(sql); }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasNFeTxt, AccessKeyOfAnOutgoingAndAnIncomingNote) {
    // Splits as 50, 2612, 11222333000181, 55, 001, 000000120, 1, 00001001 and digit 0: the
    // weighted sum of the first 43 digits is 330, a multiple of 11, and remainder 0 gives 0.
    c->execute("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO) "
               "VALUES (1001, 1, 120, '1', DATE '2026-12-16')");
    c->execute("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
               "DATA_EMISSAO) VALUES (88, 1, 4567, '2', DATE '2026-01-05')");
    // cUF 50, 2612, CNPJ, model 55, series 001, number, emission 1, code from the sequential, modulo-11 digit.
    EXPECT_EQ(Valor("SELECT VELDA_MAT.CHAVE_ACESSO_NFE(1001, 'S') FROM DUAL").toString(),
              QStringLiteral("50261211222333000181550010000001201000010010"));
    // 'E' looks the number up among the incoming notes. Here the weighted sum is 433, remainder 4,
    // so the digit is 11 - 4 = 7.
    EXPECT_EQ(Valor("SELECT VELDA_MAT.CHAVE_ACESSO_NFE(88, 'E') FROM DUAL").toString(),
              QStringLiteral("50260111222333000181550020000045671000000887"));
    // An unknown note gives no value rather than a partial key.
    EXPECT_FALSE(Valor("SELECT VELDA_MAT.CHAVE_ACESSO_NFE(9999, 'S') FROM DUAL").isValid());
}

TEST_F(RotinasNFeTxt, StateRegistrationMaskAndIndex) {
    // The state is found whatever the case of its letters.
    EXPECT_EQ(Valor("SELECT VELDA.CODIGO_UF_IBGE('ms') FROM DUAL").toInt(), 50);
    EXPECT_EQ(Valor("SELECT VELDA.COMPLETAR_IE('28.123.456-7', 'MS', 'J') FROM DUAL").toString(), QStringLiteral("281234567"));
    // Punctuation goes first, then zeros on the left fill the MS registration to nine digits:
    // 2.345 becomes 2345, then 000002345.
    EXPECT_EQ(Valor("SELECT VELDA.COMPLETAR_IE('2.345', 'MS', 'J') FROM DUAL").toString(), QStringLiteral("000002345"));
    EXPECT_EQ(Valor("SELECT VELDA.COMPLETAR_IE('Isento', 'SP', 'J') FROM DUAL").toString(), QStringLiteral("ISENTO"));
    EXPECT_EQ(Valor("SELECT VELDA.FORMATA_CNPJ('11222333000181') FROM DUAL").toString(), QStringLiteral("11.222.333/0001-81"));
    // Eleven digits take the CPF mask, fourteen the CNPJ one.
    EXPECT_EQ(Valor("SELECT VELDA.FORMATA_CNPJ('12345678901') FROM DUAL").toString(), QStringLiteral("123.456.789-01"));
    // An index is worth its latest quotation not after the day; the national currency 1; an index not
    // quoted by then nothing.
    c->execute("UPDATE VELDA.CONFIG_VELDA SET MOEDA_NACIONAL = 1");
    c->execute("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-12-10', 1.2)");
    c->execute("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-12-16', 1.25)");
    // Later than every day asked below, so 1.3 must never come back.
    c->execute("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-12-20', 1.3)");
    // The national currency has a quotation too, so the 1.0 expected below shows that 5.1 is
    // passed over.
    c->execute("INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (1, DATE '2026-12-16', 5.1)");
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIN.VALOR_INDICE(2, DATE '2026-12-16') FROM DUAL").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIN.VALOR_INDICE(2, TIMESTAMP '2026-12-16 18:00:00') FROM DUAL").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIN.VALOR_INDICE(2, DATE '2026-12-17') FROM DUAL").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIN.VALOR_INDICE(2, DATE '2026-12-15') FROM DUAL").toDouble(), 1.2);
    EXPECT_TRUE(Valor("SELECT NVL(TO_CHAR(VELDA_FIN.VALOR_INDICE(2, DATE '2026-12-09')), 'nulo') FROM DUAL").toString() ==
                QStringLiteral("nulo"));
    EXPECT_TRUE(Valor("SELECT NVL(TO_CHAR(VELDA_FIN.VALOR_INDICE(3, DATE '2026-12-17')), 'nulo') FROM DUAL").toString() ==
                QStringLiteral("nulo"));
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIN.VALOR_INDICE(1, DATE '2026-12-17') FROM DUAL").toDouble(), 1.0);
    // A null index counts as the national currency.
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIN.VALOR_INDICE(NULL, DATE '2026-12-17') FROM DUAL").toDouble(), 1.0);
}

TEST_F(RotinasNFeTxt, IcmsTotalsAreTheSumsOfTheItems) {
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, BASE_CALCULO, "
               "VALOR_ICMS_NFE, BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST) VALUES (1, 7, 100.1, 12.01, 5, 1)");
    // This item leaves its ST columns unset, and the ST base of note 7 must still be the 5 of the
    // first item.
    c->execute("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, BASE_CALCULO, "
               "VALOR_ICMS_NFE) VALUES (2, 7, 0.2, 0.02)");
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIS.BASE_ICMS(7) FROM DUAL").toDouble(), 100.3);
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIS.VALOR_ICMS(7) FROM DUAL").toDouble(), 12.03);
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIS.BASE_ICMS_SUBSTITUICAO(7) FROM DUAL").toDouble(), 5);
    // Note 8 has no items.
    EXPECT_DOUBLE_EQ(Valor("SELECT VELDA_FIS.VALOR_ICMS_SUBSTITUICAO(8) FROM DUAL").toDouble(), 0);
}

}  // namespace
