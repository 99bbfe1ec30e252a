// Invoiced-notes list: created with the invoicing screen, shown for the selected loading list with its
// caption, totals, colours and the buttons each note and switch allows; selecting every note, freight
// bills and the print-routine text helpers.

#include <QDir>
#include <QFile>

#include "edoc/txt/U_NFe.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_GerarFrete.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Menus.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

using NotaFaturadaLista = NotaFaturadaTeste;

// Opens the invoiced-notes form over seeded rows and checks what the user gets: rows, totals,
// colours, usable buttons, and the text and printer helpers. Most tests change the database first,
// call Lista for a loading list and company, pick a note with Clica, then read components or click
// them. Dialogs are modal, so their handlers are registered with dialogs.OnModal before the click
// that opens them, and the checks after the click run once they have closed. The helper and
// printer tests build a form of their own without a list. Notes are named by their key, such as
// 21, not by their printed number, such as 5010.
TEST_F(NotaFaturadaLista, CreatedHiddenWithTheInvoicingScreenAndFreedWithIt) {
    Faturamento(123, 1);
    ASSERT_NE(F_Nota_Faturada, nullptr);
    EXPECT_FALSE(F_Nota_Faturada->Visible());
    faturamento->Free();
    // Free has destroyed the screen, so the fixture's pointer is cleared to keep it from being
    // used again.
    faturamento = nullptr;
    EXPECT_EQ(F_Nota_Faturada, nullptr);
}

TEST_F(NotaFaturadaLista, ASecondCreatorPutsTheFirstInstanceBackWhenItsOwnIsFreed) {
    Faturamento(123, 1);
    TF_Nota_Faturada* primeira = F_Nota_Faturada;
    // Creating another form overwrites the global F_Nota_Faturada, so the first address is kept
    // above to compare with once this one is freed.
    TF_Nota_Faturada* segunda = CriaNotaFaturada(&ui::Application::Instance());
    EXPECT_EQ(F_Nota_Faturada, segunda);
    segunda->Free();
    EXPECT_EQ(F_Nota_Faturada, primeira);
}

TEST_F(NotaFaturadaLista, ShowsTheNotesOfTheLoadingListWithCaptionTotalsAndWeight) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    EXPECT_EQ(lista.Caption(), "Notas Faturadas  -  Romaneio: 123");
    // Read before the loop below moves the cursor: the list opens on its first row.
    EXPECT_EQ(NotaAtual(), 24);
    // These are row keys, so 24, 21, 23, 22 does not look sorted although the rows follow the note
    // number: key 21 is note 5010 and key 22 is note 5012.
    QList<int> notas;
    for (lista.Q_Nota_Fiscal.First(); !lista.Q_Nota_Fiscal.Eof(); lista.Q_Nota_Fiscal.Next())
        notas << NotaAtual();
    // Ordered by note number.
    EXPECT_EQ(notas, (QList<int>{24, 21, 23, 22}));
    // The count covers all four notes, unlike the total below, which is the 1.000,00 of note 21
    // plus 250,00 of note 22.
    EXPECT_EQ(lista.L_Quantidade->Caption(), "4");
    // "C" and "R" notes are left out of the total and the weight.
    EXPECT_EQ(lista.L_Total->Caption(), "1.250,00");
    EXPECT_DOUBLE_EQ(lista.Q_Peso_Romaneio.FieldByName("PESO")->AsFloat(), 1430.5);
    const auto& f = lista.Q_Nota_Fiscal;
    // The loop above ended past the last row, so the cursor must be put on note 21 before its
    // fields are read.
    lista.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", 21);
    EXPECT_EQ(f.FieldByName("DESCRICAO_SITUACAO")->AsString(), "Gerada");
    EXPECT_EQ(f.FieldByName("BOLETO")->AsString(), "Sim");
    EXPECT_EQ(f.FieldByName("DUPLICATA")->AsString(), "Não");
    // 5012 is the number of note 22: the row of note 21 carries the greatest number besides its
    // own 5010.
    EXPECT_EQ(f.FieldByName("MAIOR_NOTA")->AsInteger(), 5012);
    EXPECT_EQ(f.FieldByName("EXISTE_TITULO")->AsInteger(), 2);
    EXPECT_EQ(f.FieldByName("CODIGO_PAIS")->AsString(), "55");
    EXPECT_EQ(f.FieldByName("VALOR_TOTAL")->DisplayText(), "1.000,00");
    // "FRIG": the trade name instead of the company name; "Liberar Notas" with controla_formulario 1.
    EXPECT_EQ(lista.DBGrid1->Columns[4]->Width, 0);
    // Columns 4 and 5 exchange one width of 225: the one not wanted gets 0, which hides it without
    // shifting the column indexes.
    EXPECT_EQ(lista.DBGrid1->Columns[5]->Width, 225);
    EXPECT_TRUE(lista.SpeedButton1->Visible());
    EXPECT_TRUE(lista.B_Desfazer->Visible());
    EXPECT_TRUE(lista.b_Adiciona->Visible());
    EXPECT_FALSE(lista.B_Novo->Visible());
    EXPECT_TRUE(lista.B_Sair->Visible());
    EXPECT_FALSE(lista.b_volumes->Visible());

    const QString png = QDir(ui::testing::OutputDir()).filePath("NotasFaturadas.png");
    EXPECT_TRUE(lista.RenderToPng(png));
    EXPECT_TRUE(QFile::exists(png));
}

