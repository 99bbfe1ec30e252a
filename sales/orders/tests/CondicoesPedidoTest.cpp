// The order detail's commercial terms: the payment-condition line typed on demo order 1002 (client 1002
// of situation NORMAL, table 100 of kind "UN", no items), the item price ceiling and the decimal cut.

#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

class CondicoesPedido : public PedidoTeste {
  protected:
    CondicoesPedido() {
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002");
    }
};

TEST_F(CondicoesPedido, ThePaymentConditionLineChecksTheClientTheInstalmentsAndTheTable) {
    // Condition 30 is allowed for the situation but has no instalments; 45 only for company 2's clients.
    Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (3, 30, '30 DIAS')");
    Sql("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (3, 1)");
    Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
        "VALUES (4, 45, '45 DIAS')");
    Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (4, 1, 45)");
    Sql("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE, "
        "CODIGO_EMPRESA) VALUES (4, 1, 2)");
    struct Caso {
        const char* nome;
        int tabela;
        const char* codigo;
        const char* texto;  // empty: accepted silently
        ui::TMsgDlgType tipo;
        const char* descricao;  // afterwards
        bool aceita;
    };
    const char* naoAutorizada = "Esta Condição de Pagamento não é autorizada para este Cliente!";
    const Caso casos[] = {
        {"0 naming no condition is taken silently", 100, "0", "", ui::mtError, "A VISTA", false},
        {"unknown code", 100, "77", naoAutorizada, ui::mtError, "", false},
        // The client's allowed conditions are those with instalments: this check speaks first.
        {"condition without instalments", 100, "30", naoAutorizada, ui::mtError, "30 DIAS", false},
        {"condition of another company", 100, "45", naoAutorizada, ui::mtError, "45 DIAS", false},
        {"a 'CA' table not listing it", 200, "1",
         "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning, "A VISTA",
         false},
        {"a 'CA' table listing it", 200, "28", "", ui::mtError, "28 DIAS", true},
        {"a 'UN' table takes any allowed condition", 100, "28", "", ui::mtError, "28 DIAS", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.DBEdit6->Enabled()) << "an order without items may change its condition";
            d.MainTable->FieldByName("NUMERO_TABELA")->SetAsInteger(c.tabela);
            d.CondicaoPagamento_OK = false;
            dialogs.ClearCalls();
            ui::testing::UserFocus(*d.DBEdit6);
            d.DBEdit6->SelectAll();
            ui::testing::UserType(*d.DBEdit6, QString::fromLatin1(c.codigo));
            ui::testing::UserFocus(*d.DBEdit11);
            if (*c.texto) {
                ASSERT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
                EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
                EXPECT_EQ(d.ActiveControl(), d.DBEdit6) << "the refusal keeps the user in the line";
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
            }
            EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->AsString(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(d.CondicaoPagamento_OK, c.aceita);
            if (c.aceita) { EXPECT_EQ(d.MainTable->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger(), 2); }
        });
    }
}

TEST_F(CondicoesPedido, AnOrderWithItemsKeepsItsCondition) {
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (9901, 1002, 101, 'P', 1, 150)");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_FALSE(d.DBEdit6->Enabled());
        EXPECT_EQ(d.DBEdit6->Color(), ui::clMenu);
        EXPECT_FALSE(d.B_CondicaoPagamento->Enabled());
    });
}

TEST_F(CondicoesPedido, ThePriceCeilingAt4PlacesTheReleasedPriceAndTheApprovalRoad) {
    struct Caso {
        const char* nome;
        const char* aprovacao;  // category's NECESSITA_APROVACAO
        const char* calculo;    // CALCULO_FATURAMENTO
        double maximo, liberado, unitario;
        const char* texto;  // empty: no message
        bool recusa;
    };
    const Caso casos[] = {
        {"10.00004 is 10.0000 at 4 places", "N", "METODO_M", 10, 0, 10.00004, "", false},
        {"10.0002 above 10.0000", "N", "METODO_M", 10, 0, 10.0002, "O valor máximo permitido é de R$ 10,0000", true},
        {"a released price of 10.0002 lets it through", "N", "METODO_M", 10, 10.0002, 10.0002, "", false},
        {"above the released price", "N", "METODO_M", 10, 10.0002, 10.5, "O valor máximo permitido é de R$ 10,0002", true},
        {"a category needing approval under METODO_O accepts it", "S", "METODO_O", 10, 0, 10.0002,
         "O valor máximo permitido é de R$ 10,0000. O Pedido será enviado para Aprovação!", false},
        {"approval under another method refuses", "S", "METODO_M", 10, 0, 10.0002,
         "O valor máximo permitido é de R$ 10,0000", true},
        {"a zero price is not checked", "N", "METODO_M", 10, 0, 0, "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = '%1'").arg(QLatin1String(c.aprovacao)));
        Sql(QString("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = '%1'").arg(QLatin1String(c.calculo)));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            dialogs.ClearCalls();
            bool recusou = false;
            try {
                d.ValidaPrecoMaximo(c.maximo, c.liberado, c.unitario);
            } catch (const rtl::EAbort&) {
                recusou = true;
            }
            EXPECT_EQ(recusou, c.recusa);
            if (*c.texto) {
                ASSERT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty());
            }
        });
    }
}

