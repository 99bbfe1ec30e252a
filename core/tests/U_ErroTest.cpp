// The error dialog: translated message, support text, the accounting-integration branch.

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>

#include "core/U_Erro.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/Query.h"
#include "platform/hostdb/OpenTransactions.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Stands in for the accounting-inconsistency report.
class RelatorioTeste : public ui::Form, public IInconsistenciaContabil {
  public:
    // Q is built by its member initializer before this body runs. The query gets only its text
    // here; Translate opens it, which is why a bad statement surfaces from Translate.
    explicit RelatorioTeste(ui::Component* owner)
        : ui::Form(owner, QStringLiteral("F_ProcessarContabilizacaoInconsistencia")) {
        Q.SQL().Add(QStringLiteral(
            "SELECT I.* FROM VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO I ORDER BY I.DATA, I.ESPECIE"));
        ++criados;
    }
    // Compared with the count of created reports, it tells whether the report was released, also
    // when it was not shown or failed to open.
    ~RelatorioTeste() override { ++liberados; }
    // The name under which the tests register their answer to the modal report.
    QString ClassName() const override { return QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"); }
    data::Query& Q_Inconsistencia() override { return Q; }
    data::Query Q{&Data_Base(), QStringLiteral("Q_Inconsistencia")};
    static inline int criados = 0;
    static inline int liberados = 0;
};

// Gives each test an error form and a report factory of its own on top of the in-memory session.
// The factory is a global function pointer, so the one found at the start is kept and put back at
// the end.
class ErroTeste : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        F_Erro = new TF_Erro();
        // The counters are static and outlive a test, so they restart at zero.
        RelatorioTeste::criados = RelatorioTeste::liberados = 0;
        criaRelatorioAnterior = CriaProcessarContabilizacaoInconsistencia;
        CriaProcessarContabilizacaoInconsistencia = [](ui::Component* owner) -> ui::Form* {
            return new RelatorioTeste(owner);
        };
    }
    void TearDown() override {
        // The library's own report registers itself at load; later tests of the run rely on it.
        CriaProcessarContabilizacaoInconsistencia = criaRelatorioAnterior;
        // Freed while the session still exists; the base fixture ends it only in its destructor.
        F_Erro->Free();
        F_Erro = nullptr;
        SessaoTeste::TearDown();
    }
    TCriaProcessarContabilizacaoInconsistencia criaRelatorioAnterior = nullptr;
    // Translates an exception, answering the dialog; returns the memo's text as shown.
    QString Mostra(const std::exception& e) {
        // The answer is registered before Translate because the dialog is modal and runs it from
        // inside that call. The memo is read while the dialog is up; if it never opens, the result
        // stays an empty string.
        QString mostrado;
        dialogs.OnModal(QStringLiteral("TF_Erro"), [&mostrado](ui::Form& f) {
            mostrado = f.Find<ui::Memo>(QStringLiteral("Memo1"))->Text();
            return ui::mrOk;
        });
        F_Erro->Translate(nullptr, e);
        return mostrado;
    }
    int LinhasInconsistencia() {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.INCONSISTENCIA_CONTABILIZACAO")).toInt();
    }
    // Adds a pending inconsistency to the session's package state. The tests expect such rows in
    // the table while the report is up, and gone once Translate returns.
    void PendenteContabil(const QString& documento) {
        hostdb::routines::InconsistenciaContabil linha;
        linha.codigoEmpresa = 1;
        linha.data = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
        linha.especie = QStringLiteral("NFS");
        linha.documento = documento;
        linha.descricaoErro = QStringLiteral("Conta contábil não informada");
        hostdb::routines::addPendingInconsistency(*conexao, linha);
    }
};

// Of the raw text, the memo keeps only the middle: the "ORA-20001: " prefix and the whole
// ORA-06512 line go. The technical message stays unchanged.
TEST_F(ErroTeste, ShowsTheDatabasesTextAndKeepsTheRawMessage) {
    const QString bruta = QStringLiteral("ORA-20001: Pedido já faturado\nORA-06512: at line 3");
    EXPECT_EQ(Mostra(rtl::EDBEngineError(20001, bruta)), QStringLiteral("Pedido já faturado"));
    EXPECT_EQ(F_Erro->sMensagemTecnica, bruta);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(ErroTeste, CopiesTheFiveSupportLines) {
    EXPECT_EQ(Mostra(rtl::Exception(QStringLiteral("Falha qualquer"))), QStringLiteral("Falha qualquer"));
    F_Erro->Copiarinformaestcnicas1->Click();
    // The lines are a heading, the shown text, a blank line, a second heading and the technical
    // text. Without an ORA prefix to remove, both texts are the same.
    const QString esperado = QStringLiteral(
        "****** Mensagem Exibida ******\r\nFalha qualquer\r\n\r\n****** Mensagem Técnica ******\r\nFalha "
        "qualquer\r\n");
    EXPECT_EQ(F_Erro->TextoSuporte(), esperado);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), esperado);
}

