// Occurrences of a payable title: the complement each type takes, the checks of the save, the order in
// which title-changing occurrences are taken back, what is never deleted here, and the observation
// viewer; the attachments and due dates of the title's incoming invoice.

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The controls first: the test helpers name them.
// clang-format off
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "finance/payables/tests/TituloPagarTeste.h"
// clang-format on
#include "core/C_Print_Form5.h"
#include "core/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/report/Viewer.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/hostdb/Binds.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui::testing;

// Types of DEMO: 1 without complement, 2 a date, 3 the title's number, 4 its bank number, 5 free text,
// 6 changes the title; 7 exists but is not DEMO's. Title 300 "NF-300" of 500,00 with bank number
// "BB-77"; DEMO may delete occurrences.
class OcorrenciaTituloPagar : public TituloPagarTeste {
  protected:
    // Builds the rows the occurrence tests share on top of the base fixture's data. The base SetUp
    // must run first, because the connection and the helpers used here come from it.
    void SetUp() override {
        TituloPagarTeste::SetUp();
        // Each string is pasted as it stands into VALUES, so its six parts must follow the column
        // list below: id, description, complement flag, complement kind, field marker,
        // title-changing flag. "6, 'ABATIMENTO', 1, 'T', NULL, 1" is the one row whose last part
        // is 1, which is why the deletion-order test builds on type 6.
        for (const char* s : {
                 "1, 'CONFERIDO', 0, NULL, NULL, 0", "2, 'PRORROGACAO', 1, 'D', NULL, 0", "3, 'NUMERO CORRIGIDO', 1, 'C', 'U', 0",
                 "4, 'NOSSO NUMERO', 1, 'C', 'R', 0", "5, 'CONTATO', 1, 'T', NULL, 0", "6, 'ABATIMENTO', 1, 'T', NULL, 1",
                 "7, 'PROTESTO', 1, 'T', NULL, 0"}) {
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, COMPLEMENTO, "
                               "TIPO_COMPLEMENTO, CAMPO_MODIFICACAO, ATUALIZA_TITULO) VALUES (%1)")
                    .arg(QString::fromUtf8(s)));
        }
        // Stops at 6 on purpose: type 7 must exist without a row for DEMO, or the refusals
        // expected both when adding type 7 and when deleting row 17 would not happen.
        for (int tipo = 1; tipo <= 6; ++tipo)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.OCORRENCIA_PAGAR_USUARIO VALUES (%1, 'DEMO')").arg(tipo));
        // No WHERE, so the right is given to each employee row, whichever one belongs to the test
        // user. The deletion test later sets the same column to 0.
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1"));
        // Makes the seed permanent, so a rollback on this connection during a test cannot take the
        // types and permissions away.
        conexao->commit();
        // The last argument is a piece of SQL assignment, here the bank number. The title's own
        // number is not passed, yet the tests rely on it being "NF-300".
        Titulo(300, QStringLiteral("2024-03-30"), QString(), 500, QStringLiteral("NUMERO_TITULO_BANCO = 'BB-77'"));
    }
    // Undoes what outlives a test body. The file opener may still hold a lambda that captured a
    // local list by reference, so it is replaced before anything else can call it; then leftover
    // dialog answers are dropped, and the base fixture is taken down last.
    void TearDown() override {
        DefineAbridorArquivo(nullptr);
        dialogs.DiscardAnswers();
        TituloPagarTeste::TearDown();
    }
    // Creates a fresh list form, opens its title query for one key and leaves the cursor on that
    // title. The returned reference points into the form held by lista, so it is valid until lista
    // is reset or Abre is called again.
    data::Query& Abre(int chave) {
        // The new form is built before reset lets go of the previous one, so for a moment both
        // exist. Several tests that open one title after another clear lista themselves beforehand
        // to avoid that overlap.
        lista.reset(CriaForm<TF_Titulo_Pagar>(nullptr));
        data::Query& q = lista->Q_TituloPagar;
        q.ParamByName(QStringLiteral("empresa"))->SetAsInteger(0);
        q.ParamByName(QStringLiteral("Chave"))->SetAsInteger(chave);
        q.Open();
        // The editor works on the current row of this query, so the cursor must stand on the
        // title. A failed Locate is recorded but does not stop the helper; errors that follow in
        // the editor then have this as their cause.
        EXPECT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), chave));
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        return q;
    }
    // The editor open for changes on the title, on its occurrence tab.
    void Editor(int chave, const std::function<void(TF_Titulo_Pagar_Detalhe&)>& dentro,
                ui::TabSheet* TF_Titulo_Pagar_Detalhe::*aba = &TF_Titulo_Pagar_Detalhe::tsOcorrencias) {
        // Positions the list, registers what to do when the editor opens, and then opens it
        // through AlteraRegistro. The test's body runs inside that call, while the form is modal,
        // so whatever a test wants to see of the form must be read in `dentro`; what it wants to
        // see of the database can be read after Editor returns.
        data::Query& q = Abre(chave);
        // Must be registered before AlteraRegistro, which does not return until the modal form is
        // done. The lambda captures the arguments by reference, which holds because it runs during
        // this call.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe"), [&](ui::Form& d) {
            auto& e = static_cast<TF_Titulo_Pagar_Detalhe&>(d);
            // `aba` is a pointer to member: it names a tab of the class, and `e.*aba` picks that
            // tab on the instance that has just opened. Thus a caller can name the tab before any
            // editor is showing.
            UserSelectTab(*e.PageControl1, *(e.*aba));
            dentro(e);
            // A body that has not closed the editor gets it closed here. "No" is queued before the
            // click because leaving may ask about saving; if nothing was asked, the unused answer
            // is discarded so that it cannot answer some later question.
            if (e.Visible()) {
                dialogs.Answer(ui::mrNo);
                UserClick(*e.B_Sair);
                dialogs.DiscardAnswers();
            }
            // The form is left through its own button, so the handler hands back no result of its
            // own.
            return int(ui::mrNone);
        });
        F_Titulo_Pagar_Detalhe->AlteraRegistro(&q);
        // Discards again after the call has returned, so an answer queued by the body and never
        // asked for does not reach the next editor of the same test.
        dialogs.DiscardAnswers();
    }
    // "Adiciona" opens the occurrence form; the type is typed and left, `preenche` goes on, "Grava" is
    // clicked; a form that stays open is left without saving.
    void Adiciona(TF_Titulo_Pagar_Detalhe& e, int tipo, const std::function<void(TF_Titulo_Pagar_Detalhe_Ocorrencia&)>& preenche) {
        // Registers the whole visit to the occurrence form first; the click at the end starts it.
        // By the time Adiciona returns, the form has either saved or been left without saving, so
        // callers look at the history afterwards to learn which.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"), [&](ui::Form& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(d);
            // The type is entered the way a user would: focus, type, then move on to the memo.
            // Leaving the field is what makes the form look the type up and set the complement, so
            // `preenche` sees the form after that reaction, not before it.
            UserFocus(*f.DBEdit1);
            UserType(*f.DBEdit1, QString::number(tipo));
            UserFocus(*f.DBMemo1);
            // Runs between the reaction to the type and the save. A test that wants the message
            // given for the type must take it here, because the save and the exit below can add
            // further messages.
            preenche(f);
            UserClick(*f.B_Grava);
            // Still visible means the save was refused. The form is then left with "No" queued for
            // a question about saving, and the answer is dropped if it was not used.
            if (f.Visible()) {
                dialogs.Answer(ui::mrNo);
                UserClick(*f.B_Sair);
                f.CheckModalClose();
                dialogs.DiscardAnswers();
            }
            return int(ui::mrNone);
        });
        // Opens the form and returns when it has finished; the captured `preenche` is alive for
        // that whole time.
        UserClick(*e.b_add_ocorrencia);
    }
    // Occurrence rows of a title: type/complement/user/date, in creation order.
    QString Ocorrencias(int titulo = 300) {
        // Reads the table itself rather than the editor's grid, so the tests compare what was
        // stored. Occurrences created within the same minute or instant fall back to their id,
        // which keeps the order fixed when several are saved one after another.
        auto q = conexao->prepare(QStringLiteral("SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO, USUARIO, DATA, DATA_CRIACAO "
                                                 "FROM VELDA_FIN.HISTORICO_OCORRENCIA WHERE SEQUENCIAL_TITULO_PAGAR = %1 "
                                                 "ORDER BY DATA_CRIACAO, ID_HISTORICO_OCORRENCIA")
                                      .arg(titulo));
        q->execute();
        QStringList r;
        // One row becomes for example "4/BB-78/DEMO/11/03/2024 00:00/09:30". The date brings its
        // own slashes, so the text is meant to be compared whole and not split. The strings go in
        // with a single arg call, so a percent sign inside a complement would not be taken as a
        // marker.
        while (q->next())
            r << QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(q->value(0).toInt())
                     .arg(q->value(1).toString(), q->value(2).toString(),
                          q->value(3).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")),
                          q->value(4).toDateTime().toString(QStringLiteral("hh:mm")));
        // A title without occurrences gives an empty string, which the refusal test uses to show
        // that nothing was written.
        return r.join(QLatin1Char(' '));
    }
    // Inserts an occurrence directly, without the form and its checks, so a test can have rows the
    // form would refuse, such as one of type 7. `criacao` is just the hour and minute: the day is
    // fixed at 2024-03-05, so these times alone decide which row is the newest. `extra` is a list
    // of column assignments for the columns not set here.
    void Ocorrencia(int id, int tipo, const QString& criacao, const QString& extra = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR, "
                           "ID_OCORRENCIA_PAGAR, COMPLEMENTO, DATA, USUARIO, DATA_CRIACAO) VALUES (%1, 300, %2, 'X', "
                           "DATE '2024-03-05', 'DEMO', TO_DATE('2024-03-05 %3', 'YYYY-MM-DD HH24:MI'))")
                .arg(id)
                .arg(tipo)
                .arg(criacao));
        // Without assignments there must be no UPDATE at all, since a SET with nothing behind it
        // is not valid SQL.
        if (!extra.isEmpty())
            Sql(QStringLiteral("UPDATE VELDA_FIN.HISTORICO_OCORRENCIA SET %1 WHERE ID_HISTORICO_OCORRENCIA = %2").arg(extra).arg(id));
        // Covers the insert and the optional update together.
        conexao->commit();
    }
    // Gives the last message as type and text, such as the value Msg builds, so one comparison
    // checks both. When no message has been shown the result is an empty string and no null is
    // followed.
    QString Ultima() {
        const ui::DialogCall* m = dialogs.LastMessage();
        return m ? QStringLiteral("%1|%2").arg(int(m->type)).arg(m->text) : QString();
    }
    // The counterpart of Ultima: both must keep the same "type|text" form. The text is put in
    // last, so a percent sign within it is not treated as a marker.
    static QString Msg(ui::TMsgDlgType tipo, const QString& texto) { return QStringLiteral("%1|%2").arg(int(tipo)).arg(texto); }
    // The row the title holds after an occurrence: nothing pending, nothing changed.
    void TituloIntacto() {
        // Looks at two places, the list's dataset for changes not yet applied and the table for
        // the stored number and value. It reads through lista, so call it before lista is reset.
        data::Query& t = lista->Q_TituloPagar;
        EXPECT_FALSE(t.UpdatesPending());
        EXPECT_EQ(Valor(QStringLiteral("SELECT NUMERO_TITULO || '/' || VALOR FROM VELDA_FIN.TITULO_PAGAR WHERE "
                                       "SEQUENCIAL_TITULO_PAGAR = 300"))
                      .toString(),
                  QStringLiteral("NF-300/500"));
    }
};

