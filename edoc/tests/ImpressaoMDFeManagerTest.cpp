// "Imprime" of the demo's manifest 801 (company 1, loading list 8051) on the MDF-e tab, printed by the
// document manager: its DAMDFE written into the print output folder before the screen says it printed;
// a manager that cannot print it gives its reason and no success message.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "core/U_VELDA.h"
#include "edoc/tests/PastasTeste.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "edoc/tests/EstradaNFeTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Reads the PDF through the pdftotext tool; simplified() turns each run of blanks and line breaks
// into one space, so phrases are found whatever the page layout. If the tool does not run, the
// result is empty and the searches fail.
QString TextoPdf(const QString& arquivo) {
    QProcess p;
    p.start("pdftotext", {"-layout", arquivo, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class ImpressaoMDFeManager : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        // The screen finds the manager through this parameter, so the port of the fixture's own
        // manager is stored before a test opens the tab.
        hostdb::Binds b{{"PORTA", manager.Porta()}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA", b);
        LimpaClausulaIn(16);
        InsereClausulaIn(16, 8101);
        conexao->commit();
        ASSERT_TRUE(pasta.isValid());
    }
    // The MDF-e tab of manifest 801 (listed ticked), the clicks done by acao.
    void NaTela(const std::function<void(TF_eDoc&)>& acao) { log = estrada::NaAbaMDFe(dialogs, *conexao, 8101, acao); }
    QString Campo(const QString& sql) { return conexao->selectValue(sql).toString(); }
    // QDir lists nothing for a folder that does not exist, so an output folder never created
    // counts as nothing printed.
    QStringList Impressos(const QString& pastaSaida) const {
        return QDir(pastaSaida).entryList({"*.pdf"}, QDir::Files, QDir::Name);
    }
    QTemporaryDir pasta;
    QStringList log;
};

TEST_F(ImpressaoMDFeManager, TheAuthorisedManifestIsPrintedIntoThePrintOutputFolder) {
    const QString saida = pasta.filePath("saida");
    SaidaImpressao impressao(saida);
    NaTela([&](TF_eDoc& t) {
        // Sending comes first because this print needs an authorised manifest; clearing the
        // dialogs in between leaves the print's own messages for the check at the end.
        ui::testing::UserClick(*t.btnEnvia);
        dialogs.ClearCalls();
        ui::testing::UserClick(*t.btnImprime);
    });
    ASSERT_EQ(Campo("SELECT SITUACAO_MDFE FROM VELDA_FIS.MDFE WHERE ID_MDFE = 8101"), "A")
        << log.join('\n').toStdString();
    const QString chave = Campo("SELECT CHAVE_ACESSO FROM VELDA_FIS.MDFE WHERE ID_MDFE = 8101");
    ASSERT_EQ(chave.size(), 44);
    const QStringList impressos = Impressos(saida);
    // Comparing the whole list proves that exactly one PDF came out, named by the key, and makes
    // impressos[0] below valid.
    ASSERT_EQ(impressos, QStringList{"DAMDFE_" + chave + ".pdf"});
    QFile f(QDir(saida).filePath(impressos[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    const QString texto = TextoPdf(f.fileName());
    EXPECT_TRUE(texto.contains("DAMDFE")) << texto.toStdString();
    QStringList grupos;
    // The 44 characters become 11 groups of four, joined by single spaces to match the compacted
    // text.
    for (int i = 0; i < chave.size(); i += 4) grupos << chave.mid(i, 4);
    EXPECT_TRUE(texto.contains(grupos.join(' '))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("MDF-e 801")) << texto.toStdString();
    // The key as its bar code, as a reader takes it.
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", f.fileName(), pasta.filePath("damdfe")});
    QProcess zbar;
    // pdftoppm adds .png to the name it is given and -singlefile keeps the page number out of it,
    // so this is the file it made. With --raw the decoded data comes without the code type in
    // front.
    zbar.start("zbarimg", {"--raw", "-q", pasta.filePath("damdfe.png")});
    zbar.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), chave);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
}

TEST_F(ImpressaoMDFeManager, AManagerThatCannotPrintTheManifestSaysWhyAndNothingClaimsItPrinted) {
    const QString saida = pasta.filePath("saida");
    // The manager never had the manifest the installation holds authorised; then, the manifest sent, its
    // printer's folder is a file.
    const QString chave = Campo("SELECT CHAVE_ACESSO FROM VELDA_FIS.MDFE WHERE ID_MDFE = 8101");
    struct Caso {
        const char* nome;
        bool enviar;
        QString pastaSaida;
        QString motivo;
    };
    // An ordinary file takes the name "arquivo", so "arquivo/saida" cannot be created as a folder
    // beneath it.
    QFile bloqueio(pasta.filePath("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The order matters: both cases share one manager, and the second sends it the manifest, after
    // which it would no longer be unknown for the first.
    for (const Caso& c : {Caso{"unknown to the manager", false, saida, "Documento não encontrado: " + chave},
                          Caso{"printer folder unusable", true, pasta.filePath("arquivo/saida"),
                               "Impressora indisponível: " + pasta.filePath("arquivo/saida")}}) {
        SCOPED_TRACE(c.nome);
        SaidaImpressao impressao(c.pastaSaida);
        conexao->execute(c.enviar ? "UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'D' WHERE ID_MDFE = 8101"
                                  : "UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'A' WHERE ID_MDFE = 8101");
        conexao->commit();
        NaTela([&](TF_eDoc& t) {
            if (c.enviar) ui::testing::UserClick(*t.btnEnvia);
            dialogs.ClearCalls();
            ui::testing::UserClick(*t.btnImprime);
        });
        if (c.enviar) {
            // Separates a failed send from a failed print: the printer's reason means something
            // only once the manifest is authorised.
            ASSERT_EQ(Campo("SELECT SITUACAO_MDFE FROM VELDA_FIS.MDFE WHERE ID_MDFE = 8101"), "A");
        }
        const QStringList textos = dialogs.Texts();
        EXPECT_FALSE(textos.contains("Documentos impressos na impressora padrão!"))
            << textos.join('|').toStdString();
        // The reason may reach the user in a dialog or in the screen's log, so both are searched
        // and one match is enough.
        bool motivo = false;
        for (const QString& s : textos + log) motivo = motivo || s.contains(c.motivo);
        EXPECT_TRUE(motivo) << (textos + log).join('|').toStdString();
        EXPECT_TRUE(Impressos(saida).isEmpty());
    }
}

}  // namespace
