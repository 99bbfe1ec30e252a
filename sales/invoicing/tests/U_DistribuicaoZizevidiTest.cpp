/*
 * Takes the by-quantity distribution of order 700 from the choice of a customer to leaving the
 * screen, and checks what is offered, stored, reported and removed. Header fields go in through
 * Digita; items go through Adiciona or Modifica, which register a script for the modal dialog
 * before the click that opens it. Outcomes are read from the screen's queries and, by SQL, from
 * the distribution tables. The two tests that end in a deletion roll the shared connection back
 * before counting, so pending work does not pass for stored work.
 */
#include "sales/invoicing/U_DistribuicaoZizevidi.h"
#include "sales/invoicing/U_DistribuicaoZizevidiDetalhe.h"
#include "core/U_PesquisaGlobal2.h"
#include "platform/ui/GridDBGrid.h"
#include "sales/invoicing/tests/GeraNotaTeste.h"

using ui::testing::UserClick;
using ui::testing::UserFocus;
using ui::testing::UserType;

namespace {

// Order 700 of list 5001 distributed by quantity among the butcher's customers; payment condition 28
// ("28 DIAS") is allowed to customers of situation 1, condition 7 to nobody.
class DistribuicaoQuantidade : public GeraNotaTeste {
  protected:
    void SetUp() override {
        GeraNotaTeste::SetUp();
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (10, 28, '28 DIAS')");
        // This condition exists but has no CONDICAO_SITUACAO row, so its refusal is about
        // permission and not about an unknown code.
        Sql("INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
            "VALUES (11, 7, 'A VISTA')");
        Sql("INSERT INTO VELDA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (10, 1)");
        Sql("UPDATE VELDA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1");
        Sql("INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) VALUES "
            "(1, 2002, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')");
        // Committed so that the rollbacks some tests do on this same connection cannot take the
        // seed rows with them.
        conexao->commit();
        AbreEMarca(5001);
        tela_ = new TF_DistribuicaoZizevidi(&ui::Application::Instance());
        tela_->ShowForm();
        dialogs.ClearCalls();
    }
    void TearDown() override {
        // Frees whichever screen is current: a test may have freed the first one and stored
        // another in tela_. The pointer is null if SetUp stopped before creating it.
        if (tela_) tela_->Free();
        tela_ = nullptr;
        GeraNotaTeste::TearDown();
    }
    // Sets the text whole, then leaves the field by focusing DBGrid1. The distribution number goes
    // through here too, not just customer and condition.
    void Digita(ui::Edit* edit, const QString& texto) {
        UserFocus(*edit);
        edit->SetText(texto);
        UserFocus(*tela_->DBGrid1);
    }
    // Adiciona with the dialog: the product and the quantity typed, then Grava.
    void Adiciona(const QString& produto, const QString& quantidade, QStringList* vistas = nullptr) {
        // The messages are copied after the quantity field is left and before Grava, so they show
        // what the dialog says on leaving the field. They include everything since the last
        // ClearCalls, so a caller that compares them exactly must have a clean list beforehand.
        dialogs.OnModal("TF_DistribuicaoZizevidiDetalhe", [=, this](ui::Form& f) {
            auto& d = static_cast<TF_DistribuicaoZizevidiDetalhe&>(f);
            UserFocus(*d.DBEdit1);
            UserType(*d.DBEdit1, produto);
            UserFocus(*d.DBEdit2);
            d.DBEdit2->SelectAll();
            UserType(*d.DBEdit2, quantidade);
            UserFocus(*d.DBEdit1);
            if (vistas) *vistas = dialogs.Texts();
            UserClick(*d.B_Grava);
            // A refused save leaves the result at mrNone. The dialog is then left through Sair,
            // with No queued for its question, so that the refused item is not saved on the way
            // out.
            if (d.ModalResult() == ui::mrNone) {  // refused: still open
                dialogs.Answer(ui::mrNo);
                UserClick(*d.B_Sair);
            }
            return int(ui::mrNone);
        });
        UserClick(*tela_->b_adiciona);
    }
    // The current item opened by a double click, `quantidade` typed over its quantity and saved at once;
    // the messages shown.
    QStringList Modifica(const QString& quantidade) {
        // Unlike Adiciona, no other field is focused between typing and Grava, so this covers the
        // limit being applied by the save itself. The local list may be captured by reference
        // because the double click returns only after the dialog has closed.
        QStringList vistas;
        dialogs.ClearCalls();
        dialogs.OnModal("TF_DistribuicaoZizevidiDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DistribuicaoZizevidiDetalhe&>(f);
            UserFocus(*d.DBEdit2);
            d.DBEdit2->SelectAll();
            UserType(*d.DBEdit2, quantidade);
            UserClick(*d.B_Grava);
            vistas = dialogs.Texts();
            return int(ui::mrNone);
        });
        ui::testing::UserDblClick(*tela_->DBGrid2);
        return vistas;
    }
    // One entry per product still open, as code=quantity@price: "402=4@30" is 4 units of 402 at
    // 30. A product with nothing left disappears from the list. The loop ends past the last row,
    // so the query's current record is not kept.
    QStringList Produtos() {
        QStringList r;
        data::Query& q = tela_->Q_Produto;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName("CODIGO_PRODUTO")->AsString() + "=" + q.FieldByName("QUANTIDADE")->AsString() + "@" +
                     q.FieldByName("VALOR_UNITARIO")->AsString();
        return r;
    }
    // Prints each item as customer/condition:product x quantity@price, using keys and not the
    // codes typed: condition 28 has key 10 and product 402 has key 5, so "2001/10:5x4@30" is 4
    // units of 402 for customer 2001. Header values are repeated for each of its items.
    QString Itens() {
        QStringList r;
        auto q = conexao->prepare("SELECT D.CODIGO_CLIENTE, D.SEQUENCIAL_CONDICAO_PAGAMENTO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE, "
                                  "I.VALOR_UNITARIO FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI D LEFT JOIN "
                                  "VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM I ON I.ID_DISTRIBUICAO_ZIZEVIDI = "
                                  "D.ID_DISTRIBUICAO_ZIZEVIDI ORDER BY D.ID_DISTRIBUICAO_ZIZEVIDI, I.ID_DISTRIBUICAO_ZIZEVIDI_ITEM");
        q->execute();
        while (q->next())
            r << QStringLiteral("%1/%2:%3x%4@%5")
                     .arg(q->value(0).toString(), q->value(1).toString(), q->value(2).toString(), q->value(3).toString(),
                          q->value(4).toString());
        return r.join(' ');
    }
    TF_DistribuicaoZizevidi* tela_ = nullptr;
};

}  // namespace

