// The component back end "Gerenciador e-Doc" (companies whose MENSAGEIRO is not "M"), made by the factory
// for a company in SP (FS-DA allowed) and one in BA (FS-DA not allowed): its creation with the printer
// list and the receipt settings, the openings, the mode lists and mode changes on the components, the
// service status from the tax authority's stand-in, the "Atualiza" pace, the certificate expiry, the
// NFS-e tab on the document manager, the point-of-sale mode request and the MDF-e XML export.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>

#include "edoc/dialogs/U_Inutilizacao_eDoc.h"
#include "edoc/manager/printing/U_eDoc_Impressao.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/rtl/IniFiles.h"
#include "platform/services/SefazServer.h"
#include "platform/ui/RichEdit.h"

using services::SefazServer;

namespace {

// Digits of company 2's CGC (44.555.666/0001-77) without the punctuation. This is the form the
// document manager sees in the login cookie, so SetLogin and the cookie checks use this constant
// and not the column's text.
const QString kCnpjSP = QStringLiteral("44555666000177");
// Used twice, and both uses must agree: it protects the generated certificate file and goes into
// SENHA_CERTIFICADO of both companies. A different value in either place would make every opening
// report a certificate that cannot be opened.
const QString kSenhaCertificado = QStringLiteral("senha-do-certificado-a1");
// Access key of service note 40, inserted by EdocNativoNFSe and then expected literally in the
// print addresses and in the PDF path.
const QString kChaveNFSe = QStringLiteral("35260344555666000177990010000000311000000310");

}  // namespace

// Base fixture of the component back end. SetUp fills the database for companies 2 and 3 and
// points the components at the local tax authority, Cria builds the screen through the factory,
// and MostraNota runs checks inside its modal display. Each test owns at most one screen at a
// time, held in tela.
class EdocNativo : public EdocTeste {
  protected:
    // Runs once for each test suite, so the certificate is generated once and shared by that
    // suite's tests. The derived fixtures inherit it, and since suites run one after another the
    // static pointer holds one directory at a time.
    static void SetUpTestSuite() {
        certificados_ = new QTemporaryDir;
        // The last validity day set here is the 30/06/2030 that the opening tests expect in
        // lblInfoDataCertificado; change both together.
        edocs::GeraCertificadoPkcs12(QDir(certificados_->path()).filePath("valido.pfx"), kSenhaCertificado,
                                     QDateTime(QDate(2030, 6, 30), QTime(23, 59, 59)));
    }
    static void TearDownTestSuite() {
        delete certificados_;
        certificados_ = nullptr;
    }

    // The base SetUp comes first because the lines below already use the connection, the dialogs
    // and the manager's port. The derived fixtures call this one first for the same reason.
    void SetUp() override {
        EdocTeste::SetUp();
        // The printer list is a static hook shared by all screens in the process, so the previous
        // function is kept for TearDown to put back.
        impressorasAnteriores_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        // The lambda reads the impressoras member when it is called, not here. A test can
        // therefore fill the list after SetUp, as long as it does so before Cria, whose creation
        // code loads the combo.
        TF_eDoc_Nativo::ImpressorasInstaladas = [this] { return impressoras; };
        // Started before its Configuracao() is written to the ini files below, since that text
        // carries the server's address.
        sefaz.Start();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (2, "
            "'FRIGORIFICO PAULISTA LTDA', '44.555.666/0001-77', 'SP', 'São Paulo')");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF, CIDADE) VALUES (3, "
            "'FRIGORIFICO BAIANO LTDA', '55.666.777/0001-88', 'BA', 'SALVADOR')");
        // The logo and rtm values are complete SQL literals with their own quotes, so that company
        // 3 can have a real NULL template. The insert below therefore leaves %4 and %5 unquoted
        // while the other texts are quoted.
        const struct {
            int empresa;
            const char* logo;
            const char* rtm;
            int fsda;
        } empresas[] = {{2, "'/logos/paulista.bmp'", "'/modelos/danfe-paulista.rtm'", 1},
                        {3, "'/logos/baiano.bmp'", "NULL", 0}};
        for (const auto& e : empresas) {
            // The two single arg calls take %1 and %2. The last call replaces %3 to %7 in one
            // pass, so a percent sign inside a password or path is not taken for another
            // placeholder. MENSAGEIRO 'C' is what leads the factory to this back end.
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
                    "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, UTILIZA_NFE, "
                    "EDOC_MOTIVOS_CONTINGENCIA, ARQUIVO_LOGO, ARQUIVO_RTM, CAMINHO_CERTIFICADO, "
                    "SENHA_CERTIFICADO) VALUES (%1, 'C', '127.0.0.1', %2, 'GRUPO1', 'edoc', '%3', '|', 1, "
                    "'Falha de comunicação;Sefaz fora do ar', %4, %5, '%6', '%7')")
                    .arg(e.empresa)
                    .arg(manager.Porta())
                    .arg(kSenha, QString::fromLatin1(e.logo), QString::fromLatin1(e.rtm),
                         Certificado("valido.pfx"), kSenhaCertificado));
            // PERMITE_CONTIGENCIA_FSDA is the one commercial setting that differs: 1 for company 2
            // and 0 for company 3. The opening reads it into vPermiteContigenciaFSDA, which
            // decides whether the FS-DA entry can be chosen.
            Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, PERMITE_CONTIGENCIA_FSDA, "
                               "UTILIZA_NFE) "
                               "VALUES (%1, %2, 1)")
                    .arg(e.empresa)
                    .arg(e.fsda));
        }
        // Two notes of each company and a loading list of the SP company.
        Sql("INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (920, 2)");
        // Notes 21 and 31 start as 'D' and note 22 as 'A', giving company 2 one note in each
        // situation. EdocNativoExportacao changes note 21 to 'C' later.
        const struct {
            int id, empresa;
            const char* situacao;
        } notas[] = {{21, 2, "D"}, {22, 2, "A"}, {31, 3, "D"}};
        for (const auto& n : notas) {
            // %1 appears twice, so the document number equals the id. The id is also padded to
            // nine digits within the key: note 21 puts 000000021 after the fixed prefix. ChaveNota
            // builds the same text and must change along with this.
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, "
                    "SITUACAO, NUMERO_DOCUMENTO, SERIE, ESPECIE, FORMA_EMISSAO) VALUES (%1, %2, '%3', '%4', "
                    "%1, '1', 'NFE', 1)")
                    .arg(n.id)
                    .arg(n.empresa)
                    .arg(QStringLiteral("3526034455566600017755001%1").arg(n.id, 9, 10, QLatin1Char('0')) +
                             "11234567890",
                         QString::fromLatin1(n.situacao)));
            // The outgoing note reuses the fiscal note's id for its own id and number. Only
            // company 2's notes are tied to loading list 920, so opening that list shows 21 and 22
            // and leaves out 31.
            Sql(QStringLiteral(
                    "INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                    "ID_NOTA_FISCAL, SEQUENCIAL_ROMANEIO) VALUES (%1, %2, %1, %1, %3)")
                    .arg(n.id)
                    .arg(n.empresa)
                    .arg(n.empresa == 2 ? QStringLiteral("920") : QStringLiteral("NULL")));
        }
        conexao->commit();
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini"})
            PastasTeste::Escreve(pastas.NoHost(arquivo),
                                 (sefaz.Configuracao()).toUtf8());
    }
    // The screen goes first, while the servers, folders and connection it works with still exist.
    // The printer hook must be restored before the fixture dies, since the lambda installed in
    // SetUp holds its this pointer. The base part is taken down last, mirroring SetUp.
    void TearDown() override {
        tela.reset();
        LimpaParametrosEDoc();
        TF_eDoc_Nativo::ImpressorasInstaladas = impressorasAnteriores_;
        sefaz.Stop();
        EdocTeste::TearDown();
    }

    // Builds a path in the shared directory without creating anything. Only valido.pfx is
    // generated there; tests that need another certificate write it to their own folder.
    static QString Certificado(const QString& nome) { return QDir(certificados_->path()).filePath(nome); }

    // The screen the factory makes for the company, owned by the test.
    TF_eDoc_Nativo& Cria(int empresa) {
        // Destroys the previous screen before the factory makes the next one. A reference returned
        // by an earlier call is dangling from here on, so tests that call Cria twice must not
        // touch the first reference again.
        tela.reset();
        // The cast checks the factory's choice: for a company with MENSAGEIRO 'C' it has to
        // deliver the component screen and not another manager. The returned pointer is owned by
        // tela from the next lines on.
        auto* nativo = dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, empresa));
        EXPECT_NE(nativo, nullptr);
        tela.reset(nativo);
        // Short limits for the manager requests and, below, for the three components, so that a
        // test of an unanswered request ends after about two seconds.
        tela->TempoLimiteManagerMs = 2000;
        // The list type is spelled out so that the three members are taken as pointers to their
        // common base, which holds TempoLimiteMs.
        for (edocs::TspdComponenteConfiguravel* c : std::initializer_list<edocs::TspdComponenteConfiguravel*>{
                 &tela->spdNFe, &tela->spdCTe, &tela->spdMDFe})
            c->TempoLimiteMs = 2000;
        return *tela;
    }

    // Opens the note's NF-e tab; the handler runs while the screen shows.
    bool MostraNota(TF_eDoc_Nativo& t, int id, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        // The modal handler is registered before gerenciarNFe because the screen is shown inside
        // that call, which returns only once the handler has answered. This also keeps the
        // captured references valid. The result is false when no screen appeared, so callers check
        // it; otherwise expectations inside acao could be skipped unnoticed.
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc_Nativo&>(f));
            return ui::mrCancel;
        });
        t.gerenciarNFe(id);
        return mostrada;
    }

    std::vector<std::string> PedidosSefaz() const { return sefaz.Caminhos(); }

    PastasTeste pastas;
    SefazServer sefaz;
    QStringList impressoras;
    std::unique_ptr<TF_eDoc_Nativo> tela;

  private:
    static inline QTemporaryDir* certificados_ = nullptr;
    std::function<QStringList()> impressorasAnteriores_;
};

// ---------------------------------------------------------------- creation

