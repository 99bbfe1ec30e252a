// Stand-alone notes list: opening, situation filters, the actions of each situation, delete refusals and
// the electronic-document manager.

#include "sales/notes/tests/standalone/NotaAvulsaTeste.h"

#include "core/U_NotaAvulsaCorrente.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Fills the notes table with one row per situation plus rows that must stay out of the list, then
// drives the real list screen over them by clicks. Each test adds its own rows before calling
// Tela(), then picks a row with Clica and checks the buttons, the dialogs or the database.
// Handlers and answers for modal dialogs are queued before the click that opens them, because that
// click returns only when the dialog has closed. Expected lists depend on the fixed clock of 2
// March 2026, so a new note here can change the result of several tests.
class NotaAvulsaLista : public NotaAvulsaTeste {
  protected:
    // The base SetUp must run first: it sets the clock and inserts company 1, client 1001 and
    // category 10, which the notes refer to.
    void SetUp() override {
        NotaAvulsaTeste::SetUp();
        // One note of each situation in the period, newest first by date then number.
        Nota(1, 101, "");                             // open
        // The situation is stored as NULL, just as for note 1; only the divergence row inserted
        // next tells the two apart.
        Nota(2, 102, "");                             // open with divergences
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA_DIVERGENCIA (SEQUENCIAL_NOTA_SAIDA) VALUES (2)");
        Nota(3, 103, "G", "01/03/2026");
        Nota(4, 104, "I", "01/03/2026");
        Nota(5, 105, "C", "28/02/2026");
        Nota(6, 106, "R", "28/02/2026");
        // The period starts 30 days before 2 March 2026: 2 days of March and 28 of February lead
        // back to 31 January. Notes 7 and 8 stand on either side of that limit, so an error of one
        // day shows in the lists.
        Nota(7, 107, "", "30/01/2026");               // a day before the period
        Nota(8, 108, "", "31/01/2026");               // first day of the period
        // Notes 9 to 11 are open and dated inside the period, so the one column changed in each is
        // all that keeps it out of the list.
        Nota(9, 109, "", "02/03/2026", "CODIGO_INDICE = NULL");   // no currency
        Nota(10, 110, "", "02/03/2026", "CODIGO_EMPRESA = 3");    // no company row
        Nota(11, 111, "", "02/03/2026", "ORIGEM = 'A'");          // invoiced, not typed
        conexao->commit();
    }
};

TEST_F(NotaAvulsaLista, OpensOnTheSessionCompanyTheLastThirtyDaysAndTheOpenSituations) {
    // The letter D has two uses in this test. In this table it carries the wording of the open
    // box, while in SITUACAO_NOTA below it marks note 2, with divergences, and P marks the plain
    // open note 1.
    Sql("INSERT INTO VELDA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR) VALUES ('D', 'Em digitação', 'clRed')");
    TF_Nota_Avulsa& t = Tela();
    SalvaPng(t, "TF_Nota_Avulsa.png");
    EXPECT_EQ(t.combo_empresas->KeyValue().toInt(), 1);
    EXPECT_EQ(t.ADTDataInicial->Date(), QDate(2026, 1, 31));
    EXPECT_EQ(t.ADTDataFinal->Date(), QDate(2026, 3, 2));
    // What one filter box must show on opening: its tick, its caption and its font colour.
    struct Caixa {
        ui::CheckBox* caixa;
        bool marcada;
        const char* legenda;
        ui::TColor cor;
    };
    // The installation's own wording of "open" and the standard ones for the others.
    for (const Caixa& c : {Caixa{t.CkbAbertas, true, "Em digitação", ui::clRed},
                           Caixa{t.CkbDivergentes, true, "Divergente", ui::clMaroon},
                           Caixa{t.CkbEmEmissao, true, "Em Emissão", ui::clGreen},
                           Caixa{t.CkbEmitidas, false, "Emitida", ui::clBlue},
                           Caixa{t.CkbCanceladas, false, "Cancelada", ui::clGray},
                           Caixa{t.CkbDenegadas, false, "Denegada", ui::clPurple}}) {
        EXPECT_EQ(c.caixa->Checked(), c.marcada) << c.legenda;
        EXPECT_EQ(c.caixa->Caption(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(c.caixa->Font().Color, c.cor) << c.legenda;
    }
    // With D, G and P stored under key 0, the first query gives D, P and 3, and the second, which
    // counts whatever the key holds, gives 3 again. A leftover fourth row would turn the text into
    // DP34.
    EXPECT_EQ(Texto("SELECT MIN(CARACTER) || MAX(CARACTER) || COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0 "
                    "AND CARACTER IN ('P', 'D', 'G')") + Texto("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0"),
              "DP33");
    // Notes 2 and 1 share 2 March, so the higher number, 102, comes first; note 3 follows from 1
    // March and note 8 from 31 January. Note 4 is in the period, but its box starts unticked.
    EXPECT_EQ(Listadas(), (std::vector<int>{2, 1, 3, 8}));
    // Listadas leaves the query at its end, so a row has to be located again before its fields are
    // read.
    t.Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 2);
    EXPECT_EQ(t.Q_Nota_Saida.FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString(), "D");
    t.Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 1);
    EXPECT_EQ(t.Q_Nota_Saida.FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString(), "P");
}

