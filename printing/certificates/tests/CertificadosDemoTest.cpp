// The certificate screen on the demo installation: the e-Doc manager's NF-e of typed note 97401 (three
// items), the Trindeo certificate and the Quintrel guide configured; the Velturo certificate on notes
// 22401 (17 items) and 22402 (a brand).

// The controls first: the test helpers name them.
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
// Then the session.
#include <QDir>

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/hostdb/Connection.h"
#include "platform/textprint/Pagina.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Testing.h"
#include "printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "printing/certificates/avulsa/U_ImpressaoCertificadoAvulsoVelturo.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Nevasco.h"
#include "printing/certificates/avulsa/U_Impressao_Certificado_Avulso_Trindeo.h"

namespace {

// Runs the typed-note certificate screen against an in-memory demo database and collects the print
// jobs it produces. GoogleTest builds a new fixture for each test, so the job list starts empty,
// but the data module pointer, the export table, the print hooks and the environment are shared by
// the process and have to be put back.
class CertificadosDemo : public ui::testing::UiTest {
  protected:
    CertificadosDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    // Runs after TearDown, so the module is still there while the hooks are removed. The
    // connection is a member and is released after this body, which lets it outlive the module.
    ~CertificadosDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        // The presenter does nothing, so a preview needs nobody at the screen; the tests read the
        // job through the observer instead.
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        // The callback captures the fixture and must be removed before the fixture dies, which
        // TearDown does. The job is copied into the list, so it can be read after the form is
        // gone.
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_trindeo",
                                                                       &ImprimeCertificadoSanitarioTrindeo);
    }
    void TearDown() override {
        // All three names are cleared whichever test ran, because the table is shared and a
        // registration left behind would reach the next test.
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_trindeo",
                                                                       nullptr);
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_velturo",
                                                                       nullptr);
        TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_nevasco",
                                                                       nullptr);
        qunsetenv("CORVANA_CERTIFICADOS_SIFVELTURO");
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        ui::testing::UiTest::TearDown();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::vector<textprint::Trabalho> trabalhos;
};

TEST_F(CertificadosDemo, TheCertificateOfATypedNoteFromItsNFe) {
    data::MemoryDataset nfe;
    nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
    nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
    nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
    nfe.CreateDataSet();
    // Values follow the order of the field definitions: sequential number, document number,
    // company.
    nfe.AppendRecord({97401, 97401, 1});
    TF_Rel_Nota_Avulsa_Certificado_Inspecao t(nullptr, &nfe);
    t.ShowForm();
    EXPECT_EQ(t.edSerie->Text(), "A");
    EXPECT_EQ(t.edVias->Text(), "3");
    EXPECT_TRUE(t.EdtSif->Visible());
    // Typed in lower case on purpose: the printed cell checked at the end is in capitals.
    ui::testing::UserType(*t.edMeioTransporte, "caminhao bau");
    ui::testing::UserType(*t.Memo1, "Carga lacrada na origem");
    ui::testing::UserChooseItem(*t.rgTipoDocumento, TF_Rel_Nota_Avulsa_Certificado_Inspecao::kCertificadoSanitario);
    EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("certificado-parametros-demo.png")));
    ui::testing::UserClick(*t.B_Visualiza);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    ASSERT_EQ(trabalhos.size(), 1u);
    EXPECT_EQ(trabalhos[0].formato.linhas, 64);
    ASSERT_EQ(trabalhos[0].paginas.size(), 1u);
    const textprint::Pagina& p = trabalhos[0].paginas[0];
    // The three items fill rows 15 to 17, which puts the memo on row 18.
    EXPECT_EQ(p.TextoEm(15, 7), "CARNE BOVINA RESFRIADA COM OSSO");
    EXPECT_EQ(p.TextoEm(16, 7), "FIGADO BOVINO CONGELADO");
    EXPECT_EQ(p.TextoEm(17, 7), "Sebo bovino industrial");
    // The prefix and the memo take 5 + 23 = 28 characters, and asterisks fill the remaining 122 of
    // the 150-character line.
    EXPECT_EQ(p.TextoEm(18, 7), "OBS: Carga lacrada na origem" + QString(150 - 28, QLatin1Char('*')));
    EXPECT_EQ(p.TextoEm(38, 25), "97401");
    EXPECT_EQ(p.TextoEm(44, 33), "CAMINHAO BAU");
}

