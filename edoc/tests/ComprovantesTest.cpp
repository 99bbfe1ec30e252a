// "Comprovantes" of the e-Doc manager: the dialog "Impressão Comprovantes", the delivery receipts (two
// copies per page, thirteen lines per page, totals on the last page, the payment receipt) and the stub list.

#include "edoc/manager/printing/U_eDoc_Impressao_Comprovantes.h"
#include "edoc/tests/ImpressaoTeste.h"
#include "platform/ui/StdCtrls.h"

class Comprovantes : public Impressao {
  protected:
    void SetUp() override {
        Impressao::SetUp();
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ) "
            "VALUES (70, 70, 'ACOUGUE BOI GORDO LTDA', 'BOI GORDO', '12.345.678/0001-90')");
        Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, '1001', "
            "'PICANHA BOVINA')");
        Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_DOC_SEM_VALIDADE_FISCAL) "
            "VALUES (5, 'VENDA SEM NOTA', 1)");
        Sql("INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)");
        conexao->commit();
    }

    // A note of loading list 900 for the butcher with `itens` lines of that quantity and price.
    void NotaComItens(int id, const QString& situacao, int itens, double quantidade = 10, double preco = 2) {
        NotaRomaneio(id, situacao);
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70, DATA_EMISSAO = "
                           "TO_DATE('10/03/2026', 'DD/MM/YYYY') WHERE ID_NOTA_FISCAL = %1")
                .arg(id));
        for (int i = 1; i <= itens; ++i)
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                               "SEQUENCIAL_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO) "
                               "VALUES (%1, %2, 1, 'KG', %3, 2, %4)")
                    .arg(id * 100 + i)
                    .arg(id)
                    .arg(quantidade)
                    .arg(preco));
        conexao->commit();
    }

    // "Comprovantes" on the ticked notes; the dialog is answered by `dialogo` (by default: preview both).
    void Comprovante(const QList<int>& ids, std::function<int(TF_eDoc_Impressao_Comprovantes&)> dialogo = {},
                     bool esperaDialogo = true) {
        mostrouDialogo = false;
        if (esperaDialogo) dialogs.OnModal(QStringLiteral("TF_eDoc_Impressao_Comprovantes"), [&](ui::Form& f) {
            mostrouDialogo = true;
            auto& d = static_cast<TF_eDoc_Impressao_Comprovantes&>(f);
            if (dialogo) return dialogo(d);
            ui::testing::UserClick(*d.B_Visualiza);
            return d.ModalResult();
        });
        Clica(ids, &TF_eDoc::btnComprovante);
    }

    static int SoComprovante(TF_eDoc_Impressao_Comprovantes& d) {
        d.cbxRelacaoCanhotos->SetChecked(false);
        ui::testing::UserClick(*d.B_Visualiza);
        return d.ModalResult();
    }

    bool mostrouDialogo = false;
};