TEST_F(EdocNativo, CreationCompletesTheReceiptSettingsOfNFeConfigKeepingItsOtherSections) {
    // Replaces the file from SetUp with one that has an extra section and no [NFe] values, so that
    // creation has to add the two receipt settings without losing anything else.
    PastasTeste::Escreve(
        pastas.NoHost("nfeConfig.ini"),
        (sefaz.Configuracao() + "[DANFE]\r\nDiretorioTemplates=/modelos/\r\n").toUtf8());
    TF_eDoc_Nativo& t = Cria(2);
    // The defaults used when the file names no values: 5000 for the interval and 2 attempts. They
    // must reach the screen's fields as well as the file, which is read again below.
    EXPECT_EQ(t.FIntervaloConsultaSefaz, 5000);
    EXPECT_EQ(t.FNumeroTentativas, 2);
    rtl::TMemIniFile ini(pastas.NoHost("nfeConfig.ini"));
    EXPECT_EQ(ini.ReadString("NFe", "IntervaloConsulta", ""), "5000");
    EXPECT_EQ(ini.ReadString("NFe", "NumeroTentativas", ""), "2");
    EXPECT_EQ(ini.ReadString("SEFAZ", "AutoridadesConfiaveis", ""), sefaz.CertificadoAutoridade());
    EXPECT_EQ(ini.ReadString("DANFE", "DiretorioTemplates", ""), "/modelos/");

    // Values of its own are kept as they are and used.
    PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                         "[NFe]\r\nIntervaloConsulta=1500\r\nNumeroTentativas=0\r\n");
    // From here on t refers to a destroyed screen; only outra may be used.
    TF_eDoc_Nativo& outra = Cria(2);
    EXPECT_EQ(outra.FIntervaloConsultaSefaz, 1500);
    // Zero attempts is a value like any other and must not be mistaken for a missing one, which
    // would have become 2.
    EXPECT_EQ(outra.FNumeroTentativas, 0);
    // Compared as a whole text: when both values are present, creation leaves the file untouched
    // and does not add sections or reorder it.
    EXPECT_EQ(PastasTeste::Le(pastas.NoHost("nfeConfig.ini")),
              "[NFe]\r\nIntervaloConsulta=1500\r\nNumeroTentativas=0\r\n");
}

TEST_F(EdocNativo, ANonIntegerReceiptIntervalIsShownAndSkipsTheRestOfTheCreation) {
    // The text cannot be read as an integer. Creation stops at that point, so the steps after it
    // must leave no trace.
    const QByteArray conteudo = "[NFe]\r\nIntervaloConsulta=cinco\r\n";
    PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"), conteudo);
    // With printers A and B installed and B saved, a completed creation would select index 1. The
    // -1 expected below therefore shows that the printer list was never loaded, not that there was
    // nothing to select.
    PastasTeste::Escreve(pastas.NoTemp("eDOC.ini"), "[NFe]\r\nPrinter=B\r\n");
    impressoras = {"A", "B"};
    dialogs.ClearCalls();
    TF_eDoc_Nativo& t = Cria(2);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].text.contains("cinco")) << dialogs.Calls()[0].text.toStdString();
    // Both fields stay 0 rather than getting the defaults 5000 and 2, because the failure comes
    // before they are assigned. The file also keeps its bytes, so the user's wrong value is not
    // overwritten.
    EXPECT_EQ(t.FIntervaloConsultaSefaz, 0);
    EXPECT_EQ(t.FNumeroTentativas, 0);
    EXPECT_EQ(t.cmbImpressoras->ItemIndex(), -1);
    EXPECT_EQ(PastasTeste::Le(pastas.NoHost("nfeConfig.ini")), conteudo);
}

TEST_F(EdocNativo, ThePrinterListHoldsTheWorkstationsPrintersAndSelectsTheSavedOne) {
    // With printers installed the list ends in an empty entry, so A and B give indexes 0 and 1 and
    // the empty entry 2. No file and an empty name both select 2. An unknown name X selects
    // nothing but is still kept in FNomeImpressora. With no printers at all, even the empty entry
    // is left out.
    const struct {
        QStringList instaladas;
        const char* ini;  // eDOC.ini, nullptr for none
        QStringList itens;
        int escolhida;
        QString nome;
    } casos[] = {
        {{"A", "B"}, nullptr, {"A", "B", ""}, 2, ""},
        {{"A", "B"}, "[NFe]\r\nPrinter=\r\n", {"A", "B", ""}, 2, ""},
        {{"A", "B"}, "[NFe]\r\nPrinter=B\r\n", {"A", "B", ""}, 1, "B"},
        {{"A", "B"}, "[NFe]\r\nPrinter=X\r\n", {"A", "B", ""}, -1, "X"},
        {{}, "[NFe]\r\nPrinter=B\r\n", {}, -1, "B"},
    };
    for (const auto& c : casos) {
        // The folder is shared by all cases of the test, so the file of the previous case is
        // removed; without this a case with nullptr could read an older choice.
        QFile::remove(pastas.NoTemp("eDOC.ini"));
        if (c.ini) PastasTeste::Escreve(pastas.NoTemp("eDOC.ini"), c.ini);
        impressoras = c.instaladas;
        TF_eDoc_Nativo& t = Cria(2);
        EXPECT_EQ(t.cmbImpressoras->Items(), c.itens) << c.ini;
        EXPECT_EQ(t.cmbImpressoras->ItemIndex(), c.escolhida) << c.ini;
        EXPECT_EQ(t.FNomeImpressora, c.nome) << c.ini;
        EXPECT_EQ(t.lblImpressoras->Caption(), "Impressoras");
    }
}

TEST_F(EdocNativo, ChoosingAPrinterStoresItInEDocIni) {
    impressoras = {"A", "B"};
    // The combo holds A, B and the empty entry, so the indexes 0, 2 and 1 chosen below mean A, no
    // printer and B.
    TF_eDoc_Nativo& t = Cria(2);
    t.Show();
    ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
    EXPECT_EQ(t.FNomeImpressora, "A");
    // The default "?" separates a missing key from one stored empty. After the empty entry is
    // chosen the same read must give "" and not "?".
    EXPECT_EQ(rtl::TMemIniFile(pastas.NoTemp("eDOC.ini")).ReadString("NFe", "Printer", "?"), "A");
    // The empty entry stores an empty printer; the next screen reads it back.
    ui::testing::UserSelectItem(*t.cmbImpressoras, 2);
    EXPECT_EQ(rtl::TMemIniFile(pastas.NoTemp("eDOC.ini")).ReadString("NFe", "Printer", "?"), "");
    ui::testing::UserSelectItem(*t.cmbImpressoras, 1);
    // This call destroys the screen behind t, which is why the checks below go through tela.
    EXPECT_EQ(Cria(2).cmbImpressoras->ItemIndex(), 1);
    // The manager's own printer choice is not on this screen.
    EXPECT_FALSE(tela->CheckUtilizaImpressaoEdoc->Visible());
    EXPECT_FALSE(tela->ComboBoxImpressoras->Visible());
}

// ---------------------------------------------------------------- openings

TEST_F(EdocNativo, AnUnknownNoteShowsNoScreen) {
    TF_eDoc_Nativo& t = Cria(2);
    dialogs.ClearCalls();
    t.gerenciarNFe(999);
    // An unknown id ends in one warning box, with no modal display at all. MostraNota is not used
    // here because its handler would wait for a screen that must not appear.
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::Modal).empty());
    ASSERT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), 1u);
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg)[0].text,
              "Nenhum documento eletrônico (Próprio) a ser gerenciado");
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg)[0].type, ui::mtWarning);
}

TEST_F(EdocNativo, TheNFeTabShowsTheEnvironmentModesStatusAndTheCompanysDanfeFiles) {
    // Runs the same opening in both environments, because the label is the only thing expected to
    // change between them.
    const struct {
        edocs::TAmbiente ambiente;
        const char* rotulo;
    } ambientes[] = {{edocs::akHomologacao, "Homologação"}, {edocs::akProducao, "Produção"}};
    for (const auto& a : ambientes) {
        TF_eDoc_Nativo& t = Cria(2);
        // Set before the opening, which is when the label is filled from the component.
        t.spdNFe.Ambiente = a.ambiente;
        EXPECT_TRUE(MostraNota(t, 21, [&](TF_eDoc_Nativo& s) {
            EXPECT_EQ(s.lblAmbiente->Caption(), a.rotulo);
            // Company 2 allows FS-DA, yet the NF-e list does not offer it; that entry belongs to
            // the CT-e list. The contingency entry is SVC-AN because the company is in SP.
            EXPECT_EQ(s.comboModo->Items(), (QStringList{"Normal", "SVC-AN", "EPEC"}));
            EXPECT_EQ(s.comboModo->Text(), "Normal");
            EXPECT_EQ(s.Label22->Caption(), "Situação SVC-AN");
            EXPECT_EQ(s.lblSefaz->Caption(), "Serviço em operação");
            // The normal server answers that it is in operation, so the contingency server is not
            // asked and its label says so.
            EXPECT_EQ(s.lblScan->Caption(), "Status do serviço não consultado - SEFAZ em Operação");
            EXPECT_FALSE(s.GroupBoxMotivoContingencia->Visible());
            EXPECT_EQ(s.Caminho_Logo, "/logos/paulista.bmp");
            EXPECT_EQ(s.Caminho_RTM, "/modelos/danfe-paulista.rtm");
            EXPECT_EQ(s.lblInfoDataCertificado->Caption(), "30/06/2030");
            // One picture of the tab is enough, so the second environment does not overwrite it.
            if (a.ambiente == edocs::akHomologacao) {
                EXPECT_TRUE(s.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_NFe.png")));
            }
        }));
    }
    // The paths follow the company of the last opening.
    TF_eDoc_Nativo& t = Cria(2);
    // The first opening loads company 2's logo and template. The second opening, on the same
    // screen, must then replace both: company 3 has a logo but a NULL template, so Caminho_RTM has
    // to become empty instead of keeping the earlier path.
    MostraNota(t, 21, [](TF_eDoc_Nativo&) {});
    EXPECT_TRUE(MostraNota(t, 31, [](TF_eDoc_Nativo& s) {
        EXPECT_EQ(s.Caminho_Logo, "/logos/baiano.bmp");
        EXPECT_EQ(s.Caminho_RTM, "");
    }));
}

TEST_F(EdocNativo, AnImportedIncomingInvoiceChecksTheCertificateOnTheNFeComponent) {
    // Makes note 22 also an imported incoming invoice. The identifier set below, before the
    // opening, is what makes the screen treat the note as received.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
        "NOTA_ENTRADA, "
        "IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE) VALUES (60, 2, 22, 4455, 1, 'NFE', "
        "'35260344555666000177550010000000221123456789')");
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(2);
    t.fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
    EXPECT_TRUE(MostraNota(t, 22, [](TF_eDoc_Nativo& s) {
        // The expiry comes from the NF-e component's certificate, so a received document shows the
        // same date as the company's own notes, while the received-document tab becomes visible.
        EXPECT_TRUE(s.pnlVerificaCertificado->Visible());
        EXPECT_EQ(s.lblInfoDataCertificado->Caption(), "30/06/2030");
        EXPECT_TRUE(s.TabSheetDFe->TabVisible());
    }));
}

