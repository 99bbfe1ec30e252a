// Closing and reopening an order from its detail: the refusals in their order, the validation's own
// text through the error dialog, the committed close and reopen, the species minimum, the distribution
// notices and the card payment link made at the close.

#include <QDir>

#include "core/U_Erro.h"
#include "integrations/checkout/Cielo.API.Checkout.h"
#include "integrations/checkout/U_HistoricoTransacaoPagamento.h"
#include "integrations/tests/CheckoutTeste.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// Closes, reopens, saves and leaves orders through their detail and compares the messages shown,
// the screen's state and the row stored. The tables of cases prepare the database by SQL, then
// ClicaFechar opens the detail, clicks its close button and brings back what was seen, and Estado
// reads the stored state. Cases in one test share the same database, so their order and what is
// undone between rounds matter. Where a commit has to be proved, the session is rolled back before
// the state is read.
class FechamentoPedido : public ItensPedidoTeste {
  protected:
    void SetUp() override {
        ItensPedidoTeste::SetUp();
        CapturaErros();
        acquirer.Start();
        // The server has to be started first, because the address written to the configuration is
        // the one it listens on.
        checkout_teste::ConfiguraCheckout([this](const QString& sql) { Sql(sql); }, acquirer.BaseUrl());
    }
    void TearDown() override {
        acquirer.Stop();
        LiberaErros();
        ItensPedidoTeste::TearDown();
    }
    services::CieloCheckoutServer acquirer;
    QVariant DoPedido(const char* campo, int pedido) {
        // The first argument goes into the SELECT as written, so it can be an expression, as the
        // NVL around the cancellation date is below.
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %2")
                         .arg(QLatin1String(campo))
                         .arg(pedido));
    }
    // The order's stored closing state: FECHADO/REVALIDAR_PEDIDO/SITUACAO_PRODUCAO/SITUACAO.
    QString Estado(int pedido) {
        // A null shows as an empty part: 0/0//A is an open order with no production state, and
        // 1/0/ES/A a closed one. The four values go in by one call to arg, so a value containing a
        // percent sign is not expanded again.
        return QStringLiteral("%1/%2/%3/%4")
            .arg(DoPedido("FECHADO", pedido).toString(), DoPedido("REVALIDAR_PEDIDO", pedido).toString(),
                 DoPedido("SITUACAO_PRODUCAO", pedido).toString(), DoPedido("SITUACAO", pedido).toString());
    }
    // Values copied while the detail is alive, since the tests read them after the screen has been
    // left.
    struct Clique {
        QString legenda;  // B_FecharPedido's caption afterwards
        bool fechouTela = false;
        QStringList textos;  // messages shown (not the error dialog's)
        // Runs parallel to textos: entry i is the type of message i.
        QList<ui::TMsgDlgType> tipos;
    };
    // Clicks "&Fechar"/"&Reabrir" on the order's detail; `antes` prepares the screen, `depois` runs before
    // the user leaves it.
    Clique ClicaFechar(const QString& pedido,
                       const std::function<void(TF_DigitacaoPedidoDetalhe&)>& antes = {},
                       const std::function<void()>& depois = {}) {
        Clique c;
        NoDetalhe(pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            if (antes) antes(d);
            // Drops the messages of the opening and of `antes`, so only those of the click are
            // collected.
            dialogs.ClearCalls();
            ui::testing::UserClick(*d.B_FecharPedido);
            c.legenda = d.B_FecharPedido->Caption();
            // Read right after the click, before `depois` or the leaving can change the result.
            c.fechouTela = d.ModalResult() != ui::mrNone;
            for (const auto& m : dialogs.Calls()) {
                c.textos << m.text;
                c.tipos << m.type;
            }
            // Runs after the copy is complete, so messages and captions it causes do not reach the
            // returned Clique; the detail is still open.
            if (depois) depois();
        });
        return c;
    }
};

