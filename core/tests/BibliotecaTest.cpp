// The library's entry path: load, session hand-over, screens shown through the clock check, release.

#include <gtest/gtest.h>

#include <QPointer>
#include <QTimeZone>
#include <ostream>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Erro.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_PesquisaGlobal5Report.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Testing.h"
#include "platform/rtl/Relogio.h"

namespace {

// A screen as an entry point creates it.
class TF_Tela : public ui::Form {
  public:
    explicit TF_Tela(ui::Component* owner) : ui::Form(owner, QStringLiteral("F_Tela")) {
        SetCaption(QStringLiteral("Tela"));
        SetBounds(0, 0, 200, 100);
        Create();
    }
    QString ClassName() const override { return QStringLiteral("TF_Tela"); }
};
// ExibeFormulario sets this back to null when it frees the screen; TearDown does so for tests that
// end with it still set.
TF_Tela* F_Tela = nullptr;

const QString kAvisoRelogio = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class Biblioteca : public ui::testing::UiTest {
  protected:
    // Leaves the library loaded but without a session: a test that needs one calls DBSync itself.
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        conexao = hostdb::Connection::openMemory(false);
        InicializaBiblioteca();
    }
    // The clocks go first because some of them refer to locals of a test body that has already
    // ended. LibExit is skipped when the test has already called it, which shows in the null data
    // module. The session is released after the library that shares it.
    void TearDown() override {
        RelogioServidor = nullptr;
        RelogioLocal = nullptr;
        if (DataModule_Library) LibExit();
        FinalizaBiblioteca();
        F_Tela = nullptr;
        ui::Application::Instance().OnException = nullptr;
        conexao.reset();
        ui::testing::UiTest::TearDown();
    }
    // A parameter row as the host writes it: committed before it hands the session over.
    void Linha(const QString& nome, const QVariant& valor, int ordem) {
        // The order goes into N_VALUE, which decides the sequence of the parameters, whatever the
        // order of insertion.
        hostdb::Binds b{{"NAME", nome}, {"C_VALUE", valor}, {"N_VALUE", ordem}};
        conexao->execute(
            "insert into velda.velda_session (name, c_value, n_value) values (:name, :c_value, :n_value)", b);
        conexao->commit();
    }
    int Linhas(const QString& condicao) {
        return conexao->selectValue("select count(*) from velda.velda_session where " + condicao).toInt();
    }
    // Clocks fixed so that local = server + difference (seconds).
    void Relogios(qint64 diferenca) {
        // The moment is copied into both clocks, so repeated readings give the same difference and
        // the copies outlive this call.
        const QDateTime servidor(QDate(2026, 3, 10), QTime(14, 30, 0));
        RelogioServidor = [servidor] { return servidor; };
        RelogioLocal = [servidor, diferenca] { return servidor.addSecs(diferenca); };
    }

    // Built with the fixture, before SetUp loads the library and changes the global date format.
    rtl::FormatSettingsRestorer formatos;
    // Shared with the library from the hand-over until its release, which the last test checks
    // through the use count.
    std::shared_ptr<hostdb::Connection> conexao;
};

