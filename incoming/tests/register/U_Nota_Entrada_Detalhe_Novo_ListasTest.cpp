// The incoming-invoice detail screen's lists: the note's lists and their formats, the contract fields, the
// freight letter, the order history, the related documents, the nature of operation, the tax lines (processed,
// typed, withheld, other taxes) and the closing's validation.

#include "incoming/tests/register/DetalheEntradaTeste.h"

// Two notes are set against each other: the open one (101, stored as 20001) has tax and cost lines
// of origin 'A', the divergent one (102, stored as 20002) has lines of origin 'M'. The origin
// decides which buttons and menu entries are enabled, so the same controls are expected locked in
// the first note and usable in the second.
TEST_F(DetalheEntrada, TheNotesListsOpenWithTheirFormatsAndTheGeneratedLinesStayLocked) {
    // Under country code 55 the ICMS line stays out of the "other" taxes. The code is set and
    // committed before the screen opens, because the lists are filled when a note is opened.
    Sql("UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1");
    // The category books other taxes.
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTA_DEBITO = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 20001");
    // The statements run in this order because the tax lines refer to the nature and the tax types
    // inserted first. The open note gets type 1 on 1,234.50 at 18 % (222.21) and type 20, flagged
    // RETENCAO_FONTE, on 1,000 at 11 % (110). The two land in different grids, so each grid is
    // expected to hold one row.
    for (const char* s : {
             // A purchase within the state, as the note's parties are.
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (1102, 'COMPRA PARA COMERCIALIZACAO', 'E', 'DE')",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS')",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE) VALUES (20, "
             "'INSS RETIDO', 1)",
             // The open note's lines came from the tax package, the divergent note's were typed.
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
             "IMPOSTO_CREDITADO, ORIGEM) VALUES (20601, 20001, 1, 1, '1102', 1234.5, 18, 222.21, 'A')",
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
             "VALUES (20602, 20001, 20, 1, 1000, 11, 110, 'A')",
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) "
             "VALUES (20603, 20002, 20, 1, 500, 11, 55, 'M')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM) "
             "VALUES (20601, 20001, 100, 'A')",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, VALOR, ORIGEM) "
             "VALUES (20602, 20002, 100, 'M')",
         })
        Sql(QString::fromUtf8(s));
    // The rows are committed before the screen opens, so a rollback during the screen's work
    // cannot take them away. The other tests that prepare data do the same.
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The ICMS line with its formats; the nature combo shows its nature.
        ASSERT_EQ(d.Q_Grid_Tributacao.RecordCount(), 1);
        // DisplayText is the text the grid shows, so the decimal comma and the thousands point are
        // part of the check: 1234.5 becomes 1.234,50. Amounts have two decimals, the rate has
        // four.
        EXPECT_EQ(d.Q_Grid_Tributacao.FieldByName(QStringLiteral("BASE_CALCULO"))->DisplayText(),
                  QStringLiteral("1.234,50"));
        EXPECT_EQ(d.Q_Grid_Tributacao.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->DisplayText(),
                  QStringLiteral("222,21"));
        EXPECT_EQ(d.Q_Grid_Tributacao.FieldByName(QStringLiteral("ALIQUOTA"))->DisplayText(),
                  QStringLiteral("18,0000"));
        EXPECT_EQ(d.Q_Grid_Tributacao.FieldByName(QStringLiteral("TIPO_IMPOSTO"))->AsString(), QStringLiteral("ICMS"));
        EXPECT_EQ(d.Q_Grid_Tributacao.FieldByName(QStringLiteral("TRIBUTACAO"))->AsString(), QStringLiteral("Tributado"));
        EXPECT_EQ(d.Edit1->Text(), QStringLiteral("1102"));
        // With Brazil the ICMS is no "other" tax; the withheld INSS is.
        ASSERT_EQ(d.Q_Outra_Tributacao.RecordCount(), 1);
        EXPECT_EQ(d.Q_Outra_Tributacao.FieldByName(QStringLiteral("NOME_IMPOSTO"))->AsString(),
                  QStringLiteral("INSS RETIDO"));
        EXPECT_EQ(d.Q_Outra_Tributacao.FieldByName(QStringLiteral("BASE_CALCULO"))->DisplayText(),
                  QStringLiteral("1.000,00"));
        // Generated lines are neither changed nor deleted by hand.
        EXPECT_FALSE(d.b_modifica_tributacao->Enabled());
        EXPECT_FALSE(d.b_del_tributacao->Enabled());
        EXPECT_FALSE(d.b_ExcluiCusto->Enabled());
        EXPECT_FALSE(d.MenuItem5->Enabled());
        // Adding a cost line stays possible although the existing one is locked: the origin
        // restricts the line that carries it, not the whole list.
        EXPECT_TRUE(d.b_AdicionaCusto->Enabled());
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        EXPECT_FALSE(d.MenuItem11->Enabled());
        EXPECT_FALSE(d.Panel13->Visible());
        // Checked again now that the taxes tab is active: changing the page must not enable the
        // button for a generated line.
        EXPECT_FALSE(d.b_modifica_tributacao->Enabled());
        // A double click on the other taxes changes only what may be changed.
        int modificacoes = 0;
        // The button's handler is replaced by a counter, so the double click is measured without
        // opening the dialog. This grid's double click respects the button's state: with the
        // button disabled for the 'A' line the counter stays at 0, with the 'M' line of the next
        // note it reaches 1.
        d.b_modifica_tributacao->OnClick = [&](ui::Component&) { ++modificacoes; };
        UserDblClick(*d.grd_OutrosImpostos);
        EXPECT_EQ(modificacoes, 0);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_impostos.png"));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetCusto));
        EXPECT_EQ(d.Q_DistribuicaoCusto.FieldByName(QStringLiteral("VALOR"))->DisplayText(), QStringLiteral("100,00"));
        EXPECT_FALSE(d.b_ExcluiCusto->Enabled());
    });
    // The divergent note has a single tax line here, the withheld type 20. It belongs to the other
    // taxes, so the processed grid is empty and the tax buttons take their enabled state from that
    // typed line.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.Q_Grid_Tributacao.IsEmpty());
        EXPECT_TRUE(d.b_modifica_tributacao->Enabled());
        EXPECT_TRUE(d.b_del_tributacao->Enabled());
        EXPECT_TRUE(d.b_ExcluiCusto->Enabled());
        EXPECT_TRUE(d.MenuItem5->Enabled());
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        int modificacoes = 0;
        d.b_modifica_tributacao->OnClick = [&](ui::Component&) { ++modificacoes; };
        EXPECT_TRUE(d.b_modifica_tributacao->Enabled());
        EXPECT_TRUE(UserDblClick(*d.grd_OutrosImpostos));
        EXPECT_EQ(modificacoes, 1);
    });
    // Leaves the country on code 1058 for whatever reads the table next. A failed ASSERT inside
    // the lambdas above returns from the lambda alone, so these two statements still run after it.
    Sql("UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = 1058 WHERE ID_PAIS = 1");
    conexao->commit();
}

// One screen is opened and four notes pass through it, two that may be edited and two that may
// not. The enabled state therefore has to be set afresh for each note; a state left over from note
// 102 would show up as a failure on note 103.
TEST_F(DetalheEntrada, TheContractFieldsOpenOnlyForAnOpenOrDivergentNote) {
    Abre();
    for (int nota : {101, 102, 103, 104}) {
        SCOPED_TRACE(nota);
        Altera(nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            const bool livre = nota == 101 || nota == 102;
            // The list type is spelled out because a plain braced list of pointers to different
            // control classes has no common type to deduce. The control's name is added to the
            // message, as the loop would otherwise not tell which control failed.
            for (ui::Control* c : std::initializer_list<ui::Control*>{d.edtContrato, d.btnContrato, d.edtParcela,
                                                                        d.btnParcela, d.edtDataVencimento})
                EXPECT_EQ(c->Enabled(), livre) << c->Name().toStdString();
        });
    }
}

// The note refers to a freight letter by SEQUENCIAL_CARTA_FRETE, and the letter refers to its CT-e
// by ID_CTE; the values shown are reached along this chain. A note without the reference hides the
// group box and leaves the query closed, which is what note 102 checks.
TEST_F(DetalheEntrada, TheFreightLetterTheNotePaysIsShownWithItsCte) {
    for (const char* s : {
             "INSERT INTO VELDA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, "
             "VALOR_PRESTACAO_SERVICO_TOTAL) VALUES (20601, 1, '1', 345, 1500.5)",
             "INSERT INTO VELDA_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO) VALUES "
             "(20601, 20601, 1200)",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CARTA_FRETE = 20601 WHERE SEQUENCIAL_NOTA_ENTRADA = 20001",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.gbCartaFrete->Visible());
        // An ASSERT and not an EXPECT: the field checks below need an open query, so the lambda
        // ends here if it is closed.
        ASSERT_TRUE(d.Q_CartaFrete.Active());
        // The CT-e number 345 appears as 1345, with a 1 in front of it; company and series both
        // have the value 1 in this data.
        EXPECT_EQ(d.Q_CartaFrete.FieldByName(QStringLiteral("CARTA_FRETE"))->AsInteger(), 1345);
        EXPECT_EQ(d.Q_CartaFrete.FieldByName(QStringLiteral("VALOR_CTE"))->DisplayText(), QStringLiteral("1.500,50"));
        // Two amounts are kept apart: 1.500,50 is the total of the CT-e's service, 1.200,00 the
        // subcontracting value of the letter itself.
        EXPECT_EQ(d.Q_CartaFrete.FieldByName(QStringLiteral("VALOR_CARTA_FRETE"))->DisplayText(),
                  QStringLiteral("1.200,00"));
        EXPECT_EQ(d.Q_CartaFrete.FieldByName(QStringLiteral("EMPRESA"))->AsString(), QStringLiteral("1 - MATRIZ"));
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_carta_frete.png"));
    });
    // Opened after the note with a letter, so the check also covers that the box and the query of
    // the previous note do not stay behind.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.gbCartaFrete->Visible());
        EXPECT_FALSE(d.Q_CartaFrete.Active());
    });
}

