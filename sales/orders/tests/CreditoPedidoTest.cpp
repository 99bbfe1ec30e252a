// The credit side of the order detail: the client's live credit figures and the three limit tests,
// on demo order 1002 of client 1002 (issued on the test's Monday, one item worth 300.00).

#include <functional>

#include "platform/data/Database.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

// Fixture of the live-credit tests, built anew for each test. It leaves order 1002 with a single
// item of 10 x 30 = 300, and the expected debts, balances and limits below are worked out from
// that 300. A change to quantity or price here shifts the boundaries in the case tables.
class CreditoPedido : public PedidoTeste {
  protected:
    CreditoPedido() {
        // There is no WHERE clause, so both flags go to 0 in every parameter row, whatever the
        // company.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        // Items already on the order would add to its worth, so they go before the known one is
        // inserted.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002");
        Item(9901, 1002, 10, 30);
    }
    // Marker %3 appears twice, so one argument fills both the current and the original quantity;
    // the item counts as not shipped.
    void Item(int chave, int pedido, double quantidade, double valor) {
        Sql(QString("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, VALOR_UNITARIO) "
                    "VALUES (%1, %2, 101, 'P', %3, %3, 0, %4)")
                .arg(chave)
                .arg(pedido)
                .arg(quantidade)
                .arg(valor));
    }
    // Another order of the client on the same day, worth `valor`, in the given state.
    void OutroPedido(int pedido, double valor, const char* situacao = "A", int cliente = 1002) {
        // The fixed date is the issue day of order 1002, which is what lets the per-day test add
        // the two together. Number and key share marker %1.
        Sql(QString("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, DATA_EMISSAO, "
                    "CODIGO_CLIENTE, CODIGO_REPRESENTANTE, SITUACAO, FECHADO) VALUES (%1, '%1', 1, "
                    "TO_DATE('11/03/2024 09:30', 'DD/MM/YYYY HH24:MI'), %2, 1, '%3', 1)")
                .arg(pedido)
                .arg(cliente)
                .arg(QLatin1String(situacao)));
        // The item key is derived from the order: 1091 gives 9091. Orders whose numbers differ by
        // a multiple of 1000 would get the same key. With quantity 1 the order's worth is exactly
        // `valor`.
        Item(9000 + pedido % 1000, pedido, 1, valor);
    }
};

// Available is limit plus tolerance less all debt: 1000 + 100 - (150 + 300) = 650. The order on
// screen is itself part of the pending 300.
TEST_F(CreditoPedido, TheLiveFiguresComeFromTheClientPackageAndTheCategoryTolerance) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 1000, LIMITE_PEDIDO = 800 WHERE CODIGO_CLIENTE = 1002");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
    // Without a DATA_BAIXA the title is still open, so its 150 is debt.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR) "
        "VALUES (7701, 1, 1002, 150)");
    // A title with a DATA_BAIXA is settled. Were its 999 counted, the total debt would be 1449 and
    // the balance -349.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, VALOR, "
        "DATA_BAIXA) VALUES (7702, 1, 1002, 999, TO_DATE('01/03/2024', 'DD/MM/YYYY'))");
    Sql("DELETE FROM VELDA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
    // Instalment 2 goes in before instalment 1 on purpose: the due dates expected below run 30
    // days then 60, so they cannot simply follow the order of insertion.
    Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (1, 2, 60)");
    Sql("INSERT INTO VELDA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) VALUES (1, 1, 30)");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.AtualizaSituacaoCliente();
        // A failed ASSERT leaves just this lambda, not the test body around it.
        ASSERT_TRUE(d.Q_Credito->Active());
        auto v = [&](const char* c) { return d.Q_Credito->FieldByName(QLatin1String(c))->AsFloat(); };
        EXPECT_DOUBLE_EQ(v("VALOR_CREDITO_TOTAL"), 1000);
        EXPECT_DOUBLE_EQ(v("VALOR_TOLERANCIA_CTG"), 100) << "10 % of the limit";
        EXPECT_DOUBLE_EQ(v("VALOR_DEBITO_FINANCEIRO"), 150) << "the settled title is no debt";
        EXPECT_DOUBLE_EQ(v("VALOR_DEBITO_PEDIDOS_PENDENTES"), 300) << "the client's open order";
        EXPECT_DOUBLE_EQ(v("VALOR_DEBITO_TOTAL"), 450);
        EXPECT_DOUBLE_EQ(v("VALOR_DISPONIVEL"), 650);
        EXPECT_DOUBLE_EQ(v("VALOR_DISPONIVEL_EXIBICAO"), 650);
        EXPECT_DOUBLE_EQ(v("VALOR_LIMITE_PEDIDO"), 800);
        // Delivery on 13/03/2024, instalments after 30 and 60 days.
        EXPECT_EQ(d.Q_Credito->FieldByName("VENCIMENTOS")->AsString(), "12/04/2024 / 12/05/2024");
        // Checks the formatted text, with decimal comma and two places, which the numeric checks
        // above cannot see.
        EXPECT_EQ(d.Q_Credito->FieldByName("VALOR_DISPONIVEL")->DisplayText(), "650,00");
        EXPECT_EQ(d.txtSaldo->Font().Color, ui::clNavy);
    });
}