// 2002 carries the block entered by SetUp and 1001 does not belong to the agent; both get the same
// message and leave the name label empty. The lookup is checked as well, because it selects its
// customers separately from the typed number. The butcher, 900, is among those offered.
TEST_F(DistribuicaoQuantidade, ACustomerOfAnotherAgentOrBlockedIsRefusedAndLeftOutOfTheLookup) {
    for (const char* cliente : {"2002", "1001"}) {
        SCOPED_TRACE(cliente);
        dialogs.ClearCalls();
        Digita(tela_->Edit_Cliente, cliente);
        ASSERT_EQ(dialogs.Texts(), QStringList("Cliente bloqueado ou não pertence a este Agente!"));
        EXPECT_EQ(dialogs.Calls()[0].type, ui::mtError);
        EXPECT_EQ(tela_->Label_Cliente->Caption(), "");
    }
    QStringList oferecidos;
    TF_PesquisaGlobal2 pesquisa;
    TF_PesquisaGlobal2* anterior = F_PesquisaGlobal2;
    // The screen uses this global form, so the test lends it a local one and restores the old
    // pointer right after the click. The script cancels, which leaves the choice of customer
    // alone.
    F_PesquisaGlobal2 = &pesquisa;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        data::Query& q = *pesquisa.Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidos << q.Fields(0)->AsString();
        return int(ui::mrCancel);
    });
    UserClick(*tela_->b_cliente);
    F_PesquisaGlobal2 = anterior;
    oferecidos.sort();
    EXPECT_EQ(oferecidos, QStringList({"2001", "900"}));
}