// Opening a line must work even where its button is disabled. The double click on the items and
// both menu entries still reach the button's OnClick, unlike the double click on the other taxes,
// which does nothing while its button is disabled.
TEST_F(DetalheEntrada, DoubleClicksOnTheItemsAndCostLinesOpenTheLine) {
    Abre();
    Altera(103, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        int itens = 0, custos = 0;
        // Both handlers are replaced by counters, so what is measured is that the line would be
        // opened, without a dialog coming up.
        d.b_modifica_item->OnClick = [&](ui::Component&) { ++itens; };
        d.b_ModificaCusto->OnClick = [&](ui::Component&) { ++custos; };
        d.b_modifica_item->SetEnabled(false);
        // The button is disabled and the grid enabled by hand, which separates the two states: the
        // double click needs a grid that accepts input, but not an enabled button.
        d.grd_ItensEntrada->SetEnabled(true);
        UserDblClick(*d.grd_ItensEntrada);
        EXPECT_EQ(itens, 1);
        d.Modifica3->Click();
        // The menu entry ends in the same handler as the double click, so the counter goes from 1
        // to 2.
        EXPECT_EQ(itens, 2);
        d.b_ModificaCusto->SetEnabled(false);
        d.MenuItem4->Click();
        EXPECT_EQ(custos, 1);
    });
}

// The item lines carry no order number in this data. An item is tied to the order through the
// note's row in ORDEM_COMPRA_ENTREGUE and through its material, which must be among the order's
// items. The history button follows the current item line, and its dialog lists the notes that
// delivered the same order.
TEST_F(DetalheEntrada, TheOrderHistoryShowsTheNotesDeliveredAgainstTheOrderItem) {
    // Order 2024/20601 has one item, material 20601, with 10 ordered and 4 received. The open note
    // holds that material and also 20602, which the order does not have, so one line has a history
    // and the other has none.
    for (const char* s : {
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (20601, 'UN', "
             "'PARAFUSO 10MM')",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (20602, 'UN', "
             "'PORCA 10MM')",
             // One order delivered by the open and the divergent note; only the screw is on it.
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (20601, 20001, 2024, 20601)",
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, "
             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (20602, 20002, 2024, 20601)",
             "INSERT INTO VELDA_MAT.ITEM_COMPRA (ID_ITEM_COMPRA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL, "
             "QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, FRETE, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES "
             "(20601, 2024, 20601, 20601, 10, 4, 2.5, 1, 25, 'UN')",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
             "VALUES (20601, 20001, 20601)",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
             "VALUES (20602, 20001, 20602)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The first line is current right after opening, and the button must already be right for
        // it, before any move in the grid.
        ASSERT_EQ(d.Q_Item_Entrada.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger(), 20601);
        EXPECT_TRUE(d.b_Historico_OC->Visible());
        // Locate moves the current row, and the button has to follow that move: hidden for the
        // nut, visible again on the way back to the screw.
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 20602));
        EXPECT_FALSE(d.b_Historico_OC->Visible());
        ASSERT_TRUE(d.Q_Item_Entrada.Locate(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"), 20601));
        ASSERT_TRUE(d.b_Historico_OC->Visible());
        int vistos = 0;
        // The handler is registered before the click, because the dialog runs modally and the test
        // can act on it only from inside the handler. The counter is checked after the click;
        // without it, a dialog that never came up would leave the checks inside unexecuted and the
        // test green.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_OC_Novo"), [&](ui::Form& f) {
            ++vistos;
            auto& oc = static_cast<TF_Nota_Entrada_Detalhe_OC_Novo&>(f);
            EXPECT_EQ(oc.Caption(), QStringLiteral("Notas de Entrada vinculadas ao Item da Ordem de Compra"));
            // The dialog only displays, so the buttons for saving and for a new record are hidden.
            EXPECT_FALSE(oc.B_Grava->Visible());
            EXPECT_FALSE(oc.B_Novo->Visible());
            EXPECT_EQ(oc.lblMaterial->Caption(), QStringLiteral("20601 - PARAFUSO 10MM"));
            // Highest note first, each with its situation.
            EXPECT_EQ(oc.Q_Notas.RecordCount(), 2);
            EXPECT_EQ(oc.Q_Notas.FieldByName(QStringLiteral("DOCUMENTO"))->AsInteger(), 102);
            EXPECT_EQ(oc.Q_Notas.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString(), QStringLiteral("DIVERGÊNCIAS"));
            EXPECT_EQ(oc.Q_Notas.FieldByName(QStringLiteral("CODIGO_MODELO_DOCUMENTO"))->AsString(), QStringLiteral("01"));
            oc.Q_Notas.Next();
            EXPECT_EQ(oc.Q_Notas.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString(), QStringLiteral("ABERTA"));
            EXPECT_EQ(oc.Q_Notas.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                      QStringLiteral("DISTRIBUIDORA AURORA LTDA"));
            // These values are read from the detail screen's query and not from the dialog's own
            // one. The lambda captures the screen by reference and is used only while the dialog
            // is open.
            auto item = [&d](const char* c) {
                return d.Q_ItensOrdemCompra.FieldByName(QLatin1String(c))->DisplayText();
            };
            EXPECT_EQ(item("QUANTIDADE"), QStringLiteral("10,0000 UN"));
            // The balance is what was ordered less what was received: 10 - 4 = 6. Quantities show
            // four decimals and the unit, the unit price two decimals and no unit.
            EXPECT_EQ(item("QUANTIDADE_SALDO"), QStringLiteral("6,0000 UN"));
            EXPECT_EQ(item("VALOR_UNITARIO"), QStringLiteral("2,50"));
            EXPECT_EQ(item("ANO_NUMERO_ORDEM_COMPRA"), QStringLiteral("2024/20601"));
            Renderiza(f, QStringLiteral("nota_entrada_detalhe_historico_oc.png"));
            return int(ui::mrCancel);
        });
        UserClick(*d.b_Historico_OC);
        EXPECT_EQ(vistos, 1);
        // The dialog is freed once closed.
        EXPECT_FALSE(F_Nota_Entrada_Detalhe_Novo->findChild<TF_Nota_Entrada_Detalhe_OC_Novo*>());
    });
}

// The kind of related documents is stored on the note ('NE', 'NS', 'CT'), not derived from the
// rows, so it is known even when the list is empty. It decides which columns are visible and
// whether the box for manual apportionment is offered; existing rows then lock both the kind and
// the box.
TEST_F(DetalheEntrada, TheRelatedDocumentsKeepTheirKindAndShowItsColumns) {
    // The category has to allow related documents and manual typing. Both switches are set on the
    // category used by the notes, before any note is opened.
    Sql("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1, PERMITIR_DIGITACAO_MANUAL = 1 "
        "WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 20001");
    // Three notes get one kind each: incoming notes for 20001, outgoing notes for 20002 and CT-e
    // for 20006. Only the last has the manual apportionment switched on, which matters for the
    // first column below.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NE', RATEIO_MANUAL = 0 "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 20001");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'NS', RATEIO_MANUAL = 0 "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 20002");
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_DOCUMENTOS_RELACIONADOS = 'CT', RATEIO_MANUAL = 1 "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 20006");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, DATA_EMISSAO, "
        "ESPECIE, CODIGO_CLIENTE) VALUES (20001, 1, 555, '1', DATE '2024-03-01', 'NFE', 20001)");
    // The row refers to outgoing note 20001 of the statement above, which is a key of another
    // table than the incoming note 20001. Its type 'S' is shown in the list as "Saída".
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DOCUMENTOS (ID_NOTA_ENTRADA_DOCUMENTOS, SEQUENCIAL_NOTA_ENTRADA, TIPO, "
        "NOTA_SAIDA_RELACIONADA) VALUES (20001, 20002, 'S', 20001)");
    conexao->commit();
    Abre();
    // No rows yet, kind "Nota Entrada": the manual apportionment may be ticked; off, its column is hidden.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.q_DocumentosRelacionados.IsEmpty());
        EXPECT_TRUE(d.dbcomboTipo->Enabled());
        EXPECT_EQ(d.dbcomboTipo->Text(), QStringLiteral("Nota Entrada"));
        EXPECT_TRUE(d.checkRateioManual->Visible());
        EXPECT_TRUE(d.checkRateioManual->Enabled());
        EXPECT_FALSE(d.view_DocRelacionados->Columns(0)->Visible);
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
        // The click must take effect at once: the apportionment column appears without saving or
        // reopening the note.
        UserClick(*d.checkRateioManual);
        EXPECT_TRUE(d.view_DocRelacionados->Columns(0)->Visible);
    });
    // One outgoing note related: the kind and the box are fixed; an outgoing note shows its entry date.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_EQ(d.q_DocumentosRelacionados.RecordCount(), 1);
        EXPECT_EQ(d.q_DocumentosRelacionados.FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Saída"));
        EXPECT_EQ(d.q_DocumentosRelacionados.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsInteger(), 555);
        EXPECT_EQ(d.q_DocumentosRelacionados.FieldByName(QStringLiteral("CLIENTE_FORNECEDOR"))->AsString(),
                  QStringLiteral("MERCADO BOM PRECO"));
        // The outgoing note was inserted without a total, and the list shows 0,00 for it instead
        // of an empty cell.
        EXPECT_EQ(d.q_DocumentosRelacionados.FieldByName(QStringLiteral("VALOR_TOTAL"))->DisplayText(),
                  QStringLiteral("0,00"));
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
        // With one row present the kind can no longer be changed, since the row would then belong
        // to a kind the note does not have.
        EXPECT_FALSE(d.dbcomboTipo->Enabled());
        EXPECT_FALSE(d.checkRateioManual->Enabled());
        EXPECT_TRUE(d.view_DocRelacionados->Columns(4)->Visible);   // Data Entrada
        EXPECT_FALSE(d.view_DocRelacionados->Columns(5)->Visible);  // Data Emissão
        // Not a freight note: no freight column.
        EXPECT_FALSE(d.view_DocRelacionados->Columns(8)->Visible);
        Renderiza(d, QStringLiteral("nota_entrada_detalhe_documentos_relacionados.png"));
    });
    // A CT-e kind hides the box and shows the emission date instead.
    Altera(106, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.checkRateioManual->Visible());
        // The box is hidden for this kind, yet the apportionment column is visible: the column
        // follows the stored RATEIO_MANUAL = 1 and not the visibility of the box.
        EXPECT_TRUE(d.view_DocRelacionados->Columns(0)->Visible);
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.tsDocumentosRelacionados));
        EXPECT_FALSE(d.view_DocRelacionados->Columns(4)->Visible);
        EXPECT_TRUE(d.view_DocRelacionados->Columns(5)->Visible);
    });
}

