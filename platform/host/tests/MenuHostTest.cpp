// The host's menu: every entry opens its screen on the demo installation with the demo's rows, as a clerk
// finds them there (after the search the screen asks for), and leaves its picture; --help lists the menu.
// The screens the host creates are opened here on the host's own copy of the units, as the host program
// does; the program itself runs every entry without a display.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "platform/data/Field.h"
#include "platform/host/MenuHost.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"
#include "sales/orders/U_DigitacaoPedido.h"

using namespace ui::testing;

namespace {

// The keys a dataset lists, by a column.
QStringList Chaves(data::Dataset& q, const char* coluna) {
    QStringList chaves;
    // The walk moves the dataset's own cursor and leaves it past the last row, so a caller that
    // needs a current row must position it again. No rows give an empty list, and a key repeated
    // in the dataset is repeated here.
    for (q.First(); !q.Eof(); q.Next()) chaves << q.FieldByName(QLatin1String(coluna))->AsString();
    return chaves;
}

// Finds a screen by its type among the application's components, for a step that has no form
// variable to hand. Hidden forms are passed over, so a screen that exists but was not shown does
// not count. The first visible match wins; null means none, and the caller asserts on it before
// use.
template <class T>
T* Tela() {
    for (ui::Component* c : ui::Application::Instance().Components())
        if (auto* t = dynamic_cast<T*>(c); t && t->Visible()) return t;
    return nullptr;
}

// GoogleTest builds a new fixture for each test, so each one starts on its own in-memory
// connection, and nothing a test writes there reaches the next.
class MenuDoHost : public UiTest {
  protected:
    MenuDoHost() : conexao(hostdb::Connection::openMemory(true)) {}
    void SetUp() override {
        UiTest::SetUp();
        // The host's login leaves the session on company 1.
        conexao->execute(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
    }
    // Handed to TelasDoHost by the tests, so the screens work on the very session on which SetUp
    // chose the company and the rights.
    std::shared_ptr<hostdb::Connection> conexao;
};

// One row of the menu table. The step returns its two lists through parameters because ASSERT_*
// can stand only in a function that returns void; a failed one leaves the step, not the loop that
// called it.
struct CasoMenu {
    const char* menu;
    // What the clerk does on the screen and the demo rows it then shows: the keys found, the keys expected.
    std::function<void(QStringList& achadas, QStringList& esperadas)> passo;
};

// The loop below the table does what is common to the cases: look up the entry, open it, run the
// step, compare the keys, then take the picture. A step runs after its screen is open, so the form
// variables it reads are expected to be set by then.
TEST_F(MenuDoHost, EachEntryTheHostCreatesOpensItsScreenWithTheDemosRows) {
    const CasoMenu casos[] = {
        {"pedidos",
         [](QStringList& achadas, QStringList& esperadas) {
             // The list starts empty; "Localiza" lists today's orders of company 1.
             TF_DigitacaoPedido* t = F_DigitacaoPedido;
             ASSERT_NE(t, nullptr);
             UserClick(*t->B_Localiza);
             achadas = Chaves(*t->MainTable, "NUMERO_PEDIDO");
             esperadas = {"1002", "1003", "1005"};
         }},
        {"notas-entrada",
         [](QStringList& achadas, QStringList& esperadas) {
             // The open notes of the last 60 days show at once.
             ASSERT_NE(F_Nota_Entrada_Novo, nullptr);
             achadas = Chaves(F_Nota_Entrada_Novo->Q_Nota_Entrada, "SEQUENCIAL_NOTA_ENTRADA");
             esperadas = {"18001"};
         }},
        {"titulos-pagar",
         [](QStringList& achadas, QStringList& esperadas) {
             TF_Titulo_Pagar* t = F_Titulo_Pagar;
             ASSERT_NE(t, nullptr);
             UserClick(*t->CheckBox3);
             UserClick(*t->B_Pesquisa);
             achadas = Chaves(t->Q_TituloPagar, "SEQUENCIAL_TITULO_PAGAR");
             esperadas = {"17001", "17002", "17005"};
         }},
        {"titulos-receber",
         [](QStringList& achadas, QStringList& esperadas) {
             TF_Titulo_Receber_Novo* t = F_Titulo_Receber_Novo;
             ASSERT_NE(t, nullptr);
             // Set rather than clicked, so all three boxes are on for the search whatever state
             // the screen opened them in; a click would flip them.
             for (ui::CheckBox* c : {t->CheckBox1, t->CheckBox2, t->CheckBox3}) c->SetChecked(true);
             UserClick(*t->B_Pesquisa);
             achadas = Chaves(t->Q_Titulo_Receber, "CHAVE");
             esperadas = {"25300", "25301"};
         }},
        {"recebimento",
         [](QStringList& achadas, QStringList& esperadas) {
             // The open titles of the client of settlement 16501.
             TF_Recebimento_Titulo* t = Tela<TF_Recebimento_Titulo>();
             ASSERT_NE(t, nullptr);
             t->ComboBox1->SetItemIndex(2);
             // The handler is called by hand with the combo box as sender, after the index is set,
             // so that the screen has reacted to the choice before the number is typed.
             t->ComboBox1Change(*t->ComboBox1);
             UserType(*t->Edit2, QStringLiteral("16501"));
             // Takes the focus out of Edit2, as a clerk does on moving on, so the number has been
             // entered and its field left before the button is pressed.
             UserFocus(*t->Edit_Mes);
             UserClick(*t->b_executa);
             // This screen is judged by the client name it shows rather than by keys, so the
             // caption travels as a list of one. The count of open titles is checked apart, and
             // exactly.
             achadas = QStringList{t->Label2->Caption()};
             esperadas = {"EMPORIO VALE VERDE LTDA"};
             EXPECT_EQ(t->Q_Titulo_Aberto.RecordCount(), 2);
         }},
        {"instrucoes",
         [](QStringList& achadas, QStringList& esperadas) {
             // The open titles instructions may be given for.
             TF_Instrucao_Titulo* t = F_Instrucao_Titulo;
             ASSERT_NE(t, nullptr);
             // Reduces the query to one word: "títulos" needs it both open and holding a row.
             // Otherwise "nenhum" goes into the list and shows up in the failure message. Active
             // is tested first, so a closed query is not asked for its count.
             achadas = QStringList{t->Q_Titulo.Active() && t->Q_Titulo.RecordCount() > 0 ? "títulos" : "nenhum"};
             esperadas = {"títulos"};
         }},
    };
    for (const CasoMenu& c : casos) {
        SCOPED_TRACE(c.menu);
        const host::EntradaMenu* entrada = host::EntradaDoMenu(QLatin1String(c.menu));
        ASSERT_NE(entrada, nullptr);
        EXPECT_TRUE(entrada->plugin.isEmpty()) << "the host creates it";
        // Lives for one turn of the loop, so its destructor runs before the next entry is opened
        // and each case starts with its own TelasDoHost.
        host::TelasDoHost telas(conexao);
        telas.Abre(*entrada, false);
        QStringList achadas, esperadas;
        c.passo(achadas, esperadas);
        // Each expected key must be among those found, but further rows are allowed: 1002, 1003,
        // 1005 and 1007 would pass for "pedidos", while 1002 and 1005 alone would fail on 1003.
        for (const QString& e : esperadas) EXPECT_TRUE(achadas.contains(e)) << e.toStdString() << " in " << achadas.join(',').toStdString();
        ui::Form* tela = nullptr;
        // Finds the form again by the class name the menu entry gives, which ties the visible
        // screen to the entry and not just to the variable the step used. Without a match the
        // pointer stays null and the case fails before the picture.
        for (ui::Component* comp : ui::Application::Instance().Components())
            if (auto* f = dynamic_cast<ui::Form*>(comp); f && f->Visible() && f->ClassName() == entrada->classe) tela = f;
        ASSERT_NE(tela, nullptr);
        EXPECT_TRUE(tela->RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("HostMenu_%1.png").arg(entrada->nome))));
    }
}