// Adds one occurrence of each of types 1 to 4 in a single visit to the editor and compares the
// stored rows afterwards. The expected text contains 11/03/2024 and 09:30, so the test depends on
// the clock standing at that moment: DATA keeps the day with time 00:00, DATA_CRIACAO the time
// too.
TEST_F(OcorrenciaTituloPagar, EachTypeTakesItsComplementAndTheTitleIsReadAgainWithoutWriting) {
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        // No complement: "." and the edit closed.
        Adiciona(e, 1, [&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            // With type 1 there is nothing to fill in, so both inputs are closed, and the row is
            // still saved with "." as its complement rather than with nothing.
            EXPECT_FALSE(f.DBDateEdit1->Enabled());
            EXPECT_FALSE(f.MaskEdit1->Enabled());
            EXPECT_EQ(f.DBText1->Caption(), QStringLiteral("CONFERIDO"));
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia.png"))));
        });
        // A date typed as day, month and year: its eight digits.
        Adiciona(e, 2, [&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            // The slashes belong to the mask: the user types 15032024, sees 15/03/2024, and the
            // row stores 15032024. Code that reads such a complement has to expect the bare
            // digits.
            EXPECT_TRUE(f.MaskEdit1->Enabled());
            UserFocus(*f.MaskEdit1);
            UserType(*f.MaskEdit1, QStringLiteral("15032024"));
            EXPECT_EQ(f.MaskEdit1->EditText(), QStringLiteral("15/03/2024"));
        });
        // The title's number and bank number proposed; the user may overwrite them.
        Adiciona(e, 3, [&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            // Nothing is typed here, so the proposed number itself is what gets saved: the stored
            // row reads "3/NF-300".
            EXPECT_EQ(f.MaskEdit1->Text(), QStringLiteral("NF-300"));
        });
        Adiciona(e, 4, [&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            // First the proposal taken from the title, then a different value put over it. The row
            // must hold BB-78, which shows that saving does not put the proposal back.
            EXPECT_EQ(f.MaskEdit1->Text(), QStringLiteral("BB-77"));
            f.MaskEdit1->SetText(QStringLiteral("BB-78"));
        });
        // Counted on the editor's own query, still open, so each save must have refreshed the
        // history that the tab shows.
        EXPECT_EQ(e.Q_HistoricoOcorrencia.RecordCount(), 4);
        // Adding an occurrence reads the title again, which ends the edit it was in; the editor
        // has to put the table back into edit or the user could not go on changing the title.
        EXPECT_TRUE(e.MainTable->State() == data::dsEdit) << "back in edit";
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_tsOcorrencias.png"))));
    });
    // Compared after the editor was left with "No": the occurrences are stored by their own form's
    // save and do not depend on the title being saved.
    EXPECT_EQ(Ocorrencias(), QStringLiteral("1/./DEMO/11/03/2024 00:00/09:30 2/15032024/DEMO/11/03/2024 00:00/09:30 "
                                            "3/NF-300/DEMO/11/03/2024 00:00/09:30 4/BB-78/DEMO/11/03/2024 00:00/09:30"));
    // The title was read again four times along the way; this checks that none of those turns left
    // a change in the dataset or in the table.
    TituloIntacto();
}

// Two refusals at different moments: the foreign type is turned down as soon as its field is left,
// the missing complement when the save is clicked. Both visits end with the form being left, and
// neither may store a row.
TEST_F(OcorrenciaTituloPagar, TheSaveRefusesAForeignTypeAndAMissingComplement) {
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        QString visto;
        // The message is kept in `visto` while the form is at this point. Adiciona goes on to
        // click the save and the exit, so the last message after it returns may be another one.
        Adiciona(e, 7, [&](TF_Titulo_Pagar_Detalhe_Ocorrencia& f) {
            visto = Ultima();
            EXPECT_TRUE(f.DBEdit1->Focused()) << "back to the type";
        });
        // The texts are compared character by character, including unusual spelling and double
        // blanks, so a change of wording in the application has to be repeated here.
        EXPECT_EQ(visto, Msg(ui::mtError, QStringLiteral("Operação não permitida! Usuário: \"DEMO\", não tem permissão na "
                                                         "oocorrencia a pagar: \"PROTESTO\".  Por favor, verifique!")));
        // Forgets the calls of the first visit, so that index 0 below means the first message of
        // the second.
        dialogs.ClearCalls();
        // Type 5 requires a free text, and the empty body leaves it blank, so the click on the
        // save meets the check for the complement.
        Adiciona(e, 5, [&](TF_Titulo_Pagar_Detalhe_Ocorrencia&) {});
        // Takes the first text and not the last, since leaving the refused form can ask a question
        // after the warning.
        EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Por Favor informe o Complemento!"));
        EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).at(0).type, ui::mtWarning);
    });
    EXPECT_EQ(Ocorrencias(), QString()) << "nothing written";
}

