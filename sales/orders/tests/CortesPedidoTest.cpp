// Cuts of order items: "Cortar Produto do Pedido" on the current item of the order detail, and "Lista de Cortes
// de Produtos" with its filter, selection, discard and recovery. Company 1 cuts automatically here.
//
// The demo (08_distribuicao_cortes.sql): client 1005's order 1704 had its COSTELA item 5741 cut whole (10 units
// of 2,5 kg) and its PICANHA item 5742 cut by 10,2 kg (3 kg a piece), both pending, and its ALCATRA cut
// discarded; order 1701 (COSTELA 5701, 10 units; PICANHA 5702, 25,5 kg) has 2 kg of its PICANHA cut. Company
// 1 has 6 boxes of COSTELA (15 kg) in stock and, for these tests, 4 boxes of PICANHA (80 kg).

#include <QDir>
#include <QFile>
#include <functional>

#include "core/U_Erro.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/U_DigitacaoPedidoCorteProduto.h"
#include "sales/orders/U_DigitacaoPedidoListaCortesProdutos.h"
#include "sales/orders/tests/PedidoTeste.h"

namespace {

class CortesPedido : public PedidoTeste {
  protected:
    void SetUp() override {
        PedidoTeste::SetUp();
        CarregaDemo({"/demo/03_itens_pedido.sql", "/demo/08_distribuicao_cortes.sql"});
        Sql("UPDATE VELDA_VEN.PARAMETROS SET EMITIR_ALERTA_PEDIDO_PENDENTE = 0, VALIDAR_DUPLICIDADE_PEDIDO = 0, "
            "CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
        Estoque(101, 4, 20);
        CapturaErros(true);
    }
    void TearDown() override {
        LiberaErros();
        PedidoTeste::TearDown();
    }
    // Boxes of a product in company 1's stock, of `quilos` each.
    void Estoque(int produto, int caixas, double quilos) {
        for (int i = 0; i < caixas; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                               "CODIGO_EMPRESA, CANCELADO, EXPEDIDO) VALUES (%1, %2, %3, 1, 0, 0)")
                    .arg(++lote)
                    .arg(produto)
                    .arg(quilos));
    }
    QString Item(int item, const char* colunas) {
        auto st = conexao->prepare(QStringLiteral("SELECT %1 FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = %2")
                                       .arg(QLatin1String(colunas))
                                       .arg(item));
        st->execute();
        QStringList l;
        if (st->next())
            for (int i = 0; i < st->columnCount(); ++i) {
                const QVariant v = st->value(i);
                l << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
        return l.join(u'|');
    }
    // The detail of an order with the item `item` current.
    void NoItem(const QString& pedido, int item, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& usa) {
        NoDetalhe(pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", item));
            usa(d);
        });
    }
    // "Cortar Produto do Pedido" on the current item; `corta` acts on the form while it is shown.
    bool Corte(TF_DigitacaoPedidoDetalhe& d, const std::function<void(TF_DigitacaoPedidoCorteProduto&)>& corta) {
        bool mostrou = false;
        dialogs.OnModal(QStringLiteral("TF_DigitacaoPedidoCorteProduto"), [&](ui::Form& f) {
            mostrou = true;
            corta(static_cast<TF_DigitacaoPedidoCorteProduto&>(f));
            if (f.ModalResult() == ui::mrNone) ui::testing::UserClick(*static_cast<TF_DigitacaoPedidoCorteProduto&>(f).B_Sair);
            return int(f.ModalResult());
        });
        EXPECT_TRUE(ui::testing::UserClick(*d.btnCortarProdutoPedido));
        return mostrou;
    }
    static void Preenche(TF_DigitacaoPedidoCorteProduto& f, const QString& quantidade, const QString& justificativa) {
        if (!quantidade.isEmpty()) {
            ui::testing::UserFocus(*f.nedtQtdeCortar);
            f.nedtQtdeCortar->SelectAll();
            ui::testing::UserType(*f.nedtQtdeCortar, quantidade);
        }
        if (!justificativa.isEmpty()) ui::testing::UserType(*f.mmJustificativa, justificativa);
    }
    int lote = 96000;
};

TEST_F(CortesPedido, AnItemBeingShippedCannotBeCut) {
    // Item 5103 of order 1051 has weighed batch lines.
    NoItem("1051", 5103, [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.btnCortarProdutoPedido->Visible());
        dialogs.ClearCalls();
        // No cut form is scripted: one shown would fail the test.
        EXPECT_TRUE(ui::testing::UserClick(*d.btnCortarProdutoPedido));
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text,
                  QString::fromUtf8("ATENÇÃO: O produto 101 - PICANHA BOVINA RESFRIADA encontra-se em expedição! Não "
                                    "será possível realizar o corte de produtos."));
        EXPECT_EQ(dialogs.Calls()[0].type, ui::mtInformation);
    });
}