TEST_F(FechamentoPedido, RefusalsStopTheCloseInTheirOrderAndLeaveTheStoredOrderOpen) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* texto;
        ui::TMsgDlgType tipo;
        bool erroDialogo;  // shown by the error dialog
    };
    const Caso casos[] = {
        {"below the species minimum", "UPDATE VELDA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 1000",
         "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie Pagamento ( 1 )!",
         ui::mtError, false},
        {"remittance client missing",
         "UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1",
         "Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique.",
         ui::mtWarning, false},
        {"the validation refuses",
         "INSERT INTO VELDA_VEN.PEDIDO_VALIDACAO_RECUSA VALUES (1002, 'Cliente com restrição')",
         "Cliente com restrição", ui::mtError, true},
        // Last: the order keeps no items afterwards.
        {"no items", "DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002",
         "Atenção! É Necessário informar os itens do pedido.", ui::mtWarning, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromUtf8(c.preparo));
        // Both lists are filled by the error capture and would otherwise still hold the previous
        // case's text.
        erros.clear();
        mostrados.clear();
        // Back to an order every other check passes before the user leaves it, for the next case.
        const Clique r = ClicaFechar("1002", {}, [this] {
            // Leaving an order below the minimum raises a question of its own, so the limit goes
            // back to 100 while the detail is still open. The validation row and the deleted items
            // are not put back.
            Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 100");
            Sql("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 0 WHERE "
                "SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        });
        if (c.erroDialogo) {
            // The same failure is seen twice: as raised, with Oracle's prefix, ORA-20001: Cliente
            // com restrição, and as the dialog shows it, with the prefix removed.
            EXPECT_EQ(erros, QStringList{QStringLiteral("ORA-20001: ") + QString::fromUtf8(c.texto)})
                << r.textos.join(" | ").toStdString();
            EXPECT_EQ(mostrados, QStringList{QString::fromUtf8(c.texto)});
        } else {
            ASSERT_FALSE(r.textos.isEmpty());
            // Only the first message is compared, since the check that stops the close is the one
            // that speaks first.
            EXPECT_EQ(r.textos.front(), QString::fromUtf8(c.texto));
            EXPECT_EQ(r.tipos.front(), c.tipo);
        }
        EXPECT_EQ(r.legenda, "&Fechar");
        EXPECT_FALSE(r.fechouTela);
        EXPECT_EQ(Estado(1002), "0/0//A");
    }
}

TEST_F(FechamentoPedido, AValidOrderIsClosedInOneCommitWithItsProductionState) {
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* estado;
    };
    // In these rows the production state is PL when the company produces to order and the items
    // are marked so, and ES otherwise. The third row closes an order below a minimum of 1000,
    // which the test above refuses, because its item is marked expedited with nothing shipped yet.
    const Caso casos[] = {
        {"a stock company", "", "1/0/ES/A"},
        {"made to order with made-to-order items",
         "UPDATE VELDA_PCP.PARAMETROS SET UTILIZA_PRODUCAO_ENCOMENDA = 1 WHERE CODIGO_EMPRESA = 1;"
         "UPDATE VELDA_VEN.ITEM_PEDIDO SET PRODUTO_ENCOMENDA = 1 WHERE SEQUENCIAL_PEDIDO = 1002",
         "1/0/PL/A"},
        {"below the minimum, with an expedited item not shipped",
         "UPDATE VELDA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 1000;"
         "UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1, QUANTIDADE_EXPEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = "
         "1002",
         "1/0/ES/A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // REVALIDAR_PEDIDO starts at 1, so the 0 in the expected state shows that the close clears
        // the mark.
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, REVALIDAR_PEDIDO = 1, SITUACAO_PRODUCAO = NULL WHERE "
            "SEQUENCIAL_PEDIDO = 1002");
        // The second row's settings are taken back before each round; the third row's need no
        // undoing, as it is the last.
        Sql("UPDATE VELDA_PCP.PARAMETROS SET UTILIZA_PRODUCAO_ENCOMENDA = 0");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET PRODUTO_ENCOMENDA = 0 WHERE SEQUENCIAL_PEDIDO = 1002");
        // A preparation holds statements separated by semicolons, run one at a time; an empty one
        // gives no parts, so the stock case changes nothing.
        for (const QString& s : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Sql(s);
        const Clique r = ClicaFechar("1002");
        EXPECT_TRUE(r.textos.isEmpty()) << r.textos.join(" | ").toStdString();
        EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
        EXPECT_EQ(r.legenda, "&Reabrir");
        EXPECT_TRUE(r.fechouTela);
        // Throws away whatever was not committed, so the state read next is what the close itself
        // made permanent.
        conexao->rollback();
        EXPECT_EQ(Estado(1002), QString::fromUtf8(c.estado));
    }
}

TEST_F(FechamentoPedido, ADistributedOrderTellsWhatBecameOfItsDistribution) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1 WHERE SEQUENCIAL_PEDIDO = 1002");
    // Each item of the order is split between stores 1003 and 1004, 12 and 8. The row ID is the
    // constant 1, which suits an order with a single item.
    Sql("INSERT INTO VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, "
        "SEQUENCIAL_ITEM_PEDIDO, "
        "CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) "
        "SELECT 1, SEQUENCIAL_ITEM_PEDIDO, 1003, 12, 1004, 8 FROM VELDA_VEN.ITEM_PEDIDO WHERE "
        "SEQUENCIAL_PEDIDO = 1002");
    struct Caso {
        const char* nome;
        const char* aprovacao;
        const char* texto;
        ui::TMsgDlgType tipo;
        const char* estado;
        int derivados;
        const char* cancelamento;  // the stored cancellation date
    };
    // Without approval the close creates one order per store and cancels the original, so the
    // situation is C and there are two derived orders. With approval it stays at E, with no
    // derived order and no cancellation date.
    const Caso casos[] = {
        {"generated at once", "N",
         "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado.",
         ui::mtInformation, "1/0/ES/C", 2, "11/03/2024"},
        {"waiting for approval", "S",
         "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, sendo que no momento da "
         "aprovação a "
         "distribuição será gerada automativamente!",
         ui::mtWarning, "1/0/ES/E", 0, "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_VEN.CATEGORIA_PEDIDO SET NECESSITA_APROVACAO = '%1' WHERE "
                           "SEQUENCIAL_CATEGORIA_PEDIDO = 1")
                .arg(QLatin1String(c.aprovacao)));
        // The items go first because they are found through the derived orders; once those rows
        // are deleted, the subquery would match nothing and the items would stay.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (SELECT SEQUENCIAL_PEDIDO FROM "
            "VELDA_VEN.PEDIDO "
            "WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1002)");
        Sql("DELETE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1002");
        // The first case leaves the order cancelled with a date, which would otherwise carry over
        // into the second.
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, SITUACAO = 'A', SITUACAO_PRODUCAO = NULL, "
            "DATA_CANCELAMENTO = NULL WHERE SEQUENCIAL_PEDIDO = 1002");
        const Clique r = ClicaFechar("1002");
        ASSERT_EQ(r.textos.size(), 1) << r.textos.join(" | ").toStdString();
        EXPECT_EQ(r.textos.front(), QString::fromUtf8(c.texto));
        EXPECT_EQ(r.tipos.front(), c.tipo);
        EXPECT_TRUE(r.fechouTela);
        EXPECT_EQ(Estado(1002), QString::fromUtf8(c.estado));
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1002"), c.derivados);
        // The save that ends the close keeps what the distribution stored.
        EXPECT_EQ(DoPedido("NVL(TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY'), '-')", 1002).toString(),
                  QString::fromUtf8(c.cancelamento));
        // Each store's order carries that store's quantity.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ITEM_PEDIDO I WHERE "
                        "P.SEQUENCIAL_PEDIDO_ORIGEM = 1002 "
                        "AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.QUANTIDADE = "
                        "DECODE(P.CODIGO_CLIENTE, 1003, 12, 1004, 8)")
                      .toInt(),
                  c.derivados);
    }
}