// Follows the full path: the database raises, the query throws, Guard hands the exception to
// OnException, and that calls Translate, which opens the dialog.
TEST_F(ErroTeste, ARefusalOfSeveralLinesIsShownWholeAndCopiedFromTheMemosMenu) {
    auto& app = ui::Application::Instance();
    app.OnException = [](const std::exception& e) { F_Erro->Translate(nullptr, e); };
    QString mostrado;
    dialogs.OnModal(QStringLiteral("TF_Erro"), [&](ui::Form& f) {
        auto* memo = f.Find<ui::Memo>(QStringLiteral("Memo1"));
        mostrado = memo->Text();
        // Each menu choice is queued before the right click that opens the menu. The second one
        // closes the dialog, so the handler returns mrNone and the OK result checked later can
        // only come from Fechar.
        dialogs.ChoosePopupItem(QStringLiteral("Copiar informações técnicas"));
        ui::testing::UserRightClick(*memo);
        dialogs.ChoosePopupItem(QStringLiteral("Fechar"));
        ui::testing::UserRightClick(*memo);
        return ui::mrNone;
    });
    app.Guard([] {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("BEGIN"));
        Q.SQL().Add(
            QStringLiteral("  RAISE_APPLICATION_ERROR(-20001, 'Limite de crédito excedido' || CHR(13) || "
                           "CHR(10) || 'Título vencido há 40 dias');"));
        Q.SQL().Add(QStringLiteral("END;"));
        Q.ExecSQL();
    });
    // The handler belongs to the application object and uses F_Erro, which TearDown frees, so it
    // must not outlive the test.
    app.OnException = nullptr;
    const QString linhas = QStringLiteral("Limite de crédito excedido\r\nTítulo vencido há 40 dias");
    // Accepts either form of line break, since only the division into two lines matters here.
    EXPECT_EQ(mostrado.split(QRegularExpression(QStringLiteral("\r?\n"))),
              (QStringList{QStringLiteral("Limite de crédito excedido"),
                           QStringLiteral("Título vencido há 40 dias")}));
    EXPECT_EQ(F_Erro->ModalResult(), ui::mrOk);
    const QString quebra = QStringLiteral("\r\n");
    // The first section is compared with the memo's own text, whatever line breaks it holds. The
    // technical section must keep the ORA prefix and the CR LF pair built by the statement.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******") + quebra + F_Erro->Memo1->Text() + quebra +
                  quebra + QStringLiteral("****** Mensagem Técnica ******") + quebra +
                  QStringLiteral("ORA-20001: ") + linhas + quebra);
    const auto menus = dialogs.CallsOf(ui::DialogKind::PopupMenu);
    // Stops here if the count is wrong, as the next check indexes the list.
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_EQ(menus[0].items,
              (QStringList{QStringLiteral("Copiar informações técnicas"), QStringLiteral("Fechar")}));
}

TEST_F(ErroTeste, EnterOnTheMemoClosesTheDialog) {
    // A value that no result uses, so a dialog that never opened is told apart from one that
    // closed otherwise.
    int resultado = -1;
    dialogs.OnModal(QStringLiteral("TF_Erro"), [&resultado](ui::Form& f) {
        ui::testing::PressKey(*f.Find<ui::Memo>(QStringLiteral("Memo1")), Qt::Key_Return);
        resultado = f.ModalResult();
        return ui::mrNone;
    });
    F_Erro->Translate(nullptr, rtl::Exception(QStringLiteral("x")));
    EXPECT_EQ(resultado, ui::mrOk);
    EXPECT_EQ(F_Erro->ModalResult(), ui::mrOk);
}

TEST_F(ErroTeste, AFailingTranslationPropagatesAndShowsNothing) {
    // Translating needs the session. With none, the exception reaches the caller and no modal
    // dialog may have been opened.
    Data_Base().SetHandle(nullptr);
    EXPECT_THROW(F_Erro->Translate(nullptr, rtl::Exception(QStringLiteral("x"))), rtl::Exception);
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
}

TEST_F(ErroTeste, TheApplicationsHandlerShowsTheDialog) {
    auto& app = ui::Application::Instance();
    app.OnException = [](const std::exception& e) { F_Erro->Translate(nullptr, e); };
    bool mostrou = false;
    dialogs.OnModal(QStringLiteral("TF_Erro"), [&mostrou](ui::Form&) {
        mostrou = true;
        return ui::mrOk;
    });
    app.Guard([] { throw rtl::EDBEngineError(1, QStringLiteral("ORA-00001: unique constraint violated")); });
    // Abort is the silent exception. Had it reached the dialog, the memo would no longer hold the
    // text of the unique constraint error before it.
    app.Guard([] { rtl::Abort(); });
    app.OnException = nullptr;
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(F_Erro->Memo1->Text(),
              QStringLiteral("Registro já cadastrado: já existe um registro com esta chave."));
}

