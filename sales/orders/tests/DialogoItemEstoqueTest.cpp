// The item dialog's stock boxes ("Estoque Comercial" from the boxes in stock, "Estoque Vendas (Cota)" from the
// day's sales quota) and the average weight taken from the boxes in stock.

#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

class DialogoItemEstoque : public DialogoItemTeste {
  protected:
    // A box of `produto` in the default warehouse; shipped or cancelled ones are not available.
    void Caixa(int id, int produto, const char* peso, int expedido = 0, int cancelado = 0) {
        Sql(QString("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, CODIGO_EMPRESA, "
                    "CODIGO_ALMOXARIFADO, EXPEDIDO, CANCELADO) VALUES (%1, %2, %3, 1, 9750, %4, %5)")
                .arg(id)
                .arg(produto)
                .arg(QLatin1String(peso))
                .arg(expedido)
                .arg(cancelado));
    }
    static QString Comercial(TF_DigitacaoPedidoDetalheProduto& p) {
        return p.lbEstoqueVirtualVolumes->Caption() + QStringLiteral(" / ") + p.lbEstoqueVirtualQuantidade->Caption();
    }
    static QString Cota(TF_DigitacaoPedidoDetalheProduto& p) {
        return p.lbDisponibilidadeVolumes->Caption() + QStringLiteral(" / ") + p.lbDisponibilidadeQuantidade->Caption();
    }
};

TEST_F(DialogoItemEstoque, TheCommercialBoxCountsTheBoxesInStockOfTheProductTyped) {
    // In stock (demo): picanha 101 in 4 boxes of 18,5 + 19 + 18,25 + 18,75 kg.
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.gbEstoqueVirtual->Visible());
        EXPECT_FALSE(p.gbEstoqueDisponibilidade->Visible());
        EXPECT_FALSE(p.Q_Estoque_venda->Active()) << "a new item shows no stock before its product";
        EXPECT_EQ(Comercial(p), "0,000 / 0,000");
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_EQ(Comercial(p), "4,000 / 74,500 KG");
        // A box arrives, another is shipped and one cancelled: the refresh button counts the one that came.
        Caixa(96001, 101, "19.5");
        Caixa(96002, 101, "20", 1);
        Caixa(96003, 101, "20", 0, 1);
        EXPECT_EQ(p.B_AtualizaEstoqueVirtual->Hint(), "Atualizar Situação do Cliente");
        ui::testing::UserClick(*p.B_AtualizaEstoqueVirtual);
        EXPECT_EQ(Comercial(p), "5,000 / 94,000 KG");
        // The commercial version of the balance reads the same boxes.
        Sql("UPDATE VELDA.CONFIG_VELDA SET VERSAO_ESTOQUE_COMERCIAL = 2");
        Caixa(96004, 101, "18");
        ui::testing::UserClick(*p.B_AtualizaEstoqueVirtual);
        EXPECT_EQ(Comercial(p), "6,000 / 112,000 KG");
        EXPECT_TRUE(p.RenderToPng(Png("TF_DigitacaoPedidoDetalheProduto_Estoque")));
    });
    Sql("UPDATE VELDA.CONFIG_VELDA SET VERSAO_ESTOQUE_COMERCIAL = 1");
    // A changed item shipped by the reader shows its product's stock at once; one shipped by hand shows no box.
    NoDialogo("1051", 5103, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.gbEstoqueVirtual->Visible());
        EXPECT_EQ(Comercial(p), "6,000 / 112,000 KG");
    });
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_FALSE(p.gbEstoqueVirtual->Visible());
        EXPECT_FALSE(p.gbEstoqueDisponibilidade->Visible());
    });
}

TEST_F(DialogoItemEstoque, ARefusedSaveStaysOnTheItemAndCountsTheStockAgain) {
    const int antes = Itens(1002);
    for (const char* botao : {"B_Novo", "B_Grava"}) {
        SCOPED_TRACE(botao);
        NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
            const QString antes = Comercial(p);
            Caixa(QString::fromLatin1(botao) == QLatin1String("B_Novo") ? 96010 : 96011, 101, "20");
            // No quantity: the posting rules refuse it.
            dialogs.ClearCalls();
            ui::testing::UserClick(QString::fromLatin1(botao) == QLatin1String("B_Novo") ? *p.B_Novo : *p.B_Grava);
            ASSERT_TRUE(dialogs.LastMessage());
            EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(QStringLiteral("Valor inválido para o campo quantidade.")))
                << dialogs.LastMessage()->text.toStdString();
            EXPECT_EQ(dialogs.Calls().size(), 1u) << "no message of the dialog's own";
            EXPECT_EQ(p.ModalResult(), ui::mrNone);
            EXPECT_EQ(p.MainTable->State(), data::dsInsert);
            EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "101") << "the dialog stays on the item";
            EXPECT_FALSE(p.Gravou);
            EXPECT_NE(Comercial(p), antes) << "the stock counted again";
        });
    }
    EXPECT_EQ(Itens(1002), antes);
}