// Each nature has a type: 'DE' within the state, 'FE' outside the state and 'EI' abroad. Leaving
// the field compares that type with the states of the two parties. The table runs every type
// against a state that does not fit and one that does, plus a code that does not exist.
TEST_F(DetalheEntrada, TheNatureOfOperationIsCheckedAgainstTheStates) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (1102, 'COMPRA NO ESTADO', 'E', 'DE')",
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (2102, 'COMPRA FORA DO ESTADO', 'E', 'FE')",
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (3102, 'COMPRA DO EXTERIOR', 'E', 'EI')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    // All cases run on one open note. The participant's state is changed in the note's record for
    // each case, so no further notes are needed.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // Table of cases: participant state, typed nature, message (empty: accepted).
        const struct {
            const char* uf;
            const char* cfop;
            const char* mensagem;
        } casos[] = {
            {"SP", "2102", "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
            {"EX", "1102", "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
            {"MG", "1102", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
            {"SP", "9999", "CFOP inexistente !"},
            {"SP", "1102", ""},
            {"MG", "2102", ""},
            {"EX", "3102", ""},
        };
        for (const auto& c : casos) {
            SCOPED_TRACE(c.cfop);
            // The flag is raised by a refused code and must be lowered before each case; otherwise
            // the accepted cases at the end of the table would still see it raised by the refusals
            // before them.
            d.encontrouDivergencia = false;
            Campo("UF_CLIENTE_FORNECEDOR")->SetAsString(QLatin1String(c.uf));
            d.Edit1->SetText(QLatin1String(c.cfop));
            // The number of dialogs so far is remembered, because an accepted code is recognised
            // by no dialog being added to the list.
            const int antes = int(dialogs.Calls().size());
            if (QByteArray(c.mensagem).isEmpty()) {
                // The exit handler is called directly, as if the field were being left. On
                // acceptance it also fills the label with the nature's name and opens the button
                // for processing.
                d.Edit1Exit(*d.Edit1);
                EXPECT_EQ(int(dialogs.Calls().size()), antes);
                EXPECT_FALSE(d.encontrouDivergencia);
                EXPECT_FALSE(d.Label32->Caption().isEmpty());
                EXPECT_TRUE(d.b_gera_tributacao->Enabled());
            } else {
                // A refusal shows its message first and then throws EAbort, which ends the action
                // without a further message. Both are checked: the exception alone would not tell
                // which rule had refused the code.
                EXPECT_THROW(d.Edit1Exit(*d.Edit1), rtl::EAbort);
                ASSERT_NE(dialogs.LastMessage(), nullptr);
                EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(c.mensagem));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                EXPECT_TRUE(d.encontrouDivergencia);
                // A refused code keeps the user on the taxes page, where the field can be
                // corrected.
                EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheetImpostos);
            }
        }
        // "0" or nothing leaves "Processar" closed.
        d.Edit1->SetText(QStringLiteral("0"));
        // Called directly because setting the text alone is not the same as leaving the field. A
        // zero is a filled field but no nature, so it counts as empty here.
        d.HabilitaProcessar();
        EXPECT_FALSE(d.b_gera_tributacao->Enabled());
        // F3 offers the entry natures of the parties' states: another state gives the "FE" ones.
        Campo("UF_CLIENTE_FORNECEDOR")->SetAsString(QStringLiteral("MG"));
        d.Edit1->SetText(QString());
        QStringList naturezas;
        // The search dialog's result is read from its query: field 1 is the code, field 0 the
        // name. The handler collects every row offered, goes to 2102 and confirms with the button,
        // so it returns mrNone where other handlers return a closing result themselves.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                naturezas << p.Query->Fields(1)->AsString() + "|" + p.Query->Fields(0)->AsString();
            p.Query->Locate(p.Query->Fields(1)->FieldName(), 2102);
            UserClick(*p.B_OK);
            return int(ui::mrNone);
        });
        UserFocus(*d.Edit1);
        PressKey(*d.Edit1, Qt::Key_F3);
        // Three natures exist, but with the participant in MG just the 'FE' one is offered. The
        // equality of the whole list checks both that 2102 is there and that 1102 and 3102 are
        // not.
        EXPECT_EQ(naturezas, QStringList{QStringLiteral("2102|COMPRA FORA DO ESTADO")});
        // The choice in the search fills the code and the name together, as typing the code and
        // leaving the field would.
        EXPECT_EQ(d.Edit1->Text(), QStringLiteral("2102"));
        EXPECT_EQ(d.Label32->Caption(), QStringLiteral("COMPRA FORA DO ESTADO"));
    });
}

// Processing deletes the lines that were generated, books new ones through the tax package and
// leaves typed lines alone. A line without origin counts as generated: 20701 ('A') and 20702
// (NULL) go, 20703 ('M') stays. The second half removes a line by hand, which needs a current line
// and a confirmation.
TEST_F(DetalheEntrada, ProcessingReplacesTheGeneratedLinesAndRemovingNeedsALine) {
    Sql("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
        "VALUES (1102, 'COMPRA NO ESTADO', 'E', 'DE')");
    // An automatic line, one without origin and a typed one.
    for (const char* s : {"(20701, 20001, 1, 1, '1102', 50, 18, 9, 'A')", "(20702, 20001, 2, 1, '1102', 50, 10, 5, NULL)",
                          "(20703, 20001, 1, 2, '1102', 20, 0, 0, 'M')"})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, "
                           "SEQUENCIAL_NOTA_ENTRADA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
                           "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO, ORIGEM) VALUES ") +
            QLatin1String(s));
    // Processing works from the note's items, so the note needs one with the nature 1102 for the
    // package to have something to book.
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (20701, 20001, 20001, '1102', 1, 100, 100)");
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // The code in the field comes from what is stored for the note, and since it is valid the
        // button is open without anything being typed.
        EXPECT_EQ(d.Edit1->Text(), QStringLiteral("1102"));
        ASSERT_TRUE(d.b_gera_tributacao->Enabled());
        UserClick(*d.b_gera_tributacao);
        // The two generated lines replaced by the package's; the typed one stays.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                       "SEQUENCIAL_TRIBUTACAO_ENTRADA IN (20701, 20702)")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                       "SEQUENCIAL_TRIBUTACAO_ENTRADA = 20703")).toInt(), 1);
        // The new lines are counted by origin and not by key, because their keys are assigned
        // during processing. The lower bound of 1 leaves open how many lines the package books for
        // this item.
        EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                       "SEQUENCIAL_NOTA_ENTRADA = 20001 AND ORIGEM = 'A'")).toInt(), 1);
        // The grid shows the lines as they now are.
        EXPECT_FALSE(d.Q_Grid_Tributacao.Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 20701));
        // The typed line is removed after the question.
        ASSERT_TRUE(d.Q_Grid_Tributacao.Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 20703));
        // The answer is queued before the call, since the question is asked and answered inside
        // it.
        dialogs.Answer(ui::mrYes);
        d.b_exclui_tributacaoClick(*d.b_exclui_tributacao);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                       "SEQUENCIAL_TRIBUTACAO_ENTRADA = 20703")).toInt(), 0);
    });
    // A note without lines: the warning, nothing removed.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Grid_Tributacao.IsEmpty());
        // Without a line the handler warns and aborts before any question is asked, so no answer
        // is queued here.
        EXPECT_THROW(d.b_exclui_tributacaoClick(*d.b_exclui_tributacao), rtl::EAbort);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não existe Tributação gerada para ser removida!"));
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral(".:: Advertência ::."));
        // The flags are masked, because the icon may be combined with other bits such as the
        // buttons; just the warning icon is checked.
        EXPECT_EQ(dialogs.LastMessage()->flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
    });
    // The package state is kept on the connection and not in the screen, so it outlasts the note.
    // An invalid QVariant clears what the processing left there.
    conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas) = QVariant();
}

