// Fiscal-notes browse: opening, the situation filters and colours, the union of notes and returns,
// title ordering and the actions on the current note.

#include <algorithm>

#include "fiscalnotes/register/U_HistoricoAlteracaoNFSaida.h"
#include "fiscalnotes/tests/NotasFiscaisTeste.h"
#include "platform/ui/Menus.h"

namespace {

// Drives the fiscal-notes browse as a user would and checks what it shows. Each test takes the
// screen from Tela(), mostly searches through Pesquisa() with the boxes to tick, and reads the
// result from Listadas(), the listed notes, or from Coluna(), a field of the current row. Where an
// action needs a certain note, Clica() makes its row current first. Messages and modal screens end
// up in dialogs, so a handler has to be registered before the click that opens its screen. Test
// data is either in place before the search or committed before the action that reads it.
class NotasFiscaisLista : public NotasFiscaisTeste {};

TEST_F(NotasFiscaisLista, OpensOnTheSessionCompanyTodayWithNoBoxTickedAndTheBoxesOfTheDatabase) {
    TF_NotasFiscais& t = Tela();
    EXPECT_EQ(t.Caption(), QStringLiteral("Notas Fiscais"));
    EXPECT_EQ(t.combo_empresas->KeyValue().toInt(), 1);
    EXPECT_EQ(t.ADTDataInicial->Date(), QDate(2026, 3, 10));
    EXPECT_EQ(t.ADTDataFinal->Date(), QDate(2026, 3, 10));
    struct Caixa {
        ui::CheckBox* caixa;
        const char* legenda;
        ui::TColor cor;
    };
    // The colour belongs to the check as much as the caption does, because the rows are painted in
    // the colours of these boxes. The legend is added to the failure text to tell which of the
    // four boxes differs.
    for (const Caixa& c :
         {Caixa{t.CkbEmEmissao, "Em Emissão", ui::clGreen}, Caixa{t.CkbEmitidas, "Emitida", ui::clBlue},
          Caixa{t.CkbCanceladas, "Cancelada", ui::clGray}, Caixa{t.CkbDenegadas, "Denegada", ui::clPurple}}) {
        EXPECT_FALSE(c.caixa->Checked()) << c.legenda;
        EXPECT_EQ(c.caixa->Caption(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(c.caixa->Font().Color, c.cor) << c.legenda;
    }
    // New, Delete and Print are not offered; the screen's own buttons are.
    EXPECT_FALSE(t.B_Novo->Visible());
    EXPECT_FALSE(t.B_Exclui->Visible());
    EXPECT_FALSE(t.B_Print->Visible());
    EXPECT_TRUE(t.B_Altera->Visible());
    EXPECT_EQ(t.Btn_Edoc->Caption(), QStringLiteral("e&Doc"));
    EXPECT_EQ(t.btnCartaCorrecao->Caption(), QStringLiteral("&Carta Correção"));
    EXPECT_EQ(t.btnHistorico->Caption(), QStringLiteral("&Histórico"));
    EXPECT_EQ(t.btnEventos->Caption(), QStringLiteral("E&ventos"));
    // No box: nothing listed and nothing said.
    EXPECT_TRUE(t.MainTable->IsEmpty());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // An empty list has no current note, so there is nothing a correction letter could belong to.
    EXPECT_FALSE(t.btnCartaCorrecao->Enabled());
    // Opening the browse must also leave the global pointer of the detail screen set.
    ASSERT_NE(F_NotasFiscaisDetalhe, nullptr);
}

// Whole lists are compared, not just the expected numbers looked up, so a note that matches no box
// would fail the test as an extra entry.
TEST_F(NotasFiscaisLista, EachBoxListsItsSituationNewestFirstAndUntypedNotesNever) {
    TF_NotasFiscais& t = Tela();
    struct Caso {
        const char* nome;
        std::vector<ui::CheckBox*> marcadas;
        std::vector<int> notas;
    };
    // Issue date descending, then number descending; the return with two records twice.
    const std::vector<Caso> casos{
        {"nenhuma", {}, {}},
        {"emitidas", {t.CkbEmitidas}, {7, 7, 1}},
        {"em emissão", {t.CkbEmEmissao}, {2}},
        {"canceladas", {t.CkbCanceladas}, {3}},
        {"denegadas", {t.CkbDenegadas}, {4}},
        {"todas", {t.CkbEmEmissao, t.CkbEmitidas, t.CkbCanceladas, t.CkbDenegadas}, {7, 7, 3, 2, 1, 4}}};
    // One screen serves all the cases, so each search must replace the result before it:
    // "emitidas" gives 7, 7, 1 and "em emissão" after it gives 2 alone.
    for (const Caso& c : casos) {
        Pesquisa(c.marcadas);
        EXPECT_EQ(Listadas(), c.notas) << c.nome;
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(NotasFiscaisLista, BothDateLimitsAreIncludedAndLeavingTheEndDateSearches) {
    TF_NotasFiscais& t = Tela();
    // Both notes fall between 28 February and 2 March; 8 is the older one and so comes last.
    Pesquisa({t.CkbEmitidas}, QDate(2026, 2, 28), QDate(2026, 3, 2));
    EXPECT_EQ(Listadas(), (std::vector<int>{1, 8}));
    // The end date typed and left: the list follows at once.
    ui::testing::UserFocus(*t.ADTDataFinal);
    t.ADTDataFinal->SetDate(QDate(2026, 2, 28));
    // Moving the focus to the grid is what leaves the date field and starts the search. The range
    // is now the single day 28 February, which drops note 1 and keeps note 8, so a note issued on
    // the limit itself counts.
    ui::testing::UserFocus(*t.DBGrid1);
    EXPECT_EQ(Listadas(), (std::vector<int>{8}));
}

TEST_F(NotasFiscaisLista, AReturnIsListedPerReturnRecordWithTheSupplierAsCounterpart) {
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas});
    // The two rows share the note number 7, so the second argument picks the first or the second
    // of them. The counterpart must read the same on both.
    for (int ocorrencia : {0, 1}) {
        Clica(7, ocorrencia);
        EXPECT_EQ(Coluna("DESC_ORIGEM")->AsString(), QStringLiteral("Devolução"));
        EXPECT_EQ(Coluna("ORIGEM")->AsString(), QStringLiteral("D"));
        EXPECT_EQ(Coluna("CODIGO_CLIENTE_FORNECEDOR")->AsInteger(), 501);
        EXPECT_EQ(Coluna("NOME_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("PECUARIA SOL"));
        EXPECT_EQ(Coluna("RAZAO_SOCIAL_FORNECEDOR")->AsString(), QStringLiteral("PECUARIA SOL"));
        EXPECT_EQ(Coluna("CGC_CLIENTE")->AsString(), QStringLiteral("22333444000190"));
    }
    std::vector<int> devolucoes;
    // ID_NOTA_DEVOLUCAO is what tells the two rows apart. The walk ends past the last row, which
    // is why a note is clicked again before the next columns are read.
    for (t.MainTable->First(); !t.MainTable->Eof(); t.MainTable->Next())
        if (Coluna("SEQUENCIAL_NOTA_SAIDA")->AsInteger() == 7)
            devolucoes.push_back(Coluna("ID_NOTA_DEVOLUCAO")->AsInteger());
    // Date and number are equal on both rows, so the list order does not settle which comes first;
    // after sorting, 71, 72 and 72, 71 both pass.
    std::sort(devolucoes.begin(), devolucoes.end());
    EXPECT_EQ(devolucoes, (std::vector<int>{71, 72}));
    Clica(1);
    EXPECT_EQ(Coluna("DESC_ORIGEM")->AsString(), QStringLiteral("Faturamento"));
    EXPECT_EQ(Coluna("ORIGEM")->AsString(), QStringLiteral("F"));
    EXPECT_EQ(Coluna("NOME_CLIENTE_FORNECEDOR")->AsString(), QStringLiteral("MERCADO BOM LTDA"));
    EXPECT_EQ(Coluna("CCE")->AsInteger(), 2);
    // This search lists note 2 alone, so its row is current without a click.
    Pesquisa({t.CkbEmEmissao});
    EXPECT_EQ(Coluna("DESC_ORIGEM")->AsString(), QStringLiteral("Avulsa"));
}

TEST_F(NotasFiscaisLista, EachRowTakesTheColourOfItsSituationsBox) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'X' WHERE SEQUENCIAL_NOTA_SAIDA = 6");
    TF_NotasFiscais& t = Tela();
    // X is listed only when a box asks for it; here it stands for any other letter.
    Pesquisa({t.CkbEmEmissao, t.CkbEmitidas, t.CkbCanceladas, t.CkbDenegadas});
    InsereClausulaIn(0, QStringLiteral("X"));
    conexao->commit();  // committed as the list commits its own situations
    t.MainTable->Close();
    // With the handler removed nothing runs before this opening, so the X added above is still
    // among the situations when the query is executed.
    t.MainTable->BeforeOpen = nullptr;
    t.MainTable->Open();
    ui::testing::UserFocus(*t.ADTDataInicial);
    // Newest first: the return (current row, drawn selected) and then the others.
    const std::vector<int> linhas = Listadas();
    ASSERT_EQ(linhas, (std::vector<int>{7, 7, 3, 2, 6, 1, 4}));
    t.MainTable->First();
    struct Caso {
        int nota;
        ui::TColor cor;
    };
    // Note 6 shows the fallback: a letter without a box of its own is painted gray, as a cancelled
    // note is.
    for (const Caso& c : {Caso{1, ui::clBlue}, Caso{2, ui::clGreen}, Caso{3, ui::clGray},
                          Caso{4, ui::clPurple}, Caso{6, ui::clGray}}) {
        // The position in the list is the grid row: note 6 is at index 4 and note 1 at index 5.
        // The ASSERT_EQ above makes sure each note is found; otherwise the index would lie past
        // the last row.
        const int linha = int(std::find(linhas.begin(), linhas.end(), c.nota) - linhas.begin());
        EXPECT_EQ(t.DBGrid1->CellCanvas(linha, 3).Font.Color, c.cor) << c.nota;
    }
    // The letters column on its pale yellow.
    EXPECT_EQ(t.DBGrid1->CellCanvas(2, 12).Brush.Color, ui::TColor(13434363));
}

TEST_F(NotasFiscaisLista, ATitleClickOrdersByItsColumnAndASecondOneReplacesIt) {
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas, t.CkbEmEmissao, t.CkbCanceladas, t.CkbDenegadas});
    // Counts only clauses that order by a quoted column. The marker line also holds ORDER BY, but
    // no quote follows it, so it does not add to the count.
    auto ordens = [&t] { return t.MainTable->SQL().Text().count(QStringLiteral("ORDER BY \"")); };
    ui::testing::UserClickTitle(*t.DBGrid1->Core(), 3);  // "Documento"
    const QStringList linhas = t.MainTable->SQL().Lines();
    // Stops the test here if the statement is too short for the last three lines to be taken from
    // it.
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.mid(linhas.size() - 3),
              (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOTA_SAIDA\""}));
    // The order is now ascending by document number and replaces the newest-first order of the
    // search.
    EXPECT_EQ(Listadas(), (std::vector<int>{1, 2, 3, 4, 7, 7}));
    ui::testing::UserClickTitle(*t.DBGrid1->Core(), 9);  // "Emissão"
    EXPECT_EQ(ordens(), 1);
    EXPECT_EQ(t.MainTable->SQL().Lines().last(), QStringLiteral("ORDER BY \"DATA_EMISSAO\""));
    // Note 4 closed the newest-first list, so with ascending issue dates it must come first.
    EXPECT_EQ(Listadas().front(), 4);
}