TEST_F(FechamentoPedido, AMixOrderClosesOnlyWhenItsItemsReachTheForecastWhichThenTakesTheirRoundedTotal) {
    struct Caso {
        const char* nome;
        double picanha;  // kg of item 5201, beside 30 of item 5202
        bool fecha;
        double previstaDepois;
    };
    // Adding the 30 of item 5202 gives 99.5 and 100.5. Rounded half to even both would be 100, so
    // the refusal of 99.5 shows that the comparison uses the exact total, and rounding applies
    // only to the forecast stored afterwards.
    const Caso casos[] = {
        {"99.5 of 100: refused", 69.5, false, 100},
        {"100.5 of 100: closed at 100 (half to even)", 70.5, true, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = %1 WHERE SEQUENCIAL_ITEM_PEDIDO = 5201")
                .arg(c.picanha));
        Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 100, FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = "
            "1052");
        double total = 0;
        // Taken in `antes`, so it is the total as the screen loaded it, before the close can
        // change anything.
        const Clique r = ClicaFechar("1052", [&](TF_DigitacaoPedidoDetalhe& d) {
            total = d.Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
        });
        EXPECT_EQ(total, c.picanha + 30);
        if (c.fecha) {
            EXPECT_TRUE(r.fechouTela) << r.textos.join(" | ").toStdString();
        } else {
            // Looked up among all the messages rather than at the front, so the test does not
            // depend on what else is shown.
            EXPECT_TRUE(
                r.textos.contains(QString::fromUtf8("Atenção! O Total de itens do Pedido não atingiu a "
                                                    "quantidade Prevista! Ajuste a Quantidade Prevista para "
                                                    "realizar o Fechamento do Pedido!")))
                << r.textos.join(" | ").toStdString();
        }
        EXPECT_EQ(DoPedido("FECHADO", 1052).toInt(), c.fecha ? 1 : 0);
        EXPECT_EQ(DoPedido("QUANTIDADE_PREVISTA", 1052).toDouble(), c.previstaDepois);
    }
}

