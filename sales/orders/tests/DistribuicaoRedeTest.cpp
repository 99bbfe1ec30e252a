// Chain-store distribution on the order detail: the "Distribuição Rede" tab of the demo's distributed order
// 1701 (08_distribuicao_cortes.sql): COSTELA item 5701 (10 units, 4 to store 1234 LOJA CENTRO NORTE, 6 to
// 1235 LOJA JARDIM DOS ESTADOS) and PICANHA item 5702 (25,5 kg). The quantity cells as the user types them,
// the store columns built when the tab is activated, the box, and the two predicates.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>

#include "core/U_Erro.h"
#include "platform/data/Field.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

const char* const kExcedido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.";

class DistribuicaoRede : public PedidoTeste {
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

    // The order's distribution tab, shown by a click on it.
    static void AbreAba(TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.tabDistribuicaoRede->TabVisible());
        ASSERT_TRUE(ui::testing::UserSelectTab(*d.PageControl1, *d.tabDistribuicaoRede));
    }
    static ui::GridCore& Grade(TF_DigitacaoPedidoDetalhe& d) { return *d.cxGridDistribuicaoRedeDBBTV->Core(); }
    // The grid row of an item.
    static int Linha(TF_DigitacaoPedidoDetalhe& d, int item) {
        auto* v = d.cxGridDistribuicaoRedeDBBTV;
        for (int i = 0; i < v->ViewData.RecordCount(); ++i)
            if (v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), "SEQUENCIAL_ITEM_PEDIDO").toInt() == item)
                return i;
        ADD_FAILURE() << "no row of item " << item;
        return -1;
    }
    // The visible position of the quantity column of slot n (-1: hidden).
    static int Coluna(TF_DigitacaoPedidoDetalhe& d, int n) {
        auto* v = d.cxGridDistribuicaoRedeDBBTV;
        for (int i = 0; i < v->VisibleColumnCount(); ++i)
            if (v->VisibleColumns(i) == d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1]) return i;
        return -1;
    }
    // Types into the cell of an item and slot as the user does: F2 opens its editor on the value, which is
    // replaced by the text (none: the cell is emptied), and Enter accepts it.
    void Digita(TF_DigitacaoPedidoDetalhe& d, int item, int n, const QString& texto) {
        const int coluna = Coluna(d, n);
        ASSERT_GE(coluna, 0) << "slot " << n << " has no column";
        ui::GridCore& g = Grade(d);
        ASSERT_TRUE(ui::testing::UserClickCell(g, Linha(d, item), coluna));
        QTest::keyClick(g.Table(), Qt::Key_F2);
        QWidget* editor = nullptr;
        for (QWidget* w : g.Table()->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(g.Table())) editor = w;
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Slots 1 to 3 of an item's row as stored ("" when empty).
    QString Quantidades(int item) {
        QStringList l;
        for (int n = 1; n <= 3; ++n) {
            const QVariant v = Valor(QStringLiteral("SELECT QUANTIDADE_%1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                                                    "SEQUENCIAL_ITEM_PEDIDO = %2")
                                         .arg(n)
                                         .arg(item));
            l << (v.isNull() ? QString() : QString::number(v.toDouble()).replace(u'.', u','));
        }
        return l.join(u'/');
    }
    QVariant Loja(int item, int n) {
        return Valor(QStringLiteral("SELECT CODIGO_CLIENTE_%1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE "
                                    "SEQUENCIAL_ITEM_PEDIDO = %2")
                         .arg(n)
                         .arg(item));
    }
};

// An item of 10 with 4 and 6 in slots 1 and 2, and a third store in slot 3.
TEST_F(DistribuicaoRede, ACellIsRefusedWhenTheRowWouldPassTheItemsQuantity) {
    Sql("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 1236 WHERE SEQUENCIAL_ITEM_PEDIDO = 5701");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        struct Passo {
            const char* nome;
            int slot;
            const char* digitado;
            bool recusado;
            const char* gravado;  // slots 1/2/3 in the database afterwards
        };
        const Passo passos[] = {
            {"1 in slot 3 makes 11", 3, "1", true, "4/6/"},
            {"slot 2 down to 5", 2, "5", false, "4/5/"},
            {"then 1 in slot 3 makes 10, the quantity itself", 3, "1", false, "4/5/1"},
            {"0,5 more is too much", 1, "4,5", true, "4/5/1"},
            {"an empty cell counts 0", 1, "", false, "/5/1"},
            {"no negative quantity", 2, "-2", true, "/5/1"},
            {"decimals up to the quantity", 1, "3,999", false, "3,999/5/1"},
        };
        for (const Passo& p : passos) {
            SCOPED_TRACE(p.nome);
            erros.clear();
            Digita(d, 5701, p.slot, QString::fromUtf8(p.digitado));
            if (p.recusado) {
                ASSERT_EQ(erros.size(), 1);
                if (p.slot != 2) { EXPECT_EQ(erros.front(), QString::fromUtf8(kExcedido)); }
            } else {
                EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
                // Posted and written at once; Enter went on to the next cell.
                EXPECT_EQ(d.Q_ItemDistribuicaoRede->State(), data::dsBrowse);
                if (p.slot < 3) {
                    EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTV->Controller.FocusedColumn(),
                              d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[p.slot]);
                }
            }
            EXPECT_EQ(Quantidades(5701), QString::fromUtf8(p.gravado));
        }
        // The row shows the total it was written with.
        ASSERT_TRUE(d.Q_ItemDistribuicaoRede->Locate("SEQUENCIAL_ITEM_PEDIDO", 5701));
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->AsFloat(), 9.999);
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->DisplayText(), "9,999");
    });
}