TEST_F(CortesPedido, TheCutIsCheckedInOrderAndWritesTheCutWithItsDateUserAndReason) {
    // Original 100, 30 already cut (5 of them taken back), 70 left.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_ORIGINAL = 100, QUANTIDADE = 70, QUANTIDADE_CORTE = 30, "
        "QUANTIDADE_RESGATADA = 5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5102");
    const QString antes = Item(5102, "QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, DATA_CORTE");
    conexao->packageState(hostdb::routines::kReplicationCalls) = QStringList();
    NoItem("1051", 5102, [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(Corte(d, [&](TF_DigitacaoPedidoCorteProduto& f) {
            EXPECT_EQ(f.Caption(), "Cortar Produto do Pedido");
            EXPECT_EQ(f.lblProduto->Caption(), "101 - PICANHA BOVINA RESFRIADA");
            EXPECT_EQ(f.lblQuantidade->Caption(), "70,000 QUILOS");
            EXPECT_EQ(f.lblQuantidadeOriginal->Caption(), "100,000 QUILOS");
            EXPECT_EQ(f.lblQuantidadeCortada->Caption(), "30,000 QUILOS");
            EXPECT_EQ(f.nedtQtdeCortar->Decimals(), 3);
            struct Passo {
                const char* quantidade;
                const char* justificativa;
                const char* texto;
                ui::TMsgDlgType tipo;
            };
            const Passo passos[] = {
                {"", "", "A quantidade à cortar deve ser maior que zero!", ui::mtInformation},
                {"71", "", "A Justificativa deve ser preenchida!", ui::mtInformation},
                {"", "Cliente reduziu o pedido", "Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                                                 "Quantidade Original do item do pedido!",
                 ui::mtWarning},
            };
            for (const Passo& p : passos) {
                SCOPED_TRACE(p.texto);
                Preenche(f, QString::fromUtf8(p.quantidade), QString::fromUtf8(p.justificativa));
                dialogs.ClearCalls();
                ui::testing::UserClick(*f.btnCortarProduto);
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(p.texto));
                EXPECT_EQ(dialogs.LastMessage()->type, p.tipo);
                if (p.tipo == ui::mtInformation && QByteArray(p.quantidade) == "71") {
                    EXPECT_TRUE(f.mmJustificativa->Focused());
                }
                EXPECT_EQ(f.ModalResult(), ui::mrNone);
                EXPECT_EQ(Item(5102, "QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, DATA_CORTE"), antes);
            }
            Preenche(f, "70", "");
            ui::testing::UserClick(*f.btnCortarProduto);
            EXPECT_NE(f.ModalResult(), ui::mrNone);
        }));
        // The detail reads its items again.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 5102));
        EXPECT_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(), 0);
    });
    EXPECT_EQ(Item(5102, "QUANTIDADE, QUANTIDADE_CORTE, QUANTIDADE_RESGATADA, EXPEDIDO, USUARIO_CORTE, JUSTIFICATIVA_CORTE"),
              "0|100|0|1|DEMO|Cliente reduziu o pedido");
    EXPECT_EQ(Valor("SELECT DATA_CORTE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5102").toDateTime(),
              QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
    EXPECT_EQ(conexao->packageState(hostdb::routines::kReplicationCalls).toStringList(),
              (QStringList{"ENABLE", "DISABLE"}));
}

