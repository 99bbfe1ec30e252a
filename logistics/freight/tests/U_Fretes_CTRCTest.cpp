// The freight-bill list: company, period and state filter, row colours, the button rules by state
// and CT-e mode, deleting, cancelling, returning to pending and the CT-e release and take-back.

#include "logistics/freight/tests/FreteTeste.h"

namespace {

// Drives the freight-bill list as a user would and checks what it shows, asks and writes. A test
// opens the list for a company, moves to a bill with Foca or marks bills with Seleciona, queues
// the dialog answers, clicks a button, and then compares the dialog texts and the stored rows. The
// recorded dialogs are shared by the steps of a test, so they are cleared between two actions. The
// expected values rest on four starting bills of company 2: on 10/12/2026 bill 1 is pending, 2
// issued and 3 cancelled, and bill 4 is pending one day earlier.
class FretesLista : public FreteTeste {};

}  // namespace

TEST_F(FretesLista, TheFilterFollowsTheCompanyThePeriodAndTheStateBoxes) {
    TF_Fretes_CTRC& f = Lista();
    EXPECT_EQ(f.Caption(), QStringLiteral("Conhecimento de Transportes Rodoviário de Cargas"));
    // Lista() without an argument opens on company 2, and both dates start on the same day, so the
    // period covers one day and bill 4 stays out.
    EXPECT_EQ(f.DBLookupComboBox1->KeyValue().toInt(), 2);
    EXPECT_EQ(f.DateTimeEdit1->Date(), QDate(2026, 12, 10));
    EXPECT_EQ(f.DateTimeEdit2->Date(), QDate(2026, 12, 10));
    // Only "Pendentes" is ticked at start.
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
    // Each box adds its state to the filter: pending gives bill 1, issued adds bill 2 and
    // cancelled adds bill 3.
    ui::testing::UserClick(*f.cbImpressos);
    ui::testing::UserClick(*f.cbCancelados);
    EXPECT_EQ(Numeros(), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // No box ticked lists nothing.
    for (ui::CheckBox* c : {f.cbPendentes, f.cbImpressos, f.cbCancelados}) ui::testing::UserClick(*c);
    EXPECT_TRUE(Numeros().isEmpty());
    ui::testing::UserClick(*f.cbPendentes);
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});

    // Leaving the first date does not refresh; leaving the second does.
    Digita(*f.DateTimeEdit1, QStringLiteral("09/12/2026"));
    // The new first date is already typed, yet the list still holds bill 1 alone, because moving
    // from the first date to the second does not run the query.
    ui::testing::UserFocus(*f.DateTimeEdit2);
    EXPECT_EQ(Numeros(), QStringList{QStringLiteral("1")});
    // Moving on to the grid leaves the second date, and the period 09/12 to 10/12 now brings in
    // bill 4.
    ui::testing::UserFocus(*f.DBGrid1);
    EXPECT_EQ(Numeros(), QStringList({QStringLiteral("1"), QStringLiteral("4")}));

    // Closing the company combo on another company refreshes.
    const int outra = [&] {
        // Walks the company query to find the zero-based position of company 1, which is what the
        // combo selection takes. The result is -1 when the company is not listed.
        f.Q_Empresa.First();
        for (int i = 0; !f.Q_Empresa.Eof(); ++i, f.Q_Empresa.Next())
            if (f.Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() == 1) return i;
        return -1;
    }();
    // A click on "Emissão" orders the same bills by their date.
    ui::testing::UserClickTitle(*f.DBGrid1->Core(), 1);
    // Before the click the order was 1, 4. By date, bill 4 of 09/12 comes before bill 1 of 10/12.
    EXPECT_EQ(Numeros(), QStringList({QStringLiteral("4"), QStringLiteral("1")}));
    // Asserted, since without a real change of company the empty list below would prove nothing.
    // Company 1 has no pending bill in this period.
    ASSERT_TRUE(ui::testing::UserSelectItem(*f.DBLookupComboBox1, outra));
    EXPECT_TRUE(Numeros().isEmpty());
    EXPECT_TRUE(
        f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC_vazio.png"))));
}

