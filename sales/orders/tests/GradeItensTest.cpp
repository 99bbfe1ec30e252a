// The item grid of the order detail: which item buttons each row allows, the colours, footers and the
// "Nº Itens" hint; the grid's minimum prices and the negotiated mix quantity with "Calcular".

#include <QDir>

#include "platform/ui/GridCore.h"
#include "sales/orders/tests/ItensPedidoTest.h"

namespace {

// Exercises the item grid of an order's detail window through simulated clicks, typing and mouse
// moves, then checks what the form, its dataset and the database hold. The helpers turn a field
// name or an item's key into the row and column positions that the click and canvas calls take.
// Tests prepare rows with SQL, do their work in the callback given to NoDetalhe, and read stored
// results back after it returns.
class GradeItens : public ItensPedidoTeste {
  public:
    // Expected values are written as positional braces, so the field order is part of the
    // contract: {true, true, false, false, false} means adiciona and altera on, the rest off. The
    // defaulted comparison covers all five fields. The struct is public because PrintTo, a free
    // function, has to name it.
    struct Botoes {
        bool adiciona, altera, exclui, cortar, listaCortes;
        bool operator==(const Botoes&) const = default;
    };

  protected:
    // Returns the position among the visible columns, counted from 0, which is what UserClickCell,
    // CellCanvas and DisplayTexts are given. A hidden column yields -1, so tests that depend on
    // one assert its visibility first.
    static int Coluna(TF_DigitacaoPedidoDetalhe& d, const char* campo) {
        auto* c = d.cxGridItensDBTV->GetColumnByFieldName(QLatin1String(campo));
        for (int i = 0; i < d.cxGridItensDBTV->VisibleColumnCount(); ++i)
            if (d.cxGridItensDBTV->VisibleColumns(i) == c) return i;
        return -1;
    }
    // The row of the item in the grid's order.
    static int Linha(TF_DigitacaoPedidoDetalhe& d, int item) {
        // Rows of the view and records of the data controller are numbered separately. The loop
        // walks the view and goes through RecordIndex to read the key, so the result can be used
        // for clicking even if the grid shows records in another order.
        auto& dados = d.cxGridItensDBTV->DataController;
        // Values is addressed by the column's own Index, not by the visible position that Coluna
        // returns; the two must not be mixed.
        const int chave = d.cxGridItensDBTV->GetColumnByFieldName("SEQUENCIAL_ITEM_PEDIDO")->Index();
        for (int i = 0; i < d.cxGridItensDBTV->ViewData.RecordCount(); ++i)
            if (dados.Values(d.cxGridItensDBTV->ViewData.Records(i).RecordIndex(), chave).toInt() == item) return i;
        return -1;
    }
    // The values fill Botoes by position, so their order has to follow its declaration.
    static Botoes Estado(TF_DigitacaoPedidoDetalhe& d) {
        return {d.B_Adiciona->Enabled(), d.B_Altera->Enabled(), d.B_Exclui->Enabled(), d.btnCortarProdutoPedido->Enabled(),
                d.btnListaCortesProdutos->Enabled()};
    }
    // Call it before using btnCalcular or edtQuantidadePrevista, as the tests below do right after
    // the detail opens.
    void MostraMix(TF_DigitacaoPedidoDetalhe& d) {
        // The closing state shows the mix group on an order of a mix table.
        d.gbQtdeNegociadaMixProduto->SetVisible(lista->vExibirQtdeNegociadaMixProduto);
    }
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace
// that holds the fixture. A failed comparison then names the buttons, with 0 or 1 beside them,
// instead of dumping bytes.
void PrintTo(const GradeItens::Botoes& b, std::ostream* os) {
    *os << "{adiciona " << b.adiciona << ", altera " << b.altera << ", exclui " << b.exclui << ", cortar " << b.cortar
        << ", lista " << b.listaCortes << "}";
}

TEST_F(GradeItens, TheButtonsFollowTheOrderAndTheCurrentItem) {
    // Under METODO_C the rule leaves the buttons alone; the demo installation bills that way.
    Sql("UPDATE VELDA.CONFIG_VELDA SET CALCULO_FATURAMENTO = 'METODO_A'");
    // `preparo` holds SQL statements separated by semicolons and may be empty.
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* pedido;
        int item;  // the row the user clicks
        Botoes esperado;
        // When true, adiciona and exclui are forced to false in the observed state before
        // comparing, so such a case says nothing about them and its expected value must have false
        // there.
        bool soAlteraECortes = false;  // the rule sets only these
    };
    // The second and third cases use the same order and differ just in the item clicked, which
    // isolates the effect of batch lines. The sealed case stands last because its ROMANEIO row and
    // the MODO_EMBARQUE of its items are not undone at the end of the loop.
    const Caso casos[] = {
        {"a closed order: only Altera", "UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1051", "1051", 5101,
         {false, true, false, false, false}},
        {"an item without batch lines", "", "1051", 5101, {true, true, true, true, true}},
        {"an item with batch lines", "", "1051", 5103, {true, true, false, false, false}},
        {"a sealed order whose items are all read at loading: both cut buttons",
         "UPDATE VELDA.CONFIG_VELDA SET FORMA_FATURAMENTO = 'R';"
         "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, NUMERO_LACRE) VALUES (77, 1, 'LACRE 881');"
         "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 77 WHERE SEQUENCIAL_PEDIDO = 1051;"
         "UPDATE VELDA_VEN.ITEM_PEDIDO SET MODO_EMBARQUE = 'L' WHERE SEQUENCIAL_PEDIDO = 1051",
         "1051", 5103, {false, true, false, true, true}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Skipping empty parts makes an empty `preparo` run nothing. The split knows no SQL
        // quoting, so a literal in these scripts must not contain a semicolon.
        for (const QString& sql : QString::fromUtf8(c.preparo).split(';', Qt::SkipEmptyParts)) Sql(sql);
        NoDetalhe(c.pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            // Picks a row that differs from the target: target 1 gives 0, while target 0 or 2
            // gives 1. Without that first click the target could already be current and the second
            // click would change nothing.
            const int outra = Linha(d, c.item) == 1 ? 0 : 1;  // the user comes from another row
            ASSERT_TRUE(ui::testing::UserClickCell(*d.cxGridItensDBTV->Core(), outra, 0));
            ASSERT_TRUE(ui::testing::UserClickCell(*d.cxGridItensDBTV->Core(), Linha(d, c.item), 0));
            // Confirms that the dataset followed the click before the buttons are judged for that
            // item.
            EXPECT_EQ(d.Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(), c.item);
            Botoes estado = Estado(d);
            if (c.soAlteraECortes) estado.adiciona = estado.exclui = false;
            EXPECT_EQ(estado, c.esperado);
        });
        // Reopens the order and detaches it from the ROMANEIO row, since the next case uses the
        // same order. FORMA_FATURAMENTO goes back to 'P' for the same reason.
        Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 0, SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO = 1051");
        Sql("UPDATE VELDA.CONFIG_VELDA SET FORMA_FATURAMENTO = 'P'");
    }
}

TEST_F(GradeItens, RowsAreColouredByLabelCutAndSelectionAndTheFooterSumsTheItems) {
    NoDetalhe("1051", [&](TF_DigitacaoPedidoDetalhe& d) {
        auto* grade = d.cxGridItensDBTV;
        const int produto = Coluna(d, "CODIGO_PRODUTO");
        // Selecting 5102 first leaves 5104, 5105 and 5101 unselected. A selected row is drawn in
        // white on the highlight colour, which would hide the colours checked next.
        ui::testing::UserClickCell(*grade->Core(), Linha(d, 5102), produto);
        EXPECT_EQ(grade->CellCanvas(Linha(d, 5104), produto).Font.Color, ui::clRed) << "cancelled";
        EXPECT_EQ(grade->CellCanvas(Linha(d, 5105), produto).Font.Color, ui::clGreen) << "fully cut";
        EXPECT_EQ(grade->CellCanvas(Linha(d, 5101), produto).Font.Color, ui::clBlack);
        const ui::GridCanvas selecionada = grade->CellCanvas(Linha(d, 5102), produto);
        EXPECT_EQ(selecionada.Font.Color, ui::clWhite);
        EXPECT_EQ(selecionada.Brush.Color, ui::RGB(10, 36, 106));
        // Cancelled and cut rows are coloured whatever their quantities.
        ui::testing::UserClickCell(*grade->Core(), Linha(d, 5104), produto);
        // Once the selection moves to 5104, row 5102 loses its white text and returns to plain
        // black.
        EXPECT_EQ(grade->CellCanvas(Linha(d, 5102), produto).Font.Color, ui::clBlack);
        // Weights 25 + 25,5 + 18,35 (weighed) + 12 + 0 + 30; values 562,50 (10 units of 2,5 kg at 22,50 the
        // kilogram) + 1.170,45 + 842,27 (18,35 kg weighed) + 466,80 + 0 + 1.095,00; units 10 + 26 + 18 + 12 + 0 + 30.
        EXPECT_EQ(grade->FooterText(grade->GetColumnByFieldName("PESO_ITEM")), "110,850");
        EXPECT_EQ(grade->FooterText(grade->GetColumnByFieldName("VALOR_TOTAL")), "4.137,02");
        // Sums a separate field: the original quantities come to 5,5 more than the 96 of
        // QUANTIDADE_ITEM below.
        EXPECT_EQ(grade->FooterText(grade->GetColumnByFieldName("QUANTIDADE_ORIGINAL")), "101,500");
        EXPECT_EQ(grade->FooterText(grade->GetColumnByFieldName("QUANTIDADE_ITEM")), "96");
        // Hidden columns are looked up by field name here, because Coluna would return -1 for
        // them.
        EXPECT_FALSE(grade->GetColumnByFieldName("QUANTIDADE_ITEM_FATOR")->Visible) << "the table does not vary by unit";
        EXPECT_FALSE(grade->GetColumnByFieldName("PRECO_MINIMO")->Visible);
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalhe_Itens.png")));
    });
}

TEST_F(GradeItens, ATableVaryingByUnitShowsTheMinimumPricesAndMarksAPriceBelowIt) {
    NoDetalhe("1053", [&](TF_DigitacaoPedidoDetalhe& d) {
        auto* grade = d.cxGridItensDBTV;
        // Both columns must be visible before going on: Coluna gives -1 for a hidden one, and the
        // cell and mouse calls below need real positions.
        ASSERT_TRUE(grade->GetColumnByFieldName("PRECO_MINIMO")->Visible);
        ASSERT_TRUE(grade->GetColumnByFieldName("QUANTIDADE_ITEM_FATOR")->Visible);
        const int minimo = Coluna(d, "PRECO_MINIMO");
        EXPECT_EQ(grade->ViewData.Records(Linha(d, 5301)).DisplayTexts(minimo), "115,0000");
        EXPECT_EQ(grade->ViewData.Records(Linha(d, 5302)).DisplayTexts(minimo), "115,0000");
        // This check has to stay ahead of the CellCanvas call for 5302, since working out that
        // cell's colours is what brings the message panel up.
        EXPECT_FALSE(d.pnlMensagemGrid->Visible()) << "until a row below its minimum is drawn";
        // Moves the selection to 5301 so that 5302 is drawn with its own colours and not as the
        // selected row.
        ui::testing::UserClickCell(*grade->Core(), Linha(d, 5301), 0);
        EXPECT_EQ(grade->CellCanvas(Linha(d, 5302), minimo).Font.Color, ui::clRed) << "110,0000 below 115,0000";
        EXPECT_TRUE(d.pnlMensagemGrid->Visible());
        EXPECT_EQ(d.pnlMensagemGrid->Caption(), QString::fromUtf8("* Preço unitário venda menor que o preço mínimo permitido"));
        EXPECT_EQ(grade->FooterText(grade->GetColumnByFieldName("QUANTIDADE_ITEM_FATOR")), "20");
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_DigitacaoPedidoDetalhe_PrecoMinimo.png")));

        // The hint of "Nº Itens" shows once per row and goes when the mouse leaves the column or the grid.
        auto* dicas = d.cxHintStyleController1;
        const int itens = Coluna(d, "QUANTIDADE_ITEM_FATOR");
        const QString texto = QString::fromUtf8("Base de calculo para variação de preços por unidade vendida");
        ui::testing::UserMouseMove(*grade->Core(), 0, itens);
        // The repeated move over the same cell is deliberate: the count must stay at 1, so the
        // hint is not shown again while the mouse rests on one row.
        ui::testing::UserMouseMove(*grade->Core(), 0, itens);
        EXPECT_EQ(dicas->Shown(), texto);
        EXPECT_EQ(dicas->ShowCount(), 1);
        // ShowCount is cumulative. Row 0 gives 1, row 1 gives 2, and coming back to row 1 after
        // leaving the column gives 3.
        ui::testing::UserMouseMove(*grade->Core(), 1, itens);
        EXPECT_EQ(dicas->ShowCount(), 2);
        ui::testing::UserMouseMove(*grade->Core(), 1, Coluna(d, "CODIGO_PRODUTO"));
        EXPECT_EQ(dicas->Shown(), "");
        ui::testing::UserMouseMove(*grade->Core(), 1, itens);
        EXPECT_EQ(dicas->ShowCount(), 3) << "the row is forgotten once the mouse left the column";
        ui::testing::UserMouseLeave(*grade->Core());
        EXPECT_EQ(dicas->Shown(), "");
    });
    // A closed order refreshes no minimum prices.
    Sql("UPDATE VELDA_VEN.PEDIDO SET FECHADO = 1 WHERE SEQUENCIAL_PEDIDO = 1053");
    // The detail is opened afresh so that loading sees the closed state; the minimum then reads
    // 0,0000 where the open order showed 115,0000.
    NoDetalhe("1053", [&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.cxGridItensDBTV->ViewData.Records(0).DisplayTexts(Coluna(d, "PRECO_MINIMO")), "0,0000");
    });
}

