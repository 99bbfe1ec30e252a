// Invoicing the ticked loading list with "&Faturar": the click's checks in their order, the weighing
// tolerance, the stored procedures called per business line, the title numbers after the notes, what a
// webhook failure leaves, the pending-orders and confirmation exits, the withheld ICMS-ST question and
// the advance-invoicing road.

#include <QDir>
#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

#include "sales/invoicing/U_FaturamentoAntecipadoContainer.h"
#include "sales/invoicing/U_Faturamento_Consulta_Pedidos.h"
#include "sales/invoicing/tests/FaturamentoDemoTeste.h"
#include "sales/invoicing/tests/FaturarTeste.h"

namespace {

// ---- The click's refusals ------------------------------------------------------------------------------

struct Recusa {
    // Label for the case, given to SCOPED_TRACE so that a failing pass of the loop can be told
    // from the others.
    const char* nome;
    std::function<void()> prepara;  // after the screen opened with list 5001 ticked
    // The whole warning as UTF-8. It is compared for equality, so the stray quotation mark that
    // ends the two exit-time messages is part of what is expected.
    const char* texto;
};

// The cases share one database and run in sequence. A case may therefore change switches, lists or
// the date control freely, but whatever it changes has to be put back at the end of the loop.
TEST_F(Faturar, EachRefusalOfTheClickShowsItsWarningAndInvoicesNothing) {
    // Marca toggles a tick. With 5001 already ticked by AbreEMarca, Marca(5001) leaves nothing
    // selected, and Marca(5002) makes two lists selected, which gives the first two refusals.
    const Recusa casos[] = {
        {"nenhum marcado", [this] { Marca(5001); },
         "Não foi selecionado um romaneio para gerar as notas fiscais."},
        {"dois marcados", [this] { Marca(5002); },
         "É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."},
        {"horário zero com espaços",
         [this] {
             // The exit time is demanded under this switch. It is turned on after the screen
             // opened and set back to NULL at the end of the loop.
             Sql("UPDATE VELDA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
             // A zero padded with spaces has to count as an exit time not filled in, just as an
             // empty one would.
             Sql("UPDATE VELDA_VEN.ROMANEIO SET HORARIO_SAIDA = '  0 ' WHERE SEQUENCIAL_ROMANEIO = 5001");
             // The grid still holds the row as it was read before the update, so the query is
             // reopened to bring the new exit time to the click.
             tela->Q_Romaneio->Close();
             tela->Q_Romaneio->Open();
             // Reopening the rows dropped the tick. Without ticking again the click would stop at
             // the "no list selected" warning and never reach the exit time.
             Marca(5001);
         },
         "O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."},
        {"horário de remessa vazio numa exportação",
         [this] {
             // The same switch covers both exit times. Here '07:45' satisfies the first check, so
             // the warning can come only from the remittance's blank time on an export list.
             Sql("UPDATE VELDA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
             // The list's own exit time is there; only the remittance's is missing.
             Sql("UPDATE VELDA_VEN.ROMANEIO SET HORARIO_SAIDA = '07:45', EXPORTACAO = 1, "
                 "HORARIO_SAIDA_REMESSA = '  ' "
                 "WHERE SEQUENCIAL_ROMANEIO = 5001");
             tela->Q_Romaneio->Close();
             tela->Q_Romaneio->Open();
             Marca(5001);
         },
         "O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de "
         "faturar\"."},
        {"data sem controle", [this] { Sql("DELETE FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO"); },
         "Operação não permitida! A Data de Faturamento escolhida não foi aberta!"},
        {"data fechada", [this] { Sql("UPDATE VELDA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F'"); },
         "Operação não permitida! A Data de Faturamento escolhida está Fechada!"},
    };
    // Each pass builds lists 5001 and 5002, opens the screen, applies the case, clicks, and then
    // removes the screen and the rows.
    for (const Recusa& c : casos) {
        SCOPED_TRACE(c.nome);
        Pronta(5001);
        // The second list is there in all the cases, though one alone ticks it. It has its own
        // order, 7002, so that it does not collide with the order of list 5001.
        Pronta(5002, 1, 7002);
        AbreEMarca(5001);
        c.prepara();
        // Drops whatever was shown while the screen opened and the case was prepared, so that the
        // comparison below sees the click's own messages.
        dialogs.ClearCalls();
        Fatura();
        // Comparing the full list also proves that the confirmation was not asked: a second dialog
        // would make the lists differ.
        EXPECT_EQ(dialogs.Texts(), QStringList{QString::fromUtf8(c.texto)});
        EXPECT_EQ(Tipos(), QList<ui::TMsgDlgType>{ui::mtWarning});
        EXPECT_EQ(Notas(), 0);
        // A refusal is a warning to the clerk, not an exception that reaches the application's
        // handler.
        EXPECT_TRUE(erros.isEmpty());
        // The screen goes before the rows it shows are deleted, and the pointer is cleared so that
        // nothing uses the freed form.
        tela->Free();
        tela = nullptr;
        // Items, then orders, then lists: the rows that refer to others are deleted first.
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO");
        Sql("DELETE FROM VELDA_VEN.PEDIDO");
        Sql("DELETE FROM VELDA_VEN.ROMANEIO");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET HORA_SAIDA_FATURAMENTO = NULL");
        // The last two cases delete the control row or close it with 'F'. Deleting and inserting
        // restores an open 'A' row after either of them, which an UPDATE could not do once the row
        // is gone.
        Sql("DELETE FROM VELDA_FIS.CONTROLE_DATA_FATURAMENTO");
        Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
            "DATA_FATURAMENTO, SITUACAO) VALUES (1, 1, TO_DATE('02/03/2026', 'DD/MM/YYYY'), 'A')");
    }
}

TEST_F(Faturar, AListThatIsNotReadyIsRefusedAsNotApto) {
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "");  // no seal: pending
    // The order is approved, so the refusal can come only from the state of the list itself.
    Pedido(7001, 5001, "A");
    AbreEMarca(5001);
    Fatura();
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."});
    EXPECT_EQ(Notas(), 0);
}

// ---- Business lines and the billing date ------------------------------------------------------------

TEST_F(Faturar, AFrigMasterIsInvoicedListByListWithThePanelsDateAndCompletes) {
    // Opens a second billing date. The lists are dated 02/03/2026, so a procedure called with
    // 03/03/2026 can have taken it only from the panel.
    Sql("INSERT INTO VELDA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
        "DATA_FATURAMENTO, SITUACAO) VALUES (2, 1, TO_DATE('03/03/2026', 'DD/MM/YYYY'), 'A')");
    Pronta(100, 1, 7001);
    // List 101 names 100 as its master. The clerk ticks the master alone and the child has to
    // follow it.
    Romaneio(101, 1, "02/03/2026 08:00", "ABC1D23", "L1", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "100");
    Pedido(7002, 101, "A");
    // Records the arguments of each call from here on, so it must exist before the click. The
    // procedure's work is still done, as the notes counted below show.
    RotinaGravada fatura("VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO");
    AbreEMarca(100);
    tela->DataFaturamentoControleEdit->SetDate(QDate(2026, 3, 3));
    // One answer is queued for two lists: the confirmation is asked once for the master and its
    // child together.
    dialogs.Answer(ui::mrYes);
    Fatura();
    // One call per list, the master first. Argument 0 is the list and argument 1 the billing date.
    ASSERT_EQ(fatura.chamadas.size(), 2u);
    EXPECT_EQ(fatura.chamadas[0][0].toInt(), 100);
    EXPECT_EQ(fatura.chamadas[1][0].toInt(), 101);
    for (const auto& a : fatura.chamadas) EXPECT_EQ(a[1].toDateTime().date(), QDate(2026, 3, 3));
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{"Confirma a geração do Faturamento ?", "Processamento Concluído!"}));
    EXPECT_EQ(Tipos(), (QList<ui::TMsgDlgType>{ui::mtInformation, ui::mtInformation}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // TRUNC drops any time of day before comparing. The two rows are order 7001 of the master and
    // order 7002 of the child, both moved to 'F'.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SITUACAO = 'F' AND "
                       "TRUNC(DATA_FATURAMENTO) = TO_DATE('03/03/2026', 'DD/MM/YYYY')"),
              2);
    // The progress label is hidden again once the click completes; after a failure it stays on the
    // screen.
    EXPECT_FALSE(tela->LblMensagem->Visible());
    // Committed by the invoicing itself.
    conexao->rollback();
    // After the rollback only committed rows can be counted, so two notes here mean that the click
    // left none of them pending.
    EXPECT_EQ(Notas(), 2);
}

