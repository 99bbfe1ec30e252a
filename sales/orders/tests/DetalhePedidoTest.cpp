// The order detail: the situation of the order with its colour, the action table by the order's state,
// what the show prepares, the charge-species check at activation and the "Fechar o pedido?" question.

#include <QDir>

#include "platform/ui/Graphics.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Base of the tests below, with two ways to a detail. `Abre` shows it modally from the list, and
// the checks run in a callback while it is up. `DetalheSobre` makes one that is never shown, for
// calling its methods directly. Both first set the period and search the list `lista`, then locate
// the order there. Rows changed with `Sql` before `Abre` are what the detail finds when it opens,
// so a test prepares its data first and then opens.
class DetalhePedido : public PedidoTeste {
  protected:
    // Changes the order from the list as a double click does; `olha` sees the detail while it is shown
    // and the detail is then left with "&Sair" (answering No to the unsaved-changes question if asked).
    void Abre(const QString& pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& olha) {
        // The list is opened once per test. A test that calls `Abre` in a loop goes through the
        // same list again and only repeats the search.
        if (!lista) AbreLista();
        lista->ComboPeriodo->SetItemIndex(4);  // Este Mês
        Localiza();
        // A failed ASSERT returns from `Abre` alone. The calling test records the failure and goes
        // on with its next statement, without the detail having been opened.
        ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", pedido)) << pedido.toStdString();
        bool mostrou = false;
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            mostrou = true;
            olha(static_cast<TF_DigitacaoPedidoDetalhe&>(f));
            return int(ui::mrCancel);
        });
        // The handler is called directly and the modal callback is expected to have run by the
        // time it returns, which is why `mostrou` can be read right after it.
        lista->view_Pedido->OnDblClick(*lista->view_Pedido);
        // The expectations of a test live inside `olha`. Without this check a detail that never
        // opens would skip them all and the test would pass.
        EXPECT_TRUE(mostrou) << "the detail was not shown";
    }
    // The detail made on the list's current order without showing it, the row in edit.
    TF_DigitacaoPedidoDetalhe* DetalheSobre(const QString& pedido) {
        if (!lista) AbreLista();
        lista->ComboPeriodo->SetItemIndex(4);
        Localiza();
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", pedido));
        // Kept in the member as well as returned, so the destructor releases it. A caller must not
        // free the pointer it receives.
        detalhe = new TF_DigitacaoPedidoDetalhe(lista);
        // The detail works on the list's own data source, so the row put in edit here is the
        // list's current one, and it is through the list that the edit is later cancelled.
        detalhe->LigaPedido(lista->DS_MainTable);
        lista->MainTable->Edit();
        return detalhe;
    }
    // Runs before the base class is torn down, so `lista` still exists here. The pending edit is
    // cancelled while the detail is still linked to the row, and the detail is freed after that.
    // Tests that only use `Abre` leave `detalhe` null and skip both steps.
    ~DetalhePedido() override {
        if (detalhe) {
            lista->MainTable->Cancel();
            detalhe->Free();
        }
    }
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;
};

// ---- Situation ----------------------------------------------------------------------------------------

struct CasoSituacao {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores only.
    const char* nome;
    // Cut at every ";", so no statement may carry one inside a text literal. Empty pieces are
    // dropped, which makes a trailing ";" harmless. The statements run in the order written.
    const char* preparo;  // statements separated by ";"
    const char* situacao;
    const char* condicao;
    // The colour expected after the update. `clOlive` stands for "not touched", since the test
    // paints the text with it beforehand.
    ui::TColor cor;
    // Compared with the total the situation query computes. Any negative number turns the
    // comparison off, while 0 would be checked.
    double valorTotal;  // < 0: not checked
};

// Lets a failing case print its name where GoogleTest would otherwise dump the bytes of the
// struct. It sits in the same namespace as the type so that it is found by argument lookup.
std::ostream& operator<<(std::ostream& os, const CasoSituacao& c) {
    return os << c.nome;
}

// Adds the parameter to a fixture already used with TEST_F, so the cases share `DetalheSobre` and
// its clean-up with the plain tests.
class SituacaoPedido : public DetalhePedido, public ::testing::WithParamInterface<CasoSituacao> {};