TEST_F(GradeItens, AnEmptyGridIgnoresADoubleClickAndASecondInclusionStartsNothing) {
    Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002");
    NoDetalhe("1002", [&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->IsEmpty());
        // No dialog is scripted: one shown would fail the test.
        d.cxGridItensDBTV->OnDblClick(*d.cxGridItensDBTV);
        // The results of these two clicks are not checked, so it does not matter whether the
        // buttons accept them; what counts is that no dialog appears.
        ui::testing::UserClick(*d.B_Altera);
        ui::testing::UserClick(*d.B_Exclui);
        int dialogos = 0;
        // The handler serves repeated showings, so a second dialog opened by the nested click
        // would be counted and make `dialogos` 2.
        dialogs.OnEveryModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& f) {
            ++dialogos;
            auto& p = static_cast<TF_DigitacaoPedidoDetalheProduto&>(f);
            // The global pointer names the running dialog here and must be null again after it
            // closes, which is checked further down.
            EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, &p);
            ui::testing::UserClick(*d.B_Adiciona);  // a second click while the first runs
            Digita(p, {"102", "5", "38,9"});
            ui::testing::UserClick(*p.B_Grava);
            // A dataset back in browse state means the post went through; if it did not, the
            // message texts explain why.
            EXPECT_EQ(p.MainTable->State(), data::dsBrowse) << dialogs.Texts().join(" | ").toStdString();
            return int(ui::mrNone);
        });
        ui::testing::UserClick(*d.B_Adiciona);
        EXPECT_EQ(dialogos, 1);
        EXPECT_EQ(F_DigitacaoPedidoDetalheProduto, nullptr) << "the dialog is freed";
        // Two clicks on B_Adiciona, one inside the other, must leave a single item.
        EXPECT_EQ(d.Q_Item_Pedido->RecordCount(), 1);
        // With an item the client and representative stay.
        EXPECT_FALSE(d.DBEdit4->Enabled());
        EXPECT_FALSE(d.b_representante->Enabled());
        // The button works again once the addition ended.
        dialogos = 0;
        // The answer is queued before mrCancel is returned, because nothing in the handler runs
        // once the dialog starts to close.
        dialogs.OnEveryModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form&) {
            ++dialogos;
            dialogs.AnswerNext(ui::mrNo);  // the new row's defaults are dropped
            return int(ui::mrCancel);
        });
        ui::testing::UserClick(*d.B_Adiciona);
        EXPECT_EQ(dialogos, 1);
    });
    // Counted in the database after the detail has closed: the cancelled second addition left no
    // row behind.
    EXPECT_EQ(Itens(1002), 1);
}