TEST_F(NotasFiscaisLista, HistoryButtonFollowsTheRowAndScrollingChangesNothingToSave) {
    Sql("INSERT INTO VELDA_MAT.HISTORICO_ALTERACAO_NF_SAIDA (ID_HISTORICO_ALTERACAO_NF_SAIDA, "
        "SEQUENCIAL_NOTA_SAIDA, "
        "DATA, USUARIO, NOME_TABELA, NOME_CAMPO, VALOR_ANTERIOR, VALOR_NOVO) VALUES (1, 2, SYSDATE, "
        "'FATURISTA', "
        "'NOTA_SAIDA', 'MARCA', 'A', 'B')");
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas, t.CkbEmEmissao});
    // Going from 2 to 1 and back to 2 shows that the button is switched on again as well as off,
    // and does not keep the state of the row visited before.
    for (int nota : {2, 1, 2}) {
        Clica(nota);
        EXPECT_EQ(t.btnHistorico->Enabled(), nota == 2) << nota;
        EXPECT_EQ(Coluna("HISTORICO")->AsInteger(), nota == 2 ? 1 : 0) << nota;
    }
    // Flags shown on the list are no change of the notes.
    EXPECT_FALSE(t.MainTable->UpdatesPending());

    // Counts the openings. The expectations inside the handler run only if the screen is shown, so
    // without the count a button that does nothing would pass.
    int mostrado = 0;
    dialogs.OnModal("TF_HistoricoAlteracaoNFSaida", [&](ui::Form& f) {
        auto& h = static_cast<TF_HistoricoAlteracaoNFSaida&>(f);
        ++mostrado;
        EXPECT_EQ(h.Caption(), QStringLiteral("Histórico de alterações Efetuadas..."));
        EXPECT_EQ(h.Q_Historico.RecordCount(), 1);
        EXPECT_EQ(h.Q_Historico.FieldByName(QStringLiteral("VALOR_NOVO"))->AsString(), QStringLiteral("B"));
        SalvaPng(h, QStringLiteral("TF_HistoricoAlteracaoNFSaida.png"));
        // A title click orders the history by its column after the two marker lines.
        ui::testing::UserClickTitle(*h.DBGrid1->Core(), 3);
        const QStringList linhas = h.Q_Historico.SQL().Lines();
        EXPECT_EQ(linhas.mid(linhas.size() - 3),
                  (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME_CAMPO\""}));
        // The reordered query must still be limited to the clicked note, so its single record
        // remains.
        EXPECT_EQ(h.Q_Historico.RecordCount(), 1);
        return int(ui::mrCancel);
    });
    Clica(2);
    ui::testing::UserClick(*t.btnHistorico);
    EXPECT_EQ(mostrado, 1);
}