TEST_F(FechamentoPedido, LeavingBelowTheMinimumAsksAndCancelDeletesTheItemsButKeepsTheOrder) {
    struct Caso {
        const char* nome;
        int resposta;
        int itens;
    };
    for (const Caso& c :
         {Caso{"OK: the user stays typing", ui::mrOk, 1}, Caso{"Cancel: the items go", ui::mrCancel, 0}}) {
        SCOPED_TRACE(c.nome);
        // Set in each round, because the OK case lowers the limit to 100 before it leaves.
        Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 1000");
        bool ficou = false;
        QString pergunta;
        // NoDetalhe is not used, because this test has to control the leaving itself: the answer,
        // the close question and the cleanup.
        AbreLista();
        Localiza();
        ASSERT_TRUE(lista->MainTable->Locate("NUMERO_PEDIDO", "1002"));
        dialogs.OnModal("TF_DigitacaoPedidoDetalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            dialogs.ClearCalls();
            // Queued before B_Sair, since the question is asked while the close is being decided.
            dialogs.AnswerNext(c.resposta);
            // "&Sair" asks the screen whether it may close, as the window does.
            ui::testing::UserClick(*d.B_Sair);
            // Either result means the screen stays: CloseQuery returning false, or a silent abort
            // thrown on the way.
            try {
                ficou = !d.CloseQuery();
            } catch (const rtl::EAbort&) {
                ficou = true;  // the refusal's silent abort keeps the window, as the window's own close does
            }
            if (!dialogs.Calls().empty()) pergunta = dialogs.Calls().front().text;
            // Only the case that stays still has its record to cancel. The limit is lowered first,
            // or leaving could ask the same question again.
            if (ficou) {
                Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA_REPRES SET PEDIDO_MINIMO = 100");
                d.MainTable->Cancel();
                d.Cancela();
            }
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*lista->B_Altera);
        // The list is freed and its pointer cleared here, so that the next round opens a new one
        // and nothing reaches the destroyed form.
        lista->Free();
        lista = nullptr;
        EXPECT_EQ(pergunta, QString::fromUtf8(
                                "O Valor do pedido está abaixo do valor mínimo ( 1.000,00 ) para a Espécie "
                                "Pagamento ( 1 )!\rDeseja continuar digitando o pedido?"));
        EXPECT_EQ(ficou, c.resposta == ui::mrOk);
        EXPECT_EQ(Itens(1002), c.itens);
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002"), 1);
    }
}

TEST_F(FechamentoPedido,
       ReopeningChecksTheRightTheCardTheTransferAndTheSealThenMarksTheOrderForRevalidation) {
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO) VALUES (700, 1, "
        "'ABC1D23')");
    // Both rights are granted first, so each refusal below has the one cause its row prepares.
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1, ALTERAR_PEDIDOS = 1 WHERE USERNAME = "
        "'DEMO'");
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* desfaz;
        const char* texto;  // empty: reopened
        ui::TMsgDlgType tipo;
    };
    // The rows build on each other. The third undoes the seal but leaves the order on list 700,
    // which is the state the fourth needs: a plate without a seal. The second leaves the species
    // as a card, so the fourth row also shows that the species alone does not block a reopening.
    const Caso casos[] = {
        {"no right", "UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 0 WHERE USERNAME = 'DEMO'",
         "UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'DEMO'",
         "Atenção! Usuário sem permissão para Reabrir pedido. Verifique!", ui::mtWarning},
        {"card pre-authorisation sent",
         "UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT' WHERE ID_ESPECIE_COBRANCA = 1;"
         "UPDATE VELDA_VEN.PEDIDO SET CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = 1005",
         "UPDATE VELDA_VEN.PEDIDO SET CARTAO_SITUACAO = NULL WHERE SEQUENCIAL_PEDIDO = 1005",
         "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por "
         "meio de Cartão de "
         "Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!",
         ui::mtError},
        {"a list with plate and seal",
         "UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = 'L-55' WHERE SEQUENCIAL_ROMANEIO = 700;"
         "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 700 WHERE SEQUENCIAL_PEDIDO = 1005",
         "UPDATE VELDA_VEN.ROMANEIO SET NUMERO_LACRE = NULL WHERE SEQUENCIAL_ROMANEIO = 700",
         "Operação não permitida! O Pedido 1005 já teve seu romaneio encerrado ao receber o lacre.",
         ui::mtError},
        {"a list with its plate only", "", "", "", ui::mtCustom},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Closed again in each round, with the state ES restored, so that the reopening has
        // something to clear.
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0, SITUACAO_PRODUCAO = 'ES' WHERE "
            "SEQUENCIAL_PEDIDO = 1005");
        for (const QString& s : QString::fromUtf8(c.preparo).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Sql(s);
        QString reaberto;
        // The state is read in the last lambda, with the detail still open, because leaving it can
        // close the order again.
        const Clique r = ClicaFechar(
            "1005", [&](TF_DigitacaoPedidoDetalhe& d) { ASSERT_EQ(d.B_FecharPedido->Caption(), "&Reabrir"); },
            [&] {
                // The reopen is committed with its revalidation mark: a later rollback of the session keeps
                // both.
                conexao->rollback();
                reaberto = Estado(1005);
            });
        const bool reabre = QString::fromUtf8(c.texto).isEmpty();
        if (reabre) {
            EXPECT_TRUE(r.textos.isEmpty()) << r.textos.join(" | ").toStdString();
            EXPECT_EQ(r.legenda, "&Fechar");
        } else {
            ASSERT_FALSE(r.textos.isEmpty());
            EXPECT_EQ(r.textos.back(), QString::fromUtf8(c.texto));
            EXPECT_EQ(r.tipos.back(), c.tipo);
            EXPECT_EQ(r.legenda, "&Reabrir");
        }
        // A reopened order reads 0/1//A: open, marked for revalidation and without its production
        // state. A refused one is unchanged at 1/0/ES/A.
        EXPECT_EQ(reaberto, reabre ? QStringLiteral("0/1//A") : QStringLiteral("1/0/ES/A"));
        // Left open on a loading list, the order is closed again as the screen closes.
        EXPECT_EQ(Estado(1005), "1/0/ES/A");
        for (const QString& s : QString::fromUtf8(c.desfaz).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            Sql(s);
    }
}