TEST_F(NotaAvulsaLista, OtherLibrariesReadTheCurrentNoteWithItsCompany) {
    // Asked before Tela() creates the screen, when there is no current note to report.
    EXPECT_FALSE(NotaAvulsaAtual().has_value());
    TF_Nota_Avulsa& t = Tela();
    // Note 8 is the last row of the list, so a reader that took the first row instead of the
    // current one would fail here.
    ASSERT_TRUE(t.Q_Nota_Saida.Locate("SEQUENCIAL_NOTA_SAIDA", 8));
    const std::optional<NotaAvulsaCorrente> nota = NotaAvulsaAtual();
    ASSERT_TRUE(nota.has_value());
    EXPECT_EQ(nota->sequencial, 8);
    EXPECT_EQ(nota->numero, 108);
    EXPECT_EQ(nota->empresa, 1);
    EXPECT_EQ(nota->nomeEmpresa, "FRIGORIFICO TESTE");
    // City and state are two columns of the company row, joined here into one text.
    EXPECT_EQ(nota->cidade, "CAMPO GRANDE - MS");
}

TEST_F(NotaAvulsaLista, EachBoxListsItsSituationAndNoBoxListsNothing) {
    TF_Nota_Avulsa& t = Tela();
    // One filter setting: the boxes left ticked and the note keys then expected, in list order.
    struct Caso {
        const char* nome;
        std::vector<ui::CheckBox*> marcadas;
        std::vector<int> notas;
    };
    // The first case proves that no tick means an empty list, not an unfiltered one. The open case
    // leaves out note 2, which only the divergent box brings.
    const std::vector<Caso> casos{{"nenhuma", {}, {}},
                                  {"abertas", {t.CkbAbertas}, {1, 8}},
                                  {"divergentes", {t.CkbDivergentes}, {2}},
                                  {"em emissão", {t.CkbEmEmissao}, {3}},
                                  {"emitidas", {t.CkbEmitidas}, {4}},
                                  {"canceladas", {t.CkbCanceladas}, {5}},
                                  {"denegadas", {t.CkbDenegadas}, {6}}};
    for (const Caso& c : casos) {
        // A click toggles, so only ticked boxes are clicked. Without this pass the three boxes
        // ticked on opening, or those of the previous case, would add their notes to the result.
        for (ui::CheckBox* b : {t.CkbAbertas, t.CkbDivergentes, t.CkbEmEmissao, t.CkbEmitidas, t.CkbCanceladas,
                                t.CkbDenegadas})
            if (b->Checked()) ui::testing::UserClick(*b);
        for (ui::CheckBox* b : c.marcadas) ui::testing::UserClick(*b);
        ui::testing::UserClick(*t.B_Localiza);
        EXPECT_EQ(Listadas(), c.notas) << c.nome;
    }
}

TEST_F(NotaAvulsaLista, ChangeAndDeleteFollowTheSituationOfTheRow) {
    // Same situation as note 4 but with NOTA_MANUAL = 1, the column that decides whether an issued
    // note may be deleted.
    Nota(12, 112, "I", "02/03/2026", "NOTA_MANUAL = 1");
    TF_Nota_Avulsa& t = Tela();
    // The other three boxes are already ticked on opening, so these clicks bring all the
    // situations into the list.
    for (ui::CheckBox* b : {t.CkbEmitidas, t.CkbCanceladas, t.CkbDenegadas}) ui::testing::UserClick(*b);
    ui::testing::UserClick(*t.B_Localiza);
    struct Caso {
        int nota;
        bool altera;
        bool exclui;
    };
    // Of the issued notes, 4 can be changed but not deleted, while 12 allows both; cancelled note
    // 5 and denied note 6 allow neither.
    for (const Caso& c : {Caso{1, true, true}, Caso{2, true, true}, Caso{3, true, true}, Caso{4, true, false},
                          Caso{12, true, true}, Caso{5, false, false}, Caso{6, false, false}}) {
        Clica(c.nota);
        EXPECT_EQ(t.B_Altera->Enabled(), c.altera) << c.nota;
        // The menu items must agree with the buttons, or the menu would offer what the button
        // refuses.
        EXPECT_EQ(t.Altera1->Enabled(), c.altera) << c.nota;
        EXPECT_EQ(t.B_Exclui->Enabled(), c.exclui) << c.nota;
        EXPECT_EQ(t.Exclui1->Enabled(), c.exclui) << c.nota;
    }
}

