// The component as the customer layouts call it: each case runs a layout's calls on TRDprint and
// compares the printer stream (ESC/P bytes) and the text dump the job leaves in the output directory.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <QSpinBox>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Desenho.h"
#include "platform/textprint/Preview.h"
#include "platform/textprint/tests/RDprintFixture.h"

using namespace textprint;

namespace {

QByteArray B(std::initializer_list<int> bytes) {
    QByteArray b;
    for (int x : bytes) b += char(x);
    return b;
}

// ESC $: absolute horizontal position in 1/60 inch.
QByteArray Pos(int sessentaAvos) {
    return B({0x1B, '$', sessentaAvos & 0xFF, sessentaAvos >> 8});
}

const QByteArray kPica = B({0x12, 0x1B, 'P'});
const QByteArray kPicaComprimido = B({0x12, 0x1B, 'P', 0x0F});   // 17 cpi
const QByteArray kEliteComprimido = B({0x12, 0x1B, 'M', 0x0F});  // 20 cpi

QByteArray Cabecalho(bool oito, int linhas, const QByteArray& passo) {
    return B({0x1B, '@', 0x1B, oito ? '0' : '2', 0x1B, 'C', linhas}) + passo;
}

QString Linhas(int n) {
    return QString(n, QLatin1Char(' '));
}

class ComoLayout : public RDprintJob {
  protected:
    // The only job file set of the test: its stream and its dump.
    void LeSaida(const QString& base) {
        ASSERT_EQ(Arquivos(), QStringList({base + "-0001.prn", base + "-0001.txt"}));
        prn = Le(pasta.filePath(base + "-0001.prn"));
        dump = QString::fromUtf8(Le(pasta.filePath(base + "-0001.txt")));
    }
    QByteArray prn;
    QString dump;
};

// Fenwal note form, 72 x 83 at 10 cpi: the compressed fields take their own width, so the fields
// placed after them print whole and where the form has them.
TEST_F(ComoLayout, CompressedFieldsTakeTheWidthOfTheirOwnPitch) {
    const QString natureza = "VENDA DE PRODUCAO DO ESTABELECIMENTO 123";  // 40 characters
    const QString endereco = QString("RUA DAS FLORES DO CAMPO ALEGRE, 1234 - SALA 56 ").repeated(2).left(77);
    const QString cliente = QString("COMERCIO DE ALIMENTOS FENWAL DO BRASIL LTDA - FILIAL NORTE 1").left(60);
    ASSERT_EQ(natureza.size(), 40);
    ASSERT_EQ(endereco.size(), 77);
    ASSERT_EQ(cliente.size(), 60);

    TRDprint rd;
    rd.Titulo = "Fenwal";
    rd.TamanhoQteLinhas = 72;
    rd.TamanhoQteColunas = 83;
    rd.TamanhoQteLPP = Seis;
    rd.FonteTamanhoPadrao = S10cpp;
    rd.Abrir();
    rd.ImpF(11, 2, natureza, comp17);
    rd.ImpF(11, 28, "5.101", comp20);
    rd.ImpF(16, 2, endereco, comp17);
    rd.ImpF(16, 49, "CENTRO", comp17);
    rd.Imp(16, 62, "89200-000");
    // Reduced-base groups after the first print at the same place, the third over the second.
    rd.Imp(59, 40, "  1.234,56");
    rd.Imp(59, 40, "     12,00");
    rd.ImpF(69, 24, cliente, comp17);
    rd.Imp(69, 57, "   1234,56");  // right-justified in 10
    rd.ImpF(69, 71, "000123", expandido);
    rd.Fechar();
    LeSaida("Fenwal");

    // Column c starts (c - 1) / 10 inch from the left: 6 x (c - 1) sixtieths.
    const QByteArray linha11 = Pos(6) + kPicaComprimido + natureza.toLatin1() + kPica + Pos(162) +
                               kEliteComprimido + "5.101" + kPica;
    const QByteArray linha16 = Pos(6) + kPicaComprimido + endereco.toLatin1() + kPica + Pos(288) +
                               kPicaComprimido + "CENTRO" + kPica + Pos(366) + "89200-000";
    const QByteArray linha59 = Pos(264) + "12,00";
    const QByteArray linha69 = Pos(138) + kPicaComprimido + cliente.toLatin1() + kPica + Pos(354) +
                               "1234,56" + Pos(420) + B({0x1B, 'W', 1}) + "000123" + B({0x1B, 'W', 0});
    const QByteArray esperado = Cabecalho(false, 72, kPica) + QByteArray("\r\n").repeated(10) + linha11 +
                                QByteArray("\r\n").repeated(5) + linha16 + QByteArray("\r\n").repeated(43) +
                                linha59 + QByteArray("\r\n").repeated(10) + linha69 + "\r\n\f";
    EXPECT_EQ(prn.toHex(' '), esperado.toHex(' '));

    // The dump: 40 characters at 17 cpi end inside column 25, "5.101" at 20 cpi takes columns 28-30;
    // the grid shows what fits and the line under it the whole text.
    QString grade11 = Linhas(83);
    grade11.replace(1, 24, natureza.left(24));
    grade11.replace(27, 3, "5.1");
    EXPECT_TRUE(dump.contains(" 11|" + grade11 + "|\n   | " + QString(24, '7') + "  000" + Linhas(53) +
                              "|\n   + 2-25 " + natureza + "\n   + 28-30 5.101\n"))
        << dump.toStdString();
    // 77 characters at 17 cpi end inside column 47, before the district at 49 and the postal code at 62.
    EXPECT_TRUE(dump.contains("\n   + 2-47 " + endereco + "\n")) << dump.toStdString();
    // The stub: the name ends inside column 59, the amount's digits from column 60 on.
    QString grade69 = Linhas(83);
    grade69.replace(23, 36, cliente.left(36));
    grade69.replace(59, 7, "1234,56");
    grade69.replace(70, 12, "0 0 0 1 2 3 ");
    EXPECT_TRUE(dump.contains(" 69|" + grade69 + "|\n")) << dump.toStdString();
    EXPECT_TRUE(dump.contains("\n   + 24-59 " + cliente + "\n")) << dump.toStdString();
    EXPECT_TRUE(dump.contains(" 59|" + Linhas(44) + "12,00" + Linhas(34) + "|\n")) << dump.toStdString();
    EXPECT_FALSE(dump.contains("fora da pagina"));
    const Pagina& pg = rd.UltimoTrabalho()->paginas.at(0);
    EXPECT_EQ(pg.TextoEm(11, 2), natureza);
    EXPECT_EQ(pg.TextoEm(11, 28), "5.101");
    EXPECT_EQ(pg.TextoEm(16, 49), "CENTRO");
    EXPECT_EQ(pg.TextoEm(69, 24), cliente);
    EXPECT_EQ(pg.TextoEm(69, 60), "1234,56");

    // The preview draws the same placement: at 100 dpi (a quarter-inch margin) the nature of operation
    // ends at 25 + 2502/1020 x 100 = 270 pixels, and the code starts at column 28's 295.
    const QImage img =
        ImagemPagina(rd.UltimoTrabalho()->formato, pg, 100).convertToFormat(QImage::Format_RGB32);
    auto tinta = [&](int x0, int x1) {
        int n = 0;
        for (int y = 192; y < 208; ++y)
            for (int x = x0; x < x1; ++x) n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(tinta(255, 270), 0);
    EXPECT_EQ(tinta(273, 294), 0);
    EXPECT_GT(tinta(295, 320), 0);
}

// The host or the calling screen opened the job; the layout sets its own page before printing.
struct CasoFormato {
    const char* nome;
    std::function<void(TRDprint&)> host;    // before Abrir
    std::function<void(TRDprint&)> layout;  // after Abrir
    QByteArray esperado;
    QString cabecalhoDump;
    QStringList linhasDump;
};

TEST_F(ComoLayout, PageSetOnAnOpenJobAppliesUntilItsFirstText) {
    const QString asteriscos(74, '*');
    const CasoFormato casos[] = {
        {"guideSetsSeventeenCpi",
         [](TRDprint& rd) {
             rd.TamanhoQteLinhas = 50;
             rd.TamanhoQteColunas = 92;
             rd.TamanhoQteLPP = Seis;
             rd.FonteTamanhoPadrao = S10cpp;
         },
         [&](TRDprint& rd) {
             rd.FonteTamanhoPadrao = S17cpp;
             rd.Imp(20, 6, asteriscos);
         },
         // Column 6 at 17 cpi is 5/17 inch: 17.6 sixtieths, sent as 18.
         Cabecalho(false, 50, kPicaComprimido) + QByteArray("\r\n").repeated(19) + Pos(18) +
             asteriscos.toLatin1() + "\r\n\f",
         "Pagina 1 (50 linhas x 92 colunas)",
         {" 20|     " + asteriscos + Linhas(92 - 79) + "|"}},
        {"guideSetsFormLengthAndLineSpacing",
         [](TRDprint& rd) {
             rd.TamanhoQteLinhas = 44;
             rd.TamanhoQteColunas = 142;
             rd.TamanhoQteLPP = Seis;
             rd.FonteTamanhoPadrao = S17cpp;
         },
         [](TRDprint& rd) {
             rd.TamanhoQteLPP = Oito;
             rd.TamanhoQteLinhas = 48;
             rd.TamanhoQteColunas = 136;
             rd.Imp(46, 1, "TOTAL");
             rd.Imp(49, 1, "DATA");  // one row past the 48 set: kept in the dump, not printed
         },
         Cabecalho(true, 48, kPicaComprimido) + QByteArray("\r\n").repeated(45) + Pos(0) + "TOTAL" + "\r\n\f",
         "Pagina 1 (48 linhas x 136 colunas)",
         {" 46|TOTAL" + Linhas(131) + "|", " 49!DATA" + Linhas(132) + "!"}},
        {"settingsAfterTheFirstTextWaitForTheNextJob",
         [](TRDprint& rd) {
             rd.TamanhoQteLinhas = 50;
             rd.TamanhoQteColunas = 92;
             rd.FonteTamanhoPadrao = S10cpp;
         },
         [](TRDprint& rd) {
             rd.Imp(1, 1, "A");
             rd.FonteTamanhoPadrao = S17cpp;
             rd.TamanhoQteLinhas = 20;
             rd.Imp(2, 6, "B");
         },
         Cabecalho(false, 50, kPica) + Pos(0) + "A" + "\r\n" + Pos(30) + "B" + "\r\n\f",
         "Pagina 1 (50 linhas x 92 colunas)",
         {"  2|     B" + Linhas(86) + "|"}},
    };
    for (const CasoFormato& c : casos) {
        SCOPED_TRACE(c.nome);
        TRDprint rd;
        rd.Titulo = c.nome;
        c.host(rd);
        rd.Abrir();
        c.layout(rd);
        rd.Fechar();
        const QString base = QString::fromLatin1(c.nome);
        prn = Le(pasta.filePath(base + "-0001.prn"));
        dump = QString::fromUtf8(Le(pasta.filePath(base + "-0001.txt")));
        EXPECT_EQ(prn.toHex(' '), c.esperado.toHex(' '));
        EXPECT_TRUE(dump.startsWith(c.cabecalhoDump + "\n")) << dump.toStdString();
        for (const QString& l : c.linhasDump) EXPECT_TRUE(dump.contains(l + "\n")) << l.toStdString();
    }
}

// The set-up dialog cancelled: the job is abandoned and the cancel event raised, so a layout that
// goes on printing, or ignores the answer, prints nothing; the next job prints as usual.
TEST_F(ComoLayout, CancelledSetupAbandonsTheJob) {
    bool confirma = false;
    DefineSetup([&](TRDprint&) { return confirma; });
    TRDprint rd;
    rd.Titulo = "Duplicata";
    int cancelados = 0;
    rd.OnCancel = [&](TRDprint& sender) {
        EXPECT_EQ(&sender, &rd);
        ++cancelados;
    };
    // A trade bill: Abrir, Setup, the layout, Fechar; the answer is not looked at.
    rd.Abrir();
    rd.Imp(1, 1, "ANTES DO SETUP");
    EXPECT_FALSE(rd.Setup());
    EXPECT_EQ(cancelados, 1);
    EXPECT_TRUE(rd.Aberto());
    EXPECT_NO_THROW(rd.Imp(5, 10, "DUPLICATA 123"));
    EXPECT_NO_THROW(rd.ImpF(6, 10, "R$ 10,00", negrito));
    EXPECT_NO_THROW(rd.Novapagina());
    EXPECT_NO_THROW(rd.Fechar());
    EXPECT_FALSE(rd.Aberto());
    EXPECT_TRUE(Arquivos().isEmpty());
    EXPECT_TRUE(fechados.empty());
    EXPECT_EQ(rd.UltimoTrabalho(), nullptr);

    // The next bill, confirmed, prints as before.
    confirma = true;
    rd.Abrir();
    EXPECT_TRUE(rd.Setup());
    rd.Imp(5, 10, "DUPLICATA 124");
    rd.Fechar();
    EXPECT_EQ(cancelados, 1);
    LeSaida("Duplicata");
    EXPECT_EQ(prn.toHex(' '), (Cabecalho(false, 66, kPica) + QByteArray("\r\n").repeated(4) + Pos(54) +
                               "DUPLICATA 124" + "\r\n\f")
                                  .toHex(' '));
    EXPECT_TRUE(dump.contains("  5|         DUPLICATA 124"));
}

TEST_F(ComoLayout, CancelEventOfTheScreenEndsTheRunSilently) {
    DefineSetup([](TRDprint&) { return false; });
    TRDprint rd;
    rd.OnCancel = [](TRDprint&) { rtl::Abort(); };  // the screens' RDprintCancel
    rd.Abrir();
    EXPECT_THROW(rd.Setup(), rtl::EAbort);
    // The run ended there; the next one opens a job of its own.
    DefineSetup(nullptr);
    rd.Abrir();
    rd.Imp(1, 1, "NOVA");
    rd.Fechar();
    ASSERT_EQ(fechados.size(), 1u);
    EXPECT_EQ(fechados[0].paginas[0].Texto(1), "NOVA");
}

// A form whose last row is used ends with its form feed: a line feed there would already reach the
// next form, and the form feed would eject it blank.
TEST_F(ComoLayout, FullFormIsNotFollowedByABlankOne) {
    TRDprint rd;
    rd.Titulo = "Nota";
    rd.TamanhoQteLinhas = 10;
    rd.TamanhoQteColunas = 40;
    rd.Abrir();
    rd.Imp(1, 1, "A");
    rd.Imp(10, 1, "CANHOTO");
    rd.Novapagina();
    rd.Imp(3, 1, "B");
    rd.Fechar();
    LeSaida("Nota");
    const QByteArray esperado = Cabecalho(false, 10, kPica) + Pos(0) + "A" + QByteArray("\r\n").repeated(9) +
                                Pos(0) + "CANHOTO" + "\r\f" + "\r\n\r\n" + Pos(0) + "B" + "\r\n\f";
    EXPECT_EQ(prn.toHex(' '), esperado.toHex(' '));
    EXPECT_TRUE(dump.contains(" 10|CANHOTO" + Linhas(33) + "|\nPagina 2 (10 linhas x 40 colunas)\n"));
}

// An empty selection: the layout opens and closes the job with nothing on it.
TEST_F(ComoLayout, EmptyJobPrintsNothing) {
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        TRDprint rd;
        rd.OpcoesPreview.Preview = preview;
        int mostradas = 0;
        DefineApresentacaoPreview([&](TRDprint&, TextPreview&) { ++mostradas; });
        rd.Abrir();
        rd.Fechar();
        rd.Abrir();
        rd.Novapagina();
        rd.Fechar();
        EXPECT_EQ(mostradas, 0);
        EXPECT_TRUE(rd.ArquivosGerados().isEmpty());
    }
    EXPECT_TRUE(Arquivos().isEmpty());
    // Straight to a printer: sending anything to this port would fail.
    DefinePastaSaida(QString());
    TRDprint rd;
    rd.UsaGerenciadorImpr = false;
    rd.PortaComunicacao = "/tmp/nao-e-porta";
    rd.Abrir();
    EXPECT_NO_THROW(rd.Fechar());
}

TEST_F(ComoLayout, TextWithCrLfPrintsItsLinesOneUnderTheOther) {
    TRDprint rd;
    rd.Titulo = "Obs";
    rd.TamanhoQteLinhas = 10;
    rd.TamanhoQteColunas = 20;
    rd.Abrir();
    rd.Imp(5, 3, "AB\r\nCD");
    rd.Fechar();
    LeSaida("Obs");
    EXPECT_EQ(prn.toHex(' '), (Cabecalho(false, 10, kPica) + QByteArray("\r\n").repeated(4) + Pos(12) + "AB" +
                               "\r\n" + Pos(12) + "CD" + "\r\n\f")
                                  .toHex(' '));
    EXPECT_TRUE(dump.contains("  5|  AB" + Linhas(16) + "|\n  6|  CD" + Linhas(16) + "|\n"));
}

// A text starting past the last column, or placed at column 0 or before, prints nothing and stays in
// the dump, marked; one starting inside the form and running past it prints whole; rows below the
// form stay out of the stream.
TEST_F(ComoLayout, PositionsOffTheFormPrintNothingButStayInTheDump) {
    TRDprint rd;
    rd.Titulo = "Fora";
    rd.TamanhoQteLinhas = 10;
    rd.TamanhoQteColunas = 20;
    rd.Abrir();
    rd.Imp(2, 21, "PAST");
    rd.Imp(3, 0, "ZERO");
    rd.Imp(4, -2, "NEG");
    rd.Imp(5, 18, "RUNS");
    rd.Imp(12, 1, "BELOW");
    rd.Fechar();
    LeSaida("Fora");
    EXPECT_EQ(prn.toHex(' '),
              (Cabecalho(false, 10, kPica) + QByteArray("\r\n").repeated(4) + Pos(102) + "RUNS" + "\r\n\f")
                  .toHex(' '));
    const QString vazia = "|" + Linhas(20) + "|";
    const QStringList esperado = {"Pagina 1 (10 linhas x 20 colunas)",
                                  "  1" + vazia,
                                  "  2" + vazia + "PAST",
                                  "  3ZERO" + vazia,
                                  "  4NEG" + vazia,
                                  "  5|" + Linhas(17) + "RUN|S",
                                  "  6" + vazia,
                                  "  7" + vazia,
                                  "  8" + vazia,
                                  "  9" + vazia,
                                  " 10" + vazia,
                                  " 11!" + Linhas(20) + "!",
                                  " 12!BELOW" + Linhas(15) + "!",
                                  "    fora da pagina: 17 celula(s)",
                                  "    nao impresso: linha 2 coluna 21: PAST",
                                  "    nao impresso: linha 3 coluna 0: ZERO",
                                  "    nao impresso: linha 4 coluna -2: NEG",
                                  ""};
    EXPECT_EQ(dump, esperado.join("\n"));
}

TEST_F(ComoLayout, CopiesRepeatTheJob) {
    auto imprime = [&](int copias, const QString& titulo) {
        TRDprint rd;
        rd.Titulo = titulo;
        EXPECT_EQ(rd.Copias, 1);  // one copy unless the layout or the set-up dialog says otherwise
        if (copias) rd.Copias = copias;
        rd.Abrir();
        rd.Imp(1, 1, "VIA");
        rd.Fechar();
        return Le(pasta.filePath(titulo + "-0001.prn"));
    };
    const QByteArray uma = imprime(0, "Uma");
    EXPECT_EQ(uma, Cabecalho(false, 66, kPica) + Pos(0) + "VIA" + "\r\n\f");
    EXPECT_EQ(imprime(3, "Tres"), uma.repeated(3));
}

// The set-up dialog: printer, copies, pages and preview, as the user leaves them on confirming.
TEST_F(ComoLayout, SetupDialogChoicesApplyToTheJob) {
    TRDprint rd;
    rd.Titulo = "Certificado";
    rd.TamanhoQteLinhas = 5;
    rd.Impressora = "EPSON_FX";
    DefineSetup([](TRDprint& r) {
        TDialogoSetup dlg(r);
        EXPECT_EQ(dlg.findChild<QComboBox*>("Impressora")->currentData().toString(), "EPSON_FX");
        EXPECT_EQ(dlg.findChild<QSpinBox*>("Copias")->value(), 1);
        EXPECT_TRUE(dlg.findChild<QRadioButton*>("Todas")->isChecked());
        EXPECT_EQ(dlg.findChild<QSpinBox*>("Ate")->value(), 3);
        EXPECT_FALSE(dlg.findChild<QCheckBox*>("Preview")->isChecked());
        dlg.findChild<QComboBox*>("Impressora")->setCurrentIndex(0);  // the default printer
        dlg.findChild<QSpinBox*>("Copias")->setValue(2);
        dlg.findChild<QRadioButton*>("Intervalo")->setChecked(true);
        dlg.findChild<QSpinBox*>("De")->setValue(2);
        dlg.findChild<QSpinBox*>("Ate")->setValue(2);
        dlg.Aplica(r);
        return true;
    });
    rd.Abrir();
    for (const char* p : {"P1", "P2", "P3"}) {
        if (QByteArray(p) != "P1") rd.Novapagina();
        rd.Imp(1, 1, p);
    }
    EXPECT_TRUE(rd.Setup());
    EXPECT_EQ(rd.Impressora, "");
    EXPECT_EQ(rd.Copias, 2);
    rd.Fechar();
    const QByteArray pagina2 = Cabecalho(false, 5, kPica) + Pos(0) + "P2" + "\r\n\f";
    EXPECT_EQ(Le(pasta.filePath("Certificado-0001.prn")).toHex(' '), pagina2.repeated(2).toHex(' '));
    // The dump keeps the whole job.
    EXPECT_TRUE(QString::fromUtf8(Le(pasta.filePath("Certificado-0001.txt"))).contains("Pagina 3 "));

    // The pages were that job's; the copies stay on the component.
    DefineSetup(nullptr);
    rd.Abrir();
    rd.Imp(1, 1, "P1");
    rd.Novapagina();
    rd.Imp(1, 1, "P2");
    rd.Fechar();
    const QByteArray duas = Cabecalho(false, 5, kPica) + Pos(0) + "P1" + "\r\n\f" + Pos(0) + "P2" + "\r\n\f";
    EXPECT_EQ(Le(pasta.filePath("Certificado-0002.prn")).toHex(' '), duas.repeated(2).toHex(' '));
}

TEST_F(ComoLayout, SemAcentoPrintsPlainLetters) {
    TRDprint rd;
    rd.Titulo = "Guia";
    rd.TamanhoQteLinhas = 5;
    rd.Acentuacao = SemAcento;
    rd.Abrir();
    rd.Imp(1, 1, QString::fromUtf8("INSPEÇÃO SANITÁRIA nº 1"));
    rd.Fechar();
    LeSaida("Guia");
    EXPECT_EQ(prn, Cabecalho(false, 5, kPica) + Pos(0) + "INSPECAO SANITARIA no 1" + "\r\n\f");
    EXPECT_TRUE(dump.contains("  1|INSPECAO SANITARIA no 1"));
}

// With the spooler on, the printer a port names (set per note from the billing type) gets the job,
// unless the user chose one in the set-up dialog; a port that names none leaves the default printer.
struct CasoFila {
    const char* nome;
    QString impressora;
    QString porta;
    QString argumentos;  // what lp was called with
};

TEST(SpoolerPort, PortSetPerNoteReachesItsPrinter) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    auto script = [&](const QString& nome, const QString& corpo) {
        QFile f(bin.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + corpo + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    script("lp", QString("echo \"$@\" > '%1'; cat > '%2'").arg(bin.filePath("args"), bin.filePath("dados")));
    script("lpstat",
           "echo 'device for FISCAL: parallel:/dev/lp1'; echo 'device for REDE: socket://10.0.0.9'");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ":" + path);
    DefinePastaSaida(QString());

    const CasoFila casos[] = {
        {"sharedQueue", "", "\\\\SERVIDOR\\EPSON2", "-d EPSON2 -o raw -t Nota"},
        {"queueOnTheDevicePort", "", "LPT2", "-d FISCAL -o raw -t Nota"},
        {"queueName", "", "FENWAL_NF", "-d FENWAL_NF -o raw -t Nota"},
        {"portWithoutQueueGoesToTheDefault", "", "LPT1", "-o raw -t Nota"},
        {"printerChosenInSetupWins", "EPSON_FX", "LPT2", "-d EPSON_FX -o raw -t Nota"},
        {"optionLikePortIsNoQueue", "", "-h evil", "-o raw -t Nota"},
    };
    for (const CasoFila& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(bin.filePath("args"));
        TRDprint rd;
        rd.Titulo = "Nota";
        rd.UsaGerenciadorImpr = true;
        rd.Impressora = c.impressora;
        rd.PortaComunicacao = c.porta;
        rd.TamanhoQteLinhas = 5;
        rd.Abrir();
        rd.Imp(1, 1, "X");
        rd.Fechar();
        EXPECT_EQ(QString::fromUtf8(Le(bin.filePath("args"))).trimmed(), c.argumentos);
        EXPECT_EQ(Le(bin.filePath("dados")), Cabecalho(false, 5, kPica) + Pos(0) + "X" + "\r\n\f");
    }
    qputenv("PATH", path);
}

}  // namespace