// The combo's names come from the RAZAO_SOCIAL column of the company query, which carries the
// two-digit code in front of the name, so the test reads the query and not the drawn combo.
TEST_F(FretesLista, TheCompanyComboListsThePermittedCompaniesByTheirCodedName) {
    TF_Fretes_CTRC& f = Lista();
    QStringList nomes;
    for (f.Q_Empresa.First(); !f.Q_Empresa.Eof(); f.Q_Empresa.Next())
        nomes << f.Q_Empresa.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    // TO_CHAR with '09' keeps the place of the sign, as the database writes it.
    EXPECT_EQ(nomes,
              QStringList({QStringLiteral("( 01) FRIGORIFICO NORTE"), QStringLiteral("( 02) TRANSPORTES SUL"),
                           QStringLiteral("( 03) COMERCIAL LESTE")}));
}

TEST_F(FretesLista, RowsAreBluePendingBlackIssuedRedOtherwiseAndWhiteWhenSelected) {
    TF_Fretes_CTRC& f = Lista();
    ui::testing::UserClick(*f.cbImpressos);
    ui::testing::UserClick(*f.cbCancelados);
    // The grid rows are addressed by index below, so the test stops here unless bills 1, 2 and 3
    // fill rows 0, 1 and 2.
    ASSERT_EQ(Numeros().size(), 3);
    auto& grade = *f.DBGrid1->Core();
    // Takes the focus away from the grid, so that its focus does not affect the colours read
    // below.
    ui::testing::UserFocus(*f.DateTimeEdit1);
    struct Caso {
        int linha;
        ui::TColor cor;
    };
    // Rows other than the current one, the grid without the focus: the state's colour.
    Foca(3);
    // With bill 3 current, rows 0 and 1 show their plain colours: bill 1 is pending and blue, bill
    // 2 is issued and black.
    for (const Caso& c : {Caso{0, ui::clBlue}, Caso{1, ui::clBlack}})
        EXPECT_EQ(grade.CellCanvas(c.linha, 2).Font.Color, c.cor) << c.linha;
    // Bill 3 was the current row until now. Moving to bill 1 frees row 2, so its own red can be
    // read.
    Foca(1);
    EXPECT_EQ(grade.CellCanvas(2, 2).Font.Color, ui::clRed);
    Seleciona({2});
    // Row 1 holds bill 2, black a moment ago. Selecting it overrides the state's colour with
    // white.
    EXPECT_EQ(grade.CellCanvas(1, 2).Font.Color, ui::clWhite);
    EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(QStringLiteral("TF_Fretes_CTRC.png"))));
}

// Runs a table of company mode and focused bill against the state of the buttons. UTILIZA_CTE = 1
// makes the release button visible, while production (IDENTIFICACAO_AMBIENTE_CTE = 1 together with
// it) disables the return, view, cancel and manifest buttons even for an issued bill.
TEST_F(FretesLista, ButtonsFollowTheFocusedBillAndTheCompanysCTeMode) {
    struct Caso {
        const char* nome;
        int empresa;
        int utilizaCte;
        int ambiente;
        int numero;
        bool imprime, libera, visualiza, cancela, manifesto, liberaEmissaoVisivel;
    };
    // The columns after the name are company, UTILIZA_CTE, environment, bill number and then the
    // six expected flags in the order of the struct. Bill 1 is pending, 2 issued and 3 cancelled,
    // so the number also picks the state.
    const Caso casos[] = {
        {"without CT-e, pending", 2, 0, 2, 1, true, false, true, false, false, false},
        {"without CT-e, issued", 2, 0, 2, 2, false, true, true, true, true, false},
        {"without CT-e, cancelled", 2, 0, 2, 3, false, true, true, false, false, false},
        {"CT-e homologation, issued", 2, 1, 2, 2, false, true, true, true, true, true},
        {"CT-e production, pending", 2, 1, 1, 1, false, false, false, false, false, true},
        {"CT-e production, issued", 2, 1, 1, 2, false, false, false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The mode is written and committed before the list is opened, and the list is opened anew
        // for each case, so no case sees the mode of the one before it.
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CTE = %1, IDENTIFICACAO_AMBIENTE_CTE = %2 WHERE "
                "CODIGO_EMPRESA = 2")
                .arg(c.utilizaCte)
                .arg(c.ambiente));
        Sql(QStringLiteral("COMMIT"));
        TF_Fretes_CTRC& f = Lista(c.empresa);
        // Bills 2 and 3 are filtered out at start. Without these two clicks Foca could not reach
        // them.
        ui::testing::UserClick(*f.cbImpressos);
        ui::testing::UserClick(*f.cbCancelados);
        Foca(c.numero);
        // In production the print button is not tied to the bill.
        if (!(c.utilizaCte == 1 && c.ambiente == 1)) {
            EXPECT_EQ(f.B_Print->Enabled(), c.imprime);
        }
        EXPECT_EQ(f.B_Libera->Enabled(), c.libera);
        EXPECT_EQ(f.B_Visualiza->Enabled(), c.visualiza);
        EXPECT_EQ(f.B_Cancela->Enabled(), c.cancela);
        EXPECT_EQ(f.SpeedButton1->Enabled(), c.manifesto);
        EXPECT_EQ(f.SpeedButton2->Enabled(), c.manifesto);
        EXPECT_EQ(f.b_liberar_emissao->Visible(), c.liberaEmissaoVisivel);
        // Deleting depends on the state alone: bill 1 keeps the button enabled in production too,
        // where the others are off.
        EXPECT_EQ(f.B_Exclui->Enabled(), c.numero == 1);
    }
    // A company without sales parameters issues no CT-e: the release button is hidden.
    TF_Fretes_CTRC& f = Lista(3);
    EXPECT_FALSE(f.b_liberar_emissao->Visible());
    EXPECT_FALSE(f.UtilizaCTe());
}