TEST_F(CortesPedido, AWeightItemTakesDecimalsAndAUnitItemWholeNumbers) {
    NoItem("1051", 5102, [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(Corte(d, [&](TF_DigitacaoPedidoCorteProduto& f) {
            Preenche(f, "2,5", "Pecas fora do padrao");
            // Enter with both filled in cuts.
            ui::testing::PressKey(*f.mmJustificativa, Qt::Key_Return);
            EXPECT_NE(f.ModalResult(), ui::mrNone);
        }));
    });
    EXPECT_EQ(Item(5102, "QUANTIDADE, QUANTIDADE_CORTE, EXPEDIDO"), "23|2.5|0");
    NoItem("1051", 5101, [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(Corte(d, [&](TF_DigitacaoPedidoCorteProduto& f) {
            EXPECT_EQ(f.nedtQtdeCortar->Decimals(), 0);
            EXPECT_EQ(f.lblQuantidade->Caption(), "10 UNIDADE");
            Preenche(f, "2,5", "");
            EXPECT_EQ(f.nedtQtdeCortar->Value(), 25);  // no decimal comma in units
        }));
    });
}

// 100,3 kg with 30,1 kg already cut leaves 70,2 kg to cut (not the binary 70,19999999999999).
TEST_F(CortesPedido, AWeightItemCutsExactlyWhatIsLeftOfItsOriginalQuantity) {
    struct Caso {
        const char* quantidade;
        bool corta;
    };
    for (const Caso& c : {Caso{"70,201", false}, Caso{"70,2", true}}) {
        SCOPED_TRACE(c.quantidade);
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_ORIGINAL = 100.3, QUANTIDADE = 70.2, "
            "QUANTIDADE_CORTE = 30.1, "
            "QUANTIDADE_RESGATADA = 0 WHERE SEQUENCIAL_ITEM_PEDIDO = 5102");
        NoItem("1051", 5102, [&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(Corte(d, [&](TF_DigitacaoPedidoCorteProduto& f) {
                Preenche(f, QString::fromUtf8(c.quantidade), "Falta de estoque");
                dialogs.ClearCalls();
                ui::testing::UserClick(*f.btnCortarProduto);
                if (c.corta) {
                    EXPECT_EQ(dialogs.Calls().size(), 0u) << dialogs.Texts().join(" | ").toStdString();
                    EXPECT_NE(f.ModalResult(), ui::mrNone);
                } else {
                    ASSERT_NE(dialogs.LastMessage(), nullptr);
                    EXPECT_EQ(dialogs.LastMessage()->text,
                              QString::fromUtf8(
                                  "Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                                  "Quantidade Original do item do pedido!"));
                    EXPECT_EQ(f.ModalResult(), ui::mrNone);
                }
            }));
        });
        EXPECT_EQ(Item(5102, "QUANTIDADE, QUANTIDADE_CORTE, EXPEDIDO"),
                  c.corta ? "0|100.3|1" : "70.2|30.1|0");
    }
}

// ---- The list of cuts -------------------------------------------------------------------------------------

class ListaCortes : public CortesPedido {
  protected:
    // The list opened from order 1701's detail; `usa` acts on it while it is shown, `depois` on the detail.
    void Lista(const std::function<void(TF_DigitacaoPedidoListaCortesProdutos&)>& usa,
               const std::function<void(TF_DigitacaoPedidoDetalhe&)>& depois = {}) {
        bool mostrou = false;
        NoDetalhe("1701", [&](TF_DigitacaoPedidoDetalhe& d) {
            dialogs.OnModal(QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos"), [&](ui::Form& f) {
                mostrou = true;
                usa(static_cast<TF_DigitacaoPedidoListaCortesProdutos&>(f));
                if (f.ModalResult() == ui::mrNone)
                    ui::testing::UserClick(*static_cast<TF_DigitacaoPedidoListaCortesProdutos&>(f).B_Sair);
                return int(f.ModalResult());
            });
            ASSERT_TRUE(ui::testing::UserClick(*d.btnListaCortesProdutos));
            if (depois) depois(d);
        });
        EXPECT_TRUE(mostrou);
    }
    // The rows of a list's grid in its order, the fields asked for of each ":"-joined.
    static QStringList Linhas(ui::GridTableView* v, const QStringList& campos) {
        QStringList l;
        for (int i = 0; i < v->ViewData.RecordCount(); ++i) {
            QStringList valores;
            for (const QString& c : campos) {
                const QVariant x = v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), c);
                valores << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble()) : x.toString());
            }
            l << valores.join(u':');
        }
        return l;
    }
    static QStringList Pendentes(TF_DigitacaoPedidoListaCortesProdutos& f) {
        return Linhas(f.cxGridPendentesDBBTV, {"SEQUENCIAL_ITEM_PEDIDO"});
    }
    static void Marca(TF_DigitacaoPedidoListaCortesProdutos& f, int item) {
        auto* v = f.cxGridPendentesDBBTV;
        for (int i = 0; i < v->ViewData.RecordCount(); ++i)
            if (v->Core()->Rows()->Value(v->ViewData.Records(i).RecordIndex(), "SEQUENCIAL_ITEM_PEDIDO").toInt() == item) {
                EXPECT_TRUE(ui::testing::UserClickCell(*v->Core(), i, 0));
                return;
            }
        ADD_FAILURE() << "no pending cut of item " << item;
    }
};

