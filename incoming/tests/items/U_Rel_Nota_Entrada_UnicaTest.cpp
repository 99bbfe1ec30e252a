// The single-note report "Nota de Entrada" from the register: its parameter screen shows the note and
// its company, refuses a missing or unknown destination with the focus on it, previews, and prints
// only after the print dialog; the report carries the note's values and its items with average cost.

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/U_PesquisaGlobal2.h"
#include "core/U_Preview.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/items/U_Rel_Nota_Entrada_Unica.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// Keeps the register open on note 28860 for both tests, with a search form published in
// F_PesquisaGlobal2 and exceptions that reach the application gathered in erros. A test passes its
// steps to Abre, which runs them while the parameter screen is modal.
class RelNotaEntradaUnica : public RegistroEntradaDemo {
  protected:
    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        // The fixture owns the search form and the global merely points to it, so a test can move
        // this form's Query while the lookup dialog is open.
        pesquisa = std::make_unique<TF_PesquisaGlobal2>(nullptr);
        F_PesquisaGlobal2 = pesquisa.get();
        // The handler captures this fixture, so it must be taken off again in TearDown before the
        // fixture is destroyed.
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        };
        AbreRegistroTodasSituacoes(registro);
        // The report is asked for from the register's current row, so every test needs the cursor
        // on this note before calling Abre.
        ASSERT_TRUE(registro->Q_Nota_Entrada.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 28860));
    }
    void TearDown() override {
        ui::Application::Instance().OnException = nullptr;
        textprint::DefinePastaSaida(QString());
        // The global is cleared before the form is freed, so it never points to a destroyed form.
        F_PesquisaGlobal2 = nullptr;
        pesquisa.reset();
        RegistroEntradaDemo::TearDown();
    }
    // The register's action with the parameter screen driven by `passos`.
    void Abre(const std::function<void(TF_Rel_Nota_Entrada_Unica&)>& passos) {
        // The steps' expectations live inside the modal handler. If the screen never opened they
        // would not run and the test would pass without checking anything, so the flag is verified
        // after the click.
        bool mostrou = false;
        dialogs.OnModal(QStringLiteral("TF_Rel_Nota_Entrada_Unica"), [&](ui::Form& f) {
            mostrou = true;
            passos(static_cast<TF_Rel_Nota_Entrada_Unica&>(f));
            // Returning a modal result closes the screen once the steps have run, which lets the
            // click below return.
            return int(ui::mrCancel);
        });
        registro->BtnImprime1Click(*registro);
        EXPECT_TRUE(mostrou);
        EXPECT_EQ(F_Rel_Nota_Entrada_Unica, nullptr) << "released";
    }
    // Deleting is a step of its own so that an empty text leaves the field blank. The focus stays
    // in the edit afterwards, so whatever runs on leaving the field waits until the focus moves.
    static void Digita(ui::Control& edit, const QString& texto) {
        UserFocus(edit);
        PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        PressKey(edit, Qt::Key_Delete);
        if (!texto.isEmpty()) UserType(edit, texto);
    }
    std::unique_ptr<TF_PesquisaGlobal2> pesquisa;
    QStringList erros;
};

TEST_F(RelNotaEntradaUnica, AMissingOrUnknownDestinationIsRefusedWithTheFocusOnIt) {
    Abre([&](TF_Rel_Nota_Entrada_Unica& d) {
        EXPECT_EQ(d.NotaEntrada->Text(), QStringLiteral("28860"));
        EXPECT_EQ(d.EmpresaOrigemID->Text(), QStringLiteral("1"));
        EXPECT_EQ(d.EmpresaOrigemNome->Text(), QStringLiteral("Frigorifico Demonstracao Ltda"));
        // The folder may not exist yet, and the PNG is written straight into it.
        QDir().mkpath(OutputDir());
        EXPECT_TRUE(
            d.RenderToPng(QDir(OutputDir()).filePath(QStringLiteral("incoming_rel_nota_entrada_unica.png"))));
        ExpectCleanLayout(d);
        struct Caso {
            const char* destino;
            const char* mensagem;
            ui::TMsgDlgType tipo;
            const char* nome;
        };
        // A blank code is an error and an unknown company a warning; in both cases the company
        // name must end up blank. The messages go through fromUtf8 because one has an accented
        // letter, while the codes and names are plain ASCII.
        const Caso casos[] = {
            {"", "A empresa destino deve ser informada!", ui::mtError, ""},
            {"99", "A empresa 99 não existe.", ui::mtWarning, ""},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.destino);
            // Without clearing, the second case would still see the two messages of the first and
            // the exact comparison below would fail.
            dialogs.ClearCalls();
            Digita(*d.EmpresaDestinoID, QLatin1String(c.destino));
            // Each button refuses alike; no preview and no print dialog is asked for.
            for (ui::SpeedButton* b : {d.B_Visualiza, d.B_Imprime}) {
                UserClick(*b);
                EXPECT_EQ(d.ActiveControl(), d.EmpresaDestinoID);
            }
            // One message per button gives two. Comparing the whole list also catches an extra
            // message, for instance one shown a second time when the field loses the focus.
            EXPECT_EQ(dialogs.Texts(), QStringList(2, QString::fromUtf8(c.mensagem)));
            EXPECT_EQ(dialogs.LastMessage()->type, c.tipo);
            EXPECT_EQ(d.EmpresaDestinoNome->Text(), QLatin1String(c.nome));
        }
        // Not a number: the conversion error, and the destination stays not valid.
        Digita(*d.EmpresaDestinoID, QStringLiteral("2x"));
        // Moving the focus away is what makes the screen try to read "2x" as a number.
        UserFocus(*d.NotaEntrada);
        // The list is never emptied in this test, so a count of one also proves that the blank and
        // the unknown destination raised no exception.
        EXPECT_EQ(erros.size(), 1);
        EXPECT_FALSE(d.EmpresaDestinoValida);
        // The lookup fills the code and runs the exit.
        dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal2"), [&](ui::Form&) {
            // The search query's columns are found by their displayed titles, hence the accent and
            // the space in the name. Standing on company 2 and returning mrOk acts as the user's
            // choice.
            EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Código Empresa"), 2));
            return int(ui::mrOk);
        });
        // The field still holds "2x" here, so the "2" expected next can come only from the lookup.
        UserClick(*d.BtnPesquisaEmpresaDestino);
        EXPECT_EQ(d.EmpresaDestinoID->Text(), QStringLiteral("2"));
        EXPECT_EQ(d.EmpresaDestinoNome->Text(), QStringLiteral("Saboaria Demonstracao S/A"));
        EXPECT_TRUE(d.EmpresaDestinoValida);
    });
}