TEST_F(FechamentoPedido, AnOrderOfATransferOrderIsOnlyShown) {
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
    // The transfer names order 1005 as its own; that link is what makes the detail show it for
    // viewing only.
    Sql("INSERT INTO VELDA_PCP.ORDEM_TRANSFERENCIA (ID_ORDEM_TRANSFERENCIA, TRANSF_SEQUENCIAL_PEDIDO) VALUES "
        "(1, 1005)");
    QStringList mostradas;
    NoDetalhe("1005", [&](TF_DigitacaoPedidoDetalhe& d) {
        // Copied before the list of messages is cleared, because the notice is shown while the
        // detail opens.
        mostradas = dialogs.Texts();
        EXPECT_TRUE(d.v_gerado_automatico_ordem_transferencia);
        EXPECT_TRUE(d.B_Sair->Enabled());
        // The closed order's state enables "&Reabrir" again; the reopen refuses the order itself.
        dialogs.ClearCalls();
        ASSERT_EQ(d.B_FecharPedido->Caption(), "&Reabrir");
        ui::testing::UserClick(*d.B_FecharPedido);
        ASSERT_FALSE(dialogs.Calls().empty());
        EXPECT_EQ(
            dialogs.Calls().back().text,
            QString::fromUtf8(
                "Operação não permitida! O Pedido 1005 é proveniente de uma transferência e não pode ser "
                "alterado nesta tela."));
        EXPECT_EQ(dialogs.Calls().back().type, ui::mtError);
    });
    EXPECT_TRUE(
        mostradas.contains(QString::fromUtf8("Pedido Gerado Automaticamente através do processo de Ordem de "
                                             "Transferência. Somente é permitido visualizar os dados")))
        << mostradas.join(" | ").toStdString();
    // The production state is empty here because this test never sets it; the refused reopening
    // leaves the row as it was.
    EXPECT_EQ(Estado(1005), "1/0//A");
}

TEST_F(FechamentoPedido, ReopeningADistributedOrderUndoesItsDistribution) {
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
    Sql("UPDATE VELDA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 1, FECHADO = 1, SITUACAO = 'C', "
        "SEQUENCIAL_MOTIVO_CANCELAMENTO = 1, "
        "DATA_CANCELAMENTO = SYSDATE WHERE SEQUENCIAL_PEDIDO = 1005");
    // A derived order with one item, as a distribution would have left it; both must be gone after
    // the reopening.
    Sql("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, "
        "SEQUENCIAL_PEDIDO_ORIGEM, SITUACAO) "
        "VALUES (1905, '1905', 1, 1005, 'A')");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE) "
        "VALUES (9905, 1905, 101, 5)");
    // Reopened to be changed: the user saves it, leaving it open.
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;
    QStringList mensagens;
    // `depois` gets no argument, so `antes` keeps the detail's address for it. The pointer is good
    // only until ClicaFechar returns.
    const Clique r = ClicaFechar(
        "1005", [&](TF_DigitacaoPedidoDetalhe& d) { detalhe = &d; },
        [&] {
            dialogs.ClearCalls();
            dialogs.AnswerNext(ui::mrNo);  // "Fechar o pedido?"
            ui::testing::UserClick(*detalhe->B_Grava);
            mensagens = dialogs.Texts();
        });
    EXPECT_EQ(r.legenda, "&Fechar");
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Fechar o pedido?")});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
    // Read after the save: the situation is back from C to A, and the revalidation mark is 0, not
    // the 1 that an earlier test sees right after the reopening.
    EXPECT_EQ(Estado(1005), "0/0//A");
    // The save does not bring back the cancellation the reopening removed.
    EXPECT_TRUE(DoPedido("DATA_CANCELAMENTO", 1005).isNull());
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1005"), 0);
    // Deleting the derived order alone would leave its items without a parent.
    EXPECT_EQ(Itens(1905), 0);
}