// Seven occurrences are set up so that each reason for refusing a deletion has a row of its own,
// and then they are deleted one by one through the button. Rows 11 to 13 change the title, 14 and
// 15 are plain, 16 was generated, and 17 has a type DEMO may not use.
TEST_F(OcorrenciaTituloPagar, TitleChangingOccurrencesGoBackNewestFirstAndSomeNeverHere) {
    Ocorrencia(11, 6, QStringLiteral("10:00"));
    Ocorrencia(12, 6, QStringLiteral("11:00"));
    Ocorrencia(13, 6, QStringLiteral("12:00"));
    Ocorrencia(14, 5, QStringLiteral("13:00"));
    Ocorrencia(15, 5, QStringLiteral("14:00"));
    // Differs from rows 14 and 15 by its origin, its invoice and its observation. The deletion has
    // to recognise it as generated by the fixed-day due date rule and refuse it.
    Ocorrencia(16, 5, QStringLiteral("15:00"), QStringLiteral("ORIGEM = 'A', SEQUENCIAL_NOTA_ENTRADA = 900, "
                                                              "OBSERVACAO = '(CVF) vencimento em dia fixo'"));
    Ocorrencia(17, 7, QStringLiteral("16:00"));
    // Ties logistics occurrence 12 to history row 15. This 12 is the logistics key that the
    // message quotes as "(12)"; it has nothing to do with history row 12.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.OCORRENCIA_LOGISTICA VALUES (12, 15)"));
    conexao->commit();
    // Shared by the three cases that try to delete a title-changing row while a newer one still
    // exists.
    const QString ordem = Msg(ui::mtError, QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para "
                                                          "atualizar dados do titulo devem ser excluídas de acordo com a ordem "
                                                          "de criação das mesmas, a última criada deverá ser a primeira a ser "
                                                          "excluída."));
    // One click on the delete button: the row it is aimed at, whether the confirmation comes up,
    // and the message that refuses it.
    struct Caso {
        int id;
        bool pergunta;  // "Deseja excluir registro?" is asked (answered Yes)
        QString mensagem;  // empty: deleted
    };
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        // The order of the cases is part of the test, because each deletion changes what the next
        // may do. 11 and 12 are refused while 13 exists; 13 goes; 11 is still refused because of
        // 12; 12 goes, and then 11. Rows 14 to 17 are newer than 13 but do not change the title
        // through their type, so they do not hold it back.
        for (const Caso& c : {
                 Caso{11, true, ordem},
                 Caso{12, true, ordem},
                 Caso{13, true, QString()},
                 Caso{11, true, ordem},
                 Caso{12, true, QString()},
                 Caso{11, true, QString()},
                 Caso{15, false, Msg(ui::mtInformation, QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência "
                                                                        "de Logística (12). Por favor, efetue a exclusão pela tela "
                                                                        "de Ocorrência de Logística."))},
                 Caso{16, true, Msg(ui::mtError, QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente "
                                                                 "conforme Regra de Vencimento em dias Fixo. Por favor verifique."))},
                 Caso{17, false, Msg(ui::mtError, QStringLiteral("Operação não permitida! Usuário: \"DEMO\", não tem permissão na "
                                                                  "Ocorrência à pagar.  Por favor, verifique!"))},
             }) {
            SCOPED_TRACE(c.id);
            // Ends the body at once when the row is not there, since the click would otherwise be
            // aimed at whatever row the cursor stood on. Editor still closes the form afterwards.
            ASSERT_TRUE(e.Q_HistoricoOcorrencia.Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), c.id));
            dialogs.ClearCalls();
            // The link to logistics and the missing permission on the type are checked before the
            // question, the order and the generated origin after it. An answer is therefore queued
            // just for the cases that ask, and a leftover one is discarded after the click.
            if (c.pergunta) dialogs.Answer(ui::mrYes);
            UserClick(*e.b_del_ocorrencia);
            dialogs.DiscardAnswers();
            // After a successful deletion nothing follows the question, so the question itself is
            // the last message. After a refusal it is the refusal, whether or not the question
            // came before it.
            EXPECT_EQ(Ultima(), c.mensagem.isEmpty() ? Msg(ui::mtConfirmation, QStringLiteral("Deseja excluir registro?"))
                                                     : c.mensagem);
            // Asks the table and not the grid. The row must be gone exactly when the case expects
            // no message, so a refusal that deleted anyway would show up here.
            const bool existe = Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_OCORRENCIA WHERE "
                                                     "ID_HISTORICO_OCORRENCIA = %1")
                                          .arg(c.id))
                                    .toInt() == 1;
            EXPECT_EQ(existe, !c.mensagem.isEmpty());
        }
        // Without the right nothing is asked.
        Sql(QStringLiteral("UPDATE VELDA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0"));
        // The right is taken away while the editor is open, so it has to be looked up at the click
        // and not remembered from when the form was opened.
        conexao->commit();
        // Row 14 has no other obstacle: its type is allowed to DEMO, does not change the title and
        // is not tied to logistics. The refusal can then come from the missing right alone, and no
        // answer is queued because no question may appear.
        ASSERT_TRUE(e.Q_HistoricoOcorrencia.Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 14));
        UserClick(*e.b_del_ocorrencia);
        EXPECT_EQ(Ultima(), Msg(ui::mtInformation, QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !")));
    });
    // Seven rows less 13, 12 and 11 leaves 14, 15, 16 and 17.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.HISTORICO_OCORRENCIA")).toInt(), 4);
    // Taking back three title-changing occurrences must not have altered the title's number or
    // value, nor left a change pending.
    TituloIntacto();
}

// Calls the grid's cell click directly with a column, so the test controls which cell was hit. The
// viewer depends on two things, the column and whether the current row has an observation, and
// rows 21 and 22 differ in the second.
TEST_F(OcorrenciaTituloPagar, AClickOnTheDescriptionShowsTheObservation) {
    Ocorrencia(21, 5, QStringLiteral("10:00"), QStringLiteral("OBSERVACAO = 'Fornecedor pediu prorrogação por telefone'"));
    Ocorrencia(22, 5, QStringLiteral("11:00"));
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        QString visto;
        // `visto` is filled from inside the viewer, so it stays empty unless the viewer really
        // opened.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Ocorrencia"), [&](ui::Form& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Ocorrencia&>(d);
            visto = f.mObservacao->Text();
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Ocorrencia.png"))));
            return int(ui::mrOk);
        });
        ASSERT_TRUE(e.Q_HistoricoOcorrencia.Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 21));
        // Columns count from 0: index 4 is the description, index 3 its neighbour.
        e.DBGrid4CellClick(e.DBGrid4->Columns[3]);  // another column: nothing
        e.DBGrid4CellClick(e.DBGrid4->Columns[4]);
        // Trimmed because a memo may give its text back with a line end that is not part of the
        // observation.
        EXPECT_EQ(visto.trimmed(), QStringLiteral("Fornecedor pediu prorrogação por telefone"));
        // No observation: no viewer.
        ASSERT_TRUE(e.Q_HistoricoOcorrencia.Locate(QStringLiteral("ID_HISTORICO_OCORRENCIA"), 22));
        // The same column as before, now on a row without an observation, so the row's content is
        // what makes the difference.
        e.DBGrid4CellClick(e.DBGrid4->Columns[4]);
    });
}

// The approval history: shown only where titles go through more than one approval, starting with the
// title's creation and then its approvals in order; another company's parameters do not count.
TEST_F(OcorrenciaTituloPagar, TheApprovalHistoryShowsWithMoreThanOneApprovalFromTheCreation) {
    // Gives the creation the earliest day, so it comes before the approvals of 2, 4 and 5 March in
    // the history.
    Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET DATA_CRIACAO = DATE '2024-03-01' WHERE SEQUENCIAL_TITULO_PAGAR = 300"));
    // Row 8 goes in before row 7 and has the later date. A history read in the order of insertion
    // would put DIRETOR ahead of GERENTE and fail the comparison below.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (8, 300, 'A', 'DIRETOR', DATE '2024-03-04')"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (7, 300, 'V', 'GERENTE', DATE '2024-03-02')"));
    // Neither of the two types used above, 'A' and 'V': it is expected to appear as "Pendente".
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, USUARIO, DATA) VALUES (9, 300, 'X', 'DIRETOR', DATE '2024-03-05')"));
    conexao->commit();
    // Each case is the pair of company and number of approvals pasted into the INSERT. A number
    // that is NULL or 1 keeps the tab hidden, 2 shows it, and "2, 3" keeps it hidden although 3 is
    // more than one, because it belongs to company 2.
    for (const auto& [parametros, visivel] : {std::pair{"", false}, std::pair{"1, NULL", false}, std::pair{"1, 1", false},
                                              std::pair{"1, 2", true}, std::pair{"2, 3", false}}) {
        SCOPED_TRACE(parametros);
        // Clears the row of the previous case, so the table holds at most one set of parameters at
        // a time.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.PARAMETROS"));
        // Tests the first character: a case with an empty string inserts nothing and so checks the
        // editor without any parameters.
        if (*parametros)
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.PARAMETROS (CODIGO_EMPRESA, QTDE_APROVACAO_FINANCEIRA) VALUES (%1)")
                    .arg(QLatin1String(parametros)));
        conexao->commit();
        Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
            // The visibility changes from case to case, but the rows compared below are the same
            // in each: the history is loaded even when its tab is hidden.
            EXPECT_EQ(e.tbsHistoricoAprovacao->TabVisible(), visivel);
            QStringList linhas;
            data::Query& h = e.Q_HistoricoAprovacao;
            for (h.First(); !h.Eof(); h.Next())
                linhas << h.FieldByName(QStringLiteral("DESCRICAO_TIPO"))->AsString() + QLatin1Char('|') +
                              h.FieldByName(QStringLiteral("USUARIO"))->AsString();
            // By date: creation on 1 March, 'V' as "Visto" on the 2nd, 'A' as "Aprovação" on the
            // 4th, 'X' as "Pendente" on the 5th.
            EXPECT_EQ(linhas, QStringList({"Criação|DEMO", "Visto|GERENTE", "Aprovação|DIRETOR", "Pendente|DIRETOR"}));
            if (visivel) {
                UserSelectTab(*e.PageControl1, *e.tbsHistoricoAprovacao);
                EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_tbsHistoricoAprovacao.png"))));
            }
        });
        lista.reset();
    }
}

