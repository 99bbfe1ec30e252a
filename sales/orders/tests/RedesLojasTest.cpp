// "Redes Lojas", opened by "Destinos" on the distribution tab of the demo's order 1701 of client 1005, a
// branch of the Boi Gordo chain (08_distribuicao_cortes.sql): 1234 and 1235 hold slots 1 and 2 of both items'
// rows; 1005, 1236 (blocked once, released since) and 1237 (blocked) are the chain's other stores.

#include <QDir>
#include <QFile>
#include <functional>

#include "core/U_Erro.h"
#include "platform/data/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "core/C_Global_Form.h"
#include "sales/orders/U_DigitacaoPedidoDetalhesRedeLojas.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

const char* const kBloqueado = "ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.";
const char* const kCinquenta = "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.";

class RedesLojas : public PedidoTeste {
  protected:
    void SetUp() override {
        PedidoTeste::SetUp();
        CarregaDemo({"/demo/03_itens_pedido.sql", "/demo/08_distribuicao_cortes.sql"});
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0");
        CapturaErros(true);
    }
    void TearDown() override {
        LiberaErros();
        PedidoTeste::TearDown();
    }

    // The dialog opened by "Destinos" on order 1701's tab; `usa` acts on it and says how it is left.
    void Destinos(const std::function<void(TF_DigitacaoPedidoDetalhesRedeLojas&)>& usa,
                  const std::function<void(TF_DigitacaoPedidoDetalhe&)>& depois = {}) {
        bool mostrou = false;
        NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.tabDistribuicaoRede));
            dialogs.OnModal(QStringLiteral("TF_DigitacaoPedidoDetalhesRedeLojas"), [&](ui::Form& f) {
                mostrou = true;
                usa(static_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(f));
                return int(f.ModalResult());
            });
            ASSERT_TRUE(ui::testing::UserClick(*d.btnDestinos));
            if (depois) depois(d);
        });
        EXPECT_TRUE(mostrou);
    }
    // The stores listed, in the grid's order: "code:tick:situation".
    static QStringList Lojas(TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        QStringList l;
        auto* v = f.cxGridRedesLojasDBTV;
        for (int i = 0; i < v->ViewData.RecordCount(); ++i) {
            const int r = v->ViewData.Records(i).RecordIndex();
            auto valor = [&](const char* campo) { return v->Core()->Rows()->Value(r, QLatin1String(campo)).toString(); };
            l << valor("CODIGO_CLIENTE") + u':' + valor("SELECIONADO") + u':' + valor("DESCRICAO_SIT_CLIENTE");
        }
        return l;
    }
    // A click in the tick of a store's row.
    static void Marca(TF_DigitacaoPedidoDetalhesRedeLojas& f, int loja) {
        auto* v = f.cxGridRedesLojasDBTV;
        for (int i = 0; i < v->ViewData.RecordCount(); ++i)
            if (v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), "CODIGO_CLIENTE").toInt() == loja) {
                EXPECT_TRUE(ui::testing::UserClickCell(*v->Core(), i, 0));
                return;
            }
        ADD_FAILURE() << "store " << loja << " not listed";
    }
    // Store/quantity of slots 1 to 5 of an item's row, "-" for an empty one.
    QString Slots(int item) {
        QStringList l;
        for (int n = 1; n <= 5; ++n) {
            const QVariant loja = Valor(QStringLiteral("SELECT CODIGO_CLIENTE_%1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                                       "WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                                            .arg(n)
                                            .arg(item));
            const QVariant qtd = Valor(QStringLiteral("SELECT QUANTIDADE_%1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE "
                                                      "WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                                           .arg(n)
                                           .arg(item));
            l << (loja.isNull() ? QStringLiteral("-") : loja.toString()) + u'/' +
                     (qtd.isNull() ? QStringLiteral("-") : QString::number(qtd.toDouble()).replace(u'.', u','));
        }
        return l.join(u' ');
    }
    QString Linhas() { return Slots(5701) + QStringLiteral(" | ") + Slots(5702); }
};

TEST_F(RedesLojas, ListsTheChainWithTheStoresInTheDistributionFirstAndTicked) {
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        EXPECT_EQ(f.Caption(), "Redes Lojas");
        EXPECT_EQ(Lojas(f), (QStringList{"1234:1:Desbloqueado", "1235:1:Desbloqueado", "1005:0:Desbloqueado",
                                         "1236:0:Desbloqueado", "1237:0:Bloqueado"}));
        EXPECT_EQ(f.qtdeAdicionada, 2);
        EXPECT_EQ(f.B_Adicionar->Caption(), "&Confirmar");
        EXPECT_EQ(f.B_Adicionar->Hint(), "Adicionar Lojas Selecionadas");
        EXPECT_LT(f.B_Adicionar->Left(), f.B_Sair->Left());
        // A blocked store is drawn in red, the others in black.
        auto* v = f.cxGridRedesLojasDBTV;
        EXPECT_EQ(v->CellCanvas(4, 2).Font.Color, ui::clRed);
        EXPECT_EQ(v->CellCanvas(3, 2).Font.Color, ui::clBlack);
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalhesRedeLojas.png")));
        ui::testing::UserClick(*f.B_Sair);
    });
}