TEST_F(ListaCortes, TodosListsTheClientsPendingCutsAndMeuPedidoThisOrdersOnly) {
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        EXPECT_EQ(f.Caption(), "Lista de Cortes de Produtos");
        EXPECT_EQ(f.rdgTipoFiltro->ItemIndex(), 0);
        EXPECT_EQ(f.PageControl1->ActivePage(), f.tabPendentes);
        EXPECT_EQ(f.cxGridPendentesDBBTV->Styles.StyleSheet, &f.Main_StyleRepository.Default2);
        // By product code, then by the date of the cut.
        EXPECT_EQ(Linhas(f.cxGridPendentesDBBTV, {"SEQUENCIAL_ITEM_PEDIDO", "NUMERO_PEDIDO", "QTDE_CORTE", "PESO_CORTE",
                                                  "CODIGO_UNIDADE_MEDIDO", "VALOR_TOTAL_ITEM", "DISPONIVEL_CAIXA",
                                                  "DISPONIVEL_PESO"}),
                  (QStringList{"5742:1704:4:10.2:KG:468.18:4:80", "5702:1701:1:2:KG:91.8:4:80",
                               "5741:1704:10:25:UN:225:6:15"}));
        EXPECT_EQ(Linhas(f.cxGridDescartadosDBBTV, {"SEQUENCIAL_ITEM_PEDIDO", "USUARIO_DESCARTE"}),
                  QStringList{"5743:SUPERVISOR"});
        auto* v = f.cxGridPendentesDBBTV;
        EXPECT_EQ(v->DataController.DisplayTexts(v->ViewData.Records(0).RecordIndex(),
                                                 v->GetColumnByFieldName("VALOR_UNITARIO")->Index()),
                  "45,9000");
        EXPECT_EQ(v->FooterText(v->GetColumnByFieldName("PESO_CORTE")), "37,200");
        for (ui::SpeedButton* b : {f.btnRecuperar, f.btnDescartar, f.btnSelecionarTodos, f.btnDesmarcarTodos,
                                   f.btnInverterSelecao})
            EXPECT_TRUE(b->Enabled()) << b->Name().toStdString();
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoListaCortesProdutos.png")));
        ASSERT_TRUE(ui::testing::UserChooseItem(*f.rdgTipoFiltro, 1));
        EXPECT_EQ(Pendentes(f), QStringList{"5702"});
        EXPECT_TRUE(Linhas(f.cxGridDescartadosDBBTV, {"SEQUENCIAL_ITEM_PEDIDO"}).isEmpty());
    });
}

TEST_F(ListaCortes, ACutOfAProductWithoutStockIsNotListedAndAnEmptyListDisablesTheActions) {
    Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA WHERE SEQUENCIAL_PRODUTO = 103");
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        EXPECT_EQ(Pendentes(f), (QStringList{"5742", "5702"}));
        ASSERT_TRUE(ui::testing::UserChooseItem(*f.rdgTipoFiltro, 1));
        Sql("DELETE FROM VELDA_PCP.LOTE_ENTRADA");
        ASSERT_TRUE(ui::testing::UserChooseItem(*f.rdgTipoFiltro, 0));
        EXPECT_TRUE(Pendentes(f).isEmpty());
        for (ui::SpeedButton* b : {f.btnRecuperar, f.btnDescartar, f.btnSelecionarTodos, f.btnDesmarcarTodos,
                                   f.btnInverterSelecao})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
    });
}

TEST_F(ListaCortes, TheSelectionButtonsTickUntickAndInvertEveryRow) {
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        auto flags = [&] { return Linhas(f.cxGridPendentesDBBTV, {"FLAG"}).join(u' '); };
        Marca(f, 5702);
        EXPECT_EQ(flags(), "0 1 0");
        ui::testing::UserClick(*f.btnInverterSelecao);
        EXPECT_EQ(flags(), "1 0 1");
        ui::testing::UserClick(*f.btnSelecionarTodos);
        EXPECT_EQ(flags(), "1 1 1");
        ui::testing::UserClick(*f.btnDesmarcarTodos);
        EXPECT_EQ(flags(), "0 0 0");
    });
    // Only in memory.
    EXPECT_EQ(Conta("VELDA.CLAUSULA_IN WHERE CHAVE = 19"), 0);
}