// Order 1002 of the demo: agent 1, species 1 (minimum 100), one item of 20 kg at 45.90.
TEST_P(SituacaoPedido, FollowsTheOrderItsItemsAndTheSpeciesMinimum) {
    const CasoSituacao& c = GetParam();
    detalhe = DetalheSobre("1002");
    // The rows change after the detail was linked and its row put in edit. The cases therefore
    // expect `atualizaSituacao` to follow what is stored now, not what the list held when it was
    // searched.
    for (const QString& s : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts)) Sql(s);
    // A colour that no case with a situation text expects. If `atualizaSituacao` leaves the colour
    // alone, olive remains and the comparison below shows it.
    detalhe->txtSituacaoPedido->SetColor(ui::clOlive);
    detalhe->atualizaSituacao();
    EXPECT_EQ(detalhe->MainTable->FieldByName("SITUACAO_PED")->AsString(), QString::fromUtf8(c.situacao));
    EXPECT_EQ(detalhe->MainTable->FieldByName("CONDICAO_PEDIDO")->AsString(), QString::fromUtf8(c.condicao));
    EXPECT_EQ(detalhe->txtSituacaoPedido->Color(), c.cor);
    if (c.valorTotal >= 0) {
        EXPECT_DOUBLE_EQ(detalhe->Q_BuscaSituacao->FieldByName("VALOR_TOTAL")->AsFloat(), c.valorTotal);
    }
}

// Totals against the minimum of 100: 1 x 50 = 50 is below it, 2 x 50 = 100 already reaches it. At
// 50 the automatic cut alone decides between "Pendente" and "Incompleto". Ten boxes of 1.2 kg at
// 25 give 10 x 1.2 x 25 = 300. A shipped item counts its weight, 19.5 x 10 = 195, but with weight
// 0 it falls back to the quantity, 20 x 45.9 = 918.
INSTANTIATE_TEST_SUITE_P(
    Casos, SituacaoPedido,
    ::testing::Values(
        CasoSituacao{"ClosedBelowMinimumWithAutomaticCutIsPending",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'E', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 1, VALOR_UNITARIO = 50 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1",
                     "Pendente", "ABERTO", ui::RGB(30, 144, 255), 50},
        CasoSituacao{"ClosedBelowMinimumWithoutAutomaticCutIsIncomplete",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'E', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 1, VALOR_UNITARIO = 50 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 0 WHERE CODIGO_EMPRESA = 1",
                     "Incompleto", "ABERTO", ui::RGB(255, 0, 0), 50},
        CasoSituacao{"ExactlyTheMinimumReachesIt",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'E', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 2, VALOR_UNITARIO = 50 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 0 WHERE CODIGO_EMPRESA = 1",
                     "Pendente", "ABERTO", ui::RGB(30, 144, 255), 100},
        CasoSituacao{"WithoutPriceTableTheTextsAreEmptyAndTheColourStays",
                     "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = NULL WHERE SEQUENCIAL_PEDIDO = 1002", "", "",
                     ui::clOlive, -1},
        CasoSituacao{"UnitItemOfAKilogramProductNotShipped",
                     "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA,"
                     " CODIGO_UNIDADE_PESO, PESO_LIQUIDO) VALUES (901, 901, 'CAIXA', 'CX', 'KG', 1.2);"
                     "UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 901, TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 10,"
                     " VALOR_UNITARIO = 25, EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = 1002",
                     "Incompleto", "ABERTO", ui::RGB(255, 0, 0), 300},
        CasoSituacao{"ShippedWeightItemWithoutWeightCountsTheQuantity",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_PESO = 0, QUANTIDADE_EXPEDIDO = 0,"
                     " QUANTIDADE = 20, VALOR_UNITARIO = 45.9 WHERE SEQUENCIAL_PEDIDO = 1002",
                     "Expedido", "ABERTO", ui::RGB(0, 128, 0), 918},
        CasoSituacao{"ShippedWithQuantitiesIsInExpeditionBeforeShipped",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_PESO = 19.5, QUANTIDADE_EXPEDIDO = 20,"
                     " QUANTIDADE = 20, VALOR_UNITARIO = 10 WHERE SEQUENCIAL_PEDIDO = 1002",
                     "Em Expedição", "ABERTO", ui::RGB(60, 179, 113), 195},
        CasoSituacao{"CancelledOrder",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'C', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002", "Cancelado",
                     "CANCELADO", ui::RGB(140, 0, 140), -1},
        CasoSituacao{"InvoicedOrderWithItsNote",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'F', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002;"
                     "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE,"
                     " SEQUENCIAL_PEDIDO, SITUACAO) VALUES (9902, 1, 777, '1', 1002, 'A')",
                     "Faturado", "FATURADO", ui::RGB(128, 128, 128), -1},
        CasoSituacao{"RefusedOrderInALoadingList",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'R', FECHADO = 1, SEQUENCIAL_ROMANEIO = 77"
                     " WHERE SEQUENCIAL_PEDIDO = 1002",
                     "Reprovado", "EXPEDIDO", ui::RGB(255, 111, 40), -1},
        CasoSituacao{"ApprovedNotShipped",
                     "UPDATE VELDA_VEN.PEDIDO SET SITUACAO = 'A', FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1002", "Aprovado",
                     "ABERTO", ui::RGB(0, 0, 255), 918}),
    [](const ::testing::TestParamInfo<CasoSituacao>& i) { return std::string(i.param.nome); });