TEST_F(Biblioteca, LoadCreatesTheDataModuleUnconnectedAndSetsTheDateFormat) {
    // SetUp has already loaded the library once. Putting in another format and loading again
    // proves that the load itself sets the expected one.
    rtl::FormatSettings().ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    LibExit();
    FinalizaBiblioteca();
    InicializaBiblioteca();
    ASSERT_NE(DataModule_Library, nullptr);
    // Owned by the application object, in this order.
    const auto& objetos = ui::Application::Instance().Components();
    // The application may own earlier components, so just the last six are compared; with fewer
    // than six, the subtraction below would leave the list.
    ASSERT_GE(objetos.size(), 6u);
    const std::vector<ui::Component*> criados(objetos.end() - 6, objetos.end());
    EXPECT_EQ(criados, (std::vector<ui::Component*>{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                                    F_PesquisaGlobal5Report, F_Erro, DataModule_Library}));
    EXPECT_FALSE(Data_Base().Connected());
    EXPECT_EQ(rtl::FormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
}

struct CasoSessao {
    const char* nome;
    std::vector<std::tuple<QString, QString, int>> linhas;  // NAME, C_VALUE, N_VALUE
    QString parametros;                                     // the session's parameter text afterwards
    int idioma;
};
void PrintTo(const CasoSessao& c, std::ostream* os) {
    *os << c.nome;
}

class HandOver : public Biblioteca, public ::testing::WithParamInterface<CasoSessao> {};

TEST_P(HandOver, SessionRowsBecomeTheParametersAndTheLanguage) {
    const CasoSessao& c = GetParam();
    // Two rows that must survive. The second contains the prefix, but not at its start; if it were
    // taken, the language would become 3 in cases that expect 1.
    Linha("OUTRA", "fica", 1);
    Linha("X*BDE*LANGUAGE", "3", 2);
    for (const auto& [nome, valor, ordem] : c.linhas) Linha(nome, valor, ordem);
    // Parameters from before the hand-over must disappear: the rows replace the list instead of
    // adding to it, so the case without rows expects an empty text.
    Data_Base().Params().SetText("DESIGN=fica?\nLANGUAGE=3");

    DBSync(conexao);

    EXPECT_EQ(Data_Base().Params().Text(), c.parametros);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), c.idioma);
    EXPECT_EQ(Data_Base().Handle(), conexao);
    // The asterisks are literal in this pattern; the percent sign is its wildcard.
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
    // Rows that do not begin with the prefix are neither read nor deleted.
    EXPECT_EQ(Linhas("name in ('OUTRA', 'X*BDE*LANGUAGE')"), 2);
}

// The second case inserts its rows as 3, 1, 2 and expects them back as 1, 2, 3. In the third,
// removing both prefixes from "*BDE*USER*BDE* NAME" leaves "USER NAME". A language that is
// missing, empty or not a number selects 1, while the parameter text keeps the value as it was
// stored.
INSTANTIATE_TEST_SUITE_P(
    Biblioteca, HandOver,
    ::testing::Values(
        CasoSessao{"NoRows", {}, "", 1},
        CasoSessao{"ReadInOrderOfNValue",
                   {{"*BDE*USER NAME", "DEMO", 3},
                    {"*BDE*DEFAULT COMPANY", "12", 1},
                    {"*BDE*SERVER NAME", "demo.db", 2}},
                   "DEFAULT COMPANY=12\nSERVER NAME=demo.db\nUSER NAME=DEMO\n",
                   1},
        CasoSessao{"PrefixRemovedTwice", {{"*BDE*USER*BDE* NAME", "DEMO", 1}}, "USER NAME=DEMO\n", 1},
        CasoSessao{"Spanish", {{"*BDE*LANGUAGE", "2", 1}}, "LANGUAGE=2\n", 2},
        CasoSessao{"English", {{"*BDE*LANGUAGE", "3", 1}}, "LANGUAGE=3\n", 3},
        CasoSessao{"NotANumberIsPortuguese", {{"*BDE*LANGUAGE", "abc", 1}}, "LANGUAGE=abc\n", 1},
        CasoSessao{"EmptyIsPortuguese", {{"*BDE*LANGUAGE", "", 1}}, "LANGUAGE=\n", 1}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Biblioteca, AnotherHandOverClosesTheSessionsOpenQueriesAndResetsTheLanguage) {
    Linha("*BDE*LANGUAGE", "2", 1);
    // This takes the language row and deletes it, so the second hand-over finds none and must
    // return from 2 to 1.
    DBSync(conexao);
    data::Query consulta(&Data_Base());
    consulta.SQL().Add("select 1 from dual");
    consulta.Open();

    // Even the same session handed over again closes the query opened on it, while the database
    // ends up connected.
    DBSync(conexao);

    EXPECT_FALSE(consulta.Active());
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), 1);
    EXPECT_TRUE(Data_Base().Connected());
}

TEST_F(Biblioteca, HandOverWithoutASessionFailsAndLeavesTheRows) {
    Linha("*BDE*LANGUAGE", "2", 1);
    // The failure must come before anything is deleted, so the row is still there for a later
    // hand-over.
    EXPECT_THROW(DBSync(nullptr), std::exception);
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 1);
}

