// The item dialog's lookups and what follows a choice: the product (the agent's products priced in the item's
// table), the FIFO campaign with its checks, and the item's own price table with its checks.

#include <QComboBox>

#include "sales/orders/tests/DialogoItemTeste.h"

namespace {

// Opens the item dialog on seeded orders, plays the user through focus, keys and combo choices,
// and reads the outcome from the item's record, the controls and the recorded messages. Rows are
// changed through Sql first, so the dialog meets them when it queries. The steps of one test build
// on each other: rows, selected table and field contents left by one step are the starting point
// of the next. The message log is emptied before a step that is judged by its message, so that
// LastMessage can only come from that step.
class DialogoItemPesquisas : public DialogoItemTeste {};

// One loop runs all the cases: prepare the rows, open a new item on order 1002, press F3 on the
// product, then compare both the rows offered and what the choice left in the record.
TEST_F(DialogoItemPesquisas, TheProductLookupOffersTheAgentsProductsPricedInTheItemsTable) {
    struct Caso {
        const char* nome;
        // SQL run before the dialog opens; statements are separated by semicolons, so none may
        // contain one inside a literal.
        const char* preparo;
        // Each entry is the description followed by the code, in the order expected from the
        // lookup. The last entry is also the row chosen, so it must name a product that has a
        // price.
        QStringList oferecidos;
    };
    // The cases are cumulative, as nothing is undone between them. The second leaves table 1
    // priced by condition, which is why the third sets TIPO_PRECO back to 'N' before it marks the
    // order as a return; the conditions written to ITEM_PRECO stay.
    const Caso casos[] = {
        {"the table's products of the agent's lines, by description", "",
         {"ALCATRA BOVINA RESFRIADA 102", "COSTELA BOVINA PECA 103", "FRALDINHA BOVINA RESFRIADA 105", "KIT CHURRASCO 106",
          "MIUDOS BOVINOS 104", "PICANHA BOVINA RESFRIADA 101"}},
        {"a table priced by condition: the order's condition only",
         "UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CO' WHERE SEQUENCIAL_TABELA_PRECO = 1;"
         "UPDATE VELDA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 2 WHERE SEQUENCIAL_TABELA_PRECO = 1;"
         "UPDATE VELDA_VEN.ITEM_PRECO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1 WHERE SEQUENCIAL_TABELA_PRECO = 1 AND "
         "SEQUENCIAL_PRODUTO IN (101, 105)",
         {"FRALDINHA BOVINA RESFRIADA 105", "PICANHA BOVINA RESFRIADA 101"}},
        {"a return order: the returned note's materials only",
         "UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_PRECO = 'N' WHERE SEQUENCIAL_TABELA_PRECO = 1;"
         "UPDATE VELDA_VEN.PEDIDO SET NOTA_DEVOLUCAO = 9701 WHERE SEQUENCIAL_PEDIDO = 1002",
         {"PICANHA BOVINA RESFRIADA 101"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts)) Sql(s);
        NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
            QStringList linhas;
            // Set up before the key press, because F3 opens the lookup and the answer must already
            // be waiting. Dropping the last word gives the description: "PICANHA BOVINA RESFRIADA
            // 101" becomes "PICANHA BOVINA RESFRIADA", and the 101 is checked afterwards as the
            // product code.
            Pesquisa(linhas, c.oferecidos.last().section(' ', 0, -2));
            ui::testing::UserFocus(*p.Codigo_Produto);
            ui::testing::PressKey(*p.Codigo_Produto, Qt::Key_F3);
            // The lists are compared as a whole, so a wrong order fails as much as a missing or
            // extra product.
            EXPECT_EQ(linhas, c.oferecidos);
            // The choice is entered as if typed: its name and price follow.
            EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), c.oferecidos.last().section(' ', -1));
            EXPECT_EQ(Campo(p, "NOME"), c.oferecidos.last().section(' ', 0, -2));
            EXPECT_GT(Numero(p, "VALOR_UNITARIO"), 0);
        });
    }
}