// ---------------------------------------------------------------- mode lists

// The received note's DANFE still comes from the document manager: its print asks it with the login of
// the note's company; without the company's host the failure is said in red and nothing is asked.
TEST_F(EdocNativo, AReceivedNotePrintsThroughTheDocumentManagerWithItsCompanysLogin) {
    // The incoming invoice carries its own key in CHAVE_ACESSO_NFE; the manager's document below
    // is stored under that same key, so the print request can find it.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
        "NOTA_ENTRADA, IMPORTADA, ESPECIE, CHAVE_ACESSO_NFE) VALUES (60, 2, 22, 4455, 1, 'NFE', "
        "'35260344555666000177550010000000221123456789')");
    conexao->commit();
    // Registers the login the manager compares cookies with. It must match the group, user and
    // password in the company's PARAMETROS row, which the screen builds its cookie from.
    manager.SetLogin(kCnpjSP, "GRUPO1", "edoc", kSenha);
    // The received note as the manager keeps it (its authorised nfeProc), which its printer draws.
    {
        const QString chave = "35260344555666000177550010000000221123456789";
        services::EdocManagerServer::Documento d;
        d.campos = {{"chave", chave}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"numero", "22"}};
        d.campos["xmldestinatario"] =
            "<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><mod>55</mod><nNF>22</nNF>"
            "</ide></infNFe></NFe><protNFe versao=\"4.00\"><infProt><chNFe>" + chave +
            "</chNFe><nProt>135260000004455</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
        manager.AdicionaDocumento("nfe", d);
    }
    // The host is an SQL literal: quoted when present, NULL when absent. Without a host no request
    // may leave the screen, so the expected count is 0 and the message is the only result.
    const struct {
        const char* caso;
        const char* host;
        size_t pedidos;
        const char* vermelha;
    } casos[] = {{"configured", "'127.0.0.1'", 1, nullptr},
                 {"no host", "NULL", 0, "Atenção! Host não configurado!"}};
    for (const auto& c : casos) {
        Sql(QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = %1 WHERE CODIGO_EMPRESA = 2")
                .arg(QString::fromLatin1(c.host)));
        conexao->commit();
        dialogs.ClearCalls();
        // A new screen for each case, created after the commit, so that no host value from the
        // previous case remains in it.
        TF_eDoc_Nativo& t = Cria(2);
        t.fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
        QStringList vermelhas;
        EXPECT_TRUE(MostraNota(t, 22, [&](TF_eDoc_Nativo& s) {
            // Cleared inside the handler, so requests made while the screen was opening are not
            // counted as part of the print.
            manager.LimpaRequisicoes();
            ui::testing::UserClick(*s.btnImprime);
            // The progress log mixes ordinary and failure lines; the failures are told apart by
            // colour, so only the red ones are collected.
            for (int i = 0; i < s.RichProgresso->Lines().Count(); ++i)
                if (s.RichProgresso->LineAttributes(i).Color == ui::clRed)
                    vermelhas << s.RichProgresso->Lines()[i];
        })) << c.caso;
        // Only the print address counts here. Other requests the click may cause are left out, so
        // the expected number speaks of prints alone.
        std::vector<services::EdocManagerServer::Requisicao> pedidos;
        for (const auto& r : manager.Requisicoes())
            if (r.path == "/ManagerAPIWeb/nfe/imprime") pedidos.push_back(r);
        // Has to be a fatal check: pedidos[0] is read further down and would be out of range if
        // the request were absent.
        ASSERT_EQ(pedidos.size(), c.pedidos) << c.caso;
        // In the failing case the red line is the whole result, so the checks of the cookie and of
        // the final message are left out.
        if (c.vermelha) {
            EXPECT_EQ(vermelhas, QStringList{QString::fromUtf8(c.vermelha)}) << c.caso;
            continue;
        }
        EXPECT_TRUE(vermelhas.isEmpty()) << vermelhas.join('\n').toStdString();
        EXPECT_EQ(pedidos[0].cookieCnpj, kCnpjSP);
        EXPECT_TRUE(pedidos[0].cookieSenhaConfere);
        EXPECT_NE(pedidos[0].target.find("ChaveNota=35260344555666000177550010000000221123456789"),
                  std::string::npos);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        EXPECT_EQ(dialogs.LastMessage()->text, "Documento impresso na impressora padrão!");
    }
}

TEST_F(EdocNativo, ModeListsFollowTheComponentsState) {
    TF_eDoc_Nativo& sp = Cria(2);
    // No opening has run, so the FS-DA permission is given by hand; the list functions read this
    // field and the component, not the database row.
    sp.vPermiteContigenciaFSDA = true;
    sp.carregarModosCTe();
    // The contingency server depends on both document and state. For SP the CT-e uses SVC-SP and
    // the NF-e SVC-AN; for BA both use SVC-RS. Each load rewrites the list and the label together,
    // so calling one after the other must leave nothing of the previous list.
    EXPECT_EQ(sp.comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-SP", "EPEC", "NFF"}));
    EXPECT_EQ(sp.Label22->Caption(), "Situação SVC-SP");
    sp.carregarModosNFe();
    EXPECT_EQ(sp.comboModo->Items(), (QStringList{"Normal", "SVC-AN", "EPEC"}));
    EXPECT_EQ(sp.Label22->Caption(), "Situação SVC-AN");

    // Ends the life of sp; the BA checks use the new screen only.
    TF_eDoc_Nativo& ba = Cria(3);
    ba.carregarModosNFe();
    EXPECT_EQ(ba.comboModo->Items(), (QStringList{"Normal", "SVC-RS", "EPEC"}));
    EXPECT_EQ(ba.Label22->Caption(), "Situação SVC-RS");
    ba.vPermiteContigenciaFSDA = true;
    ba.carregarModosCTe();
    EXPECT_EQ(ba.comboModo->Items(), (QStringList{"Normal", "FS-DA", "SVC-RS", "EPEC", "NFF"}));
    EXPECT_EQ(ba.Label22->Caption(), "Situação SVC-RS");
}

TEST_F(EdocNativo, WithoutFSDATheCTeEntryIsGreyAndChoosingItGoesBackToNormal) {
    TF_eDoc_Nativo& t = Cria(3);
    // A real opening is used here, so that vPermiteContigenciaFSDA comes from company 3's
    // commercial settings, where it is 0.
    EXPECT_TRUE(MostraNota(t, 31, [&](TF_eDoc_Nativo& s) {
        EXPECT_FALSE(s.vPermiteContigenciaFSDA);
        s.carregarModosCTe();
        // The entry cannot be disabled within the list, so the combo draws its items itself. The
        // second argument of DrawItem is the selected state: the FS-DA entry stays on white even
        // when selected, while an ordinary selected entry gets white text.
        EXPECT_EQ(s.comboModo->Style(), ui::csOwnerDrawFixed);
        EXPECT_EQ(s.comboModo->DrawItem(1, false).Font.Color, ui::clGray);
        EXPECT_EQ(s.comboModo->DrawItem(1, true).Brush.Color, ui::clWhite);
        EXPECT_EQ(s.comboModo->DrawItem(0, false).Font.Color, ui::clBlack);
        EXPECT_EQ(s.comboModo->DrawItem(2, true).Font.Color, ui::clWhite);
        dialogs.ClearCalls();
        // The refusal comes before any question: the one dialog is the warning, the text returns
        // to "Normal" and the component's mode is never changed.
        ui::testing::UserSelectItem(*s.comboModo, 1);
        EXPECT_EQ(s.comboModo->Text(), "Normal");
        ASSERT_EQ(dialogs.Calls().size(), 1u);
        EXPECT_EQ(dialogs.Calls()[0].text, "O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais.");
        EXPECT_EQ(dialogs.Calls()[0].type, ui::mtWarning);
        EXPECT_EQ(s.spdCTe.ModoOperacao, edocs::moNormal);
        // On the NF-e list the SVC entry is drawn black and can be chosen.
        s.carregarModosNFe();
        // Index 1 is FS-DA in the CT-e list but SVC-RS here. The grey drawing and the refusal must
        // follow the list in use and not the position.
        EXPECT_EQ(s.comboModo->DrawItem(1, false).Font.Color, ui::clBlack);
        // The answer is queued before the selection, because the confirmation is asked inside the
        // change event.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*s.comboModo, 1);
        EXPECT_EQ(s.spdNFe.ModoOperacao, edocs::moSVCRS);
    }));
}

TEST_F(EdocNativo, TheCTeEmissionFormOfEachEntry) {
    TF_eDoc_Nativo& t = Cria(2);
    // No state offers SVC-RS and SVC-SP together; this list is made up to pass every known name
    // through one combo. The code follows the entry's text, so the position here need not match a
    // real list.
    t.comboModo->SetItems({"Normal", "FS-DA", "SVC-RS", "SVC-SP", "EPEC", "NFF"});
    // Pairs of list index and expected emission code: Normal gives 1, FS-DA 5, SVC-RS 7, SVC-SP 8,
    // EPEC 2 and NFF 3.
    const std::pair<int, int> codigos[] = {{0, 1}, {1, 5}, {2, 7}, {3, 8}, {4, 2}, {5, 3}};
    for (const auto& [entrada, codigo] : codigos) {
        t.comboModo->SetItemIndex(entrada);
        const TFormaEmissao forma = t.formaEmissaoCTe();
        EXPECT_EQ(forma.codigo, codigo) << entrada;
        EXPECT_EQ(forma.descricao, t.comboModo->Items()[entrada]);
    }
    // With nothing selected the result is code 0 and an empty description, a pair that none of the
    // entries gives.
    t.comboModo->SetItemIndex(-1);
    EXPECT_EQ(t.formaEmissaoCTe().codigo, 0);
    EXPECT_EQ(t.formaEmissaoCTe().descricao, "");
}

// ---------------------------------------------------------------- mode change

TEST_F(EdocNativo, ChangingTheNFeModeSetsTheComponentAndTheLoadingListTabKeepsIt) {
    // gerenciarRomaneio takes its loading lists from selection 14, so the selection must hold 920
    // and be committed before the call further down.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 920);
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(2);
    bool mostrada = false;
    // The whole mode-change sequence runs inside the modal display. The handler returns a value,
    // so fatal ASSERT checks cannot be used in it; the mostrada flag tells afterwards whether it
    // ran at all.
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
        mostrada = true;
        EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "SVC-AN", "EPEC"}));
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 1);
        EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moSVCAN);
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        // The question comes first and the result second, with a carriage return between the two
        // sentences of the result. Entering a contingency also shows the group for its reason.
        EXPECT_EQ(
            dialogs.Texts(),
            (QStringList{"Deseja realmente mudar o Modo de Transmissão?",
                         "Modo de Emissão alterado com sucesso para Contingência SVC-AN\rInforme o Motivo da "
                         "Contingência."}));
        // Guards the two indexes: the EXPECT above reports a wrong count but does not stop the
        // handler.
        if (dialogs.Calls().size() == 2) {
            EXPECT_EQ(dialogs.Calls()[0].type, ui::mtConfirmation);
            EXPECT_EQ(dialogs.Calls()[1].type, ui::mtInformation);
        }

        // The tab shown again: the list names the mode the component transmits in.
        t.PageControl1Change(*t.PageControl1);
        EXPECT_EQ(t.LblDanfeDacte->Left(), 273);
        EXPECT_EQ(t.btnPreview->Left(), 273);
        // Preview and print stand side by side: print starts at 273 plus the preview's width plus
        // a gap of 5. On the MDF-e tab below both rules change.
        EXPECT_EQ(t.btnImprime->Left(), 273 + t.btnPreview->Width() + 5);
        EXPECT_EQ(t.comboModo->Text(), "SVC-AN");
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moSVCAN);
        // SVC-AN gives emission form 6, taken from the mode that survived the tab change.
        EXPECT_EQ(t.retornaFormaEmissao().codigo, 6);

        // A name of no NF-e mode leaves it as it was.
        dialogs.ClearCalls();
        // FS-DA has no NF-e counterpart, so the component stays in SVC-AN. The closing message
        // still appears and repeats the name it was given, because the component is in
        // contingency. The same call made later from normal mode reports "Normal" instead.
        t.alterarModoNFe("FS-DA");
        EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moSVCAN);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Modo de Emissão alterado com sucesso para Contingência "
                                               "FS-DA\rInforme o Motivo da Contingência."});

        // Back to normal, the chosen reason cleared.
        t.ComboBoxMotivoContingencia->SetItemIndex(0);
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserSelectItem(*t.comboModo, 0);
        EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moNormal);
        EXPECT_EQ(t.ComboBoxMotivoContingencia->ItemIndex(), -1);
        EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
        EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja realmente mudar o Modo de Transmissão?",
                                                "Modo de Emissão alterado com sucesso para Normal"}));
        dialogs.ClearCalls();
        t.alterarModoNFe("FS-DA");
        EXPECT_EQ(dialogs.Texts(), QStringList{"Modo de Emissão alterado com sucesso para Normal"});

        // No keeps the mode.
        dialogs.Answer(ui::mrNo);
        ui::testing::UserSelectItem(*t.comboModo, 2);
        EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moNormal);
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_Romaneio.png")));

        // On the MDF-e tab the preview is hidden and "Imprime" takes its place.
        t.TabSheetMDFe->SetTabVisible(true);
        t.PageControl1->SetActivePage(t.TabSheetMDFe);
        t.PageControl1Change(*t.PageControl1);
        EXPECT_EQ(t.LblDanfeDacte->Caption(), "DAMDFE");
        EXPECT_EQ(t.LblDanfeDacte->Left(), 350);
        EXPECT_FALSE(t.btnPreview->Visible());
        EXPECT_EQ(t.btnImprime->Left(), 350);
        return ui::mrCancel;
    });
    // The handler above runs within this call. The query checked afterwards must outlive the modal
    // display, because the screen object still exists and can be used again.
    t.gerenciarRomaneio();
    EXPECT_TRUE(mostrada);
    // The screen's lists stay open after the loading-list opening.
    EXPECT_TRUE(t.Q_Romaneio.Active());
}

