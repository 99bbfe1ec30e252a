// The NF-e print and preview of the component back end: the DANFE drawn by the NF-e component from the
// note's stored XML, as merged PDFs sent to the print verb or opened, notes not authorised named or sent
// to the conference, and the failures said in the progress memo.

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <map>

#include "core/U_Arquivos.h"
#include "edoc/manager/printing/U_eDoc_Impressao.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "edoc/tests/NFeNativoTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/edocs/tests/NFeAutorizadaTeste.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/textprint/Saida.h"

// Fixture with three authorised notes that carry real signed XML. The global print and open hooks
// are swapped for recorders, so a test reads impressos and abertos instead of starting a printer
// or a viewer.
class ImpressaoNFeNativo : public NFeNativoTeste {
  public:
  protected:
    void SetUp() override {
        NFeNativoTeste::SetUp();
        // The previous hooks are kept before they are replaced, because TearDown has to put them
        // back: the new ones capture this fixture and must not outlive it.
        impressor_ = ImpressorArquivoEDoc;
        ImpressorArquivoEDoc = [this](const QString& arquivo) {
            impressos << arquivo;
            // True tells the caller that the file was printed, which leads it to the success
            // message.
            return true;
        };
        abridor_ = AbridorArquivo;
        AbridorArquivo = [this](const QString& arquivo) { abertos << arquivo; };
        for (int i = 1; i <= 3; ++i) {
            // Note i has ID i, number 100 + i and the key of that number: note 3 is document 103,
            // the number the warnings show.
            NotaNativa(i, "A", ChaveNota(i), 100 + i);
            Sql(QStringLiteral(
                    "UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '%1' WHERE ID_NOTA_FISCAL = %2")
                    .arg(Xml(i))
                    .arg(i));
        }
        conexao->commit();
    }
    void TearDown() override {
        ImpressorArquivoEDoc = impressor_;
        AbridorArquivo = abridor_;
        NFeNativoTeste::TearDown();
    }
    static QString ChaveNota(int i) { return nfeteste::ChaveNFe(100 + i); }
    // The note's authorised XML, made once per program through the converter, signer and authority.
    static QString Xml(int i) {
        // The first request for i creates an empty entry, which is filled through the reference;
        // later requests return the same text. That lets tests compare the XML the component
        // received with Xml(i) by equality.
        static std::map<int, QString> feitas;
        auto& xml = feitas[i];
        if (xml.isEmpty()) xml = emissor->Autoriza(nfeteste::NotaNumerada(100 + i, 1, {nfeteste::Item{nfeteste::ImpostosPadrao()}}));
        return xml;
    }
    // The issuer is shared by the suite and must exist before the first SetUp, which already asks
    // for the XML of the three notes.
    static void SetUpTestSuite() { emissor = new nfeteste::EmissorTeste(); }
    static void TearDownTestSuite() {
        delete emissor;
        emissor = nullptr;
    }
    // The text of a PDF as pdftotext reads it, blanks compacted.
    static QString TextoPdf(const QString& arquivo) {
        QProcess p;
        p.start("pdftotext", {"-layout", arquivo, "-"});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
    // Cuts the 44 digits of the key into 11 groups of four with one space between them, the form
    // in which the compacted PDF text shows it.
    static QString Grupos(const QString& chave) {
        QStringList g;
        for (int i = 0; i < 44; i += 4) g << chave.mid(i, 4);
        return g.join(' ');
    }
    static nfeteste::EmissorTeste* emissor;
    // With 1 the DANFEs are exported, merged and passed to ImpressorArquivoEDoc; with 0 the
    // component prints them itself. The tests set it before opening the screen.
    void ModoPdf(int pdf) {
        Sql(QStringLiteral(
                "UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(pdf));
        conexao->commit();
    }
    QStringList impressos;
    QStringList abertos;

  private:
    std::function<bool(const QString&)> impressor_;
    std::function<void(const QString&)> abridor_;
};

nfeteste::EmissorTeste* ImpressaoNFeNativo::emissor = nullptr;

TEST_F(ImpressaoNFeNativo, InPdfModeTheDanfesAreMergedAndSentToThePrintVerb) {
    ModoPdf(1);
    // Starts as true so that the check below also fails when the print hook is never called.
    bool liberadosDurante = true;
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1, 2, 3});
        // Drops the calls recorded so far, so the three exports counted below belong to this click
        // alone.
        t.spdNFe.LimpaChamadas();
        // Replaces the fixture's recorder to look at the buttons while the print is still running:
        // both must be disabled at that moment. It still fills impressos, and TearDown restores
        // the original hook.
        ImpressorArquivoEDoc = [&](const QString& arquivo) {
            impressos << arquivo;
            liberadosDurante = t.btnImprime->Enabled() || t.btnPreview->Enabled();
            return true;
        };
        ui::testing::UserClick(*t.btnImprime);
        EXPECT_TRUE(t.btnImprime->Enabled());
        const auto exportados = ChamadasComponente(t.spdNFe, "ExportarDanfe");
        ASSERT_EQ(exportados.size(), 3) << Log(t).join(QLatin1Char(10)).toStdString();
        EXPECT_EQ(exportados[0].value(1), Xml(1));
        EXPECT_TRUE(exportados[0].value(4).endsWith(ChaveNota(1) + ".pdf"));
    });
    // Three exports but a single print: the files were joined before they reached the hook.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_FALSE(liberadosDurante);
    EXPECT_TRUE(QFileInfo(impressos[0]).fileName().startsWith("Danfe"));
    // The merged file is the three notes' DANFEs, each with its key in groups and its number.
    const QString texto = TextoPdf(impressos[0]);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(texto.contains(Grupos(ChaveNota(i)))) << i << texto.toStdString();
        // The number is printed with nine digits in groups of three, so note 2 must appear as
        // 000.000.102.
        EXPECT_TRUE(texto.contains(QString("Nº 000.000.10%1").arg(i))) << i;
    }
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
}

