// The item dialog's product entry with its checks in order, and the unit price, average and total it works out.

#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

class DialogoItemProduto : public DialogoItemTeste {};

TEST_F(DialogoItemProduto, TheProductEntryChecksTableLineAndBlockAndCopiesTheProductsSettings) {
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        auto entra = [&](const QString& produto) {
            dialogs.ClearCalls();
            PedidoTeste::Digita(*p.Codigo_Produto, produto, *p.edtQuantidade);
        };
        // Outside the item's table: refused, product and name cleared.
        entra("201");
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, "Este produto não pertence à tabela de preço selecionada ! ");
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "");
        EXPECT_EQ(Campo(p, "NOME"), "");
        // A product of the table: its settings, name and table price (the table's fixed prices).
        entra("102");
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(p, "NOME"), "ALCATRA BOVINA RESFRIADA");
        EXPECT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "P");
        EXPECT_EQ(Campo(p, "MODO_EMBARQUE"), "L");
        EXPECT_EQ(Campo(p, "CODIGO_UNIDADE_MEDIDA"), "KG");
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 35) << "the table's minimum price";
        // Entering the same product again changes none of what was copied.
        p.MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("U");  // as the radio sets it
        entra("102");
        EXPECT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "U");
        // Another product copies its own settings; a service material always ships by hand, locked.
        entra("104");
        EXPECT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "P");
        EXPECT_EQ(Campo(p, "MODO_EMBARQUE"), "B");
        EXPECT_FALSE(p.rgFormaExpedicao->Enabled());
        EXPECT_TRUE(p.pnlDestinoAbate->Visible()) << "a slaughter product chooses its destination market";
        // A material blocked and released again passes; blocked by its latest entry it is refused.
        entra("105");
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(p, "NOME"), "FRALDINHA BOVINA RESFRIADA");
        Sql("INSERT INTO VELDA_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO_MATERIAL, CODIGO_MATERIAL, DATA, TIPO) "
            "VALUES (3, 9105, TRUNC(SYSDATE), 'B')");
        entra("105");
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->kind, ui::DialogKind::MessageBox);
        EXPECT_EQ(dialogs.LastMessage()->caption, "Material bloqueado");
        EXPECT_EQ(dialogs.LastMessage()->text, "Não é possível realizar esta operação com um material bloqueado");
        EXPECT_EQ(dialogs.LastMessage()->flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
        EXPECT_TRUE(p.Codigo_Produto->Focused());
        // A line not released to the agent: the product is cleared and the user may leave the field.
        Sql("DELETE FROM VELDA_VEN.LINHA_REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 1");
        entra("102");
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, "Este produto pertence a uma linha que não está liberada para o agente.\r"
                                               "Verifique as preferências do cadastro do agente.");
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "");
        EXPECT_TRUE(p.Codigo_Produto->Focused());
        dialogs.ClearCalls();
        ui::testing::UserFocus(*p.DBEdit3);
        EXPECT_TRUE(p.DBEdit3->Focused()) << "nothing keeps the user in the empty field";
        EXPECT_TRUE(dialogs.Calls().empty());
    });
    // On a table priced by payment condition, a product priced only for another condition is refused.
    Sql("INSERT INTO VELDA_VEN.LINHA_REPRESENTANTE (SEQUENCIAL_LINHA, CODIGO_REPRESENTANTE, DESCONTO) VALUES (1, 1, 0)");
    Sql("UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO' WHERE SEQUENCIAL_TABELA_PRECO = 1");
    Sql("UPDATE VELDA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 2 WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 102");
    Sql("UPDATE VELDA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1 AND SEQUENCIAL_PRODUTO = 101");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        dialogs.ClearCalls();
        PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, "Este produto não pertence à tabela de preço selecionada ! ");
        dialogs.ClearCalls();
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_TRUE(dialogs.Calls().empty()) << dialogs.Texts().join(" | ").toStdString();
    });
}