TEST_F(ErroTeste, AccountingInconsistenciesShowTheReportAndAreCleared) {
    PendenteContabil(QStringLiteral("123"));
    PendenteContabil(QStringLiteral("124"));
    // The starting values are the failing ones, so the test also fails if the report never opens.
    int linhasNoRelatorio = -1;
    bool escritaPresa = true;
    int linhasGravadas = -1;
    dialogs.OnModal(QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"), [&](ui::Form& f) {
        // Casting to a reference throws if another kind of form was shown.
        linhasNoRelatorio = dynamic_cast<RelatorioTeste&>(f).Q.RecordCount();
        // While the report waits, the recorded rows stand committed and nothing holds the
        // installation's other sessions back.
        escritaPresa = hostdb::holdsWriteTransaction(*conexao) || conexao->inTransaction();
        linhasGravadas = LinhasInconsistencia();
        return ui::mrOk;
    });
    // The CTB_ONLINE mark in the message selects the accounting branch, where the report takes the
    // place of the error dialog.
    F_Erro->Translate(nullptr,
                      rtl::EDBEngineError(20001, QStringLiteral("ORA-20001: CTB_ONLINE inconsistências")));
    EXPECT_EQ(linhasNoRelatorio, 2);
    EXPECT_FALSE(escritaPresa);
    EXPECT_EQ(linhasGravadas, 2);
    EXPECT_EQ(RelatorioTeste::criados, 1);
    EXPECT_EQ(RelatorioTeste::liberados, 1);
    // Once the report is closed, the recorded rows and the session's pending list must both be
    // gone, or the next accounting error would show them again.
    EXPECT_EQ(LinhasInconsistencia(), 0);
    EXPECT_FALSE(conexao->packageState(hostdb::routines::kInconsistenciasPendentes).isValid());
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).size() == 1);  // no error dialog
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(ErroTeste, AccountingMessageWithoutRowsShowsNothingAndStillClears) {
    // An empty list is still a valid value, so the check that it is invalid afterwards proves the
    // clearing took place.
    conexao->packageState(hostdb::routines::kInconsistenciasPendentes) = QVariantList{};
    F_Erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE")));
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
    // The report was created and released although it was never shown, as its query had no rows.
    EXPECT_EQ(RelatorioTeste::liberados, 1);
    EXPECT_FALSE(conexao->packageState(hostdb::routines::kInconsistenciasPendentes).isValid());
    EXPECT_FALSE(conexao->inTransaction());
}

TEST_F(ErroTeste, AFailureWhileOpeningTheReportStillClears) {
    PendenteContabil(QStringLiteral("9"));
    // Replaces the fixture's factory for this test only; TearDown restores the library's. The
    // query's text is swapped for a table that does not exist, so opening it fails.
    CriaProcessarContabilizacaoInconsistencia = [](ui::Component* owner) -> ui::Form* {
        auto* f = new RelatorioTeste(owner);
        f->Q.SQL().SetText(QStringLiteral("SELECT * FROM VELDA_FIS.TABELA_QUE_NAO_EXISTE"));
        return f;
    };
    EXPECT_THROW(F_Erro->Translate(nullptr, rtl::Exception(QStringLiteral("CTB_ONLINE"))),
                 rtl::EDatabaseError);
    // Even with the exception on its way out, the report is released, the rows are deleted and no
    // transaction stays open.
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
    EXPECT_EQ(RelatorioTeste::liberados, 1);
    EXPECT_EQ(LinhasInconsistencia(), 0);
    EXPECT_FALSE(conexao->inTransaction());
}

// Fixes the form's appearance: no border, its client size, a read-only memo and the captions.
TEST_F(ErroTeste, TheDialogsLook) {
    EXPECT_EQ(F_Erro->Caption(), QStringLiteral("Mensagem"));
    EXPECT_EQ(F_Erro->BorderStyle(), ui::bsNone);
    EXPECT_EQ(F_Erro->ClientWidth(), 479);
    EXPECT_EQ(F_Erro->ClientHeight(), 208);
    EXPECT_TRUE(F_Erro->Memo1->ReadOnly());
    EXPECT_EQ(F_Erro->SpeedButton1->Caption(), QStringLiteral("&OK"));
    EXPECT_EQ(F_Erro->Fechar1->Caption(), QStringLiteral("Fechar"));
    EXPECT_EQ(F_Erro->Copiarinformaestcnicas1->Caption(), QStringLiteral("Copiar informações técnicas"));
}

}  // namespace