// Fourteen items: two pages, each with both copies; the first shows the continuation mark, only the
// second the totals.
TEST_F(Comprovantes, FourteenItemsGiveTwoPagesOfTwoCopies) {
    NotaComItens(11, "A", 14);
    Comprovante({11}, SoComprovante);
    ASSERT_EQ(previas, QStringList{QStringLiteral("ppComprovante")});
    const report::Document& d = documentosPrevia.front();
    ASSERT_EQ(d.PageCount(), 2);
    const QStringList p1 = d.PageTexts(0), p2 = d.PageTexts(1);
    EXPECT_EQ(p1.count(QStringLiteral("1a. Via")), 1);
    EXPECT_EQ(p1.count(QStringLiteral("2a. Via")), 1);
    EXPECT_EQ(p1.count(QStringLiteral("Pag. 1/2")), 2);
    EXPECT_EQ(p1.count(QStringLiteral("...............")), 2);
    EXPECT_FALSE(p1.contains(QStringLiteral("Itens: 14")));
    EXPECT_EQ(p1.count(QStringLiteral("PICANHA BOVINA")), 26);
    EXPECT_EQ(p2.count(QStringLiteral("1a. Via")), 1);
    EXPECT_EQ(p2.count(QStringLiteral("2a. Via")), 1);
    EXPECT_EQ(p2.count(QStringLiteral("Pag. 2/2")), 2);
    EXPECT_EQ(p2.count(QStringLiteral("Itens: 14")), 2);
    EXPECT_FALSE(p2.contains(QStringLiteral("...............")));
    EXPECT_EQ(p2.count(QStringLiteral("PICANHA BOVINA")), 2);
    // 14 lines of 10 kg at 2,00.
    EXPECT_EQ(p2.count(QStringLiteral("280,00")), 2);
    EXPECT_TRUE(d.PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/ppComprovante.png")));
}

// With the payment receipt on (and no traceability page), the last page carries the receipt text.
TEST_F(Comprovantes, ThePaymentReceiptNamesTheCustomerAndTheAmount) {
    Parametro("IMPRIME_RECIBO_PGTO_ENTREGA", 1);
    NotaComItens(11, "A", 1, 100, 12.345);
    Comprovante({11}, SoComprovante);
    ASSERT_EQ(documentosPrevia.size(), 1u);
    EXPECT_EQ(documentosPrevia[0].PageTexts(0).count(
                  QStringLiteral("Recebemos de ACOUGUE BOI GORDO LTDA (12.345.678/0001-90) a importância de R$ 1.234,50")),
              2);
    // Off, there is no receipt.
    Parametro("IMPRIME_RECIBO_PGTO_ENTREGA", 0);
    documentosPrevia.clear();
    tela.reset();
    Comprovante({11}, SoComprovante);
    ASSERT_EQ(documentosPrevia.size(), 1u);
    EXPECT_FALSE(documentosPrevia[0].PageTexts(0).join(QLatin1Char('|')).contains(QStringLiteral("Recebemos de")));
}

// Without an option the dialog warns and stays open; "Sair" leaves it and nothing prints.
TEST_F(Comprovantes, NoOptionChosenKeepsTheDialogOpen) {
    NotaComItens(11, "A", 1);
    int resultadoAntesDeSair = -1;
    Comprovante({11}, [&](TF_eDoc_Impressao_Comprovantes& d) {
        EXPECT_TRUE(d.cbxComprovanteEntrega->Checked());
        EXPECT_TRUE(d.cbxRelacaoCanhotos->Checked());
        EXPECT_TRUE(d.RenderToPng(ui::testing::OutputDir() + QStringLiteral("/TF_eDoc_Impressao_Comprovantes.png")));
        d.cbxComprovanteEntrega->SetChecked(false);
        d.cbxRelacaoCanhotos->SetChecked(false);
        ui::testing::UserClick(*d.B_Imprime);
        resultadoAntesDeSair = d.ModalResult();
        ui::testing::UserClick(*d.B_Sair);
        return d.ModalResult();
    });
    EXPECT_TRUE(mostrouDialogo);
    EXPECT_EQ(resultadoAntesDeSair, ui::mrNone);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Não foi selecionado uma opção para impressão!"));
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(relatoriosImpressos.isEmpty());
}

// "Imprime" sends the receipts and then the stub list to the printer.
TEST_F(Comprovantes, PrintSendsTheReceiptsAndTheStubList) {
    NotaComItens(11, "A", 2);
    NotaComItens(12, "C", 1);
    Comprovante({11, 12}, [](TF_eDoc_Impressao_Comprovantes& d) {
        ui::testing::UserClick(*d.B_Imprime);
        return d.ModalResult();
    });
    EXPECT_EQ(relatoriosImpressos, (QStringList{QStringLiteral("ppComprovante"), QStringLiteral("ppCanhotos")}));
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(textosImpressos.contains(QStringLiteral("Relação de Canhotos")));
    EXPECT_TRUE(textosImpressos.contains(ChaveNota(11)));
    EXPECT_TRUE(textosImpressos.contains(ChaveNota(12)));
}

// A typed note is refused unless its category makes documents without fiscal validity; the others
// print after the warning. With every note refused only the first sentence shows and no dialog.
TEST_F(Comprovantes, RefusedNotesAreNamedAndTheOthersPrint) {
    NotaComItens(11, "A", 1);
    NotaComItens(13, "D", 1);
    NotaComItens(14, "D", 1);
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 5 WHERE ID_NOTA_FISCAL = 14");
    conexao->commit();
    Comprovante({11, 13, 14}, SoComprovante);
    ASSERT_FALSE(dialogs.CallsOf(ui::DialogKind::MessageDlg).empty());
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).front().text,
              QStringLiteral("Os Documentos 13 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                             "Denegados!\r\nOS outros Documentos Selecionados foram impressos!"));
    EXPECT_TRUE(mostrouDialogo);
    EXPECT_TRUE(textosPrevia.contains(QStringLiteral("Documento: NFE 11")));
    EXPECT_TRUE(textosPrevia.contains(QStringLiteral("Documento: NFE 14")));
    EXPECT_FALSE(textosPrevia.contains(QStringLiteral("Documento: NFE 13")));

    dialogs.ClearCalls();
    previas.clear();
    tela.reset();
    Comprovante({13}, {}, false);
    EXPECT_FALSE(mostrouDialogo);
    EXPECT_TRUE(previas.isEmpty());
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Os Documentos 13 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                             "Denegados!"));
}