// ---- Action table ---------------------------------------------------------------------------------------

// The controls a user can still use: enabled buttons and check boxes, editable edits and memos.
QStringList Utilizaveis(ui::Form& f) {
    QStringList nomes;
    // A `std::function` because the lambda calls itself by name, which a plain `auto` lambda
    // cannot do. It captures itself by reference and is used only while this function runs.
    std::function<void(ui::Control&)> percorre = [&](ui::Control& pai) {
        for (ui::Control* c : pai.Controls()) {
            // Children are visited before the name is tested, so named controls inside an unnamed
            // container are still found.
            percorre(*c);
            if (c->Name().isEmpty()) continue;
            // Compared by exact class name. Grids, combo boxes and classes derived from the listed
            // ones are not reported, so a test that cares about them has to check them itself.
            const QString k = c->ClassName();
            const bool edicao = k == "TDBEdit" || k == "TEdit" || k == "TDBMemo";
            const bool botao = k == "TButton" || k == "TSpeedButton" || k == "TCheckBox" || k == "TToolButton";
            // An edit counts only when it is both enabled and not read-only, because either lock
            // alone is enough to stop typing.
            if (edicao && c->Enabled() && !c->ReadOnly()) nomes << c->Name();
            if (botao && c->Enabled()) nomes << c->Name();
        }
    };
    percorre(f);
    // Sorting makes the result independent of the order in which the controls were created.
    // Expected lists must be written in the same order, capitals before small letters: "B_Sair"
    // comes before "btnSituacaoPagamento".
    nomes.sort();
    return nomes;
}

TEST_F(DetalhePedido, AClosedOrderOffersOnlyReopeningLeavingItsItemsAndItsPaymentSituation) {
    Abre("1005", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
        // The item buttons' rule leaves "Altera" usable, to look at an item of the closed order.
        EXPECT_EQ(Utilizaveis(d), (QStringList{"B_Altera", "B_FecharPedido", "B_Sair", "btnSituacaoPagamento"}));
        // `Utilizaveis` does not report grids, hence the separate check that the items can still
        // be browsed.
        EXPECT_TRUE(d.cxGridItens->Enabled());
        // The opposite of what the open order 1002 gives further down, where the flag is true.
        EXPECT_FALSE(d.exibeMensagem);
    });
}

TEST_F(DetalhePedido, CancelledAndInvoicedOrdersCannotBeClosedOrReopened) {
    // 1006 is the cancelled order and 1007 the invoiced one. The number is added to the message
    // because both go through the same expectation.
    for (const char* pedido : {"1006", "1007"}) {
        Abre(pedido, [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_FALSE(d.B_FecharPedido->Enabled()) << pedido; });
    }
}

TEST_F(DetalhePedido, AClosedOrderWhoseNoteIsBeingTypedKeepsItsObservationAndSave) {
    // The note row is tied to order 1007 through SEQUENCIAL_NOTA 9001. It is stored before the
    // order is opened because the checks look at the state the detail has prepared by the time it
    // is shown.
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, SEQUENCIAL_NOTA) VALUES (8801, 'D', 9001)");
    Abre("1007", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.DBMemoObsPedido->Enabled());
        EXPECT_FALSE(d.DBMemoObsPedido->ReadOnly());
        EXPECT_TRUE(d.B_Grava->Enabled());
        // Here the flag is true although the order is closed, unlike order 1005 above, which has
        // no such note row prepared.
        EXPECT_TRUE(d.exibeMensagem);
        EXPECT_EQ(d.gbObsPedido->Caption(), " Observações do Pedido ");
    });
}