// 402 has 4 units open, so the 5 typed is lowered to 4 with a message and the item is stored with
// 4. It then vanishes from the products, since 4 - 4 leaves nothing.
TEST_F(DistribuicaoQuantidade, AFirstItemSavesTheHeaderAndTheQuantityIsHeldToWhatIsOpen) {
    // Composition children offered at the parent's quantity times theirs, at the parent's price.
    Digita(tela_->Edit_Cliente, "2001");
    EXPECT_EQ(tela_->Label_Cliente->Caption(), "MERCADO CENTRAL");
    EXPECT_EQ(Produtos(), QStringList({"101=3@20", "205=1@50", "401=2@30", "402=4@30", "501=2@40", "502=2@40"}));
    Digita(tela_->Edit_Condicao, "28");
    EXPECT_EQ(tela_->Label_Condicao->Caption(), "28 DIAS");
    QStringList vistas;
    Adiciona("402", "5", &vistas);
    EXPECT_EQ(vistas, QStringList("Quantidade Informada maior que disponível ! Qtde a ser inserida: 4"));
    EXPECT_EQ(Itens(), "2001/10:5x4@30");
    EXPECT_EQ(tela_->Edit_Distribuicao->Text(), QString::number(qint64(tela_->distribuicao_atual)));
    EXPECT_EQ(Produtos(), QStringList({"101=3@20", "205=1@50", "401=2@30", "501=2@40", "502=2@40"}));
    EXPECT_TRUE(tela_->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DistribuicaoZizevidi.png")));

    // The same customer again reopens the distribution: number, condition and items.
    const QString numero = tela_->Edit_Distribuicao->Text();
    // Switching to 900 first empties the screen, so the values seen afterwards come from a real
    // reload and not from what was already displayed.
    Digita(tela_->Edit_Cliente, "900");
    Digita(tela_->Edit_Cliente, "2001");
    EXPECT_EQ(tela_->Edit_Distribuicao->Text(), numero);
    EXPECT_EQ(tela_->Edit_Condicao->Text(), "28");
    EXPECT_EQ(tela_->Q_ItemDistribuicao.RecordCount(), 1);
    Adiciona("101", "2");
    EXPECT_EQ(Itens(), "2001/10:5x4@30 2001/10:1x2@20");
}

// Condition 7 is refused but its code stays in the field, so 28 has to be typed over it before an
// item can be tried.
TEST_F(DistribuicaoQuantidade, ConditionsNotAllowedAndZeroQuantitiesAreRefused) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "7");
    EXPECT_EQ(dialogs.Texts(), QStringList("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
    EXPECT_EQ(tela_->Edit_Condicao->Text(), "7");
    Digita(tela_->Edit_Condicao, "28");
    dialogs.ClearCalls();
    QStringList vistas;
    Adiciona("101", "0", &vistas);
    // Looks for the message among the others instead of comparing the whole list, because Adiciona
    // goes on to leave the refused dialog and that can add a question.
    EXPECT_TRUE(dialogs.Texts().contains("Quantidade Informada deve ser maior que zero!"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM").toInt(), 0);
}

// An empty distribution passes through two stages: excluding its last item only reports it, and
// the header goes when the screen is left. The row count after each stage tells them apart.
TEST_F(DistribuicaoQuantidade, EmptyDistributionsAreReportedAndDeletedWhenLeaving) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("205", "1");
    const QString numero = tela_->Edit_Distribuicao->Text();
    // Removing its only item leaves the distribution empty: told, and kept until leaving.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    UserClick(*tela_->b_exclui);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Deseja excluir registro?", "A distribuição de código " + numero +
                                                                            " não possue itens. Verifique."}));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI").toInt(), 1);

    // Sair with products still open asks; No stays.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    UserClick(*tela_->B_Sair);
    EXPECT_EQ(dialogs.Texts(), QStringList("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "));
    EXPECT_TRUE(tela_->Visible());
    dialogs.ClearCalls();
    // Yes lets the leaving go on, and the second message announces the removal of the empty
    // distribution.
    dialogs.Answer(ui::mrYes);
    UserClick(*tela_->B_Sair);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                                            "Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas."}));
    // Drops anything still pending: a stored header whose deletion had not been committed would
    // reappear in the count.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI").toInt(), 0);
    EXPECT_FALSE(tela_->Visible());
}