TEST_F(DialogoItemProduto, TheUnitPriceComesFromReleaseAgreementPromotionOrTheTable) {
    struct Caso {
        const char* nome;
        const char* preparo;
        double preco;
        const char* origem;
    };
    const char* const limpa =
        "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_ACORDO = NULL, PRECO_PROMOCAO = NULL, PRECO_MINIMO = 35 WHERE SEQUENCIAL_PRODUTO = 102";
    const Caso casos[] = {
        {"released price over an agreement",
         "INSERT INTO VELDA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
         "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO, VENDA_LIBERADA) "
         "VALUES (9902, 1, 1002, 1, 1, 102, 12.34567, TRUNC(SYSDATE), 1);"
         "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_ACORDO = 9 WHERE SEQUENCIAL_PRODUTO = 102",
         12.3457, "(*Preço Liberado*) - Valor Tabela: 35,0000"},
        {"agreement over promotion", "DELETE FROM VELDA_VEN.LIBERACAO_PRECO WHERE ID_LIBERACAO_PRECO = 9902;"
                                     "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_ACORDO = 9, PRECO_PROMOCAO = 8 WHERE SEQUENCIAL_PRODUTO = 102",
         9, "(*Acordo Comercial sobre Preço Tabela*) - Valor Tabela: 35,0000"},
        {"promotion", "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_PROMOCAO = 8 WHERE SEQUENCIAL_PRODUTO = 102", 8,
         "(*Preço Promocional*) - Valor Tabela: 35,0000"},
        {"the minimum price", "", 35, ""},
        {"the table price without a minimum", "UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_MINIMO = 0 WHERE SEQUENCIAL_PRODUTO = 102", 38.9, ""},
    };
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            Sql(QString::fromUtf8(limpa));
            for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts)) Sql(s);
            PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
            EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), c.preco);
            EXPECT_EQ(p.lbOrigemPreco->Caption(), QString::fromUtf8(c.origem));
        }
    });
}