TEST_F(DistribuicaoRede, ARowAlreadyAboveItsQuantityTakesOnlyAChangeThatBringsItBack) {
    // The item lost 2 units after its 10 were distributed.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 8 WHERE SEQUENCIAL_ITEM_PEDIDO = 5701");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        Digita(d, 5701, 2, "5");
        EXPECT_EQ(erros, QStringList{QString::fromUtf8(kExcedido)});
        EXPECT_EQ(Quantidades(5701), "4/6/");
        erros.clear();
        Digita(d, 5701, 2, "4");
        EXPECT_TRUE(erros.isEmpty());
        EXPECT_EQ(Quantidades(5701), "4/4/");
        // The weight item holds kilograms: 25,5 of them.
        Digita(d, 5702, 2, "15");
        EXPECT_TRUE(erros.isEmpty());
        EXPECT_EQ(Quantidades(5702), "10,5/15/");
        Digita(d, 5702, 2, "15,001");
        EXPECT_EQ(erros, QStringList{QString::fromUtf8(kExcedido)});
    });
}

// An accepted cell's row is written at once and committed with it: nothing of it is held while the clerk
// goes on, and the detail left without saving keeps it.
TEST_F(DistribuicaoRede, AnAcceptedCellIsWrittenAtOnceAndHoldsNothing) {
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        Digita(d, 5701, 2, "5");
        EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
        EXPECT_EQ(Quantidades(5701), "4/5/");
        EXPECT_FALSE(hostdb::holdsWriteTransaction(*conexao));
    });
    EXPECT_EQ(Quantidades(5701), "4/5/");
}