TEST_F(NotaFaturadaLista, OtherBusinessLinesShowTheCompanyNameAndTheVolumeButton) {
    // Company 2 is the counterpart of company 1 above: the column widths are swapped, SpeedButton1
    // goes and the volume button comes.
    TF_Nota_Faturada& lista = Lista(124, 2);
    EXPECT_EQ(lista.DBGrid1->Columns[4]->Width, 225);
    EXPECT_EQ(lista.DBGrid1->Columns[5]->Width, 0);
    EXPECT_FALSE(lista.SpeedButton1->Visible());
    EXPECT_TRUE(lista.b_volumes->Visible());
    // 102 pixels, or what the glyph and caption need where our font is wider.
    EXPECT_EQ(lista.b_volumes->Width(), std::max(102, lista.b_volumes->FitWidth()));
    // No print has run yet, so the text kept in the form and the query's own SQL must still match.
    EXPECT_EQ(lista.sql_impressao_duplicata, lista.Q_Impressao_Duplicata.SQL().Text());
}

TEST_F(NotaFaturadaLista, RowColoursFollowTheSituation) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    lista.Q_Nota_Fiscal.Last();  // the focused row is drawn as selected
    auto& grade = *lista.DBGrid1;
    struct Caso {
        int linha;
        ui::TColor cor;
    };
    // With the rows in the order 24, 21, 23, 22, row 0 is the denied note, row 1 the generated one
    // and row 2 the cancelled one. Row 3, the printed note, holds the focus and is not checked.
    for (const Caso& c : {Caso{0, ui::TColor(10853917)}, Caso{1, ui::clGreen}, Caso{2, ui::clGray}}) {
        EXPECT_EQ(grade.CellCanvas(c.linha, 1).Font.Color, c.cor) << c.linha;
    }
    // 10853917 is blue 165, green 158, red 29.
    EXPECT_EQ(ui::TColor(10853917), ui::RGB(29, 158, 165));
}