TEST_F(FechamentoPedido, ACardOrderGetsItsPaymentLinkAtTheCloseAndAFailedLinkKeepsItOpen) {
    // TIPO 'CT' marks the card species and TIPO_INTEGRACAO_API '1' the acquirer's integration; the
    // close asks for a link when both are set.
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = '1' WHERE "
        "ID_ESPECIE_COBRANCA = 1");
    // A refusal: the error dialog says so and the order stays open, saved.
    acquirer.Responde("POST", "/api/links", 500, "Falha X");
    Clique r = ClicaFechar("1002");
    EXPECT_EQ(erros, QStringList{QStringLiteral("Erro ao comunicar com a Cielo \r") + checkout_teste::ErroExecutar("Falha X")});
    EXPECT_EQ(r.legenda, "&Fechar");
    // The link is obtained before the order is marked closed, so a failure leaves it open with no
    // link stored.
    EXPECT_EQ(Estado(1002), "0/0//A");
    EXPECT_TRUE(DoPedido("ID_LINK", 1002).isNull());
    // Accepted: the link and its history row are recorded, then the order closes.
    erros.clear();
    acquirer.Responde("POST", "/api/links", 201, "{\"id\":\"f1e2\",\"shortUrl\":\"https://cielo.link/f1e2\",\"price\":0}");
    r = ClicaFechar("1002");
    EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
    // The server's record is not cleared between the attempts, so it holds the refused request and
    // the accepted one.
    EXPECT_EQ(checkout_teste::Pedidos(acquirer), (QStringList{"POST /api/links", "POST /api/links"}));
    EXPECT_EQ(DoPedido("ID_LINK", 1002).toString(), "f1e2");
    EXPECT_EQ(DoPedido("URL_LINK", 1002).toString(), "https://cielo.link/f1e2");
    EXPECT_EQ(DoPedido("CARTAO_SITUACAO", 1002).toString(), "P");
    EXPECT_EQ(Estado(1002), "1/0/ES/E");
    EXPECT_EQ(Valor("SELECT OPERACAO || '/' || STATUS FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE "
                    "SEQUENCIAL_PEDIDO = 1002")
                  .toString(),
              "A/1");
    // A card species without the acquirer's integration closes without a call.
    acquirer.Roteiro().ClearReceived();
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = NULL WHERE ID_ESPECIE_COBRANCA = 1");
    Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 1003");
    r = ClicaFechar("1003");
    // This covers only what came after the clear above; one request here would mean that a species
    // without integration was sent to the acquirer.
    EXPECT_TRUE(acquirer.Received().empty());
    EXPECT_EQ(DoPedido("FECHADO", 1003).toInt(), 1);
}

TEST_F(FechamentoPedido, AnOpenOrderOnALoadingListIsClosedByItsSaveAndARefusedCloseStopsTheSave) {
    Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO) VALUES (700, 1, "
        "'ABC1D23')");
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 700 WHERE SEQUENCIAL_PEDIDO = 1002");
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* texto;  // the refusal, if any
        const char* estado;
    };
    const Caso casos[] = {
        {"closed by the save", "", "", "1/0/ES/A"},
        {"no items: the refusal stops the save", "DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002",
         "Atenção! É Necessário informar os itens do pedido.", "0/0//A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, SITUACAO_PRODUCAO = NULL WHERE SEQUENCIAL_PEDIDO = 1002");
        // Tests the first character: an empty preparation must not reach Sql as an empty
        // statement.
        if (*c.preparo) Sql(QString::fromUtf8(c.preparo));
        QStringList textos;
        bool fechou = false, emEdicao = false;
        QString legenda;
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
            d.MainTable->FieldByName("PEDIDO_CLIENTE")->SetAsString("OC-77");
            dialogs.ClearCalls();
            // No "Fechar o pedido?": an order on a loading list closes by itself.
            ui::testing::UserClick(*d.B_Grava);
            textos = dialogs.Texts();
            fechou = d.ModalResult() != ui::mrNone;
            emEdicao = d.MainTable->State() == data::dsEdit;
            legenda = d.B_FecharPedido->Caption();
            // Off the list again, so that leaving the screen does not try the close once more.
            Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1002");
        });
        // Back on the list for the next round, undoing what the lambda did for the leaving.
        Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 700 WHERE SEQUENCIAL_PEDIDO = 1002");
        const bool recusa = *c.texto != 0;
        // An exact comparison: the closing case must show nothing, so the usual question is also
        // proved absent.
        EXPECT_EQ(textos, recusa ? QStringList{QString::fromUtf8(c.texto)} : QStringList{});
        EXPECT_EQ(fechou, !recusa);
        EXPECT_EQ(emEdicao, recusa) << "a refused close leaves the order being edited";
        EXPECT_EQ(legenda, recusa ? "&Fechar" : "&Reabrir");
        conexao->rollback();
        EXPECT_EQ(Estado(1002), QString::fromUtf8(c.estado));
        EXPECT_EQ(DoPedido("PEDIDO_CLIENTE", 1002).toString(), "OC-77") << "saved before the checks";
    }
}

TEST_F(FechamentoPedido, AnOrderDerivedFromADistributionOrderKeepsItsObservationsOpen) {
    // 1003, closed, derived from 1005.
    Sql("UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_PEDIDO_ORIGEM = 1005 WHERE SEQUENCIAL_PEDIDO = 1003");
    struct Caso {
        const char* nome;
        int distribuicao;
    };
    for (const Caso& c : {Caso{"origin is an ordinary order", 0}, Caso{"origin is a distribution order", 1}}) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET DISTRIBUICAO_REDE = %1 WHERE SEQUENCIAL_PEDIDO = 1005")
                .arg(c.distribuicao));
        QList<bool> aoMostrar, aposAba;
        NoDetalhe("1003", [&](TF_DigitacaoPedidoDetalhe& d) {
            // A memo counts as open when it is enabled and not read-only; the result is one value
            // per memo in a fixed order, so a failure shows which one.
            auto estado = [&d] {
                QList<bool> l;
                for (ui::DBMemo* m : {d.DBMemoObsPedido, d.DBMemoObsExpedicao, d.DBMemoObsCorpoNota, d.DBMemoObsFaturamento})
                    l << (m->Enabled() && !m->ReadOnly());
                return l;
            };
            aoMostrar = estado();
            // Goes to another page and back, so that whatever the page change recomputes has run
            // before the second reading.
            ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Comissao);
            ui::testing::UserSelectTab(*d.PageControl1, *d.Tab_Pedido);
            aposAba = estado();
        });
        const bool abertas = c.distribuicao == 1;
        EXPECT_EQ(aoMostrar, (QList<bool>{abertas, abertas, abertas, abertas}));
        if (abertas) { EXPECT_EQ(aposAba, aoMostrar) << "a page change keeps them"; }
    }
}

