/*
 * Runs print jobs from Abrir to Fechar and checks what they leave behind: files in the output
 * directory, the Trabalho given to the observer, and the errors raised. The RDprintJob tests share
 * the fixture's temporary directory and its fechados list, while the plain TEST cases set the
 * output folder and hooks for themselves. Folder and hooks are global state, so what one test sets
 * stays in force until it is cleared. Later groups check file naming, port mapping, PDF drawing,
 * line spacing and the print queue count without going through a whole job each time.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Desenho.h"
#include "platform/textprint/Preview.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"
#include "platform/textprint/tests/RDprintFixture.h"

using namespace textprint;

namespace {

TEST_F(RDprintJob, MultiPageJobGoesToTheOutputDirectory) {
    TRDprint rd;
    rd.Titulo = "Nota 101";
    rd.TamanhoQteLinhas = 10;
    rd.TamanhoQteColunas = 40;
    rd.Abrir();
    EXPECT_EQ(rd.PaginaAtual(), 1);
    rd.Imp(1, 1, "FOLHA 1");
    rd.Novapagina();
    EXPECT_EQ(rd.PaginaAtual(), 2);
    rd.ImpF(2, 5, "FOLHA 2", negrito);
    rd.Fechar();
    EXPECT_FALSE(rd.Aberto());

    // The title gives the base name with its space turned into an underscore; the printer bytes
    // and the text dump share one number.
    EXPECT_EQ(Arquivos(), QStringList({"Nota_101-0001.prn", "Nota_101-0001.txt"}));
    const QByteArray prn = Le(pasta.filePath("Nota_101-0001.prn"));
    // Each page ends in a form feed, the last one included, so two pages give two.
    EXPECT_EQ(prn.count('\f'), 2);
    EXPECT_TRUE(prn.contains("FOLHA 2"));
    const QString dump = QString::fromUtf8(Le(pasta.filePath("Nota_101-0001.txt")));
    EXPECT_TRUE(dump.contains("Pagina 1 (10 linhas x 40 colunas)\n  1|FOLHA 1"));
    // Row 1 of page 2 was never printed, yet the dump still lists it as an empty row.
    EXPECT_TRUE(dump.contains("Pagina 2 (10 linhas x 40 colunas)\n  1|"));
    // Columns count from 1: a text at column 5 has four blanks before it.
    EXPECT_TRUE(dump.contains("  2|    FOLHA 2"));
    ASSERT_EQ(fechados.size(), 1u);
    EXPECT_EQ(fechados[0].paginas.size(), 2u);
    // The closed job stays readable through UltimoTrabalho. The ASSERT ends the test here on null,
    // before the next line dereferences it.
    ASSERT_NE(rd.UltimoTrabalho(), nullptr);
    EXPECT_EQ(rd.UltimoTrabalho()->paginas[1].Texto(2), "    FOLHA 2");

    // A second job never overwrites the first one's files.
    rd.Abrir();
    rd.Imp(1, 1, "OUTRA");
    rd.Fechar();
    // The title is unchanged and number 0001 is taken, so this job moves on to 0002.
    EXPECT_TRUE(Arquivos().contains("Nota_101-0002.prn"));
}

TEST_F(RDprintJob, EachPageKeepsItsCallsAndTellsWhichShareACell) {
    TRDprint rd;
    rd.TamanhoQteLinhas = 10;
    rd.TamanhoQteColunas = 40;
    rd.Acentuacao = SemAcento;
    rd.Abrir();
    rd.Imp(1, 1, "Março");
    rd.ImpF(1, 10, "   12,00", comp17);  // its padding reaches back over nothing printed
    rd.ImpF(1, 12, "AB", negrito);       // over the first characters of the value
    rd.Imp(2, 5, "XYZ");
    rd.Novapagina();
    rd.Imp(1, 1, "OUTRA");
    // Read while the job is still open: TrabalhoAtual gives the pages as they stand, before any
    // Fechar.
    const Trabalho* t = rd.TrabalhoAtual();
    ASSERT_EQ(t->paginas.size(), 2u);
    const auto& c = t->paginas[0].chamadas;
    // An ASSERT, because the checks below index up to c[3].
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].texto, "Março");  // as given, though the page prints "Marco"
    EXPECT_FALSE(c[0].formatada);
    EXPECT_TRUE(c[1].formatada);
    EXPECT_EQ(c[1].fonte, TFonte(comp17));
    // Row and column are compared as one vector so that a failure prints both values.
    EXPECT_EQ((std::vector<int>{c[3].linha, c[3].coluna}), (std::vector<int>{2, 5}));
    EXPECT_EQ(t->paginas[0].TextoEm(1, 1), "Marco");
    // An entry gives row, column and text of the later call, then those of the earlier call it
    // covers. "Março" and "XYZ" touch no other text and add no entry.
    EXPECT_EQ(ChamadasSobrepostas(t->paginas[0]), QStringList{"1,12 \"AB\" over 1,10 \"   12,00\""});
    EXPECT_EQ(t->paginas[1].chamadas.size(), 1u);
    // "OUTRA" sits at 1,1 just as "Março" does on page 1, but calls are compared only within their
    // own page.
    EXPECT_TRUE(ChamadasSobrepostas(t->paginas[1]).isEmpty());
    rd.Cancela();
}

TEST_F(RDprintJob, PagePropertiesAreTakenWhenTheJobOpens) {
    TRDprint rd;
    rd.TamanhoQteLinhas = 72;
    rd.TamanhoQteColunas = 170;
    rd.TamanhoQteLPP = Oito;
    rd.FonteTamanhoPadrao = S20cpp;
    rd.Abrir();
    rd.Imp(1, 1, "X");
    rd.TamanhoQteLinhas = 10;  // too late for this job: it holds a text
    rd.Novapagina();
    const Trabalho* t = rd.TrabalhoAtual();
    EXPECT_EQ(t->formato.linhas, 72);
    EXPECT_EQ(t->formato.lpp, Oito);
    EXPECT_EQ(t->formato.cpi, S20cpp);
    // This page was created after TamanhoQteLinhas became 10, and still gets the 72 rows the job
    // opened with.
    EXPECT_EQ(t->paginas[1].Linhas(), 72);
    EXPECT_EQ(t->paginas[1].Colunas(), 170);
}

TEST_F(RDprintJob, AbandonedJobIsDiscardedByTheNextAbrir) {
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, "INTERROMPIDA");
    // The layout failed here and never called Fechar; the next run opens again.
    rd.Abrir();
    rd.Imp(1, 1, "NOVA");
    rd.Fechar();
    // Only the second job reaches the observer; the abandoned one is dropped without being
    // reported as closed.
    ASSERT_EQ(fechados.size(), 1u);
    EXPECT_EQ(fechados[0].paginas[0].Texto(1), "NOVA");
    // The two files are the .prn and .txt of the second job. The loop below searches both for text
    // carried over from the first.
    EXPECT_EQ(Arquivos().size(), 2);
    for (const QString& a : Arquivos()) EXPECT_FALSE(Le(pasta.filePath(a)).contains("INTERROMPIDA"));
}

TEST_F(RDprintJob, DroppedPagesPrintNothingAndTheJobStillCloses) {
    TRDprint rd;
    rd.Abrir();
    rd.Imp(1, 1, "NOTA 120");
    rd.Novapagina();
    rd.Imp(1, 1, "NOTA 121");
    rd.Novapagina();
    rd.Imp(1, 1, "NOTA 122 RECUSADA");
    // The failed note's pages go; the notes before it still print.
    rd.DescartaPaginasDesde(2);
    // The argument is the first page to drop, counted from 1: of three pages, dropping from 2
    // leaves page 1, which becomes the current page again.
    EXPECT_EQ(rd.PaginaAtual(), 1);
    rd.Fechar();
    ASSERT_EQ(fechados.size(), 1u);
    ASSERT_EQ(fechados[0].paginas.size(), 1u);
    EXPECT_EQ(fechados[0].paginas[0].Texto(1), "NOTA 120");
    EXPECT_TRUE(rd.UltimoImpresso());

    // Every page dropped: the job closes empty and prints nothing.
    rd.Abrir();
    rd.Imp(1, 1, "NOTA 123");
    rd.DescartaPaginasDesde(1);
    rd.Fechar();
    EXPECT_FALSE(rd.UltimoImpresso());
    // Still the two files of the first job: the emptied one added none.
    EXPECT_EQ(Arquivos().size(), 2);
    for (const QString& a : Arquivos()) {
        EXPECT_FALSE(Le(pasta.filePath(a)).contains("121"));
        EXPECT_FALSE(Le(pasta.filePath(a)).contains("123"));
    }
}

TEST_F(RDprintJob, APreviewIsNotAPrintUntilItsButtonPrints) {
    // A hook that does nothing plays the user who looks at the preview and leaves without
    // printing.
    DefineApresentacaoPreview([](TRDprint&, TextPreview&) {});
    TRDprint rd;
    rd.OpcoesPreview.Preview = true;
    rd.Abrir();
    rd.Imp(1, 1, "PREVIEW");
    rd.Fechar();
    EXPECT_FALSE(rd.UltimoImpresso());
    rd.OpcoesPreview.Preview = false;
    // The preview is off now, but the job holds no text, so closing it does not count as a print
    // either.
    rd.Abrir();
    rd.Fechar();
    EXPECT_FALSE(rd.UltimoImpresso());
}

TEST_F(RDprintJob, PrintingWithoutAnOpenJobFails) {
    TRDprint rd;
    EXPECT_THROW(rd.Imp(1, 1, "X"), rtl::Exception);
    EXPECT_THROW(rd.Novapagina(), rtl::Exception);
    EXPECT_THROW(rd.Fechar(), rtl::Exception);
    rd.Abrir();
    rd.Cancela();
    // After Cancela there is no open job, so printing fails just as it did before the first Abrir.
    EXPECT_THROW(rd.ImpF(1, 1, "X", negrito), rtl::Exception);
    EXPECT_TRUE(Arquivos().isEmpty());
}

// One setting of the preview's print button and the state the window must show for it. Invisivel
// expects the button disabled as well as hidden.
struct CasoBotao {
    TBotaoImprimir botao;
    bool habilitado;
    bool visivel;
};

TEST_F(RDprintJob, PreviewShowsPagesAndHonoursThePrintButton) {
    for (const CasoBotao& c : {CasoBotao{Ativo, true, true}, CasoBotao{Inativo, false, true},
                               CasoBotao{Invisivel, false, false}}) {
        // Names the failing case by its enum value, since the same checks run for all three.
        SCOPED_TRACE(int(c.botao));
        TRDprint rd;
        rd.OpcoesPreview.Preview = true;
        rd.OpcoesPreview.BotaoImprimir = c.botao;
        int mostradas = 0;
        // Runs inside Fechar. It captures locals of this pass by reference, and the next pass
        // replaces it before those are used again.
        DefineApresentacaoPreview([&](TRDprint&, TextPreview& janela) {
            ++mostradas;
            auto* b = janela.findChild<QPushButton*>("B_Imprimir");
            // Inside a lambda, ASSERT leaves only the lambda; the rest of the test goes on.
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isEnabled(), c.habilitado);
            // isHidden tells whether the button itself was hidden. isVisible would also be false
            // whenever its window is not on screen.
            EXPECT_EQ(!b->isHidden(), c.visivel);
            EXPECT_EQ(janela.QtdePaginas(), 2);
            janela.findChild<QPushButton*>("B_Ultima")->click();
            EXPECT_EQ(janela.PaginaAtual(), 2);
            EXPECT_FALSE(janela.ImagemAtual().isNull());
        });
        rd.Abrir();
        rd.Imp(1, 1, "A");
        rd.Novapagina();
        rd.Imp(1, 1, "B");
        rd.Fechar();
        // Without this count, a hook that never ran would let the test pass with none of its
        // checks made.
        EXPECT_EQ(mostradas, 1);
    }
    // A preview prints nothing by itself: only its text dump and PDF are left.
    for (const QString& a : Arquivos()) EXPECT_FALSE(a.endsWith(".prn")) << a.toStdString();
    EXPECT_TRUE(Arquivos().contains("preview-0001.pdf"));
}

TEST_F(RDprintJob, PreviewPrintButtonSendsTheJob) {
    TRDprint rd;
    rd.Titulo = "Previa";
    rd.OpcoesPreview.Preview = true;
    // The hook runs during Fechar, so the printed file is expected as soon as Fechar returns.
    DefineApresentacaoPreview([](TRDprint&, TextPreview& janela) { janela.Imprime(); });
    rd.Abrir();
    rd.ImpF(3, 2, "IMPRESSO", expandido);
    rd.Fechar();
    ASSERT_TRUE(Arquivos().contains("Previa-0001.prn"));
    // ESC W 1 turns on double width in ESC/P. The length is explicit: 3 control bytes and the 8
    // letters of "IMPRESSO" make 11. A text starting with A to F could not follow \x01 directly,
    // as the compiler would read it as more hex digits.
    EXPECT_TRUE(Le(pasta.filePath("Previa-0001.prn")).contains(QByteArray("\x1BW\x01IMPRESSO", 11)));
}

TEST_F(RDprintJob, SetupAsksTheHookOrConfirmsWithAnOutputDirectory) {
    TRDprint rd;
    EXPECT_TRUE(rd.Setup());
    // The hook receives the job itself and may change it; what it returns is the answer Setup
    // gives.
    DefineSetup([](TRDprint& r) {
        r.Impressora = "EPSON_FX";
        return false;
    });
    EXPECT_FALSE(rd.Setup());
    // The printer chosen in the hook stays set even though the hook answered false.
    EXPECT_EQ(rd.Impressora, "EPSON_FX");
}

// A new job's name is the first number of its base that no file uses, whatever its extension; other
// bases and a folder of thousands of earlier jobs do not change that.
TEST(SaidaNomes, TheNextNameIsTheFirstNumberNoFileOfItsBaseUses) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DefinePastaSaida(pasta.path());
    // Creates empty files: only their names matter to the numbering.
    auto cria = [&](const QString& nome) {
        QFile f(QDir(pasta.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("nota")).fileName(), "nota-0001");
    for (const char* nome : {"nota-0001.txt", "nota-0002.pdf", "nota-0004.txt", "outra-0003.txt", "nota-0003"}) cria(nome);
    // Numbers 1 and 2 are taken by a .txt and a .pdf. 3 is free, since "outra-0003.txt" has
    // another base and "nota-0003" has no extension, so the gap before 4 is filled.
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("nota")).fileName(), "nota-0003");
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("outra")).fileName(), "outra-0001");
    // Space and slash both become underscores, so a title cannot turn into a subfolder.
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("nota fiscal/1")).fileName(), "nota_fiscal_1-0001");
    // Zero-padded to four digits, lote-0001 to lote-3000, matching the form of the generated
    // names.
    for (int n = 1; n <= 3000; ++n) cria(QStringLiteral("lote-%1.txt").arg(n, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("lote")).fileName(), "lote-3001");
    DefinePastaSaida(QString());
}

// Two programs printing to one folder: the first takes its name as it chooses it, so that the second,
// choosing before the first has written anything, gets the next number and neither writes over the other.
// A folder that takes no file still answers a name (the write reports the error).
TEST(SaidaNomes, ANameChosenWithItsFirstFilesExtensionIsTakenAtOnce) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    DefinePastaSaida(pasta.path());
    const QString primeiro = ProximoNomeSaida("nota", ".prn");
    EXPECT_EQ(QFileInfo(primeiro).fileName(), "nota-0001");
    EXPECT_TRUE(QFileInfo::exists(primeiro + ".prn"));
    // The name is held by an empty file until the job writes its bytes.
    EXPECT_EQ(QFileInfo(primeiro + ".prn").size(), 0);
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("nota", ".prn")).fileName(), "nota-0002");
    // One numbering serves all extensions: the two .prn files hold 1 and 2, so the .pdf gets 3.
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("nota", ".pdf")).fileName(), "nota-0003");
    // Unlike ProximoNomeSaida, this returns the name with its extension.
    EXPECT_EQ(QFileInfo(NovoArquivoSaida("nota", ".pdf")).fileName(), "nota-0004.pdf");
    // Without an extension nothing is taken: the same name again.
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("outra")).fileName(), "outra-0001");
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("outra")).fileName(), "outra-0001");

    // A plain file used as a parent folder: "arquivo/sub" cannot be created, whatever rights the
    // tests run with.
    QFile arquivo(QDir(pasta.path()).filePath("arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    DefinePastaSaida(QDir(pasta.path()).filePath("arquivo/sub"));
    EXPECT_EQ(QFileInfo(ProximoNomeSaida("nota", ".prn")).fileName(), "nota-0001");
    DefinePastaSaida(QString());
}

TEST(RDprintHeadless, WithoutAScreenNoDialogWaitsForAnAnswer) {
    // With no output directory set, it is the missing screen that must keep Setup and the preview
    // from waiting.
    DefinePastaSaida(QString());
    ASSERT_TRUE(SemInteracao());  // the tests run offscreen
    TRDprint rd;
    rd.OpcoesPreview.Preview = true;
    EXPECT_TRUE(rd.Setup());
    rd.Abrir();
    rd.Imp(1, 1, "SEM TELA");
    rd.Fechar();  // returns instead of waiting on the preview
    ASSERT_NE(rd.UltimoTrabalho(), nullptr);
    EXPECT_EQ(rd.UltimoTrabalho()->paginas[0].Texto(1), "SEM TELA");
    EXPECT_TRUE(rd.ArquivosGerados().isEmpty());
}

TEST(RDprintHeadless, FailedPrintFromThePreviewReachesTheErrorHandler) {
    DefinePastaSaida(QString());
    QStringList erros;
    DefineTratadorErro([&](const std::exception& e) { erros << QString::fromUtf8(e.what()); });
    DefineApresentacaoPreview(
        [](TRDprint&, TextPreview& janela) { janela.findChild<QPushButton*>("B_Imprimir")->click(); });
    TRDprint rd;
    rd.OpcoesPreview.Preview = true;
    // Sends the job straight to the port. The path is not a device, so the click on the print
    // button has to fail.
    rd.UsaGerenciadorImpr = false;
    rd.PortaComunicacao = "/tmp/nao-e-porta";
    rd.Abrir();
    rd.Imp(1, 1, "X");
    // The error arises in a button click inside the preview; it must go to the handler and not
    // come out of Fechar.
    EXPECT_NO_THROW(rd.Fechar());
    DefineApresentacaoPreview(nullptr);
    // The handler writes to the local erros, so it is cleared before that list goes out of scope.
    DefineTratadorErro(nullptr);
    EXPECT_EQ(erros, QStringList({QString::fromUtf8("Porta de impressão inválida: /tmp/nao-e-porta")}));
}

TEST(Saida, PortNamesMapToDevicesOnly) {
    // Pairs of port name and expected device path; an empty path means the name is refused.
    const std::pair<const char*, const char*> casos[] = {{"LPT1", "/dev/lp0"},
                                                         {"lpt2", "/dev/lp1"},
                                                         {"COM1", "/dev/ttyS0"},
                                                         {"PRN", "/dev/lp0"},
                                                         {"/dev/usb/lp0", "/dev/usb/lp0"},
                                                         {"/tmp/saida.prn", ""},
                                                         {"/dev/../etc/passwd", ""},
                                                         {"C:\\x.txt", ""},
                                                         {"", ""}};
    // Case is ignored, and ports count from 1 while devices count from 0: lpt2 gives /dev/lp1.
    // Starting with /dev/ is not enough, as "/dev/../etc/passwd" leads out of it.
    for (const auto& [porta, caminho] : casos) EXPECT_EQ(CaminhoDaPorta(porta), caminho) << porta;
}

TEST(Saida, InvalidPortIsRefusedNotIgnored) {
    DefinePastaSaida(QString());
    EXPECT_THROW(EnviaBytes("x", false, QString(), "/tmp/qualquer", "t"), rtl::Exception);
}

TEST(Saida, EnvironmentGivesTheDirectoryUnlessTheHostSetsOne) {
    QTemporaryDir a, b;
    qputenv("CORVANA_PRINT_DIR", a.path().toUtf8());
    // An empty folder hands the choice back to the environment variable; a folder set by the host
    // wins over it.
    DefinePastaSaida(QString());
    EXPECT_EQ(PastaSaida(), a.path());
    DefinePastaSaida(b.path());
    EXPECT_EQ(PastaSaida(), b.path());
    DefinePastaSaida(QString());
    // The variable belongs to the whole process, and later tests would otherwise print into a
    // deleted directory.
    qunsetenv("CORVANA_PRINT_DIR");
    EXPECT_TRUE(PastaSaida().isEmpty());
}

TEST(Desenho, PdfHoldsThePagesText) {
    QTemporaryDir dir;
    Trabalho t;
    t.formato = Formato{66, 80, Seis, S10cpp, Transliterate};
    // The pages are built by hand, without a TRDprint, so only the drawing is under test.
    t.paginas.emplace_back(66, 80);
    t.paginas.emplace_back(66, 80);
    t.paginas[0].Escreve(5, 10, "PRIMEIRA", negrito);
    t.paginas[1].Escreve(5, 10, "SEGUNDA", comp17);
    const QString pdf = dir.filePath("job.pdf");
    SalvaPdf(t, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Also fails when pdftotext is not installed, because the process never starts.
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("PRIMEIRA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SEGUNDA")) << texto.toStdString();
    // pdftotext ends each page with a form feed, so the count is the number of pages.
    EXPECT_EQ(texto.count('\f'), 2);
}

namespace {
QString TextoDoPdf(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // The marker text holds none of the words looked for, so the tests fail and show it.
    if (!p.waitForFinished(20000)) return "<pdftotext did not end>";
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

// "Imprimir para arquivo (PDF)": each job is one PDF of the pages chosen, in the output directory under
// the next free name of the job (an earlier one's file kept), listed as the job's file; no printer bytes.
TEST_F(RDprintJob, PrintingToAFileWritesTheJobsPdfIntoTheOutputDirectory) {
    TRDprint rd;
    rd.Titulo = "Nota 101";
    rd.ArquivoPdf = true;
    // Prints the same two-page job for a page range; 0 and 0 mean the whole job.
    const auto imprime = [&](int de, int ate) {
        rd.PaginaInicial = de;
        rd.PaginaFinal = ate;
        rd.Abrir();
        rd.Imp(1, 1, "FOLHA UM");
        rd.Novapagina();
        rd.ImpF(2, 5, "FOLHA DOIS", negrito);
        rd.ConfereDestino();
        rd.Fechar();
    };
    imprime(0, 0);
    EXPECT_TRUE(rd.UltimoImpresso());
    EXPECT_EQ(Arquivos(), QStringList({"Nota_101-0001.pdf"}));
    EXPECT_EQ(rd.ArquivosGerados(), QStringList({pasta.filePath("Nota_101-0001.pdf")}));
    const QString todas = TextoDoPdf(pasta.filePath("Nota_101-0001.pdf"));
    EXPECT_TRUE(todas.contains("FOLHA UM") && todas.contains("FOLHA DOIS")) << todas.toStdString();
    EXPECT_EQ(todas.count('\f'), 2);

    imprime(2, 2);
    EXPECT_EQ(Arquivos(), QStringList({"Nota_101-0001.pdf", "Nota_101-0002.pdf"}));
    // Read again to prove that the second job left the first PDF as it was.
    EXPECT_EQ(TextoDoPdf(pasta.filePath("Nota_101-0001.pdf")), todas);
    const QString segunda = TextoDoPdf(pasta.filePath("Nota_101-0002.pdf"));
    EXPECT_TRUE(!segunda.contains("FOLHA UM") && segunda.contains("FOLHA DOIS")) << segunda.toStdString();
    EXPECT_EQ(segunda.count('\f'), 1);
}

// Without an output directory a job to a file has nowhere to go: refused by the check a print frame makes
// before it marks anything, and by Fechar, with nothing written; a file that cannot be written is not
// left half-made, and the job is not printed.
TEST_F(RDprintJob, APdfThatCannotBeWrittenIsRefusedAndLeavesNothing) {
    const QString semPasta = QStringLiteral(
        "Não foi possível imprimir para arquivo (PDF): nenhuma pasta de impressão foi definida para receber o arquivo.");
    TRDprint rd;
    rd.Titulo = "Nota 102";
    rd.ArquivoPdf = true;
    // With an empty folder the environment would supply one, so the variable is saved and removed
    // for this part and put back afterwards.
    const QByteArray ambiente = qgetenv("CORVANA_PRINT_DIR");
    qunsetenv("CORVANA_PRINT_DIR");
    DefinePastaSaida(QString());
    rd.Abrir();
    rd.Imp(1, 1, "NOTA");
    try {
        rd.ConfereDestino();
        // Reached only if nothing was thrown. The try block is used instead of EXPECT_THROW
        // because the message is compared too.
        ADD_FAILURE() << "accepted without a folder";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), semPasta);
    }
    try {
        rd.Fechar();
        ADD_FAILURE() << "printed without a folder";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), semPasta);
    }
    EXPECT_FALSE(rd.UltimoImpresso());
    if (!ambiente.isEmpty()) qputenv("CORVANA_PRINT_DIR", ambiente);

    DefinePastaSaida(pasta.path());
    // Makes the write fail with this reason until an empty text clears it.
    DefineFalhaGravacao(QStringLiteral("o disco está cheio"));
    rd.Abrir();
    rd.Imp(1, 1, "NOTA");
    try {
        rd.Fechar();
        ADD_FAILURE() << "written on a full disk";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível gravar o arquivo %1: o disco está cheio")
                                   .arg(pasta.filePath("Nota_102-0001.pdf")));
    }
    DefineFalhaGravacao(QString());
    EXPECT_FALSE(rd.UltimoImpresso());
    // Not even an empty file holding the name remains.
    EXPECT_EQ(Arquivos(), QStringList());
}

TEST(Desenho, SheetGrowsForTextsPlacedBeyondIt) {
    Formato f{10, 80, Seis, S10cpp, Transliterate};
    Pagina pg(10, 80);
    const QSizeF normal = TamanhoFolha(f, pg);
    // Row 20 and column 100 lie outside the 10 by 80 page; the page takes the text and the sheet
    // grows both ways to fit it.
    pg.Escreve(20, 100, "X", {});
    const QSizeF maior = TamanhoFolha(f, pg);
    EXPECT_GT(maior.width(), normal.width());
    EXPECT_GT(maior.height(), normal.height());
}

}  // namespace

namespace textprint {
namespace {

// The spacing switch marks the rows placed while it is on; a new job starts at the page's spacing.
TEST_F(RDprintJob, SpacingSwitchMarksTheRowsPlacedWhileOn) {
    TRDprint rd;
    rd.TamanhoQteLinhas = 48;
    rd.TamanhoQteColunas = 100;
    rd.Abrir();
    rd.Imp(39, 1, "A");
    rd.EspacamentoLinhas(Oito);
    rd.Imp(40, 1, "B");
    rd.Imp(41, 1, "C");
    rd.EspacamentoLinhas(Seis);
    rd.Imp(42, 1, "D");
    rd.Fechar();
    ASSERT_EQ(fechados.size(), 1u);
    const Pagina& p = fechados[0].paginas[0];
    // The second argument is the page's own spacing, returned for rows not marked by the switch:
    // 39 and 42 give Seis, 40 and 41 give Oito.
    EXPECT_EQ(p.Espacamento(39, Seis), Seis);
    EXPECT_EQ(p.Espacamento(40, Seis), Oito);
    EXPECT_EQ(p.Espacamento(41, Seis), Oito);
    EXPECT_EQ(p.Espacamento(42, Seis), Seis);
    // Switched with no job open, to show that Abrir resets it.
    rd.EspacamentoLinhas(Oito);
    rd.Abrir();
    EXPECT_EQ(rd.EspacamentoAtual(), Seis);
    rd.Cancela();
}

}  // namespace
}  // namespace textprint

namespace {

// The queued jobs of a printer: none counted with an output directory; a test's count replaces the print
// manager's and is put back.
TEST(TrabalhosNaFila, TheCountIsReplaceableAndZeroWithAnOutputDirectory) {
    QTemporaryDir pasta;
    DefinePastaSaida(pasta.path());
    EXPECT_EQ(TrabalhosNaFila(QStringLiteral("Laser")), 0);
    QStringList perguntadas;
    // Setting a counter returns the one it replaces, kept here to be put back.
    auto anterior = DefineContadorTrabalhos([&](const QString& impressora) {
        perguntadas << impressora;
        return 3;
    });
    // The replacement is asked even though an output directory is set; the zero above came from
    // the default counter.
    EXPECT_EQ(TrabalhosNaFila(QStringLiteral("Laser")), 3);
    EXPECT_EQ(perguntadas, QStringList{"Laser"});
    DefineContadorTrabalhos(anterior);
    EXPECT_EQ(TrabalhosNaFila(QStringLiteral("Laser")), 0);
    DefinePastaSaida(QString());
}

}  // namespace
