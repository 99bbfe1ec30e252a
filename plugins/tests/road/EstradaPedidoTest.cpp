// The road's first steps on a new demo installation, company 1: an order typed on the order screen as the
// clerk types it and closed; gathered from the order list into a new loading list sent to the expedition;
// loaded by the warehouse's reader. The rows each step writes checked against what was typed; at the end
// the database's integrity and the session outside any transaction.

#include "plugins/tests/road/EstradaPedido.h"

namespace {

class EstradaPedido : public estrada::ComPedido {};

TEST_F(EstradaPedido, AnOrderTypedAndClosedIsGatheredIntoAListAndLoadedWithItsTwoItems) {
    // ---- The order typed on the order screen and closed ---------------------------------------------------
    // The demo's customer 1001 has used up its credit with the open titles: its limit raised, as the
    // credit department does before the clerk types a new order.
    conexao->execute(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 500000 WHERE CODIGO_CLIENTE = 1001"));
    conexao->commit();
    const Digitacao d = DigitaEFechaPedido();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_FALSE(d.mensagens.filter(QStringLiteral("recusado")).size()) << d.mensagens.join('\n').toStdString();
    EXPECT_TRUE(d.itensRecusados.isEmpty());
    EXPECT_EQ(d.especieNaTela, "8701");
    EXPECT_TRUE(d.mensagens.filter(QStringLiteral("Espécie Cobrança")).isEmpty()) << d.mensagens.join('\n').toStdString();
    EXPECT_TRUE(d.fechadoNaTela) << d.mensagens.join('\n').toStdString();
    const int pedido = d.pedido;
    ASSERT_GT(pedido, 0) << d.mensagens.join('\n').toStdString();

    // The stored order: closed, approved ("A"), of the customer, agent, category, condition and species
    // typed (the species kept through the items' saves); its items the products, quantities and prices typed.
    const QString doPedido = QStringLiteral("FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido);
    EXPECT_EQ(Texto("SELECT SITUACAO || '/' || NVL(FECHADO, 0) || '/' || CODIGO_CLIENTE || '/' || CODIGO_REPRESENTANTE "
                    "|| '/' || SEQUENCIAL_CATEGORIA_PEDIDO || '/' || ID_ESPECIE_COBRANCA || '/' || "
                    "SEQUENCIAL_CONDICAO_PAGAMENTO || '/' || CODIGO_EMPRESA " + doPedido),
              "A/1/" + estrada::kCliente + "/1/4/8701/2/1");
    const QString doItem = QStringLiteral("FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = "
                                          "I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = %1").arg(pedido);
    EXPECT_EQ(Valor("SELECT COUNT(*) " + doItem).toInt(), 2);
    const struct {
        const char* produto;
        double quantidade, unitario;
    } esperados[] = {{"101", 10, 45.90}, {"102", 4, 38.90}};
    for (const auto& e : esperados) {
        const QString doProduto = doItem + QStringLiteral(" AND P.CODIGO_PRODUTO = '%1'").arg(e.produto);
        EXPECT_DOUBLE_EQ(Valor("SELECT I.QUANTIDADE " + doProduto).toDouble(), e.quantidade) << e.produto;
        EXPECT_DOUBLE_EQ(Valor("SELECT I.VALOR_UNITARIO " + doProduto).toDouble(), e.unitario) << e.produto;
    }
    // 10 x 45,90 + 4 x 38,90 = 459,00 + 155,60 = 614,60.
    EXPECT_NEAR(Valor("SELECT SUM(I.QUANTIDADE * I.VALOR_UNITARIO) " + doItem).toDouble(), estrada::kValorPedido, 0.005);

    // ---- "&Gerar Romaneio": a new list of the order, sent to the expedition ------------------------------
    QStringList mensagens;
    const QString romaneio = GeraRomaneio(pedido, mensagens);
    ASSERT_FALSE(romaneio.isEmpty()) << mensagens.join('\n').toStdString();
    EXPECT_EQ(Texto("SELECT SEQUENCIAL_ROMANEIO || '/' || ORDEM_CARREGAMENTO " + doPedido), romaneio + "/1");
    EXPECT_EQ(Texto("SELECT CODIGO_EMPRESA || '/' || EXPEDIDO || '/' || USUARIO_VISTO || '/' || OBSERVACOES || '/' || "
                    "CASE WHEN TRUNC(DATA) = TRUNC(SYSDATE) THEN 'hoje' END FROM VELDA_VEN.ROMANEIO WHERE "
                    "SEQUENCIAL_ROMANEIO = " + romaneio),
              "1/1/DEMO/Carga do pedido digitado/hoje");
    EXPECT_FALSE(conexao->inTransaction());

    // ---- The warehouse loads it: the items' shipped figures from their boxes -------------------------------
    EXPECT_EQ(CarregaNoArmazem(pedido), "");
    for (const auto& e : esperados) {
        const QString doProduto = doItem + QStringLiteral(" AND P.CODIGO_PRODUTO = '%1'").arg(e.produto);
        EXPECT_EQ(Texto("SELECT I.QUANTIDADE_EXPEDIDO || '/' || I.QUANTIDADE_PESO || '/' || I.QUANTIDADE_FATURAR || '/' || "
                        "I.EXPEDIDO " + doProduto),
                  QStringLiteral("%1/%1/%1/1").arg(e.quantidade))
            << e.produto;
    }
    EXPECT_EQ(Texto("SELECT EXPEDIDO " + doPedido), "1");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ConfereBanco();
}

}  // namespace