// 5,1 and 16,1 distribute an item of 21,2 kg: the row's sum is 21,2, not the binary 21,200000000000003.
TEST_F(DistribuicaoRede, StoreQuantitiesThatAddUpToTheItemsQuantityAreAccepted) {
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE = 21.2 WHERE SEQUENCIAL_ITEM_PEDIDO = 5702");
    Sql("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET QUANTIDADE_1 = 5.1, QUANTIDADE_2 = NULL WHERE "
        "SEQUENCIAL_ITEM_PEDIDO = 5702");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        Digita(d, 5702, 2, "16,101");
        EXPECT_EQ(erros, QStringList{QString::fromUtf8(kExcedido)});
        EXPECT_EQ(Quantidades(5702), "5,1//");
        erros.clear();
        Digita(d, 5702, 2, "16,1");
        EXPECT_TRUE(erros.isEmpty()) << erros.join(" | ").toStdString();
        EXPECT_EQ(Quantidades(5702), "5,1/16,1/");
        ASSERT_TRUE(d.Q_ItemDistribuicaoRede->Locate("SEQUENCIAL_ITEM_PEDIDO", 5702));
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->FieldByName("TOTAL_DISTRIBUIDO")->AsFloat(), 21.2);
    });
}

TEST_F(DistribuicaoRede, TheTabShowsAColumnPerStoreUnderItsCodeAndTradeName) {
    // Store 1236 is in slot 3 of the PICANHA's row only: it is spread to every row first.
    Sql("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_3 = 1236 WHERE SEQUENCIAL_ITEM_PEDIDO = 5702");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        EXPECT_EQ(Loja(5701, 3).toInt(), 1236);
        auto* v = d.cxGridDistribuicaoRedeDBBTV;
        QStringList titulos;
        for (int i = 0; i < v->VisibleColumnCount(); ++i) titulos << v->VisibleColumns(i)->Caption();
        EXPECT_EQ(titulos, (QStringList{"Produto", "Descrição", "Qtde", "Peso", "Und.", "Total   Distribuido",
                                        "1234\rLOJA CENTRO", "1235\rLOJA JARDIM", "1236\rLOJA TIRADE"}));
        EXPECT_TRUE(v->BandVisible(d.bandaDistribuicao));
        EXPECT_EQ(v->BandWidth(d.bandaDistribuicao), 240);
        EXPECT_EQ(v->BandWidth(d.bandaProduto), 531);
        EXPECT_FALSE(v->OptionsView.ColumnAutoWidth);
        // The fixed columns: the COSTELA counts its 10 units, 2,5 kg each; the PICANHA's 25,5 kg are 8,5 pieces
        // of 3 kg.
        const int costela = Linha(d, 5701), picanha = Linha(d, 5702);
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(costela).RecordIndex(), 2), "10");
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(costela).RecordIndex(), 3), "25,000");
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(costela).RecordIndex(), 4), "UN");
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(picanha).RecordIndex(), 2), "8,5");
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(picanha).RecordIndex(), 4), "KG");
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(picanha).RecordIndex(), 3), "25,500");
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalhe_DistribuicaoRede.png")));
    });
}

TEST_F(DistribuicaoRede, AWeightItemWithoutAnyWeightCountsOneUnit) {
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET PESO_MEDIO_ESTOQUE = NULL WHERE SEQUENCIAL_ITEM_PEDIDO = 5702");
    Sql("UPDATE VELDA_VEN.PRODUTO SET PESO_LIQUIDO = NULL WHERE SEQUENCIAL_PRODUTO = 101");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        auto* v = d.cxGridDistribuicaoRedeDBBTV;
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(Linha(d, 5702)).RecordIndex(), 2), "1");
    });
}

TEST_F(DistribuicaoRede, ItemsWithoutARowGetOneWithTheStoresAlreadyChosen) {
    // An item posted before the order was distributed has no row yet.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, VALOR_UNITARIO) VALUES (5703, 1701, 102, 'P', 12, "
        "12, 0, 38.9)");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 5703"), 1);
        EXPECT_EQ(Loja(5703, 1).toInt(), 1234);
        EXPECT_EQ(Loja(5703, 2).toInt(), 1235);
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->RecordCount(), 3);
    });
}