// Counterpart of the test above: the same master and child, but under company 2, where a single
// call carries the master's number and the child is not passed on its own.
TEST_F(Faturar, AnotherBusinessLineCallsTheProcedureOnceWithTheListOnly) {
    Pronta(100, 2, 7001);
    Romaneio(101, 2, "02/03/2026 08:00", "ABC1D23", "L1", 0, "SEQUENCIAL_ROMANEIO_MESTRE", "100");
    Pedido(7002, 101, "A", 10, 1, 2);
    // Without the billing-date control at start the header's date is the one passed (here none).
    Sql("UPDATE VELDA_VEN.PARAMETROS SET ATIVAR_CONTROLE_DT_FATURAMENTO = 0");
    RotinaGravada fatura("VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO");
    AbreNaEmpresaEMarca(2, 100);
    dialogs.Answer(ui::mrYes);
    Fatura();
    ASSERT_EQ(fatura.chamadas.size(), 1u);
    EXPECT_EQ(fatura.chamadas[0][0].toInt(), 100);
    // An invalid QVariant is how a missing date shows in the recorded arguments: with the date
    // control off, nothing is put in the place of the header's empty date.
    EXPECT_FALSE(fatura.chamadas[0][1].isValid());
    EXPECT_EQ(dialogs.Texts().last(), "Processamento Concluído!");
}

// ---- Title numbers after the notes ---------------------------------------------------------------------

struct Titulo {
    // Case label for SCOPED_TRACE.
    const char* nome;
    const char* depois;  // run after the notes exist
    // NUMERO_TITULO as it stands after the click.
    const char* esperado;
};

