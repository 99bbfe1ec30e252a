// Stand-ins of the routines the invoicing screen calls: company permission, billing date and its
// opening and closing, vehicle description, CT-e order balance and the electronic-note texts.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/hostdb/Binds.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"

using namespace hostdb;

namespace {

// Calls the routines through SQL text on an in-memory database and compares the returned value, or
// the row a block left behind, with a literal. SetUp fixes the two things the answers depend on
// besides the tables: the server clock and the connected user name. Permission and billing-date
// tests expect those same values back, so changing either one there means changing the expected
// texts too. The remaining tests insert the few rows their routine reads and then ask for known,
// unknown and null keys.
class RotinasFaturamento : public ::testing::Test {
  protected:
    void SetUp() override {
        c = Connection::openMemory(false);
        // The time of day matters: 10:30 is expected back as the opening time, and it gives
        // DATA_FATURAMENTO something to cut off.
        c->setServerClock(QDateTime(QDate(2026, 3, 2), QTime(10, 30, 0)));
        // The same name must appear as USERNAME in USUARIO_EMPRESA for a permission, and it comes
        // back as USUARIO_ABERTURA and USUARIO_FECHAMENTO.
        c->setUserName("FATURISTA");
    }
    QVariant Valor(const QString& sql) { return c->selectValue(sql); }
    std::shared_ptr<Connection> c;
};

TEST_F(RotinasFaturamento, PermissaoEmpresaAnswersOneOnlyForTheConnectedUsersCompanies) {
    c->execute("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
    // Company 2 belongs to another user, so the 0 expected for it shows that the user name takes
    // part in the match and not just the company code.
    c->execute("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OUTRO', 2)");
    EXPECT_EQ(Valor("SELECT VELDA.PERMISSAO_EMPRESA(1) FROM DUAL").toInt(), 1);
    EXPECT_EQ(Valor("SELECT VELDA.PERMISSAO_EMPRESA(2) FROM DUAL").toInt(), 0);
    EXPECT_EQ(Valor("SELECT VELDA.PERMISSAO_EMPRESA(NULL) FROM DUAL").toInt(), 0);
}

TEST_F(RotinasFaturamento, DataFaturamentoIsTheServersDateWithoutTime) {
    EXPECT_EQ(Valor("SELECT VELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1) FROM DUAL").toDateTime(),
              QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
}

TEST_F(RotinasFaturamento, ABillingDateIsOpenedOnceAndClosedOnlyWhileOpen) {
    const QString abrir = "BEGIN VELDA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(1, TO_DATE('02/03/2026', 'DD/MM/YYYY')); END;";
    const QString fechar = "BEGIN VELDA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(1, TO_DATE('02/03/2026', 'DD/MM/YYYY')); END;";
    // Caught by hand instead of with EXPECT_THROW because the error's code and text are checked as
    // well. FAIL leaves the test if the block raises nothing.
    try {
        c->execute(fechar);
        FAIL() << "closing a date never opened";
    } catch (const rtl::EDBEngineError& e) {
        // ErrorCode gives the number without a sign, 20001, while the message carries it as the
        // prefix ORA-20001.
        EXPECT_EQ(e.ErrorCode(), 20001);
        EXPECT_TRUE(e.Message().startsWith("ORA-20001: ")) << e.Message().toStdString();
    }
    c->execute(abrir);
    // Joining the columns checks state, user and time in one comparison: A for open, then the
    // user, then 10:30 from the fixed clock.
    EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || USUARIO_ABERTURA || ' ' || TO_CHAR(DATA_ABERTURA, 'HH24:MI') "
                    "FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = 1")
                  .toString(),
              "A FATURISTA 10:30");
    // The date is still in state A here, so a second opening must raise an error.
    EXPECT_THROW(c->execute(abrir), rtl::EDBEngineError);
    c->execute(fechar);
    EXPECT_EQ(Valor("SELECT SITUACAO || ' ' || USUARIO_FECHAMENTO FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO").toString(),
              "F FATURISTA");
    // State F refuses another closing, just as a date with no row did at the start.
    EXPECT_THROW(c->execute(fechar), rtl::EDBEngineError);
    // A closed date opens again, on the same row.
    c->execute(abrir);
    // The count and the state come back as one text. A second row inserted beside the closed one
    // would make two groups, 1F and 1A, instead of a single 1A.
    EXPECT_EQ(Valor("SELECT COUNT(*) || SITUACAO FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO GROUP BY SITUACAO").toString(),
              "1A");
}

TEST_F(RotinasFaturamento, VehicleDescriptionBalanceAndNoteTexts) {
    c->execute("INSERT INTO VELDA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA) VALUES (7, 'TRUCK', 'ABC1D23')");
    EXPECT_EQ(Valor("SELECT VELDA_FRO.DESCRICAO_EQUIPAMENTO(7) FROM DUAL").toString(), "TRUCK - ABC1D23");
    // An unknown vehicle gives null, not an empty text or a lone separator; isValid tells these
    // apart where toString would not.
    EXPECT_FALSE(Valor("SELECT VELDA_FRO.DESCRICAO_EQUIPAMENTO(8) FROM DUAL").isValid());
    c->execute("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, VALOR_TOTAL, VALOR_UTILIZADO) VALUES (1, 500, 120)");
    c->execute("INSERT INTO VELDA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, VALOR_TOTAL, VALOR_UTILIZADO) VALUES (2, 500, 500)");
    // The balance is the total less the used amount: 500 - 120 = 380, and 500 - 500 = 0 for the
    // order used up.
    EXPECT_EQ(Valor("SELECT VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(1) FROM DUAL").toDouble(), 380);
    EXPECT_EQ(Valor("SELECT VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(2) FROM DUAL").toDouble(), 0);
    EXPECT_EQ(Valor("SELECT VELDA_NFE.DESCRICAO_SITUACAO('A', 'NF') FROM DUAL").toString(), "Autorizada");
    EXPECT_EQ(Valor("SELECT VELDA_NFE.DESCRICAO_FORMA_EMISSAO(1) FROM DUAL").toString(), "Normal");
    EXPECT_EQ(Valor("SELECT VELDA_NFE.DESCRICAO_FORMA_EMISSAO(2) FROM DUAL").toString(), "Contingência FS");
}

// A product put together from others (a kit) is a virtual composition; a plain product, an unknown
// material and no material are not.
TEST_F(RotinasFaturamento, VirtualCompositionIsAProductWithParts) {
    c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1, 10, 500)");
    c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (2, 20, 501)");
    c->execute("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (3, 30, 502)");
    // Product 1, of material 500, gets two parts, yet the expected answer is 1: the routine
    // answers yes or no and does not count parts. Product 2, of material 501, is only a part of
    // another product and so must give 0.
    c->execute("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 2, 1)");
    c->execute("INSERT INTO VELDA_VEN.COMPOSICAO (SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 3, 1)");
    // The materials are texts because they are pasted into the SQL, which lets NULL stand there as
    // a keyword. 999 is a material no product has.
    const struct {
        const char* material;
        int esperado;
    } casos[] = {{"500", 1}, {"501", 0}, {"999", 0}, {"NULL", 0}};
    for (const auto& k : casos)
        EXPECT_EQ(Valor(QStringLiteral("SELECT VELDA_MAT.COMPOSICAO_VIRTUAL(%1) FROM DUAL").arg(k.material)).toInt(), k.esperado)
            << k.material;
}

}  // namespace