// Two rules are checked on methods called directly, without a dialog. A default remark stored
// without a company also serves company 1, and the titles of a rate difference are deleted only
// when the company's parameter asks for it.
TEST_F(DetalheEntrada, TheDefaultRemarkAndTheDifalTitlesFollowTheCompany) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1102, 1, 2, NULL, 'ISENTO CONF. RICMS')",
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, DIFERENCIAL_ALIQUOTA, ORIGEM) VALUES (20711, 20001, 1, 4, 6, 'A')",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, "
             "SEQUENCIAL_TRIBUTACAO_ENTRADA) VALUES (20711, 20001, 20711)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA) VALUES (20712, 20001)",
         })
        Sql(QString::fromUtf8(s));
    // The parameter row is inserted only if the company has none. Without a row, the UPDATE
    // further down would change nothing and the switch would never be on.
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA) VALUES (1)"));
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.Observacao_Imposto(1, 2, 1, 1102), QStringLiteral("ISENTO CONF. RICMS"));
        // The same lookup with taxation 3 instead of 2 finds no row. The result is an empty text,
        // not the remark of another taxation.
        EXPECT_EQ(d.Observacao_Imposto(1, 3, 1, 1102), QString());
        // Without the switch the titles stay; with it only the DIFAL title goes.
        d.ExcluiTitulosDifal(1, 20001);
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                       "20001")).toInt(), 2);
        Sql(QStringLiteral("UPDATE VELDA_MAT.PARAMETRO_MATERIAIS SET GERAR_TITULO_PAGAR_DIFAL = 1 WHERE CODIGO_EMPRESA = 1"));
        d.ExcluiTitulosDifal(1, 20001);
        // One query covers both expectations: the key read must be 20712, the title without a tax
        // line.
        EXPECT_EQ(Valor(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                       "SEQUENCIAL_NOTA_ENTRADA = 20001")).toInt(), 20712);
    });
}

// A withheld tax typed by hand passes two checks on saving: its base may not exceed the note's
// total, and its type must be one that can be typed as an "other" tax. Once saved it has origin
// 'M', which protects it both from the regeneration after an item save and from processing.
TEST_F(DetalheEntrada, ATypedWithholdingIsCheckedAndSurvivesTheRegeneration) {
    // Types 20 and 3 are both allowed for entries and linked to the country, so neither is missing
    // from the register when the save refuses type 3. Note 20002 is moved to a freight category,
    // to cover that such a note gets no exception for PIS.
    for (const char* s : {
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, ENTRADA) VALUES "
             "(20, 'INSS RETIDO', 1, 1)",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (3, 'PIS', 1)",
             "INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, 20)",
             "INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, 3)",
             "UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1",
             "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, ATIVA, "
             "ID_MODELO_DOCUMENTO_EFD, FRETE) VALUES (20004, 'FRETE', 1, 20002, 1)",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = 20004 WHERE SEQUENCIAL_NOTA_ENTRADA = 20002",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo* dialogo = nullptr;
    // Fills a line and saves it through the dialog's Grava without showing the dialog. The global
    // dialog is therefore tied to the screen's query by hand. Returns true when the save went
    // through and false when it was aborted; the message can then be read from the dialogs.
    auto tenta = [&](TF_Nota_Entrada_Detalhe_Novo& d, int tipo, double base) {
        dialogo = F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo;
        dialogo->MainTable = &d.Q_Outra_Tributacao;
        // A refused save leaves the new line pending in the query. Append runs only when nothing
        // is pending, so the next attempt corrects the same line instead of starting a second one.
        if (d.Q_Outra_Tributacao.State() == data::dsBrowse) d.Q_Outra_Tributacao.Append();
        d.Q_Outra_Tributacao.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(tipo);
        d.Q_Outra_Tributacao.FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(base);
        // Rate and value are the same in every attempt, so the result depends on the type and the
        // base alone.
        d.Q_Outra_Tributacao.FieldByName(QStringLiteral("ALIQUOTA"))->SetAsFloat(11);
        d.Q_Outra_Tributacao.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->SetAsFloat(11);
        try {
            dialogo->Grava();
        } catch (const rtl::EAbort&) {
            return false;
        }
        return true;
    };
    // Counts the stored lines that meet the condition. The count spans all notes unless the
    // condition names one, so a line booked on a wrong note would be noticed too.
    auto linhas = [&](const char* onde) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE ") + QLatin1String(onde))
            .toInt();
    };
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // A base above the note's 100.00 is refused; 100.004 rounds to the total and passes.
        EXPECT_FALSE(tenta(d, 20, 100.01));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("ATENÇÃO: a base de cálculo informada (100,01) está maior que o total da nota (100,00)"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        // The refusal must come before anything is written, so no line of type 20 exists yet.
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 20"), 0);
        EXPECT_TRUE(tenta(d, 20, 100.004));
        // Typed, withheld at source.
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 20 AND ORIGEM = 'M' AND DESTACADO = 0 AND SEQUENCIAL_NOTA_ENTRADA = 20001"),
                  1);
        // The next item save regenerates the automatic lines and keeps it.
        d.RegeneraTributacaoAutomatica();
        // The count must be exactly 1: zero would mean that the typed line was deleted with the
        // generated ones, two that it was booked again.
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 20"), 1);
        UserClick(*d.b_gera_tributacao);
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 20"), 1);
    });
    // PIS has its own lines in Brazil, also on a freight note.
    Altera(102, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The base of 10 is below the total, so the base check cannot be the reason for the
        // refusal; it is the type that is rejected.
        EXPECT_FALSE(tenta(d, 3, 10));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Tipo imposto inválido !"));
        EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
        EXPECT_EQ(linhas("CODIGO_TIPO_IMPOSTO = 3"), 0);
        // The refused line is still pending in the query and is discarded, so that closing the
        // note has nothing left to save.
        d.Q_Outra_Tributacao.Cancel();
    });
    conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas) = QVariant();
}

// A tax that is withheld at source and creates a title to pay needs title parameters for the
// note's company. The validation looks for them per tax type and, if they are missing, lists the
// types as code and description, here "20-INSS RETIDO", and returns false.
TEST_F(DetalheEntrada, AWithheldTaxWithoutTitleParametersIsNamed) {
    for (const char* s : {
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, GERA_TITULO_PAGAR) "
             "VALUES (20, 'INSS RETIDO', 1, 1)",
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, ORIGEM) VALUES (20721, 20001, 20, 1, 'M')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.Valida_GeracaoTitPagar_ImpostosRetidos(20001));
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text,
                  QStringLiteral("Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo "
                                 "Imposto!\rTipo Imposto: \r20-INSS RETIDO"));
        EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
        // One parameter row for type 20 and company 1 is enough. The same call on the same open
        // note now returns true, so the validation reads the table each time and keeps no earlier
        // result.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TIPO_IMPOSTO_TITULO (CODIGO_TIPO_IMPOSTO, CODIGO_EMPRESA) VALUES (20, 1)"));
        EXPECT_TRUE(d.Valida_GeracaoTitPagar_ImpostosRetidos(20001));
    });
    // Halves go to the even neighbour.
    EXPECT_DOUBLE_EQ(TF_Nota_Entrada_Detalhe_Novo::ArredondaValor(2, 100.004), 100.00);
    // The first argument is the number of decimals. 0.125 is 12.5 hundredths, a half between 12
    // and 13, and goes to the even 12; rounding halves up would give 0.13.
    EXPECT_DOUBLE_EQ(TF_Nota_Entrada_Detalhe_Novo::ArredondaValor(2, 0.125), 0.12);
    // 13.5 hundredths lie between 13 and 14, and the even neighbour is the upper one, so the
    // result is 0.14. Together with the previous value this tells the rule apart from rounding
    // halves up or down.
    EXPECT_DOUBLE_EQ(TF_Nota_Entrada_Detalhe_Novo::ArredondaValor(2, 0.135), 0.14);
    // With four decimals the value is 12345.5 ten-thousandths, which goes to the even 12346 and so
    // to 1.2346.
    EXPECT_DOUBLE_EQ(TF_Nota_Entrada_Detalhe_Novo::ArredondaValor(4, 1.23455), 1.2346);
}

// A line added by hand takes its nature from the field on the taxes page, so the dialog may not
// open while the field is empty. With a nature, the saved line receives the code, origin 'M' and
// the default remark without any of them being typed in the dialog.
TEST_F(DetalheEntrada, AManualTaxLineNeedsTheNatureAndIsTypedAsSuch) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (1102, 'COMPRA NO ESTADO', 'E', 'DE')",
             "INSERT INTO VELDA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1102, 1, 2, 1, 'ISENTO CONF. RICMS')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        d.Edit1->SetText(QString());
        // No dialog is opened (an unexpected one fails the test).
        int aberturas = 0;
        // Here the missing nature ends the handler with a message but without an exception, unlike
        // the removal without a line, which throws EAbort.
        d.b_adiciona_tributacaoClick(*d.b_adiciona_tributacao);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Informe a Natureza de Operação!"));
        EXPECT_EQ(aberturas, 0);
        // With the nature the dialog edits a new "M" line; its remark comes from the nature's default.
        d.Edit1->SetText(QStringLiteral("1102"));
        // Setting the text does not run the field's check, so the exit handler is called to have
        // the nature accepted before the line is added.
        d.Edit1Exit(*d.Edit1);
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Tributacao_Novo"), [&](ui::Form& f) {
            ++aberturas;
            // The values are written to the screen's query, which the dialog edits, and not typed
            // into its controls. Grava is then called directly and has to complete the line
            // itself.
            d.Q_Grid_Tributacao.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsInteger(1);
            d.Q_Grid_Tributacao.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->SetAsInteger(2);
            d.Q_Grid_Tributacao.FieldByName(QStringLiteral("BASE_CALCULO"))->SetAsFloat(20);
            static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f).Grava();
            return int(ui::mrOk);
        });
        d.b_adiciona_tributacaoClick(*d.b_adiciona_tributacao);
        EXPECT_EQ(aberturas, 1);
        // The columns are joined into one text so that a single comparison covers origin, nature,
        // remark and base. It also requires that the remark was found for type 1 and taxation 2.
        EXPECT_EQ(Valor(QStringLiteral("SELECT ORIGEM || '|' || CODIGO_NATUREZA_OPERACAO || '|' || OBSERVACOES || '|' || "
                                       "BASE_CALCULO FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20001"))
                      .toString(),
                  QStringLiteral("M|1102|ISENTO CONF. RICMS|20"));
    });
}