// The title is born with the order's number, "555-1". After the notes are made it becomes
// "1234-1", except where the note has a text-file row or the NF-e environment is 2; then "555-1"
// stays.
TEST_F(Faturar, TitlesTakeTheNoteNumberUnlessTheNoteCameFromATextFileOrIsNotInProduction) {
    // "SELECT 1 FROM DUAL" changes nothing, so the first case is the plain road. In the second the
    // advance ICMS-ST equals the title's whole value, which puts "ICMS Antecipado / " before the
    // number.
    const Titulo casos[] = {
        {"produção", "SELECT 1 FROM DUAL", "1234-1"},
        {"ICMS antecipado", "UPDATE VELDA_FIN.TITULO_RECEBER SET VALOR_ICMSST_ANTECIPADO = VALOR",
         "ICMS Antecipado / 1234-1"},
        {"arquivo texto",
         "INSERT INTO VELDA_MAT.ARQUIVO_TEXTO_NFE (SEQUENCIAL_NOTA_SAIDA, NFE) "
         "SELECT SEQUENCIAL_NOTA_SAIDA, 'A|' FROM VELDA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 1234",
         "555-1"},
        {"homologação", "UPDATE VELDA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2", "555-1"},
    };
    for (const Titulo& c : casos) {
        SCOPED_TRACE(c.nome);
        // Note 1233 of another list exists: the list's note is 1234.
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM) "
            "VALUES (900, 1, 1233, 'M')");
        // Order 555 gives the title its first number, so an expected "555-1" means that the title
        // was not renumbered.
        Pronta(5001, 1, 555);
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 12.5");
        const QString depois = QString::fromUtf8(c.depois);
        // The hook runs on the invoicing's own connection between the making of the notes and the
        // renumbering of the titles. The text-file case depends on that: its INSERT selects note
        // 1234, and run any earlier it would find no note and insert nothing.
        RotinaGravada fatura("VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO",
                             [depois](hostdb::Connection& con) { con.execute(depois); });
        AbreEMarca(5001);
        dialogs.Answer(ui::mrYes);
        Fatura();
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER"), QString::fromUtf8(c.esperado));
        tela->Free();
        tela = nullptr;
        // NOTA_SAIDA is emptied too. Otherwise row 900 could not be inserted again as a fresh
        // start, and the next case's note would be 1235 instead of 1234.
        for (const char* t : {"VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER", "VELDA_FIN.TITULO_RECEBER",
                              "VELDA_MAT.ARQUIVO_TEXTO_NFE", "VELDA_MAT.NOTA_SAIDA", "VELDA_NFE.NOTA_FISCAL",
                              "VELDA_VEN.ITEM_PEDIDO", "VELDA_VEN.PEDIDO", "VELDA_VEN.ROMANEIO"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Puts back the environment in which titles are renumbered, after the last case set it to
        // 2.
        Sql("UPDATE VELDA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
        // Makes the cleanup permanent, so that a rollback in a later pass cannot bring the deleted
        // rows back.
        conexao->commit();
    }
}

// ---- Webhook failure after the digitable line was committed ----------------------------------------

TEST_F(Faturar, AWebhookFailureKeepsNotesAndSlipsAndRollsBackTitlesAndManifest) {
    // This switch brings in the slip block, whose commit comes before the webhook call. It is what
    // splits the click into a part that stays and a part that is rolled back.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 1 WHERE CODIGO_EMPRESA = 1");
    // The company's own carrier makes the manifest automatic.
    Sql("UPDATE VELDA_VEN.TRANSPORTADORA SET CGC = '11.222.333/0001-81', GERA_MDFE_AUTOMATICO = 1 "
        "WHERE SEQUENCIAL_TRANSPORTADORA = 2");
    // A reclassified item and the enabled webhook resource.
    ContaReclassificada();
    RecursoReclassificacao();
    // Order 555 again, so the title starts as "555-1" and shows below whether a renumbering
    // survived.
    Pronta(5001, 1, 555);
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET SEQ_CONTA_CORRENTE_ENTRADA = 3");
    Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, SEQUENCIAL_PRODUTO, PESO) "
            "VALUES (555, 'L1', 2, 10)");
    // Rows that let a slip be made for the title. Without a slip there would be no typed line on
    // the note, and the LINHA_DIGITAVEL check at the end would fail.
    Sql("INSERT INTO VELDA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE) VALUES "
        "(1, 24190)");
    BancoDaEspecie();
    // The webhook answers 500 on this path, with a body that has to reach the clerk inside the
    // error message.
    webhook.RespondeStatus("/reclassificacao", 500, "Falha 500");
    AbreEMarca(5001);
    dialogs.Answer(ui::mrYes);
    Fatura();
    // Exactly one call: a failed webhook is not tried again within the click.
    EXPECT_EQ(Webhooks(), (QStringList{"5001/insert/ROM5001"}));
    // The failure arrives as an exception, not as a dialog, with the server's body after the
    // carriage return.
    EXPECT_EQ(erros, QStringList{"Erro ao comunicar com o WebHooks \rFalha 500"});
    EXPECT_FALSE(dialogs.Texts().contains("Processamento Concluído!"));
    // The error leaves the click before the label is hidden, so the label still shows the last
    // step announced, the slips of list 5001.
    EXPECT_TRUE(tela->LblMensagem->Visible());
    EXPECT_EQ(tela->LblMensagem->Caption(), "Gerando Boleto para os Títulos do Romaneio 5001 ...");
    // Discards anything the screen's session left pending, so the checks below see what was
    // committed and nothing else.
    conexao->rollback();
    // Committed with the digitable line: the note, its title and the slip's line.
    EXPECT_EQ(Notas(), 1);
    // Still the order's number. The renumbering after the note came later than the slip block's
    // commit and went with the rollback.
    EXPECT_EQ(Texto("SELECT NUMERO_TITULO FROM VELDA_FIN.TITULO_RECEBER"), "555-1");
    EXPECT_FALSE(Texto("SELECT LINHA_DIGITAVEL FROM VELDA_NFE.NOTA_FISCAL").isEmpty());
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_FIS.MDFE"), 0);
    // No rows stay committed under keys 7 and 9, although the slip block commits in the middle of
    // the click.
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE IN (7, 9)"), 0);
}