TEST_F(RedesLojas, AHeadOfficeOrderingListsTheStoresThatNameItsCnpjAndAClientOutsideAnyChainNone) {
    // The dialog reads the ordering client from the stored order: the head office 1004 names no head office of
    // its own, its CNPJ is the chain's; 1001 belongs to no chain, and confirming its empty list deletes the
    // order's distribution.
    struct Caso {
        int cliente;
        int lojas;
        int marcadas;
        bool confirma;
    };
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        for (const Caso& c : {Caso{1004, 5, 2, false}, Caso{1001, 0, 0, true}}) {
            SCOPED_TRACE(c.cliente);
            Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET CODIGO_CLIENTE = %1 WHERE SEQUENCIAL_PEDIDO = 1701").arg(c.cliente));
            auto* f = CriaForm<TF_DigitacaoPedidoDetalhesRedeLojas>(&d);
            dialogs.OnModal(QStringLiteral("TF_DigitacaoPedidoDetalhesRedeLojas"), [&](ui::Form&) {
                EXPECT_EQ(Lojas(*f).size(), c.lojas);
                EXPECT_EQ(f->qtdeAdicionada, c.marcadas);
                ui::testing::UserClick(c.confirma ? *f->B_Adicionar : *f->B_Sair);
                return int(f->ModalResult());
            });
            f->ShowModal();
            f->Free();
        }
    });
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN (5701, 5702)"), 0);
}

TEST_F(RedesLojas, ABlockedStoreCannotBeTickedAndTheTickReturns) {
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        Marca(f, 1237);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(kBloqueado));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(Lojas(f).last(), "1237:0:Bloqueado");
        EXPECT_EQ(f.qtdeAdicionada, 2);
        // The store released since its blocking may be ticked.
        dialogs.ClearCalls();
        Marca(f, 1236);
        EXPECT_EQ(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(f.qtdeAdicionada, 3);
        ui::testing::UserClick(*f.B_Sair);
    });
    // "&Sair" wrote nothing.
    EXPECT_EQ(Linhas(), "1234/4 1235/6 -/- -/- -/- | 1234/10,5 1235/8 -/- -/- -/-");
}

TEST_F(RedesLojas, ABlockedStoreAlreadyInTheDistributionStaysTickedAndMayBeUnticked) {
    Sql("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 1237 WHERE SEQUENCIAL_ITEM_PEDIDO = 5701");
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        EXPECT_EQ(Lojas(f)[2], "1237:1:Bloqueado");
        Marca(f, 1237);
        EXPECT_EQ(Lojas(f)[2], "1237:0:Bloqueado");
        EXPECT_EQ(f.qtdeAdicionada, 2);
        Marca(f, 1237);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(kBloqueado));
        EXPECT_EQ(Lojas(f)[2], "1237:0:Bloqueado");
        ui::testing::UserClick(*f.B_Sair);
    });
}

TEST_F(RedesLojas, NewStoresTakeTheLowestFreeSlotsAndAStoreTakenOutLeavesWithItsQuantities) {
    // Slot 3 holds a store that is not of the chain: it keeps its slot and its quantities.
    Sql("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 1002, QUANTIDADE_3 = 1 "
        "WHERE SEQUENCIAL_ITEM_PEDIDO IN (5701, 5702)");
    Sql("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE_2 = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5701");
    // An item posted before the distribution had no row yet.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, VALOR_UNITARIO) VALUES (5703, 1701, 102, 'P', 12, "
        "12, 0, 38.9)");
    Destinos(
        [&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
            Marca(f, 1234);  // out
            Marca(f, 1005);  // in
            Marca(f, 1236);  // in
            EXPECT_EQ(f.qtdeAdicionada, 3);
            ui::testing::UserClick(*f.B_Adicionar);
            EXPECT_NE(f.ModalResult(), ui::mrNone);  // closed
        },
        [&](TF_DigitacaoPedidoDetalhe& d) {
            // The grid shows the new stores at once.
            QStringList titulos;
            for (int n = 1; n <= 4; ++n)
                if (d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1]->Visible())
                    titulos << d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1]->Caption();
            EXPECT_EQ(titulos, (QStringList{"1005\rBoi Gordo D", "1235\rLOJA JARDIM", "1002\rAcougue Cen",
                                            "1236\rLOJA TIRADE"}));
        });
    EXPECT_EQ(Linhas(), "1005/- 1235/5 1002/1 1236/- -/- | 1005/- 1235/8 1002/1 1236/- -/-");
    EXPECT_EQ(Slots(5703), "1005/- 1235/- 1002/- 1236/- -/-");
}