// "Importa XML" of the register the menu opens: the entry dialog where the clerk types the key.
TEST_F(MenuDoHost, TheXmlImportEntryOpensTheEntryDialogOfTheRegister) {
    bool aberto = false;
    // Registered before the entry is opened, because the dialog is answered while Abre is still
    // running. The handler plays the clerk; if the dialog never appears, aberto stays false and
    // the test fails below.
    dialogs.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form& f) {
        // Compares addresses, not classes: the dialog shown must be the one the open register
        // holds. The register is tested for null before its member is read.
        aberto = F_Nota_Entrada_Novo != nullptr && static_cast<ui::Form*>(F_Nota_Entrada_Novo->Dados_XML) == &f;
        EXPECT_TRUE(f.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("HostMenu_importa-xml.png"))));
        return int(ui::mrCancel);
    });
    {
        // The inner block ends the life of telas before the checks that follow, and the second of
        // them relies on that: the register's variable must be null again once telas is destroyed.
        host::TelasDoHost telas(conexao);
        telas.Abre(*host::EntradaDoMenu(QStringLiteral("importa-xml")), true);
    }
    EXPECT_TRUE(aberto);
    EXPECT_EQ(F_Nota_Entrada_Novo, nullptr) << "the register the entry opened is gone";
}

// The program: --help lists every entry, and each entry opens its screen without a display, which it renders
// beside the installation (the pictures are kept in the test output).
class ProgramaMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        banco = pasta.filePath(QStringLiteral("demo.db"));
        // The connection is a temporary, let go at the end of the statement, so the fixture holds
        // no handle on the file when the program opens it.
        hostdb::Connection::open(banco, true)->commit();
    }
    // Runs the host program to its end, returning its standard output and leaving its error output
    // in erros. Each call overwrites erros, so a test must check it before the next run.
    QString Roda(const QStringList& argumentos, int& rc, bool semDisplay = true) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the program finds no display and no preset Qt platform, even
        // when the tests run on a desktop.
        if (semDisplay)
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(CORVANA_HOST_PROGRAM), argumentos);
        EXPECT_TRUE(p.waitForFinished(120000));
        // After a crash the exit code means nothing, so -1 stands in for it and cannot pass for
        // the 0 or 1 the tests expect.
        rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        erros = QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QTemporaryDir pasta;
    QString banco, erros;
};