// ---- Pending orders, declined confirmation ------------------------------------------------------------

TEST_F(Faturar, AListWhoseOrdersAreAllOpenIsNotInvoicedAndTheGridIsRefreshed) {
    // The list has its seal, so what stops it is the state of its orders: both are 'E' and none is
    // approved.
    Romaneio(5001, 1, "02/03/2026 08:00", "ABC1D23", "L1");
    Pedido(7001, 5001, "E");
    Pedido(7002, 5001, "E");
    AbreEMarca(5001);
    // No answer is queued: the click has to stop at the warning, before it asks for the
    // confirmation.
    Fatura();
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"Todos os pedidos deste romaneio estão com a situação Pendente. \r\nPara "
                          "faturar é necessário que haja pelo menos um pedido Aprovado."});
    EXPECT_EQ(Tipos(), QList<ui::TMsgDlgType>{ui::mtWarning});
    EXPECT_EQ(Notas(), 0);
    // Refreshed on the list: its tick is gone with the reopened rows.
    EXPECT_EQ(tela->Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 5001);
    // The tick is not restored with the position, so the clerk has to tick the list again before
    // another try.
    EXPECT_EQ(tela->QuantidadeRomaneiosSelecionados(), 0);
}

TEST_F(Faturar, DecliningTheConfirmationInvoicesNothingAndStillClearsUnsentExportRows) {
    Pronta(5001);
    // Two export rows for the same order, one with SITUACAO_ENVIO 0 (unsent) and one with 1
    // (sent). The click may remove the first and must keep the second.
    Sql("INSERT INTO VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, "
        "SITUACAO_ENVIO) VALUES (1, 7001, 0)");
    Sql("INSERT INTO VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO (ID_ENVIO_ARQUIVO_FATURAMENTO, SEQUENCIAL_PEDIDO, "
        "SITUACAO_ENVIO) VALUES (2, 7001, 1)");
    AbreEMarca(5001);
    dialogs.Answer(ui::mrNo);
    Fatura();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Confirma a geração do Faturamento ?"});
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO"), 1);
    // One row is left, so this reads its state directly: 1, the row already sent.
    EXPECT_EQ(Contagem("SELECT SITUACAO_ENVIO FROM VELDA_VEN.ENVIO_ARQUIVO_FATURAMENTO"), 1);
}

// ---- Weighing tolerance ------------------------------------------------------------------------------

struct Tolerancia {
    // Case label for SCOPED_TRACE.
    const char* nome;
    double maximo, minimo;  // the company's limits above and below
    // Added to the fixed tare to get the gross weight stored on the weighing: 1051 is stored as
    // 11051 over a tare of 10000.
    double liquido;         // weighed net weight (gross - tare 10000)
    double esperado;        // DIFERENCA_PESO stored on the weighing's lists
    bool verificacao;       // the verification dialog opens
};