TEST_F(Comprovantes, AnEmptySelectionIsRefused) {
    NotaComItens(11, "A", 1);
    Comprovante({}, {}, false);
    EXPECT_FALSE(mostrouDialogo);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text, QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"));
}

// The stub list shows each note with its access key as text and as a bar code; a note of a company the
// user may not see is left out.
TEST_F(Comprovantes, TheStubListCarriesTheKeyAsABarCode) {
    NotaComItens(11, "A", 1);
    NotaComItens(12, "A", 1);
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 2 WHERE ID_NOTA_FISCAL = 12");
    conexao->commit();
    Comprovante({11, 12}, [](TF_eDoc_Impressao_Comprovantes& d) {
        d.cbxComprovanteEntrega->SetChecked(false);
        ui::testing::UserClick(*d.B_Visualiza);
        return d.ModalResult();
    });
    ASSERT_EQ(previas, QStringList{QStringLiteral("ppCanhotos")});
    const report::Document& d = documentosPrevia.front();
    EXPECT_TRUE(d.PageTexts(0).contains(ChaveNota(11)));
    EXPECT_FALSE(d.PageTexts(0).contains(ChaveNota(12)));
    EXPECT_TRUE(d.PageTexts(0).contains(QStringLiteral("ACOUGUE BOI GORDO LTDA")));
    int barras = 0;
    for (const report::Item& it : d.Pages[0].items)
        if (it.kind == report::Item::Rect && it.filled) ++barras;
    // Start C, 22 pairs of digits, the check character: three bars each; the stop four.
    EXPECT_EQ(barras, 24 * 3 + 4);
    EXPECT_TRUE(d.PageImage(0, 96).save(ui::testing::OutputDir() + QStringLiteral("/ppCanhotos.png")));
}