TEST_F(EdocNativo, ChangingTheCTeModeSetsTheComponent) {
    TF_eDoc_Nativo& t = Cria(2);
    t.vPermiteContigenciaFSDA = true;
    t.carregarModosCTe();
    // Pairs the list texts with the component's modes. alterarModoCTe is called directly, below
    // the combo's event, so no confirmation is asked and each step gives just the closing message.
    const std::pair<const char*, edocs::TModoOperacao> modos[] = {
        {"FS-DA", edocs::moFSDA}, {"SVC-SP", edocs::moSVCSP}, {"EPEC", edocs::moEPEC}, {"NFF", edocs::moNFF}};
    for (const auto& [nome, modo] : modos) {
        dialogs.ClearCalls();
        t.alterarModoCTe(nome);
        EXPECT_EQ(t.spdCTe.ModoOperacao, modo) << nome;
        EXPECT_TRUE(t.GroupBoxMotivoContingencia->Visible()) << nome;
        EXPECT_EQ(dialogs.Texts(),
                  QStringList{QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") +
                              nome + "\rInforme o Motivo da Contingência."});
    }
    // Returning to normal also hides the contingency reason, which the last of the modes above had
    // left visible.
    t.alterarModoCTe("Normal");
    EXPECT_EQ(t.spdCTe.ModoOperacao, edocs::moNormal);
    EXPECT_FALSE(t.GroupBoxMotivoContingencia->Visible());
}

// ---------------------------------------------------------------- service status

TEST_F(EdocNativo, NFeStatusAsksTheContingencyServerOnlyWhenTheNormalOneIsNotInOperation) {
    // Each case gives the two servers' answers, the two label texts and the exact order of
    // requests. An empty answer {} stands for a service in operation. Any other outcome of the
    // normal server, be it code 108, an HTTP 500 or an exception, leads to the second request.
    const struct {
        const char* caso;
        SefazServer::RespostaStatus normal, svc;
        const char* sefaz;
        const char* scan;
        std::vector<std::string> pedidos;
    } casos[] = {
        {"107",
         {},
         {},
         "Serviço em operação",
         "Status do serviço não consultado - SEFAZ em Operação",
         {"/nfe/normal/status"}},
        {"108",
         {"108", "Servico Paralisado Momentaneamente", {}},
         {},
         "Servico Paralisado Momentaneamente",
         "Serviço em operação",
         {"/nfe/normal/status", "/nfe/svc-an/status"}},
        {"HTTP 500",
         {"", "", SefazServer::Falha::Http500},
         {"", "", SefazServer::Falha::XmlMalformado},
         "Não foi possível verificar o status do serviço",
         "Não foi possível verificar o status do serviço",
         {"/nfe/normal/status", "/nfe/svc-an/status"}},
        {"exception",
         {"999", "Erro interno", SefazServer::Falha::Excecao},
         {"109", "Servico Paralisado sem Previsao", {}},
         "Não foi possível verificar o status do serviço",
         "Servico Paralisado sem Previsao",
         {"/nfe/normal/status", "/nfe/svc-an/status"}},
    };
    for (const auto& c : casos) {
        sefaz.DefineStatus("nfe", "normal", c.normal);
        sefaz.DefineStatus("nfe", "svc-an", c.svc);
        TF_eDoc_Nativo& t = Cria(2);
        // The query has to switch the component to normal and perhaps to SVC-AN in order to ask
        // each server. Starting from EPEC, a mode it never needs for itself, shows that the
        // earlier mode is put back and not merely left at the last one used.
        t.spdNFe.ModoOperacao = edocs::moEPEC;
        sefaz.LimpaRecebidas();
        t.statusServicoNFe();
        EXPECT_EQ(t.lblSefaz->Caption(), c.sefaz) << c.caso;
        EXPECT_EQ(t.lblScan->Caption(), c.scan) << c.caso;
        EXPECT_EQ(PedidosSefaz(), c.pedidos) << c.caso;
        EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moEPEC) << c.caso;
    }
}

TEST_F(EdocNativo, AnUnreachableAuthorityShowsTheFailureInBothLabelsAndTheModeIsRestored) {
    TF_eDoc_Nativo& t = Cria(2);
    // A copy of the normal configuration with the server's address replaced by a local port where
    // nothing listens, so the connection fails at once instead of returning an error reply.
    PastasTeste::Escreve(pastas.NoHost("fora.ini"),
                         sefaz.Configuracao()
                             .replace(sefaz.Url(), QStringLiteral("https://127.0.0.1:%1").arg(services::ClosedLoopbackPort()))
                             .toUtf8());
    // Loaded after creation, because creation itself loads the working nfeConfig.ini.
    t.spdNFe.LoadConfig(pastas.NoHost("fora.ini"));
    t.spdNFe.ModoOperacao = edocs::moSVCAN;
    t.statusServicoNFe();
    EXPECT_EQ(t.lblSefaz->Caption(), "Não foi possível verificar o status do serviço");
    EXPECT_EQ(t.lblScan->Caption(), "Não foi possível verificar o status do serviço");
    EXPECT_EQ(t.spdNFe.ModoOperacao, edocs::moSVCAN);
    ASSERT_EQ(t.spdNFe.Chamadas().size(), 2);
    EXPECT_EQ(t.spdNFe.Chamadas()[0].argumentos, QStringList{"normal"});
    EXPECT_EQ(t.spdNFe.Chamadas()[1].argumentos, QStringList{"svc-an"});
}