// Conversion 5 of company 1 took titles 300 (400,00 of it) and 310 and became 320; a company-2 title in
// the same conversion is not listed. A title of no conversion has no tab.
TEST_F(OcorrenciaTituloPagar, ATitleOfAConversionShowsWhatItTookAndBecame) {
    // The values fit together: 320 is worth 600,00, which is 400,00 from title 300 plus 200,00
    // from 310. Title 330 puts 50,00 into the same conversion but belongs to company 2, so it must
    // not turn up among the origins.
    Titulo(310, QStringLiteral("2024-04-10"), QString(), 200);
    Titulo(320, QStringLiteral("2024-05-10"), QString(), 600, QStringLiteral("ORIGEM = 'O'"));
    Titulo(330, QStringLiteral("2024-05-10"), QString(), 50, QStringLiteral("CODIGO_EMPRESA = 2"));
    for (const char* s : {
             "INSERT INTO VELDA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA) VALUES (5, 1, DATE '2024-03-08')",
             "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_PAGAR, TIPO_ITEM, "
             "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, 5, 'O', 300, 320, 400)",
             "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_PAGAR, TIPO_ITEM, "
             "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (2, 5, 'O', 310, 320, 200)",
             "INSERT INTO VELDA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO_PAGAR, TIPO_ITEM, "
             "SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (3, 5, 'O', 330, 320, 50)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // Turns a query into lines of key, kind and value. The value is taken as displayed, so
    // "400,00" also checks the format of the field. The walk leaves the cursor at the end of the
    // query.
    auto linhas = [](data::Query& q) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsString() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString() + QLatin1Char('|') +
                     q.FieldByName(QStringLiteral("VALOR"))->DisplayText();
        return r;
    };
    // Opens the conversion from both of its sides. The two lists must be the same whether the open
    // title was taken or created by it.
    for (const int titulo : {300, 320}) {
        SCOPED_TRACE(titulo);
        Editor(titulo, [&](TF_Titulo_Pagar_Detalhe& e) {
            EXPECT_TRUE(e.tbs_Conversao->TabVisible());
            // Title 300 is worth 500,00 but is listed with 400,00: the origins show the amount the
            // conversion took, not the value of the title.
            EXPECT_EQ(linhas(e.Q_ConversaoOrigem), QStringList({"300|DUP|400,00", "310|DUP|200,00"}));
            EXPECT_EQ(linhas(e.Q_ConversaoDestino), QStringList({"320|DUP|600,00"}));
            // The open title's row in navy bold, the others in black.
            ui::DBGrid* sua = titulo == 300 ? e.dbg_Origem : e.dbg_Destino;
            // The arguments are row and column, both from 0. Title 300 is the first row of the
            // origins and 320 the sole row of the destinations, so row 0 is right for either grid.
            EXPECT_EQ(sua->CellCanvas(0, 4).Font.Color, ui::clNavy);
            EXPECT_EQ(sua->CellCanvas(0, 4).Font.Style, ui::FontStyles(ui::fsBold));
            // Checked from the side of 300, where both other kinds of row exist: 310 as the second
            // origin and 320 as the destination. This shows that the colour follows the open title
            // and not the first row of a grid.
            if (titulo == 300) {
                EXPECT_EQ(e.dbg_Origem->CellCanvas(1, 4).Font.Color, ui::clBlack);
                EXPECT_EQ(e.dbg_Destino->CellCanvas(0, 4).Font.Color, ui::clBlack);
            }
            if (titulo == 320) {
                UserSelectTab(*e.PageControl1, *e.tbs_Conversao);
                EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_tbs_Conversao.png"))));
            }
        });
        lista.reset();
    }
    // Title 310 is tested before and after its item is removed, so the tab's disappearance can be
    // put down to the missing item and not to something else about the title.
    Editor(310, [&](TF_Titulo_Pagar_Detalhe& e) { EXPECT_TRUE(e.tbs_Conversao->TabVisible()); });
    lista.reset();
    // Removes the one item that names 310. The conversion and its other items stay, so the tab has
    // to depend on the title's own part in it.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.ITEM_CONVERSAO_PAGAR WHERE SEQUENCIAL_TITULO_ORIGEM = 310"));
    conexao->commit();
    Editor(310, [&](TF_Titulo_Pagar_Detalhe& e) { EXPECT_FALSE(e.tbs_Conversao->TabVisible()); });
}

// Invoice 700: its own attachment; title 300 paid directly (no due-date rows); invoice 701 pays title
// 301 through a due-date row and has no attachments of its own.
class NotaEntradaTituloPagar : public OcorrenciaTituloPagar {
  protected:
    // Adds two incoming invoices to the occurrence data and ties titles to them in the two
    // possible ways: 300 to invoice 700 and 302 to 701 by the column on the title, 301 to 701 by a
    // due-date row. The tests derived from this fixture compare what each way makes visible.
    void SetUp() override {
        OcorrenciaTituloPagar::SetUp();
        // The four values of the due-date row are its key, the invoice, the title and the amount
        // paid, so (1, 701, 301, 350) says that title 301 paid 350,00 of invoice 701. It is
        // inserted before title 301 is created below.
        for (const char* s : {
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM, DATA_ENTRADA, "
                 "DATA_EMISSAO, VALOR_TOTAL) VALUES (700, 4512, 'NFE', '1', 'M', DATE '2024-03-01', DATE '2024-02-28', 500)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM, DATA_ENTRADA, "
                 "DATA_EMISSAO, VALOR_TOTAL) VALUES (701, 4513, 'NFE', '1', 'M', DATE '2024-03-02', DATE '2024-03-01', 900)",
                 "UPDATE VELDA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 700 WHERE SEQUENCIAL_TITULO_PAGAR = 300",
                 "INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA VALUES (1, 701, 301, 350)",
             })
            Sql(QString::fromUtf8(s));
        conexao->commit();
        // The number is replaced by "4513-1", which the tests later look for in "Título - 4513-1".
        Titulo(301, QStringLiteral("2024-04-15"), QString(), 900, QStringLiteral("ORIGEM = 'M', NUMERO_TITULO = '4513-1'"));
        Titulo(302, QStringLiteral("2024-05-15"), QString(), 550,
               QStringLiteral("ORIGEM = 'M', NUMERO_TITULO = '4513-2', SEQUENCIAL_NOTA_ENTRADA = 701"));
        // The same 350,00 as in the due-date row, now as a payment of the title. It leaves 900,00
        // - 350,00 = 550,00 open.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, VALOR, DATA) VALUES (1, 301, 350, "
                           "DATE '2024-03-05')"));
        conexao->commit();
        // The stored name begins with a step to the parent folder, so the test that opens the file
        // can see that just the last part of the name is used.
        Anexo("VELDA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS, SEQUENCIAL_NOTA_ENTRADA", 1, 700, "DANFE 4512",
              "..\\danfe 4512.pdf", QByteArray("%PDF-danfe"));
        Anexo("VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR", 2, 300, "Boleto", "boleto.pdf",
              QByteArray("%PDF-boleto"));
        // Belongs to title 301 and not to invoice 701, so the invoice's list has to find it by way
        // of the title that pays the invoice.
        Anexo("VELDA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR", 3, 301, "Contrato",
              "contrato.pdf", QByteArray("%PDF-contrato"));
    }
    // Serves both attachment tables. `tabela` is more than a name: it carries the table, an
    // opening parenthesis and the two key columns, and the INSERT below adds the remaining columns
    // and closes the list. A caller who passes a bare table name gets invalid SQL.
    void Anexo(const char* tabela, int id, int dono, const char* descricao, const char* nome, const QByteArray& bytes) {
        hostdb::Binds b{{QStringLiteral("ID"), id},
                        {QStringLiteral("DONO"), dono},
                        {QStringLiteral("DESCRICAO"), QString::fromUtf8(descricao)},
                        {QStringLiteral("NOME"), QString::fromUtf8(nome)},
                        {QStringLiteral("ARQUIVO"), bytes}};
        // The values are bound and not pasted, which lets the file's bytes go in unchanged and
        // spares the names from quoting.
        conexao->execute(QStringLiteral("INSERT INTO %1, DESCRICAO, NOME_ARQUIVO, ARQUIVO) VALUES (:ID, :DONO, :DESCRICAO, "
                                        ":NOME, :ARQUIVO)")
                             .arg(QLatin1String(tabela)),
                         b);
        conexao->commit();
    }
    // Walks a dataset from the first row to the end and joins the displayed text of the chosen
    // columns, one line per row, as in "4512|500,00|500,00". The cursor is left at the end, so a
    // caller that needs a certain row must move there again.
    static QStringList Linhas(data::Dataset& d, const QStringList& colunas) {
        QStringList r;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList l;
            for (const QString& c : colunas) l << d.FieldByName(c)->DisplayText();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }
};