TEST_F(RedesLojas, WithNoFreeSlotTheConfirmationWritesNothing) {
    // Slots 3 to 50 are held by a store outside the chain.
    QStringList sets;
    for (int n = 3; n <= 50; ++n) sets << QStringLiteral("CODIGO_CLIENTE_%1 = 1002").arg(n);
    Sql(QStringLiteral("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1 WHERE SEQUENCIAL_ITEM_PEDIDO IN (5701, 5702)")
            .arg(sets.join(", ")));
    const QString antes = Linhas();
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        Marca(f, 1005);
        dialogs.ClearCalls();
        ui::testing::UserClick(*f.B_Adicionar);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(kCinquenta));
        // The dialog stays for the user to choose again.
        EXPECT_TRUE(f.Visible());
        ui::testing::UserClick(*f.B_Sair);
    });
    EXPECT_EQ(Linhas(), antes);
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE CODIGO_CLIENTE_1 = 1005 OR CODIGO_CLIENTE_2 = 1005"), 0);
}

TEST_F(RedesLojas, AFiftyFirstStoreIsRefusedUntilOneIsUnticked) {
    // 47 more stores of the chain: 1005, 1236 and 46 of them make 50 with the two already chosen.
    for (int i = 1; i <= 47; ++i)
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, "
                           "TIPO_PESSOA) VALUES (%1, 'Rede Boi Gordo Supermercados S/A', 'LOJA %1', '667778880%2', "
                           "'66777888000181', 'J')")
                .arg(3000 + i)
                .arg(10000 + i));
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        for (int loja : {1005, 1236}) Marca(f, loja);
        for (int i = 1; i <= 46; ++i) Marca(f, 3000 + i);
        EXPECT_EQ(f.qtdeAdicionada, 50);
        EXPECT_EQ(dialogs.LastMessage(), nullptr);
        auto marcada = [&](int loja) { return Lojas(f).filter(QStringLiteral("%1:").arg(loja)).value(0).section(u':', 1, 1); };
        Marca(f, 3047);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(kCinquenta));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(marcada(3047), "0");
        EXPECT_EQ(f.qtdeAdicionada, 50);
        // Unticking one first lets it in.
        dialogs.ClearCalls();
        Marca(f, 3046);
        EXPECT_EQ(f.qtdeAdicionada, 49);
        Marca(f, 3047);
        EXPECT_EQ(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(marcada(3047), "1");
        EXPECT_EQ(f.qtdeAdicionada, 50);
        ui::testing::UserClick(*f.B_Sair);
    });
}

TEST_F(RedesLojas, UntickingEveryStoreAndConfirmingDeletesTheDistributionRows) {
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) {
        Marca(f, 1234);
        Marca(f, 1235);
        EXPECT_EQ(f.qtdeAdicionada, 0);
        ui::testing::UserClick(*f.B_Adicionar);
    });
    // The rows went; the tab's refresh after the dialog gives each item an empty one again.
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE ID_PEDIDO_DISTRIBUICAO_REDE IN (1, 2)"), 0);
    EXPECT_EQ(Linhas(), "-/- -/- -/- -/- -/- | -/- -/- -/- -/- -/-");
    // The order stays marked for distribution.
    EXPECT_EQ(Valor("SELECT DISTRIBUICAO_REDE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1701").toInt(), 1);
}

TEST_F(RedesLojas, ConfirmingWithoutChangesOnlyAddsTheMissingRows) {
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, VALOR_UNITARIO) VALUES (5703, 1701, 102, 'P', 12, "
        "12, 0, 38.9)");
    Destinos([&](TF_DigitacaoPedidoDetalhesRedeLojas& f) { ui::testing::UserClick(*f.B_Adicionar); });
    EXPECT_EQ(Linhas(), "1234/4 1235/6 -/- -/- -/- | 1234/10,5 1235/8 -/- -/- -/-");
    EXPECT_EQ(Slots(5703), "1234/- 1235/- -/- -/- -/-");
}

}  // namespace