// The limit of 300 is used up by the order's own 300, so the balance is exactly 0. This fixes the
// boundary of the colour rule: zero is already red, not just negative values.
TEST_F(CreditoPedido, NoBalanceLeftShowsTheBalanceInRed) {
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 300 WHERE CODIGO_CLIENTE = 1002");
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 0");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.AtualizaSituacaoCliente();
        EXPECT_DOUBLE_EQ(d.Q_Credito->FieldByName("VALOR_DISPONIVEL")->AsFloat(), 0);
        EXPECT_EQ(d.txtSaldo->Font().Color, ui::clRed);
        EXPECT_EQ(d.txtSaldoRede->Font().Color, ui::clRed);
    });
}

// Limit 1000, no tolerance, pending 300 (the order itself): 700 available.
TEST_F(CreditoPedido, TheCreditTestBlocksAnIncreaseAboveTheAvailableOnlyWhenCategoryAndClientBlock) {
    // With tolerance 0 in all categories, the boundary does not depend on which category the order
    // has.
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 0");
    struct Caso {
        const char* nome;
        int categoria, cliente;
        double aumento;
        bool recusa;
    };
    // The first two rows set the boundary: 700.01 is refused, 700 passes. The other two ask for
    // 5000, far above the available, so that nothing but the missing block flag can let them
    // through.
    const Caso casos[] = {
        {"both block, above", 1, 1, 700.01, true}, {"both block, exactly the available", 1, 1, 700, false},
        {"category does not block", 0, 1, 5000, false}, {"client does not block", 1, 0, 5000, false},
    };
    for (const Caso& c : casos) {
        // Names the case in a failure message, since the cases share the same check.
        SCOPED_TRACE(c.nome);
        Sql(QString("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = %1").arg(c.categoria));
        Sql(QString("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 1000, BLOQUEIO_LIMITE = %1 WHERE CODIGO_CLIENTE = 1002")
                .arg(c.cliente));
        // The detail is opened again for each case, after the updates, so no case works on a form
        // loaded with the previous flags.
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_EQ(d.UltrapassouLimiteCredito(false, c.aumento), c.recusa); });
    }
}

// Both block flags are on and the limits are 1, so the 300 order plus 10000 would fail the credit
// and per-order tests if the card type did not exempt it.
TEST_F(CreditoPedido, ACardOrderPassesAllThreeTests) {
    Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1");
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 1, BLOQUEIO_LIMITE = 1, LIMITE_PEDIDO = 1 WHERE CODIGO_CLIENTE = 1002");
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT' WHERE ID_ESPECIE_COBRANCA = 1");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Makes sure the order really uses the collection type changed above; otherwise the
        // results below would say nothing about cards.
        ASSERT_EQ(d.MainTable->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString(), "CT");
        EXPECT_FALSE(d.UltrapassouLimiteCredito(false, 10000));
        EXPECT_FALSE(d.UltrapassouLimitePedido(10000));
        EXPECT_FALSE(d.UltrapassouLimiteDia(10000));
    });
}