TEST_F(ListaCortes, DiscardingAsksAndMovesTheTickedCutsToTheDiscardedOnes) {
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*f.btnDescartar);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8("Não há itens selecionados para realizar o descarte!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        Marca(f, 5741);
        Marca(f, 5702);
        const QString pergunta = QStringLiteral(
            "Os itens selecionados serão descartados e não aparecerão mais como corte a ser resgatado. Confirma "
            "Operação?");
        dialogs.Answer(ui::mrNo);
        ui::testing::UserClick(*f.btnDescartar);
        EXPECT_EQ(dialogs.LastMessage()->text, pergunta);
        EXPECT_EQ(Conta("VELDA_VEN.ITEM_PEDIDO WHERE DATA_DESCARTE IS NOT NULL"), 1);
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*f.btnDescartar);
        EXPECT_EQ(Pendentes(f), QStringList{"5742"});
        EXPECT_EQ(Linhas(f.cxGridDescartadosDBBTV, {"SEQUENCIAL_ITEM_PEDIDO"}), (QStringList{"5702", "5743", "5741"}));  // by product code
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(Item(5741, "USUARIO_DESCARTE"), "DEMO");
    EXPECT_EQ(Valor("SELECT DATA_DESCARTE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 5702").toDateTime(),
              QDateTime(QDate(2024, 3, 11), QTime(10, 0)));
}

TEST_F(ListaCortes, RecoveringTakesBackWhatTheStockCoversIntoTheOrdersItem) {
    // The COSTELA's 10 units with 6 boxes in stock: 6 go to item 5701, 4 stay pending.
    Lista(
        [&](TF_DigitacaoPedidoListaCortesProdutos& f) {
            Marca(f, 5741);
            ui::testing::UserClick(*f.btnRecuperar);
            EXPECT_NE(f.ModalResult(), ui::mrNone);
        },
        [&](TF_DigitacaoPedidoDetalhe& d) {
            // The detail reads its items again and the order's total follows them: the COSTELA's 16 units of
            // 2,5 kg at 22,50 and the PICANHA's 25,5 kg at 45,90.
            ASSERT_TRUE(d.Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", 5701));
            EXPECT_EQ(d.Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(), 16);
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_TOTAL")->AsFloat(), 2070.45);
        });
    EXPECT_EQ(Item(5701, "QUANTIDADE, EXPEDIDO"), "16|0");
    EXPECT_EQ(Item(5741, "QUANTIDADE_CORTE, QUANTIDADE_RESGATADA"), "10|6");
    // Four more boxes: the 4 still pending come back and the cut is no longer pending.
    Estoque(103, 4, 2.5);
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        EXPECT_EQ(Linhas(f.cxGridPendentesDBBTV, {"SEQUENCIAL_ITEM_PEDIDO", "DISPONIVEL_CAIXA"}).last(), "5741:10");
        Marca(f, 5741);
        ui::testing::UserClick(*f.btnRecuperar);
    });
    EXPECT_EQ(Item(5701, "QUANTIDADE"), "20");
    EXPECT_EQ(Item(5741, "QUANTIDADE_RESGATADA"), "10");
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) { EXPECT_FALSE(Pendentes(f).contains("5741")); });
}

TEST_F(ListaCortes, AWeightCutIsTakenBackInKilograms) {
    conexao->packageState(hostdb::routines::kReplicationCalls) = QStringList();
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        Marca(f, 5742);
        ui::testing::UserClick(*f.btnRecuperar);
    });
    EXPECT_EQ(Item(5702, "QUANTIDADE"), "35.7");
    EXPECT_EQ(Item(5742, "QUANTIDADE_RESGATADA"), "10.2");
    EXPECT_EQ(conexao->packageState(hostdb::routines::kReplicationCalls).toStringList(),
              (QStringList{"ENABLE", "DISABLE"}));
}