// Client 1002 has no table of its own: representative 1's tables 100 and 200 are its choice.
TEST_F(CondicoesPedido, ThePriceTableLineRefusesABlockedTableAndATableNotOfTheClientOrRepresentative) {
    struct Caso {
        const char* nome;
        const char* preparo;  // empty: none
        const char* numero;
        const char* texto;  // empty: accepted
        const char* descricao;
    };
    const char* bloqueada = "Não é possível realizar esta operação com uma Tabela Bloqueada!";
    const Caso casos[] = {
        {"the representative's table", "", "200", "", "TABELA ATACADO"},
        {"latest occurrence blocked",
         "INSERT INTO VELDA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
         "VALUES (2, TO_DATE('01/03/2024', 'DD/MM/YYYY'), 'B')",
         "200", bloqueada, ""},
        {"blocked once, released since",
         "INSERT INTO VELDA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) "
         "VALUES (2, TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'L')",
         "200", "", "TABELA ATACADO"},
        {"a client with a table of its own: the representative's other table is refused",
         "INSERT INTO VELDA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (1002, 2, 1)",
         "100", "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", ""},
        {"the client's own table", "", "200", "", "TABELA ATACADO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.DBEdit5->Enabled());
            d.MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->Clear();
            d.TabelaPreco_OK = false;
            dialogs.ClearCalls();
            ui::testing::UserFocus(*d.DBEdit5);
            d.DBEdit5->SelectAll();
            ui::testing::UserType(*d.DBEdit5, QString::fromLatin1(c.numero));
            ui::testing::UserFocus(*d.DBEdit6);
            if (*c.texto) {
                ASSERT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
                EXPECT_EQ(d.ActiveControl(), d.DBEdit5);
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
            }
            EXPECT_EQ(d.TabelaPreco_OK, !*c.texto);
            EXPECT_EQ(d.MainTable->FieldByName("DESCRICAO_TABELA_PRECO")->AsString(), QString::fromUtf8(c.descricao));
        });
    }
}

// Client 1002 requires its order number on the note; order 1002 is in no loading list.
TEST_F(CondicoesPedido, AClientRequiringItsOrderNumberStopsTheSaveOfAnOrderWithItemsWithoutIt) {
    struct Caso {
        const char* nome;
        int exige;
        bool itens;
        const char* numero;  // "" leaves it empty
        bool recusa;
    };
    const Caso casos[] = {
        {"S/N is no number", 1, true, "S/N", true},     {"empty", 1, true, "", true},
        {"a number", 1, true, "PC-77", false},          {"an order without items passes", 1, false, "S/N", false},
        {"a client not requiring it", 0, true, "S/N", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString("UPDATE VELDA_FIN.CLIENTE SET EXIGE_INF_PEDIDO_COMPRA_XML = %1 WHERE CODIGO_CLIENTE = 1002").arg(c.exige));
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002");
        if (c.itens)
            Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "TIPO_UNIDADE_MEDIDA, QUANTIDADE, VALOR_UNITARIO) VALUES (9901, 1002, 101, 'P', 1, 150)");
        Sql("UPDATE VELDA_VEN.PEDIDO SET PEDIDO_CLIENTE = 'ANTES' WHERE SEQUENCIAL_PEDIDO = 1002");
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            if (*c.numero)
                d.MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString(QString::fromLatin1(c.numero));
            else
                d.MainTable->FieldByName("PEDIDO_CLIENTE")->Clear();
            dialogs.ClearCalls();
            if (!c.recusa) dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
            ui::testing::UserClick(*d.B_Grava);
            if (c.recusa) {
                ASSERT_EQ(dialogs.Texts(), QStringList{"Atenção! É obrigatório informar o Pedido Cliente na aba entrega! "
                                                       "Por Favor verifique!"});
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_FALSE(d.permiteFechar);
                EXPECT_EQ(d.MainTable->State(), data::dsEdit);
            } else {
                EXPECT_EQ(dialogs.Texts(), QStringList{"Fechar o pedido?"});
            }
        });
        EXPECT_EQ(Valor("SELECT PEDIDO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").toString(),
                  c.recusa ? QString("ANTES") : QString::fromLatin1(*c.numero ? c.numero : "S/N"));
    }
}

}  // namespace