// Follows an attachment from the list to the opened file: the invoice's form lists the rows,
// AbreArquivo writes each out and passes its path to the opener, and the test reads the files back
// once both forms are closed.
TEST_F(NotaEntradaTituloPagar, TheInvoicesAttachmentsListItsOwnAndItsTitlesAndOpenInTheRunsFolder) {
    QStringList abertos;
    // Replaces whatever would open the file, so no viewer starts and the paths can be collected.
    // The lambda refers to the local list; TearDown removes it again.
    DefineAbridorArquivo([&](const QString& c) {
        abertos << c;
        return true;
    });
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.TabSheet6->TabVisible());
        // Title 300 points straight to invoice 700, with no due-date row and no payment recorded,
        // and the paid column still shows 500,00.
        EXPECT_EQ(Linhas(e.Q_NotaEntrada, {"NOTA_ENTRADA", "VALOR_TOTAL", "VALOR_PAGO"}), QStringList({"4512|500,00|500,00"}));
        ASSERT_TRUE(e.B_AnexosNotaEntrada->Enabled());
        UserSelectTab(*e.PageControl1, *e.TabSheet6);
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet6.png"))));
        QStringList vistos;
        // Each attachment is opened from within the handler, while the form and its query exist.
        // Linhas has left the cursor at the end, which is why the loop starts with First.
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](ui::Form& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(d);
            vistos = Linhas(f.Q_Anexos, {"ORIGEM", "DESCRICAO", "NOME_ARQUIVO"});
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.png"))));
            for (f.Q_Anexos.First(); !f.Q_Anexos.Eof(); f.Q_Anexos.Next()) f.AbreArquivo();
            return int(ui::mrOk);
        });
        UserClick(*e.B_AnexosNotaEntrada);
        // The invoice's own file comes first and names the invoice as its origin; the title's file
        // names the title by its number.
        EXPECT_EQ(vistos, QStringList({"Nota Entrada|DANFE 4512|..\\danfe 4512.pdf", "Título - NF-300|Boleto|boleto.pdf"}));
    });
    // Stops here when the count is wrong, because the lines below index the list.
    ASSERT_EQ(abertos.size(), 2);
    // Where the backslash is not a path separator, fileName would keep the two dots and the
    // backslash if they had been written to disk, so equality shows that the name was cut before
    // the file was created.
    EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("danfe 4512.pdf")) << "the stored name's last part";
    // The file must not lie directly in the shared temporary folder but in a folder below or apart
    // from it.
    EXPECT_NE(QFileInfo(abertos[0]).absolutePath(), QDir::tempPath());
    // Opened after the forms are gone: the files have to outlive the form that wrote them, as an
    // external viewer would still be reading them.
    for (const auto& [caminho, bytes] : {std::pair{abertos[0], QByteArray("%PDF-danfe")}, std::pair{abertos[1], QByteArray("%PDF-boleto")}}) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
    }
}

TEST_F(NotaEntradaTituloPagar, AnInvoicePaidThroughDueDatesListsThoseTitlesAndItsOwn) {
    // Title 301 pays invoice 701 through its due-date row; the invoice has no attachments of its own.
    Editor(301, [&](TF_Titulo_Pagar_Detalhe& e) {
        // The paid value is the 350,00 of the due-date row, not the 900,00 of the invoice or the
        // title.
        EXPECT_EQ(Linhas(e.Q_NotaEntrada, {"NOTA_ENTRADA", "VALOR_PAGO"}), QStringList({"4513|350,00"}));
        EXPECT_EQ(e.lblTotalValorPago->Caption(), QStringLiteral("350,00"));
        EXPECT_FALSE(e.gbTipoBaixa->Visible()) << "only an advance lists what it settled";
        UserSelectTab(*e.PageControl1, *e.TabSheet6);
        QStringList anexos;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), [&](ui::Form& d) {
            // Invoice 701 has no file of its own and title 302 has none either, so the one line
            // left is the file of title 301.
            anexos = Linhas(static_cast<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada&>(d).Q_Anexos, {"ORIGEM", "NOME_ARQUIVO"});
            return int(ui::mrOk);
        });
        UserClick(*e.B_AnexosNotaEntrada);
        EXPECT_EQ(anexos, QStringList({"Título - 4513-1|contrato.pdf"}));
        QStringList vencimentos;
        dialogs.OnModal(QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada"), [&](ui::Form& d) {
            auto& f = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(d);
            vencimentos = Linhas(f.Q_Vencimentos, {"ORIGEM", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_ESPECIE", "NUMERO_TITULO",
                                                   "VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"});
            EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Vencimentos_Notas_Entrada.png"))));
            return int(ui::mrOk);
        });
        UserClick(*e.SpeedButton6);
        // Both titles of the invoice are listed although they reach it differently, 301 by its
        // due-date row and 302 by its own column. The amounts are value, open and settled: 900,00
        // - 350,00 = 550,00 for the first, and 550,00 with nothing settled for the second.
        EXPECT_EQ(vencimentos, QStringList({"Notas de Entradas|301|DUP|4513-1|900,00|550,00|350,00",
                                            "Notas de Entradas|302|DUP|4513-2|550,00|550,00|0,00"}));
    });
    // A title whose invoice has no attachment at all.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.TITULO_PAGAR_ANEXOS"));
    conexao->commit();
    // Opens the same title again without its file. The file of invoice 700 still exists, so the
    // warning shows that the search is limited to the selected invoice. The message is read inside
    // the body, before the exit can ask its own question.
    Editor(301, [&](TF_Titulo_Pagar_Detalhe& e) {
        UserSelectTab(*e.PageControl1, *e.TabSheet6);
        UserClick(*e.B_AnexosNotaEntrada);
        EXPECT_EQ(Ultima(), Msg(ui::mtWarning, QStringLiteral("ATENÇÃO! A Nota Fiscal selecionada não possue anexos.")));
    });
}

