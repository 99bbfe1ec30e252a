// The scripted dialogs fail a test whose dialog waits for the clerk while a session holds the
// installation's write transaction: every other clerk's save would wait behind that one answer.

#include <gtest/gtest-spi.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/hostdb/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Testing.h"

namespace {

using namespace ui;

const char* const kFalha = "dialog opened while the session on";

class DialogWhileWriteHeld : public ui::testing::UiTest {
  protected:
    void TearDown() override {
        if (conn && conn->inTransaction()) conn->rollback();
        UiTest::TearDown();
    }
    // The dialogs a screen shows, each scripted: a question, a message with OK alone, an input box and a
    // modal form.
    struct Dialogo {
        const char* nome;
        std::function<void(ui::testing::ScriptedDialogs&)> mostra;
    };
    static std::vector<Dialogo> Dialogos() {
        return {
            {"pergunta",
             [](ui::testing::ScriptedDialogs& d) {
                 d.Answer(mrYes);
                 MessageDlg(QStringLiteral("Deseja gravar?"), mtConfirmation, mbYesNo);
             }},
            {"aviso", [](ui::testing::ScriptedDialogs&) { ShowMessage(QStringLiteral("Registro gravado.")); }},
            {"entrada",
             [](ui::testing::ScriptedDialogs& d) {
                 d.AnswerInput(QStringLiteral("12"));
                 QString valor;
                 InputQuery(QStringLiteral("Quantidade"), QStringLiteral("Informe:"), valor);
             }},
            {"formulário",
             [](ui::testing::ScriptedDialogs& d) {
                 d.OnModal(QStringLiteral("F_Detalhe"), [](Form&) { return mrOk; });
                 Form* f = new Form(nullptr, QStringLiteral("F_Detalhe"));
                 f->ShowModal();
                 f->Free();
             }},
        };
    }
    std::shared_ptr<hostdb::Connection> conn;
};

// Before each dialog the session stands as a screen leaves it: a write pending fails the test (naming
// the statement that began the transaction), a committed or undone one, or a write to the session's own
// temporary rows alone, does not; on a file as in memory.
TEST_F(DialogWhileWriteHeld, AWriteStillPendingFailsEveryKindOfDialog) {
    struct Caso {
        const char* nome;
        std::function<void(hostdb::Connection&)> antes;
        bool falha;
    };
    const Caso casos[] = {
        {"gravação pendente",
         [](hostdb::Connection& c) { c.execute("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('X', 1)"); },
         true},
        {"depois do commit",
         [](hostdb::Connection& c) {
             c.execute("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('X', 1)");
             c.commit();
         },
         false},
        {"depois do rollback",
         [](hostdb::Connection& c) {
             c.execute("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('X', 1)");
             c.rollback();
         },
         false},
        {"só a tabela temporária", [](hostdb::Connection& c) { c.execute("INSERT INTO VELDA.CLAUSULA_IN (CHAVE) VALUES (7)"); },
         false},
        {"só leitura", [](hostdb::Connection& c) { c.selectValue("SELECT COUNT(*) FROM VELDA.VELDA_SESSION"); }, false},
    };
    for (const bool arquivo : {false, true}) {
        QTemporaryDir pasta;
        conn = arquivo ? hostdb::Connection::open(pasta.filePath(QStringLiteral("i.db")), false)
                       : hostdb::Connection::openMemory(false);
        for (const Caso& c : casos)
            for (const Dialogo& d : Dialogos()) {
                SCOPED_TRACE(std::string(arquivo ? "arquivo, " : "memória, ") + c.nome + ", " + d.nome);
                c.antes(*conn);
                if (c.falha)
                    EXPECT_NONFATAL_FAILURE(d.mostra(dialogs), "INSERT INTO VELDA.VELDA_SESSION");
                else
                    d.mostra(dialogs);
                if (conn->inTransaction()) conn->rollback();
            }
        EXPECT_EQ(dialogs.Pending(), 0);
        conn.reset();
    }
}

// A print's commits held until its job is handed over keep the write lock: a dialog meanwhile fails;
// once the hold is resolved it does not.
TEST_F(DialogWhileWriteHeld, CommitsHeldCountAsPending) {
    conn = hostdb::Connection::openMemory(false);
    {
        hostdb::Connection::CommitHold hold(*conn);
        conn->execute("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('X', 1)");
        conn->commit();
        EXPECT_NONFATAL_FAILURE(ShowMessage(QStringLiteral("Impressão concluída.")), "(its commits held)");
        hold.Commit();
    }
    ShowMessage(QStringLiteral("Impressão concluída."));
    EXPECT_EQ(dialogs.Texts().size(), 2);
}

// The failure names the dialog, so the place is found from the test's output.
TEST_F(DialogWhileWriteHeld, TheFailureNamesTheDialogAndTheSession) {
    conn = hostdb::Connection::openMemory(false);
    conn->execute("INSERT INTO VELDA.VELDA_SESSION (NAME, N_VALUE) VALUES ('Y', 2)");
    dialogs.Answer(mrNo);
    EXPECT_NONFATAL_FAILURE(MessageDlg(QStringLiteral("Deseja distribuir?"), mtConfirmation, mbYesNo), kFalha);
    EXPECT_NONFATAL_FAILURE(ShowMessage(QStringLiteral("Processamento Concluído!")), "\"Processamento Concluído!\"");
    conn->rollback();
}

}  // namespace
