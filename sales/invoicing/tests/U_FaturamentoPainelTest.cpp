// The billing-date panel of the invoicing screen: the day's eight note counts, the state of the
// billing date, opening and closing it, and the documents behind a count.

// The controls first: the test helpers' declarations name their classes.
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/tests/FaturamentoTeste.h"

#include "platform/data/Query.h"
#include "platform/ui/Testing.h"
#include "sales/invoicing/U_DocumentosInconsistentes.h"

namespace {

// Exercises the billing-date panel for company 1 on 02/03/2026: its counts, the opening and
// closing of the date, and the documents listed behind a box. Tests that need notes insert them
// before Abre, so the panel finds them when the screen opens. Answers and modal handlers are
// queued before the click that asks for them, and the results are then read from the panel, the
// control table and the recorded dialogs.
class Painel : public FaturamentoTeste {
  protected:
    // An outgoing note of the day (or of the given date) with its electronic note.
    void NotaDoDia(int numero, int pedido, const QString& situacaoNfe, int forma,
                   const QString& data = "02/03/2026") {
        // One number serves as id and document number in both tables, so a document listed by the
        // screen leads straight back to its call: NotaDoDia(105, 7002, "P", 2) stores electronic
        // note 105 and outgoing note 105, linked to each other.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO) "
                           "VALUES (%1, '%2', %3, %1)")
                .arg(numero)
                .arg(situacaoNfe)
                .arg(forma));
        // The outgoing note is written with situation "N" whatever its electronic note says, so
        // the notes differ only in order, date, fiscal state and form of issue.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "SEQUENCIAL_PEDIDO, ID_NOTA_FISCAL, ORIGEM, SITUACAO, DATA_SAIDA) VALUES (%1, 1, %1, %2, %1, "
                           "'A', 'N', TO_DATE('%3', 'DD/MM/YYYY'))")
                .arg(numero)
                .arg(pedido)
                .arg(data));
    }
    // Nine notes on two orders. Order 7001 is the only one in situation "F"; the other eight notes
    // hang on order 7002, whose list 5002 dates from 26/02/2026, before the billing day.
    void DiaComNotas() {
        Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
        Pedido(7001, 5001, "F");
        Romaneio(5002, 1, "26/02/2026 08:00", "ABC1D23", "L2");
        Pedido(7002, 5002, "A");
        NotaDoDia(101, 7001, "A", 1);  // invoiced and authorised
        NotaDoDia(102, 7002, "A", 1);
        NotaDoDia(103, 7002, "D", 1);
        NotaDoDia(104, 7002, "P", 1);
        NotaDoDia(105, 7002, "P", 2);  // contingency of the day
        // It differs from note 105 in date and form, and must fall into the earlier days' count
        // instead of the day's contingency.
        NotaDoDia(106, 7002, "P", 4, "27/02/2026");  // contingency of an earlier day
        NotaDoDia(107, 7002, "G", 1);
        NotaDoDia(108, 7002, "C", 3);  // cancelled whatever its form of issue
        NotaDoDia(109, 7002, "A", 2);  // authorised in contingency: counted nowhere
    }
    int Contagem(const char* campo) { return tela->Q_Painel->FieldByName(campo)->AsInteger(); }
};

// The eight counts add up to 9: note 101 counts twice, as invoiced and as authorised, note 109
// counts nowhere, and the other seven count once each.
TEST_F(Painel, TheDaysNotesAreCountedByFiscalState) {
    DiaComNotas();
    Abre();
    EXPECT_EQ(Contagem("QTD_FATURADA"), 1);
    EXPECT_EQ(Contagem("QTD_AUTORIZADA"), 2);
    EXPECT_EQ(Contagem("QTD_DIGITACAO"), 1);
    EXPECT_EQ(Contagem("QTD_PROCESSAMENTO"), 1);
    EXPECT_EQ(Contagem("QTD_CONTINGENCIA"), 1);
    EXPECT_EQ(Contagem("QTD_ANTERIORES"), 1);
    EXPECT_EQ(Contagem("QTD_DENEGADA"), 1);
    EXPECT_EQ(Contagem("QTD_CANCELADA"), 1);
    // The label on the box must show the same figure as the query's field.
    EXPECT_EQ(tela->DBTXT_Autorizadas->Caption(), "2");
    EXPECT_EQ(tela->pnl_contingencia->Hint(), "Clique aqui para visualizar as notas em Contingência");
    // Under "<Todas>" the panel counts company 0.
    ASSERT_TRUE(ui::testing::UserSelectItem(*tela->combo_empresas, 2));
    // The notes belong to company 1, so the authorised count falls from 2 to 0, and choosing the
    // item is enough to refresh the panel.
    EXPECT_EQ(Contagem("QTD_AUTORIZADA"), 0);
}