// Covers both outcomes of deleting a selection: one bill in the wrong state stops the whole
// operation, and a selection of pending bills is deleted in full.
TEST_F(FretesLista, DeletingASelectionHoldingAnIssuedBillDeletesNothing) {
    TF_Fretes_CTRC& f = Lista();
    ui::testing::UserClick(*f.cbImpressos);
    // The pending bill is the focused one, the button's rule holds for it.
    Seleciona({2, 1});
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Exclui));
    // The question comes first and the check of the selection after it. The refusal names bill 2,
    // the one that is not pending.
    EXPECT_EQ(dialogs.Texts(),
              QStringList({QStringLiteral("Deseja excluir registro?"),
                           QStringLiteral("Operação não permitida para o CTRC 2! Verifique a situação "
                                          "dos fretes selecionados.")}));
    // Bill 1 could have been deleted by itself, but it stays as well: all four bills are still
    // stored.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC")).toInt(), 4);

    // Pending bills alone go, each committed.
    f.DBGrid1->SelectedRows.Clear();
    // A second click unticks the issued bills, so the list goes back to pending ones before the
    // period is widened.
    ui::testing::UserClick(*f.cbImpressos);
    ui::testing::UserFocus(*f.DateTimeEdit1);
    Digita(*f.DateTimeEdit1, QStringLiteral("09/12/2026"));
    ui::testing::UserFocus(*f.DateTimeEdit2);
    ui::testing::UserFocus(*f.DBGrid1);
    ASSERT_EQ(Numeros(), QStringList({QStringLiteral("1"), QStringLiteral("4")}));
    Seleciona({1, 4});
    // Drops the texts of the refused attempt, so the comparison below sees the second one alone.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Exclui));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_FALSE(Data_Base().InTransaction());
    // The later bill is committed too: a rollback of the session brings neither back.
    Sql(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC IN (1, 4)"))
                  .toInt(),
              0);
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(FretesLista, CancellingAsksThenCancelsTheSelectedIssuedBills) {
    TF_Fretes_CTRC& f = Lista();
    ui::testing::UserClick(*f.cbImpressos);
    ui::testing::UserClick(*f.cbCancelados);
    Foca(2);
    // No selection: the message and nothing changes.
    dialogs.Answer(ui::mrYes);
    // Bill 2 is focused, which enables the button, but cancelling works on the selected rows. The
    // focused row does not stand in for a selection, and this is found out after the question was
    // answered.
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Cancela));
    EXPECT_EQ(dialogs.Texts(),
              QStringList({QStringLiteral("Deseja Realmente Cancelar o CTRC ???"),
                           QStringLiteral("ATENÇÃO: É necessário selecionar o(s) frete(s) !")}));
    // No to the question ends.
    Seleciona({2});
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Cancela));
    // Answering No leaves the bill issued (I). The same click answered with Yes turns it to C and
    // records the user who cancelled.
    EXPECT_EQ(NaBase(QStringLiteral("SITUACAO"), 2).toString(), QStringLiteral("I"));
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Cancela));
    EXPECT_EQ(NaBase(QStringLiteral("SITUACAO"), 2).toString(), QStringLiteral("C"));
    EXPECT_EQ(NaBase(QStringLiteral("USUARIO_CANCELAMENTO"), 2).toString(), QStringLiteral("FRETE1"));
    EXPECT_FALSE(Data_Base().InTransaction());
}