TEST_F(GradeItens, CalcularRaisesTheMixToTheItemsTotalWhenAskedAndPricesEveryItemAtItsMinimum) {
    // `resposta` also decides whether the remainder is checked after the click: that is done just
    // for mrYes. With `pergunta` false the value is never queued.
    struct Caso {
        const char* nome;
        int prevista;
        int resposta;       // to the question, when it is asked
        bool pergunta;
        double previstaDepois, restanteAntes;
        double precoPicanha, precoCostela;  // unit prices afterwards
    };
    // The items total 80. A plan of 100 leaves 20: Yes lowers the plan to 80 and applies the
    // minimum prices, No keeps 100 and the prices 44 and 21. A plan of 60 is already exceeded, so
    // the remainder is 0 rather than -20, nothing is asked and the prices are applied.
    const Caso casos[] = {
        {"short of the plan, Yes", 100, ui::mrYes, true, 80, 20, 41.5, 19.8},
        {"short of the plan, No", 100, ui::mrNo, true, 100, 20, 44, 21},
        {"beyond the plan: nothing asked", 60, ui::mrNone, false, 60, 0, 41.5, 19.8},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QString("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = %1 WHERE SEQUENCIAL_PEDIDO = 1052").arg(c.prevista));
        // Restores both prices for the next case, since the calculation stores new ones: product
        // 101 gets 44 and the other product 21.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = DECODE(SEQUENCIAL_PRODUTO, 101, 44, 21) "
            "WHERE SEQUENCIAL_PEDIDO = 1052");
        NoDetalhe("1052", [&](TF_DigitacaoPedidoDetalhe& d) {
            MostraMix(d);
            EXPECT_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), c.restanteAntes);
            EXPECT_EQ(d.txtRestanteMix->Caption(), QString::number(c.restanteAntes));
            ASSERT_TRUE(d.btnCalcular->Enabled());
            // Drops whatever was recorded while the detail opened, so that the first call found
            // afterwards belongs to Calcular. The answer must be queued before the click, which
            // runs the question to its end.
            dialogs.ClearCalls();
            if (c.pergunta) dialogs.Answer(c.resposta);
            ASSERT_TRUE(ui::testing::UserClick(*d.btnCalcular));
            if (c.pergunta) {
                // Must be fatal: taking front() of an empty list is undefined.
                ASSERT_FALSE(dialogs.Calls().empty());
                EXPECT_EQ(dialogs.Calls().front().text,
                          QString::fromUtf8("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a "
                                            "quantidade prevista e prosseguir?\r\n(Obs: O Valor Unitário Mínimo será "
                                            "calculado com base na nova quantidade prevista)."));
                EXPECT_EQ(dialogs.Calls().front().type, ui::mtConfirmation);
            } else {
                EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(" | ").toStdString();
            }
            EXPECT_EQ(d.MainTable->FieldByName("QUANTIDADE_PREVISTA")->AsFloat(), c.previstaDepois);
            if (c.resposta == ui::mrYes) { EXPECT_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), 0); }
        });
        // From here on the values are read from the database after the detail has closed, which
        // shows they were stored and not just displayed.
        EXPECT_EQ(Valor("SELECT QUANTIDADE_PREVISTA FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1052").toDouble(), c.previstaDepois);
        EXPECT_EQ(DoItem("VALOR_UNITARIO", "SEQUENCIAL_ITEM_PEDIDO = 5201").toDouble(), c.precoPicanha);
        EXPECT_EQ(DoItem("VALOR_UNITARIO", "SEQUENCIAL_ITEM_PEDIDO = 5202").toDouble(), c.precoCostela);
        // Selects the cases that applied the minimum; 41.5 is exact in binary, so comparing with
        // == is reliable. The minimum 41.5, the table price 42 and the negotiated weight 80 are
        // kept in separate fields.
        if (c.precoPicanha == 41.5) {
            EXPECT_EQ(DoItem("VALOR_UNITARIO_MINIMO", "SEQUENCIAL_ITEM_PEDIDO = 5201").toDouble(), 41.5);
            EXPECT_EQ(DoItem("VALOR_UNITARIO_TABELA", "SEQUENCIAL_ITEM_PEDIDO = 5201").toDouble(), 42);
            EXPECT_EQ(DoItem("PESO_MINIMO_NEGOCIADO", "SEQUENCIAL_ITEM_PEDIDO = 5201").toDouble(), 80);
        }
    }
}