// Walks the date through its states: no control row, open, closed, and a reopening that is
// declined. With no row the label is hidden and only opening is possible; after that the two
// buttons are enabled in turn.
TEST_F(Painel, TheStateLabelAndButtonsFollowTheControlRow) {
    Abre();
    EXPECT_FALSE(tela->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_TRUE(tela->btn_abrir->Enabled());
    EXPECT_FALSE(tela->btn_Fechar->Enabled());

    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*tela->btn_abrir));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja Abrir o Faturamento do dia 02/03/2026?"});
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtConfirmation);
    EXPECT_TRUE(tela->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_EQ(tela->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
    EXPECT_EQ(tela->pnl_EtiquetaSituacaoFat->Color(), ui::clGreen);
    EXPECT_FALSE(tela->btn_abrir->Enabled());
    EXPECT_TRUE(tela->btn_Fechar->Enabled());
    // Situation and user are joined in one value: "A" followed by "FATURISTA". The query has no
    // filter, so it relies on the table holding just this row.
    EXPECT_EQ(Valor("SELECT SITUACAO || USUARIO_ABERTURA FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO").toString(),
              "AFATURISTA");
    // The time is compared to the second, which needs a fixed clock during the test.
    EXPECT_EQ(tela->DBTXT_DescAbertura->Caption(), "FATURISTA 02/03/2026 10:00:00");

    // Closing without untransmitted contingency notes asks nothing more.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*tela->btn_Fechar));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja Fechar o Faturamento do dia 02/03/2026?"});
    EXPECT_EQ(tela->pnl_EtiquetaSituacaoFat->Caption(), "FECHADO");
    EXPECT_EQ(tela->pnl_EtiquetaSituacaoFat->Color(), ui::clGray);
    // A closed date can be opened again.
    EXPECT_TRUE(tela->btn_abrir->Enabled());
    EXPECT_FALSE(tela->btn_Fechar->Enabled());

    // "No" ends the opening at once.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    ASSERT_TRUE(ui::testing::UserClick(*tela->btn_abrir));
    EXPECT_EQ(tela->pnl_EtiquetaSituacaoFat->Caption(), "FECHADO");
}

TEST_F(Painel, ClosingWithUntransmittedContingencyNotesAsksFirst) {
    DiaComNotas();
    // The control row is there before the screen opens, so the date starts open and can be closed
    // without clicking the opening button first.
    Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
        "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'A')");
    Abre();
    // Answers are used in the order queued: Yes to closing, then No to the contingency warning.
    // The row must stay "A"; the second round answers Yes twice and ends in "F".
    dialogs.Answer(ui::mrYes);
    dialogs.Answer(ui::mrNo);
    ASSERT_TRUE(ui::testing::UserClick(*tela->btn_Fechar));
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{"Deseja Fechar o Faturamento do dia 02/03/2026?",
                           "Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"}));
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO").toString(), "A");
    dialogs.Answer(ui::mrYes);
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*tela->btn_Fechar));
    EXPECT_EQ(Valor("SELECT SITUACAO FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO").toString(), "F");
}