TEST_F(FretesLista, ReturningToPendingUndoesTheNotesAndMarksTheBillChanged) {
    // Gives issued bill 2 an outgoing note, number 900, so that the return to pending has
    // something to undo.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA) VALUES "
        "(900, 2, 77)"));
    Sql(QStringLiteral(
        "UPDATE VELDA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_SAIDA_FRETE = 900 WHERE ID_FRETE_CTRC = 2"));
    Sql(QStringLiteral("COMMIT"));
    TF_Fretes_CTRC& f = Lista();
    ui::testing::UserClick(*f.cbImpressos);
    Foca(2);
    Seleciona({2});
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Libera));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???")});
    // The two columns are read as one string: P for pending again and 1 for changed.
    EXPECT_EQ(NaBase(QStringLiteral("SITUACAO || '/' || ALTERADO"), 2).toString(), QStringLiteral("P/1"));
    // Both sides are checked: the bill no longer points to note 900, and the note's own row is
    // gone.
    EXPECT_TRUE(NaBase(QStringLiteral("SEQUENCIAL_NOTA_SAIDA_FRETE"), 2).isNull());
    EXPECT_EQ(
        Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 900"))
            .toInt(),
        0);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// Follows bill 1 through the one button that releases and takes back: refused without notes,
// released with one, not taken back while authorised, and taken back otherwise. Each stage starts
// from the row the previous one left.
TEST_F(FretesLista, ReleaseForEmissionNeedsTransportedNotesAndTakeBackRefusesAnAuthorisedBill) {
    Sql(QStringLiteral(
        "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE "
        "CODIGO_EMPRESA = 2"));
    Sql(QStringLiteral("COMMIT"));
    TF_Fretes_CTRC& f = Lista();
    Foca(1);
    EXPECT_EQ(f.b_liberar_emissao->Caption(), QStringLiteral("Libera&r p/ Emissão"));
    ASSERT_TRUE(ui::testing::UserClick(*f.b_liberar_emissao));
    // The release asks no question. The error is the only dialog, and LIBERADO stays 0.
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Não é possível liberar o CTRC para emissão, pois não há "
                                         "notas transportadas cadastradas!")});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtError);
    EXPECT_EQ(NaBase(QStringLiteral("LIBERADO"), 1).toInt(), 0);

    // With a note the bill is released and shown for alteration.
    Sql(
        QStringLiteral("INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, "
                       "NOTA_FISCAL_PROPRIA) VALUES (1, 1, '55', 0)"));
    Sql(QStringLiteral("COMMIT"));
    dialogs.ClearCalls();
    ASSERT_TRUE(ui::testing::UserClick(*f.b_liberar_emissao));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // LIBERADO is 1 and SITUACAO_CTE is D, read together as 1D.
    EXPECT_EQ(NaBase(QStringLiteral("LIBERADO || SITUACAO_CTE"), 1).toString(), QStringLiteral("1D"));
    // After the release the caption is read with the bill focused again. It now offers the way
    // back, and clicking the button will ask for confirmation.
    Foca(1);
    EXPECT_EQ(f.b_liberar_emissao->Caption(), QStringLiteral("Libera&r p/ Alteração"));

    // An authorised bill is not taken back.
    Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO_CTE = 'A' WHERE ID_FRETE_CTRC = 1"));
    Sql(QStringLiteral("COMMIT"));
    // The state A was written straight to the table and the test asks for no refresh of the list,
    // yet the take-back must still refuse.
    Seleciona({1});
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.b_liberar_emissao));
    EXPECT_EQ(dialogs.Texts(),
              QStringList({QStringLiteral("Deseja Liberar o Frete para alteração ???"),
                           QStringLiteral("Não é possível Alterar o CTRC, pois o CTRC já está "
                                          "autorizado!")}));
    EXPECT_EQ(NaBase(QStringLiteral("LIBERADO"), 1).toInt(), 1);

    // Typed, not authorised: back to pending, not released.
    Sql(QStringLiteral("UPDATE VELDA_PEC.FRETE_CTRC SET SITUACAO_CTE = 'D' WHERE ID_FRETE_CTRC = 1"));
    Sql(QStringLiteral("COMMIT"));
    Foca(1);
    f.DBGrid1->SelectedRows.Clear();
    Seleciona({1});
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.b_liberar_emissao));
    // Read together, 0P1 means not released, pending and changed.
    EXPECT_EQ(NaBase(QStringLiteral("LIBERADO || SITUACAO || ALTERADO"), 1).toString(),
              QStringLiteral("0P1"));
    EXPECT_FALSE(Data_Base().InTransaction());
}