TEST_F(NotasFiscaisLista, EDocRefusesANoteWithoutNFeAndOtherwiseOpensTheManagerOfTheNotesCompany) {
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbCanceladas, t.CkbEmitidas});
    Clica(3);
    ui::testing::UserClick(*t.Btn_Edoc);
    // Ends the test if no message came, since the next lines dereference it.
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->text,
              QStringLiteral("Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!"));
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtInformation);
    // The refusal must come before the manager is called, so no NFe has been recorded yet.
    EXPECT_TRUE(gerenciador.nfe.empty());
    // The box now shows another company: the note's own one is asked for.
    t.combo_empresas->SetKeyValue(2);
    Clica(1);
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (3, 9001)");
    conexao->commit();
    ui::testing::UserClick(*t.Btn_Edoc);
    EXPECT_EQ(gerenciador.nfe, (std::vector<int>{9001}));
    // The manager is opened for company 1, taken from the clicked note, although the box already
    // shows 2.
    EXPECT_EQ(empresasGerenciador, (std::vector<int>{1}));
    // The list is read again, on the box's company as every search is.
    EXPECT_EQ(Listadas(), (std::vector<int>{9}));
}

TEST_F(NotasFiscaisLista, CorrectionLettersUseTheBackEndOfTheNotesCompanyAndShowTheirCount) {
    // Gives company 2 a note of its own with an NFe and one letter, so the other kind of
    // correction screen can be reached later in the test.
    Nota(10, 110, "I", "04/03/2026", "CODIGO_EMPRESA = 2, ID_NOTA_FISCAL = 9010");
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO) VALUES (9010, 2, 'A')");
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (5, 9010)");
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas});
    Clica(1);
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (3, 9001)");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 9001");
    conexao->commit();
    // Another company in the box changes nothing: the note is company 1's ("M").
    t.combo_empresas->SetKeyValue(2);
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronica"), [](ui::Form&) { return int(ui::mrCancel); });
    ui::testing::UserClick(*t.btnCartaCorrecao);
    // The size is asserted first because the next lines index the recorded calls.
    ASSERT_EQ(ChamadasGerenciarCCE().size(), 1u);
    EXPECT_EQ(ChamadasGerenciarCCE()[0].classe, QStringLiteral("TF_CartaCorrecaoEletronica"));
    EXPECT_EQ(ChamadasGerenciarCCE()[0].id_nota_fiscal, 9001);
    // Note 1 starts with two letters; the one inserted above makes three, and the row must show it
    // without a new search.
    EXPECT_EQ(Coluna("CCE")->AsInteger(), 3);
    // The new count is written into the row for display only and must not be left as a change to
    // save.
    EXPECT_FALSE(t.MainTable->UpdatesPending());
    // Company 2 ("N") through the component screen.
    ui::testing::UserFocus(*t.ADTDataFinal);
    t.combo_empresas->SetKeyValue(2);
    ui::testing::UserClick(*t.B_Localiza);
    ASSERT_EQ(Listadas(), (std::vector<int>{10, 9}));
    Clica(10);
    dialogs.OnModal(QStringLiteral("TF_CartaCorrecaoEletronicaComponente"), [](ui::Form&) { return int(ui::mrCancel); });
    ui::testing::UserClick(*t.btnCartaCorrecao);
    ASSERT_EQ(ChamadasGerenciarCCE().size(), 2u);
    EXPECT_EQ(ChamadasGerenciarCCE()[1].classe, QStringLiteral("TF_CartaCorrecaoEletronicaComponente"));
    // Note 10 has just the letter 5 inserted at the start, so the count is its own and not the 3
    // of note 1.
    EXPECT_EQ(Coluna("CCE")->AsInteger(), 1);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(NotasFiscaisLista, ACountThatCannotBeShownGivesTheWarningAndKeepsTheOldCount) {
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmitidas});
    Clica(1);
    Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL_CCE (ID_NOTA_FISCAL_CCE, ID_NOTA_FISCAL) VALUES (3, 9001)");
    conexao->commit();
    // The row is being edited elsewhere (a change the detail left open).
    t.MainTable->Edit();
    ui::testing::UserClick(*t.btnCartaCorrecao);
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(dialogs.LastMessage()->text.startsWith(
        QStringLiteral("Problemas ao atualizar a quantidade de CCe´s!\r\n")))
        << dialogs.LastMessage()->text.toStdString();
    // The text must be longer than its fixed opening, so the cause of the failure has to follow
    // the line break.
    EXPECT_GT(dialogs.LastMessage()->text.size(),
              QStringLiteral("Problemas ao atualizar a quantidade de CCe´s!\r\n").size());
    // Masking leaves the other flags out of the comparison and still requires every bit of the
    // warning icon.
    EXPECT_EQ(dialogs.LastMessage()->flags & ui::MB_ICONWARNING, unsigned(ui::MB_ICONWARNING));
    t.MainTable->Cancel();
    // Three letters are committed by now, but after the failed update the row keeps the 2 it was
    // loaded with.
    EXPECT_EQ(Coluna("CCE")->AsInteger(), 2);
}

TEST_F(NotasFiscaisLista, EventsAreAskedForTheRowsNFe) {
    TF_NotasFiscais& t = Tela();
    Pesquisa({t.CkbEmEmissao});
    // Filled only by the handler, so it stays empty and the last check fails if the events screen
    // never opens.
    QString chave;
    dialogs.OnModal(QStringLiteral("TF_Consultar_Eventos_NFe"), [&](ui::Form& f) {
        chave = static_cast<TF_Consultar_Eventos_NFe&>(f).Q_NFe->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsString();
        return int(ui::mrCancel);
    });
    ui::testing::UserClick(*t.btnEventos);
    EXPECT_EQ(ChamadasConsultaEventosNFe(), (std::vector<double>{9002}));
    EXPECT_EQ(chave, QStringLiteral("9002"));
}

TEST_F(NotasFiscaisLista, ScreenshotOfTheList) {
    TF_NotasFiscais& t = Tela();
    // All four boxes are ticked so that the picture holds rows of every situation colour.
    Pesquisa({t.CkbEmEmissao, t.CkbEmitidas, t.CkbCanceladas, t.CkbDenegadas});
    SalvaPng(t, QStringLiteral("TF_NotasFiscais.png"));
}

}  // namespace