// A single new item goes through the whole life of a campaign code: offered, looked up, refused
// when typed, emptied by the user, and dropped with a change of product.
TEST_F(DialogoItemPesquisas, TheCampaignOnOfferIsChosenAndChecked) {
    // Campaign 2 of alcatra ended in January; campaign 3 is another company's.
    Sql("INSERT INTO VELDA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, CODIGO_EMPRESA, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
        "VALUES (2, 'ALCATRA JANEIRO', 1, TO_DATE('01/01/2024', 'DD/MM/YYYY'), TO_DATE('31/01/2024', 'DD/MM/YYYY'))");
    // Its dates run from yesterday to tomorrow, so only the company can keep campaign 3 out.
    Sql("INSERT INTO VELDA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, DESCRICAO, CODIGO_EMPRESA, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL) "
        "VALUES (3, 'ALCATRA FILIAL', 2, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE) + 1)");
    // Both campaigns hold product 102 too; without these rows they would be missing from the
    // lookup for the wrong reason.
    Sql("INSERT INTO VELDA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (2, 102, 30)");
    Sql("INSERT INTO VELDA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO) VALUES (3, 102, 30)");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // Alcatra has campaign 1 on offer for this agent and table today: the campaign edit takes the focus.
        EXPECT_FALSE(p.pnlCampanha->Visible());
        // Digita names the quantity as the next control, yet the focus ends on the campaign edit:
        // leaving the product shows the panel and redirects the user.
        PedidoTeste::Digita(*p.Codigo_Produto, "102", *p.edtQuantidade);
        EXPECT_TRUE(p.pnlCampanha->Visible());
        EXPECT_TRUE(p.edtCampanha->Focused());
        PedidoTeste::Digita(*p.edtQuantidade, "10", *p.rgTipoMedida);
        // The lookup lists the company's campaigns of the product valid on the order's date.
        QStringList linhas;
        QString titulo;
        // The handler stands in for the user while the lookup is open, so it must be registered
        // before F3. The title is copied here because the caption is back to "Pesquisa" once the
        // lookup closes.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            titulo = f.Caption();
            data::Query& Q = *F_PesquisaGlobal5->Query;
            for (Q.First(); !Q.Eof(); Q.Next()) linhas << Q.Fields(0)->AsString() + QLatin1Char(' ') + Q.Fields(1)->AsString();
            // Reading the rows leaves the query at its end; Locate puts it on campaign 1 before
            // mrOk accepts the choice.
            EXPECT_TRUE(Q.Locate(Q.Fields(0)->FieldName(), 1));
            return int(ui::mrOk);
        });
        ui::testing::UserFocus(*p.edtCampanha);
        ui::testing::PressKey(*p.edtCampanha, Qt::Key_F3);
        EXPECT_EQ(titulo, "Pesquisa Campanha FIFO");
        EXPECT_EQ(F_PesquisaGlobal5->Caption(), "Pesquisa");
        EXPECT_EQ(linhas, QStringList{"1 QUEIMA ALCATRA"});
        EXPECT_EQ(Campo(p, "ID_CAMPANHA_FIFO"), "1");
        EXPECT_EQ(Campo(p, "DESCRICAO_CAMPANHA"), "QUEIMA ALCATRA");
        EXPECT_EQ(Numero(p, "VALOR_UNITARIO"), 35) << "priced again with the campaign";
        // Typed codes: unknown, out of date, another company's.
        struct Erro {
            const char* codigo;
            const char* texto;
        };
        // Code 3 gets the same date message as code 2 although its own dates include today: a
        // campaign of another company is refused with that text as well.
        for (const Erro& e : {Erro{"7", "Não foi localizado Campanha. Por favor verifique."},
                              Erro{"2", "Data de vigência da campanha 2 está fora da data de emissão deste pedido!"},
                              Erro{"3", "Data de vigência da campanha 3 está fora da data de emissão deste pedido!"}}) {
            SCOPED_TRACE(e.codigo);
            dialogs.ClearCalls();
            PedidoTeste::Digita(*p.edtCampanha, QString::fromLatin1(e.codigo), *p.edtQuantidade);
            // A failed ASSERT leaves only this callback, before the next line would use a message
            // that is not there.
            ASSERT_TRUE(dialogs.LastMessage());
            EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(e.texto));
            EXPECT_TRUE(p.edtCampanha->Focused()) << "the user stays on the campaign";
        }
        // Read after all three codes, so it also shows that the refused codes 2 and 3 did not fill
        // in a description.
        EXPECT_EQ(Campo(p, "DESCRICAO_CAMPANHA"), "") << "the unknown code's description was cleared";
        dialogs.ClearCalls();
        ui::testing::UserFocus(*p.edtCampanha);
        // The edit still holds the refused code, so everything is selected for one Backspace to
        // empty it. An empty campaign is valid and must pass without a message.
        p.edtCampanha->SelectAll();
        ui::testing::PressKey(*p.edtCampanha, Qt::Key_Backspace);
        ui::testing::UserFocus(*p.edtQuantidade);
        EXPECT_FALSE(dialogs.LastMessage()) << dialogs.Texts().join(" | ").toStdString();
        EXPECT_EQ(Campo(p, "ID_CAMPANHA_FIFO"), "");
        EXPECT_EQ(Campo(p, "DESCRICAO_CAMPANHA"), "");
        // Picanha has no campaign on offer: the panel goes and the item's campaign code with it.
        p.MainTable->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(1);
        // The code was set directly in the record because the step before had emptied it;
        // otherwise the last check would pass with nothing to clear.
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        EXPECT_FALSE(p.pnlCampanha->Visible());
        EXPECT_EQ(Campo(p, "ID_CAMPANHA_FIFO"), "");
    });
}