TEST_F(DialogoItemEstoque, ACategoryOfStockQuotasShowsWhatIsLeftOfTheDaysQuota) {
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET UTILIZA_COTA_ESTOQUE = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_VENDA (ID_DISPONIBILIDADE_VENDA, CODIGO_EMPRESA, DATA) VALUES (1, 1, TRUNC(SYSDATE))");
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_PRODUTO (ID_DISPONIBILIDADE_PRODUTO, ID_DISPONIBILIDADE_VENDA, SEQUENCIAL_PRODUTO) "
        "VALUES (11, 1, 103)");
    // The region of the orders (1): 500 + 20 reallocated - 130 sold; another region's quota does not count.
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, "
        "QUANTIDADE_REALOCADA, VENDIDO) VALUES (11, 1, 500, 20, 130)");
    Sql("INSERT INTO VELDA_VEN.DISPONIBILIDADE_REGIAO (ID_DISPONIBILIDADE_PRODUTO, SEQUENCIAL_REGIAO_VENDA, QUANTIDADE_INICIAL, "
        "QUANTIDADE_REALOCADA, VENDIDO) VALUES (11, 2, 70, 0, 0)");
    // Ribs 103 weigh 2,5 kg each: 390 left are 975 kg.
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_FALSE(p.gbEstoqueVirtual->Visible());
        EXPECT_TRUE(p.gbEstoqueDisponibilidade->Visible());
        PedidoTeste::Digita(*p.Codigo_Produto, "103", *p.edtQuantidade);
        EXPECT_EQ(Cota(p), "390,000 / 975,000 KG");
        Sql("UPDATE VELDA_VEN.DISPONIBILIDADE_REGIAO SET VENDIDO = 140 WHERE SEQUENCIAL_REGIAO_VENDA = 1");
        ui::testing::UserClick(*p.B_AtualizaDisponibilidade);
        EXPECT_EQ(Cota(p), "380,000 / 950,000 KG");
        // A product without a quota row has nothing left.
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_EQ(Cota(p), "0,000 / 0,000 KG");
    });
    // A changed item (5101: ribs, shipped by hand, which hides the boxes) still reads its quota on show.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_ITEM_PEDIDO = 5101");
    NoDialogo("1051", 5101, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_TRUE(p.gbEstoqueDisponibilidade->Visible());
        EXPECT_EQ(Cota(p), "380,000 / 950,000 KG");
    });
}

TEST_F(DialogoItemEstoque, WithReservedStockTheAverageWeightIsTheBoxesAverage) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_ESTOQUE_RESERVADO = 1");
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 2 WHERE SEQUENCIAL_PRODUTO = 101");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // Picanha in kilos: 40 kg of boxes of 18,625 kg on average make 2 boxes (its net weight of 2 kg would make 20).
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "P");
        PedidoTeste::Digita(*p.edtQuantidade, "40", *p.rgTipoMedida);
        EXPECT_EQ(p.lbMediaTitulo->Caption(), "Unidade Média :");
        EXPECT_EQ(p.lbMedia->Caption(), "2");
        EXPECT_DOUBLE_EQ(p.xPeso, 18.625);
        // In units it shows the boxes' average weight.
        ui::testing::UserChooseItem(*p.rgTipoMedida, 0);
        PedidoTeste::Digita(*p.edtQuantidade, "3", *p.rgTipoMedida);
        EXPECT_EQ(p.lbMediaTitulo->Caption(), "Peso Médio :");
        EXPECT_EQ(p.lbMedia->Caption(), "18,625");
        // Ribs have no boxes in stock: their net weight, 2,5 kg, for the 4 units typed (10 kg in all).
        PedidoTeste::Digita(*p.Codigo_Produto, "103", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "4", *p.rgTipoMedida);
        EXPECT_EQ(p.lbMedia->Caption(), "2,500");
        EXPECT_DOUBLE_EQ(p.MediaPeso, 10);
    });
}

// Units of a kilogram item: the quantity over the unit weight at four places, halves up; 1,15 kg of 0,46 kg
// is exactly 2,5 units (the binary quotient is 2,4999999999999996).
TEST_F(DialogoItemEstoque, TheUnitsOfAKilogramItemRoundTheExactQuotientHalfUp) {
    struct Caso {
        const char* pesoLiquido;
        const char* quilos;
        const char* unidades;
    };
    const Caso casos[] = {
        {"0.46", "1,15", "3"}, {"0.14", "0,35", "3"}, {"3", "7,5", "3"}, {"3", "7,4", "2"}, {"3", "1", "1"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.quilos) + " / " + c.pesoLiquido);
        Sql(QString("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = %1 WHERE SEQUENCIAL_PRODUTO = 101")
                .arg(QLatin1String(c.pesoLiquido)));
        NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
            ASSERT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "P");
            PedidoTeste::Digita(*p.edtQuantidade, QString::fromUtf8(c.quilos), *p.rgTipoMedida);
            EXPECT_EQ(p.lbMediaTitulo->Caption(), QString::fromUtf8("Unidade Média :"));
            EXPECT_EQ(p.lbMedia->Caption(), QString::fromUtf8(c.unidades));
        });
    }
}

}  // namespace
