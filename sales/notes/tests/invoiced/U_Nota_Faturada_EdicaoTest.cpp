// Invoiced-notes list: adding, changing and deleting notes through the note detail, the volume dialog
// and the body observations.

#include <QDir>

#include "core/U_VELDA.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/invoiced/U_AtualizaObservacaoNota.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/invoiced/U_Nota_Faturada_Volumes.h"
#include "sales/notes/tests/invoiced/NotaFaturadaTeste.h"

namespace {

// Changes notes through the list's dialogs and then reads the tables back, so that what was stored
// is checked and not just what the screen shows. The usual path is to prepare rows, open the list,
// click a note, register a dialog handler that types and saves, and click the button that opens
// the dialog. The fixture adds the sales defaults, a reader for the audit log and a reader for
// note columns. Tests that loop over cases put shared rows and the form back between rounds, since
// each round works on the same notes.
class NotaFaturadaEdicao : public NotaFaturadaTeste {
  protected:
    // The base set-up runs first because the statements need its connection and tables. Series '1'
    // and carrier 7 are the defaults that the new-note test later finds in the saved row. The
    // commit keeps them in place if a refused or failed save rolls back.
    void SetUp() override {
        NotaFaturadaTeste::SetUp();
        Sql("UPDATE VELDA_VEN.PARAMETROS SET SERIE = '1', SEQUENCIAL_TRANSPORTADORA = 7");
        conexao->commit();
    }
    // Returns the audit lines of this form alone, each as "action: text", so a test can compare
    // the whole log with one list and notice an extra or missing line.
    QStringList Auditoria() {
        QStringList linhas;
        auto Q = AbreConsulta(QStringLiteral("SELECT ACTION || ': ' || OBSERVACAO AS LINHA FROM VELDA.LOG_VELDA "
                                             "WHERE FORM = 'F_Nota_Faturada' ORDER BY ROWID"));
        for (; !Q->Eof(); Q->Next()) linhas << Q->FieldByName(QStringLiteral("LINHA"))->AsString();
        return linhas;
    }
    // The text in colunas goes into the SELECT as it stands, so it may be an expression joining
    // several columns with '||'. Declaring this overload hides the inherited Nota, which the
    // using-declaration below brings back.
    QString Nota(int chave, const QString& colunas) {
        return ValorTexto(QStringLiteral("SELECT %1 FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = %2")
                              .arg(colunas)
                              .arg(chave));
    }
    using NotaFaturadaTeste::Nota;
};

TEST_F(NotaFaturadaEdicao, ANewFrigNoteTakesTheSeriesNextNumberAndTheCompanyDefaults) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    QString numeroMostrado, especieVolumes;
    dialogs.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        auto& d = static_cast<TF_Faturamento_Nota_Saida&>(f);
        // Read before anything is typed, so these are the values the form itself proposed.
        numeroMostrado = d.DBE_Nota_Saida->Text();
        especieVolumes = d.DBE_Especie_Volumes->Text();
        ui::testing::UserType(*d.DBE_Codigo_Cliente, "1001");
        ui::testing::UserType(*d.DBE_Categoria, "1");
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Faturamento_Nota_Saida.png")));
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrOk;
    });
    // The click returns only after the handler has run and the dialog has closed, so the captured
    // strings are filled from here on.
    ASSERT_TRUE(ui::testing::UserClick(*lista.b_Adiciona));
    // A refused save would have left its message here.
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    // The greatest number of series "1" is 5012 (the printed note).
    EXPECT_EQ(numeroMostrado, "5013");
    EXPECT_EQ(especieVolumes, "CARNE BOVINA");
    // One joined string checks the whole row: series 1 and carrier 7 come from the set-up, order 0
    // means none was typed, and list 123 and company 1 come from the open list. The date has
    // slashes of its own, so the last three parts are one value.
    EXPECT_EQ(ValorTexto("SELECT NOTA_SAIDA || '/' || SITUACAO || '/' || ESPECIE || '/' || SERIE || '/' || TIPO_FRETE || "
                         "'/' || SEQUENCIAL_TRANSPORTADORA || '/' || SEQUENCIAL_PEDIDO || '/' || ESPECIE_VOLUMES || '/' || "
                         "SEQUENCIAL_ROMANEIO || '/' || CODIGO_EMPRESA || '/' || TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') "
                         "FROM VELDA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 5013"),
              "5013/G/NF/1/C/7/0/CARNE BOVINA/123/1/02/03/2026");
    // Starting the note and saving it are logged separately. The total is blank because the new
    // note has none at that time.
    EXPECT_EQ(Auditoria(), (QStringList{"insert: (Inclusão) - Usuário: FATURISTA - Data: 02/03/2026",
                                        "update: (Gravação) -  Nota Saída: 5013 - Valor Total:  - Usuário: FATURISTA - "
                                        "Data: 02/03/2026"}));
}