TEST_F(DetalhePedido, AnOpenOrderLeavesTheScreenUsable) {
    Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
        EXPECT_TRUE(d.B_FecharPedido->Enabled());
        EXPECT_TRUE(d.B_Grava->Enabled());
        EXPECT_FALSE(d.DBEdit4->Enabled()) << "the client of an order being changed stays";
        // The colour goes with the lock: `clMenu` while the client is fixed, `clWindow` for a new
        // order, where the client can be typed.
        EXPECT_EQ(d.DBEdit4->Color(), ui::clMenu);
        EXPECT_FALSE(d.DBEdit5->Enabled()) << "an order with items keeps its price table";
        EXPECT_TRUE(d.exibeMensagem);
    });
}

// ---- Show -----------------------------------------------------------------------------------------------

TEST_F(DetalhePedido, ObservationGroupsShareThePanelByTheCompanySwitches) {
    // `divisor` is the number of groups sharing the panel: the two that are always there plus one
    // for each switch that is on, giving 2, 3 and 4 for the three cases.
    struct Caso {
        int corpo, faturamento, divisor;
    };
    for (const Caso c : {Caso{0, 0, 2}, Caso{1, 0, 3}, Caso{1, 1, 4}}) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET PED_EXIBIR_OBS_CORPO = %1, PED_EXIBIR_OBS_FATURAMENTO = %2 "
                           "WHERE CODIGO_EMPRESA = 1")
                .arg(c.corpo)
                .arg(c.faturamento));
        Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Integer division, so the remainder is dropped: a panel of 1000 split by 3 expects
            // 333 for each group.
            const int largura = d.pnObervacao->Width() / c.divisor;
            // All four widths are compared, also those of the groups that are hidden in the case
            // at hand.
            for (ui::GroupBox* g : {d.gbObsPedido, d.gbObsExpedicao, d.gbObsCorpoNota, d.gbObsFaturamento})
                EXPECT_EQ(g->Width(), largura) << g->Name().toStdString() << " / " << c.divisor;
            EXPECT_EQ(d.gbObsCorpoNota->Visible(), c.corpo == 1);
            EXPECT_EQ(d.gbObsFaturamento->Visible(), c.faturamento == 1);
        });
    }
}

TEST_F(DetalhePedido, ExportLayoutThreeWaitsForTheDeliveryDate) {
    // Layout 0 is the counter-check: the same order opens with the delivery date already accepted,
    // so the false value comes from layout 3.
    for (const int layout : {3, 0}) {
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET LAYOUT_EXPORTACAO_DADOS = %1 WHERE CODIGO_EMPRESA = 1").arg(layout));
        Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_EQ(d.DataEntrega_OK, layout != 3) << layout; });
    }
}

TEST_F(DetalhePedido, TheLimitRowFollowsTheClientsLimitKind) {
    for (const char* tipo : {"D", "P"}) {
        Sql(QStringLiteral("UPDATE VELDA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = '%1' WHERE CODIGO_CLIENTE = 1002").arg(tipo));
        Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // The kinds are single letters, so looking at the first character is enough to pick
            // the caption: "D" is the limit per day, "P" the one per order.
            EXPECT_EQ(d.lblLimitePedido->Caption(), QString::fromUtf8(*tipo == 'D' ? "Limite p/ Dia" : "Limite p/ Pedido"));
        });
    }
}

TEST_F(DetalhePedido, TheCreditRequestButtonFollowsTheCompanyAndTheUsersPermission) {
    // Only the company switch is on at first. That shows the button but leaves it disabled, with
    // the reason in its hint. The user's permission row is added afterwards and the order opened
    // again.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1");
    Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.B_SolicitaCredito->Visible());
        EXPECT_FALSE(d.B_SolicitaCredito->Enabled());
        EXPECT_EQ(d.B_SolicitaCredito->Hint(), QString::fromUtf8("Você não possui permissão para Solicitar Crédito!"));
    });
    Sql("INSERT INTO VELDA_VEN.PERMISSAO_ANALISE_CREDITO (USUARIO, SOLICITAR_CREDITO) VALUES ('DEMO', 1)");
    Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.B_SolicitaCredito->Enabled());
        EXPECT_EQ(d.B_SolicitaCredito->Hint(), QString::fromUtf8("Criar Solicitação de Crédito"));
    });
}