// A typed normal note in PDF mode goes to no report: the closing message names it.
TEST_F(ImpressaoNFeNativo, InPdfModeATypedNoteIsNamedInTheWarning) {
    ModoPdf(1);
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 3");
    conexao->commit();
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        // Notes 1 and 3 are ticked and only 1 is still authorised, so one file is printed and the
        // warning names 103, the document number rather than the ID.
        Marca(t, {1, 3});
        ui::testing::UserClick(*t.btnImprime);
    });
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(dialogs.Texts().last(),
              "Os Documentos 103 não serão impressos pois não se encontram Autorizados, "
              "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
}

// The printer is the print output folder here: what reaches it is the note's DANFE.
TEST_F(ImpressaoNFeNativo, InPrinterModeTheComponentPrintsTheDanfe) {
    ModoPdf(0);
    QTemporaryDir impressora;
    // The output folder is a setting shared by the whole program, so it is reset after the print,
    // before the temporary folder is removed. A failed ASSERT inside the lambda leaves only the
    // lambda, so the reset still runs.
    textprint::DefinePastaSaida(impressora.path());
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {2});
        t.spdNFe.LimpaChamadas();
        ui::testing::UserClick(*t.btnImprime);
        const auto impressas = ChamadasComponente(t.spdNFe, "ImprimirDanfe");
        ASSERT_EQ(impressas.size(), 1);
        EXPECT_EQ(impressas[0], (QStringList{"1", Xml(2), "", ""}));
    });
    textprint::DefinePastaSaida(QString());
    // In this mode the hook for merged PDFs must stay unused; the DANFE goes straight to the
    // output folder.
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
    const QStringList pdfs = QDir(impressora.path()).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(TextoPdf(impressora.filePath(pdfs[0])).contains(Grupos(ChaveNota(2))));
}

// The preview stores the component's XML of a note without one before its DANFE is made; a failing
// DANFE leaves a red line.
TEST_F(ImpressaoNFeNativo, ThePreviewOpensTheMergedDanfeAndSaysAFailureInRed) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 1");
    conexao->commit();
    // The note has no XML in the database, so the preview must take it from this file, named by
    // the key plus "-nfe.xml". The checks below expect the same text in the export and then in
    // ARQUIVO_NFE.
    PastasTeste::Escreve(PastaXml() + ChaveNota(1) + "-nfe.xml", Xml(1).toUtf8());
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {1, 2});
        t.spdNFe.LimpaChamadas();
        ui::testing::UserClick(*t.btnPreview);
        const auto exportados = ChamadasComponente(t.spdNFe, "ExportarDanfe");
        ASSERT_EQ(exportados.size(), 2);
        EXPECT_EQ(exportados[0].value(1), Xml(1));
        EXPECT_TRUE(Log(t).contains("Donwload realizado com sucesso, abrindo arquivo ..."));
    });
    EXPECT_EQ(CampoNota(1, "ARQUIVO_NFE").toString(), Xml(1));
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(QFileInfo(abertos[0]).fileName().startsWith("Danfe"));

    // Makes the component fail its next DANFE with this message. The list of opened files is
    // emptied as well, so the final check speaks only of the failing preview.
    EscreveConfiguracao("[DANFE]\r\nErro=Modelo da DANFE corrompido\r\n");
    abertos.clear();
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {2});
        ui::testing::UserClick(*t.btnPreview);
        EXPECT_TRUE(LinhasNaCor(t, ui::clRed).contains("Modelo da DANFE corrompido"))
            << Log(t).join('\n').toStdString();
    });
    EXPECT_TRUE(abertos.isEmpty());
}