TEST_F(NotaAvulsaLista, AUserWhoMayNotDeleteNeverGetsDelete) {
    // SetUp passes 0 in all three places; the 1 in the last one takes away deletion. Note 1 is
    // deletable in the test above, so only this right can disable the button.
    hostdb::routines::setScreenRights(*conexao, 0, 0, 1);
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    EXPECT_TRUE(t.B_Altera->Enabled());
    EXPECT_FALSE(t.B_Exclui->Enabled());
}

TEST_F(NotaAvulsaLista, DeleteRefusesANoteWithItemsOrTitlesAndOtherwiseDeletesItAfterTheQuestion) {
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1)");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR) "
        "VALUES (501, 1, '8-1', 100)");
    // The title reaches note 8 only through this link, as the title row itself names no note.
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (501, 8)");
    // A link whose title is gone does not hold the note.
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
        "VALUES (999, 3)");
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    ui::testing::UserClick(*t.B_Exclui);
    Clica(8);
    ui::testing::UserClick(*t.B_Exclui);
    // Just the two refusals are expected: the question about deleting must not appear for a note
    // that is held.
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{"Atenção. A nota possui item(ns), é necessário excluir ele(s) primeiro e depois excluir a nota.",
                           "Atenção. A nota possui Título(s) a Receber, é necessário excluir ele(s) primeiro e depois "
                           "excluir a nota."}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 8)"), 2);

    // Drops the two refusals, so that the next check sees only the question.
    dialogs.ClearCalls();
    Clica(3);
    dialogs.Answer(ui::mrYes);
    ui::testing::UserClick(*t.B_Exclui);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 3"), 0);
    // No new search is clicked: the deleted row has to leave the list by itself.
    EXPECT_EQ(Listadas(), (std::vector<int>{2, 1, 8}));
}

TEST_F(NotaAvulsaLista, APrintedNoteOpensForViewingOnly) {
    Nota(12, 112, "I", "02/03/2026", "NOTA_MANUAL = 1");
    TF_Nota_Avulsa& t = Tela();
    ui::testing::UserClick(*t.CkbEmitidas);
    ui::testing::UserClick(*t.B_Localiza);
    Clica(12);
    // Each flag starts at the opposite of its expected value, so the test also fails if the detail
    // never opens and the handler never runs.
    bool emEdicao = true, categoria = true, grava = true, sair = false;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        // Any state other than browse would mean that the note had been put into edit or insert.
        emEdicao = t.Q_Nota_Saida.State() != data::dsBrowse;
        categoria = d.DBE_Categoria->Enabled() && !d.DBE_Categoria->ReadOnly();
        grava = d.Grava1->Enabled();
        sair = d.B_Sair->Enabled();
        return ui::mrCancel;
    });
    ui::testing::UserClick(*t.B_Altera);
    EXPECT_FALSE(emEdicao);
    EXPECT_FALSE(categoria);
    EXPECT_FALSE(grava);
    EXPECT_TRUE(sair);
}