TEST_F(EdocNativo, CTeAndMDFeStatusAskBothServersAndPutTheModeBack) {
    // Only the CT-e contingency server is given a fault. The normal one stays in operation and the
    // second is asked all the same, unlike the NF-e query, which stops after a good first answer.
    sefaz.DefineStatus("cte", "svc-sp", {"108", "Servico SVC-SP Paralisado", {}});
    TF_eDoc_Nativo& t = Cria(2);
    t.spdCTe.ModoOperacao = edocs::moNFF;
    sefaz.LimpaRecebidas();
    t.statusServicoCTe();
    EXPECT_EQ(t.lblSefaz->Caption(), "Serviço em operação");
    EXPECT_EQ(t.lblScan->Caption(), "Servico SVC-SP Paralisado");
    EXPECT_EQ(t.spdCTe.ModoOperacao, edocs::moNFF);
    EXPECT_EQ(PedidosSefaz(), (std::vector<std::string>{"/cte/normal/status", "/cte/svc-sp/status"}));

    // A state without contingency server: no second request, the component left normal.
    t.spdCTe.UF.clear();
    sefaz.LimpaRecebidas();
    t.statusServicoCTe();
    EXPECT_EQ(t.lblScan->Caption(), "UF não possui servidor de SCAN");
    EXPECT_EQ(t.spdCTe.ModoOperacao, edocs::moNormal);
    EXPECT_EQ(PedidosSefaz(), std::vector<std::string>{"/cte/normal/status"});

    // For the MDF-e the second server is called "contingencia". Its HTTP 500 affects just the
    // second label, and the mode is still restored after the failure.
    sefaz.DefineStatus("mdfe", "contingencia", {"", "", SefazServer::Falha::Http500});
    t.spdMDFe.ModoOperacao = edocs::moContingencia;
    sefaz.LimpaRecebidas();
    t.statusServicoMDFe();
    EXPECT_EQ(t.lblSefaz->Caption(), "Serviço em operação");
    EXPECT_EQ(t.lblScan->Caption(), "Não foi possível verificar o status do serviço");
    EXPECT_EQ(t.spdMDFe.ModoOperacao, edocs::moContingencia);
    EXPECT_EQ(PedidosSefaz(), (std::vector<std::string>{"/mdfe/normal/status", "/mdfe/contingencia/status"}));
}

TEST_F(EdocNativo, AtualizaAllowsOneStatusQueryPerIntervalWhileTheCertificateIsValid) {
    edocs::GeraCertificadoPkcs12(pastas.NoHost("vencido.pfx"), kSenhaCertificado,
                                 QDateTime(QDate(2026, 3, 9), QTime(12, 0, 0)));
    // The last case separates the list from the component: the combo shows "Normal" while the
    // component is in EPEC. The query is still made, but the timer that would release the button
    // is not left running.
    const struct {
        const char* caso;
        bool vencido;
        edocs::TModoOperacao modo;
        bool timer;
    } casos[] = {{"valid", false, edocs::moNormal, true},
                 {"expired", true, edocs::moNormal, false},
                 {"EPEC component", false, edocs::moEPEC, false}};
    for (const auto& c : casos) {
        TF_eDoc_Nativo& t = Cria(2);
        // No opening is used, so the steps it would take are done by hand: the parameters are
        // read, the list is filled and the form is shown so that clicks reach it.
        t.abrirParametrosEDoc();
        t.carregarModosNFe();
        t.Show();
        // Exchanged after the parameters are loaded; loading them afterwards would bring back the
        // valid certificate's path.
        if (c.vencido) t.spdNFe.CaminhoCertificado = pastas.NoHost("vencido.pfx");
        t.spdNFe.ModoOperacao = c.modo;
        t.comboModo->SetItemIndex(0);
        // An EPEC component stops a running timer.
        t.TimerAtualizaStatus->SetEnabled(c.modo == edocs::moEPEC);
        sefaz.LimpaRecebidas();
        ui::testing::UserClick(*t.btnAtualizaStatus);
        // The button goes grey in all three cases, but only the valid case starts the timer that
        // enables it again.
        EXPECT_FALSE(t.btnAtualizaStatus->Enabled()) << c.caso;
        EXPECT_EQ(t.TimerAtualizaStatus->Enabled(), c.timer) << c.caso;
        EXPECT_EQ(PedidosSefaz(), std::vector<std::string>{"/nfe/normal/status"}) << c.caso;
        EXPECT_EQ(t.lblSefaz->Caption(), "Serviço em operação");
        // The log line stays only when the refresh did not get through to its end.
        EXPECT_EQ(t.RichProgresso->LineList().contains("Consultando Status do Serviço..."), c.vencido)
            << c.caso;
        // A second click before the interval asks nothing.
        ui::testing::UserClick(*t.btnAtualizaStatus);
        EXPECT_EQ(PedidosSefaz().size(), 1u) << c.caso;
        if (c.timer) {
            // One tick ends the waiting interval: the button is released and the timer stops
            // itself, so it does not keep firing until the next click.
            t.TimerAtualizaStatus->Tick();
            EXPECT_TRUE(t.btnAtualizaStatus->Enabled());
            EXPECT_FALSE(t.TimerAtualizaStatus->Enabled());
        }
    }
}

TEST_F(EdocNativo, AtualizaDoesNothingForCountry5860OrAnEPECEntry) {
    TF_eDoc_Nativo& t = Cria(2);
    t.abrirParametrosEDoc();
    t.carregarModosNFe();
    t.Show();
    // The EPEC entry alone is enough to skip the query, even though the component is still in
    // normal mode. The button stays enabled because no interval was started.
    t.comboModo->SetItemIndex(2);  // "EPEC"
    sefaz.LimpaRecebidas();
    ui::testing::UserClick(*t.btnAtualizaStatus);
    EXPECT_TRUE(t.btnAtualizaStatus->Enabled());
    EXPECT_TRUE(PedidosSefaz().empty());

    Sql("DELETE VELDA.CONFIG_VELDA");
    Sql("INSERT INTO VELDA.CONFIG_VELDA (CODIGO_PAIS_EMPRESA) VALUES (5860)");
    conexao->commit();
    // Back to "Normal", so that the country code is the only reason left for asking nothing. Both
    // the click and the direct refresh must respect it.
    t.comboModo->SetItemIndex(0);
    ui::testing::UserClick(*t.btnAtualizaStatus);
    t.atualizarStatusNFe();
    EXPECT_TRUE(t.btnAtualizaStatus->Enabled());
    EXPECT_TRUE(PedidosSefaz().empty());
    EXPECT_TRUE(t.RichProgresso->LineList().isEmpty() ||
                !t.RichProgresso->LineList().contains("Consultando Status do Serviço..."));
}

// ---------------------------------------------------------------- certificate

TEST_F(EdocNativo, CertificateExpiryWarningsCountDaysOnTheDatabaseClock) {
    // Fixes the database clock, so the day counts do not depend on the machine's date.
    conexao->setServerClock(QDateTime(QDate(2024, 3, 11), QTime(10, 15, 0)));
    // The cases stand on both sides of each limit: 49 days still warns while 50 does not, and 0
    // and -1 separate "expires today" from "expired".
    const struct {
        int dias;
        const char* data;
        const char* aviso;
        bool vermelho;
    } casos[] = {{49, "29/04/2024", "Faltam 49 Dia(s) para vencer o Certificado Digital!", true},
                 {50, "30/04/2024", "", false},
                 {0, "11/03/2024", "O Certificado Digital Vence Hoje!", true},
                 {-1, "10/03/2024", "O Certificado Digital expirou!", true}};
    for (const auto& c : casos) {
        // Adding 10 keeps the minus sign out of the names: -1 gives cert9.pfx, 0 gives cert10.pfx
        // and 49 gives cert59.pfx, all different.
        const QString arquivo = pastas.NoHost(QStringLiteral("cert%1.pfx").arg(c.dias + 10));
        // The certificates end at 18:00 while the clock stands at 10:15. Whole calendar days are
        // counted: the -1 case ended only 16 hours and 15 minutes earlier and is already expired,
        // and the 0 case still has hours left and is reported as expiring today.
        edocs::GeraCertificadoPkcs12(arquivo, kSenhaCertificado,
                                     QDateTime(QDate(2024, 3, 11).addDays(c.dias), QTime(18, 0, 0)));
        TF_eDoc_Nativo& t = Cria(2);
        t.abrirParametrosEDoc();
        t.spdNFe.CaminhoCertificado = arquivo;
        dialogs.ClearCalls();
        t.VerificaVencimentoCertificado("nfe");
        // The check writes to the labels and opens no dialog; a box here would interrupt every
        // opening during the last 49 days.
        EXPECT_TRUE(dialogs.Calls().empty()) << c.dias;
        EXPECT_EQ(t.lblInfoDataCertificado->Caption(), c.data) << c.dias;
        EXPECT_EQ(t.lblInfoCertificado->Caption(), c.aviso) << c.dias;
        // Compares the colour test with the flag, so the 50-day case also proves that the date is
        // not red.
        EXPECT_EQ(t.lblInfoDataCertificado->Font().Color == ui::clRed, c.vermelho) << c.dias;
    }
    TF_eDoc_Nativo& t = Cria(2);
    t.abrirParametrosEDoc();
    t.lblInfoDataCertificado->SetCaption(QString());
    // The service note has no component certificate to read, so the date stays empty and the
    // second label says that none was found. The caption is cleared first so that no earlier date
    // can pass for a result.
    t.VerificaVencimentoCertificado("nfse");
    EXPECT_EQ(t.lblInfoCertificado->Caption(), "Data de Validade do Certificado não encontrada!");
    EXPECT_EQ(t.lblInfoDataCertificado->Caption(), "");
}

TEST_F(EdocNativo, ACertificateThatCannotBeOpenedIsReportedAndTheScreenStillOpens) {
    // Two ways to fail, a file that does not exist and a real file with another password, with one
    // shared message. Both end in a box and not in a refused opening.
    const struct {
        const char* caso;
        QString caminho, senha;
    } casos[] = {{"missing", pastas.NoHost("nao-existe.pfx"), kSenhaCertificado},
                 {"wrong password", Certificado("valido.pfx"), "outra-senha"}};
    for (const auto& c : casos) {
        TF_eDoc_Nativo& t = Cria(2);
        // Set on the component after Cria, leaving the database row valid; the opening then checks
        // the certificate with these values.
        t.spdNFe.CaminhoCertificado = c.caminho;
        t.spdNFe.SenhaCertificado = c.senha;
        dialogs.ClearCalls();
        EXPECT_TRUE(MostraNota(t, 21, [](TF_eDoc_Nativo&) {})) << c.caso;
        const auto erros = dialogs.CallsOf(ui::DialogKind::MessageDlg);
        ASSERT_EQ(erros.size(), 1u) << c.caso;
        // Only the fixed beginning is compared, because what follows the carriage return is the
        // detail of the particular failure.
        EXPECT_TRUE(
            erros[0].text.startsWith("Não foi possível localizar o certificado digital. Favor verifique o "
                                     "parâmetro \"caminho do certificado\"!\r"))
            << erros[0].text.toStdString();
        EXPECT_GT(erros[0].text.size(), 100) << c.caso;
        // The detail comes from the attempt to open the file with the password, so this makes sure
        // the password is not repeated to the user.
        EXPECT_FALSE(erros[0].text.contains(c.senha)) << c.caso;
        EXPECT_EQ(erros[0].type, ui::mtError);
    }
}