TEST_F(DetalhePedido, ANewOrderHidesDiscountsAndRemittanceAndOpensItsClientLine) {
    AbreLista();
    bool mostrou = false;
    // `Abre` starts from an existing row, so the new order registers its own modal callback. It
    // has to be registered before the click on "B_Novo" that opens the detail.
    dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
        mostrou = true;
        EXPECT_FALSE(d.Tab_Descontos->TabVisible());
        EXPECT_FALSE(d.Tab_Remessa->TabVisible());
        EXPECT_TRUE(d.Tab_Fretes->TabVisible());
        EXPECT_TRUE(d.DBEdit4->Enabled());
        EXPECT_EQ(d.DBEdit4->Color(), ui::clWindow);
        EXPECT_TRUE(d.B_Cliente->Enabled());
        EXPECT_FALSE(d.Cliente_OK);
        // The row being inserted is given up before the dialog ends, so the test does not leave a
        // half-filled order behind in the table.
        d.MainTable->Cancel();
        d.Cancela();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*lista->B_Novo);
    EXPECT_TRUE(mostrou);
}

// ---- Activation ------------------------------------------------------------------------------------------

TEST_F(DetalhePedido, ASpeciesOutsideTheClientsOwnIsRefusedAtActivation) {
    // The order carries species 1. Giving client 1002 a list of its own that holds only species 3
    // puts the order's species outside it.
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (3, 1002, 0)");
    Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // The message is already there when the callback starts, so the check ran while the detail
        // was opening and not at a later action of the user.
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8("Essa Espécie Cobrança não é autorizada para este Cliente!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        // After the refusal the species edit must be open, white and focused, so that the user can
        // correct it at once.
        EXPECT_TRUE(d.DBEdit11->Enabled());
        EXPECT_FALSE(d.DBEdit11->ReadOnly());
        EXPECT_EQ(d.DBEdit11->Color(), ui::clWhite);
        EXPECT_EQ(d.ActiveControl(), d.DBEdit11);
    });
}

TEST_F(DetalhePedido, TheClientsOwnSpeciesPassesActivation) {
    // Species 1 is the order's own, so this client has a list and the order's species is in it.
    Sql("INSERT INTO VELDA_FIN.ESPECIE_COBRANCA_CLIENTE (ID_ESPECIE_COBRANCA, CODIGO_CLIENTE, PADRAO) VALUES (1, 1002, 1)");
    Abre("1002", [&](TF_DigitacaoPedidoDetalhe&) {
        // Looks through all texts and not only the last one, since another message could have
        // followed.
        EXPECT_FALSE(dialogs.Texts().contains(QString::fromUtf8("Essa Espécie Cobrança não é autorizada para este Cliente!")));
    });
}

// ---- Saving ----------------------------------------------------------------------------------------------

TEST_F(DetalhePedido, SavingAsksToCloseTheOrderOnlyOutsideALoadingList) {
    struct Caso {
        const char* romaneio;
        bool pergunta;
    };
    for (const Caso c : {Caso{"NULL", true}, Caso{"77", false}}) {
        // `romaneio` goes into the statement as it stands, without quotes, so "NULL" really
        // empties the column and "77" is stored as a number.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = %1 WHERE SEQUENCIAL_PEDIDO = 1002").arg(c.romaneio));
        // Both passes share one call log. Without clearing it, the question asked in the first
        // pass would still be found in the second, which expects none.
        dialogs.ClearCalls();
        Abre("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // The answer is set before the click because the question comes up during the save.
            // "No" leaves the order open, which the second pass needs.
            if (c.pergunta) dialogs.Answer(ui::mrNo);
            ui::testing::UserClick(*d.B_Grava);
        });
        EXPECT_EQ(dialogs.Texts().contains("Fechar o pedido?"), c.pergunta) << c.romaneio;
    }
}

}  // namespace
