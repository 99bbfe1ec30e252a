// A job's destination checked before anything of it is recorded as printed: the output folder, the print
// manager (lp and its queue, answered by scripts on PATH) and the port, each refusing with the message the
// hand-over would give; a preview and an abandoned job are not checked.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/RDprint.h"
#include "platform/textprint/Saida.h"

using namespace textprint;

namespace {

// A folder of programs put first on PATH (alone, when `sozinha`), and PATH and the folder put back after.
class Programas {
  public:
    // The initializers read PATH and the output folder before the body changes them, so the
    // destructor has the former values to put back. With `sozinha` an lp installed on the machine
    // cannot be found, and a test decides which programs exist by what it writes with Script.
    explicit Programas(bool sozinha) : path_(qgetenv("PATH")), pasta_(PastaSaida()) {
        qputenv("PATH", sozinha ? bin_.path().toUtf8() : bin_.path().toUtf8() + ":" + path_);
        // An output folder still set from before would be checked as well, so each test that uses
        // this class starts with none.
        DefinePastaSaida(QString());
    }
    // PATH and the output folder belong to the whole process, so leaving them changed would alter
    // the tests that run afterwards.
    ~Programas() {
        qputenv("PATH", path_);
        DefinePastaSaida(pasta_);
    }
    // Writes `corpo` as an executable shell script called `nome`. A failed ASSERT here returns
    // from Script alone: the test is marked failed but its body goes on.
    void Script(const QString& nome, const QString& corpo) {
        QFile f(bin_.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script sets its own PATH because the inherited one may hold nothing but the
        // temporary folder, where a command such as cat would not be found.
        f.write(("#!/bin/sh\nPATH=/usr/bin:/bin\n" + corpo + "\n").toUtf8());
        f.close();
        // Without the execute permission the script would not count as a program on PATH, and the
        // case would behave as if it were missing.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Arquivo(const QString& nome) const { return bin_.filePath(nome); }

  private:
    QByteArray path_;
    QString pasta_;
    QTemporaryDir bin_;
};

// One destination, the programs that answer for it and the expected outcome. An empty `lp` or
// `lpstat` means that no script is written, not that an empty one is run.
struct CasoDestino {
    const char* nome;
    // lp and lpstat on PATH ("" : the program is missing).
    QString lp, lpstat;
    bool gerenciador;
    QString impressora, porta;
    QString mensagem;  // empty: the job can be handed over
};

// Found by googletest through its argument type, so a failing case is shown by its name instead of
// its raw bytes.
void PrintTo(const CasoDestino& c, std::ostream* os) {
    *os << c.nome;
}

const QString kSemLp = QStringLiteral("Não foi possível acionar o gerenciador de impressão (lp).");

class DestinoDoTrabalho : public ::testing::TestWithParam<CasoDestino> {};

// One body serves both outcomes. If the check returns, `mensagem` must be empty; if it throws, the
// text must match exactly, so an exception in a case expected to pass fails against the empty
// string.
TEST_P(DestinoDoTrabalho, IsCheckedAsTheHandOverWouldTakeIt) {
    const CasoDestino& c = GetParam();
    Programas programas(true);
    if (!c.lp.isEmpty()) programas.Script(QStringLiteral("lp"), c.lp);
    if (!c.lpstat.isEmpty()) programas.Script(QStringLiteral("lpstat"), c.lpstat);
    try {
        ConfereDestino(c.gerenciador, c.impressora, c.porta);
        EXPECT_TRUE(c.mensagem.isEmpty()) << "accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), c.mensagem);
    }
    // Nothing was handed over by the check.
    EXPECT_FALSE(QFile::exists(programas.Arquivo(QStringLiteral("dados"))));
}

// A shared printer (two leading backslashes) needs lp even when `gerenciador` is false. "not
// accepting requests" contains "accepting requests" and its script exits with 0, so neither the
// exit code nor a search for the shorter text could tell the two queue states apart. An unknown
// queue exits with 1, and its error output becomes the end of the message. The lambda's names must
// be unique and made of letters, digits or underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Rotas, DestinoDoTrabalho,
    ::testing::Values(
        CasoDestino{"noPrintManager", "", "", true, "", "LPT1", kSemLp},
        CasoDestino{"noPrintManagerForASharedPrinter", "", "", false, "", "\\\\SERVIDOR\\EPSON", kSemLp},
        CasoDestino{"defaultQueue", "cat > /dev/null", "echo 'system default destination: EPSON'", true, "", "", ""},
        CasoDestino{"noDefaultQueue", "cat > /dev/null", "echo 'no system default destination'", true, "", "",
                    QStringLiteral("Falha ao enviar a impressão para a impressora padrão: nenhuma impressora padrão "
                                   "definida.")},
        CasoDestino{"unknownQueue", "cat > /dev/null",
                    "echo 'lpstat: Invalid destination name in list \"FISCAL\".' >&2; exit 1", true, "FISCAL", "",
                    QStringLiteral("Falha ao enviar a impressão para a impressora FISCAL: lpstat: Invalid destination "
                                   "name in list \"FISCAL\".")},
        CasoDestino{"queueNotAccepting", "cat > /dev/null", "echo 'FISCAL not accepting requests since Jan 01'", true,
                    "FISCAL", "",
                    QStringLiteral("Falha ao enviar a impressão para a impressora FISCAL: a impressora não está "
                                   "aceitando trabalhos.")},
        CasoDestino{"queueAccepting", "cat > /dev/null", "echo 'FISCAL accepting requests since Jan 01'", true,
                    "FISCAL", "", ""},
        // Without lpstat the queue is left to lp.
        CasoDestino{"noLpstat", "cat > /dev/null", "", true, "", "", ""},
        CasoDestino{"deviceThatOpens", "", "", false, "", "/dev/null", ""},
        CasoDestino{"deviceMissing", "", "", false, "", "/dev/corvana-sem-impressora",
                    QStringLiteral("Não foi possível imprimir na porta /dev/corvana-sem-impressora: a porta não "
                                   "existe")},
        CasoDestino{"notAPort", "", "", false, "", "/tmp/nao-e-porta",
                    QStringLiteral("Porta de impressão inválida: /tmp/nao-e-porta")}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(DestinoPasta, AFolderThatTakesAFileIsAcceptedAndKeepsNothingOfTheCheck) {
    QTemporaryDir raiz;
    // Two levels are missing, `saida` and `notas`, so the check has to create the parent as well.
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("saida/notas"));
    DefinePastaSaida(pasta);
    EXPECT_NO_THROW(ConfereDestino(true, QString(), QStringLiteral("LPT1")));
    // Made when missing, and left empty.
    EXPECT_TRUE(QDir(pasta).exists());
    // Hidden entries are listed too, so a trial file left behind under a dotted name would also
    // fail the test.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    DefinePastaSaida(QString());
}

TEST(DestinoPasta, AFolderThatCannotBeMadeIsRefusedNamingIt) {
    QTemporaryDir raiz;
    // A plain file stands where the parent folder would have to be, so creating `arquivo/saida`
    // fails whatever permissions the user running the test has.
    QFile arquivo(QDir(raiz.path()).filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("arquivo/saida"));
    DefinePastaSaida(pasta);
    try {
        ConfereDestino(true, QString(), QStringLiteral("LPT1"));
        ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Não foi possível gravar na pasta de impressão %1: a pasta não existe").arg(pasta));
    }
    DefinePastaSaida(QString());
}

// The destination stays unusable from start to end, with no lp on PATH. Each call that does not
// throw therefore shows that the check was skipped, not that it passed.
TEST(DestinoComponente, AJobToBePrintedIsCheckedAPreviewOrAnAbandonedJobIsNot) {
    Programas programas(true);  // no lp
    TRDprint rd;
    rd.UsaGerenciadorImpr = true;
    // No job open: nothing to check.
    EXPECT_NO_THROW(rd.ConfereDestino());
    rd.Abrir();
    try {
        rd.ConfereDestino();
        ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), kSemLp);
    }
    rd.OpcoesPreview.Preview = true;
    EXPECT_NO_THROW(rd.ConfereDestino());
    rd.OpcoesPreview.Preview = false;
    // A setup handler that returns false makes Setup leave the job abandoned. The handler is set
    // through a free function and not on `rd`, so it is cleared right after use to keep it from
    // later tests.
    DefineSetup([](TRDprint&) { return false; });
    rd.Setup();
    DefineSetup(nullptr);
    EXPECT_TRUE(rd.Abandonado());
    EXPECT_NO_THROW(rd.ConfereDestino());
    rd.Cancela();
}

TEST(DestinoComponente, ADestinationCheckedOnceIsCheckedAgainWhenItChanges) {
    Programas programas(true);
    programas.Script(QStringLiteral("lp"), QStringLiteral("cat > /dev/null"));
    // Every check of the print manager's queue leaves a line.
    programas.Script(QStringLiteral("lpstat"), QStringLiteral("echo \"$@\" >> '%1'; echo \"$2 accepting requests\"")
                                                   .arg(programas.Arquivo(QStringLiteral("consultas"))));
    TRDprint rd;
    rd.UsaGerenciadorImpr = true;
    rd.Impressora = QStringLiteral("FISCAL");
    rd.Abrir();
    rd.ConfereDestino();
    // Same job and same printer: this call must add no line to `consultas`.
    rd.ConfereDestino();
    rd.Impressora = QStringLiteral("REDE");
    rd.ConfereDestino();
    // A new job checks again.
    rd.Abrir();
    rd.ConfereDestino();
    rd.Cancela();
    QFile consultas(programas.Arquivo(QStringLiteral("consultas")));
    ASSERT_TRUE(consultas.open(QIODevice::ReadOnly));
    // Four checks leave three lines: FISCAL once for its two calls, REDE after the printer
    // changed, and REDE again because Abrir started another job.
    EXPECT_EQ(QString::fromUtf8(consultas.readAll()), QStringLiteral("-a FISCAL\n-a REDE\n-a REDE\n"));
}

}  // namespace
