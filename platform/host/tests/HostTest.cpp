// corvana-host run as the user runs it, on a temporary demo database.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>

#include "platform/hostdb/Connection.h"

namespace {

struct Execucao {
    int rc = -1;
    QString saida, erros;
};

class Host : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        banco = pasta.filePath("demo.db");
        // The demo installation, with a session row of someone else's that must survive.
        auto c = hostdb::Connection::open(banco, true);
        c->execute("insert into velda.velda_session (name, c_value, n_value) values ('OUTRA', 'fica', 1)");
        c->commit();
    }
    // semDisplay: as on a machine without a display, no platform chosen either.
    Execucao Roda(const QStringList& argumentos, bool semDisplay = false) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (semDisplay) {
            for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(v);
        } else {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        }
        p.setProcessEnvironment(env);
        p.start(CORVANA_HOST_PROGRAM, argumentos);
        EXPECT_TRUE(p.waitForFinished(60000));
        Execucao e;
        e.rc = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        e.saida = QString::fromUtf8(p.readAllStandardOutput());
        e.erros = QString::fromUtf8(p.readAllStandardError());
        return e;
    }
    int Linhas(const QString& condicao) {
        auto c = hostdb::Connection::open(banco, false);
        return c->selectValue("select count(*) from velda.velda_session where " + condicao).toInt();
    }

    QTemporaryDir pasta;
    QString banco;
};

struct CasoTela {
    const char* caso;
    QStringList argumentos;
    QSize tamanho;
};
void PrintTo(const CasoTela& c, std::ostream* os) {
    *os << c.caso;
}

class Screenshot : public Host, public ::testing::WithParamInterface<CasoTela> {};