// Answers No first and then Yes to the same question, so that the item count of 1 after the No
// proves that nothing is removed before the confirmation.
TEST_F(DistribuicaoQuantidade, UndoingRemovesTheHeaderAndItsItemsAtOnce) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("501", "2");
    const QString numero = tela_->Edit_Distribuicao->Text();
    // F9 reloads the distribution, which has items now: it may be undone.
    ui::testing::PressKey(*tela_->Edit_Cliente, Qt::Key_F9);
    EXPECT_TRUE(tela_->b_desfaz->Enabled());
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    UserClick(*tela_->b_desfaz);
    EXPECT_EQ(dialogs.Texts(), QStringList("Deseja desfazer a Distribuição " + numero + " ?"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM").toInt(), 1);
    dialogs.Answer(ui::mrYes);
    UserClick(*tela_->b_desfaz);
    // The deletion has to survive this rollback, which means that undoing commits by itself.
    conexao->rollback();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI_ITEM").toInt(), 0);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI").toInt(), 0);
    // "0" is how the screen shows that no distribution is current.
    EXPECT_EQ(tela_->Edit_Distribuicao->Text(), "0");
}

TEST_F(DistribuicaoQuantidade, WhileModifyingTheItemsOwnQuantityCountsAsAvailable) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("402", "2");
    ASSERT_EQ(Itens(), "2001/10:5x2@30");
    // 2 still open and the 2 the item holds: 5 is lowered to 4.
    QStringList vistas;
    bool primeiroCampo = false;
    dialogs.ClearCalls();
    dialogs.OnModal("TF_DistribuicaoZizevidiDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DistribuicaoZizevidiDetalhe&>(f);
        // When an existing item is opened the quantity is the first field, not the product. It is
        // noted here because the dialog is gone by the time of the check.
        primeiroCampo = d.FirstTabField == d.DBEdit2;
        UserFocus(*d.DBEdit2);
        d.DBEdit2->SelectAll();
        UserType(*d.DBEdit2, "5");
        // Leaving the quantity field is enough to bring the message and the lowered value, ahead
        // of Grava.
        UserFocus(*d.DBEdit1);
        vistas = dialogs.Texts();
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DistribuicaoZizevidiDetalhe.png")));
        UserClick(*d.B_Grava);
        return int(ui::mrNone);
    });
    ui::testing::UserDblClick(*tela_->DBGrid2);
    EXPECT_TRUE(primeiroCampo);
    EXPECT_EQ(vistas, QStringList("Quantidade Informada maior que disponível ! Qtde a ser inserida: 4"));
    EXPECT_EQ(Itens(), "2001/10:5x4@30");
    // 2 held + 2 open are now all on the item, so 402 is no longer among the open products.
    EXPECT_FALSE(tela_->Q_Produto.Locate("CODIGO_PRODUTO", 402));
}

// The limit is what is open plus what the item holds, here 0 + 4. A product with nothing open is
// absent from Q_Produto, so the limit cannot rest on finding its row there.
TEST_F(DistribuicaoQuantidade, AModifiedItemOfAProductWithNothingLeftKeepsNoMoreThanItHolds) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("402", "4");
    ASSERT_EQ(Itens(), "2001/10:5x4@30");
    // Nothing of 402 is open any more: only the 4 the item holds are available, typed and saved at once.
    EXPECT_EQ(Modifica("6"), QStringList("Quantidade Informada maior que disponível ! Qtde a ser inserida: 4"));
    EXPECT_EQ(Itens(), "2001/10:5x4@30");
}

TEST_F(DistribuicaoQuantidade, ModifyingAnItemAfterAnotherProductWasAddedStillCountsItsOwnQuantity) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("402", "2");
    Adiciona("101", "1");
    ASSERT_EQ(Itens(), "2001/10:5x2@30 2001/10:1x1@20");
    // 402: 2 open and the 2 the item holds, so 3 is taken as typed.
    ASSERT_TRUE(tela_->Q_ItemDistribuicao.Locate("CODIGO_PRODUTO", 402));
    // Modifica opens the current item, which is why 402 is located first; otherwise the double
    // click could open the item of 101. An empty list means that 3, below the limit of 2 + 2 = 4,
    // brought no message.
    EXPECT_EQ(Modifica("3"), QStringList());
    EXPECT_EQ(Itens(), "2001/10:5x3@30 2001/10:1x1@20");
}