TEST_F(NotaAvulsaLista, ATransferNoteOpensWithItsNumberObservationsAndTransportOnly) {
    // This row alone makes note 1 a transfer note; its situation stays open.
    Sql("INSERT INTO VELDA_MAT.TRANSFERENCIA (ID_TRANSFERENCIA, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1)");
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    std::map<QString, bool> habilitado;
    dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Avulsa_Detalhe&>(f);
        // A control counts as usable only if it is enabled and not read-only. The states are taken
        // before anything is typed, so they show the detail as it opened.
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 d.DBE_Nota_Saida, d.DBM_Observacoes_Corpo, d.DBM_Observacoes_Adicionais, d.DBE_Transportadora,
                 d.DBE_Peso_Bruto, d.DBE_Placa_Veiculo, d.DBE_Categoria, d.DBE_Codigo_Cliente, d.DBE_Valor_Total,
                 d.B_Grava, d.B_Novo})
            habilitado[c->Name()] = c->Enabled() && !c->ReadOnly();
        habilitado[QStringLiteral("Grava1")] = d.Grava1->Enabled();
        Digita(*d.DBE_Nota_Saida, "555");
        // Leaving the edit runs its exit before the save is clicked.
        Sai(*d.DBM_Observacoes_Corpo);
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrOk;
    });
    ui::testing::UserClick(*t.B_Altera);
    const std::map<QString, bool> esperado{
        {"DBE_Nota_Saida", true},      {"DBM_Observacoes_Corpo", true}, {"DBM_Observacoes_Adicionais", true},
        {"DBE_Transportadora", true},  {"DBE_Peso_Bruto", true},        {"DBE_Placa_Veiculo", true},
        {"DBE_Categoria", false},      {"DBE_Codigo_Cliente", false},   {"DBE_Valor_Total", false},
        {"B_Grava", true},             {"B_Novo", false},               {"Grava1", true}};
    // Whole maps are compared, so a control missing from either side fails too, as does an empty
    // map from a detail that never opened.
    EXPECT_EQ(habilitado, esperado);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    // The typed number is the transfer note's new number.
    EXPECT_EQ(Conta("SELECT NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), 555);
}

TEST_F(NotaAvulsaLista, ElectronicDocumentManagerTakesTheCurrentNFeOrEverySelectedServiceNote) {
    Categoria(20, "FORA DO EMISSOR", "NFE_TRANSMITIDA_FORA_SISTEMA = 1");
    // Gives documents 7001, 7002 and 7003 to notes 1, 2 and 3, so a document number can't be
    // mistaken for a note key in the checks.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 7000 + SEQUENCIAL_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 2, 3)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 7008, SEQUENCIAL_CATEGORIA_PEDIDO = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 8");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ESPECIE = 'NFe' WHERE SEQUENCIAL_NOTA_SAIDA = 2");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ESPECIE = 'NFSe' WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 3)");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 4");
    TF_Nota_Avulsa& t = Tela();
    // No document, then a category transmitted elsewhere: nothing reaches the manager.
    ui::testing::UserClick(*t.CkbEmitidas);
    // Note 4 is issued, so it is listed only after its box is ticked and the search is run.
    ui::testing::UserClick(*t.B_Localiza);
    Clica(4);
    ui::testing::UserClick(*t.b_eDoc);
    Clica(8);
    ui::testing::UserClick(*t.b_eDoc);
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{"Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!",
                           "ATENÇÃO: Essa Nota Fiscal pertence a uma categoria que não transmite pelo Emissor Corvana "
                           "(eDoc)."}));
    EXPECT_TRUE(gerenciador.nfe.empty());
    EXPECT_TRUE(gerenciador.nfse.empty());
    // An NF-e: only the current row, whatever else is selected.
    Clica(1, true);
    Clica(2, true);
    ui::testing::UserClick(*t.b_eDoc);
    // 7002 is the document of note 2, the row clicked last; note 1 is selected as well but is not
    // sent.
    EXPECT_EQ(gerenciador.nfe, std::vector<int>{7002});
    EXPECT_TRUE(gerenciador.nfse.empty());
    // A service note: every selected row under selection 10.
    Clica(1);
    // The plain click before this one ends the earlier selection, which held note 2; the Ctrl
    // clicks then select 1 and 3. That is why 7002 must be absent below.
    Clica(1, true);
    Clica(3, true);
    ui::testing::UserClick(*t.b_eDoc);
    // The manager is called once with the selection key, not once per note; the documents
    // themselves are read from the rows stored under key 10 at the moment of that call.
    EXPECT_EQ(gerenciador.nfse, std::vector<int>{10});
    EXPECT_EQ(gerenciador.clausula10, (std::vector<QVariant>{7001, 7003}));
}

TEST_F(NotaAvulsaLista, ClosingGeneratesTheTaxLinesOfABrazilianCompanysNoteWithoutThem) {
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1)");
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (2, 1)");
    TF_Nota_Avulsa& t = Tela();
    Clica(1);
    t.Close();
    // Two items and no tax lines beforehand, so closing has to create two.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1 AND ORIGEM = 'A'"), 2);
}

TEST_F(NotaAvulsaLista, ClosingOnAForeignCompanysNoteGeneratesNoTaxLines) {
    // Moves the notes to company 2, whose country is Paraguay, before the screen reads them.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2");
    Sql("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 1)");
    TF_Nota_Avulsa& t = Tela();
    // The screen opens on session company 1, so the second entry must be chosen and searched
    // before note 1 can be clicked.
    ui::testing::UserSelectItem(*t.combo_empresas, 1);
    ui::testing::UserClick(*t.B_Localiza);
    Clica(1);
    t.Close();
    // Counts the whole table, so a tax line created for some other note would fail the test as
    // well.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_FIS.TRIBUTACAO_SAIDA"), 0);
}

}  // namespace