// ---------------------------------------------------------------- NFS-e on the document manager

class EdocNativoNFSe : public EdocNativo {
  protected:
    void SetUp() override {
        EdocNativo::SetUp();
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
                "NUMERO_DOCUMENTO, "
                "SERIE, ESPECIE, FORMA_EMISSAO, CHAVE_ACESSO) VALUES (40, 2, 'A', 31, 'A1', 'NFSE', 1, '%1')")
                .arg(kChaveNFSe));
        Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL) "
            "VALUES (40, 2, 31, 40)");
        // ID_ENTIDADE 55 links the user to the print preferences: the RPS printer test inserts its
        // preference row under the same number.
        Sql("INSERT INTO VELDA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) "
            "VALUES (1, 'FATURISTA', 'FATURISTA', 55)");
        conexao->commit();
        manager.SetLogin(kCnpjSP, "GRUPO1", "edoc", kSenha);
    }
    // Opens the NFS-e tab of the note; the handler runs while it shows.
    bool MostraNFSe(TF_eDoc_Nativo& t, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc_Nativo&>(f));
            return ui::mrCancel;
        });
        // The caller lists the notes under selection 20.
        LimpaClausulaIn(20);
        // The argument of gerenciarNFSe is the number of a selection, not a note. The selection
        // has to hold note 40 and be committed before the call, since the screen reads its list
        // from there.
        InsereClausulaIn(20, 40);
        conexao->commit();
        t.gerenciarNFSe(20);
        return mostrada;
    }
};

TEST_F(EdocNativoNFSe, AMissingHostIsReportedUnderTheScreensCaptionAndTheTabStillOpens) {
    // Taken away before Cria, so the manager parameters fail while the tab is being opened.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = NULL WHERE CODIGO_EMPRESA = 2");
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(2);
    dialogs.ClearCalls();
    EXPECT_TRUE(MostraNFSe(t, [](TF_eDoc_Nativo& s) {
        EXPECT_EQ(s.lblInfoCertificado->Caption(), "Data de Validade do Certificado não encontrada!");
    }));
    // This error uses the plain message box with the screen's caption, a different dialog kind
    // from the warnings elsewhere, hence the separate filter.
    const auto caixas = dialogs.CallsOf(ui::DialogKind::MessageBox);
    ASSERT_EQ(caixas.size(), 1u);
    EXPECT_EQ(caixas[0].text,
              "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r"
              "Atenção! Host não configurado!");
    EXPECT_EQ(caixas[0].caption, "Gerenciador e-Doc");
    // Without a host no server address is built. An address with an empty host part would make
    // later requests fail in a less clear way.
    EXPECT_TRUE(t.ServerURL.isEmpty());
}

TEST_F(EdocNativoNFSe, ThePrintRequestsGoWithTheCompanysCookieAndEncodedValues) {
    TF_eDoc_Nativo& t = Cria(2);
    QList<net::IntegrationLogEntry> log;
    // Attached before the tab opens, so the log also covers the requests of the opening itself.
    t.IdHTTP1.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) { log << e; };
    QString pdf;
    EXPECT_TRUE(MostraNFSe(t, [&](TF_eDoc_Nativo& s) {
        EXPECT_EQ(s.ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(manager.Porta()));
        EXPECT_EQ(s.delimitador, "|");
        manager.LimpaRequisicoes();
        // The two calls differ on purpose. The first asks for the PDF's address and fetches the
        // file. The second sends the job to the manager's printer, with a space in the series to
        // show that this value is encoded too.
        pdf = s.baixarPdfNFSe("São Paulo", "31", "A1", kChaveNFSe);
        s.imprimirNFSeManager("São Paulo", "31", "A 1", kChaveNFSe);
        EXPECT_TRUE(s.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_NFSe.png")));
        // The NFS-e send and resolve leave the status panel as the tab opened it; "Atualiza" resets it.
        s.lblSefaz->SetCaption("Serviço em operação");
        // The panel gets known values first, so exibirStatusNFSe can be seen to leave them alone,
        // while the click that follows changes all three.
        s.btnAtualizaStatus->SetEnabled(true);
        s.exibirStatusNFSe();
        EXPECT_EQ(s.lblSefaz->Caption(), "Serviço em operação");
        EXPECT_TRUE(s.btnAtualizaStatus->Enabled());
        ui::testing::UserClick(*s.btnAtualizaStatus);
        EXPECT_EQ(s.lblSefaz->Caption(), "-");
        EXPECT_EQ(s.lblScan->Caption(), "-");
        EXPECT_FALSE(s.btnAtualizaStatus->Enabled());
    }));
    // Taken after the screen has closed. The first entry is the PDF address request and the last
    // one the printer job; the PDF download lies between them, which is why only the two ends are
    // compared.
    const auto pedidos = manager.Requisicoes();
    ASSERT_GE(pedidos.size(), 2u);
    EXPECT_EQ(pedidos.front().target,
              "/ManagerAPIWeb/nfse/imprime?NomeCidade=S%C3%A3o%20Paulo&NumRPS=31&SerieRPS=A1&"
              "ChaveNota=" +
                  kChaveNFSe.toStdString() + "&url=1");
    // The city is encoded in UTF-8, so "São Paulo" becomes S%C3%A3o%20Paulo, and the series "A 1"
    // becomes A%201. A plus sign for the space would not match.
    EXPECT_EQ(pedidos.back().target,
              "/ManagerAPIWeb/nfse/imprime?NomeCidade=S%C3%A3o%20Paulo&NumRPS=31&SerieRPS=A%201&"
              "ChaveNota=" +
                  kChaveNFSe.toStdString() + "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0");
    EXPECT_EQ(pedidos.front().cookieCnpj, kCnpjSP);
    EXPECT_EQ(pedidos.front().cookieGrupo, "GRUPO1");
    EXPECT_EQ(pedidos.front().cookieUsuario, "edoc");
    EXPECT_TRUE(pedidos.front().cookieSenhaConfere);
    EXPECT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    // The file is named after the RPS number given in the call, here 31.
    EXPECT_TRUE(pdf.endsWith("31.pdf"));
    ASSERT_FALSE(log.isEmpty());
    // Each log entry is searched as a whole, with address, bodies and headers. The password
    // travels in the cookie header, so the log must hold it masked or not at all.
    for (const net::IntegrationLogEntry& e : log) {
        QByteArray tudo = e.url.toUtf8() + e.requestBody + e.responseBody;
        for (const auto& [nome, valor] : e.requestHeaders) tudo += nome + ": " + valor + "\n";
        EXPECT_FALSE(tudo.contains(kSenha.toUtf8())) << tudo.toStdString();
    }
}

// PDF mode on the NFS-e tab: the PDF address of each service note is asked of the manager, fetched and
// merged with the others into one "Danfe" file for the print verb; an address that is not http or https
// is not fetched: a red line names the note and it is left out; a typed note is named in the warning.
// A print that made nothing but such a red line claims no result. In printer mode the manager prints.
TEST_F(EdocNativoNFSe, TheServiceNotesPrintAsMergedPdfsOrOnTheManagersPrinter) {
    const QString chave32 = QStringLiteral("35260344555666000177990010000000321000000320");
    // Beside the authorised note 40 come note 41 (number 32), also authorised, and note 42 (number
    // 33), still typed. One run can then show a printed note, a failed one and a refused one.
    const struct {
        int id, numero;
        const char* situacao;
        QString chave;
    } notas[] = {{41, 32, "A", chave32},
                 {42, 33, "D", QStringLiteral("35260344555666000177990010000000331000000330")}};
    for (const auto& n : notas) {
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, "
                           "NUMERO_DOCUMENTO, SERIE, ESPECIE, FORMA_EMISSAO, CHAVE_ACESSO) VALUES (%1, 2, '%2', "
                           "%3, 'A1', 'NFSE', 1, '%4')")
                .arg(n.id)
                .arg(QString::fromLatin1(n.situacao))
                .arg(n.numero)
                .arg(n.chave));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "ID_NOTA_FISCAL) VALUES (%1, 2, %2, %1)")
                .arg(n.id)
                .arg(n.numero));
    }
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 1 WHERE CODIGO_EMPRESA = 2");
    conexao->commit();
    manager.SetLinkImpressao(chave32, QStringLiteral("file:///etc/passwd"));
    QStringList impressos;
    // The function that hands a file to the print verb is replaced by one that notes the path and
    // reports success. The earlier one is kept and put back once the screen has closed.
    const auto impressor = ImpressorArquivoEDoc;
    ImpressorArquivoEDoc = [&](const QString& arquivo) {
        impressos << arquivo;
        return true;
    };
    // Returns the red lines of the whole log, so the count grows from one print to the next unless
    // the log is cleared.
    const auto vermelhas = [](TF_eDoc_Nativo& s) {
        QStringList linhas;
        for (int i = 0; i < s.RichProgresso->Lines().Count(); ++i)
            if (s.RichProgresso->LineAttributes(i).Color == ui::clRed) linhas << s.RichProgresso->Lines()[i];
        return linhas;
    };
    // Visits all three notes and writes 1 or 0 to each, so ticks from the previous step are
    // removed as well. Marking only {41} therefore leaves 40 and 42 unticked.
    const auto marca = [](TF_eDoc_Nativo& s, const QList<int>& ids) {
        for (int id : {40, 41, 42}) {
            ASSERT_TRUE(s.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), id));
            s.Q_NFSe.Edit();
            s.Q_NFSe.FieldByName(QStringLiteral("SEL"))->SetAsInteger(ids.contains(id) ? 1 : 0);
            s.Q_NFSe.Post();
        }
    };
    TF_eDoc_Nativo& t = Cria(2);
    // Filled here and not through MostraNFSe, which would clear the selection and put note 40
    // alone into it.
    LimpaClausulaIn(20);
    for (int id : {40, 41, 42}) InsereClausulaIn(20, id);
    conexao->commit();
    bool mostrada = false;
    qsizetype mensagens = 0;
    std::vector<std::string> alvos, naImpressora;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        mostrada = true;
        auto& s = static_cast<TF_eDoc_Nativo&>(f);
        marca(s, {40, 41, 42});
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        ui::testing::UserClick(*s.btnImprime);
        // One bad address does not stop the run: note 32 gets a red line, note 31 is still fetched
        // and printed, and the button is enabled again at the end.
        EXPECT_EQ(vermelhas(s),
                  QStringList{"NFS-e 32: Falha no Donwload do PDF: file:///etc/passwd"});
        EXPECT_TRUE(s.btnImprime->Enabled());
        EXPECT_TRUE(s.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_NFSe_Pdf.png")));

        // Only note 33 is named, because of its situation. The failed note 32 is reported by its
        // red line and not in this message.
        EXPECT_EQ(dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(),
                  "Os Documentos 33 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                  "Denegados!\rOS outros Documentos Selecionados foram impressos!");
        marca(s, {41});
        // The number of boxes before the second print. The comparison after the screen closes uses
        // it to show that this print added none.
        mensagens = dialogs.CallsOf(ui::DialogKind::MessageDlg).size();
        ui::testing::UserClick(*s.btnImprime);
        // Two in all: the line of the first print is still in the log and the second print added
        // its own.
        EXPECT_EQ(vermelhas(s).size(), 2);
        for (const auto& r : manager.Requisicoes()) alvos.push_back(r.target);

        // Printer mode: the manager prints each service note on its own printer; nothing is fetched.
        Sql("UPDATE VELDA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = 0 WHERE CODIGO_EMPRESA = 2");
        conexao->commit();
        marca(s, {40, 41, 42});
        manager.LimpaRequisicoes();
        ui::testing::UserClick(*s.btnImprime);
        for (const auto& r : manager.Requisicoes()) naImpressora.push_back(r.target);
        EXPECT_EQ(dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(),
                  "Os Documentos 33 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                  "Denegados!\rOS outros Documentos Selecionados foram impressos!");
        return ui::mrCancel;
    });
    t.gerenciarNFSe(20);
    // Restored before the fatal checks. If one of them left the test early, the global function
    // would go on holding references to this test's local variables.
    ImpressorArquivoEDoc = impressor;
    ASSERT_TRUE(mostrada);
    // The first PDF print only: the second made no PDF and says nothing more than its red line.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(QFileInfo(impressos[0]).fileName().startsWith("Danfe"));
    EXPECT_TRUE(impressos[0].endsWith(".pdf"));
    // Exactly one more box than before the second PDF print, and it belongs to the printer-mode
    // run. The print that failed completely therefore showed none.
    EXPECT_EQ(dialogs.CallsOf(ui::DialogKind::MessageDlg).size(), mensagens + 1);
    const std::string pedido = "/ManagerAPIWeb/nfse/imprime?NomeCidade=S%C3%A3o%20Paulo&NumRPS=";
    // The order is request by request: address of 31, its PDF, address of 32 with no fetch after
    // it, then the address of 32 again from the second print. Note 33 appears nowhere, so typed
    // notes are dropped before the manager is asked.
    EXPECT_EQ(alvos, (std::vector<std::string>{
                         pedido + "31&SerieRPS=A1&ChaveNota=" + kChaveNFSe.toStdString() + "&url=1",
                         "/ManagerAPIWeb/pdf/" + kChaveNFSe.toStdString() + ".pdf",
                         pedido + "32&SerieRPS=A1&ChaveNota=" + chave32.toStdString() + "&url=1",
                         pedido + "32&SerieRPS=A1&ChaveNota=" + chave32.toStdString() + "&url=1"}));
    const std::string impressora = "&Impressora=&ModoImpressao=Impressora&quantidade=1&Url=0";
    // In printer mode each authorised note takes a single request ending in Url=0, and no PDF path
    // is asked for.
    EXPECT_EQ(naImpressora,
              (std::vector<std::string>{
                  pedido + "31&SerieRPS=A1&ChaveNota=" + kChaveNFSe.toStdString() + impressora,
                  pedido + "32&SerieRPS=A1&ChaveNota=" + chave32.toStdString() + impressora}));
}