TEST_P(Screenshot, RendersTheScreenAndTheLibraryTakesTheSessionRows) {
    const QString png = pasta.filePath("tela.png");
    const Execucao e =
        Roda(QStringList{"--db", banco, "--screenshot", png, "--print-to", pasta.filePath("impressao")} +
             GetParam().argumentos);
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    EXPECT_EQ(e.saida.trimmed(), png);
    QImage imagem(png);
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.size(), GetParam().tamanho);
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
    EXPECT_EQ(Linhas("name = 'OUTRA'"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Host, Screenshot,
    ::testing::Values(CasoTela{"InvoicingModeless", {}, QSize(1180, 680)},
                      CasoTela{"InvoicingModal", {"--modal"}, QSize(1180, 680)},
                      CasoTela{"StandAloneNoteModal",
                               {"--plugin", "ModFaturamento", "--call", "ex_nota_avulsa", "--modal"}, QSize(980, 540)},
                      CasoTela{"FiscalNotesRegisterModal", {"--plugin", "ModNotasFiscais", "--modal"}, QSize(1000, 560)}),
    [](const auto& info) { return std::string(info.param.caso); });

// Without a display the host renders the screen it opens to a picture beside the database, named after
// the screen (and its company or loading list when not the default), prints its path and ends; a print
// needs no picture: it prints into its folder and says which files it wrote there.
struct CasoSemDisplay {
    const char* caso;
    QStringList argumentos;
    const char* imagem;  // empty: nothing rendered
    QSize tamanho;  // invalid: any size
};
void PrintTo(const CasoSemDisplay& c, std::ostream* os) {
    *os << c.caso;
}

class WithoutDisplay : public Host, public ::testing::WithParamInterface<CasoSemDisplay> {};

TEST_P(WithoutDisplay, RendersWhatItOpensBesideTheDatabase) {
    const CasoSemDisplay& c = GetParam();
    const QString saida = pasta.filePath("impressao");
    const Execucao e = Roda(QStringList{"--db", banco, "--print-to", saida} + c.argumentos, true);
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    EXPECT_FALSE(e.erros.contains("could not connect to display")) << e.erros.toStdString();
    if (*c.imagem) {
        const QString png = pasta.filePath(c.imagem);
        EXPECT_EQ(e.saida.trimmed(), png);
        QImage imagem(png);
        ASSERT_FALSE(imagem.isNull());
        if (c.tamanho.isValid()) { EXPECT_EQ(imagem.size(), c.tamanho); }
    } else {
        EXPECT_EQ(QDir(pasta.path()).entryList({"*.png"}), QStringList());
        EXPECT_EQ(QDir(saida).entryList({"*.txt"}).size(), 1);
        // Every file of the job, one path a line, and nothing else.
        QStringList escritos;
        for (const QString& arquivo : QDir(saida).entryList(QDir::Files, QDir::Name)) escritos << QDir(saida).filePath(arquivo);
        EXPECT_EQ(e.saida.trimmed().split('\n'), escritos);
    }
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Host, WithoutDisplay,
    ::testing::Values(
        CasoSemDisplay{"FiscalNotesRegister", {"--plugin", "ModNotasFiscais", "--modal"}, "F_NotasFiscais.png", QSize(1000, 560)},
        CasoSemDisplay{"Invoicing", {"--call", "executa_faturamento"}, "F_Faturamento.png", QSize(1180, 680)},
        CasoSemDisplay{"InvoicingOfCompany7", {"--company", "7", "--call", "executa_faturamento"},
                       "F_Faturamento-empresa7.png", QSize(1180, 680)},
        CasoSemDisplay{"StandAloneNotes", {"--call", "ex_nota_avulsa", "--modal"}, "F_Nota_Avulsa.png", QSize(980, 540)},
        CasoSemDisplay{"CertificateScreen", {"--plugin", "ModNotasFiscais", "--certificado", "--romaneio", "26101"},
                       "F_CertificadoInspecao-romaneio26101.png", QSize()},
        CasoSemDisplay{"StandAloneCertificateScreen", {"--plugin", "ModNotasFiscais", "--certificado", "--avulso"},
                       "F_CertificadoInspecaoAvulsa.png", QSize()},
        CasoSemDisplay{"CertificatePrint",
                       {"--plugin", "ModNotasFiscais", "--certificado", "--romaneio", "26101", "--imprime"}, "", QSize()},
        CasoSemDisplay{"ServiceNotesPrint",
                       {"--call", "ex_impressao_nota_saida_avulsa_servico_Vindema", "--notas", "501,502"}, "", QSize()}),
    [](const auto& info) { return std::string(info.param.caso); });

struct CasoRecusa {
    const char* caso;
    QStringList argumentos;
    QString mensagem;
};
void PrintTo(const CasoRecusa& c, std::ostream* os) {
    *os << c.caso;
}

class Refusal : public Host, public ::testing::WithParamInterface<CasoRecusa> {};

TEST_P(Refusal, ExitsWithAMessageAndLeavesNoSessionRows) {
    const CasoRecusa& c = GetParam();
    QStringList argumentos = c.argumentos;
    argumentos.replaceInStrings("@db", banco);
    const Execucao e = Roda(argumentos + QStringList{"--screenshot", pasta.filePath("tela.png")});
    EXPECT_EQ(e.rc, 1);
    EXPECT_TRUE(e.erros.contains(c.mensagem)) << e.erros.toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath("tela.png")));
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