// The order is worth 300; client 1002 is a branch of head office 1004 when the case says so.
TEST_F(CreditoPedido, ThePerOrderLimitIsTheClientsElseItsHeadOfficesAndNegativeMeansNone) {
    struct Caso {
        const char* nome;
        double cliente, matriz;
        double aumento;
        bool recusa;
    };
    // The increase is added to the order's 300: 300 + 100 = 400 just fits a limit of 400, and 300
    // + 200.01 exceeds the head office's 500. The -1 row keeps 500 at the head office to show that
    // a negative value ends the search, while 0 passes it on.
    const Caso casos[] = {
        {"client 400, increase 100 reaches it", 400, 0, 100, false},
        {"client 400, increase 100.01", 400, 0, 100.01, true},
        {"client 0, head office 500", 0, 500, 200.01, true},
        {"client 0, head office 500, within", 0, 500, 200, false},
        {"client -1: no limit", -1, 500, 100000, false},
        {"neither: no limit", 0, 0, 100000, false},
    };
    // This link lets the limit of client 1004 apply to client 1002. It can stay for all cases,
    // because a head office limit of 0 sets no limit.
    Sql("UPDATE VELDA_FIN.CLIENTE SET CGC_MATRIZ = '66777888000181' WHERE CODIGO_CLIENTE = 1002");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both limits are rewritten in each pass, so nothing carries over from the case before.
        Sql(QString("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = %1 WHERE CODIGO_CLIENTE = 1002").arg(c.cliente));
        Sql(QString("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = %1 WHERE CODIGO_CLIENTE = 1004").arg(c.matriz));
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_EQ(d.UltrapassouLimitePedido(c.aumento), c.recusa); });
    }
}

// Limit 1000 per day; the order is worth 300.
TEST_F(CreditoPedido, ThePerDayLimitCountsTheClientsOtherOrdersOfTheDay) {
    struct Caso {
        const char* nome;
        double outros;
        const char* situacao;
        double aumento;
        bool recusa;
    };
    // The sum is the other order, this order's 300 and the increase: 600 + 300 + 200 = 1100 is
    // refused, 600 + 300 + 100 = 1000 passes. In the last row the cancelled 600 drops out and 500
    // remains.
    const Caso casos[] = {
        {"others 600, increase 200", 600, "A", 200, true},
        {"others 600, increase 50", 600, "A", 50, false},
        {"others 600, increase 100 reaches the limit", 600, "A", 100, false},
        {"others 1000 used the day up, increase 50", 1000, "A", 50, true},
        {"others 1200 beyond the limit, increase 50", 1200, "A", 50, true},
        {"a cancelled order of the day does not count", 600, "C", 200, false},
    };
    // Type 'D' makes the limit apply to the day's total instead of to a single order.
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = 1000, TIPO_LIMITE_PEDIDO = 'D' WHERE CODIGO_CLIENTE = 1002");
    // Incremented before use, so the cases get 1091 to 1096. Numbers must stay within the 1090 to
    // 1099 range deleted below; a tenth case would fall outside it.
    int pedido = 1090;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Removes the previous case's order, whose value would otherwise add to the day's total.
        // Items go before the orders they belong to.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 1090 AND 1099");
        Sql("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 1090 AND 1099");
        OutroPedido(++pedido, c.outros, c.situacao);
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) { EXPECT_EQ(d.UltrapassouLimiteDia(c.aumento), c.recusa); });
    }
}

// The order list's save runs the per-order test with no increase.
TEST_F(CreditoPedido, SavingAnOrderAboveTheClientsPerOrderLimitIsRefused) {
    // One cent below the order's worth of 300, so the order is over the limit even with an
    // increase of 0.
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = 299.99 WHERE CODIGO_CLIENTE = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Gives the save a pending change, which the last check of this test looks for in the
        // database.
        d.MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString("REF-9");
        // Drops messages from opening the screen, so the last message read below comes from the
        // save.
        dialogs.ClearCalls();
        // The species-minimum check saves the order first; its refusal comes before "Fechar o pedido?".
        ui::testing::UserClick(*d.B_Grava);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, "Valor do Pedido Ultrapassou o limite por pedido do Cliente !");
        EXPECT_EQ(dialogs.LastMessage()->caption, ".:: Advertência ::.");
        // The refused save leaves the record in edit, with the user's change still on screen.
        EXPECT_EQ(d.MainTable->State(), data::dsEdit);
    });
    // Read from the database after the detail is done: the typed reference never got there.
    EXPECT_TRUE(Valor("SELECT PEDIDO_CLIENTE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").isNull());
}

// ---- The replicated credit history ----------------------------------------------------------------------