TEST_F(EdocNativoNFSe, RegisteredAndPendingReplyLinesAreTakenAsTyping) {
    TF_eDoc_Nativo& t = Cria(2);
    t.delimitador = "|";
    const std::pair<const char*, const char*> casos[] = {{"REGISTRADA", "D"}, {"pendente", "D"}, {"A", "A"}};
    for (const auto& [situacao, letra] : casos) {
        // Joined, the line reads 123|40|100||REGISTRADA|N||||31|A1|. The second field, 40, becomes
        // the document id and the fifth the situation. REGISTRADA and pendente both turn into 'D',
        // while a letter such as 'A' passes through unchanged.
        const TRetornoManager r =
            t.lerRetornoNFSe(QStringLiteral("123|40|100|") + "|" + situacao + "|N||||31|A1|");
        EXPECT_EQ(r.situacao, letra) << situacao;
        EXPECT_EQ(r.id_documento, 40);
    }
}

TEST_F(EdocNativoNFSe, ThePrinterLineOfTheRpsBlockComesOnlyFromAPreferenceOtherThan0And1) {
    const struct {
        const char* preferencia;  // UTILIZA_IMPRESSAO_EDOC, nullptr for no row
        QStringList linhas;
    } casos[] = {{nullptr, {}}, {"0", {}}, {"1", {}}, {"2", {"IMPRESSORA=Laser Fiscal 2"}}};
    // No row, 0 and 1 add nothing to the block. The value 2 adds a single IMPRESSORA line with the
    // printer's name from the same row.
    for (const auto& c : casos) {
        // Each case starts without a row, so the nullptr case really has none and the count after
        // the loop can be exactly 1.
        Sql("DELETE VELDA.USUARIO_PREFERENCIAS");
        if (c.preferencia)
            Sql(QStringLiteral("INSERT INTO VELDA.USUARIO_PREFERENCIAS (ID_USUARIO_PREFERENCIAS, "
                               "UTILIZA_IMPRESSAO_EDOC, "
                               "IMPRESSORA, ID_ENTIDADE) VALUES (7, %1, 'Laser Fiscal 2', 55)")
                    .arg(QString::fromLatin1(c.preferencia)));
        conexao->commit();
        TF_eDoc_Nativo& t = Cria(2);
        t.carregaPreferenciasImpressao();
        TNFe nfe;
        t.incluirImpressoraTX2(nfe);
        EXPECT_EQ(nfe.NFe, c.linhas) << (c.preferencia ? c.preferencia : "no row");
        bool fecha = false;
        // fecha starts as false, so a true result shows that the handler itself allowed the
        // closing. It is called here because closing is a moment when preferences could be written
        // back.
        t.FormCloseQuery(t, fecha);
        EXPECT_TRUE(fecha);
    }
    // The row is read only.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.USUARIO_PREFERENCIAS").toInt(), 1);
    EXPECT_EQ(Valor("SELECT IMPRESSORA FROM VELDA.USUARIO_PREFERENCIAS").toString(), "Laser Fiscal 2");
}

// ---------------------------------------------------------------- point of sale, MDF-e export

TEST_F(EdocNativo, TheNFCeModeRequestSendsThePlainValue) {
    TF_eDoc_Nativo& t = Cria(2);
    // No tab has been opened, so the address and the login cookie that an opening would prepare
    // are set by hand.
    t.ServerURL = QStringLiteral("http://127.0.0.1:%1").arg(manager.Porta());
    t.CabecalhoCookie =
        QStringLiteral("ManagerAPIWeb=cnpj=%1&grupo=GRUPO1&usuario=edoc&senha=%2;").arg(kCnpj, kSenha);
    // Pairs of emission form and the value sent: 1 stays 1, 5 is sent as FSDA and 9 as 10. A form
    // without a translation, here 2, still makes the request, with an empty value.
    const std::pair<const char*, const char*> casos[] = {{"1", "/ManagerAPIWeb/nfce/modo?modo=1"},
                                                         {"5", "/ManagerAPIWeb/nfce/modo?modo=FSDA"},
                                                         {"9", "/ManagerAPIWeb/nfce/modo?modo=10"},
                                                         {"2", "/ManagerAPIWeb/nfce/modo?modo="}};
    for (const auto& [modo, alvo] : casos) {
        manager.LimpaRequisicoes();
        dialogs.ClearCalls();
        t.SetarModoManagerNFCe(modo);
        ASSERT_EQ(manager.Requisicoes().size(), 1u) << modo;
        EXPECT_EQ(manager.Requisicoes()[0].target, alvo);
        EXPECT_TRUE(dialogs.Calls().empty());
    }
    // A local port with no listener, to see the failure path: the error is shown in a box and does
    // not leave the method as an exception.
    t.ServerURL = QStringLiteral("http://127.0.0.1:%1").arg(services::ClosedLoopbackPort());
    dialogs.ClearCalls();
    t.SetarModoManagerNFCe("5");
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_TRUE(dialogs.Calls()[0].text.startsWith("Problemas ao alterar Modo!\r"));
    // The text must be longer than its fixed beginning, so the cause of the failure follows it.
    EXPECT_GT(dialogs.Calls()[0].text.size(), QString("Problemas ao alterar Modo!\r").size());
    EXPECT_EQ(dialogs.Calls()[0].type, ui::mtError);

    // No CF-e SAT here: nothing is asked and the record stays as given.
    manager.LimpaRequisicoes();
    // The situation is given a marker value, so that any write by EnviarCFeSAT would show. The
    // three CF-e methods accept null arguments here because they do nothing with them.
    TRetornoManager retorno;
    retorno.situacao = "X";
    t.EnviarCFeSAT(nullptr, TFormaEmissao(), retorno, TeCFE, 5);
    EXPECT_EQ(retorno.situacao, "X");
    EXPECT_FALSE(t.ReenviarCFe(nullptr, TFormaEmissao(), TeCFE, "FATURISTA", 5));
    t.CancelarCFe("chave", "justificativa", TeCFE, "FATURISTA", nullptr, 5);
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(EdocNativo, TheMDFeXmlExportWritesTheStoredXmlByteForByte) {
    const QString chave = QStringLiteral("35260344555666000177580010000000051000000051");
    // The XML holds "São Paulo" on purpose: an export in another encoding would change those bytes
    // and fail the comparison with toUtf8.
    const QString xml =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\"><MDFe>"
            "<infMDFe Id=\"MDFe%1\"><ide><UFIni>SP</UFIni><xMunCarrega>São Paulo</xMunCarrega>"
            "</ide></infMDFe></MDFe></mdfeProc>")
            .arg(chave);
    Sql(QStringLiteral(
            "INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE, CHAVE_ACESSO, ARQUIVO_MDFE) "
            "VALUES (5, 2, 'A', '%1', '%2')")
            .arg(chave, xml));
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(2);
    const QString pasta = pastas.Temp();
    // Without a third argument the stored XML is looked up by key. The calls further down pass the
    // text themselves, so their keys need no row in the table.
    t.exportarXmlMDFe(chave, pasta);
    EXPECT_EQ(PastasTeste::Le(pasta + "/" + chave + ".xml"), xml.toUtf8());
    EXPECT_EQ(t.RichProgresso->LineList().last(), "Recuperando XML");

    // An empty stored XML is an empty file; a manager exception text fails the export.
    t.exportarXmlMDFe("vazia", pasta, QString());
    EXPECT_TRUE(QFile::exists(pasta + "/vazia.xml"));
    EXPECT_EQ(PastasTeste::Le(pasta + "/vazia.xml"), QByteArray());
    dialogs.ClearCalls();
    t.delimitador = "|";
    // The given text is split at delimitador, which is set by hand above. The first field marks
    // the failure, and the class and message are joined by a space in the box. The method shows
    // the problem and also throws, so a caller cannot report success.
    EXPECT_THROW(t.exportarXmlMDFe("falha", pasta, "EXCEPTION|EspdManMDFe|Documento não encontrado"),
                 rtl::Exception);
    ASSERT_EQ(dialogs.Calls().size(), 1u);
    EXPECT_EQ(dialogs.Calls()[0].text, "Problemas ao exportar XML!\rEspdManMDFe Documento não encontrado");
    EXPECT_FALSE(QFile::exists(pasta + "/falha.xml"));
}

