// The demo's document models and transport documents, as the demo user DEMO runs them from the model
// screen and the e-Doc manager's "Documentos".

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/hostdb/Connection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"
#include "printing/documents/U_ImprimeDocumento.h"
#include "printing/documents/U_eDocImpressaoDocumentos.h"
#include "printing/documents/models/U_ModeloDocumento.h"

using ui::testing::PressKey;
using ui::testing::UserClick;
using ui::testing::UserType;

namespace {

// Takes the place of the e-Doc screen that the documents dialog calls back. The overrides note
// each request in pedidos and print nothing. The flag is written as a digit, so a preview gives
// "carta 0" and a print "carta 1".
class TelaDemo : public TF_eDoc {
  public:
    using TF_eDoc::TF_eDoc;
    void imprimeCartaFrete(bool p_imprimir) override { pedidos << QStringLiteral("carta %1").arg(p_imprimir); }
    void previewAbastecimentoViagem(bool p_imprimir) override {
        pedidos << QStringLiteral("abastecimento %1").arg(p_imprimir);
    }
    QStringList pedidos;
};

}  // namespace

class ModelosDemo : public ui::testing::UiTest {
  protected:
    ModelosDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~ModelosDemo() override {
        // The module is a global, so the pointer is cleared as well and nothing can reach the
        // deleted object.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        UiTest::SetUp();
        conexao->setUserName("DEMO");
        // A fixed clock, 15 March 2026 at 08:00, keeps whatever is derived from the current date
        // the same on each run.
        RelogioLocal = [] { return QDateTime(QDate(2026, 3, 15), QTime(8, 0)); };
        // The search form is a global too. The previous one is kept aside and put back in
        // TearDown.
        anterior = F_PesquisaGlobal5;
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
        tmpAnterior = qgetenv("TMPDIR");
        // Temporary files go to a directory that belongs to the fixture and is removed with it.
        qputenv("TMPDIR", temporario.path().toUtf8());
        qputenv("CORVANA_DOCUMENTOS_EDITORTEXTO", "WORD");
        textprint::DefinePastaSaida(saida.path());
        abridor = AbridorArquivo;
        // Notes the path instead of opening the file. It holds the fixture's address, so TearDown
        // must put the former opener back.
        AbridorArquivo = [this](const QString& f) { abertos << f; };
    }
    void TearDown() override {
        RelogioLocal = nullptr;
        AbridorArquivo = abridor;
        textprint::DefinePastaSaida(QString());
        qunsetenv("CORVANA_DOCUMENTOS_EDITORTEXTO");
        // An empty saved value also stands for a variable that was not set, so it is removed
        // rather than left set to nothing.
        if (tmpAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpAnterior);
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal5 = anterior;
        UiTest::TearDown();
    }
    static QString Le(const QString& caminho) {
        QFile f(caminho);
        // A file that cannot be opened reads as empty text, which the checks for expected wording
        // then report.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    std::shared_ptr<hostdb::Connection> conexao;
    QTemporaryDir saida, temporario;
    QStringList abertos;

  private:
    TF_PesquisaGlobal5* anterior = nullptr;
    QByteArray tmpAnterior;
    std::function<void(const QString&)> abridor;
};

TEST_F(ModelosDemo, TheWordModelMergesTheCustomersOfTheState) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    UserType(*f.edtDocumento, "25801");
    // The Return key makes the form look up the number typed; the caption and parameter fields are
    // checked only after it.
    PressKey(*f.edtDocumento, Qt::Key_Return);
    EXPECT_EQ(f.lblDocumento->Caption(), "CARTA AOS CLIENTES (WORD)");
    for (const char* nome : {"UF", "CODIGO_INICIAL", "DATA_TABELA", "CLIENTES", "psqUF", "psqCODIGO_INICIAL", "psqCLIENTES"})
        EXPECT_TRUE(f.gbParametros->FindComponent(nome)) << nome;
    f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_ImprimeDocumento_demo.png"));
    UserClick(*f.B_Visualiza);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    // The test types no state, so MS has to come from the form itself. The count is read from the
    // database and follows the demo's data.
    const int clientes = conexao->selectValue("SELECT COUNT(*) FROM VELDA_FIN.CLIENTE WHERE UF = 'MS'").toInt();
    // With no customers the loop below would check nothing and still pass.
    ASSERT_GT(clientes, 0);
    ASSERT_EQ(abertos.size(), clientes);
    for (const QString& a : abertos) {
        const QString texto = Le(a);
        EXPECT_TRUE(texto.startsWith("{\\rtf1\\ansi Prezado cliente ")) << texto.toStdString();
        // A leftover << would be a merge field that was not filled in.
        EXPECT_FALSE(texto.contains("<<")) << texto.toStdString();
    }
}