TEST_F(RelNotaEntradaUnica, ImprimeAsksThePrinterFirstAndVisualizaPreviewsTheNoteWithItsItems) {
    // Another entry of the alcatra in the company, and one in another company that does not count.
    data::Query q(&Data_Base());
    // The other company's price of 100 lies far from the 41.5 of company 1, so wrongly counting it
    // would visibly shift the average cost on the report.
    q.SQL().SetText(
        QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
                       "NOTA_ENTRADA, CODIGO_FORNECEDOR, "
                       "SITUACAO) VALUES (28870, 1, 28870, 28860, 'F'), (28871, 2, 28871, 28860, 'F')"));
    q.ExecSQL();
    q.SQL().SetText(
        QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
                       "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                       "CODIGO_ALMOXARIFADO, VALOR_UNITARIO) VALUES (28870, 28870, 9102, 9750, 41.5), "
                       "(28871, 28871, 9102, 9750, 100)"));
    q.ExecSQL();
    conexao->commit();

    QTemporaryDir pasta;
    // Print output goes to a fresh temporary folder, so counting its PDF files counts what was
    // printed. The folder is deleted at the end of the test.
    textprint::DefinePastaSaida(pasta.path());
    // Declared outside the steps because the pages are examined after the preview and the
    // parameter screen have closed.
    std::unique_ptr<report::Document> previa;
    Abre([&](TF_Rel_Nota_Entrada_Unica& d) {
        Digita(*d.EmpresaDestinoID, QStringLiteral("2"));
        // The print dialog cancelled: nothing printed, no message.
        dialogs.CancelPrint();
        UserClick(*d.B_Imprime);
        // The destination is valid by now, so an empty folder here is due to the cancelled print
        // dialog and not to a refusal.
        EXPECT_TRUE(QDir(pasta.path()).entryList({"*.pdf"}).isEmpty());
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        EXPECT_TRUE(erros.isEmpty());
        // Confirmed: printed.
        dialogs.AnswerPrint();
        UserClick(*d.B_Imprime);
        EXPECT_EQ(QDir(pasta.path()).entryList({"*.pdf"}).size(), 1);

        dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form& f) {
            auto* r = static_cast<TF_Preview&>(f).Viewer()->GetReport();
            // The document is generated while the preview is still open, since the report is
            // reached through its viewer. With no report, previa stays null and the assertion
            // after Abre stops the test.
            if (r) previa = std::make_unique<report::Document>(r->Generate());
            return int(ui::mrCancel);
        });
        UserClick(*d.B_Visualiza);
    });
    ASSERT_TRUE(previa);
    ASSERT_EQ(previa->PageCount(), 1) << "the body prints once";
    previa->PageImage(0, 80).save(
        QDir(OutputDir()).filePath(QStringLiteral("incoming_relatorio_nota_entrada_unica.png")));
    // The list's contains compares whole entries, so "28860" must be a text of its own on the page
    // and not part of a longer one.
    const QStringList textos = previa->PageTexts(0);
    // Read from the register's current row, which is still the note that was printed, so the
    // expected date follows the demo data.
    const QDate entrada =
        registro->Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
    for (const QString& t :
         {QStringLiteral("Nota de Entrada"), QStringLiteral("Número"), QStringLiteral("28860"),
          QStringLiteral("Empresa Origem"), QStringLiteral("Empresa Destino"), QStringLiteral("Entrada"),
          entrada.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Emissão"),
          QStringLiteral("Total dos Itens"), QStringLiteral("Total da Nota"), QStringLiteral("9.228,50"),
          QStringLiteral("M A T E R I A I S"), QStringLiteral("C.Médio (R$)"),
          // Items in entry order, codes in their masks, the alcatra's average over company 1 only.
          QStringLiteral("09101"), QStringLiteral("PICANHA BOVINA RESFRIADA"), QStringLiteral("9750"),
          QStringLiteral("120,00"), QStringLiteral("5.148,00"), QStringLiteral("09102"),
          QStringLiteral("40,00"), QStringLiteral("09103"), QStringLiteral("1.000,50"),
          QStringLiteral("40,02")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
    // A missing code would give index -1 and could satisfy the comparison; the loop above has
    // already established that the three codes are there.
    EXPECT_LT(textos.indexOf(QStringLiteral("09101")), textos.indexOf(QStringLiteral("09102")));
    EXPECT_LT(textos.indexOf(QStringLiteral("09102")), textos.indexOf(QStringLiteral("09103")));
    // Origin 1, destination 2.
    const int destino = textos.indexOf(QStringLiteral("Empresa Destino"));
    // Relies on the value being the text right after its label. value() gives an empty string when
    // the index is past the end, so a missing text fails the check and does not crash.
    EXPECT_EQ(textos.value(destino + 1), QStringLiteral("2"));
}

}  // namespace