TEST_F(GradeItens, AnItemWhoseMinimumIsZeroKeepsItsPrice) {
    Sql("UPDATE VELDA_VEN.ITEM_PRECO SET PRECO_MINIMO = 0 WHERE SEQUENCIAL_TABELA_PRECO = 5 AND SEQUENCIAL_PRODUTO = 103");
    // A plan of 60 lies below the items' total of 80, so Calcular asks nothing and no answer has
    // to be queued.
    Sql("UPDATE VELDA_VEN.PEDIDO SET QUANTIDADE_PREVISTA = 60 WHERE SEQUENCIAL_PEDIDO = 1052");
    NoDetalhe("1052", [&](TF_DigitacaoPedidoDetalhe& d) {
        MostraMix(d);
        ASSERT_TRUE(ui::testing::UserClick(*d.btnCalcular));
    });
    EXPECT_EQ(DoItem("VALOR_UNITARIO", "SEQUENCIAL_ITEM_PEDIDO = 5201").toDouble(), 41.5);
    // With its usual minimum this item would drop to 19.8. A minimum of 0 counts as none, so 21
    // stays, while 5201 above is still repriced in the same run.
    EXPECT_EQ(DoItem("VALOR_UNITARIO", "SEQUENCIAL_ITEM_PEDIDO = 5202").toDouble(), 21);
}

