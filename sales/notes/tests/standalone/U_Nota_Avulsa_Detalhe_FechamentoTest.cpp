// Stand-alone note detail: "Fec&har" (generated, issued at once outside the system, or open with its
// divergences), the freight apportionment, "&Reabrir" and "Cance&la".

#include "sales/notes/tests/standalone/ItemNotaAvulsaTeste.h"

namespace {

// Drives the closing, reopening and cancelling of one stand-alone note through its screens and
// checks what the database holds afterwards. The fixture stores note 1 with an item and a record
// 55 that agree with it; a test then alters those rows with SQL and hands NaNota an action to run
// on the open detail. NaNota commits the rows, opens the note from the list and tells whether the
// action closed the detail. Situacao and SituacaoNFe read back the note and its record. Tests that
// call NaNota in a loop free the list form and clear tela after each round.
class NotaAvulsaFechamento : public ItemNotaAvulsaTeste {
  protected:
    void SetUp() override {
        ItemNotaAvulsaTeste::SetUp();
        Categoria(20, "FORA DO SISTEMA", "NFE_TRANSMITIDA_FORA_SISTEMA = 1");
        // Note 1: one item of 100 matching its products total.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 101, TOTAL_PRODUTOS = 100, VALOR_TOTAL = 100, ID_NOTA_FISCAL = 55 "
            "WHERE SEQUENCIAL_NOTA_SAIDA = 1");
        // The item's 100 equals TOTAL_PRODUTOS, so a plain close finds no divergence. A test that
        // wants one changes either side.
        ItemGravado(1, "QUANTIDADE = 1, VALOR_UNITARIO = 100, VALOR_TOTAL = 100");
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SEQUENCIAL_NOTA, SERIE, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "TIPO_DOCUMENTO, SITUACAO) VALUES (55, 1, '1', 1, 101, 1, 'P')");
        // CANCELAR_PEDIDO = 1 gives the user the right to cancel; the last test sets it to 0 to
        // see the button go off.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_PEDIDO) "
            "VALUES (1, 'FATURISTA', 'FATURISTA', 1)");
        conexao->commit();
    }
    // Note 1 opened for change (or viewed when closed); acao on the detail. Returns whether the detail
    // closed itself.
    bool NaNota(const std::function<void(TF_Nota_Avulsa_Detalhe&)>& acao) {
        // Commits what the test has just written, so that a rollback on this connection during the
        // screen's work cannot take the set-up with it.
        conexao->commit();
        TF_Nota_Avulsa& t = Tela();
        // All four situation filters are ticked because tests bring the note here open, generated
        // or issued, and it has to be in the list in each case.
        t.CkbEmEmissao->SetChecked(true);
        t.CkbEmitidas->SetChecked(true);
        t.CkbDivergentes->SetChecked(true);
        t.CkbCanceladas->SetChecked(true);
        ui::testing::UserClick(*t.B_Localiza);
        Clica(1);
        bool fechou = false;
        // Registered before the click on B_Altera: the dialog runs inside that click, and fechou
        // has its value only when the click returns.
        dialogs.OnModal("TF_Nota_Avulsa_Detalhe", [&](ui::Form& f) {
            acao(static_cast<TF_Nota_Avulsa_Detalhe&>(f));
            fechou = f.ModalResult() != ui::mrNone;
            // A result set by the action is passed on as the dialog's own. Without one the detail
            // is still open, so FechaNota ends it and fechou stays false.
            if (fechou) return f.ModalResult();
            return FechaNota();
        });
        ui::testing::UserClick(*t.B_Altera);
        return fechou;
    }
    // An open note has a null SITUACAO; NVL turns it into '-' so that tests can compare it as
    // text.
    QString Situacao() { return Texto("SELECT NVL(SITUACAO, '-') FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1"); }
    QString SituacaoNFe() { return Texto("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 55"); }
};