// The notes list of each kind: the title's own note, the notes of its due-date rows (with the advances
// among them) and the notes of the cattle settlement it pays, with its advance and order.
TEST_F(NotaEntradaTituloPagar, TheNotesOfTheTitleComeFromItsNoteItsDueDatesOrItsSettlement) {
    // The order of the statements matters: the category is set on the invoices present at that
    // moment, 700 and 701. Invoice 702 is inserted afterwards and stays without one, which is why
    // title 304 expects " - " in the category column.
    for (const char* s : {
             "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES (12, 'COMPRA DE GADO')",
             "UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = 12",
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
             "NUMERO_ORDEM_COMPRA) VALUES (1, 700, 2024, 88)",
             "INSERT INTO VELDA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA_ENTREGUE, SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
             "NUMERO_ORDEM_COMPRA) VALUES (2, 700, 2024, 91)",
             // An advance of 100,00 taken into invoice 701 by a due-date row of 120,00.
             "INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA VALUES (2, 701, 303, 120)",
             // A cattle settlement of invoice 702 paid by title 304, with 250,00 advanced.
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, ESPECIE, SERIE, ORIGEM, DATA_ENTRADA, "
             "DATA_EMISSAO, VALOR_TOTAL) VALUES (702, 4514, 'NFE', '2', 'FE', DATE '2024-03-04', DATE '2024-03-04', 1800)",
             "INSERT INTO VELDA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, DATA, VALOR_ADIANTAMENTO) VALUES (5, 61, "
             "DATE '2024-03-04', 250)",
             "INSERT INTO VELDA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA, SEQUENCIAL_NOTA_ENTRADA) VALUES (5, 9001, 702)",
             "INSERT INTO VELDA_PEC.ACERTO_FORMA_PAGAMENTO VALUES (5, 304)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // The advance itself is worth 100,00 while its due-date row says 120,00, so the expected
    // 120,00 can just come from the row. Title 304 is worth 1.550,00, which is the invoice's
    // 1.800,00 less the 250,00 advanced.
    Titulo(303, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'A'"));
    Titulo(304, QStringLiteral("2024-03-25"), QString(), 1550, QStringLiteral("ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 702"));
    const QStringList colunas{"NOTA_ENTRADA", "CATEGORIA", "VALOR_PAGO", "ADIANTAMENTO", "ORDEM_COMPRA"};
    // Title 300 joins its two purchase orders into one cell. Title 301 shows its own 350,00 as
    // paid beside the 120,00 that title 303 advanced on the same invoice; opened from 303, that
    // row shows 120,00 in both columns. Title 304 shows the invoice's full 1.800,00, the 250,00
    // advanced, and order 61 with the settlement's day.
    for (const auto& [titulo, notas] : {
             std::pair{300, QStringList({"4512|12 - COMPRA DE GADO|500,00|0,00|88/2024, 91/2024"})},
             std::pair{301, QStringList({"4513|12 - COMPRA DE GADO|350,00|120,00|"})},
             std::pair{303, QStringList({"4513|12 - COMPRA DE GADO|120,00|120,00|"})},
             std::pair{304, QStringList({"4514| - |1.800,00|250,00|61 - 04/03/2024"})},
         }) {
        SCOPED_TRACE(titulo);
        Editor(titulo, [&](TF_Titulo_Pagar_Detalhe& e) {
            EXPECT_EQ(Linhas(e.Q_NotaEntrada, colunas), notas);
            if (titulo == 304) {
                UserSelectTab(*e.PageControl1, *e.TabSheet6);
                EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet6_acerto.png"))));
            }
        });
        lista.reset();
    }
}

}  // namespace

// Title 300 (500,00): a cheque payment of 100,00 on a reconciled movement, a payment of 50,00 reversed the
// next day, an invoice payment of 30,00 and an invoice payment of 20,00 awaiting approval (an approved
// workflow row is not listed). The rows come by date, the reversal in red with the opposite sign; the
// liquidated sum counts the approved rows only; the printed history holds the rows and the summary.
TEST_F(OcorrenciaTituloPagar, ThePaymentHistoryListsEachKindAndPrints) {
    // The 50,00 has no row in PAGAMENTO_TITULO. Both its lines come from the reversal: movement 2
    // is the payment that was reversed, movement 3 the one that the reversal created. Movement 1
    // is the one with SITUACAO 'C', which the history shows as an asterisk. The two workflow rows
    // differ in SITUACAO, 'P' being listed and 'A' not.
    for (const char* s : {
             "INSERT INTO VELDA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, AGENCIA, NUMERO_CONTA) VALUES (7, 341, '0123', '45678')",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE, DOCUMENTO, DATA, SITUACAO) "
             "VALUES (1, 7, 'CH', '123', DATE '2024-03-05', 'C')",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE, DOCUMENTO, DATA, USUARIO) "
             "VALUES (2, 7, 'TED', '88', DATE '2024-03-06', 'ANA')",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, SEQUENCIAL_CONTA_CORRENTE, ESPECIE, DOCUMENTO, DATA) "
             "VALUES (3, 7, 'EST', '89', DATE '2024-03-07')",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, "
             "SEQUENCIAL_MOVIMENTO, VALOR_LIQUIDO, VALOR_BRUTO, ACRESCIMO1, USUARIO, DATA_CRIACAO) "
             "VALUES (1, 300, DATE '2024-03-05', 100, 1, 1, 100, 95, 5, 'DEMO', TIMESTAMP '2024-03-05 10:00:00')",
             "INSERT INTO VELDA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA, "
             "USUARIO_CRIACAO, DATA_CRIACAO) VALUES (1, 2, 3, DATE '2024-03-07', 'BETO', TIMESTAMP '2024-03-07 08:00:00')",
             "INSERT INTO VELDA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, "
             "CODIGO_TIPO_BAIXA, VALOR_LIQUIDO, VALOR_BRUTO) VALUES (1, 1, 300, 1, 50, 50)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, "
             "CODIGO_ESPECIE, NUMERO_TITULO, VALOR_LIQUIDO, VALOR_BRUTO, ORIGEM_LANCAMENTO) "
             "VALUES (1, 300, DATE '2024-03-08', 30, 2, 'DUP', 'X-9', 30, 30, 'LTR')",
             "INSERT INTO VELDA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, CODIGO_ESPECIE, NUMERO_TITULO, "
             "VALOR_LIQUIDO, VALOR_BRUTO, SITUACAO) VALUES (1, 300, DATE '2024-03-09', 'DUP', 'X-10', 20, 20, 'P')",
             "INSERT INTO VELDA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, DATA, CODIGO_ESPECIE, NUMERO_TITULO, "
             "VALOR_LIQUIDO, VALOR_BRUTO, SITUACAO) VALUES (2, 300, DATE '2024-03-09', 'DUP', 'X-11', 70, 70, 'A')",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    QStringList textos;
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        data::Query& b = e.Q_Baixa;
        QStringList linhas;
        // Seven columns are joined per row, so one comparison covers date, reversal mark,
        // approval, amount, document, reconciliation and origin.
        for (b.First(); !b.Eof(); b.Next())
            linhas << QStringList{b.FieldByName(QStringLiteral("DATA"))->DisplayText(), b.FieldByName(QStringLiteral("ESTORNO"))->AsString(),
                                  b.FieldByName(QStringLiteral("SITUACAO"))->AsString(), b.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->DisplayText(),
                                  b.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), b.FieldByName(QStringLiteral("CONCILIADO"))->AsString(),
                                  b.FieldByName(QStringLiteral("DESCRICAO_ORIGEM_LANCAMENTO"))->AsString()}
                          .join(QLatin1Char('|'));
        // The reversal produces two lines, 50,00 on the 6th and -50,00 on the 7th, and the
        // document shows the movement's kind in brackets before its number. The payment entered
        // with 'LTR' reads "Receber", the others "Pagar".
        EXPECT_EQ(linhas, QStringList({"05/03/2024|0|Aprovado|100,00|(CH) 123|*|Pagar", "06/03/2024|0|Aprovado|50,00|(TED) 88||Pagar",
                                       "07/03/2024|1|Aprovado|-50,00|(EST) 89||Pagar", "08/03/2024|0|Aprovado|30,00|(DUP) X-9||Receber",
                                       "09/03/2024|0|Aguardando Aprovação|20,00|(DUP) X-10||Pagar"}));
        // The loop above ended past the last row, so the cursor has to be brought back before the
        // totals are read from a row.
        b.First();
        // 100,00 + 50,00 - 50,00 + 30,00 = 130,00; the 20,00 awaiting approval is left out.
        EXPECT_EQ(b.FieldByName(QStringLiteral("VALOR_LIQUIDADO"))->DisplayText(), QStringLiteral("130,00"));
        EXPECT_EQ(b.FieldByName(QStringLiteral("VALOR_ABERTO"))->DisplayText(), QStringLiteral("400,00"));
        EXPECT_EQ(e.lblEmAbertoNacional->Caption(), QStringLiteral("400,00"));
        EXPECT_EQ(e.lbMoedaNacional->Caption(), QStringLiteral("Moeda Nacional (R$) "));
        EXPECT_FALSE(e.lbCotacao->Visible()) << "a national title hides the quote and foreign columns";
        EXPECT_FALSE(e.lbMoedaEstrangeira->Visible());
        // Rows count from 0: row 1 is the payment of 50,00 and row 2 its reversal, so the red must
        // follow the reversal mark and not the document or the amount's size.
        EXPECT_EQ(e.DBGrid1->CellCanvas(1, 1).Font.Color, ui::clBlack);
        EXPECT_EQ(e.DBGrid1->CellCanvas(2, 1).Font.Color, ui::clRed);
        EXPECT_TRUE(e.b_imprimir->Enabled());
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet3.png"))));
        ExpectCleanLayout(e);
        // The report is generated from the preview's viewer while the preview is open, and the
        // text of each page is collected for the checks after the editor has closed.
        dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
            const report::Document d = static_cast<TF_Preview&>(p).Viewer()->GetReport()->Generate();
            for (int i = 0; i < d.PageCount(); ++i) textos << d.PageTexts(i);
            return int(ui::mrOk);
        });
        UserClick(*e.b_imprimir);
    }, &TF_Titulo_Pagar_Detalhe::TabSheet3);
    const QString todo = textos.join(QLatin1Char('\n'));
    // Looks for the title's number, documents, amounts and summary labels anywhere in the printed
    // text. It does not check their position or order, so a change of layout alone will not fail
    // here.
    for (const char* t : {"Histórico Pagamento", "Velda - Sistemas Corporativos (RB)", "NF-300", "(CH) 123", "(EST) 89", "-50,00",
                          "Em Aberto", "400,00", "Liquidado", "130,00"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t << "\n" << todo.toStdString();
}

// A title without payments: "Em Aberto" is its updated value, "Im&prime" is disabled and printing says so.
TEST_F(OcorrenciaTituloPagar, AnEmptyPaymentHistoryHasNothingToPrint) {
    // The fixture gives title 300 no payment, so nothing needs to be inserted.
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.Q_Baixa.IsEmpty());
        EXPECT_FALSE(e.b_imprimir->Enabled());
        EXPECT_EQ(e.lblEmAbertoNacional->Caption(), QStringLiteral("500,00"));
        // Calls the click method itself, since the button is disabled and a user's click would not
        // get there. The method has to keep its own check for an empty history and not rely on the
        // button's state.
        e.b_imprimirClick();
        EXPECT_EQ(Ultima(), Msg(ui::mtInformation, QStringLiteral("Não há Dados para Imprimir! ")));
    }, &TF_Titulo_Pagar_Detalhe::TabSheet3);
}