TEST_F(DistribuicaoRede, ACancelledOrderGetsItsMissingRowsButKeepsItsSlots) {
    // Order 1703 stands cancelled; its new item has no row, and its store of slot 2 is in no other row.
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_ORIGINAL, EXPEDIDO, VALOR_UNITARIO) VALUES (5722, 1703, 102, 'P', 12, "
        "12, 0, 38.9)");
    NoDetalhe("1703", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.tabDistribuicaoRede->TabVisible());
        d.atualizaDistribuicaoRede();
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO = 5722"), 1);
        EXPECT_TRUE(Loja(5722, 1).isNull());
        EXPECT_TRUE(Loja(5722, 2).isNull());
    });
}

TEST_F(DistribuicaoRede, AnOrderWithoutItemsShowsAnEmptyGrid) {
    Sql("DELETE FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE");
    Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1701");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        AbreAba(d);
        EXPECT_TRUE(d.Q_ItemDistribuicaoRede->IsEmpty());
        EXPECT_FALSE(d.cxGridDistribuicaoRedeDBBTV->BandVisible(d.bandaDistribuicao));
        EXPECT_EQ(Coluna(d, 1), -1);
    });
}

TEST_F(DistribuicaoRede, UntickingTheBoxHidesTheTabAndSavingDeletesTheOrdersRows) {
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.ckbDistribuicaoRede->Checked());
        ASSERT_TRUE(d.ckbDistribuicaoRede->Enabled());
        ASSERT_TRUE(ui::testing::UserClick(*d.ckbDistribuicaoRede));
        EXPECT_EQ(d.MainTable->FieldByName("DISTRIBUICAO_REDE")->AsInteger(), 0);
        EXPECT_FALSE(d.tabDistribuicaoRede->TabVisible());
        EXPECT_FALSE(d.Q_ItemDistribuicaoRede->Active());
        // Not before the save.
        EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN (5701, 5702)"), 2);
        dialogs.Answer(ui::mrNo);  // "Fechar o pedido?"
        ui::testing::UserClick(*d.B_Grava);
    });
    EXPECT_EQ(Conta("VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE SEQUENCIAL_ITEM_PEDIDO IN (5701, 5702)"), 0);
    EXPECT_EQ(Valor("SELECT DISTRIBUICAO_REDE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1701").toInt(), 0);
}

TEST_F(DistribuicaoRede, TickingTheBoxShowsTheTabOfAnOrderOfTheChain) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET DISTRIBUICAO_REDE = 0 WHERE SEQUENCIAL_PEDIDO = 1701");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_FALSE(d.tabDistribuicaoRede->TabVisible());
        ASSERT_TRUE(ui::testing::UserClick(*d.ckbDistribuicaoRede));
        EXPECT_EQ(d.MainTable->FieldByName("DISTRIBUICAO_REDE")->AsInteger(), 1);
        EXPECT_TRUE(d.tabDistribuicaoRede->TabVisible());
        EXPECT_TRUE(d.Q_ItemDistribuicaoRede->Active());
    });
}

TEST_F(DistribuicaoRede, ThePredicatesTellOriginAndGeneratedOrdersApart) {
    struct Caso {
        const char* pedido;
        bool possui, gerado;
    };
    // 1703 generated 1702; 1701 generated nothing yet; 1002 is no distribution at all.
    for (const Caso& c : {Caso{"1703", true, false}, Caso{"1702", false, true}, Caso{"1701", false, false},
                          Caso{"1002", false, false}}) {
        SCOPED_TRACE(c.pedido);
        NoDetalhe(c.pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            EXPECT_EQ(d.possuiPedidosDistribuidos(), c.possui);
            EXPECT_EQ(d.pedidoGeradoDistribuicao(), c.gerado);
            // A generated order's box cannot be ticked.
            if (c.gerado) { EXPECT_FALSE(d.ckbDistribuicaoRede->Enabled()); }
        });
    }
}

TEST_F(DistribuicaoRede, AClosedOrdersCellsAreReadOnly) {
    Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1701");
    NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
        d.atualizaDistribuicaoRede();
        EXPECT_FALSE(d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[0]->Options.Editing());
    });
}

}  // namespace