TEST_F(NotaAvulsaFechamento, ClosingAValidNoteGeneratesOrIssuesItByItsCategory) {
    struct Caso {
        int categoria;
        const char* situacao;
        const char* nfe;
    };
    // Category 10 leaves the note 'G' and its record still 'P'. Category 20, flagged as
    // transmitted outside the system, takes the note straight to 'I' and the record to 'A'.
    for (const Caso& c : {Caso{10, "G", "P"}, Caso{20, "I", "A"}}) {
        // The note, the record and the divergences are put back before each close, since the first
        // round leaves the note 'G' and the second has to start from an open one.
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = NULL, SEQUENCIAL_CATEGORIA_PEDIDO = %1").arg(c.categoria));
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
        Sql("DELETE FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA");
        const bool fechou = NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_EQ(d.b_conferir_nota->Caption(), "Fec&har");
            ui::testing::UserClick(*d.b_conferir_nota);
        });
        EXPECT_TRUE(fechou) << c.categoria;
        EXPECT_EQ(Situacao(), c.situacao) << c.categoria;
        EXPECT_EQ(SituacaoNFe(), c.nfe) << c.categoria;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaFechamento, ClosingANoteOfACompanyThatIssuesNFeMakesItsRecordForTheManager) {
    // Company 1 issues NF-e through the e-Doc manager; note 1 (customer 1001, 100,00) has no record yet.
    Sql("INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, UTILIZA_NFE) VALUES (1, 'M', 1)");
    // The note lets go of record 55 before the row is deleted, so its link never points to a
    // missing record.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = NULL, ESPECIE = 'NFe' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Sql("DELETE FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 55");
    const bool fechou = NaNota([&](TF_Nota_Avulsa_Detalhe& d) { ui::testing::UserClick(*d.b_conferir_nota); });
    EXPECT_TRUE(fechou);
    EXPECT_EQ(Situacao(), "G");
    // The join goes through the note's own ID_NOTA_FISCAL, so it finds a row only if the close
    // both created the record and linked it. The text reads situation D, number 101, series 1,
    // recipient 1, total 100, document type 1, origin M.
    EXPECT_EQ(Texto("SELECT N.SITUACAO || ' ' || N.NUMERO_DOCUMENTO || ' ' || N.SERIE || ' ' || N.ID_ENTIDADE_DEST || ' ' || "
                    "N.VALOR_TOTAL || ' ' || N.TIPO_DOCUMENTO || ' ' || N.ORIGEM FROM VELDA_NFE.NOTA_FISCAL N "
                    "JOIN VELDA_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE S.SEQUENCIAL_NOTA_SAIDA = 1"),
              "D 101 1 1 100 1 M");
    // The list shows the record's situation, and its e-Doc button has a record to manage.
    TF_Nota_Avulsa& t = Tela();
    // The search is run again so that the row checked below is read after the close.
    ui::testing::UserClick(*t.B_Localiza);
    ASSERT_TRUE(t.Q_Nota_Saida.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 1));
    EXPECT_FALSE(t.Q_Nota_Saida.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->IsNull());
    EXPECT_EQ(t.Q_Nota_Saida.FieldByName(QStringLiteral("DESC_SITUACAO"))->AsString(), QStringLiteral("Digitação"));
}

TEST_F(NotaAvulsaFechamento, DivergencesKeepTheNoteOpenOnTheirTabAndTheFreightIsStillSpread) {
    // The products total no longer matches the items, and a freight of 30 over two items of 100 and 200.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = 250, FRETE = 30 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The items now add up to 100 + 200 = 300 against a products total of 250, which is the single
    // divergence expected.
    ItemGravado(2, "QUANTIDADE = 1, VALOR_UNITARIO = 200, VALOR_TOTAL = 200");
    const bool fechou = NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        ui::testing::UserClick(*d.b_conferir_nota);
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TS_Divergencias);
        EXPECT_EQ(d.Q_Divergencias.RecordCount(), 1);
        // The 'D' exists on the screen's query only; the stored SITUACAO is still null, as the
        // check after the dialog shows.
        EXPECT_EQ(d.Nota().FieldByName(QStringLiteral("SITUACAO_NOTA"))->AsString(), "D");
        EXPECT_NEAR(d.Q_Divergencias.FieldByName(QStringLiteral("VALOR_A"))->AsFloat(), 250, 1e-9);
        EXPECT_NEAR(d.Q_Divergencias.FieldByName(QStringLiteral("VALOR_B"))->AsFloat(), 300, 1e-9);
        SalvaPng(d, "TF_Nota_Avulsa_Detalhe_Divergencias.png");
    });
    EXPECT_FALSE(fechou);
    EXPECT_EQ(Situacao(), "-");
    // The freight of 30 is shared by item value: 30 x 100 / 300 = 10 and 30 x 200 / 300 = 20. It
    // is stored although the note did not close.
    EXPECT_EQ(Texto("SELECT LISTAGG_FRETE FROM (SELECT MIN(VALOR_FRETE_RATEIO) || '/' || MAX(VALOR_FRETE_RATEIO) LISTAGG_FRETE "
                    "FROM VELDA_MAT.ITEM_NOTA_SERVICO)"),
              "10/20");
    // The list shows the note as divergent.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = 1"), "1");
}

TEST_F(NotaAvulsaFechamento, ANoteWithoutItemsIsDivergent) {
    // With no items the divergence is the missing items themselves, and the note stays open.
    Sql("DELETE FROM VELDA_MAT.ITEM_NOTA_SERVICO");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) { ui::testing::UserClick(*d.b_conferir_nota); });
    EXPECT_EQ(Situacao(), "-");
    EXPECT_EQ(Texto("SELECT DESCRICAO FROM VELDA_MAT.NOTA_SAIDA_DIVERGENCIA"), "Nota fiscal sem itens.");
}