// The item switches from table 1 to table 2 four times. Each round removes the previous reason for
// refusal and adds the next, until none is left.
TEST_F(DialogoItemPesquisas, TheItemsOwnTableEmptiesTheProductAndIsCheckedAgainstTheOrder) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET MULTI_TABELA_APP_PEDIDO = 1");
    NoDialogo("1002", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        // The agent's tables of the order's kind; the item starts on the order's.
        ASSERT_TRUE(p.pnlTabelaPreco->Visible());
        ASSERT_TRUE(p.cbTabelaPreco->Enabled());
        QStringList tabelas;
        for (int i = 0; i < p.cbTabelaPreco->Combo()->count(); ++i) tabelas << p.cbTabelaPreco->Combo()->itemText(i);
        // The order matters below: index 0 is table 1 and index 1 is table 2.
        EXPECT_EQ(tabelas, (QStringList{"TABELA PADRAO", "TABELA ATACADO"}));
        EXPECT_EQ(Campo(p, "SEQUENCIAL_TABELA_PRECO"), "1");
        EXPECT_EQ(p.vSequencialTabelaPreco, 1);
        PedidoTeste::Digita(*p.Codigo_Produto, "101", *p.edtQuantidade);
        // 200 takes only the condition 28 DIAS: refused after the product was emptied.
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 1));
        // The refusal does not undo the choice: the dialog already holds table 2 and the product
        // stays empty.
        EXPECT_EQ(p.vSequencialTabelaPreco, 2);
        EXPECT_EQ(Campo(p, "CODIGO_PRODUTO"), "");
        EXPECT_EQ(Campo(p, "NOME"), "");
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8("Esta Condição de Pagamento informada no Pedido não está cadastrada "
                                                                 "para a tabela de preço informada neste Item !"));
        // Taking any condition but blocked by its latest occurrence.
        Sql("UPDATE VELDA_VEN.TABELA_PRECO SET TIPO_PRECO = 'UN' WHERE SEQUENCIAL_TABELA_PRECO = 2");
        // The dates decide, not the order of insertion: released nine days ago and blocked two
        // days ago means blocked. The release dated yesterday, added further down, outranks the
        // block in turn.
        Sql("INSERT INTO VELDA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (2, TRUNC(SYSDATE) - 9, 'L')");
        Sql("INSERT INTO VELDA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (2, TRUNC(SYSDATE) - 2, 'B')");
        // Going back to table 1 makes the next choice of table 2 a real change. The log is emptied
        // after this step, so its own messages do not count.
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 0));
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 1));
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
        // Released again, but a client with tables of his own takes only those.
        Sql("INSERT INTO VELDA_VEN.OCORRENCIA_TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (2, TRUNC(SYSDATE) - 1, 'L')");
        // Only table 1 is given to the client, so table 2 is refused even though it is one of the
        // agent's.
        Sql("INSERT INTO VELDA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE, SEQUENCIAL_TABELA_PRECO, PADRAO) VALUES (1002, 1, 1)");
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 0));
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 1));
        ASSERT_TRUE(dialogs.LastMessage());
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
        // Without them, the agent's table is accepted.
        Sql("DELETE FROM VELDA_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = 1002");
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 0));
        dialogs.ClearCalls();
        ASSERT_TRUE(ui::testing::UserSelectItem(*p.cbTabelaPreco, 1));
        EXPECT_FALSE(dialogs.LastMessage()) << dialogs.Texts().join(" | ").toStdString();
        // Asked directly as well, because a missing message alone would not prove that the check
        // accepts the table.
        EXPECT_TRUE(p.validaTabelaPrecoItem());
    });
    // An order whose table varies by the unit sold lists the agent's tables of that kind and negotiation only.
    NoDialogo("1052", 0, [&](TF_DigitacaoPedidoDetalheProduto& p, TF_DigitacaoPedidoDetalhe&) {
        QStringList tabelas;
        for (int i = 0; i < p.cbTabelaPreco->Combo()->count(); ++i) tabelas << p.cbTabelaPreco->Combo()->itemText(i);
        EXPECT_EQ(tabelas, QStringList{"TABELA MIX"});
        // The single entry is also the starting table, number 5. MULTI_TABELA_APP_PEDIDO is still
        // on from the start of the test.
        EXPECT_EQ(p.vSequencialTabelaPreco, 5);
    });
}

}  // namespace