// "Processar" on a note whose two items carry ICMS, IPI, PIS and COFINS: one typed line per tax, with the
// items' bases and values added up: 100,00 + 200,00 at 18 %, 10 %, 1,65 % and 7,6 %.
TEST_F(DetalheEntrada, ProcessingBooksEachTaxTheItemsCarry) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (1102, 'COMPRA NO ESTADO', 'E', 'DE')",
             "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 1)",
             "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, OPERACAO, CODIGO_TIPO_TRIBUTACAO) "
             "VALUES ('00', 'E', 1)",
             "INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, OPERACAO, "
             "CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 'E', 1)",
             // The line booked before the items were taxed.
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
             "IMPOSTO_CREDITADO, ORIGEM) VALUES (20741, 20001, 1, 1, '1102', 300, 18, 54, 'A')",
         })
        Sql(QString::fromUtf8(s));
    // Item 1 has a base of 100 and item 2 one of 200, with the tax values scaled alike: ICMS 18
    // and 36, IPI 10 and 20, PIS 1.65 and 3.30, COFINS 7.60 and 15.20. Each arg call fills every
    // place with the lowest number still open, so one call for %2 sets the price, the total and
    // all four bases.
    for (int i : {1, 2})
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                           "CODIGO_MATERIAL, CODIGO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                           "CODIGO_SITUACAO_TRIBUTARIA, ICMS, BASE_CALCULO_ICMS, VALOR_ICMS_NFE, SITUACAO_TRIBUTARIA_IPI, IPI, "
                           "BASE_CALCULO_IPI, VALOR_IPI_NFE, SITUACAO_TRIBUTARIA_PIS, ALIQUOTA_PERCENTUAL_PIS, "
                           "BASE_CALCULO_PIS, VALOR_PIS_NFE, SITUACAO_TRIBUTARIA_COFINS, ALIQUOTA_PERCENTUAL_COFINS, "
                           "BASE_CALCULO_COFINS, VALOR_COFINS_NFE) VALUES (%1, 20001, 20001, 1102, 1, %2, %2, '000', 18, %2, "
                           "%3, '00', 10, %2, %4, '50', 1.65, %2, %5, '50', 7.6, %2, %6)")
                .arg(20740 + i)
                .arg(100 * i)
                .arg(18 * i)
                .arg(10 * i)
                .arg(1.65 * i)
                .arg(7.6 * i));
    conexao->commit();
    Abre();
    QStringList linhas;
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        EXPECT_EQ(d.Edit1->Text(), QStringLiteral("1102"));
        UserClick(*d.b_gera_tributacao);
        // The grid is read through its query in the order it presents the lines. The expected list
        // further down is therefore ordered by the tax's name, COFINS first, and not by its code.
        data::Query& t = d.Q_Grid_Tributacao;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList l;
            for (const char* c : {"TIPO_IMPOSTO", "CODIGO_NATUREZA_OPERACAO", "TRIBUTACAO", "BASE_CALCULO", "ALIQUOTA",
                                  "IMPOSTO_CREDITADO"})
                l << t.FieldByName(QLatin1String(c))->DisplayText();
            linhas << l.join(QLatin1Char('|'));
        }
        // The regeneration that follows an item save books the same lines again, once.
        const QString consulta = QStringLiteral(
            "SELECT CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO || '|' || BASE_CALCULO || '|' || IMPOSTO_CREDITADO "
            "FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 20001 ORDER BY CODIGO_TIPO_IMPOSTO");
        // Reads the stored lines with a query of its own, so the comparison does not depend on
        // whether the grid has been refreshed.
        auto gravadas = [&] {
            QStringList r;
            data::Query g(&Data_Base());
            g.SQL().SetText(consulta);
            g.Open();
            for (; !g.Eof(); g.Next()) r << g.Fields(0)->AsString();
            return r;
        };
        // The texts contain type, taxation, base and value but no key. Regenerating deletes and
        // inserts the lines, so their keys may differ while the texts must stay equal. The
        // expected four lines also rule out that two empty lists are compared.
        const QStringList antes = gravadas();
        EXPECT_EQ(antes.size(), 4);
        d.RegeneraTributacaoAutomatica();
        EXPECT_EQ(gravadas(), antes);
    });
    // The sums traced: 300 at 18 % is 54,00, at 10 % 30,00, at 1,65 % 4,95 and at 7,6 % 22,80. One
    // line per tax means that the two items were added up and not booked separately.
    EXPECT_EQ(linhas, (QStringList{"COFINS|1102|Tributado|300,00|7,6000|22,80", "ICMS|1102|Tributado|300,00|18,0000|54,00",
                                   "IPI|1102|Tributado|300,00|10,0000|30,00", "PIS|1102|Tributado|300,00|1,6500|4,95"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_TRIBUTACAO_ENTRADA = "
                                   "20741")).toInt(),
              0);
    // Processing and regenerating must both end their transaction; one left open would hold its
    // locks and carry changes into later work.
    EXPECT_FALSE(conexao->inTransaction());
}

// The dialog for a line typed by hand is used through its controls here. A manual line can be
// exempt or "other" but not taxed, so the rate and value fields are closed. Changing the tax or
// the taxation has effects on the other fields, and a generated line opened in the same dialog
// allows no more than its remark to be edited.
TEST_F(DetalheEntrada, AManualIcmsIpiLineIsExemptOrOtherWithTheNaturesRemark) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, OPERACAO, TIPO_NATUREZA) "
             "VALUES (1102, 'COMPRA NO ESTADO', 'E', 'DE')",
             "INSERT INTO VELDA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
             "CODIGO_TIPO_TRIBUTACAO, CODIGO_EMPRESA, OBSERVACAO) VALUES (1102, 2, 3, NULL, 'IPI OUTRAS CONF. RIPI')",
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ORIGEM) VALUES "
             "(20731, 20001, 1, 1, 1102, 80, 'A')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        d.Edit1->SetText(QStringLiteral("1102"));
        d.Edit1Exit(*d.Edit1);
        int aberturas = 0;
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Tributacao_Novo"), [&](ui::Form& f) {
            ++aberturas;
            auto& t = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f);
            // A new line starts as exempt ICMS; only exempt and other taxation can be chosen.
            EXPECT_EQ(t.rtipoimposto->Value(), QStringLiteral("1"));
            EXPECT_EQ(t.cx->Value(), QStringLiteral("2"));
            // The buttons count from 0 and the stored values from 1, so the enabled buttons 1 and
            // 2 stand for the values "2" (exempt) and "3" (other).
            for (int i = 0; i < 5; ++i) EXPECT_EQ(t.cx->ItemButton(i)->isEnabled(), i == 1 || i == 2) << i;
            EXPECT_TRUE(t.DBEdit1->Enabled());
            EXPECT_FALSE(t.DBEdit2->Enabled());
            EXPECT_FALSE(t.DBEdit3->Enabled());
            EXPECT_TRUE(t.DBEdit4->Enabled());
            EXPECT_TRUE(t.DBEdit5->Enabled());
            EXPECT_EQ(t.DBEdit1->Color(), ui::clWindow);
            // The background colour follows the enabled state: closed fields take the menu colour,
            // open ones the window colour.
            EXPECT_EQ(t.DBEdit2->Color(), ui::clMenu);
            Renderiza(f, QStringLiteral("nota_entrada_detalhe_tributacao.png"));
            // Choosing IPI takes the line back to exempt.
            EXPECT_TRUE(UserChooseItem(*t.cx, 2));
            // Button 1 of the tax choice is IPI. The taxation had just been set to "other" and
            // must fall back to "2", so a taxation chosen for one tax is not carried over to the
            // other.
            EXPECT_TRUE(UserChooseItem(*t.rtipoimposto, 1));
            EXPECT_EQ(t.cx->Value(), QStringLiteral("2"));
            // Leaving the taxation choice puts the nature's remark for IPI "Outras" in place of the typed one.
            EXPECT_TRUE(UserChooseItem(*t.cx, 2));
            // The remark is written to the query directly, which does not move the focus. It is
            // therefore still there when the taxation choice is left, and the replacement can be
            // observed.
            d.Q_Grid_Tributacao.FieldByName(QStringLiteral("OBSERVACOES"))->SetAsString(QStringLiteral("DIGITADA"));
            // Typing the base moves the focus out of the taxation choice, and that is what brings
            // in the stored remark.
            Digita(*t.DBEdit1, QStringLiteral("35"));
            EXPECT_EQ(d.Q_Grid_Tributacao.FieldByName(QStringLiteral("OBSERVACOES"))->AsString(),
                      QStringLiteral("IPI OUTRAS CONF. RIPI"));
            UserClick(*t.B_Grava);
            return int(ui::mrNone);
        });
        d.b_adiciona_tributacaoClick(*d.b_adiciona_tributacao);
        EXPECT_EQ(aberturas, 1);
        // The generated line is excluded by its key, so the text belongs to the line just saved:
        // IPI, other, base 35, typed by hand, with the remark of the nature.
        EXPECT_EQ(Valor(QStringLiteral("SELECT CODIGO_TIPO_IMPOSTO || '|' || CODIGO_TIPO_TRIBUTACAO || '|' || BASE_CALCULO "
                                       "|| '|' || ORIGEM || '|' || OBSERVACOES FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                       "SEQUENCIAL_NOTA_ENTRADA = 20001 AND SEQUENCIAL_TRIBUTACAO_ENTRADA <> 20731"))
                      .toString(),
                  QStringLiteral("2|3|35|M|IPI OUTRAS CONF. RIPI"));
        // A generated line opens read-only but for its remark.
        ASSERT_TRUE(d.Q_Grid_Tributacao.Locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 20731));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Tributacao_Novo"), [&](ui::Form& f) {
            auto& t = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f);
            for (ui::Control* c : std::initializer_list<ui::Control*>{t.DBEdit1, t.DBEdit2, t.DBEdit3, t.DBEdit4,
                                                                      t.cx, t.rtipoimposto})
                EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
            EXPECT_TRUE(t.DBEdit5->Enabled());
            EXPECT_EQ(t.cx->Value(), QStringLiteral("1"));
            return int(ui::mrCancel);
        });
        // The dialog is opened on the current row of the query, hence the Locate before it. Cancel
        // closes it without saving.
        F_Nota_Entrada_Detalhe_Tributacao_Novo->AlteraRegistro(&d.Q_Grid_Tributacao);
    });
}