TEST_F(NotaAvulsaFechamento, ReopeningAGeneratedNoteEmptiesItsSituationAndClosingAgainValidates) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_EQ(d.b_conferir_nota->Caption(), "&Reabrir");
        EXPECT_TRUE(d.DBE_Frete->ReadOnly());
        // Ctrl+R on the form, as the pop-up item offers it.
        ui::testing::PressKey(d, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(d.b_conferir_nota->Caption(), "Fec&har");
        EXPECT_EQ(d.b_conferir_nota->Hint(), "Efetua o Fechamento da Nota Fiscal");
        EXPECT_EQ(d.Fechar1->Caption(), "Fecha&r");
        EXPECT_FALSE(d.DBE_Frete->ReadOnly());
        // Read while the detail is still open: the reopening is written at once and does not wait
        // for the screen to close.
        EXPECT_EQ(Situacao(), "-");
        // The same button now closes. The item still matches the total, so the note goes back to
        // 'G'.
        ui::testing::UserClick(*d.b_conferir_nota);
    });
    EXPECT_EQ(Situacao(), "G");
}

TEST_F(NotaAvulsaFechamento, OnlyAGeneratedNoteWhoseNfeIsNotAuthorisedIsReopened) {
    struct Caso {
        const char* situacao;
        const char* nfe;
        bool reabre;
    };
    // Both conditions count: an authorised record ('A') blocks a generated note, and an issued
    // note ('I') is blocked even with its record at 'P'.
    for (const Caso& c : {Caso{"G", "P", true}, Caso{"G", "A", false}, Caso{"I", "P", false}}) {
        // The record first: one authorised after its note was generated issues the note ('I').
        Sql(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = '%1'").arg(QLatin1String(c.nfe)));
        Sql(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = '%1'").arg(QLatin1String(c.situacao)));
        NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_EQ(d.b_conferir_nota->Enabled(), c.reabre) << c.situacao << c.nfe;
            EXPECT_EQ(d.Fechar1->Enabled(), c.reabre) << c.situacao << c.nfe;
            // The key reaches nothing where the button is off.
            ui::testing::PressKey(d, Qt::Key_R, Qt::ControlModifier);
        });
        // Ctrl+R was pressed in all three rounds, so an unchanged situation shows that the
        // shortcut obeys the disabled button.
        EXPECT_EQ(Situacao(), c.reabre ? "-" : c.situacao) << c.situacao << c.nfe;
        tela->Free();
        tela = nullptr;
    }
}

TEST_F(NotaAvulsaFechamento, CancellingAnIssuedNoteCallsTheDatabaseWithTheFixedJustification) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SEQUENCIAL_CATEGORIA_PEDIDO = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    // No comes first because Yes leaves the record cancelled, and the refusal has to be tried on a
    // note that can still be cancelled.
    for (int resposta : {ui::mrNo, ui::mrYes}) {
        // Drops the dialogs recorded so far, so that Chamada finds the question of this round and
        // not that of the round before.
        dialogs.ClearCalls();
        const bool fechou = NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
            EXPECT_TRUE(d.B_Cancela_Nota->Visible());
            EXPECT_TRUE(d.B_Cancela_Nota->Enabled());
            // The answer is queued before the click, because the question is asked while the click
            // is running.
            dialogs.Answer(resposta);
            ui::testing::UserClick(*d.B_Cancela_Nota);
        });
        EXPECT_EQ(Chamada("Deseja Cancelar a Nota Fiscal?").type, ui::mtConfirmation);
        EXPECT_EQ(fechou, resposta == ui::mrYes);
        tela->Free();
        tela = nullptr;
    }
    // The cancellation is read from the row its database call leaves: record 55, no reprint, the
    // fixed justification, a date compared to the minute and a null reason shown as '-'.
    EXPECT_EQ(Texto("SELECT ID_NOTA_FISCAL || '/' || REIMPRIME_NOTA || '/' || JUSTIFICATIVA || '/' || "
                    "TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI') || '/' || NVL(MOTIVO_CANCELAMENTO, '-') "
                    "FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA"),
              "55/0/Erro na Digitação da Nota Fiscal/02/03/2026 10:00/-");
    EXPECT_EQ(SituacaoNFe(), "C");
    EXPECT_EQ(Texto("SELECT JUSTIFICATIVA_CANCELAMENTO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 55"),
              "Erro na Digitação da Nota Fiscal");
}

TEST_F(NotaAvulsaFechamento, AUserWithoutTheRightToCancelCannotCancel) {
    Sql("UPDATE VELDA_RH.FUNCIONARIO SET CANCELAR_PEDIDO = 0");
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SEQUENCIAL_CATEGORIA_PEDIDO = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    NaNota([&](TF_Nota_Avulsa_Detalhe& d) {
        EXPECT_TRUE(d.B_Cancela_Nota->Visible());
        EXPECT_FALSE(d.B_Cancela_Nota->Enabled());
        // A click on the disabled button must do nothing: the checks below find neither the
        // question nor a database call.
        ui::testing::UserClick(*d.B_Cancela_Nota);
    });
    EXPECT_FALSE(dialogs.Texts().contains("Deseja Cancelar a Nota Fiscal?"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA_NFE.NOTA_CANCELAMENTO_CHAMADA"), 0);
}

}  // namespace