TEST_F(ListaCortes, ACutIsConvertedToTheUnitOfTheOrdersItem) {
    // The order's COSTELA sold by weight takes the 6 units at 2,5 kg; its PICANHA sold by the piece takes the
    // 10,2 kg as 4 pieces of 3 kg.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'P', QUANTIDADE = 25 WHERE SEQUENCIAL_ITEM_PEDIDO = 5701");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET TIPO_UNIDADE_MEDIDA = 'U', QUANTIDADE = 8 WHERE SEQUENCIAL_ITEM_PEDIDO = 5702");
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        Marca(f, 5741);
        Marca(f, 5742);
        ui::testing::UserClick(*f.btnRecuperar);
    });
    EXPECT_EQ(Item(5701, "QUANTIDADE"), "40");
    EXPECT_EQ(Item(5702, "QUANTIDADE"), "12");
    EXPECT_EQ(Item(5741, "QUANTIDADE_RESGATADA"), "6");
    EXPECT_EQ(Item(5742, "QUANTIDADE_RESGATADA"), "10.2");
}

TEST_F(ListaCortes, AProductTheOrderLacksComesAsANewItemWithTheCutsPriceAndUnit) {
    // A pending ALCATRA cut of order 1704 (5 kg at 38,90, read by the reader) with 2 boxes of 18 kg in stock.
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET DATA_DESCARTE = NULL, USUARIO_DESCARTE = NULL, MODO_EMBARQUE = 'L', "
        "VALOR_UNITARIO_TABELA = 39.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 5743");
    Estoque(102, 2, 18);
    const int antes = Conta("VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1701");
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        Marca(f, 5743);
        ui::testing::UserClick(*f.btnRecuperar);
    });
    EXPECT_EQ(Conta("VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1701"), antes + 1);
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_PRODUTO || '|' || QUANTIDADE || '|' || VALOR_UNITARIO || '|' || MODO_EMBARQUE || "
                    "'|' || VALOR_UNITARIO_TABELA || '|' || TIPO_UNIDADE_MEDIDA FROM VELDA_VEN.ITEM_PEDIDO WHERE "
                    "SEQUENCIAL_PEDIDO = 1701 AND SEQUENCIAL_PRODUTO = 102")
                  .toString(),
              "102|5|38,9|L|39,5|P");
    EXPECT_EQ(Item(5743, "QUANTIDADE_RESGATADA"), "5");
}

TEST_F(ListaCortes, WithNothingTickedTheRecoveryWarnsAndTheListStays) {
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        dialogs.ClearCalls();
        ui::testing::UserClick(*f.btnRecuperar);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8("Não há itens selecionados para recuperar!"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
    });
}

TEST_F(ListaCortes, ATickedCutWithoutStockAddsNothingButTheListCloses) {
    // The COSTELA has boxes but no weight in stock.
    Sql("UPDATE VELDA_PCP.LOTE_ENTRADA SET QUANTIDADE = 0 WHERE SEQUENCIAL_PRODUTO = 103");
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        Marca(f, 5741);
        ui::testing::UserClick(*f.btnRecuperar);
        EXPECT_NE(f.ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(Item(5701, "QUANTIDADE"), "10");
    EXPECT_EQ(Item(5741, "QUANTIDADE_RESGATADA"), "0");
}

TEST_F(ListaCortes, ACreditRefusalStopsTheRecoveryAndWritesNothing) {
    // 6 boxes of COSTELA are worth 135,00 (6 units at 22,50); the order limit leaves less than that.
    Sql("UPDATE VELDA_FIN.CLIENTE SET LIMITE_PEDIDO = 1850 WHERE CODIGO_CLIENTE = 1005");
    Lista([&](TF_DigitacaoPedidoListaCortesProdutos& f) {
        Marca(f, 5741);
        dialogs.ClearCalls();
        ui::testing::UserClick(*f.btnRecuperar);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
        EXPECT_EQ(dialogs.LastMessage()->caption, QString::fromUtf8(".:: Advertência ::."));
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        EXPECT_EQ(Item(5701, "QUANTIDADE"), "10");
        EXPECT_EQ(Item(5741, "QUANTIDADE_RESGATADA"), "0");
        // A recovery worth less passes: the PICANHA's 2 kg (91,80).
        Marca(f, 5741);
        Marca(f, 5702);
        ui::testing::UserClick(*f.btnRecuperar);
        EXPECT_NE(f.ModalResult(), ui::mrNone);
    });
    EXPECT_EQ(Item(5702, "QUANTIDADE"), "27.5");
}

}  // namespace