TEST_F(FechamentoPedido, DeletingTheCardLinkAsksTheAcquirerOnlyForAnIntegratedCardSpeciesNotYetAuthorised) {
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* integracao;
        const char* ordem;     // the acquirer's order number already stored
        const char* resposta;  // the acquirer's answer
        QStringList chamadas;
        const char* erro;      // raised
        const char* link;      // ID_LINK afterwards
    };
    const QString autorizado = QString::fromUtf8(
        "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio de "
        "Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!");
    // The rows go from the species to the stored order number to the integration, and only the
    // last two reach the acquirer.
    const Caso casos[] = {
        {"not a card species", "CO", "1", "", "OK", {}, "", "L-1002"},
        {"pre-authorisation already sent", "CT", "1", "ON-5", "OK", {}, "pre", "L-1002"},
        {"a card species without the checkout", "CT", "", "", "OK", {}, "", "L-1002"},
        {"the acquirer refuses", "CT", "1", "", "Falha Y", {"DELETE /api/links/L-1002"},
         "Erro ao comunicar com a Cielo \r{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":\"Erro ao executar Falha Y\"}",
         "L-1002"},
        {"deleted", "CT", "1", "", "OK", {"DELETE /api/links/L-1002"}, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = '%1', TIPO_INTEGRACAO_API = '%2' WHERE "
                           "ID_ESPECIE_COBRANCA = 1")
                .arg(QLatin1String(c.tipo), QLatin1String(c.integracao)));
        // CARTAO_SITUACAO is 'P' in each round, so it is not what stops the deletion: the second
        // and the last row differ in the stored order number, ON-5 against none.
        Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ID_LINK = 'L-1002', CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK = "
                           "'%1' WHERE SEQUENCIAL_PEDIDO = 1002")
                .arg(QLatin1String(c.ordem)));
        acquirer.Roteiro().ClearReceived();
        // Only a call expected gets a reply queued.
        const bool aceita = QLatin1String(c.resposta) == QLatin1String("OK");
        // The refusal is answered with status 500 and its text, the acceptance with 200 and an
        // empty body. A row without expected calls has no reply waiting.
        if (!c.chamadas.isEmpty())
            acquirer.Responde("DELETE", "/api/links/L-1002", aceita ? 200 : 500, aceita ? "" : c.resposta);
        QString erro;
        // Starts true, so the false expected later can only come from the call itself.
        bool resultado = true;
        NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Caught inside the lambda, so the detail is still left in the normal way and the
            // message can be compared afterwards.
            try {
                resultado = d.ExcluiSuperLinkCartao();
            } catch (const rtl::Exception& e) {
                erro = e.Message();
            }
        });
        if (erro.isEmpty()) { EXPECT_FALSE(resultado) << "always false"; }
        EXPECT_EQ(checkout_teste::Pedidos(acquirer), c.chamadas);
        // 'pre' in the table is short for the long refusal held in autorizado; the other rows
        // carry the full text or nothing.
        EXPECT_EQ(erro, QLatin1String(c.erro) == QLatin1String("pre") ? autorizado : QString::fromUtf8(c.erro));
        EXPECT_EQ(DoPedido("NVL(ID_LINK, '')", 1002).toString(), QString::fromUtf8(c.link));
        // In the deleted case the card situation turns to C and the history gains operation C with
        // status 5.
        if (!*c.link) {
            EXPECT_EQ(DoPedido("CARTAO_SITUACAO", 1002).toString(), "C");
            EXPECT_EQ(Valor("SELECT OPERACAO || '/' || STATUS FROM VELDA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE "
                            "SEQUENCIAL_PEDIDO = 1002")
                          .toString(),
                      "C/5");
        }
    }
}