INSTANTIATE_TEST_SUITE_P(Host, Refusal,
                         ::testing::Values(CasoRecusa{"NoDatabase", {}, "--db PATH is required"},
                                           CasoRecusa{"UnknownPlugin",
                                                      {"--db", "@db", "--plugin", "../ModFaturamento"},
                                                      "unknown plug-in \"../ModFaturamento\""},
                                           CasoRecusa{"NotAScreenEntry",
                                                      {"--db", "@db", "--call", "DBSync"},
                                                      "ModFaturamento has no screen entry point \"DBSync\""},
                                           CasoRecusa{"ScreenOfTheOtherPlugin",
                                                      {"--db", "@db", "--call", "Ex_F_NotasFiscais"},
                                                      "has no screen entry point"},
                                           CasoRecusa{"PrintWithoutNotes",
                                                      {"--db", "@db", "--call",
                                                       "ex_impressao_nota_saida_avulsa_servico_Vindema"},
                                                      "needs --notas with the notes' keys"},
                                           CasoRecusa{"PrintWithAnotherText",
                                                      {"--db", "@db", "--call",
                                                       "ex_impressao_nota_saida_avulsa_servico_Vindema", "--notas",
                                                       "501,1 OR 1=1"},
                                                      "needs --notas with the notes' keys"},
                                           CasoRecusa{"UnknownStandAloneForm",
                                                      {"--db", "@db", "--call", "ex_ImpressaoNotaAvulsaPedralvaNova",
                                                       "--notas", "22201"},
                                                      "has no screen entry point"},
                                           CasoRecusa{"StandAloneFormWithAnotherText",
                                                      {"--db", "@db", "--call", "ex_ImpressaoNotaAvulsaPedralva",
                                                       "--notas", "22201;DELETE"},
                                                      "needs --notas with the notes' keys"},
                                           CasoRecusa{"NotesForAScreen",
                                                      {"--db", "@db", "--notas", "501"},
                                                      "--notas goes with a print entry point only"},
                                           CasoRecusa{"ReturnNoteWithoutReturns",
                                                      {"--db", "@db", "--call", "ex_impressao_nota_devolucao_lorvane"},
                                                      "needs --devolucoes with the returns' ids"},
                                           CasoRecusa{"ReturnNoteWithAnotherText",
                                                      {"--db", "@db", "--call", "ex_impressao_nota_devolucao_lorvane",
                                                       "--devolucoes", "21001", "--propriedade", "1 OR 1=1"},
                                                      "--propriedade needs one id"},
                                           CasoRecusa{"ReturnsForAScreen",
                                                      {"--db", "@db", "--devolucoes", "21001"},
                                                      "go with a return-note entry point only"}),
                         [](const auto& info) { return std::string(info.param.caso); });