TEST_F(ModelosDemo, TheReportModelListsTheCustomersAndTheSupervisorsModelIsHidden) {
    TF_ImprimeDocumento f;
    f.ShowForm();
    UserType(*f.edtDocumento, "25800");
    PressKey(*f.edtDocumento, Qt::Key_Return);
    QStringList textos;
    // The report is generated while the preview is open, and its first page is kept for the checks
    // after the click.
    dialogs.OnModal("TF_Preview", [&](ui::Form&) {
        textos = f.Modelo().CurrentReport->Generate().PageTexts(0);
        return ui::mrOk;
    });
    UserClick(*f.B_Visualiza);
    ASSERT_FALSE(textos.isEmpty());
    EXPECT_EQ(textos[0], "Relação de clientes");
    // More than the title: at least one further text has to be on the page.
    EXPECT_GT(textos.size(), 1);

    // Emptied first, so that the box holds only the next number.
    f.edtDocumento->SetText(QString());
    UserType(*f.edtDocumento, "25804");
    PressKey(*f.edtDocumento, Qt::Key_Return);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Atenção! Documento não localizado. Por favor verifique."});
}

TEST_F(ModelosDemo, TheDemoCTeOfferTheirDocumentsAndTheOneInProcessingStops) {
    auto tela = std::make_unique<TelaDemo>(nullptr);
    // The contract model lies in the supervisors' folder.
    conexao->setUserName("SUPERVISOR");
    // Runs the documents dialog for a list of CT-e, with acao playing the user. The selection
    // travels through list 16, which is cleared first so that nothing remains from the previous
    // run.
    const auto documentos = [&](const QList<int>& ctes, const std::function<void(TF_eDocImpressaoDocumentos&)>& acao) {
        LimpaClausulaIn(16);
        for (int id : ctes) InsereClausulaIn(16, id);
        conexao->commit();  // the selection the calling screen hands over, not left open
        // Must be registered before ShowModal. The handler refers to acao, which lives only until
        // this call returns.
        dialogs.OnModal("TF_eDocImpressaoDocumentos", [&](ui::Form& d) {
            acao(static_cast<TF_eDocImpressaoDocumentos&>(d));
            return ui::mrOk;
        });
        // Drops earlier messages, so Texts holds only those of this run.
        dialogs.ClearCalls();
        TF_eDocImpressaoDocumentos d(tela.get());
        d.ShowModal();
    };
    documentos({25800, 25801}, [&](TF_eDocImpressaoDocumentos& d) {
        EXPECT_TRUE(d.chkContrato->Checked());
        EXPECT_TRUE(d.chkCartaFrete->Checked());
        EXPECT_TRUE(d.chkAbastecimento->Checked());
        EXPECT_FALSE(d.chkDeclaracao->Enabled());
        UserClick(*d.B_Visualiza);
    });
    EXPECT_EQ(dialogs.Texts(), QStringList{"Processo Concluído!"});
    // One request of each kind covers both CT-e, while the contract below gives one file for each.
    EXPECT_EQ(tela->pedidos, (QStringList{"carta 0", "abastecimento 0"}));
    QStringList nomes;
    for (const QString& a : abertos) nomes << QFileInfo(a).fileName();
    EXPECT_EQ(nomes, (QStringList{"contrato.rtf-25800", "contrato.rtf-25801"}));
    EXPECT_TRUE(Le(abertos.value(0)).contains("CT-e 25800 com Agregado Transportes Ltda"));

    tela->pedidos.clear();
    // 25800 went through before, but together with 25802 it is held back too: one CT-e in the
    // wrong status stops the requests for the whole selection.
    documentos({25800, 25802}, [&](TF_eDocImpressaoDocumentos& d) { UserClick(*d.B_Imprime); });
    EXPECT_EQ(dialogs.Texts(), QStringList{"O CT-e 25802 Não esta com situação Autorizada! Por favor Verifique."});
    EXPECT_TRUE(tela->pedidos.isEmpty());
}
