// The host's certificate screen on the demo's loading lists 26401 (two notes of three items, the first
// order's long observation) and 26402 (the plant "ARRAVINDA"), printing the per-note certificates.

#include "printing/certificates/tests/PedidoTeste.h"

#include "core/tests/SessaoTeste.h"
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/hostdb/Connection.h"

namespace pedido {
namespace {

// Drives the order-based certificate screen on an in-memory demo database. A test sets the
// optional inputs (numero, memo, outras), calls Imprime, and then reads the captured job through
// trabalhos and Em. The form stays open after printing, so its controls can be checked as well.
class CertificadosPedidoDemo : public ui::testing::UiTest {
  protected:
    CertificadosPedidoDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~CertificadosPedidoDemo() override {
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    void SetUp() override {
        ui::testing::UiTest::SetUp();
        textprint::DefineApresentacaoPreview([](textprint::TRDprint&, textprint::TextPreview&) {});
        textprint::DefineObservador(
            [this](const textprint::TRDprint&, const textprint::Trabalho& t) { trabalhos.push_back(t); });
    }
    void TearDown() override {
        // The form goes first, while the hooks, the data module and the connection it was built on
        // still exist; the module is deleted later, in the destructor.
        tela.reset();
        textprint::DefineObservador({});
        textprint::DefineApresentacaoPreview({});
        ui::testing::UiTest::TearDown();
    }
    // Prints one loading list from start to finish: configures the layout, opens the screen,
    // selects the orders, fills in the inputs and clicks print. Only the certificate setting is
    // written here, so a test that prints a guide has to set IMPRIME_GUIA_TRANSITO before the
    // call.
    void Imprime(double romaneio, const QString& nome, int documento = TF_CertificadoInspecao::kCertificadoSanitario) {
        conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_CERTIFICADO_INSPECAO = '%1'").arg(nome));
        tela = std::make_unique<TF_CertificadoInspecao>(nullptr, &Data_Base(), romaneio);
        // The print routines take the address of a form pointer, and the unique_ptr cannot lend
        // one, so a plain pointer is kept beside it.
        variavel = tela.get();
        // Replaces the lookup of an exported routine by name. The test's own map is searched
        // first, then the shared one. The lambda runs during the click on print, so outras has to
        // be set until Imprime returns.
        tela->ExecutaExportacao = [this](const QString& n) {
            if (outras && outras->count(n))
                outras->at(n)(&variavel);
            else
                Rotinas().at(n)(&variavel);
        };
        tela->ShowForm();
        // The selection call works on the current row, so the cursor has to visit each order to
        // mark it.
        for (tela->Q_Pedidos->First(); !tela->Q_Pedidos->Eof(); tela->Q_Pedidos->Next())
            tela->DBGrid2->SelectedRows.SetCurrentRowSelected(true);
        // The loop leaves the cursor past the last row; it is put back on the first order before
        // printing.
        tela->Q_Pedidos->First();
        ui::testing::UserChooseItem(*tela->rgTipoDocumento, documento);
        // When numero is empty the number already on the screen is kept.
        if (!numero.isEmpty()) ui::testing::UserType(*tela->edNumeroDocumento, numero);
        // Set without a condition: an empty memo clears any text the screen loaded.
        tela->Memo1->SetText(memo);
        trabalhos.clear();
        ui::testing::UserClick(*tela->B_Imprime);
        // A failed ASSERT leaves this helper but not the test that called it, which is why the
        // tests that loop over layouts check the size again before they read the job.
        ASSERT_EQ(trabalhos.size(), 1u);
    }
    // Finds text by the exact row and column where a print call started, not by the cells it
    // covers. Text printed at column 9 is not found at column 10. The first match wins, and a
    // position without a call gives an empty string.
    QString Em(int pagina, int linha, int coluna) const {
        for (const auto& c : trabalhos.at(0).paginas.at(pagina).chamadas)
            if (c.linha == linha && c.coluna == coluna) return c.texto;
        return QString();
    }
    std::shared_ptr<hostdb::Connection> conexao;
    std::unique_ptr<TF_CertificadoInspecao> tela;
    TF_CertificadoInspecao* variavel = nullptr;
    std::vector<textprint::Trabalho> trabalhos;
    QString numero, memo;
    // Not owned: the map belongs to the test and must outlive the print.
    const std::map<QString, Rotina>* outras = nullptr;  // layouts besides the shared ones
};

// Each note opens its own page and starts again at row 11, so the same positions are checked on
// both pages with different products and note numbers.
TEST_F(CertificadosPedidoDemo, TolmarNortePrintsOneCertificatePerNoteOfTheList) {
    Imprime(26401, "ex_impressao_certificado_sanitario_tolmarnorte");
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    EXPECT_EQ(Em(0, 11, 9), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(0, 24, 22), "26401");
    EXPECT_EQ(Em(0, 24, 96), Dir("6,00", 10));
    EXPECT_EQ(Em(0, 29, 29), "CAMINHAO FRIGORIFICO TRUCK - QAB3C45 PLACA: QAB3C45");
    EXPECT_EQ(Em(1, 11, 9), "ACEM BOVINO CONGELADO");
    EXPECT_EQ(Em(1, 24, 22), "26402");
    EXPECT_TRUE(tela->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_CertificadoInspecao_Demo26401.png")));
}

// The grids of both certificate screens title their columns in the clerk's words, not with the columns'
// names.
TEST_F(CertificadosPedidoDemo, TheScreensGridsAreTitledInTheClerksWords) {
    // Reads the captions in column order, so a missing, extra or moved column fails as well as a
    // wrong title.
    const auto titulos = [](const ui::DBGrid& grade) {
        QStringList t;
        for (int i = 0; i < grade.Columns.Count(); ++i) t << grade.Columns[i]->Title.Caption;
        return t;
    };
    tela = std::make_unique<TF_CertificadoInspecao>(nullptr, &Data_Base(), 26401);
    tela->ShowForm();
    EXPECT_EQ(titulos(*tela->DBGrid1), (QStringList{"Código", "Empresa"}));
    EXPECT_EQ(titulos(*tela->DBGrid2), (QStringList{"Pedido", "Empresa", "Observação do Certificado"}));
    // Checks the binding and not just the title: the first column shows the order number itself.
    EXPECT_EQ(tela->DBGrid2->Columns[0]->Field()->AsString(), "26401");
    TF_CertificadoInspecaoAvulsa avulsa(nullptr, &Data_Base());
    avulsa.ShowForm();
    EXPECT_EQ(titulos(*avulsa.DBGrid1), (QStringList{"Descrição", "Peso", "Volume", "Natureza"}));
    EXPECT_EQ(avulsa.Q_Certificado_Avulsa->RecordCount(), 3);
    avulsa.Close();
}

TEST_F(CertificadosPedidoDemo, DramorClosesEachNoteWithItsObservationBlock) {
    Imprime(26401, "ex_impressao_certificado_sanitario_dramor");
    ASSERT_EQ(trabalhos[0].paginas.size(), 2u);
    EXPECT_EQ(Em(0, 14, 9), QString(126, QLatin1Char('*')));
    // The observation is long, so only its beginning is compared on this row, directly below the
    // row of asterisks.
    EXPECT_TRUE(Em(0, 15, 9).startsWith("Obs:PRODUTOS PROVENIENTES"));
}

// The sender and the shipper are separate cells, two rows apart in the same column, and neither
// shows the plant's name.
TEST_F(CertificadosPedidoDemo, TheArravindaPlantPrintsCompanyThreeAsTheSender) {
    Imprime(26402, "ex_impressao_certificado_sanitario_tolmar");
    EXPECT_EQ(Em(0, 26, 86), "Agropecuaria Demonstracao Ltda");
    EXPECT_EQ(Em(0, 28, 86), "FRIGORIFICO TOLMAR LTDA");
}

// The short guides and certificates on list 27301: each prints its products from the orders of the
// list and marks the lots of company 1's plant; the page dumps are kept in the test output.
TEST_F(CertificadosPedidoDemo, TheShortGuidesAndCertificatesPrintListOf27301) {
    // Runs each layout through the same steps: clear the lot marks, configure, print, check where
    // the first product lands, then check which lots were marked. One loop serves guides and
    // certificates, with the guia flag choosing the document type and the expected letter of the
    // mark.
    struct Caso {
        const char* nome;
        bool guia;
        int linha, coluna;  // where the first product's description goes
    };
    const Caso casos[] = {
        {"ex_ImpressaoGuiaTransitoQuissa", true, 15, 5},
        {"ex_ImpressaoGuiaTransitoBrumal", true, 11, 10},
        {"ex_impressao_guia_transito_brumal_fonteval", true, 11, 2},
        {"ex_impressao_guia_transito_torbel", true, 15, 7},
        {"ex_impressao_guia_transito_trindeo", true, 15, 7},
        {"ex_impressao_guia_transito_demanta", true, 13, 10},
        {"ex_impressao_guia_transito_quorfe", true, 15, 8},
        {"ex_impressao_guia_transito_zorvic_alimentos", true, 12, 13},
        {"ex_impressao_certificado_sanitario_trindeo", false, 15, 7},
        {"ex_impressao_certificado_sanitario_demanta", false, 12, 20},
        {"ex_impressao_certificado_sanitario_quorfe", false, 14, 5},
        {"ex_impressao_certificado_sanitario_zorvic_alimentos", false, 12, 7},
    };
    const QString pasta = QDir(ui::testing::OutputDir()).filePath(QStringLiteral("certificados_pedido"));
    // The folder is removed before it is made again, so no dump from an earlier run is left among
    // the new ones.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    textprint::DefinePastaSaida(pasta);
    numero = QStringLiteral("27301");
    memo = QStringLiteral("CARGA CONFERIDA NA EXPEDICAO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the marks of the previous round; otherwise a layout that marks nothing could pass
        // on what the one before it wrote.
        conexao->execute(QStringLiteral("UPDATE VELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        // Imprime writes the same name to the certificate setting, so either document type finds
        // this layout.
        conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = '%1'").arg(c.nome));
        Imprime(27301, QString::fromLatin1(c.nome),
                c.guia ? TF_CertificadoInspecao::kGuiaTransito : TF_CertificadoInspecao::kCertificadoSanitario);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_GE(trabalhos[0].paginas.size(), 2u);
        EXPECT_EQ(Em(0, c.linha, c.coluna), "ALCATRA BOVINO RESFRIADO");
        // The plant's lots of the orders get the document; the other plant's lot keeps none.
        data::Query q(&Data_Base(), QStringLiteral("Q"));
        // The ordering fixes the sequence of the three lots, which the comparison below relies on.
        q.SQL().SetText(QStringLiteral("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM VELDA_PCP.LOTE_ENTRADA "
                                       "WHERE ID_LOTE_ENTRADA IN (27301, 27332, 27360) ORDER BY 1"));
        q.Open();
        QStringList lotes;
        // Type and number are joined into one string per lot: a marked lot of a guide reads
        // "G27301", a lot without a document reads as empty.
        for (; !q.Eof(); q.Next())
            lotes << q.FieldByName("TIPO_DOCUMENTO")->AsString() + q.FieldByName("NUMERO_DOCUMENTO")->AsString();
        const QString marca = QLatin1String(c.guia ? "G" : "C") + QStringLiteral("27301");
        EXPECT_EQ(lotes, QStringList({marca, marca, QString()}));
        // Assigning the next form inside Imprime would build it before the old one is destroyed,
        // so the old one is dropped here.
        tela.reset();
    }
    textprint::DefinePastaSaida(QString());
}

// The full-page guides and certificates on list 28001: the first report row's order 28001 has edible
// products only, so the edible copy; the guides mark the lots of the first row's order and product, the
// certificates those of every row; the other plant's lot is left alone; the page dumps are kept.
TEST_F(CertificadosPedidoDemo, TheFullPageGuidesAndCertificatesPrintListOf28001) {
    struct Caso {
        const char* nome;
        bool guia;
        int linha, coluna;  // where the first product's description goes
        QStringList lotes;  // 28001 .. 28007, 28050
    };
    const QString g = QStringLiteral("G28001"), c = QStringLiteral("C28001");
    // The product column is the printed one, so Sanvite expects 12: its table column 8 plus its
    // shift of 4.
    const Caso casos[] = {
        {"ex_impressao_guia_transito_nevasco", true, 17, 8, {g, "", "", "", "", "", "", ""}},
        {"ex_impressao_guia_transito_nevasco_ombrela", true, 17, 8, {g, "", "", "", "", "", "", ""}},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", true, 16, 8, {g, "", "", "", "", "", "", ""}},
        {"ex_impressao_guia_transito_ostrel", true, 17, 1, {g, "", "", "", "", "", "", ""}},
        {"ex_impressao_certificado_sanitario_sanvite", false, 18, 12, {c, c, c, c, c, c, "", ""}},
        {"ex_impressao_certificado_sanitario_orlisa", false, 20, 8, {c, c, c, c, c, c, "", ""}},
    };
    const std::map<QString, Rotina> rotinas = {
        {"ex_impressao_guia_transito_nevasco", ImprimeGuiaTransitoPedidoNevasco},
        {"ex_impressao_guia_transito_nevasco_ombrela", ImprimeGuiaTransitoPedidoNevascoOmbrela},
        {"ex_ImpressaoGuiaTransitoNevascoTorbel", ImprimeGuiaTransitoPedidoNevascoTorbel},
        {"ex_impressao_guia_transito_ostrel", ImprimeGuiaTransitoPedidoOstrel},
        {"ex_impressao_certificado_sanitario_sanvite", ImprimeCertificadoSanitarioPedidoSanvite},
        {"ex_impressao_certificado_sanitario_orlisa", ImprimeCertificadoSanitarioPedidoOrlisa},
    };
    const QString pasta = QDir(ui::testing::OutputDir()).filePath(QStringLiteral("certificados_pagina_inteira"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    textprint::DefinePastaSaida(pasta);
    numero = QStringLiteral("28001");
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        conexao->execute(QStringLiteral("UPDATE VELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = '%1'").arg(k.nome));
        // Set just for the print and cleared afterwards, so that no pointer to this local map
        // stays in the fixture.
        outras = &rotinas;
        Imprime(28001, QString::fromLatin1(k.nome),
                k.guia ? TF_CertificadoInspecao::kGuiaTransito : TF_CertificadoInspecao::kCertificadoSanitario);
        outras = nullptr;
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(Em(0, k.linha, k.coluna), "BISTECA BOVINA RESFRIADA");
        // No cell may fall outside the page, which proves that the size each layout sets is large
        // enough for its own cells.
        for (const textprint::Pagina& p : trabalhos[0].paginas) EXPECT_TRUE(p.ForaDaPagina().empty());
        data::Query q(&Data_Base(), QStringLiteral("Q"));
        // The range also picks up lots missing from the expected list, so an extra lot fails by
        // the length of the list.
        q.SQL().SetText(QStringLiteral("SELECT TIPO_DOCUMENTO, NUMERO_DOCUMENTO FROM VELDA_PCP.LOTE_ENTRADA "
                                       "WHERE ID_LOTE_ENTRADA BETWEEN 28001 AND 28099 ORDER BY ID_LOTE_ENTRADA"));
        q.Open();
        QStringList lotes;
        for (; !q.Eof(); q.Next())
            lotes << q.FieldByName("TIPO_DOCUMENTO")->AsString() + q.FieldByName("NUMERO_DOCUMENTO")->AsString();
        EXPECT_EQ(lotes, k.lotes);
        tela.reset();
    }
    // List 28002 of company 2: the inedible Sanvite certificate names the company's shipper firm.
    outras = &rotinas;
    Imprime(28002, QStringLiteral("ex_impressao_certificado_sanitario_sanvite"));
    outras = nullptr;
    // The shipper cell of the inedible table is on row 40, column 106; the shift of 4 puts it at
    // 110.
    EXPECT_EQ(Em(0, 40, 110), "SANVITE CARNES DO OESTE LTDA");
    textprint::DefinePastaSaida(QString());
}

// The guides printed on the second printer with the memo line by line, on list 27301: the products from
// the first row of their forms, the first order's certificate observation joined to the memo for the
// print only, no lot written; the page dumps are kept in the test output.
TEST_F(CertificadosPedidoDemo, TheMemoLineGuidesPrintListOf27301OnTheSecondPrinter) {
    struct Caso {
        const char* nome;
        int linha, coluna;  // where the first product's description goes
    };
    const Caso casos[] = {
        {"ex_impressao_guia_transito_lorvane", 19, 4},
        {"ex_impressao_guia_transito_quintrel", 14, 6},
        {"ex_impressao_guia_transito_marvesk", 15, 6},
        {"ex_impressao_guia_transito_marvesk_dorvaz", 15, 4},
    };
    const QString pasta = QDir(ui::testing::OutputDir()).filePath(QStringLiteral("guias_pedido_memo"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    textprint::DefinePastaSaida(pasta);
    numero = QStringLiteral("27301");
    memo = QStringLiteral("CARGA CONFERIDA NA EXPEDICAO");
    // Cleared once, before the loop, because these guides should leave the lots alone. A mark
    // written in any round stays and fails the count of that round.
    conexao->execute(QStringLiteral("UPDATE VELDA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = '%1'").arg(c.nome));
        Imprime(27301, QString::fromLatin1(c.nome), TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
        EXPECT_GE(trabalhos[0].paginas.size(), 2u);
        EXPECT_EQ(Em(0, c.linha, c.coluna), "ALCATRA BOVINO RESFRIADO");
        // A last job on RDprint2 shows that the guide went to the second printer; the observer's
        // list does not keep which printer a job came from.
        EXPECT_EQ(tela->RDprint2->UltimoTrabalho() != nullptr, true);
        // The observation is joined to the memo just for the print, so the screen must show the
        // typed text again.
        EXPECT_EQ(tela->Memo1->Text(), memo);
        data::Query q(&Data_Base(), QStringLiteral("Q"));
        // Counts over the whole table, so a mark on a lot of another order or plant is caught too.
        q.SQL().SetText(QStringLiteral("SELECT COUNT(*) N FROM VELDA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL"));
        q.Open();
        EXPECT_EQ(q.FieldByName("N")->AsInteger(), 0);
        tela.reset();
    }
    textprint::DefinePastaSaida(QString());
}

// The Tolmar, TolmarNorte and Dramor guides on list 28101 of the ARRAVINDA plant: company 3's legal name
// and the Tolmar shipper in place of the plant's, Dramor one guide per note; the page dumps are kept.
TEST_F(CertificadosPedidoDemo, TheTolmarAndDramorGuidesPrintListOf28101) {
    struct Caso {
        const char* nome;
        size_t paginas;
        int linha, coluna;  // the first product's description
        const char* descricao;
        int linhaRemetente, colunaRemetente;
        const char* remetente;
    };
    const Caso casos[] = {
        {"ex_impressao_guia_transito_tolmar", 1, 12, 5, "COSTELA BOVINA CONGELADA", 29, 84,
         "Agropecuaria Demonstracao Ltda"},
        {"ex_impressao_guia_transito_tolmarnorte", 2, 11, 9, "COSTELA BOVINA CONGELADA", 26, 86, "ARRAVINDA"},
        {"ex_impressao_guia_transito_dramorbeef", 2, 12, 5, "COSTELA BOVINA CONGELADA", 29, 84,
         "Agropecuaria Demonstracao Ltda"},
    };
    const QString pasta = QDir(ui::testing::OutputDir()).filePath(QStringLiteral("guias_pedido_tolmar"));
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    textprint::DefinePastaSaida(pasta);
    numero = QStringLiteral("28101");
    memo = QStringLiteral("CARGA LACRADA NA PLATAFORMA 3");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conexao->execute(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET IMPRIME_GUIA_TRANSITO = '%1'").arg(c.nome));
        Imprime(28101, QString::fromLatin1(c.nome), TF_CertificadoInspecao::kGuiaTransito);
        ASSERT_EQ(trabalhos.size(), 1u);
        // Checked for the whole job, so a cell outside the form on the second page fails as well.
        EXPECT_EQ(trabalhos[0].CelulasFora(), 0);
        EXPECT_EQ(trabalhos[0].paginas.size(), c.paginas);
        EXPECT_EQ(Em(0, c.linha, c.coluna), QString::fromLatin1(c.descricao));
        EXPECT_EQ(Em(0, c.linhaRemetente, c.colunaRemetente), QString::fromLatin1(c.remetente));
        // Whatever a layout does to the memo while it prints, the typed text has to be back
        // afterwards.
        EXPECT_EQ(tela->Memo1->Text(), memo);
        tela.reset();
    }
    textprint::DefinePastaSaida(QString());
}

}  // namespace
}  // namespace pedido