TEST_F(NotaFaturadaLista, ButtonsFollowTheCurrentNoteAndTheSwitches) {
    struct Caso {
        const char* nome;
        double controla;
        const char* forma;
        int cancelar;
        int nota;
        // Expected usability of b_imprime_nota, B_Desfazer, b_Cancelar, SpeedButton1 and
        // b_modifica, in that order.
        bool notaFiscal, desfazer, cancela, libera, modifica;
    };
    // 22 is the printed last note, 21 generated, 23 cancelled, 24 denied.
    const Caso casos[] = {
        {"impressa, formulário controlado", 1, "P", 1, 22, false, false, true, true, false},
        {"impressa, numeração dos layouts", 0, "P", 1, 22, true, false, true, false, false},
        {"impressa sem direito de cancelar", 1, "P", 0, 22, false, false, false, true, false},
        {"gerada não é a última", 1, "P", 1, 21, true, false, false, false, true},
        {"cancelada", 1, "P", 1, 23, false, false, false, false, false},
        {"denegada é a primeira", 1, "P", 1, 24, false, false, false, false, false},
    };
    // The first two cases differ only in CONTROLA_FORMULARIO: 1 gives SpeedButton1 and no note
    // print, 0 the reverse. The third differs from the first only in CANCELAR_PEDIDO, which takes
    // away the cancel button. Undo is false throughout; the next test covers the case where it is
    // offered.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET CONTROLA_FORMULARIO = %1, FORMA_FATURAMENTO = '%2'")
                .arg(c.controla)
                .arg(c.forma));
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = %1").arg(c.cancelar));
        // Shown after the updates, so that the form works with this case's switches.
        TF_Nota_Faturada& lista = Lista(123, 1);
        Clica(c.nota, false);
        EXPECT_EQ(NotaAtual(), c.nota);
        // A button counts only when it is both visible and enabled, so an expected false does not
        // tell a hidden button from a disabled one.
        auto usavel = [](ui::SpeedButton* b) { return b->Visible() && b->Enabled(); };
        EXPECT_EQ(usavel(lista.b_imprime_nota), c.notaFiscal);
        EXPECT_EQ(usavel(lista.B_Desfazer), c.desfazer);
        EXPECT_EQ(usavel(lista.b_Cancelar), c.cancela);
        EXPECT_EQ(usavel(lista.SpeedButton1), c.libera);
        EXPECT_EQ(usavel(lista.b_modifica), c.modifica);
        lista.Close();
    }
}

TEST_F(NotaFaturadaLista, UndoIsOfferedOnTheLastNoteNotPrintedAndOnlyWithPerOrderInvoicing) {
    // The last note (5012) printed: no undo anywhere.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
    // With note 22 back to 'G', the last note is no longer printed and undo becomes available on
    // it.
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(22, false);
    EXPECT_TRUE(lista.B_Desfazer->Visible());
    EXPECT_TRUE(lista.B_Desfazer->Enabled());
    lista.Close();
    Sql("UPDATE VELDA.CONFIG_VELDA SET FORMA_FATURAMENTO = 'R'");
    // Shown again so that the changed switch takes effect. The check below still uses the earlier
    // reference, so both calls must work on the same form.
    Lista(123, 1);
    EXPECT_FALSE(lista.B_Desfazer->Visible());
}

TEST_F(NotaFaturadaLista, AnEmptyLoadingListDisablesTheNotePrint) {
    // No notes exist for 999; count and total must then read as zeros, not as blanks.
    TF_Nota_Faturada& lista = Lista(999, 1);
    EXPECT_TRUE(lista.Q_Nota_Fiscal.IsEmpty());
    EXPECT_EQ(lista.L_Quantidade->Caption(), "0");
    EXPECT_EQ(lista.L_Total->Caption(), "0,00");
    EXPECT_FALSE(lista.b_imprime_nota->Enabled());
}

TEST_F(NotaFaturadaLista, AUserWithoutEmployeeRowSeesAnEmptyList) {
    // Set before the list is opened: the same list 123 that gives other users four notes must come
    // out empty for this one.
    conexao->setUserName("OUTRO");
    TF_Nota_Faturada& lista = Lista(123, 1);
    EXPECT_TRUE(lista.Q_Nota_Fiscal.IsEmpty());
}

TEST_F(NotaFaturadaLista, SelectAllMarksEveryRowAndGoesBackToTheFirst) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    // Starts on the last row, so that ending on 24 proves the cursor was moved back.
    Clica(22, false);
    ui::testing::UserClick(*lista.b_Selecionar);
    EXPECT_EQ(lista.DBGrid1->SelectedRows.Count(), 4);
    EXPECT_EQ(NotaAtual(), 24);
}