TEST_F(DialogoItemProduto, TotalsAveragesAndTheFastEntryToTheNextItem) {
    // The commission edit shown keeps the price edit from advancing, so the totals can be read.
    Usuario("PERMITE_VISUALIZAR_COMISSAO = 1, MODO_ALTERACAO_COMISSAO = 2");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ALTERA_COMISSAO_ITEM_PEDIDO = 1");
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 1.2 WHERE SEQUENCIAL_PRODUTO = 103");
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = 3 WHERE SEQUENCIAL_PRODUTO = 102");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // 10 units of a product sold by the kilogram at 25,00 with 1,2 kg each: 300,00; 10% off: 270,00.
        PedidoTeste::Digita(*p.Codigo_Produto, "103", *p.edtQuantidade);
        EXPECT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "U");
        EXPECT_TRUE(p.edtComissao->Visible());
        PedidoTeste::Digita(*p.edtQuantidade, "10", *p.DBEdit3);
        PedidoTeste::Digita(*p.DBEdit3, "25", *p.edtQuantidade);
        EXPECT_EQ(Numero(p, "VALOR_TOTAL"), 300);
        EXPECT_EQ(p.lbMediaTitulo->Caption(), "Peso Médio :");
        EXPECT_EQ(p.lbMedia->Caption(), "1,200");
        p.MainTable->FieldByName("DESCONTO")->SetAsFloat(10);
        PedidoTeste::Digita(*p.DBEdit3, "25", *p.edtQuantidade);
        EXPECT_EQ(Numero(p, "VALOR_TOTAL"), 270);
        p.MainTable->FieldByName("DESCONTO")->SetAsFloat(0);
        // Cents, ties to even.
        struct Total {
            const char* preco;
            double total;
        };
        PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
        EXPECT_EQ(Campo(p, "TIPO_UNIDADE_MEDIDA"), "P");
        PedidoTeste::Digita(*p.edtQuantidade, "10", *p.DBEdit3);
        for (const Total& t : {Total{"0,0125", 0.12}, Total{"0,0375", 0.38}}) {
            PedidoTeste::Digita(*p.DBEdit3, t.preco, *p.edtQuantidade);
            EXPECT_DOUBLE_EQ(Numero(p, "VALOR_TOTAL"), t.total) << t.preco;
        }
        // A kilogram item shows the units it makes: 10 kg of 3 kg each 3, 1 kg at least 1.
        EXPECT_EQ(p.lbMediaTitulo->Caption(), "Unidade Média :");
        EXPECT_EQ(p.lbMedia->Caption(), "3");
        PedidoTeste::Digita(*p.edtQuantidade, "1", *p.DBEdit3);
        EXPECT_EQ(p.lbMedia->Caption(), "1");
    });
    // A company abroad with the order priced in the foreign currency keeps the total unrounded.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 5860, MOEDA_ESTRANGEIRA1 = 1");
    Sql("UPDATE VELDA_VEN.TABELA_PRECO SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        EXPECT_EQ(IndiceMoedaPedido, 1);
        PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "10", *p.DBEdit3);
        PedidoTeste::Digita(*p.DBEdit3, "0,0125", *p.edtQuantidade);
        EXPECT_DOUBLE_EQ(Numero(p, "VALOR_TOTAL"), 0.125);
    });
    Sql("UPDATE VELDA.CONFIG_VELDA SET CODIGO_PAIS_EMPRESA = 1058, MOEDA_ESTRANGEIRA1 = NULL");
    // A unit item of a product not sold by the kilogram shows no weight.
    Sql("UPDATE VELDA_VEN.PRODUTO SET CODIGO_UNIDADE_PESO = NULL WHERE SEQUENCIAL_PRODUTO = 103");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "103", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "4", *p.DBEdit3);
        EXPECT_EQ(p.lbMediaTitulo->Caption(), "Peso Médio :");
        EXPECT_EQ(p.lbMedia->Caption(), "0,000");
    });
    // Without the commission edit, leaving the price saves the item and starts the next one.
    Usuario("PERMITE_VISUALIZAR_COMISSAO = 0");
    const int antes = Itens(1002);
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
        PedidoTeste::Digita(*p.edtQuantidade, "5", *p.DBEdit3);
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 35) << "filled from the table";
        ui::testing::UserFocus(*p.Codigo_Produto);
        EXPECT_EQ(p.MainTable->State(), data::dsInsert);
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "") << "the next item";
        EXPECT_TRUE(p.Codigo_Produto->Focused());
        EXPECT_EQ(Itens(1002), antes + 1);
    });
    EXPECT_EQ(Itens(1002), antes + 1);
    EXPECT_EQ(DoNovo(1002, "QUANTIDADE").toDouble(), 5);
    EXPECT_EQ(DoNovo(1002, "VALOR_UNITARIO").toDouble(), 35);
}