// The truck's net weight against the gross weight the expedition recorded for the shipped items
// ("Peso Bruto"), not the product's gross weight per unit the order took.
TEST_F(Faturar, TheShippedGrossWeightAgainstTheWeighingOpensTheVerificationOnlyBeyondTheLimits) {
    // Shipped gross weight 1000 (two lists of the weighing, 600 and 400).
    const Tolerancia casos[] = {
        {"no máximo", 50, 30, 1050, 0, false},
        {"além do máximo", 50, 30, 1051, 51, true},
        {"no mínimo", 50, 30, 970, 0, false},
        {"além do mínimo", 50, 30, 969, -31, true},
        {"sem tolerância, o que saiu", 0, 0, 1000, 0, false},
        {"sem tolerância, 1.100 pesados", 0, 0, 1100, 100, true},
    };
    // With limits 50 and 30 and 1000 shipped, 1050 is 50 over and still accepted, and 0 is stored
    // instead of 50. At 1051 the difference 51 is stored and the dialog opens. Below, 970 is
    // accepted and 969 stores -31. Limits of 0 accept an exact match alone.
    for (const Tolerancia& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = %1, PESO_MINIMO_BALANCAO = %2 "
                           "WHERE CODIGO_EMPRESA = 1")
                .arg(c.maximo)
                .arg(c.minimo));
        Sql(QStringLiteral(
                "INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO, TARA, PLACA) "
                "VALUES (77, 1, %1, 10000, 'ABC1D23')")
                .arg(10000 + c.liquido));
        // Both lists point to weighing 77, but only 5001 gets ticked. The truck has to be compared
        // with 600 + 400; against the 600 of the ticked list alone, even 1050 would be 450 over.
        Pronta(5001, 1, 7001, "ID_PESAGEM", "77");
        Pronta(5002, 1, 7002, "ID_PESAGEM", "77");
        // 1,2 kg per unit at order entry; 600 and 400 kg gross when shipped.
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET PESO_BRUTO = 1.2");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 600 WHERE SEQUENCIAL_PEDIDO = 7001");
        Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 400 WHERE SEQUENCIAL_PEDIDO = 7002");
        // A value that no case expects. Where 0 is expected, it proves that the click wrote the 0
        // and did not simply leave the column alone.
        Sql("UPDATE VELDA_VEN.ROMANEIO SET DIFERENCA_PESO = 999");
        int verificacoes = 0;
        // Counts the openings and leaves the dialog with Cancel, so the weight is not released and
        // the click ends there.
        dialogs.OnEveryModal("TF_VerificaPeso", [&verificacoes](ui::Form&) {
            ++verificacoes;
            return ui::mrCancel;
        });
        AbreEMarca(5001);
        // Within the limits the click goes on to the confirmation, which is declined so that
        // neither branch makes notes. Beyond them the question is not reached, and a queued answer
        // would be left over.
        if (!c.verificacao) dialogs.Answer(ui::mrNo);
        Fatura();
        EXPECT_EQ(verificacoes, c.verificacao ? 1 : 0);
        // The difference commits on its own: it stands whatever follows.
        conexao->rollback();
        // Both lists of the weighing carry the difference, not just the ticked one.
        EXPECT_EQ(Contagem("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE DIFERENCA_PESO = " +
                           QString::number(c.esperado)),
                  2);
        // Leaving the verification invoices nothing and asks nothing.
        EXPECT_EQ(dialogs.Texts().contains("Confirma a geração do Faturamento ?"), !c.verificacao);
        EXPECT_EQ(Notas(), 0);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        tela->Free();
        tela = nullptr;
        // The note and title tables are left out because no case of this test invoices anything.
        for (const char* t :
             {"VELDA_VEN.ITEM_PEDIDO", "VELDA_VEN.PEDIDO", "VELDA_VEN.ROMANEIO", "VELDA_PEC.PESAGEM"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The click committed the differences on its own, so the deletion has to be committed as
        // well before the next pass inserts the same keys.
        conexao->commit();
    }
}

// A weighing already released by a user with a reason is not judged again: its stored difference
// stays and the click goes straight to the confirmation.
TEST_F(Faturar, AReleasedWeighingKeepsItsDifferenceAndReleaseAndOpensNoVerification) {
    Sql("UPDATE VELDA_VEN.PARAMETROS SET PESO_MAXIMO_BALANCAO = 0, PESO_MINIMO_BALANCAO = 0 WHERE "
        "CODIGO_EMPRESA = 1");
    // Net weight 11200 - 10000 = 1200 against 1000 shipped, 200 over with no tolerance. The list
    // below stores 150 on purpose: a recalculation would turn it into 200 and be seen.
    Sql("INSERT INTO VELDA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, PESO_BRUTO, TARA, PLACA) VALUES (77, 1, "
        "11200, 10000, 'X')");
    Pronta(5001, 1, 7001,
           "ID_PESAGEM, DIFERENCA_PESO, USUARIO_LIBERACAO_PESO, DATA_LIBERACAO_PESO, "
           "JUSTIFICATIVA_LIBERACAO_PESO",
           "77, 150, 'GERENTE', TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'BALANCA DESCALIBRADA'");
    Sql("UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 1000");
    AbreEMarca(5001);
    dialogs.Answer(ui::mrNo);
    Fatura();
    // The confirmation as the only dialog shows that the click got past the weighing without
    // opening the verification.
    EXPECT_EQ(dialogs.Texts(), QStringList{"Confirma a geração do Faturamento ?"});
    EXPECT_EQ(Contagem("SELECT DIFERENCA_PESO FROM VELDA_VEN.ROMANEIO"), 150);
    // Who released the weight and why must survive the click along with the difference.
    EXPECT_EQ(
        Texto("SELECT USUARIO_LIBERACAO_PESO || '/' || JUSTIFICATIVA_LIBERACAO_PESO FROM VELDA_VEN.ROMANEIO"),
        "GERENTE/BALANCA DESCALIBRADA");
}

// ---- "<Todas>": the list's own company switches ----------------------------------------------------

TEST_F(Faturar, UnderAllCompaniesTheListsOwnFreightClosingSwitchIsChecked) {
    // The switch belongs to company 1, the list's own. The date control is turned off so that the
    // freight warning is the one that appears.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, ATIVAR_CONTROLE_DT_FATURAMENTO = "
        "0 "
        "WHERE CODIGO_EMPRESA = 1");
    Pronta(5001);
    // Company 0 is "<Todas>", which has no switches of its own, so the warning can come only from
    // looking up the list's company.
    AbreNaEmpresaEMarca(0, 5001);
    Fatura();
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de "
                          "realizar o faturamento do Romaneio: 5001"});
    EXPECT_EQ(Notas(), 0);
}

// ---- Withheld ICMS-ST --------------------------------------------------------------------------------