// The rows taken are gone for good: the hand-over leaves the host's session with nothing to commit,
// and a later rollback of the host does not bring them back.
TEST_F(Biblioteca, HandOverCommitsTheDeleteOfTheRowsItTook) {
    Linha("*BDE*USER NAME", "DEMO", 1);
    Linha("*BDE*LANGUAGE", "2", 2);

    DBSync(conexao);

    EXPECT_FALSE(conexao->inTransaction());
    // If the delete were still pending, this rollback would bring both rows back and the count
    // below would be 2.
    conexao->rollback();
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
    EXPECT_EQ(Data_Base().Params().Text(), "USER NAME=DEMO\nLANGUAGE=2\n");
}

struct CasoRelogio {
    const char* nome;
    qint64 diferenca;  // local minus server, seconds
    bool mostra;
};
void PrintTo(const CasoRelogio& c, std::ostream* os) {
    *os << c.nome;
}

class ClockCheck : public Biblioteca, public ::testing::WithParamInterface<CasoRelogio> {};

TEST_P(ClockCheck, ModalScreenIsShownOnlyWithinAnEighthOfADay) {
    const CasoRelogio& c = GetParam();
    DBSync(conexao);
    Relogios(c.diferenca);
    int mostrada = 0;
    // A handler for the screen is registered just for the cases that expect it; the others expect
    // a warning with a single OK button.
    if (c.mostra)
        dialogs.OnModal("TF_Tela", [&](ui::Form&) {
            ++mostrada;
            return ui::mrOk;
        });
    F_Tela = new TF_Tela(&ui::Application::Instance());
    // ExibeFormulario clears F_Tela, so a separate pointer that turns null on destruction is
    // needed to tell a freed screen from one merely forgotten.
    QPointer<TF_Tela> tela = F_Tela;

    ExibeFormulario(F_Tela, true);

    EXPECT_EQ(mostrada, c.mostra ? 1 : 0);
    EXPECT_EQ(dialogs.Texts(), c.mostra ? QStringList() : QStringList{kAvisoRelogio});
    if (!c.mostra) {
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->buttons, ui::MsgDlgButtons{ui::mbOK});
    }
    // Freed either way, and the variable no longer points at it.
    EXPECT_TRUE(tela.isNull());
    EXPECT_EQ(F_Tela, nullptr);
}

// An eighth of a day is 3 hours, or 10800 seconds. The limit itself is accepted: 10800 passes and
// 10801 is refused, with the local clock ahead or behind.
INSTANTIATE_TEST_SUITE_P(Biblioteca, ClockCheck,
                         ::testing::Values(CasoRelogio{"Same", 0, true},
                                           CasoRelogio{"LocalAheadByExactlyAnEighth", 3 * 3600, true},
                                           CasoRelogio{"LocalBehindByExactlyAnEighth", -3 * 3600, true},
                                           CasoRelogio{"LocalAheadByAnEighthAndASecond", 3 * 3600 + 1, false},
                                           CasoRelogio{"LocalBehindByAnEighthAndASecond", -3 * 3600 - 1,
                                                       false},
                                           CasoRelogio{"DayApart", 86400, false}),
                         [](const auto& info) { return std::string(info.param.nome); });