TEST_F(DialogoItemProduto, WhatTheOrderAsksForShowsItsFieldsAndTheProductEntryFillsThem) {
    // Client 1002 bought picanha before under his own codes; another client's code is not his.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, CODIGO_CLIENTE, "
        "SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_REPRESENTANTE, SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, FECHADO) "
        "SELECT N, TO_CHAR(N), 1, TRUNC(SYSDATE) - 20, DECODE(N, 1093, 1001, 1002), 1, 1, 1, 1, 'F', 1 FROM "
        "(SELECT 1091 N FROM DUAL UNION ALL SELECT 1092 FROM DUAL UNION ALL SELECT 1093 FROM DUAL)");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, "
        "QUANTIDADE, VALOR_UNITARIO, CODIGO_PRODUTO_CLIENTE) "
        "SELECT 9900 + N, DECODE(N, 1, 1091, 2, 1092, 3, 1092, 1093), 101, 'P', 10, 40, DECODE(N, 1, 'PIC-1', 2, 'PIC-2', 3, 'PIC-3', "
        "'OUTRO') FROM (SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL UNION ALL SELECT 4 FROM DUAL)");
    // Picanha may be made to order; the agent's line gives picanha a discount.
    Sql("UPDATE VELDA_VEN.PRODUTO SET PERMITE_PRODUCAO_ENCOMENDA = 1 WHERE SEQUENCIAL_PRODUTO = 101");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.vExigeInfPedidoCompraXML = 1;
        d.vExigeInfQtdeAuxiliar = 1;
        d.vProducaoSobEncomenda = true;
        NoDialogo(d, 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            EXPECT_TRUE(p.pnlCliente->Visible());
            EXPECT_TRUE(p.rgTipoVenda->Visible());
            EXPECT_FALSE(p.pnlQuantidadeAuxiliar->Visible()) << "only for an item shipped by hand";
            Sql("UPDATE VELDA_VEN.LINHA_REPRESENTANTE SET DESCONTO = 5 WHERE CODIGO_REPRESENTANTE = 1");
            PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
            EXPECT_EQ(Campo(p, "CODIGO_PRODUTO_CLIENTE"), "PIC-3") << "his newest order's newest item";
            EXPECT_EQ(Campo(p, "PRODUTO_ENCOMENDA"), "1");
            EXPECT_TRUE(p.edtDesconto->Enabled());
            // A code already typed stays; a line without discount locks the discount.
            p.MainTable->FieldByName("CODIGO_PRODUTO_CLIENTE")->SetAsString("MEU");
            Sql("UPDATE VELDA_VEN.LINHA_REPRESENTANTE SET DESCONTO = 0 WHERE CODIGO_REPRESENTANTE = 1");
            PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
            EXPECT_EQ(Campo(p, "CODIGO_PRODUTO_CLIENTE"), "MEU");
            EXPECT_EQ(Campo(p, "PRODUTO_ENCOMENDA"), "0");
            EXPECT_FALSE(p.edtDesconto->Enabled());
            // Shipped by hand, the auxiliary quantity is asked for; by the reader it is not.
            ui::testing::UserChooseItem(*p.rgFormaExpedicao, 1);
            EXPECT_TRUE(p.pnlQuantidadeAuxiliar->Visible());
            ui::testing::UserChooseItem(*p.rgFormaExpedicao, 0);
            EXPECT_FALSE(p.pnlQuantidadeAuxiliar->Visible());
            // Choosing the unit type starts the quantity again; leaving it names the unit.
            PedidoTeste::Digita(*p.edtQuantidade, "12", *p.rgTipoMedida);
            ui::testing::UserChooseItem(*p.rgTipoMedida, 0);
            EXPECT_EQ(Campo(p, "QUANTIDADE"), "");
            ui::testing::UserFocus(*p.edtQuantidade);
            EXPECT_EQ(Campo(p, "DESC_UNIDADE"), "UNIDADE");
            ui::testing::UserChooseItem(*p.rgTipoMedida, 1);
            ui::testing::UserFocus(*p.edtQuantidade);
            EXPECT_EQ(Campo(p, "DESC_UNIDADE"), "QUILOS");
        });
        // Under simplified manual shipping choosing "Manual" locks the radio.
        lista->ProcessoSimplificadoExpedicaoManual = true;
        NoDialogo(d, 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            p.rgFormaExpedicao->SetEnabled(true);
            ui::testing::UserChooseItem(*p.rgFormaExpedicao, 1);
            EXPECT_FALSE(p.rgFormaExpedicao->Enabled());
        });
        lista->ProcessoSimplificadoExpedicaoManual = false;
        d.vExigeInfPedidoCompraXML = 0;  // the order's own close check is not this test's business
        d.vExigeInfQtdeAuxiliar = 0;
    });
}

}  // namespace