struct IcmsSt {
    // Case label for SCOPED_TRACE.
    const char* nome;
    // The clerk's answer to the question about the missing entry stock.
    int resposta;
    const char* auditoria;  // ativa_log_auditoria
    // Expected rows in the log: one when the clerk accepts with ATIVA_LOG_AUDITORIA at 0, none
    // with it at 1, and none when the clerk refuses.
    int logs;
    // Notes left by the click: the refusal stops it before invoicing.
    int notas;
};

// No entry notes are set up, so the stock for the withheld ICMS-ST is always short here and the
// question comes up in each case.
TEST_F(Faturar, TheWithheldIcmsStQuestionLogsAcceptanceOnlyWithAuditOnAndNoStops) {
    const IcmsSt casos[] = {
        {"sim, auditoria 0", ui::mrYes, "0", 1, 1},
        {"sim, auditoria 1", ui::mrYes, "1", 0, 1},
        {"não", ui::mrNo, "0", 0, 0},
    };
    for (const IcmsSt& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = %1")
                .arg(QString::fromLatin1(c.auditoria)));
        // The customer's state gets region code 3 and the tax group's row below has DESTINO 3.
        // That match, with product 1 in group 5, is what makes the list's item one that needs the
        // withheld ICMS-ST.
        Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 3)");
        Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'SP'");
        Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 5 WHERE SEQUENCIAL_PRODUTO = 1");
        Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (5, 3, 1, '060', 1)");
        Pronta(5001);
        AbreEMarca(5001);
        dialogs.Answer(c.resposta);
        // Accepting leads on to the usual confirmation, which needs its own Yes. After a No the
        // click ends, and a second answer would stay unused.
        if (c.resposta == ui::mrYes) dialogs.Answer(ui::mrYes);
        Fatura();
        // value(0) gives an empty string when nothing was shown, so a missing question fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(dialogs.Texts().value(0),
                  "O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
                  "Anteriormente, porém "
                  "não foi encontrado quantidade suficiente destes produtos nas Notas de Entrada! Deseja "
                  "continuar?");
        // The form, action, user and whole text are in the condition, so a log row that differs in
        // any of them is not counted.
        EXPECT_EQ(
            Contagem(
                "SELECT COUNT(*) FROM VELDA.LOG_VELDA WHERE FORM = 'F_Faturamento' AND ACTION = 'Insert' "
                "AND USUARIO = 'FATURISTA' AND OBSERVACAO = 'SEQUENCIAL_ROMANEIO 5001 - ICMS-ST Retido "
                "Anteriormente não foi gerado para alguns itens porque não foi encontrado quantidade "
                "suficiente de alguns produtos nas Notas de Entrada.'"),
            c.logs);
        EXPECT_EQ(Notas(), c.notas);
        tela->Free();
        tela = nullptr;
        // The state and the tax group are inserted anew in each pass, so they are cleared here
        // along with what the invoicing made.
        for (const char* t :
             {"VELDA.LOG_VELDA", "VELDA_VEN.ITEM_GRUPO_ICMS", "VELDA_MAT.ESTADO",
              "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER", "VELDA_FIN.TITULO_RECEBER", "VELDA_MAT.NOTA_SAIDA",
              "VELDA_NFE.NOTA_FISCAL", "VELDA_VEN.ITEM_PEDIDO", "VELDA_VEN.PEDIDO", "VELDA_VEN.ROMANEIO"})
            Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        conexao->commit();
    }
}

// Asks the screen's two checks directly, without a click: whether the list needs the withheld
// ICMS-ST and whether the entry notes cover it.
TEST_F(Faturar, EnoughEntryStockOfTheListsCompanyAsksNothing) {
    Sql("INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'SAO PAULO', 3)");
    Sql("UPDATE VELDA_FIN.CLIENTE SET UF = 'SP'");
    Sql("UPDATE VELDA_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 5 WHERE SEQUENCIAL_PRODUTO = 1");
    Sql("INSERT INTO VELDA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, "
        "CODIGO_SITUACAO_TRIBUTARIA, CALCULA_ICMSST_RETIDO_ANT) VALUES (5, 3, 1, '060', 1)");
    // Entry items name a material and orders name a product. This row joins material 50 to product
    // 1, so that the entry can count as stock of the product sold.
    Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SEQUENCIAL_PRODUTO) "
        "VALUES (50, 'KG', 'TRASEIRO', 1)");
    // The entry note is of company 1, the company of the list, although the screen is opened for
    // all of them.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (1, 1)");
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, "
        "QUANTIDADE, VALOR_ICMS_ST_RETIDO, BASE_CALCULO_ICMS_ST_RETIDO) VALUES (1, 1, 50, 10, 5, 50)");
    Pronta(5001);
    // Under "<Todas>" the stock is still sought in the list's company.
    AbreNaEmpresaEMarca(0, 5001);
    EXPECT_EQ(tela->UtilizaICMSSTRet(5001), 1);
    EXPECT_TRUE(tela->VerificaICMSRetido(5001));
    // One unit less is no longer enough: 10 covers the list exactly and 9 does not.
    Sql("UPDATE VELDA_MAT.ITEM_ENTRADA SET QUANTIDADE = 9");
    EXPECT_FALSE(tela->VerificaICMSRetido(5001));
}

// ---- Advance invoicing -----------------------------------------------------------------------------------