// The host prints the demo's stand-alone service notes on the Vindema form into the output folder and
// the notes' electronic-document records are issued.
TEST_F(Host, PrintsStandAloneServiceNotesThroughThePrintEntryPoint) {
    const QString saida = pasta.filePath("impressao");
    const Execucao e = Roda({"--db", banco, "--call", "ex_impressao_nota_saida_avulsa_servico_Vindema", "--notas",
                             "501,502", "--print-to", saida});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(pagina.contains("Pagina 2 ")) << pagina.left(200).toStdString();
    EXPECT_TRUE(pagina.contains("Manutencao preventiva das camaras frias"));
    auto c = hostdb::Connection::open(banco, false);
    EXPECT_EQ(c->selectValue("select situacao from velda_nfe.nota_fiscal where id_nota_fiscal = 9501").toString(), "A");
    EXPECT_EQ(c->selectValue("select situacao from velda_nfe.nota_fiscal where id_nota_fiscal = 9502").toString(), "A");
    EXPECT_EQ(c->selectValue("select count(*) from velda.clausula_in where chave = 3").toInt(), 0);
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

// The host prints two of the demo's stand-alone notes on Pedralva's form: one job in the output folder,
// both notes written as printed, their titles numbered after them, the selection cleared.
TEST_F(Host, PrintsStandAloneNotesThroughTheStandAloneEntryPoint) {
    const QString saida = pasta.filePath("avulsas");
    const Execucao e = Roda({"--db", banco, "--call", "ex_ImpressaoNotaAvulsaPedralva", "--notas", "22202,22201",
                             "--print-to", saida});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(paginas.contains("Pagina 2 ")) << paginas.left(200).toStdString();
    EXPECT_TRUE(paginas.contains("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 35,00"));
    auto c = hostdb::Connection::open(banco, false);
    EXPECT_EQ(c->selectValue("select situacao from velda_mat.nota_saida where sequencial_nota_saida = 22201").toString(), "I");
    EXPECT_EQ(c->selectValue("select situacao from velda_mat.nota_saida where sequencial_nota_saida = 22202").toString(), "I");
    EXPECT_EQ(c->selectValue("select numero_titulo from velda_fin.titulo_receber where sequencial_titulo_receber = 22203")
                  .toString(),
              "7202");
    EXPECT_EQ(c->selectValue("select count(*) from velda.clausula_in where chave = 0").toInt(), 0);
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

// The customer-return screen's stand-in prints two of the demo's returns on Lorvane's form into the
// output folder: the unprinted one numbered under the sequence lock, the other continued on a second sheet.
TEST_F(Host, PrintsCustomerReturnNotesThroughTheReturnEntryPoint) {
    const QString saida = pasta.filePath("devolucoes");
    const Execucao e = Roda({"--db", banco, "--call", "ex_impressao_nota_devolucao_lorvane", "--devolucoes",
                             "21001,21003", "--devolucao-atual", "21001", "--print-to", saida});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(paginas.contains("Pagina 3 ")) << paginas.left(200).toStdString();
    EXPECT_TRUE(paginas.contains("A TRANSPORTAR....    190,00"));
    EXPECT_TRUE(paginas.contains("PICANHA BOVINA RESFRIADA"));
    auto c = hostdb::Connection::open(banco, false);
    const int sequencia =
        c->selectValue("select sequencia_nota from velda_mat.nota_saida_sequencia where codigo_empresa = 1").toInt();
    EXPECT_EQ(c->selectValue("select numero_nota_entrada from velda_ven.devolucao_cliente where id_devolucao_cliente = 21003")
                  .toInt(),
              sequencia);
    EXPECT_EQ(c->selectValue("select situacao from velda_ven.devolucao_cliente where id_devolucao_cliente = 21001").toString(),
              "I");
    EXPECT_EQ(c->selectValue("select count(*) from velda.clausula_in where chave = 0").toInt(), 0);
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

// Nevasco's dispatcher prints the demo's returns on the plant form of the shown return's company (4: the
// Ulvena form) and ends quietly; the returns are written back as printed.
TEST_F(Host, PrintsNevascosReturnsOnThePlantFormOfTheShownReturn) {
    const QString saida = pasta.filePath("nevasco");
    const Execucao e = Roda({"--db", banco, "--call", "ex_impressao_nota_devolucao_nevasco", "--devolucoes",
                             "21501,21503", "--devolucao-atual", "21501", "--print-to", saida});
    EXPECT_EQ(e.rc, 1);
    EXPECT_TRUE(e.erros.contains("ended with a silent abort")) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(paginas.contains("Pagina 2 (96 linhas x 150 colunas)")) << paginas.left(200).toStdString();
    EXPECT_TRUE(paginas.contains("NOTA FISCAL Nro. 5012 EMITIDA EM: 01/03/2024"));
    EXPECT_TRUE(paginas.contains("DESCONTO CONCEDIDO.......:  2.50%"));
    auto c = hostdb::Connection::open(banco, false);
    EXPECT_EQ(c->selectValue("select situacao || '/' || numero_nota_entrada from velda_ven.devolucao_cliente "
                             "where id_devolucao_cliente = 21503")
                  .toString(),
              "I/1234567");
    EXPECT_EQ(c->selectValue("select count(*) from velda.clausula_in where chave = 0").toInt(), 0);
}

// A form that asks the screen's print dialog prints into the output folder without waiting for it:
// printing to a folder there is no printer to pick. Marvesk's demo return of 14 rows takes two sheets.
TEST_F(Host, PrintingToAFolderTakesTheFormsPrintDialogAsItStands) {
    const QString saida = pasta.filePath("marvesk");
    const Execucao e = Roda({"--db", banco, "--call", "ex_impressao_nota_devolucao_marvesk", "--devolucoes", "22601",
                             "--devolucao-atual", "22601", "--print-to", saida});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(paginas.contains("Pagina 2 ")) << paginas.left(200).toStdString();
    EXPECT_FALSE(paginas.contains("Pagina 3 "));
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

}  // namespace

namespace {

// The certificate screen on the demo's loading list 26101 with the Nevasco certificate configured: its
// print writes the job into the output folder and marks the plant's box lots of both orders with the
// certificate's letter; the box of another plant keeps none.
TEST_F(Host, CertificateScreenPrintsTheConfiguredLayoutAndMarksTheLots) {
    {
        auto c = hostdb::Connection::open(banco, false);
        c->execute("update velda.config_velda set imprime_certificado_inspecao = "
                   "'ex_impressao_certificado_sanitario_nevasco'");
        c->commit();
    }
    const QString saida = pasta.filePath("certificados");
    // The screen on the demo loading list, kept with the tests' pictures.
    const QString destino = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    const QString png = destino.isEmpty() ? pasta.filePath("certificado.png")
                                          : QDir(destino).filePath("HostCertificadoInspecaoDemo.png");
    // The test output folder may not exist yet when this test runs first.
    if (!destino.isEmpty()) QDir().mkpath(destino);
    const Execucao e = Roda({"--db", banco, "--plugin", "ModNotasFiscais", "--certificado", "--romaneio", "26101",
                             "--imprime", "--print-to", saida, "--screenshot", png});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString pagina = QString::fromUtf8(arquivo.readAll());
    // The dump shows compressed text wider than a column a character.
    const QString texto = QString(pagina).remove(' ');
    EXPECT_TRUE(texto.contains("PICANHABOVINARESFRIADA")) << pagina.toStdString();
    EXPECT_TRUE(texto.contains("DIVERSOS"));
    EXPECT_TRUE(texto.contains("TRANSPORTARA-18GRAUS"));
    EXPECT_TRUE(texto.contains("CampoGrande-MS,") || texto.contains("CampoGrande-MS"));
    EXPECT_FALSE(pagina.contains("Pagina 2"));
    EXPECT_FALSE(QImage(png).isNull());
    auto c = hostdb::Connection::open(banco, false);
    EXPECT_EQ(c->selectValue("select count(*) from velda_pcp.lote_entrada where tipo_documento = 'C' and "
                             "id_lote_entrada between 26101 and 26105")
                  .toInt(),
              5);
    EXPECT_TRUE(c->selectValue("select tipo_documento from velda_pcp.lote_entrada where id_lote_entrada = 26106")
                    .isNull());
    EXPECT_EQ(Linhas("name like '*BDE*%'"), 0);
}

// A configured name outside the host's certificate exports prints nothing; the clerk is told.
TEST_F(Host, CertificateScreenWithAnUnknownNamePrintsNothing) {
    {
        auto c = hostdb::Connection::open(banco, false);
        c->execute("update velda.config_velda set imprime_certificado_inspecao = 'ex_impressao_qualquer'");
        c->commit();
    }
    const QString saida = pasta.filePath("nada");
    const Execucao e = Roda({"--db", banco, "--plugin", "ModNotasFiscais", "--certificado", "--romaneio", "26101",
                             "--imprime", "--print-to", saida, "--screenshot", pasta.filePath("c.png")});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    EXPECT_TRUE(QDir(saida).entryList({"*.txt"}).isEmpty());
    EXPECT_TRUE(e.erros.contains("Layout de impressão não configurado!")) << e.erros.toStdString();
    auto c = hostdb::Connection::open(banco, false);
    EXPECT_EQ(c->selectValue("select count(*) from velda_pcp.lote_entrada where tipo_documento is not null").toInt(), 0);
}

// The stand-alone certificate screen prints the demo's typed products on Dramor's form.
TEST_F(Host, StandAloneCertificateScreenPrintsTheTypedProducts) {
    {
        auto c = hostdb::Connection::open(banco, false);
        c->execute("update velda.config_velda set imprime_certificado_inspecao = "
                   "'ex_impressao_certificado_sanitario_avulso_dramor'");
        c->commit();
    }
    const QString saida = pasta.filePath("avulso");
    const QString destino = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    const QString png = destino.isEmpty() ? pasta.filePath("avulso.png")
                                          : QDir(destino).filePath("HostCertificadoInspecaoAvulsaDemo.png");
    // The test output folder may not exist yet when this test runs first.
    if (!destino.isEmpty()) QDir().mkpath(destino);
    const Execucao e = Roda({"--db", banco, "--plugin", "ModNotasFiscais", "--certificado", "--avulso", "--imprime",
                             "--print-to", saida, "--screenshot", png});
    ASSERT_EQ(e.rc, 0) << e.erros.toStdString();
    const QStringList textos = QDir(saida).entryList({"*.txt"});
    ASSERT_EQ(textos.size(), 1);
    QFile arquivo(QDir(saida).filePath(textos[0]));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll()).remove(' ');
    EXPECT_TRUE(texto.contains("PICANHABOVINARESFRIADA")) << texto.left(300).toStdString();
    EXPECT_TRUE(texto.contains("COSTELABOVINACONGELADAEMBLOCOSDE20KG"));
    EXPECT_TRUE(texto.contains("Farinhadeosso"));
    EXPECT_FALSE(QImage(png).isNull());
}

}  // namespace