TEST_F(NotaFaturadaEdicao, ANoteRowStartedAnyOtherWayIsRefusedSilently) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    // Append called directly, without the add button, must end in EAbort, the exception that shows
    // no message. The query has to fall back to browsing, with no half-started row left.
    EXPECT_THROW(lista.Q_Nota_Fiscal.Append(), rtl::EAbort);
    EXPECT_EQ(lista.Q_Nota_Fiscal.State(), data::dsBrowse);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// Saving a change of note 21 (order 77 of list 123) that a check refuses: the message, its kind, and
// nothing written.
TEST_F(NotaFaturadaEdicao, RefusedSavesShowTheirMessageAndWriteNothing) {
    struct Caso {
        const char* nome;
        QStringList prepara;
        // Makes the offending change, either by typing in the dialog or directly in the query's
        // fields.
        std::function<void(TF_Faturamento_Nota_Saida&, data::Query&)> altera;
        const char* mensagem;
        ui::TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"selo já impresso",
         {"UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1",
          "UPDATE VELDA_MAT.NOTA_SAIDA SET SELO_FISCAL = '1234567 8' WHERE SEQUENCIAL_NOTA_SAIDA = 22"},
         [](TF_Faturamento_Nota_Saida&, data::Query& q) {
             q.Edit();
             q.FieldByName(QStringLiteral("SELO_FISCAL"))->SetAsString(QStringLiteral("1234567 8"));
         },
         "Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ", ui::mtInformation},
        {"pedido de outro romaneio", {},
         [](TF_Faturamento_Nota_Saida&, data::Query& q) {
             // Order 90 is not in list 123, while the note's own order 77 is.
             q.Edit();
             q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(90);
         },
         "O Pedido digitado não consta no Romaneio a ser Faturado !", ui::mtInformation},
        {"cliente bloqueado",
         // Two rows on the latest date: the greater id (a block) decides.
         {"INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
          "VALUES (1, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'L')",
          "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
          "VALUES (3, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'B')",
          "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, TIPO) "
          "VALUES (2, 1001, TO_DATE('01/03/2026', 'DD/MM/YYYY'), 'L')"},
         [](TF_Faturamento_Nota_Saida& d, data::Query&) { ui::testing::UserType(*d.DBE_Marca, "FRIBOI"); },
         "Não é possível realizar esta operação com um cliente bloqueado !", ui::mtError},
        {"nota sem número", {},
         [](TF_Faturamento_Nota_Saida&, data::Query& q) {
             // Clears the field to null, which the check must treat as a missing number.
             q.Edit();
             q.FieldByName(QStringLiteral("NOTA_SAIDA"))->Clear();
         },
         "É necessário informar o Número da Nota! Por favor, verifique!", ui::mtInformation},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const QString& sql : c.prepara) Sql(sql);
        // Committed so that a rollback by the refused save cannot take the preparation with it.
        conexao->commit();
        dialogs.ClearCalls();
        TF_Nota_Faturada& lista = Lista(123, 1);
        Clica(21, false);
        // Taken from the table before the change, to prove afterwards that none of the four
        // columns was written.
        const QString antes = Nota(21, "NOTA_SAIDA || '/' || SEQUENCIAL_PEDIDO || '/' || MARCA || '/' || SELO_FISCAL");
        bool ficouAberta = false;
        dialogs.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
            auto& d = static_cast<TF_Faturamento_Nota_Saida&>(f);
            c.altera(d, lista.Q_Nota_Fiscal);
            ui::testing::UserClick(*d.B_Grava);
            // Looked at while the dialog is still open: a refusal must leave the record in edit
            // mode, so the user can correct it.
            ficouAberta = lista.Q_Nota_Fiscal.State() == data::dsEdit;
            // Queued only after the save attempt, so it answers the question asked on closing.
            dialogs.Answer(ui::mrNo);  // "Dados alterados...": the change is dropped on closing
            return ui::mrCancel;
        });
        EXPECT_TRUE(ui::testing::UserClick(*lista.b_modifica));
        const auto mensagens = dialogs.CallsOf(ui::DialogKind::MessageDlg);
        // Stops here if no message came, since front() of an empty container is undefined.
        ASSERT_FALSE(mensagens.empty());
        const ui::DialogCall* recusa = &mensagens.front();
        // Exactly two texts: the refusal and the question about dropping the change.
        EXPECT_EQ(dialogs.Texts().size(), 2) << dialogs.Texts().join('|').toStdString();
        EXPECT_EQ(recusa->text, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->type, c.tipo);
        EXPECT_TRUE(ficouAberta);
        EXPECT_EQ(Nota(21, "NOTA_SAIDA || '/' || SEQUENCIAL_PEDIDO || '/' || MARCA || '/' || SELO_FISCAL"), antes);
        lista.Close();
        // Takes back the block history and the seal switch, so that the next case meets only its
        // own obstacle. The seal number stays on note 22.
        Sql("DELETE FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE");
        Sql("UPDATE VELDA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 0");
        conexao->commit();
    }
}