TEST_F(Faturar, TheAdvanceRoadWithoutANoteAbortsAndWithOneInvoicesAgainstIt) {
    // Two clicks on the same list: the first closes the advance dialog without a note, the second
    // with one.
    Pronta(5001);
    // A container of the order marked FATURAMENTO_ANTECIPADO sends the click down the advance road
    // instead of the ordinary procedure.
    Sql("INSERT INTO VELDA_VEN.CONTAINER (SEQUENCIAL_CONTAINER, SEQUENCIAL_PEDIDO, FATURAMENTO_ANTECIPADO) "
        "VALUES (1, 7001, 1)");
    // The advance note has key 900 and number 88. They differ, so the recorded argument shows
    // which of the two is passed.
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ORIGEM) VALUES "
        "(900, 1, 88, 'M')");
    RotinaGravada antecipado("VELDA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO");
    AbreEMarca(5001);
    // The dialog is confirmed with OK but no note is set on it: OK alone is not enough to invoice.
    dialogs.OnModal("TF_FaturamentoAntecipadoContainer", [](ui::Form&) { return ui::mrOk; });
    Fatura();
    EXPECT_EQ(dialogs.Texts(),
              QStringList{"ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."});
    EXPECT_EQ(Tipos(), QList<ui::TMsgDlgType>{ui::mtError});
    // The abort comes before the database is asked to do anything.
    EXPECT_TRUE(antecipado.chamadas.empty());

    // The aborted click left the list unticked. As Marca toggles, this ticks it again for the
    // second try.
    Marca(5001);
    dialogs.ClearCalls();
    // Stands in for the clerk choosing the note. The cast relies on the class name the handler is
    // registered under.
    dialogs.OnModal("TF_FaturamentoAntecipadoContainer", [](ui::Form& f) {
        static_cast<TF_FaturamentoAntecipadoContainer&>(f).SequencialNotaFiscalAntecipada = 900;
        return ui::mrOk;
    });
    Fatura();
    ASSERT_EQ(antecipado.chamadas.size(), 1u);
    EXPECT_EQ(antecipado.chamadas[0][0].toInt(), 5001);
    // The note's key, 900, and not its number, 88.
    EXPECT_EQ(antecipado.chamadas[0][1].toInt(), 900);
    EXPECT_EQ(Texto("SELECT SITUACAO FROM VELDA_VEN.PEDIDO"), "F");
    // The advance road asks no confirmation and shows no completion message, so an empty list of
    // dialogs is the sign of success.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// ---- The demo installation ------------------------------------------------------------------------

class DemoFaturar : public FaturamentoDemoTeste {};

// The master list 5005 and its child 5006 went out at 125 kg gross each and were weighed together at
// 400 kg net: 150 kg beyond the company's 50, so invoicing the master opens the weight verification.
TEST_F(DemoFaturar, TheWeighedMasterListIsBeyondTheToleranceAndOpensTheVerification) {
    Abre(1);
    QStringList erros;
    // The handler writes to a local list by reference, so it has to be removed before the test
    // returns.
    ui::Application::Instance().OnException = [&erros](const std::exception& e) {
        erros << QString::fromUtf8(e.what());
    };
    // All four situations are switched on, so list 5005 is in the grid whatever its situation.
    for (ui::CheckBox* c : {tela->cbPendentes, tela->cbAptosFaturar, tela->cbFaturados, tela->cbAutorizados})
        c->SetChecked(true);
    auto& v = *tela->cxGrid1DBTableView1;
    const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
    // Column 0 holds the tick. The row is found by the list's number because its position depends
    // on the demo data.
    for (int i = 0; i < v.ViewData.RecordCount(); ++i)
        if (v.ViewData.Records(i).Values(col).toInt() == 5005) v.Core()->ClickCell(i, 0);
    int verificacoes = 0;
    dialogs.OnEveryModal("TF_VerificaPeso", [&verificacoes](ui::Form& f) {
        ++verificacoes;
        // Drawing the dialog to an image also proves that it can be painted with the demo's data.
        EXPECT_TRUE(f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_VerificaPeso_Demo.png")));
        return ui::mrCancel;
    });
    // The customers' registry check, then the order review, from which the clerk invoices the list.
    dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return ui::mrOk; });
    // The invoicing starts from the review's own button. The Cancel returned afterwards only
    // closes the dialog and does not undo that click.
    dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
        ui::testing::UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
        return ui::mrCancel;
    });
    ui::testing::UserClick(*tela->b_faturar);
    // Done before the checks, as the handler points at a local of this test.
    ui::Application::Instance().OnException = nullptr;
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    EXPECT_EQ(verificacoes, 1) << dialogs.Texts().join("|").toStdString();
    // Both lists of weighing 1 carry the 150, the child 5006 as well as the ticked master.
    EXPECT_EQ(conexao->selectValue("SELECT COUNT(*) FROM VELDA_VEN.ROMANEIO WHERE ID_PESAGEM = 1 AND DIFERENCA_PESO = 150")
                  .toInt(),
              2);
}

// ---- On an installation on file, as the host opens it ------------------------------------------------

struct PastaDoArquivo {
    // Removes the folder and the database in it when destroyed, so it has to outlive the
    // connection to that file.
    QTemporaryDir pasta;
    QString Arquivo() const { return pasta.filePath(QStringLiteral("demo.db")); }
};