TEST_F(NotaFaturadaLista, FreightBillsForTheSelectedNotesOfAGroupCarrierList) {
    // Carrier 7 is what brings the freight button up; without it the same list hides the button,
    // as the next test checks.
    Sql("UPDATE VELDA_VEN.ROMANEIO SET SEQUENCIAL_TRANSPORTADORA = 7 WHERE SEQUENCIAL_ROMANEIO = 123");
    TF_Nota_Faturada& lista = Lista(123, 1);
    ASSERT_TRUE(lista.b_Exportacao_Frete->Visible());
    EXPECT_EQ(lista.b_Exportacao_Frete->Caption(), "Gerar CTRC");
    // Nothing selected.
    Clica(21, false);
    // The selection is emptied explicitly, so the click below can only lead to the warning.
    lista.DBGrid1->SelectedRows.Clear();
    ui::testing::UserClick(*lista.b_Exportacao_Frete);
    EXPECT_EQ(dialogs.Texts(), QStringList{"ATENÇÃO: É necessário selecionar a(s) nota(s) !"});
    // Both open notes selected: one freight bill each, then the button reads "CTRC".
    Clica(21);
    Clica(22);
    EXPECT_EQ(lista.DBGrid1->SelectedRows.Count(), 2);
    // "Gerar Frete" reads both screens; its generation then shows the day's freight-bill list.
    bool listaMostrada = false;
    // Registered before the click, which returns only when the dialog has closed.
    dialogs.OnModal("TF_GerarFrete", [&](ui::Form& f) {
        EXPECT_EQ(F_GerarFrete, &f);
        EXPECT_EQ(static_cast<TF_GerarFrete&>(f).SequencialRomaneio().toInt(), 123);
        // The generation opens this second form from inside the first, so its handler has to be in
        // place before SpeedButton1 is clicked.
        dialogs.OnModal("TF_Fretes_CTRC", [&](ui::Form&) {
            listaMostrada = true;
            return ui::mrCancel;
        });
        // Drops the earlier warning, so that the empty list below speaks of the generation alone.
        // The handlers registered above stay in force.
        dialogs.ClearCalls();
        EXPECT_TRUE(ui::testing::UserClick(*f.Find<ui::SpeedButton>("SpeedButton1")));
        EXPECT_EQ(dialogs.Texts(), QStringList());
        return ui::mrNone;
    });
    ui::testing::UserClick(*lista.b_Exportacao_Frete);
    EXPECT_TRUE(listaMostrada);
    EXPECT_EQ(F_GerarFrete, nullptr);
    // Counts in the table itself: one bill for note 21 and one for 22, both tied to list 123.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC WHERE SEQUENCIAL_NOTA_SAIDA IN (21, 22) AND SITUACAO = 'P' "
                    "AND SEQUENCIAL_ROMANEIO = 123").toInt(),
              2);
    EXPECT_EQ(lista.b_Exportacao_Frete->Caption(), "CTRC");
    // "CTRC": the options dialog, whose OK edits the loading list's bills.
    bool edita = false;
    dialogs.OnModal("TF_Nota_Faturada_CTRC", [&](ui::Form& f) {
        EXPECT_EQ(f.Owner(), &lista);
        dialogs.OnModal("TF_Fretes_CTRC", [&](ui::Form& l) {
            // The flag is copied out here because the form may be gone once the click returns.
            edita = static_cast<TF_Fretes_CTRC&>(l).editar_frete;
            return ui::mrCancel;
        });
        EXPECT_TRUE(ui::testing::UserClick(*f.Find<ui::SpeedButton>("SpeedButton2")));
        EXPECT_EQ(dialogs.Texts(), QStringList());
        return ui::mrNone;
    });
    ui::testing::UserClick(*lista.b_Exportacao_Frete);
    EXPECT_TRUE(edita);
    // Nothing may be left waiting: a scripted dialog that never opened would show up here.
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(NotaFaturadaLista, WithoutGroupCarrierOrSwitchTheFreightButtonIsHidden) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    EXPECT_FALSE(lista.b_Exportacao_Frete->Visible());
    // The hidden button is also shrunk to one pixel.
    EXPECT_EQ(lista.b_Exportacao_Frete->Width(), 1);
}