// A cancelled note: with the stamp the printer mode prints the "Cancelado" report; without it the
// preview refuses to show it.
TEST_F(ImpressaoNFeNativo, ACancelledNotePrintsItsReportWithTheStampAndIsNotPreviewedWithout) {
    ModoPdf(0);
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 3");
    Sql("UPDATE VELDA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 1 WHERE CODIGO_EMPRESA = 1");
    Sql("INSERT INTO VELDA_NFE.VW_NFE2 (ID_NOTA, ID_NOTA_FISCAL, NUMERO_DOCUMENTO, SERIE, FANTASIA_EMIT, "
        "NOME_DEST, "
        "VALOR_TOTAL) VALUES (3, 3, 103, '1', 'FRIGORIFICO TESTE', 'SUPERMERCADO BOA COMPRA LTDA', 1500.25)");
    conexao->commit();
    QStringList relatorios;
    QStringList textos;
    // TearDown does not restore this hook, so the test does it itself; the replacement captures
    // local lists that end with the test.
    const auto impressor = ImpressorRelatorioEDoc;
    ImpressorRelatorioEDoc = [&](report::Report& r) {
        relatorios << r.Name;
        // Generating the report here gives its first page's texts without a printer. "Cancelado"
        // without "Conferência" in them tells this title from that of the conference.
        textos << r.Generate().PageTexts(0);
    };
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {3});
        ui::testing::UserClick(*t.btnImprime);
    });
    ImpressorRelatorioEDoc = impressor;
    EXPECT_EQ(relatorios, QStringList{"Relatorio"});
    EXPECT_TRUE(textos.contains("Documento"));
    EXPECT_TRUE(textos.contains("Cancelado"));
    EXPECT_FALSE(textos.contains(QStringLiteral("Conferência")));
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");

    // The note stays cancelled and only the stamp is switched off, so the refusal below comes from
    // that setting.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET NFE_TARJA_CANCELADA = 0 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    NoRomaneio([&](TF_eDoc_Nativo& t) {
        Marca(t, {3});
        ui::testing::UserClick(*t.btnPreview);
    });
    EXPECT_EQ(dialogs.Texts().last(),
              QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
}

// Nothing ticked: the print and the preview say so, draw nothing and give the buttons back.
TEST_F(ImpressaoNFeNativo, AnEmptySelectionIsSaidAndNothingIsDrawn) {
    // Covers the four combinations of mode and button. The dialogs are cleared in each round so
    // that a warning left by the previous one cannot satisfy the check.
    for (const int pdf : {0, 1}) {
        ModoPdf(pdf);
        for (const bool previa : {false, true}) {
            dialogs.ClearCalls();
            NoRomaneio([&](TF_eDoc_Nativo& t) {
                Marca(t, {});
                t.spdNFe.LimpaChamadas();
                ui::testing::UserClick(previa ? *t.btnPreview : *t.btnImprime);
                EXPECT_TRUE(t.spdNFe.Chamadas().empty()) << pdf << previa;
                EXPECT_TRUE(t.btnImprime->Enabled());
                EXPECT_TRUE(t.btnPreview->Enabled());
            });
            // Stops here when no message was shown, since the next lines dereference the pointer.
            ASSERT_NE(dialogs.LastMessage(), nullptr);
            EXPECT_EQ(dialogs.LastMessage()->text, "Nenhum Documento Selecionado para ser Impresso!");
            EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
        }
    }
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
}

// The DANFE template: the company's own, else the component's portrait template, named on first use.
TEST_F(ImpressaoNFeNativo, TheDanfeTemplateIsTheCompanysElseTheComponentsPortrait) {
    // In PDF mode the print also goes through ExportarDanfe, so print and preview can be checked
    // by the same argument.
    ModoPdf(1);
    EscreveConfiguracao("[DANFE]\r\nDiretorioTemplates=C:\\Componentes\\Templates\\\r\n");
    const struct {
        // Inserted into the UPDATE as it stands, so NULL is written bare while a path brings its
        // own quotes.
        const char* rtm;  // ARQUIVO_RTM of the company, SQL
        QString modelo;
    } casos[] = {{"NULL", "C:\\Componentes\\Templates\\Danfe\\retrato.rtm"},
                 {"'modelos/danfe-empresa.rtm'", "modelos/danfe-empresa.rtm"}};
    for (const auto& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET ARQUIVO_RTM = %1 WHERE CODIGO_EMPRESA = 1")
                .arg(QString::fromLatin1(c.rtm)));
        conexao->commit();
        for (const bool previa : {false, true})
            NoRomaneio([&](TF_eDoc_Nativo& t) {
                Marca(t, {1});
                t.spdNFe.LimpaChamadas();
                ui::testing::UserClick(previa ? *t.btnPreview : *t.btnImprime);
                const auto exportados = ChamadasComponente(t.spdNFe, "ExportarDanfe");
                ASSERT_EQ(exportados.size(), 1) << c.rtm;
                // Without a company template the expected path is DiretorioTemplates followed by
                // Danfe\retrato.rtm; with one, the company's value arrives unchanged, not joined
                // to that folder.
                EXPECT_EQ(exportados[0].value(2), c.modelo) << c.rtm << previa;
            });
    }
}