class HistoricoCredito : public CreditoPedido {
  protected:
    // Runs after the base constructor, so the 300 order already exists. It switches company 1 to
    // the replicated history and sets a limit of 1000 with 10 % tolerance.
    HistoricoCredito() {
        Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 1");
        Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_CREDITO = 1000 WHERE CODIGO_CLIENTE = 1002");
        Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET TOLERANCIA = 10 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        // The hook is static and shared by all detail forms. Here it records the requested wait
        // instead of sleeping, which keeps the retry tests fast and lets them check the waits.
        TF_DigitacaoPedidoDetalhe::EsperaTentativa = [this](int ms) { esperas << ms; };
    }
    // The replacement hook holds `this`, so it must be put back before the fixture goes; a later
    // call would otherwise use a destroyed object.
    ~HistoricoCredito() override { TF_DigitacaoPedidoDetalhe::EsperaTentativa = espera_; }
    int Historicos() { return Conta("VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL WHERE CODIGO_CLIENTE = 1002"); }
    // Sets how many coming update attempts will fail. The counter lives in the connection's
    // package state, and failed attempts use it up.
    void Falhas(int n) { conexao->packageState(hostdb::routines::kFalhasHistoricoCredito) = n; }
    int FalhasRestantes() { return conexao->packageState(hostdb::routines::kFalhasHistoricoCredito).toInt(); }
    QList<int> esperas;
    // Member initialisers run before the constructor body, so this holds the original hook and not
    // the recording one.
    const std::function<void(int)> espera_ = TF_DigitacaoPedidoDetalhe::EsperaTentativa;
};

TEST_F(HistoricoCredito, TheLatestSnapshotLessTheOrderBeingEditedAndTheTolerance) {
    // Two snapshots of the latest update (the greater key counts) and an older one.
    struct Linha {
        int chave;
        const char* hora;
        double credito, debitoTotal, disponivel;
        const char* texto;
    };
    // Keys 2 and 3 tie at 11:00, and 3 is inserted first, so neither the time alone nor the last
    // insertion picks the right row. The wrong rows carry quite different figures, 9000 and 5000,
    // so a wrong choice shows at once.
    for (const Linha& l : {Linha{1, "09:00", 5000, 0, 5000, "antigo"}, Linha{3, "11:00", 1000, 500, 400, "Atualizado"},
                           Linha{2, "11:00", 9000, 0, 9000, "chave menor"}})
        Sql(QString("INSERT INTO VELDA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
                    "DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_TOTAL, VALOR_DISPONIVEL, "
                    "OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) VALUES (%1, 1002, TO_DATE('11/03/2024 %2', "
                    "'DD/MM/YYYY HH24:MI'), %3, %4, %5, '%6', 1)")
                .arg(l.chave)
                .arg(QLatin1String(l.hora))
                .arg(l.credito)
                .arg(l.debitoTotal)
                .arg(l.disponivel)
                .arg(QLatin1String(l.texto)));
    // The available figure starts from the stored 400 plus the tolerance of 100. It is not
    // recomputed from credit and debt, which would give 1000 + 100 - 200 = 900.
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.AtualizaSituacaoCliente();
        auto v = [&](const char* c) { return d.Q_Credito->FieldByName(QLatin1String(c))->AsFloat(); };
        EXPECT_DOUBLE_EQ(v("VALOR_CREDITO_TOTAL"), 1000);
        EXPECT_DOUBLE_EQ(v("VALOR_TOLERANCIA_CTG"), 100);
        EXPECT_DOUBLE_EQ(v("VALOR_DEBITO_TOTAL"), 200) << "500 less the order's 300";
        EXPECT_DOUBLE_EQ(v("VALOR_DISPONIVEL"), 500) << "400 and the tolerance";
        EXPECT_EQ(d.Q_Credito->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "Atualizado");
        EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito->Font().Color, ui::clBlack);
        EXPECT_TRUE(d.btnAtualizaLimiteCredito->Visible());
    });
}