TEST_F(CertificadosDemo, TheVelturoCertificateOfTheDemoNotes) {
    // The configured name and the name registered below must match, since the screen finds its
    // print routine through them. Both are in place before a form is created.
    conexao->execute("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = "
                     "'ex_impressao_certificado_sanitario_velturo'");
    conexao->commit();
    TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_velturo",
                                                                   &ImprimeCertificadoSanitarioVelturo);
    // This number comes back in the brand cell of note 22401 as "SIF 3456".
    qputenv("CORVANA_CERTIFICADOS_SIFVELTURO", "3456");
    // Opens a new form for the note, chooses the sanitary certificate and previews it. The job
    // list is cleared just before the click, so one job is expected after each call and not a
    // running total.
    auto imprime = [this](double nota) {
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
        nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
        nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
        nfe.CreateDataSet();
        nfe.AppendRecord({nota, nota, 1});
        TF_Rel_Nota_Avulsa_Certificado_Inspecao t(nullptr, &nfe);
        t.ShowForm();
        ui::testing::UserChooseItem(*t.rgTipoDocumento, TF_Rel_Nota_Avulsa_Certificado_Inspecao::kCertificadoSanitario);
        trabalhos.clear();
        ui::testing::UserClick(*t.B_Visualiza);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    };
    imprime(22401);
    ASSERT_EQ(trabalhos.size(), 1u);
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(14, 5), "Carne Bovina Acem");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(29, 125), "CONTINUA...");
    EXPECT_EQ(trabalhos[0].paginas[0].TextoEm(35, 34), "SIF 3456");
    // Row 15 of the second page is already filler, which fits 16 items on rows 14 to 29 of the
    // first page and the 17th on row 14 here.
    EXPECT_EQ(trabalhos[0].paginas[1].TextoEm(15, 5), QString(132, QLatin1Char('*')));
    imprime(22402);
    ASSERT_EQ(trabalhos.size(), 1u);
    // The same cell that held the SIF number for the first note shows the brand for this one.
    EXPECT_EQ(trabalhos[0].paginas.at(0).TextoEm(35, 34), "FRIGODEMO PREMIUM");
}

// Note 24701's 33 edible products on the Nevasco certificate: 18 on the first page, 15 and fill rows on
// the second; under a two-line observation 16, 17 and a page of fill rows with its second line.
TEST_F(CertificadosDemo, TheNevascoCertificateOfThirtyThreeProducts) {
    conexao->execute("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = "
                     "'ex_impressao_certificado_sanitario_nevasco'");
    conexao->commit();
    TabelaExportacoes<TImpressaoCertificado>::Instancia().Registra("ex_impressao_certificado_sanitario_nevasco",
                                                                   &ImprimeCertificadoSanitarioNevasco);
    for (const QString& memo : {QString(), QString(200, QLatin1Char('N'))}) {
        // The trace prints 0 or 200, which tells the two rounds apart when an expectation fails.
        SCOPED_TRACE(memo.size());
        data::MemoryDataset nfe;
        nfe.FieldDefs().Add("SEQUENCIAL_NOTA", data::ftFloat);
        nfe.FieldDefs().Add("NUMERO_DOCUMENTO", data::ftFloat);
        nfe.FieldDefs().Add("CODIGO_EMPRESA", data::ftFloat);
        nfe.CreateDataSet();
        nfe.AppendRecord({24701, 24701, 1});
        TF_Rel_Nota_Avulsa_Certificado_Inspecao t(nullptr, &nfe);
        t.ShowForm();
        // In the empty round the memo keeps whatever the screen put there.
        if (!memo.isEmpty()) t.Memo1->SetText(memo);
        ui::testing::UserChooseItem(*t.rgTipoDocumento, TF_Rel_Nota_Avulsa_Certificado_Inspecao::kCertificadoSanitario);
        trabalhos.clear();
        ui::testing::UserClick(*t.B_Visualiza);
        EXPECT_TRUE(dialogs.Texts().isEmpty());
        ASSERT_EQ(trabalhos.size(), 1u);
        const auto& paginas = trabalhos[0].paginas;
        // Stops the test on a wrong page count, before the pages are indexed and back() is taken.
        ASSERT_EQ(paginas.size(), memo.isEmpty() ? 2u : 3u);
        EXPECT_EQ(paginas[0].TextoEm(16, 8), "Suino Acem");
        EXPECT_EQ(paginas[0].TextoEm(35, 30), "24701");
        const textprint::Pagina& ultima = paginas.back();
        // Products start on row 16. Without a memo the 15 on the last page end at row 30, so row
        // 31 is the first filler; with the long memo the last page has no products and row 16 is
        // filler already.
        EXPECT_EQ(ultima.TextoEm(memo.isEmpty() ? 31 : 16, 8), QString(120, QLatin1Char('x')));
    }
}

}  // namespace