TEST_F(NotaFaturadaEdicao, AChangeOfAnOrderOfTheListIsSavedWithItsBillingFlags) {
    TF_Nota_Faturada& lista = Lista(123, 1);
    Clica(21, false);
    dialogs.OnModal("TF_Faturamento_Nota_Saida", [&](ui::Form& f) {
        // Only the brand is changed, so the billing flags checked below must come through the save
        // unaltered.
        auto& d = static_cast<TF_Faturamento_Nota_Saida&>(f);
        ui::testing::UserType(*d.DBE_Marca, "FRIBOI");
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrOk;
    });
    ui::testing::UserClick(*lista.b_modifica);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join('|').toStdString();
    // Read from the table, not from the query the dialog edited.
    EXPECT_EQ(Nota(21, "MARCA"), "FRIBOI");
    // Order 77 bills on species 1 ("CO"): a slip, no trade bill.
    ASSERT_TRUE(lista.Q_Nota_Fiscal.Locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 21));
    EXPECT_EQ(lista.Q_Nota_Fiscal.FieldByName(QStringLiteral("BOLETO"))->AsString(), "Sim");
    // Opening the note for change is logged once and saving it once more, both with number 5010
    // and total 1000.
    EXPECT_EQ(Auditoria(),
              (QStringList{"update: (Alteração) - Nota Saída: 5010 - Valor Total: 1000 - Usuário: FATURISTA - Data: 02/03/2026",
                           "update: (Gravação) -  Nota Saída: 5010 - Valor Total: 1000 - Usuário: FATURISTA - Data: 02/03/2026"}));
}