// With traceability on, the batches of the notes' orders follow on their own page, one customer per
// page with the signatures of receipt, and the payment receipt is left out; traceability on without
// batches keeps the payment receipt.
TEST_F(Comprovantes, TheTraceabilityPageFollowsAndTakesThePaymentReceiptsPlace) {
    Parametro("IMPRIME_RECIBO_PGTO_ENTREGA", 1);
    Parametro("IMP_RASTREAB_COMPROV_ENTREGA", 1);
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (70, 'ACOUGUE BOI GORDO LTDA')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (71, 'MERCADO CENTRAL LTDA')");
    for (int n : {11, 12}) {
        NotaComItens(n, "A", 1);
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO = %1 WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                .arg(500 + n)
                .arg(n));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE) VALUES (%1, 1, %2)")
                .arg(500 + n)
                .arg(n == 11 ? 70 : 71));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                           "VALOR_UNITARIO) VALUES (%1, %1, 1, 25)")
                .arg(500 + n));
    }
    Sql("INSERT INTO VELDA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (1, TO_DATE('05/03/2026', 'DD/MM/YYYY'))");
    Sql("INSERT INTO VELDA_PEC.LOTE_ABATE (ID_LOTE_ABATE, DATA_ABATE) VALUES (2, TO_DATE('06/03/2026', 'DD/MM/YYYY'))");
    for (auto [lote, item, abate, peso] : {std::tuple{1, 511, 2, 10.5}, std::tuple{2, 511, 1, 12.0}, std::tuple{3, 512, 1, 8.0}})
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                           "ID_LOTE_ABATE, ESPECIE_ABATE, SEQUENCIA_ABATE, QUANTIDADE, PESO) VALUES (%1, %2, %3, 'BOVINO', %4, "
                           "1, %5)")
                .arg(lote)
                .arg(item)
                .arg(abate)
                .arg(40 + abate)
                .arg(peso));
    conexao->commit();
    Comprovante({11, 12}, SoComprovante);
    ASSERT_EQ(documentosPrevia.size(), 1u);
    const report::Document& d = documentosPrevia[0];
    // One receipt page per note, then a traceability page per customer.
    ASSERT_EQ(d.PageCount(), 4);
    for (int p : {0, 1}) EXPECT_FALSE(d.PageTexts(p).join(QLatin1Char('|')).contains(QStringLiteral("Recebemos de")));
    const QStringList boiGordo = d.PageTexts(2), central = d.PageTexts(3);
    EXPECT_TRUE(boiGordo.contains(QStringLiteral("Comprovante de entrega de mercadorias")));
    EXPECT_TRUE(boiGordo.contains(QStringLiteral("Cliente: ACOUGUE BOI GORDO LTDA")));
    // By slaughter sequence: 41 before 42; 12 kg at 25,00.
    EXPECT_LT(boiGordo.indexOf(QStringLiteral("41")), boiGordo.indexOf(QStringLiteral("42")));
    EXPECT_TRUE(boiGordo.contains(QStringLiteral("300,00")));
    EXPECT_TRUE(boiGordo.contains(QStringLiteral("05/03/2026")));
    EXPECT_EQ(boiGordo.count(QStringLiteral("Recebi (emos) a Mercadoria em Perfeito Estado")), 1);
    for (const char* t : {"Transportadora", "Cliente Assinatura e Carimbo", "Data"})
        EXPECT_TRUE(boiGordo.contains(QString::fromLatin1(t))) << t;
    EXPECT_TRUE(central.contains(QStringLiteral("Cliente: MERCADO CENTRAL LTDA")));
    EXPECT_FALSE(central.contains(QStringLiteral("Cliente: ACOUGUE BOI GORDO LTDA")));
    EXPECT_TRUE(d.PageImage(2, 96).save(ui::testing::OutputDir() + QStringLiteral("/ppComprovanteRastreabilidade.png")));

    // Without batches the page is not printed and the payment receipt is.
    Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
    conexao->commit();
    documentosPrevia.clear();
    tela.reset();
    Comprovante({11}, SoComprovante);
    ASSERT_EQ(documentosPrevia.size(), 1u);
    EXPECT_EQ(documentosPrevia[0].PageCount(), 1);
    EXPECT_TRUE(documentosPrevia[0].PageTexts(0).join(QLatin1Char('|')).contains(QStringLiteral("Recebemos de")));
}