// The dialog for other taxes applies its rules in two places: when a field is left, to guide the
// user, and again on saving, because values can reach the record by another way. Three types cover
// the rules: 20 needs a retention code, 21 has a fixed rate, and 22 is restricted to certain
// categories.
TEST_F(DetalheEntrada, OtherTaxesDialogChecksTypeRetentionCodeAndProposesTheValue) {
    // Type 22 is allowed for category 20003 alone, not for the note's 20001. Two retention codes
    // exist, but just 1708 is linked to type 20. So 5952 is a code that exists and is still not
    // permitted, a different case from a code that cannot be found.
    for (const char* s : {
             "UPDATE VELDA_FIS.PAIS SET CODIGO_PAIS = 55 WHERE ID_PAIS = 1",
             // The category books other taxes.
             "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTA_DEBITO = 1 WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = 20001",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, RETENCAO_FONTE, ENTRADA, INCLUIR_DIRF) "
             "VALUES (20, 'IRRF RETIDO', 1, 1, 1)",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, TIPO_ALIQUOTA_IMP_RETENCAO, "
             "ALIQUOTA_FIXA_IMP_RETENCAO) VALUES (21, 'FUNRURAL', 1, 'F', 1.5)",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA, PERMITIR_TODAS_CATEGORIAS) "
             "VALUES (22, 'SENAR', 1, 0)",
             "INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, 20)",
             "INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, 21)",
             "INSERT INTO VELDA_FIS.PAIS_TIPO_IMPOSTO (ID_PAIS, CODIGO_TIPO_IMPOSTO) VALUES (1, 22)",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_TIPO_IMPOSTO) "
             "VALUES (20003, 22)",
             "INSERT INTO VELDA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES "
             "(20741, 1708, 'SERVICOS PROFISSIONAIS')",
             "INSERT INTO VELDA_FIS.TIPO_RETENCAO_IRRF (ID_TIPO_RETENCAO_IRRF, CODIGO_RETENCAO, DESCRICAO) VALUES "
             "(20742, 5952, 'CSRF')",
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO_RET_PERMITIDO (CODIGO_TIPO_IMPOSTO, ID_TIPO_RETENCAO_IRRF) VALUES (20, 20741)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    const QString naoPermitida = QStringLiteral(
        "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!");
    // Base, rate, value, retention type, release and origin of the note's line of the type.
    auto linha = [&](int tipo) {
        QStringList v;
        for (const char* c : {"BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO", "NVL(ID_TIPO_RETENCAO_IRRF, 0)",
                              "LIBERADO_IMPOSTO_CREDITADO"})
            v << QString::number(Valor(QStringLiteral("SELECT %1 FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE "
                                                      "SEQUENCIAL_NOTA_ENTRADA = 20001 AND CODIGO_TIPO_IMPOSTO = %2")
                                           .arg(QLatin1String(c))
                                           .arg(tipo))
                                     .toDouble());
        v << Valor(QStringLiteral("SELECT ORIGEM FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                  "20001 AND CODIGO_TIPO_IMPOSTO = %1")
                       .arg(tipo))
                 .toString();
        return v.join(QLatin1Char('|'));
    };
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(UserSelectTab(*d.PageControl1, *d.TabSheetImpostos));
        // The dialog edits this query of the screen, so its fields show at once what the controls
        // and the rules have set.
        data::Query& t = d.Q_Outra_Tributacao;
        // A type with a retention code: the code is required and must be one the type allows.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
            EXPECT_TRUE(o.DBEdit4->Enabled());
            EXPECT_TRUE(o.b_imposto->Enabled());
            // A type not allowed for the note's category is refused on leaving it.
            Digita(*o.DBEdit4, QStringLiteral("22"));
            // Moving the focus is what leaves the type field and starts its check; typing alone
            // does not.
            UserFocus(*o.DBEdit1);
            EXPECT_EQ(dialogs.LastMessage()->text,
                      QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! "
                                     "Verifique o cadastro de Tipo Imposto!"));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            Digita(*o.DBEdit4, QStringLiteral("20"));
            UserFocus(*o.DBEdit1);
            // The retention panel appears only once the type is known. Type 20 has INCLUIR_DIRF
            // set and asks for a code.
            EXPECT_TRUE(o.PanelCodigoRetencao->Visible());
            EXPECT_EQ(t.FieldByName(QStringLiteral("NOME_IMPOSTO"))->AsString(), QStringLiteral("IRRF RETIDO"));
            // The type asks for its code first; an empty one or one of another type is refused on leaving it.
            UserFocus(*o.DBEdit1);
            EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."));
            Digita(*o.DBEdit5, QStringLiteral("5952"));
            UserFocus(*o.DBEdit1);
            // The code 5952 was found, but is not linked to the type, so the message is about
            // permission and no longer about a code that cannot be located.
            EXPECT_EQ(dialogs.LastMessage()->text, naoPermitida);
            Digita(*o.DBEdit5, QStringLiteral("1708"));
            UserFocus(*o.DBEdit1);
            EXPECT_EQ(t.FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO"))->AsString(),
                      QStringLiteral("SERVICOS PROFISSIONAIS"));
            Digita(*o.DBEdit1, QStringLiteral("50"));
            Digita(*o.DBEdit2, QStringLiteral("3"));
            UserFocus(*o.DBEdit1);
            // The value is proposed from base and rate: 50 at 3 % is 1.5. It is calculated when
            // the rate field is left.
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsFloat(), 1.5);
            Renderiza(f, QStringLiteral("nota_entrada_detalhe_outra_tributacao.png"));
            // The save checks the code again, whatever put it there.
            t.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->Clear();
            UserClick(*o.B_Grava);
            EXPECT_EQ(dialogs.LastMessage()->text,
                      QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."));
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
            // The code is put into the record directly, past the check on leaving the field, so
            // the refusal that follows can come only from the save.
            t.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetAsInteger(5952);
            UserClick(*o.B_Grava);
            EXPECT_EQ(dialogs.LastMessage()->text, naoPermitida);
            // Two saves have been refused by now, and neither may have left a line behind.
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.TRIBUTACAO_ENTRADA WHERE CODIGO_TIPO_IMPOSTO = 20")).toInt(), 0);
            t.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetAsInteger(1708);
            UserClick(*o.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*d.b_add_tributacao);
        // The line stores the key 20741 of the retention type and not the code 1708 that was
        // typed. The 0 before the origin says that the value was calculated and not released.
        EXPECT_EQ(linha(20), QStringLiteral("50|3|1.5|20741|0|M"));
        // A fixed-rate type sets and locks the rate; a released value is kept until base or rate change.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
            // The panel of the previous type goes with a type that has no retention code.
            Digita(*o.DBEdit4, QStringLiteral("21"));
            UserFocus(*o.DBEdit1);
            EXPECT_FALSE(o.PanelCodigoRetencao->Visible());
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat(), 1.5);
            // The rate of 1.5 comes from the type's register, so the field is locked against
            // typing.
            EXPECT_FALSE(o.DBEdit2->Enabled());
            Digita(*o.DBEdit1, QStringLiteral("80"));
            UserFocus(*o.DBEdit3);
            // 80 at 1.5 % is 1.2. The value field is read-only until the box releases it.
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsFloat(), 1.2);
            EXPECT_TRUE(o.DBEdit3->ReadOnly());
            EXPECT_TRUE(UserClick(*o.chkLiberadoImposto));
            EXPECT_FALSE(o.DBEdit3->ReadOnly());
            EXPECT_EQ(o.DBEdit3->Color(), ui::RGB(255, 255, 128));
            Digita(*o.DBEdit3, QStringLiteral("2"));
            UserFocus(*o.DBEdit1);
            // Leaving the field would normally propose 1.2 again. Because the value has been
            // released, the typed 2 stays.
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsFloat(), 2);
            EXPECT_EQ(t.FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->AsInteger(), 1);
            // Changing the base unticks the box and overwrites the typed value.
            Digita(*o.DBEdit1, QStringLiteral("90"));
            UserFocus(*o.DBEdit3);
            EXPECT_FALSE(o.chkLiberadoImposto->Checked());
            // 90 at 1.5 % is 1.35, which replaces the typed 2. A released value holds just for the
            // base and rate it was typed for.
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsFloat(), 1.35);
            UserClick(*o.B_Grava);
            return int(ui::mrNone);
        });
        UserClick(*d.b_add_tributacao);
        // The release ends in the stored line as 0, because the change of base had unticked the
        // box before the save. The retention type is 0 as well, since this type has none.
        EXPECT_EQ(linha(21), QStringLiteral("90|1.5|1.35|0|0|M"));
        // A saved line keeps its type and code.
        ASSERT_TRUE(t.Locate(QStringLiteral("CODIGO_TIPO_IMPOSTO"), 20));
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
            // The type and its retention code cannot be changed once the line is stored, while
            // base and save button remain available. To change the type, the line has to be
            // removed and added again.
            EXPECT_FALSE(o.DBEdit4->Enabled());
            EXPECT_FALSE(o.DBEdit5->Enabled());
            EXPECT_FALSE(o.b_CodigoRetencao->Enabled());
            EXPECT_TRUE(o.DBEdit1->Enabled());
            EXPECT_TRUE(o.B_Grava->Enabled());
            EXPECT_EQ(o.DBEdit5->Text(), QStringLiteral("1708"));
            return int(ui::mrCancel);
        });
        UserClick(*d.b_modifica_tributacao);
    });
    conexao->packageState(hostdb::routines::kGeraTributacaoItemChamadas) = QVariant();
}