// Deleting note 21 of the zizevidi list 123: its list lines, its own title (with the link) and its
// distributed batch go with it; the order's advance title stays. A delete that fails keeps them all.
TEST_F(NotaFaturadaEdicao, ADeleteTakesTheNotesLinesTitlesAndBatchesOrLeavesThemAll) {
    struct Caso {
        const char* nome;
        bool falha;
    };
    // The failing round comes first because it must leave note 21 in place for the round that
    // really deletes it.
    for (const Caso& c : {Caso{"falha", true}, Caso{"exclusão", false}}) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied and refilled, so each round starts from the same rows and the
        // fixed ids do not clash.
        Sql("DELETE FROM VELDA_VEN.ITEM_ROMANEIO");
        Sql("DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE");
        Sql("INSERT INTO VELDA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA) "
            "VALUES (1, 123, 21)");
        // The line of note 22 is the control: it must survive both rounds.
        Sql("INSERT INTO VELDA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_NOTA_SAIDA) "
            "VALUES (2, 123, 22)");
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) "
            "VALUES (1, 'L1', 1, 1)");
        // Batch L2 hangs on another product line and must keep its link whatever happens to L1.
        Sql("INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, LOTE, DISTRIBUIDO, ID_ITEM_SAIDA_PRODUTO) "
            "VALUES (2, 'L2', 1, 2)");
        conexao->commit();
        dialogs.ClearCalls();
        if (!faturamento) Faturamento(123, 1, 1);
        TF_Nota_Faturada& lista = Lista(123, 1);
        // The real statement is kept so it can be put back at the end of the round. In the failing
        // round it is replaced by a delete on a table that does not exist, so the database itself
        // reports the error.
        const QString exclusao = lista.Upd_Nota_Fiscal.DeleteSQL().Text();
        if (c.falha)
            lista.Upd_Nota_Fiscal.DeleteSQL().SetText(QStringLiteral("DELETE FROM VELDA_MAT.NOTA_INEXISTENTE"));
        Clica(21, false);
        // Queued before the click, because the question comes up while the click is still running.
        dialogs.Answer(ui::mrYes);  // "Deseja excluir registro?"
        ui::testing::UserClick(*lista.b_excluir);
        // Looks at the first text only, as a failing delete may add further messages. value(0)
        // gives an empty string if there was none.
        EXPECT_EQ(dialogs.Texts().value(0), "Deseja excluir registro?") << dialogs.Texts().join('|').toStdString();
        // Rows of note 21 expected afterwards: 1 if the delete failed, 0 if it went through.
        const int resta = c.falha ? 1 : 0;
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21").toInt(), resta);
        // The line of note 22 always counts, so 2 remain after the failure and 1 after the
        // deletion.
        EXPECT_EQ(ValorTexto("SELECT COUNT(*) FROM VELDA_VEN.ITEM_ROMANEIO").toInt(), 1 + resta);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 502").toInt(), resta);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 21").toInt(),
                  resta);
        // Title 501 is the order's advance title, so it stays in both rounds.
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 501").toInt(), 1);
        // After the deletion the batch is free again: the flag is 0 and the link is null, which
        // joins as nothing and gives "0/". After the failure it still reads "1/1".
        EXPECT_EQ(ValorTexto("SELECT DISTRIBUIDO || '/' || ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_PEDIDO_LOTE "
                             "WHERE LOTE = 'L1'"),
                  c.falha ? "1/1" : "0/");
        EXPECT_EQ(ValorTexto("SELECT DISTRIBUIDO || '/' || ID_ITEM_SAIDA_PRODUTO FROM VELDA_VEN.ITEM_PEDIDO_LOTE "
                             "WHERE LOTE = 'L2'"),
                  "1/2");
        // Put back so that the next round deletes with the real statement.
        lista.Upd_Nota_Fiscal.DeleteSQL().SetText(exclusao);
        lista.Close();
    }
}

