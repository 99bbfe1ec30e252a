// The order-based frame's write-back block, line by line, in both forms and with the change tags.

#include <gtest/gtest.h>

#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

namespace {

TEST(LinhasDocumentoLotes, SelectionFormWithTheTagAfterSelect) {
    const QStringList l = LinhasDocumentoLotes(true, QStringLiteral("/*PRG# 6111*/"));
    const QStringList esperadas = {
        "BEGIN",
        "FOR REG IN (SELECT /*PRG# 6111*/ LE.ID_LOTE_ENTRADA",
        "              FROM VELDA_FIS.EMPRESA E,",
        "                   VELDA_VEN.PEDIDO P,",
        "                   VELDA_VEN.ITEM_PEDIDO IP,",
        "                   VELDA_VEN.ITEM_PEDIDO_LOTE IPL,",
        "                   VELDA_PCP.LOTE_ENTRADA LE",
        "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
        "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO",
        "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO",
        "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE",
        "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF",
        "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from velda.clausula_in where chave = 0))",
        " LOOP",
        "   UPDATE VELDA_PCP.LOTE_ENTRADA",
        "      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,",
        "          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
        "    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;",
        " END LOOP;",
        "END;",
    };
    ASSERT_EQ(l.size(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(l[i].toStdString(), esperadas[i].toStdString()) << "line " << i + 1;
}

TEST(LinhasDocumentoLotes, OrderAndProductFormTakesTwoLinesForTheOrderCondition) {
    const QStringList l = LinhasDocumentoLotes(false, QString(), QStringLiteral("/*PRG# 8159*/"));
    ASSERT_EQ(l.size(), 21);
    EXPECT_EQ(l[1], QStringLiteral("FOR REG IN (SELECT LE.ID_LOTE_ENTRADA"));
    EXPECT_EQ(l[12], QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    EXPECT_EQ(l[13], QStringLiteral("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)"));
    EXPECT_EQ(l[14], QStringLiteral(" LOOP"));
    EXPECT_EQ(l[15], QStringLiteral("   UPDATE /*PRG# 8159*/ VELDA_PCP.LOTE_ENTRADA"));
}

}  // namespace