// Title 300 was settled in part by advances 310 (120,00) and 320 (80,00); two of its electronic payments
// were cancelled, and one settlement (TIPO "P"; a receivable's row of the same key is not its). Title 310
// has none of these: its advance and electronic-payment tabs are hidden, the settlement history shows.
TEST_F(OcorrenciaTituloPagar, TheAdvancesAndCancellationHistoriesOfATitle) {
    // Both are advances by their ORIGEM. 310 is used up completely by title 300, while 320 gives
    // 80,00 of its 300,00, which keeps the advance's value and the used part apart in the
    // expectations.
    Titulo(310, QStringLiteral("2024-02-10"), QStringLiteral("2024-02-10"), 120, QStringLiteral("ORIGEM = 'A'"));
    Titulo(320, QStringLiteral("2024-02-12"), QStringLiteral("2024-02-12"), 300, QStringLiteral("ORIGEM = 'A'"));
    // The settlement history is shared with receivables: rows 1 and 2 have the same title key 300
    // and differ in TIPO, so a query that left TIPO out would show two rows for title 300. Row 3
    // belongs to 310 and gives that title its one entry.
    for (const char* s : {
             "INSERT INTO VELDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (1, 300, 310, 40, 120)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO VALUES (2, 300, 320, 40, 80)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_ELETRONICO VALUES (9, 'PG-0009')",
             "INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_PAGFOR VALUES (1, 300, 9, DATE '2024-03-01', NULL, 'BOLETO', 'R', NULL, 'ANA', DATE '2024-03-02')",
             "INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_PAGFOR VALUES (2, 300, 9, DATE '2024-03-04', NULL, 'PIX', 'F', DATE '2024-03-04', 'BETO', DATE '2024-03-06')",
             "INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES (1, 'P', 300, TIMESTAMP '2024-03-08 10:00:00', DATE '2024-03-07', 'ANA', 1234.5)",
             "INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES (2, 'R', 300, TIMESTAMP '2024-03-09 10:00:00', DATE '2024-03-07', 'ANA', 10)",
             "INSERT INTO VELDA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA VALUES (3, 'P', 310, TIMESTAMP '2024-03-09 10:00:00', DATE '2024-02-10', 'ANA', 120)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // Same idea as Linhas but with plain column names, and it also leaves the cursor at the end.
    auto linhas = [](data::Query& q, std::initializer_list<const char*> campos) {
        QStringList r;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList l;
            for (const char* c : campos) l << q.FieldByName(QLatin1String(c))->DisplayText();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    };
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.tabTitulosAdiantamento->TabVisible());
        // The third column is the value of the advance, the fourth what it paid of title 300:
        // 300,00 against 80,00 for title 320. The total below adds the fourth, 120,00 + 80,00 =
        // 200,00.
        EXPECT_EQ(linhas(e.Q_TitulosAdiantamento, {"SEQUENCIAL_TITULO_ADIANTAMENTO", "NUMERO_TITULO", "VALOR", "VALOR_PAGO"}),
                  QStringList({"310|NF-310|120,00|120,00", "320|NF-320|300,00|80,00"}));
        EXPECT_EQ(e.lblTotalPago->Caption(), QStringLiteral("200,00"));
        EXPECT_TRUE(e.TabSheet7->TabVisible());
        // The latest cancellation comes first, so key 2 stands before key 1. The return codes are
        // shown as words, 'F' as "Finalizado" and 'R' as "Rejeitado".
        EXPECT_EQ(linhas(e.Q_HistoricoCancelamentoPagFor, {"SEQUENCIAL_PAGAMENTO", "NUMERO_PAGAMENTO", "MODALIDADE_PAGAMENTO", "RETORNO",
                                                           "USUARIO_CANCELAMENTO"}),
                  QStringList({"2|PG-0009|PIX|Finalizado|BETO", "1|PG-0009|BOLETO|Rejeitado|ANA"}));
        // One row although two have the key 300, because the other has TIPO 'R'. The amount 1234.5
        // is shown with thousands separator and two decimals.
        EXPECT_EQ(linhas(e.Q_HistoricoCancelamento, {"USUARIO", "VALOR"}), QStringList({"ANA|1.234,50"}));
        // Ten tabs: the bar scrolls and no caption is cut.
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_tabTitulosAdiantamento.png"))));
        ExpectCleanLayout(e);
        UserSelectTab(*e.PageControl1, *e.TabSheet7);
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet7.png"))));
        ExpectCleanLayout(e);
    }, &TF_Titulo_Pagar_Detalhe::tabTitulosAdiantamento);
    lista.reset();
    // Looks at the same settlement from the other end: title 310 is the advance, and title 300 is
    // what it paid.
    Editor(310, [&](TF_Titulo_Pagar_Detalhe& e) {
        // The advance lists under "Compensação" the title it settled.
        EXPECT_EQ(e.TabSheet6->Caption(), QStringLiteral("Compensação"));
        UserSelectTab(*e.PageControl1, *e.TabSheet6);
        EXPECT_TRUE(e.gbTipoBaixa->Visible());
        // The mirror of the first line seen from title 300: the same 120,00, now with the settled
        // title and its supplier.
        EXPECT_EQ(linhas(e.Q_TipoBaixa, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "RAZAO_SOCIAL", "VALOR_PAGO"}),
                  QStringList({"300|NF-300|ACME FERRAGENS LTDA|120,00"}));
        EXPECT_EQ(e.lblTotalTipoBaixa->Caption(), QStringLiteral("120,00"));
        // No note is tied to this advance, so the total of the notes is zero while the total of
        // settled titles is 120,00.
        EXPECT_EQ(e.lblTotalValorPago->Caption(), QStringLiteral("0,00"));
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_Compensacao.png"))));
        ExpectCleanLayout(e);
        // Title 310 was not paid by an advance and had no electronic payment cancelled, so these
        // two tabs go. The settlement history stays, with row 3 as its content.
        EXPECT_FALSE(e.tabTitulosAdiantamento->TabVisible());
        EXPECT_FALSE(e.TabSheet7->TabVisible());
        EXPECT_TRUE(e.tbHistoricoCancelamentoBaixa->TabVisible());
        EXPECT_EQ(e.Q_HistoricoCancelamento.RecordCount(), 1);
    }, &TF_Titulo_Pagar_Detalhe::tbHistoricoCancelamentoBaixa);
}

// Going to "Favorecido" labels and masks the favoured party's tax number by its kind.
TEST_F(OcorrenciaTituloPagar, TheFavouredTabLabelsTheTaxNumberByTheKindOfPerson) {
    // The masks are configuration and not constants of the form, so the test sets both to known
    // values before comparing them.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET MASCARA_CNPJ = '99.999.999/9999-99;0;_', MASCARA_CPF = '999.999.999-99;0;_'"));
    conexao->commit();
    // Kind of person, the label expected and the mask expected. "X" is a kind that is neither "J"
    // nor "F": it shares the label of "F".
    const struct {
        const char* tipo;
        const char* rotulo;
        const char* mascara;
    } casos[] = {{"J", "CNPJ", "99.999.999/9999-99;0;_"}, {"F", "CPF", "999.999.999-99;0;_"}, {"X", "CPF", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The account keeps the key 5 in each pass, so the row of the previous kind has to go
        // before the new one is inserted.
        Sql(QStringLiteral("DELETE FROM VELDA_FIN.CONTA_CORRENTE_ENTIDADE WHERE ID_CONTA_CORRENTE_ENTIDADE = 5"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, TIPO_PESSOA) VALUES (5, '%1')")
                .arg(QLatin1String(c.tipo)));
        Sql(QStringLiteral("UPDATE VELDA_FIN.TITULO_PAGAR SET ID_CONTA_CORRENTE_ENTIDADE = 5 WHERE SEQUENCIAL_TITULO_PAGAR = 300"));
        conexao->commit();
        Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
            EXPECT_EQ(e.lblCNPJ->Caption(), QLatin1String(c.rotulo));
            // The mask is read from the list's query, not from the editor: going to the tab
            // changes a field of the dataset that the list form owns and the editor uses.
            EXPECT_EQ(lista->Q_TituloPagar.FieldByName(QStringLiteral("CGC_FAVORECIDO"))->EditMask(), QLatin1String(c.mascara));
        }, &TF_Titulo_Pagar_Detalhe::tsFavorecido);
        // Drops the list together with the field that carries the mask, so the next kind starts
        // from a field that has not been touched.
        lista.reset();
    }
}

// A title in dollars shows the quote and the foreign columns under the currency's symbol.
TEST_F(OcorrenciaTituloPagar, AForeignTitleShowsTheQuoteAndItsCurrencyColumns) {
    // CODIGO_INDICE is what makes the title foreign; the caption "US$" checked below is the symbol
    // of currency 2.
    Titulo(340, QStringLiteral("2024-04-10"), QString(), 200, QStringLiteral("CODIGO_INDICE = 2"));
    Editor(340, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.lbCotacao->Visible());
        EXPECT_TRUE(e.lbMoedaEstrangeira->Visible());
        EXPECT_EQ(e.lbMoedaEstrangeira->Caption(), QStringLiteral("US$"));
        EXPECT_EQ(e.lbMoedaNacional->Caption(), QStringLiteral("Moeda Nacional (R$) "));
        // Currency 1 is the national one, and asking for its symbol must give "R$" even while a
        // foreign title is open.
        EXPECT_EQ(e.CifraMoeda(1), QStringLiteral("R$"));
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet3_moeda.png"))));
        ExpectCleanLayout(e);
    }, &TF_Titulo_Pagar_Detalhe::TabSheet3);
}