// The release is all or nothing. Bill 1 has a transported note and bill 2 has none, and the
// missing note must stop both.
TEST_F(FretesLista, ReleaseForEmissionOfASelectionNeedsEveryBillReleasable) {
    Sql(QStringLiteral(
        "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE "
        "CODIGO_EMPRESA = 2"));
    Sql(QStringLiteral(
        "INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF) VALUES "
        "(1, 1, '55')"));
    Sql(QStringLiteral("COMMIT"));
    TF_Fretes_CTRC& f = Lista();
    ui::testing::UserClick(*f.cbImpressos);
    Foca(1);
    // Bill 2 has no transported notes.
    Seleciona({1, 2});
    Foca(1);
    ASSERT_TRUE(ui::testing::UserClick(*f.b_liberar_emissao));
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Não é possível liberar o CTRC para emissão, pois não há "
                                         "notas transportadas cadastradas!")});
    // The sum runs over the whole table, so 0 shows that bill 1 was not released before the check
    // reached bill 2.
    EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(LIBERADO) FROM VELDA_PEC.FRETE_CTRC")).toInt(), 0);
}

TEST_F(FretesLista, ReleaseForEmissionGeneratesAndReleasesEverySelectedBill) {
    Sql(QStringLiteral(
        "UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE "
        "CODIGO_EMPRESA = 2"));
    Bill(2, 5, "P", "2026-12-10");  // key 5
    Sql(QStringLiteral(
        "INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF) VALUES "
        "(1, 1, '55')"));
    // Each selected bill gets its own transported note, since one bill without notes would refuse
    // the whole selection.
    Sql(QStringLiteral(
        "INSERT INTO VELDA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF) VALUES "
        "(2, 5, '55')"));
    Sql(QStringLiteral("COMMIT"));
    TF_Fretes_CTRC& f = Lista();
    Foca(1);
    Seleciona({1, 5});
    Foca(1);
    ASSERT_TRUE(ui::testing::UserClick(*f.b_liberar_emissao));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(u'/').toStdString();
    // Both generated once and both released, not only the last.
    for (int id : {1, 5}) {
        EXPECT_EQ(NaBase(QStringLiteral("LIBERADO || SITUACAO_CTE"), id).toString(), QStringLiteral("1D")) << id;
        // Exactly one generated row per bill: 0 would mean the bill was skipped, 2 that it was
        // generated twice.
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC_GERA_NOTA WHERE ID_FRETE_CTRC = %1")
                            .arg(id))
                      .toInt(),
                  1)
            << id;
    }
    // Bill 4 was not selected and must stay unreleased.
    EXPECT_EQ(NaBase(QStringLiteral("LIBERADO"), 4).toInt(), 0);
    EXPECT_FALSE(Data_Base().InTransaction());
}

// Shows that each deletion is committed by itself: when the second bill fails, the first stays
// deleted and no transaction is left open.
TEST_F(FretesLista, ABillThatFailsToGoLeavesTheBillsDeletedBeforeIt) {
    TF_Fretes_CTRC& f = Lista();
    Digita(*f.DateTimeEdit1, QStringLiteral("09/12/2026"));
    ui::testing::UserFocus(*f.DateTimeEdit2);
    ui::testing::UserFocus(*f.DBGrid1);
    ASSERT_EQ(Numeros(), QStringList({QStringLiteral("1"), QStringLiteral("4")}));
    Seleciona({1, 4});
    // Another clerk deleted bill 4 meanwhile.
    Sql(QStringLiteral("DELETE FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 4"));
    Sql(QStringLiteral("COMMIT"));
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f.B_Exclui));
    EXPECT_EQ(dialogs.Texts(), QStringList({QStringLiteral("Deseja excluir registro?"), QStringLiteral("Falha na atualização.")}));
    Sql(QStringLiteral("ROLLBACK"));
    // Bill 1 went before the failure, and the rollback just above does not bring it back.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1")).toInt(), 0);
    EXPECT_FALSE(Data_Base().InTransaction());
}