// The line has origin 'M', which in an open note could be changed and deleted. On note 103 the
// situation of the note takes precedence over the origin of the line, so the dialog still opens
// but every way to change or save is closed.
TEST_F(DetalheEntrada, OtherTaxLinesOfAClosedNoteOpenReadOnly) {
    for (const char* s : {
             "INSERT INTO VELDA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO, ENTRADA) VALUES (21, 'FUNRURAL', 1)",
             "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
             "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ORIGEM) VALUES (20751, 20003, 21, 1, 40, 'M')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    Altera(103, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The list is reopened and put on its first row explicitly, since the dialog works on the
        // current row of this query.
        d.ReabreOutraTributacao();
        d.Q_Outra_Tributacao.First();
        ASSERT_FALSE(d.Q_Outra_Tributacao.IsEmpty());
        EXPECT_FALSE(d.b_del_tributacao->Enabled());
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"), [&](ui::Form& f) {
            auto& o = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
            EXPECT_FALSE(o.B_Grava->Enabled());
            EXPECT_FALSE(o.B_Novo->Enabled());
            // The menu entry for saving has to be closed together with the button, or the save
            // would still be reachable through it.
            EXPECT_FALSE(o.Grava1->Enabled());
            for (ui::Control* c : std::initializer_list<ui::Control*>{o.DBEdit4, o.DBEdit1, o.DBEdit2, o.DBEdit3,
                                                                      o.DBEdit5, o.chkLiberadoImposto, o.b_imposto})
                EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
            EXPECT_EQ(o.DBEdit1->Color(), ui::clMenu);
            dialogs.Answer(ui::mrNo);
            return int(ui::mrCancel);
        });
        // The dialog is opened directly for the current row, without going through the screen's
        // button.
        F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo->AlteraRegistro(&d.Q_Outra_Tributacao);
    });
}

// The note's situation comes from the divergences that are still open: any mandatory one ('O')
// gives "D", otherwise any warning ('A') gives "V", otherwise "F". Those the user has resolved no
// longer count. The open ones are listed in a dialog, except for a note just imported, where the
// flag encontrouDivergencia is raised instead.
TEST_F(DetalheEntrada, TheClosingsValidationClassifiesTheNoteByItsOpenDivergences) {
    for (const char* s : {
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
             "QUANTIDADE) VALUES (20761, 20001, 20761, 4)",
             "INSERT INTO VELDA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_ENTRADA, OBSERVACAO) VALUES "
             "(20761, 20001, 'PAGAR NO BANCO')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Abre();
    const struct {
        const char* caso;
        // The rules' findings (id, type), and the ids the user had already resolved.
        std::vector<std::pair<int, const char*>> regras;
        // Resolving changes the class: with 20761 ('O') and 20762 ('A') found, the note is "D";
        // with 20761 resolved, just the warning is left and the note is "V" with one row listed.
        std::vector<int> resolvidas;
        bool automatico;
        const char* situacao;
        const char* descricao;
        // For -1 no handler is registered, so a dialog that came up all the same would be
        // unexpected and fail the test.
        int listadas;  // rows of the dialog; -1: no dialog
    } casos[] = {
        {"nothing found", {}, {}, false, "F", "FECHADA", -1},
        {"a warning", {{20761, "A"}}, {}, false, "V", "ADVERTÊNCIAS", 1},
        {"mandatory and warning", {{20761, "O"}, {20762, "A"}}, {}, false, "D", "DIVERGÊNCIAS", 2},
        {"the mandatory one resolved", {{20761, "O"}, {20762, "A"}}, {20761}, false, "V", "ADVERTÊNCIAS", 1},
        {"all resolved", {{20761, "O"}}, {20761}, false, "F", "FECHADA", -1},
        {"imported", {{20761, "O"}}, {}, true, "D", "DIVERGÊNCIAS", -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both tables are emptied for each case: the rules' findings and the note's own
        // divergences with what was resolved. Leftovers from the previous case would change the
        // class of the next.
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA"));
        Sql(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA"));
        for (const auto& [id, tipo] : c.regras)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA_REGRA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                               "SEQUENCIAL_NOTA_ENTRADA, TIPO, DESCRICAO, VALOR_A, VALOR_B) VALUES (%1, 20001, '%2', "
                               "'PRECO DIFERENTE DO PEDIDO', '10,00', '9,50')")
                    .arg(id)
                    .arg(QLatin1String(tipo)));
        for (int id : c.resolvidas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, "
                               "SEQUENCIAL_NOTA_ENTRADA, TIPO, SITUACAO) VALUES (%1, 20001, 'O', 'R')")
                    .arg(id));
        conexao->commit();
        Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            int mostrado = -1;
            if (c.listadas >= 0)
                dialogs.OnModal(QStringLiteral("TF_Consulta_Divergencia_Detalhe_Novo"), [&](ui::Form& f) {
                    auto& l = static_cast<TF_Consulta_Divergencia_Detalhe_Novo&>(f);
                    mostrado = l.Q_Compra.RecordCount();
                    if (mostrado == 2) {
                        // Mandatory in red, warnings in black.
                        EXPECT_EQ(l.grdDivergencias->CellCanvas(1, 0).Font.Color, ui::clBlack);
                        l.Q_Compra.First();
                        l.grdDivergencias->SetFocus();
                        Renderiza(f, QStringLiteral("nota_entrada_divergencias.png"));
                        // The cursor goes to the last row before the colour of row 0 is read, so
                        // the row being looked at is not the current one.
                        l.Q_Compra.Last();
                        EXPECT_EQ(l.grdDivergencias->CellCanvas(0, 0).Font.Color, ui::clRed);
                    }
                    return int(ui::mrOk);
                });
            // This flag is global and not part of the screen. It is lowered again right after the
            // call, so that the next case is not treated as an import.
            NotaRecemImportada = c.automatico;
            d.encontrouDivergencia = false;
            // Starts as "N" and must become "S" only when the note ends as closed; a note with
            // warnings or divergences sends nothing.
            d.EnviaWebHooks = QStringLiteral("N");
            // The check runs as part of closing a note, and this flag tells the screen so. It is
            // raised just around the call.
            d.fechandoNota = true;
            d.Verifica_Divergencia();
            d.fechandoNota = false;
            NotaRecemImportada = false;
            EXPECT_EQ(mostrado, c.listadas);
            EXPECT_EQ(Campo("SITUACAO")->AsString(), QLatin1String(c.situacao));
            EXPECT_EQ(Campo("DESCRICAO_SITUACAO")->AsString(), QString::fromUtf8(c.descricao));
            EXPECT_EQ(d.EnviaWebHooks, QLatin1String(QByteArray(c.situacao) == "F" ? "S" : "N"));
            EXPECT_EQ(d.encontrouDivergencia, c.automatico);
            // Warnings can be settled from the menu, so the entry is open for "V". It stays closed
            // for "D", where a mandatory divergence is open, and for "F", where nothing is left.
            EXPECT_EQ(d.BaixarDivergncias1->Enabled(), QByteArray(c.situacao) == "V");
            EXPECT_FALSE(d.ReabrirDivergncias1->Enabled());
            // A divergence the user resolved stays resolved.
            for (int id : c.resolvidas)
                EXPECT_EQ(Valor(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE "
                                               "ID_NOTA_ENTRADA_DIVERGENCIA = %1").arg(id)).toString(),
                          QStringLiteral("R"));
            // The item lines go into the title's observation and the divergences are rewritten, both at once:
            // a rollback of the session (a failed save of the note) leaves them.
            EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                           "20761")).toString(),
                      QStringLiteral("PAGAR NO BANCO\n[NE] 20761 QTD 4"));
            // The title is not reset between the cases, so from the second case on its observation
            // already has the item line. The expected text has that line once each time: the lines
            // are replaced and not appended again. Reading it after the rollback shows that the
            // change had already been committed.
            Data_Base().Rollback();
            EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACAO FROM VELDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                                           "20761")).toString(),
                      QStringLiteral("PAGAR NO BANCO\n[NE] 20761 QTD 4"));
            // One row per finding, resolved ones included: with two findings of which one is
            // resolved the count is 2. A resolved row must be kept and not written a second time.
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA_DIVERGENCIA")).toInt(),
                      int(c.regras.size()));
            // The situation was set in the note's record without being saved. The edit is
            // discarded, so the next case opens the note as it is stored.
            registro->Q_Nota_Entrada.Cancel();
        });
    }
}