TEST_F(FechamentoPedido, TheCardOrdersPaymentHistoryListsItsTransactions) {
    Sql("UPDATE VELDA_FIN.ESPECIE_COBRANCA SET TIPO = 'CT', TIPO_INTEGRACAO_API = '1' WHERE ID_ESPECIE_COBRANCA = 1");
    // Two rows belong to order 1002 and the third to order 1003, which must not be listed.
    Sql("INSERT INTO VELDA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, "
        "STATUS, VALOR, DATA, DATA_EVENTO) VALUES "
        "(1, 1002, 'A', 1, 918, TO_DATE('2024-03-11 09:00', 'YYYY-MM-DD HH24:MI'), TO_DATE('2024-03-11 09:00', "
        "'YYYY-MM-DD HH24:MI')), "
        "(2, 1002, 'P', 7, 918, TO_DATE('2024-03-11 09:30', 'YYYY-MM-DD HH24:MI'), TO_DATE('2024-03-11 09:30', "
        "'YYYY-MM-DD HH24:MI')), "
        "(3, 1003, 'C', 5, 10, TO_DATE('2024-03-11 09:00', 'YYYY-MM-DD HH24:MI'), NULL)");
    QStringList linhas;
    QString legenda;
    bool mostrou = false;
    // Registered before the detail opens, because the history is a modal screen opened over it by
    // the button.
    dialogs.OnModal("TF_HistoricoTransacaoPagamento", [&](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoTransacaoPagamento&>(f);
        mostrou = true;
        legenda = h.Caption();
        data::Query& Q = *h.Q_HistoricoTransacaoPagamento;
        // VALOR is read as display text, so the field's format is tested: 918 appears as 918,00.
        // The other two come out as words: A with status 1 becomes Pré-Autorização Crédito and
        // Pendente, P with 7 Consulta Pré-Autorização and Autorizado.
        for (Q.First(); !Q.Eof(); Q.Next())
            linhas << Q.FieldByName("OPERACAO")->AsString() + QLatin1Char('/') + Q.FieldByName("VALOR")->DisplayText() +
                          QLatin1Char('/') + Q.FieldByName("STATUS")->AsString();
        EXPECT_TRUE(h.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_HistoricoTransacaoPagamento.png")));
        return int(ui::mrCancel);
    });
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.btnSituacaoPagamento->Hint(), QString::fromUtf8("Consultar Histórico das Transações de Pagamento"));
        ASSERT_TRUE(ui::testing::UserClick(*d.btnSituacaoPagamento));
    });
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(legenda, QString::fromUtf8("Histórico Transação Pagamento"));
    EXPECT_EQ(linhas, (QStringList{QString::fromUtf8("Pré-Autorização Crédito/918,00/Pendente"),
                                   QString::fromUtf8("Consulta Pré-Autorização/918,00/Autorizado")}));
}

TEST_F(FechamentoPedido, TheMixGroupFollowsTheOrdersClosingStateAndIsHiddenOnADerivedOrder) {
    struct Caso {
        const char* nome;
        const char* preparo;
        bool grupo, calcular, editavel, previstaOk;
        const char* legenda;
    };
    // The statements are not undone between rounds: the third row leaves the forecast null, so the
    // fourth has to set it to 100 again. In these rows QuantidadePrevista_OK is false only for the
    // missing forecast.
    const Caso casos[] = {
        {"open: calculation and forecast open", "UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = 1052",
         true, true, true, true, "&Fechar"},
        {"closed: both locked", "UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1052", true, false,
         false, true, "&Reabrir"},
        {"no forecast yet", "UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, QUANTIDADE_PREVISTA = NULL WHERE SEQUENCIAL_PEDIDO = 1052",
         true, true, true, false, "&Fechar"},
        {"derived: the group is hidden",
         "UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, QUANTIDADE_PREVISTA = 100, SEQUENCIAL_PEDIDO_ORIGEM = 1005 WHERE "
         "SEQUENCIAL_PEDIDO = 1052",
         false, false, false, true, "&Fechar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString::fromUtf8(c.preparo));
        NoDetalhe("1052", [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.gbQtdeNegociadaMixProduto->Visible(), c.grupo);
            EXPECT_EQ(d.QuantidadePrevista_OK, c.previstaOk);
            EXPECT_EQ(d.B_FecharPedido->Caption(), QString::fromUtf8(c.legenda));
            // With the group hidden its controls are not compared, so the false values in the
            // derived row are never used for them.
            if (!c.grupo) return;
            EXPECT_EQ(d.btnCalcular->Enabled(), c.calcular);
            EXPECT_EQ(d.edtQuantidadePrevista->ReadOnly(), !c.editavel);
            EXPECT_EQ(d.edtQuantidadePrevista->Color(), c.editavel ? ui::clWindow : ui::clBtnFace);
        });
    }
}

TEST_F(FechamentoPedido, ReopeningAnOrderOfTheLoadingListBeingEditedKeepsNovoDisabled) {
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = 'DEMO'");
    for (const bool romaneio : {false, true}) {
        SCOPED_TRACE(romaneio ? "from the loading list" : "from the order list");
        // Both rounds need a closed order, or the click would close it instead of reopening it.
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1005");
        bool novo = !romaneio;
        NoDetalhe("1005", [&](TF_DigitacaoPedidoDetalhe& d) {
            // Set by hand on the open detail, in place of opening it from the invoicing screen; it
            // must come before the click, which decides whether B_Novo is enabled.
            d.FEdicaoDoRomaneio = romaneio;
            ui::testing::UserClick(*d.B_FecharPedido);
            EXPECT_EQ(d.B_FecharPedido->Caption(), "&Fechar");
            novo = d.B_Novo->Enabled();
        });
        EXPECT_EQ(novo, !romaneio);
    }
}

}  // namespace