TEST_F(GradeItens, LeavingThePlannedQuantityRecomputesTheRemainderAndItsFlag) {
    NoDetalhe("1052", [&](TF_DigitacaoPedidoDetalhe& d) {
        MostraMix(d);
        struct Caso {
            const char* digitado;
            double restante;
            bool ok;
        };
        // Against a total of 80, typing 90 leaves 10. Typing 0 clears the remainder and drops the
        // flag. Typing 70 would give -10, which is held at 0, and the flag returns: it depends on
        // a quantity being present, not on the remainder.
        for (const Caso c : {Caso{"90", 10, true}, Caso{"0", 0, false}, Caso{"70", 0, true}}) {
            SCOPED_TRACE(c.digitado);
            ui::testing::UserFocus(*d.edtQuantidadePrevista);
            // Without the selection the typed digits would be mixed with the quantity already in
            // the box.
            d.edtQuantidadePrevista->SelectAll();
            ui::testing::UserType(*d.edtQuantidadePrevista, QString::fromLatin1(c.digitado));
            // Moving the focus to another control is what triggers the recalculation; typing by
            // itself is not what is tested.
            ui::testing::UserFocus(*d.DBEdit12);
            EXPECT_EQ(d.MainTable->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat(), c.restante);
            EXPECT_EQ(d.QuantidadePrevista_OK, c.ok);
        }
    });
}

}  // namespace