TEST_F(NotaFaturadaEdicao, TheVolumeDialogSavesTheVolumesTypedInItsGrid) {
    // List 124 of company 2 is used because the volume button is not shown for company 1.
    TF_Nota_Faturada& lista = Lista(124, 2);
    ASSERT_TRUE(lista.b_volumes->Visible());
    Clica(12, false);
    dialogs.OnModal("TF_Nota_Faturada_Volumes", [&](ui::Form& f) {
        auto& d = static_cast<TF_Nota_Faturada_Volumes&>(f);
        EXPECT_EQ(f.Caption(), "Alterar Volumes Nota Fiscal Saída");
        EXPECT_FALSE(d.B_Novo->Visible());
        // RecNo counts from 1 and the grid rows from 0, so record 1 is row 0. The row is taken
        // from the list's query, so the dialog's grid must show the notes in the same order.
        const int linha = lista.Q_Nota_Fiscal.RecNo() - 1;
        EXPECT_TRUE(ui::testing::UserTypeInCell(*d.DBGrid1->Core(), linha, 3, "12"));
        EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_Nota_Faturada_Volumes.png")));
        ui::testing::UserClick(*d.B_Grava);
        return ui::mrOk;
    });
    ui::testing::UserClick(*lista.b_volumes);
    // The number typed in the cell is read back from the table after the dialog has closed.
    EXPECT_EQ(Nota(12, "QUANTIDADE_VOLUMES"), "12");
}

TEST_F(NotaFaturadaEdicao, ObservationsGoOnlyToGeneratedNotesReplacedOrAppended) {
    struct Caso {
        const char* nome;
        bool acrescenta;
        bool confirma;
        const char* nota21;
        const char* nota22;
    };
    const Caso casos[] = {
        {"sobrepor", false, true, "ENTREGAR PELA MANHA", "IMPRESSA"},
        {"acrescentar sem observação", true, true, " ENTREGAR PELA MANHA", "IMPRESSA"},
        {"cancelar", false, false, "", "IMPRESSA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case needs note 21 without a text and note 22 with a known one, since the case
        // before may have written to them.
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 21");
        Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'IMPRESSA' WHERE SEQUENCIAL_NOTA_SAIDA = 22");
        conexao->commit();
        TF_Nota_Faturada& lista = Lista(123, 1);
        // Clears any earlier selection, so that the two clicks select exactly notes 22 and 21.
        lista.DBGrid1->SelectedRows.Clear();
        Clica(22);
        Clica(21);
        ASSERT_TRUE(lista.SpeedButton2->Enabled());
        dialogs.OnModal("TF_AtualizaObservacaoNota", [&](ui::Form& f) {
            auto& d = static_cast<TF_AtualizaObservacaoNota&>(f);
            EXPECT_EQ(f.Caption(), "Atualizar Observação das Notas ");
            // Replacing is the preset choice, so only the appending case has to click a radio
            // button.
            EXPECT_TRUE(d.rbSobrepor->Checked());
            if (c.acrescenta) ui::testing::UserClick(*d.rbAcrescentar);
            ui::testing::UserType(*d.Memo1, "ENTREGAR PELA MANHA");
            if (c.acrescenta) {
                EXPECT_TRUE(d.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_AtualizaObservacaoNota.png")));
            }
            // In the last case the text is typed and then cancelled, so note 21 must stay empty.
            ui::testing::UserClick(c.confirma ? *d.B_OK : *d.B_Cancela);
            return ui::mrNone;
        });
        ui::testing::UserClick(*lista.SpeedButton2);
        // Appending puts a space before the new text even when there was none, hence the leading
        // blank expected in the second case.
        EXPECT_EQ(Nota(21, "OBSERVACOES_CORPO"), QString::fromUtf8(c.nota21));
        // Note 22 was selected too, but it is printed, so its text must not change in any case.
        EXPECT_EQ(Nota(22, "OBSERVACOES_CORPO"), QString::fromUtf8(c.nota22));
        lista.Close();
    }
}

}  // namespace