TEST_F(HistoricoCredito, AClientWithoutHistoryIsShownOutdatedInRed) {
    // Three failures use up all the attempts, so no snapshot is ever written.
    Falhas(3);
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.AtualizaSituacaoCliente();
        EXPECT_EQ(d.Q_Credito->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "LIMITE DESATUALIZADO!!!");
        EXPECT_EQ(d.dbObsAtualizacaoLimiteCredito->Font().Color, ui::clRed);
        // With no snapshot the client's credit counts as nothing, and the tolerance is all that is
        // left.
        EXPECT_DOUBLE_EQ(d.Q_Credito->FieldByName("VALOR_DISPONIVEL")->AsFloat(),
                         d.Q_Credito->FieldByName("VALOR_TOLERANCIA_CTG")->AsFloat());
    });
    EXPECT_EQ(Historicos(), 0);
    EXPECT_EQ(esperas, (QList<int>{1000, 1000, 1000})) << "three attempts, each failure waits a second";
    // Running out of attempts is shown on the form, not in a dialog.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(HistoricoCredito, TwoFailuresThenTheThirdAttemptUpdatesOncePerScreen) {
    Falhas(2);
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        dialogs.ClearCalls();
        d.AtualizaSituacaoCliente();
        // The second call must not update again: the counts below expect one snapshot and two
        // waits for both calls together.
        d.AtualizaSituacaoCliente();
        EXPECT_EQ(d.Q_Credito->FieldByName("OBSERVACAO_ATUALIZACAO")->AsString(), "Atualizado em 11/03/2024 10:00");
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    });
    // Zero shows that the two failures were really met, not skipped.
    EXPECT_EQ(FalhasRestantes(), 0);
    EXPECT_EQ(Historicos(), 1) << "the third call updated; no further call in the same screen";
    EXPECT_EQ(esperas, (QList<int>{1000, 1000}));
}

TEST_F(HistoricoCredito, TheRefreshButtonAsksAndRefreshesAgainOnlyOnASecondYes) {
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.AtualizaSituacaoCliente();
        const int antes = Historicos();
        // At least one snapshot exists before the first click, so the button finds a client
        // already updated and has its second question to ask.
        ASSERT_GE(antes, 1);
        struct Caso {
            int sincroniza, novamente;
            int novos;
        };
        // mrNone marks the case where No to the first question ends the matter and no second one
        // may appear. Just the double Yes adds a snapshot.
        for (const Caso c : {Caso{ui::mrNo, ui::mrNone, 0}, Caso{ui::mrYes, ui::mrNo, 0}, Caso{ui::mrYes, ui::mrYes, 1}}) {
            dialogs.ClearCalls();
            // Answers are queued before the click, in the order in which the questions come.
            dialogs.Answer(c.sincroniza);
            if (c.novamente != ui::mrNone) dialogs.Answer(c.novamente);
            // Counted again for each click, so a snapshot added by one case does not disturb the
            // next.
            const int antesDoClique = Historicos();
            ui::testing::UserClick(*d.btnAtualizaLimiteCredito);
            EXPECT_EQ(Historicos(), antesDoClique + c.novos);
            ASSERT_FALSE(dialogs.Texts().isEmpty());
            EXPECT_EQ(dialogs.Texts().first(),
                      "Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?");
            EXPECT_EQ(dialogs.Calls().front().caption, ".:: Atenção ::.");
            if (c.novamente != ui::mrNone) {
                ASSERT_EQ(dialogs.Texts().size(), 2);
                EXPECT_EQ(dialogs.Texts()[1], "O cliente deste pedido já atualizou os dados recentemente. Deseja "
                                              "realmente atualizar os dados novamente?");
            } else {
                EXPECT_EQ(dialogs.Texts().size(), 1);
            }
        }
    });
}

TEST_F(HistoricoCredito, ARefreshInsideTheCallersTransactionCommitsNothing) {
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        const int antes = Historicos();
        // Clears the once-per-screen mark; with it set, the call below would add no snapshot and
        // there would be nothing to roll back.
        d.vExecutouAtualizacaoLimiteCredCliente = false;
        Data_Base().StartTransaction();
        d.AtualizaSituacaoCliente();
        EXPECT_TRUE(Data_Base().InTransaction()) << "the caller's transaction stays open";
        // Read on the open transaction, so the uncommitted snapshot is already visible.
        EXPECT_EQ(Historicos(), antes + 1);
        Data_Base().Rollback();
        // A commit inside the refresh would make the snapshot survive the rollback, and the count
        // would stay one higher.
        EXPECT_EQ(Historicos(), antes) << "the caller's rollback takes the snapshot back";
    });
}

}  // namespace