// The database's dates carry no zone: the same reading on both clocks is the same time, whatever
// zone each QDateTime is labelled with.
TEST_F(Biblioteca, ClocksAreComparedByTheirReading) {
    DBSync(conexao);
    const QDate dia(2026, 3, 10);
    const QTime hora(14, 30, 0);
    RelogioServidor = [&] { return QDateTime(dia, hora, Qt::UTC); };
    // As instants, 14:30 in UTC and 14:30 four hours east of it lie 14400 seconds apart, beyond
    // the 10800 allowed. The screen appears because the date and time are compared as written.
    RelogioLocal = [&] { return QDateTime(dia, hora, QTimeZone(4 * 3600)); };
    int mostrada = 0;
    dialogs.OnModal("TF_Tela", [&](ui::Form&) {
        ++mostrada;
        return ui::mrOk;
    });
    F_Tela = new TF_Tela(&ui::Application::Instance());
    ExibeFormulario(F_Tela, true);
    EXPECT_EQ(mostrada, 1);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(Biblioteca, ModelessScreenIgnoresTheClockAndStaysAliveUntilUnload) {
    DBSync(conexao);
    // A day apart, a difference that keeps a modal screen from being shown.
    Relogios(86400);
    F_Tela = new TF_Tela(&ui::Application::Instance());
    QPointer<TF_Tela> tela = F_Tela;

    ExibeFormulario(F_Tela, false);

    EXPECT_TRUE(dialogs.Calls().empty());
    ASSERT_FALSE(tela.isNull());
    EXPECT_EQ(F_Tela, tela.data());
    EXPECT_TRUE(tela->Visible());
    // LibExit leaves an open modeless screen alone; FinalizaBiblioteca is the step that destroys
    // it.
    LibExit();
    EXPECT_FALSE(tela.isNull());
    // Its code goes with the library: unloading frees it.
    FinalizaBiblioteca();
    EXPECT_TRUE(tela.isNull());
}

// With the computer's own clock, the server's time is read through the handed-over session.
TEST_F(Biblioteca, ServerTimeComesFromTheSession) {
    // No clock is replaced for the first screen, so the time read through the session has to agree
    // with the computer's.
    DBSync(conexao);
    dialogs.OnModal("TF_Tela", [](ui::Form&) { return ui::mrOk; });
    F_Tela = new TF_Tela(&ui::Application::Instance());
    ExibeFormulario(F_Tela, true);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::Modal).size(), 1u);

    // Moves the local clock 36000 seconds ahead, well over the 10800 allowed, while the server's
    // time still comes from the session. The second screen gives way to the warning.
    RelogioLocal = [] { return rtl::AgoraLocal().addSecs(10 * 3600); };
    F_Tela = new TF_Tela(&ui::Application::Instance());
    ExibeFormulario(F_Tela, true);
    EXPECT_EQ(dialogs.Texts(), QStringList{kAvisoRelogio});
}

// Both modes read the server's time first, so neither shows anything before the hand-over.
TEST_F(Biblioteca, NoScreenBeforeTheHandOver) {
    // Nothing has called DBSync here, so reading the server's time throws in both modes.
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        F_Tela = new TF_Tela(&ui::Application::Instance());
        QPointer<TF_Tela> tela = F_Tela;
        EXPECT_THROW(ExibeFormulario(F_Tela, modal), std::exception);
        EXPECT_TRUE(dialogs.Calls().empty());
        // The check allows for a screen that is already gone after the exception. One that remains
        // must be hidden, and is freed before the next mode creates its own.
        if (tela) {
            EXPECT_FALSE(tela->Visible());
            tela->Free();
        }
    }
}

TEST_F(Biblioteca, ErrorDialogHandlesTheApplicationsExceptionsFromHandOverToLibExit) {
    DBSync(conexao);
    QStringList mostradas;
    dialogs.OnModal("TF_Erro", [&](ui::Form& f) {
        mostradas << f.ClassName();
        return ui::mrOk;
    });
    // Passes an exception straight to the application's handler, which must answer with the error
    // dialog.
    ui::Application::Instance().HandleException(rtl::Exception("falhou"));
    EXPECT_EQ(mostradas, QStringList{"TF_Erro"});

    // The handler must go together with the dialog that LibExit frees, or a later exception would
    // reach a destroyed form.
    LibExit();
    EXPECT_FALSE(ui::Application::Instance().OnException);
}

TEST_F(Biblioteca, LibExitFreesTheLibraryObjects) {
    DBSync(conexao);
    // The objects are noted before LibExit because it also clears the globals; afterwards both the
    // destruction and the null variables can be checked.
    const std::vector<QPointer<ui::Component>> liberados{F_PesquisaGlobal, F_PesquisaGlobal2,
                                                         F_PesquisaGlobal5, F_Erro, DataModule_Library};
    QPointer<TF_PesquisaGlobal5Report> relatorio = F_PesquisaGlobal5Report;

    LibExit();

    for (const auto& objeto : liberados) EXPECT_TRUE(objeto.isNull());
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    // The report lookup stays with the application object until the library is unloaded.
    ASSERT_FALSE(relatorio.isNull());
    EXPECT_EQ(F_PesquisaGlobal5Report, relatorio.data());
    FinalizaBiblioteca();
    EXPECT_TRUE(relatorio.isNull());
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    // With the data module gone there is no database to refer to, so the call throws.
    EXPECT_THROW(Data_Base(), std::exception);
    // The host's session lives on with the host.
    EXPECT_EQ(conexao.use_count(), 1);
}

}  // namespace