TEST_F(NotaFaturadaLista, ShownModallyFromTheNoteGenerationDialog) {
    // Only the invoicing screen is created, so the list is first shown by the click on b_Detalhe.
    Faturamento(123, 1);
    auto* geracao = new TF_Gera_Nota_Saida(&ui::Application::Instance());
    geracao->Create();
    geracao->ShowForm();
    bool mostrada = false;
    dialogs.OnModal("TF_Nota_Faturada", [&](ui::Form& f) {
        // Turns true only if the list opened and already had its caption at that moment.
        mostrada = f.Caption() == "Notas Faturadas  -  Romaneio: 123";
        return ui::mrCancel;
    });
    ui::testing::UserClick(*geracao->b_Detalhe);
    EXPECT_TRUE(mostrada);
    geracao->Free();
    EXPECT_EQ(F_Gera_Nota_Saida, nullptr);
}

TEST_F(NotaFaturadaLista, TextHelpersAlignAndCutAsTheLayoutsNeed) {
    TF_Nota_Faturada lista(nullptr);
    struct Caso {
        QString resultado, esperado;
    };
    // RetRec pads on the left and never cuts, so "abcdef" in 3 stays whole. RetZero fills with
    // zeros, "12" in 5 getting three. RetSpace pads on the right and does cut, leaving "abc".
    for (const Caso& c : {Caso{lista.RetRec("abc", 5), "  abc"}, Caso{lista.RetRec("abcdef", 3), "abcdef"},
                          Caso{lista.RetZero("12", 5), "00012"}, Caso{lista.RetSpace("abcdef", 3), "abc"},
                          Caso{lista.RetSpace("ab", 4), "ab  "}})
        EXPECT_EQ(c.resultado, c.esperado);
}

TEST_F(NotaFaturadaLista, SkipLinesWritesNumEmptyLinesToTheTextFile) {
    TF_Nota_Faturada lista(nullptr);
    const QString caminho = QDir(ui::testing::OutputDir()).filePath("pula_linha.txt");
    lista.F.AssignFile(caminho);
    lista.F.Rewrite();
    lista.F.Writeln("A");
    // pula_linha takes no argument: the number of lines is passed through this field.
    lista.num = 3;
    lista.pula_linha();
    lista.F.Writeln("B");
    // Closed before reading, so that everything written has reached the file.
    lista.F.CloseFile();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Opened without text mode, so the bytes come as written: the end of "A", three empty lines,
    // then "B", each ended by CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("A\r\n\r\n\r\n\r\nB\r\n"));
}

TEST_F(NotaFaturadaLista, PrinterComponentsHaveTheLayoutsGeometries) {
    TF_Nota_Faturada lista(nullptr);
    struct Caso {
        // A reference, so the table points at the form's own printers and copies none.
        const textprint::TRDprint& rd;
        int linhas, colunas, lpp, cpi;
    };
    // Figures in the order lines, columns, lines per inch and characters per inch.
    for (const Caso& c : {Caso{lista.RDprint, 72, 170, 6, 20}, Caso{lista.RDprint1, 64, 80, 8, 17},
                          Caso{lista.RDprint2, 66, 80, 6, 12}, Caso{lista.RDprint3, 66, 80, 6, 12},
                          Caso{lista.RDprint4, 66, 80, 6, 10}, Caso{lista.RDPrintDup, 36, 80, 6, 10}}) {
        EXPECT_EQ(c.rd.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(c.rd.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(int(c.rd.TamanhoQteLPP), c.lpp);
        EXPECT_EQ(int(c.rd.FonteTamanhoPadrao), c.cpi);
    }
    EXPECT_EQ(lista.RDprint.PortaComunicacao, "LPT1");
    EXPECT_FALSE(lista.RDprint.OpcoesPreview.Preview);
    // Singular before plural, first for the whole unit and then for the hundredth.
    EXPECT_EQ(lista.Extenso1.Currency(), (QStringList{"real", "reais", "centavo", "centavos"}));
}

}  // namespace