// Advance 350 of 100,00 with a committed cost line: a due-date row of a note took 30,00 and a receivable
// of 20,00 it was reimbursed into is received. The tab reads "Compensação" with the totals and what is
// left; the note shows the due-date row's paid value.
TEST_F(OcorrenciaTituloPagar, AnAdvanceShowsWhatWasCompensatedAndReimbursed) {
    // Created before the rows that refer to it. ORIGEM 'A' makes it an advance, which is what
    // turns the tab into "Compensação".
    Titulo(350, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("ORIGEM = 'A'"));
    // Two ways of using up the advance: the due-date row takes 30,00 for note 71, and receivable
    // 81 gives 20,00 back. The receivable has a settlement date, which makes it count as received.
    for (const char* s : {
             "INSERT INTO VELDA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (9, 'ADIANTAMENTOS')",
             "INSERT INTO VELDA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_EMPENHO) "
             "VALUES (1, 350, 100, 9)",
             "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL) VALUES (71, 7100, 80)",
             "INSERT INTO VELDA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_VENCIMENTO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
             "VALUES (1, 71, 350, 30)",
             "INSERT INTO VELDA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, VALOR_ADIANTAMENTO) "
             "VALUES (1, 350, 100)",
             "INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, VALOR, DATA_BAIXA) VALUES (81, 20, DATE '2024-03-08')",
             "INSERT INTO VELDA_FIN.ADIANTAMENTO_RESARCIMENTO (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_TITULO_RECEBER) VALUES (350, 81)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    Editor(350, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_EQ(e.TabSheet6->Caption(), QStringLiteral("Compensação"));
        EXPECT_TRUE(e.p_Total->Visible());
        EXPECT_TRUE(e.gbTipoBaixa->Visible());
        // The columns are read from the current row, so there must be exactly one.
        ASSERT_EQ(e.Q_Total.RecordCount(), 1);
        QStringList totais;
        for (const char* c : {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"})
            totais << e.Q_Total.FieldByName(QLatin1String(c))->DisplayText();
        // 100,00 - 30,00 - 20,00 = 50,00 is what is left of the advance.
        EXPECT_EQ(totais, QStringList({"100,00", "30,00", "20,00", "50,00"}));
        ASSERT_FALSE(e.Q_NotaEntrada.IsEmpty());
        // 30,00 is what the due-date row paid, not the note's total of 80,00.
        EXPECT_EQ(e.Q_NotaEntrada.FieldByName(QStringLiteral("VALOR_PAGO"))->DisplayText(), QStringLiteral("30,00"));
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet6_compensacao.png"))));
        ExpectCleanLayout(e);
    }, &TF_Titulo_Pagar_Detalhe::TabSheet6);
    // Another origin: the notes alone.
    Titulo(351, QStringLiteral("2024-03-20"), QString(), 100, QStringLiteral("SEQUENCIAL_NOTA_ENTRADA = 71, ORIGEM = 'M'"));
    // Uses the same note 71 but reaches it by the title's own column and with ORIGEM 'M'. The
    // caption goes back to "Nota Entrada" and the totals disappear, so these depend on the title's
    // origin and not on the note.
    Editor(351, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_EQ(e.TabSheet6->Caption(), QStringLiteral("Nota Entrada"));
        EXPECT_FALSE(e.p_Total->Visible());
        EXPECT_FALSE(e.gbTipoBaixa->Visible());
    }, &TF_Titulo_Pagar_Detalhe::TabSheet6);
}

// A dollar title (the first foreign currency) paid in euros and pounds: the two foreign "Liquidado" rows
// carry those symbols and what was paid in each; "Em Aberto" stays below them. An invoice payment that
// abated a goods return names the return's outgoing note.
TEST_F(OcorrenciaTituloPagar, ATitlePaidInTwoOtherCurrenciesLabelsBothForeignRows) {
    // The abatement is found over several links: invoice payment 13 to the abatement, from there
    // to goods return 1, to outgoing note 91, and to its number 4321. Breaking one of them would
    // leave the payment without the return's number.
    for (const char* s : {
             "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'EURO', '€')",
             "INSERT INTO VELDA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (4, 'LIBRA', '£')",
             "UPDATE VELDA.CONFIG_VELDA SET MOEDA_ESTRANGEIRA1 = 2, CONTA_MOEDA_INTERNACIONAL = 1",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, ESPECIE, DOCUMENTO, DATA) VALUES (11, 'TED', '1', DATE '2024-03-05')",
             "INSERT INTO VELDA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO, ESPECIE, DOCUMENTO, DATA) VALUES (12, 'TED', '2', DATE '2024-03-06')",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO, "
             "CODIGO_TIPO_BAIXA, SEQUENCIAL_MOVIMENTO, MOEDA_PAGAMENTO) VALUES (11, 360, DATE '2024-03-05', 40, 40, 1, 11, 3)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, VALOR_LIQUIDO, "
             "CODIGO_TIPO_BAIXA, SEQUENCIAL_MOVIMENTO, MOEDA_PAGAMENTO) VALUES (12, 360, DATE '2024-03-06', 25, 25, 1, 12, 4)",
             "INSERT INTO VELDA_FIN.PAGAMENTO_FATURA (SEQUENCIAL_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, CODIGO_TIPO_BAIXA, "
             "CODIGO_ESPECIE, NUMERO_TITULO) VALUES (13, 360, DATE '2024-03-07', 5, 2, 'DUP', 'X-1')",
             "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA) VALUES (91, 4321)",
             "INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO (ID_NOTA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA) VALUES (1, 91)",
             "INSERT INTO VELDA_MAT.NOTA_DEVOLUCAO_ABATIMENTO (ID_NOTA_DEVOLUCAO_ABATIMENTO, ID_NOTA_DEVOLUCAO, ID_PAGAMENTO_FATURA) "
             "VALUES (1, 1, 13)",
         })
        Sql(QString::fromUtf8(s));
    conexao->commit();
    // The title is in currency 2, which the configuration names as the first foreign currency,
    // while the payments are in 3 and 4. So neither foreign row can be labelled with the title's
    // own currency.
    Titulo(360, QStringLiteral("2024-04-10"), QString(), 200, QStringLiteral("CODIGO_INDICE = 2"));
    Editor(360, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_TRUE(e.LbEstrangeira1->Visible());
        EXPECT_TRUE(e.LbEstrangeira2->Visible());
        // Euro comes from the payment of 5 March and pound from that of 6 March. The amounts below
        // are 40,00 and 25,00, just as paid, without being converted or added together.
        EXPECT_EQ(e.LbEstrangeira1->Caption(), QStringLiteral("Liquidado (€) "));
        EXPECT_EQ(e.LbEstrangeira2->Caption(), QStringLiteral("Liquidado (£) "));
        EXPECT_EQ(e.Q_Resumo.FieldByName(QStringLiteral("VALOR_LIQUIDADO1_E"))->DisplayText(), QStringLiteral("40,00"));
        EXPECT_EQ(e.Q_Resumo.FieldByName(QStringLiteral("VALOR_LIQUIDADO2_E"))->DisplayText(), QStringLiteral("25,00"));
        // With both foreign rows visible the open row has to stay underneath them; the next test
        // covers the opposite case, where it moves up.
        EXPECT_GT(e.Label42->Top(), e.LbEstrangeira2->Top());
        // The rows come by date, so the last is the invoice payment of 7 March. Its document names
        // the returned note in place of its own kind and number "X-1".
        e.Q_Baixa.Last();
        EXPECT_EQ(e.Q_Baixa.FieldByName(QStringLiteral("DOCUMENTO"))->AsString(), QStringLiteral("(DEV-NF: 4321)"));
        EXPECT_TRUE(e.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("TF_Titulo_Pagar_Detalhe_TabSheet3_estrangeiras.png"))));
        ExpectCleanLayout(e);
    }, &TF_Titulo_Pagar_Detalhe::TabSheet3);
}

// A national title hides both foreign rows: "Em Aberto" takes the first one's place on screen and in the
// printed summary (21,96 mm). A paid dollar title shows today's quote as 0.
TEST_F(OcorrenciaTituloPagar, WithoutForeignRowsTheOpenRowMovesUpAndAPaidTitlesQuoteIsZero) {
    // One payment is needed here because the print button is disabled for an empty history.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, "
                       "VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (21, 300, DATE '2024-03-05', 100, 100, 1)"));
    conexao->commit();
    Editor(300, [&](TF_Titulo_Pagar_Detalhe& e) {
        EXPECT_FALSE(e.LbEstrangeira1->Visible());
        EXPECT_FALSE(e.LbEstrangeira2->Visible());
        // 18 is the distance from one row of the summary to the next, so the open row sits
        // directly under the national one.
        EXPECT_EQ(e.Label42->Top(), e.LbNacional->Top() + 18);
        // Generating the report inside the preview lets it lay out its summary; the element
        // positions checked afterwards are the result of that.
        dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& p) {
            static_cast<TF_Preview&>(p).Viewer()->GetReport()->Generate();
            return int(ui::mrOk);
        });
        UserClick(*e.b_imprimir);
        // Finds the printed elements by name. The foreign row must be hidden and the open row
        // moved to its place, the same shift as on the screen but in millimetres.
        for (const auto& el : e.RB_Relatorio.Summary.Elements()) {
            if (el->Name == QLatin1String("ppEmAberto")) { EXPECT_DOUBLE_EQ(el->Top, 21.96); }
            if (el->Name == QLatin1String("ppLiquidadoEstrangeira")) { EXPECT_FALSE(el->Visible); }
        }
    }, &TF_Titulo_Pagar_Detalhe::TabSheet3);
    // Given a payment date as well as a payment of its full 200,00, so the title counts as paid
    // although it is in dollars.
    Titulo(370, QStringLiteral("2024-04-10"), QStringLiteral("2024-03-05"), 200, QStringLiteral("CODIGO_INDICE = 2"));
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, DATA, VALOR, "
                       "VALOR_LIQUIDO, CODIGO_TIPO_BAIXA) VALUES (22, 370, DATE '2024-03-05', 200, 200, 1)"));
    conexao->commit();
    Editor(370, [&](TF_Titulo_Pagar_Detalhe& e) {
        // Editor has already chosen this tab while opening. Going to another and back makes the
        // change to the payment tab happen once more, so the quote is checked after a real switch
        // of tabs.
        UserSelectTab(*e.PageControl1, *e.TabSheet6);
        UserSelectTab(*e.PageControl1, *e.TabSheet3);
        // Looked up by its component name at run time, so renaming the label would be noticed here
        // and not by the compiler. The check for null has to come before the caption is read.
        auto* cotacao = qobject_cast<ui::Label*>(e.FindComponent(QStringLiteral("lblValorCotacao1")));
        ASSERT_NE(cotacao, nullptr);
        EXPECT_EQ(cotacao->Caption(), QStringLiteral("0,00"));
    }, &TF_Titulo_Pagar_Detalhe::TabSheet3);
}