// The order is chosen by loading position and, within the same position, by the lower key. 650 at
// position 2 loses to 700 at position 1 despite its key; 660 shares position 1 with 700 and wins
// by its key.
TEST_F(DistribuicaoQuantidade, TheFirstOrderInLoadingOrderIsDistributed) {
    struct Caso {
        const char* nome;
        int pedido, ordem;
        const char* distribuido;
    };
    // Order 700 loads first (ORDEM_CARREGAMENTO 1).
    const Caso casos[] = {{"another order loaded later, with a lower key", 650, 2, "700"},
                          {"another order of the same place, with a lower key", 660, 1, "660"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both %1 receive the key, so the order's number equals its key and can be compared
        // directly with the expected text.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                           "CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO) VALUES "
                           "(%1, '%1', 1, 900, 900, 5001, 'F', %2)")
                .arg(c.pedido)
                .arg(c.ordem));
        conexao->commit();
        // The order is picked when the screen opens, so each case needs a new screen after its row
        // is committed. The last one is left in tela_ for TearDown.
        tela_->Free();
        tela_ = new TF_DistribuicaoZizevidi(&ui::Application::Instance());
        tela_->ShowForm();
        EXPECT_EQ(tela_->Q_Pedido.FieldByName("NUMERO_PEDIDO")->AsString(), QString::fromLatin1(c.distribuido));
        EXPECT_EQ(tela_->DBText1->Caption(), QString::fromLatin1(c.distribuido));
        // Removes the rival order so that the next case competes with 700 alone.
        Sql(QStringLiteral("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(c.pedido));
        conexao->commit();
    }
}

// A distribution can also be reached by its number, which must bring back customer, condition and
// items together. An unknown number changes nothing else: the customer typed before, 900, stays.
TEST_F(DistribuicaoQuantidade, ADistributionNumberTypedLoadsItsHeaderAndAnUnknownOneIsReported) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "28");
    Adiciona("501", "1");
    const QString numero = tela_->Edit_Distribuicao->Text();
    // 900 has no distribution yet, so the number returns to "0" and the item list is emptied.
    Digita(tela_->Edit_Cliente, "900");
    EXPECT_EQ(tela_->Edit_Distribuicao->Text(), "0");
    EXPECT_EQ(tela_->Q_ItemDistribuicao.RecordCount(), 0);
    dialogs.ClearCalls();
    Digita(tela_->Edit_Distribuicao, "999");
    EXPECT_EQ(dialogs.Texts(), QStringList("Distribuição não Cadastrada. Por Favor Verifique!"));
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
    EXPECT_EQ(tela_->Edit_Cliente->Text(), "900");
    Digita(tela_->Edit_Distribuicao, numero);
    EXPECT_EQ(tela_->Edit_Cliente->Text(), "2001");
    // Loaded by number, the label shows "MERCADO CENTRAL LTDA", whereas typing the customer shows
    // "MERCADO CENTRAL".
    EXPECT_EQ(tela_->Label_Cliente->Caption(), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(tela_->Edit_Condicao->Text(), "28");
    EXPECT_EQ(tela_->Label_Condicao->Caption(), "28 DIAS");
    EXPECT_TRUE(tela_->b_desfaz->Enabled());
    EXPECT_EQ(tela_->Q_ItemDistribuicao.RecordCount(), 1);
}

// Code 55 has no row at all, unlike condition 7, and ends in an exception collected in erros
// instead of a warning.
TEST_F(DistribuicaoQuantidade, AConditionCodeThatDoesNotExistFailsAndNothingIsWritten) {
    Digita(tela_->Edit_Cliente, "2001");
    Digita(tela_->Edit_Condicao, "55");
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains("não é um número válido")) << erros[0].toStdString();
    // Cleared so that the next count covers the click on b_adiciona alone, which must fail once
    // more. No dialog script is registered, because the failure comes before an item could be
    // entered.
    erros.clear();
    UserClick(*tela_->b_adiciona);
    EXPECT_EQ(erros.size(), 1);
    erros.clear();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.DISTRIBUICAO_ZIZEVIDI").toInt(), 0);
}