TEST_F(Painel, ARefusalOfTheProcedureIsShownAsAnError) {
    // The screen opens while the date has no control row, so its opening button stays enabled even
    // after the other session has opened the date.
    Abre();
    // Someone else opens the date meanwhile.
    conexao->openSecond()->execute("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(1, "
                                   "TO_DATE('02/03/2026', 'DD/MM/YYYY')); END;");
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*tela->btn_abrir));
    // The first text is the question and the second the refusal, which is indexed next.
    ASSERT_EQ(dialogs.Texts().size(), 2);
    EXPECT_TRUE(dialogs.Texts()[1].startsWith("Erro: ORA-20001: ")) << dialogs.Texts()[1].toStdString();
    EXPECT_EQ(dialogs.Calls()[1].type, ui::mtInformation);
    // After the refusal the panel shows the state the other session left, not the one it had read
    // before.
    EXPECT_EQ(tela->pnl_EtiquetaSituacaoFat->Caption(), "ABERTO");
}

// No notes are inserted, so the box has nothing to list and the message takes the place of the
// document dialog.
TEST_F(Painel, AnEmptyBoxShowsNoDialog) {
    Abre();
    ASSERT_TRUE(ui::testing::UserClick(*tela->pnl_Denegadas));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Sem dados para exibir!"});
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
}

TEST_F(Painel, ABoxListsItsDocumentsAndExibirNotasShowsTheirListsOnTheInvoicingTab) {
    DiaComNotas();
    Abre();
    QStringList documentos;
    dialogs.OnModal("TF_DocumentosInconsistentes", [&](ui::Form& f) {
        auto& d = static_cast<TF_DocumentosInconsistentes&>(f);
        EXPECT_EQ(d.Caption(), "Documentos Inconsistentes");
        EXPECT_EQ(d.B_Localiza->Caption(), "Exibir Notas");
        data::Query& q = *d.Q_DocumentosInconsistentes;
        for (q.First(); !q.Eof(); q.Next()) documentos << q.FieldByName("NUMERO_DOCUMENTO")->AsString();
        // The loop leaves the query past its last row, so it goes back to the first before the
        // button is clicked.
        q.First();
        ui::testing::UserClick(*d.B_Localiza);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*tela->pnl_anteriores));
    EXPECT_EQ(documentos, QStringList{"106"});
    // Note 106 leads to order 7002 and from there to list 5002: one row under key 99, hence
    // "1-5002".
    EXPECT_EQ(Valor("SELECT COUNT(*) || '-' || MAX(NUMERO) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 99").toString(),
              "1-5002");
    EXPECT_EQ(tela->exibindoNotasPaineis(), 1);
    // All four situation filters end up ticked, so the chosen lists are not hidden by their state.
    EXPECT_TRUE(tela->cbPendentes->Checked() && tela->cbAptosFaturar->Checked() && tela->cbFaturados->Checked() &&
                tela->cbAutorizados->Checked());
    // Both dates take the day of list 5002, 26/02/2026, not that of note 106, which is 27/02/2026.
    EXPECT_EQ(tela->DataInicial->Text(), "26/02/2026");
    EXPECT_EQ(tela->DataFinal->Text(), "26/02/2026");

    // The cancelled box lists only notes of normal issue; the day's cancelled note was in contingency.
    documentos.clear();
    dialogs.ClearCalls();
    // The click lands on the count's label this time, which must react as its panel does.
    ASSERT_TRUE(ui::testing::UserClick(*tela->DBTXT_Canceladas));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Sem dados para exibir!"});
    dialogs.OnModal("TF_DocumentosInconsistentes", [&](ui::Form& f) {
        data::Query& q = *static_cast<TF_DocumentosInconsistentes&>(f).Q_DocumentosInconsistentes;
        for (q.First(); !q.Eof(); q.Next()) documentos << q.FieldByName("NUMERO_DOCUMENTO")->AsString();
        return ui::mrCancel;
    });
    dialogs.ClearCalls();
    ASSERT_TRUE(ui::testing::UserClick(*tela->pnl_autorizadas));
    // Note 109 is authorised too, but with form of issue 2, so it is missing here just as it is
    // from the count of 2.
    EXPECT_EQ(documentos, (QStringList{"101", "102"}));
}

}  // namespace