// ---------------------------------------------------------------- voiding and NF-e XML export

// "Inutiliza" on the component back end: the MDF-e tab only warns, the CT-e and trip tabs show that the
// authority no longer voids CT-e numbers and open no dialog, the NF-e tabs open the voiding dialog of
// NF-e numbers (kind 0) and the NFS-e tab the one of NFS-e numbers (kind 1).
TEST_F(EdocNativo, VoidingOnEachTab) {
    const QString normaTecnica = QStringLiteral(
        "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
        "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");
    // The tab is a pointer to member because the table is built before the screen exists; t.*c.aba
    // finds the actual tab later. The value -1 in tipoDialogo marks the tabs that open no dialog,
    // and for the others the message fields are unused.
    struct Caso {
        const char* nome;
        ui::TabSheet* TF_eDoc::*aba;
        QString mensagem;
        ui::TMsgDlgType tipoMensagem;
        double tipoDialogo;  // -1: no dialog
    } casos[] = {
        {"manifests", &TF_eDoc::TabSheetMDFe, QStringLiteral("Falta Desenvolver!"), ui::mtWarning, -1},
        {"CT-e", &TF_eDoc::TabSheetCTe, normaTecnica, ui::mtError, -1},
        {"trip", &TF_eDoc::TabSheetViagem, normaTecnica, ui::mtError, -1},
        {"NF-e", &TF_eDoc::TabSheetNFe, QString(), ui::mtCustom, 0},
        {"loading list", &TF_eDoc::TabSheetRomaneio, QString(), ui::mtCustom, 0},
        {"NFS-e", &TF_eDoc::TabSheetNFSe, QString(), ui::mtCustom, 1},
    };
    QStringList abertos;
    double tipo = -1;
    // Both dialog classes are watched, so that opening the CT-e dialog by mistake would be
    // recorded and fail the check, although no case expects it.
    for (const char* nome : {"TF_Inutilizacao_CTe", "TF_Inutilizacao_eDoc"})
        dialogs.OnEveryModal(QString::fromLatin1(nome), [&](ui::Form& f) {
            abertos << f.ClassName();
            // Only the expected class can tell its kind; with any other dialog tipo keeps the -1
            // set at the start of the case.
            if (auto* d = dynamic_cast<TF_Inutilizacao_eDoc*>(&f)) tipo = d->tipoInutilizacao();
            return ui::mrCancel;
        });
    TF_eDoc_Nativo& t = Cria(2);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Leaves just the tab under test visible before activating it, so the button's choice
        // cannot be influenced by a tab from the previous case.
        for (ui::TabSheet* aba : {t.TabSheetNFe, t.TabSheetRomaneio, t.TabSheetCTe, t.TabSheetViagem,
                                  t.TabSheetMDFe, t.TabSheetNFSe})
            aba->SetTabVisible(aba == t.*c.aba);
        t.PageControl1->SetActivePage(t.*c.aba);
        // Puts something in the log, so that the count of 0 after the click proves the button
        // clears it first, on the tabs that only warn as well.
        t.RichProgresso->Lines().Add("linha anterior");
        abertos.clear();
        tipo = -1;
        dialogs.ClearCalls();
        // Calls the event directly, since the form is never shown in this test.
        t.btnInutiliza->OnClick(*t.btnInutiliza);
        EXPECT_EQ(t.RichProgresso->Lines().Count(), 0);
        if (c.tipoDialogo < 0) {
            EXPECT_TRUE(abertos.isEmpty());
            ASSERT_EQ(dialogs.Calls().size(), 1u);
            EXPECT_EQ(dialogs.Calls()[0].text, c.mensagem);
            EXPECT_EQ(dialogs.Calls()[0].type, c.tipoMensagem);
        } else {
            EXPECT_EQ(abertos, QStringList{"TF_Inutilizacao_eDoc"});
            EXPECT_EQ(tipo, c.tipoDialogo);
        }
    }
}

// Gives both notes of loading list 920 a stored XML and exports through the real tab. Note 21
// becomes cancelled, so the pair covers a cancelled and an authorised note.
class EdocNativoExportacao : public EdocNativo {
  protected:
    void SetUp() override {
        EdocNativo::SetUp();
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 21");
        // The two texts differ on purpose: the first has no XML declaration, the second has one
        // and a non-ASCII letter. Neither may be added to or normalised by the export.
        const struct {
            int id;
            QString xml;
        } xmls[] = {{21, "<nfeProc versao=\"4.00\"><NFe>21 cancelada</NFe></nfeProc>"},
                    {22,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\"><NFe>22 São "
                     "Paulo</NFe></nfeProc>"}};
        for (const auto& x : xmls) {
            Sql(QStringLiteral(
                    "UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '%1' WHERE ID_NOTA_FISCAL = %2")
                    .arg(x.xml)
                    .arg(x.id));
            // Keeps what was stored, for the comparison with the written files.
            xml[x.id] = x.xml;
        }
        conexao->commit();
    }
    static QString ChaveNota(int id) {
        // Repeats the key built in the base SetUp, which is also the exported file's name without
        // its extension. For note 22 the padded part is 000000022.
        return QStringLiteral("3526034455566600017755001%1").arg(id, 9, 10, QLatin1Char('0')) + "11234567890";
    }
    // The loading list's tab of the screen with the notes ticked, "Exporta" clicked and the folder
    // chosen; the log afterwards.
    QStringList Exporta(TF_eDoc_Nativo& t, const QList<int>& ids, const QString& pasta) {
        LimpaClausulaIn(14);
        InsereClausulaIn(14, 920);
        conexao->commit();
        QStringList log;
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
            Marca(t, ids);
            // Cleared after the ticking, so the recorded dialogs are those of the export alone.
            // The confirmation and the folder are answered in advance because both are asked
            // within the click.
            dialogs.ClearCalls();
            dialogs.Answer(ui::mrYes);
            dialogs.AnswerFile(pasta);
            ui::testing::UserClick(*t.btnExporta);
            // Copied while the screen is still up; the callers examine this copy after
            // gerenciarRomaneio has returned.
            log = t.RichProgresso->Lines().List();
            return ui::mrOk;
        });
        t.gerenciarRomaneio();
        return log;
    }
    std::map<int, QString> xml;
};

// The export writes the XML stored with each ticked note, named by its key, without asking the document
// manager; an empty stored XML gives an empty file.
TEST_F(EdocNativoExportacao, TheNFeExportWritesEachNotesStoredXml) {
    TF_eDoc_Nativo& t = Cria(2);
    QTemporaryDir pasta;
    const QStringList log = Exporta(t, {21, 22}, pasta.path());
    for (int id : {21, 22}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(PastasTeste::Le(pasta.filePath(ChaveNota(id) + ".xml")), xml[id].toUtf8());
    }
    // One line for each note, so neither was skipped nor exported twice. The success line comes
    // last and names the folder.
    EXPECT_EQ(log.count("Recuperando XML"), 2) << log.join('\n').toStdString();
    EXPECT_EQ(log.last(), "Xml gerado com Sucesso no caminho: " + pasta.path());
    EXPECT_TRUE(manager.Requisicoes().empty());

    // The same screen is opened again after the update, so the export has to read the stored XML
    // anew. A NULL column gives an empty file, not an error and not the text exported before.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 22");
    conexao->commit();
    QTemporaryDir outra;
    Exporta(t, {22}, outra.path());
    EXPECT_TRUE(QFile::exists(outra.filePath(ChaveNota(22) + ".xml")));
    EXPECT_EQ(PastasTeste::Le(outra.filePath(ChaveNota(22) + ".xml")), QByteArray());
}

TEST_F(EdocNativoExportacao, AnUnwritableFolderShowsTheExportProblem) {
    TF_eDoc_Nativo& t = Cria(2);
    // The folder is only named and never created, so opening the file for writing fails and the
    // export must report it instead of creating the path.
    const QString pasta = pastas.NoTemp("nao-existe");
    const QStringList log = Exporta(t, {22}, pasta);
    const QString arquivo = pasta + "/" + ChaveNota(22) + ".xml";
    const QString problema = "Problemas ao exportar XML!\rNão foi possível gravar o arquivo " + arquivo;
    // The confirmation and then the problem, with the full path of the file. No success message
    // may follow a failed write.
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Deseja realmente Exportar o XML?", problema}));
    for (const ui::DialogCall& c : dialogs.Calls())
        if (c.text == problema) { EXPECT_EQ(c.type, ui::mtError); }
    // The log's red line carries the same text.
    ASSERT_FALSE(log.isEmpty());
    // The log line is compared by its beginning and its end, leaving open how the break between
    // the two sentences is kept in the log.
    EXPECT_TRUE(log.last().startsWith("Problemas ao exportar XML!")) << log.join('\n').toStdString();
    EXPECT_TRUE(log.last().endsWith("Não foi possível gravar o arquivo " + arquivo))
        << log.join('\n').toStdString();
    // The button must be usable again after a failure, so the user can choose another folder
    // without reopening the screen.
    EXPECT_TRUE(t.btnExporta->Enabled());
}