// The order of the bases matters. The folder is the first base, so it exists when the constructor
// opens the file in it, and it is destroyed last, after the fixture that holds the connection.
class DemoFaturarArquivo : protected PastaDoArquivo, public FaturamentoDemoTeste {
  protected:
    // Arquivo() can be called here because PastaDoArquivo is already built when the argument for
    // the second base is evaluated.
    DemoFaturarArquivo() : FaturamentoDemoTeste(hostdb::Connection::open(Arquivo(), true)) {}
    // Another program's session on the same file (the database tool), writing one row and committing.
    // It does not wait for a lock: one held by the screen's session refuses it at once (ORA-00054).
    QString EscreveOutraSessao() {
        // Returns "0" for a clean run. Otherwise it returns the exit code with the error text
        // right behind it, or a short message when the tool did not start or end, so a failed
        // comparison shows the reason.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANA_HOSTDB_LOCK_WAIT_MS"), QStringLiteral("0"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CORVANA_HOSTDB_SQL), {QStringLiteral("--db"), Arquivo()});
        if (!p.waitForStarted()) return QStringLiteral("não iniciou");
        p.write("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('OUTRA SESSAO', 1);\n");
        // Ends the tool's input; it would otherwise go on waiting for more statements.
        p.closeWriteChannel();
        // A guard, not a wait: the tool ends at once unless it is refused.
        if (!p.waitForFinished(60000)) return QStringLiteral("não terminou");
        return QString::number(p.exitCode()) + QString::fromUtf8(p.readAllStandardError()).trimmed();
    }
};

// The clerk ticks a ready list under "Aptos a Faturar", clicks "&Faturar", closes the customer check,
// invoices from the order review, confirms, declines to distribute and acknowledges "Processamento
// Concluído!". The screen's session is then left with nothing uncommitted: another program writes at
// once, and the invoiced orders are still invoiced after the host closed its session.
TEST_F(DemoFaturarArquivo, AfterInvoicingAListAnotherSessionWritesAtOnceAndTheNotesOutliveTheHost) {
    struct Caso {
        int romaneio;
        int pedido;               // an order of the list
        QStringList respostas;    // the questions' answers in order
        QStringList mensagens;    // every message shown
    };
    // The first list raises the question about distributing between the confirmation and the end,
    // and the second does not, so both ways of finishing the click are covered.
    const Caso casos[] = {
        {5030, 9701, {"Yes", "No"}, {"Confirma a geração do Faturamento ?", "Deseja distribuir?", "Processamento Concluído!"}},
        {5002, 7003, {"Yes"}, {"Confirma a geração do Faturamento ?", "Processamento Concluído!"}},
    };
    // Opened once for both lists: the second invoicing runs on the same screen and session that
    // the first one left behind.
    Abre(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        dialogs.ClearCalls();
        // A click toggles the box, so it is clicked only while it is off; on the second pass it is
        // already on.
        if (!tela->cbAptosFaturar->Checked()) ui::testing::UserClick(*tela->cbAptosFaturar);
        auto& v = *tela->cxGrid1DBTableView1;
        const int col = v.GetColumnByFieldName("SEQUENCIAL_ROMANEIO")->Index();
        bool marcado = false;
        for (int i = 0; i < v.ViewData.RecordCount(); ++i)
            if (v.ViewData.Records(i).Values(col).toInt() == c.romaneio) marcado = ui::testing::UserClickCell(*v.Core(), i, 0);
        // Stops here if the list is not in the grid or its cell could not be clicked, as the click
        // on the button would then say nothing about the session.
        ASSERT_TRUE(marcado);
        dialogs.OnModal("TF_FaturamentoConsultaClienteSefaz", [](ui::Form&) { return ui::mrCancel; });
        dialogs.OnModal("TF_Faturamento_Consulta_Pedidos", [](ui::Form& f) {
            ui::testing::UserClick(*static_cast<TF_Faturamento_Consulta_Pedidos&>(f).b_faturar);
            return ui::mrCancel;
        });
        // Queued before the click, in the order the questions come up, because the dialogs open
        // while the click is still running.
        for (const QString& r : c.respostas) dialogs.Answer(r == "Yes" ? ui::mrYes : ui::mrNo);
        ui::testing::UserClick(*tela->b_faturar);
        EXPECT_EQ(dialogs.Texts(), c.mensagens);
        // Checked from the inside here and from the outside by the next line: a lock still held
        // would refuse the other program at once.
        EXPECT_FALSE(conexao->inTransaction());
        EXPECT_EQ(EscreveOutraSessao(), "0");
    }
    // Taken down from the user to the used: the form, the global that points to it, the handle
    // kept by Data_Base, and then the connection. Closing the connection first would leave the
    // others holding a dead one.
    tela->Free();
    tela = nullptr;
    F_Faturamento = nullptr;
    Data_Base().SetHandle(nullptr);
    conexao.reset();  // the host closes its session
    // A new session on the same file sees only what was committed before the old one closed.
    auto depois = hostdb::Connection::open(Arquivo(), true);
    EXPECT_EQ(depois->selectValue("SELECT COUNT(*) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO IN (9701, 7003) "
                                  "AND SITUACAO = 'F'").toInt(),
              2);
    // One row per pass of the loop: the other program got its write in after each of the two
    // invoicings.
    EXPECT_EQ(depois->selectValue("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME = 'OUTRA SESSAO'").toInt(), 2);
}

}  // namespace