TEST_F(ProgramaMenu, HelpListsTheMenu) {
    int rc = -1;
    const QString ajuda = Roda({QStringLiteral("--help")}, rc);
    EXPECT_EQ(rc, 0);
    // The two spaces before and the one after make the match a whole menu line's start: "pedidos"
    // inside a longer word does not count, and "notas-faturadas" must appear together with its
    // --romaneio argument.
    for (const char* nome : {"faturamento", "notas-faturadas --romaneio N", "nota-avulsa", "notas-fiscais", "pedidos",
                             "notas-entrada", "importa-xml", "titulos-pagar", "titulos-receber", "recebimento", "instrucoes"})
        EXPECT_TRUE(ajuda.contains(QStringLiteral("  ") + QLatin1String(nome) + QLatin1Char(' '))) << nome;
    // The titles carry accents and are UTF-8 in this source, hence fromUtf8; the plain ASCII entry
    // names above can go through QLatin1String.
    for (const char* tela : {"Digitação Pedido Venda", "Notas Entrada", "Títulos a Pagar", "Títulos a Receber",
                             "Liquidação de Títulos", "Instruções de Cobrança", "Notas Faturadas"})
        EXPECT_TRUE(ajuda.contains(QString::fromUtf8(tela))) << tela;
    EXPECT_TRUE(ajuda.contains(QStringLiteral("--menu")));
}

TEST_F(ProgramaMenu, EveryEntryOpensItsScreen) {
    const struct {
        QStringList argumentos;
        const char* imagem;
    } casos[] = {
        {{"--menu", "pedidos"}, "F_DigitacaoPedido.png"},
        {{"--menu", "notas-entrada"}, "F_Nota_Entrada_Novo.png"},
        {{"--menu", "importa-xml"}, "F_Dados_XML_Novo.png"},
        {{"--menu", "titulos-pagar"}, "F_Titulo_Pagar.png"},
        {{"--menu", "titulos-receber"}, "F_Titulo_Receber_Novo.png"},
        {{"--menu", "recebimento"}, "F_Recebimento_Titulo.png"},
        {{"--menu", "instrucoes"}, "F_Instrucao_Titulo.png"},
        {{"--menu", "notas-faturadas", "--romaneio", "6101"}, "F_Nota_Faturada-romaneio6101.png"},
        {{"--menu", "faturamento"}, "F_Faturamento.png"},
        {{"--menu", "nota-avulsa"}, "F_Nota_Avulsa.png"},
        {{"--menu", "notas-fiscais"}, "F_NotasFiscais.png"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.imagem);
        int rc = -1;
        const QString saida = Roda(QStringList{QStringLiteral("--db"), banco} + c.argumentos, rc);
        ASSERT_EQ(rc, 0) << erros.toStdString();
        const QString png = pasta.filePath(QLatin1String(c.imagem));
        // The output must be the picture's path and nothing more, apart from surrounding white
        // space, so any further line printed there fails the case.
        EXPECT_EQ(saida.trimmed(), png);
        EXPECT_FALSE(QImage(png).isNull());
        const QString destino = QDir(OutputDir()).filePath(QStringLiteral("HostMenuPrograma_") + QLatin1String(c.imagem));
        // QFile::copy does not overwrite, so a picture left by an earlier run would make the copy
        // fail. The copy itself is needed because pasta is deleted with the fixture.
        QFile::remove(destino);
        EXPECT_TRUE(QFile::copy(png, destino));
        // The session rows were the library's (or the host's copy's) to take.
        EXPECT_EQ(hostdb::Connection::open(banco, false)
                      ->selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA.VELDA_SESSION WHERE NAME LIKE '*BDE*%'"))
                      .toInt(),
                  0);
    }
}

// Three refusals, each with exit code 1 and a message that names its reason: an entry the menu
// lacks, an entry without the argument it needs, and an option that cannot go with --menu.
TEST_F(ProgramaMenu, AnUnknownEntryOrAMissingListIsRefused) {
    int rc = -1;
    Roda({QStringLiteral("--db"), banco, QStringLiteral("--menu"), QStringLiteral("contabilidade")}, rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(erros.contains(QStringLiteral("the host's menu has no entry \"contabilidade\""))) << erros.toStdString();
    Roda({QStringLiteral("--db"), banco, QStringLiteral("--menu"), QStringLiteral("notas-faturadas")}, rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(erros.contains(QStringLiteral("--menu notas-faturadas needs --romaneio"))) << erros.toStdString();
    Roda({QStringLiteral("--db"), banco, QStringLiteral("--menu"), QStringLiteral("pedidos"), QStringLiteral("--call"),
          QStringLiteral("executa_faturamento")},
         rc);
    EXPECT_EQ(rc, 1);
    EXPECT_TRUE(erros.contains(QStringLiteral("--menu takes no --call"))) << erros.toStdString();
}

}  // namespace