// Two checks guard a note that other work already relies on: a finished inventory of its product
// in a warehouse of its company, and a closed tax assessment of its period. The first depends on
// the operation, closing or reopening; the second is asked before reopening. Both return true when
// they refuse and show the reason themselves.
TEST_F(DetalheEntrada, AFinishedInventoryOrAClosedAssessmentForbidsTouchingTheNote) {
    // The inventory counts products while the note lists materials, so the material refers to
    // product 20771, and the two meet there. The second warehouse belongs to company 9 and serves
    // the case where an inventory must not matter.
    for (const char* s : {
             "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'N' WHERE "
             "SEQUENCIAL_CATEGORIA_NOTA_ENT = 20001",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET DATA_CRIACAO = TIMESTAMP '2024-03-05 08:00:00' WHERE "
             "SEQUENCIAL_NOTA_ENTRADA = 20001",
             "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, DESCRICAO) VALUES (20771, 'MILHO')",
             "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) VALUES "
             "(20771, 'KG', 'MILHO EM GRAO', 20771)",
             "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL) "
             "VALUES (20771, 20001, 20771)",
             "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (20771, "
             "'SILO', 1)",
             "INSERT INTO VELDA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA) VALUES (20772, "
             "'SILO DA OUTRA', 9)",
         })
        Sql(QString::fromUtf8(s));
    // The row is inserted only if missing; the loop below switches the parameter with an UPDATE,
    // which needs a row to act on.
    if (Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = 1")).toInt() == 0)
        Sql(QStringLiteral("INSERT INTO VELDA_PCP.PARAMETROS (CODIGO_EMPRESA) VALUES (1)"));
    conexao->commit();
    Abre();
    const struct {
        const char* caso;
        int almoxarifado, situacao;
        const char *base, *fimContagem;
        // Chooses the date that is compared with the entry: 0 takes the end of the count, 1 the
        // stock base date. In both cases with 1 the count ended before the entry, so a refusal
        // there can come from the base date alone.
        int usaBase;
        // The expected refusals for closing and for reopening. Reopening is stricter: an inventory
        // on the day of the entry already stops it, while closing is stopped from the following
        // day on.
        bool fechar, reabrir;
    } casos[] = {
        {"counted after the entry", 20771, 2, "2024-03-01", "2024-03-07 10:00:00", 0, true, true},
        {"counted before the entry", 20771, 2, "2024-03-01", "2024-03-04 10:00:00", 0, false, false},
        // Entered the day it was typed, counted later that day: only reopening is refused.
        {"counted later the entry day", 20771, 2, "2024-03-01", "2024-03-05 10:00:00", 0, false, true},
        {"not finished", 20771, 1, "2024-03-01", "2024-03-07 10:00:00", 0, false, false},
        {"another company's warehouse", 20772, 2, "2024-03-01", "2024-03-07 10:00:00", 0, false, false},
        {"stock base date on the entry", 20771, 2, "2024-03-05", "2024-03-01 10:00:00", 1, false, true},
        {"stock base date after the entry", 20771, 2, "2024-03-06", "2024-03-01 10:00:00", 1, true, true},
    };
    const QString texto = QStringLiteral(
        "Atenção! Não é possível %1 a Nota pois existe o Inventário 7 finalizado com data posterior a data de Entrada "
        "da Nota.");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The products go before the inventory they belong to, so no product row is left pointing
        // to an inventory that is gone.
        Sql(QStringLiteral("DELETE FROM VELDA_PCP.INVENTARIO_PRODUTO"));
        Sql(QStringLiteral("DELETE FROM VELDA_PCP.INVENTARIO"));
        // The number 7 is the one named in the expected message. The last arg call takes both
        // dates at once and fills %3 and %4 in one pass.
        Sql(QStringLiteral("INSERT INTO VELDA_PCP.INVENTARIO (ID_INVENTARIO, CODIGO_ALMOXARIFADO, SITUACAO, "
                           "DATA_BASE_ESTOQUE, DATA_FIM_CONTAGEM) VALUES (7, %1, %2, DATE '%3', TIMESTAMP '%4')")
                .arg(c.almoxarifado)
                .arg(c.situacao)
                .arg(QLatin1String(c.base), QLatin1String(c.fimContagem)));
        Sql(QStringLiteral("INSERT INTO VELDA_PCP.INVENTARIO_PRODUTO (ID_INVENTARIO, SEQUENCIAL_PRODUTO) VALUES (7, 20771)"));
        Sql(QStringLiteral("UPDATE VELDA_PCP.PARAMETROS SET UTILIZA_DATA_BASE_INVENTARIO = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(c.usaBase));
        conexao->commit();
        Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // Both operations are tried on the same inventory, and the operation's name also goes
            // into the message, as the verb after "possível".
            for (const auto& [operacao, recusa] : {std::pair{"Fechar", c.fechar}, std::pair{"Reabrir", c.reabrir}}) {
                const int antes = dialogs.Calls().size();
                EXPECT_EQ(d.VerificaInventarioFinalizado(QLatin1String(operacao)), recusa) << operacao;
                if (recusa) {
                    ASSERT_NE(dialogs.LastMessage(), nullptr);
                    EXPECT_EQ(dialogs.LastMessage()->text, texto.arg(QLatin1String(operacao)));
                    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
                } else {
                    // Without a refusal the check has to stay silent: no dialog may have been
                    // added.
                    EXPECT_EQ(int(dialogs.Calls().size()), antes);
                }
            }
            // An operation other than closing and reopening is not held back by the inventory, not
            // even in the cases where those two are refused.
            EXPECT_FALSE(d.VerificaInventarioFinalizado(QStringLiteral("Excluir")));
        });
    }
    // A category that updates the stock on entry is never stopped.
    Sql(QStringLiteral("UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'S'"));
    conexao->commit();
    // The last inventory of the table is still stored and had refused both operations. With the
    // category changed to 'S' the same note passes.
    Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) { EXPECT_FALSE(d.VerificaInventarioFinalizado(QStringLiteral("Reabrir"))); });

    // Closed assessments of the note's period.
    const struct {
        const char* caso;
        // A missing closing date means that the assessment is still open. The two assessments are
        // separate tables, so each can be closed without the other.
        const char *icms, *pisCofins;  // DATA_FECHAMENTO of the period's assessment, nullptr: open
        const char* texto;
    } apuracoes[] = {
        {"both open", nullptr, nullptr, nullptr},
        {"ICMS closed",
         "2024-04-10", nullptr,
         "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra a "
         "apuração para prosseguir com a reabertura da Nota!"},
        {"PIS/COFINS closed", nullptr, "2024-04-10",
         "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, reabra a "
         "apuração para prosseguir com a reabertura da Nota!"},
        {"both closed", "2024-04-10", "2024-04-12",
         "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por "
         "favor, reabra as apurações para prosseguir com a reabertura da Nota!"},
    };
    for (const auto& a : apuracoes) {
        SCOPED_TRACE(a.caso);
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.APURACAO_ICMS"));
        Sql(QStringLiteral("DELETE FROM VELDA_FIS.APURACAO_PIS_COFINS"));
        // Gives the SQL text for the closing date: a date literal, or NULL when there is none. The
        // literal brings its own quotes, so the statement must not put any around it.
        auto fecha = [](const char* d) {
            return d ? QStringLiteral("DATE '%1'").arg(QLatin1String(d)) : QStringLiteral("NULL");
        };
        // The closed February of the note's company, and the note's March of another company, never count.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.APURACAO_ICMS VALUES (1, 1, DATE '2024-03-01', DATE '2024-03-31', %1)")
                .arg(fecha(a.icms)));
        // Closed, but for the month before the note's, so it must not stop the reopening. In the
        // case "both open" this row and the one of company 9 are the only closed ones, and the
        // check still returns false.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.APURACAO_ICMS VALUES (2, 1, DATE '2024-02-01', DATE '2024-02-29', "
                           "DATE '2024-03-10')"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.APURACAO_ICMS VALUES (3, 9, DATE '2024-03-01', DATE '2024-03-31', "
                           "DATE '2024-04-10')"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.APURACAO_PIS_COFINS VALUES (1, 1, DATE '2024-03-01', DATE '2024-03-31', %1)")
                .arg(fecha(a.pisCofins)));
        conexao->commit();
        Altera(101, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            const int antes = dialogs.Calls().size();
            // The result is true as soon as one of the two is closed. The message names the one
            // that has to be reopened, or both in a single text, so the user learns of the second
            // without a further attempt.
            EXPECT_EQ(d.ApuracaoFechada(), a.texto != nullptr);
            if (a.texto) {
                EXPECT_EQ(dialogs.LastMessage()->text, QString::fromUtf8(a.texto));
                EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
            } else {
                EXPECT_EQ(int(dialogs.Calls().size()), antes);
            }
        });
    }
}
