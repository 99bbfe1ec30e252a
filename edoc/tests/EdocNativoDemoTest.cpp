// The demo installation's companies on the fiscal components (MENSAGEIRO "C"), set up as
// corvana-edoc-manager sets them: the tax authority's stand-in, the components' ini files beside the host
// program, a certificate expiring in 30 days. The factory gives the component back end, which shows the
// demo loading list, purchase order, notes and service note with the status and modes of each state.

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QRegularExpression>

#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "core/U_Arquivos.h"
#include "core/U_Preview.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/manager/printing/U_eDoc_Impressao.h"
#include "edoc/manager/printing/U_eDoc_Relatorios.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "edoc/tests/PastasTeste.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/textprint/Saida.h"
#include "platform/edocs/TspdComponente.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Espera.h"
#include "platform/services/SefazServer.h"
#include "platform/services/SmtpServer.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

class EdocNativoDemo : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        // The authority is started before its configuration is asked for, and the same text goes
        // to the three ini files, so the notes, the CT-e and the MDF-e all talk to this one
        // server.
        sefaz.Start();
        for (const char* arquivo : {"nfeConfig.ini", "cteConfig.ini", "mdfeConfig.ini"})
            PastasTeste::Escreve(pastas.NoHost(arquivo),
                                 (sefaz.Configuracao()).toUtf8());
        // The certificate's expiry counts from the database's clock, not the machine's. The form's
        // warning of 30 days left, checked in the first test, rests on this date plus the 30 days
        // added below.
        const QDateTime agora = conexao->selectValue("SELECT SYSDATE FROM DUAL").toDateTime();
        for (int empresa : {14, 15}) {
            // The file is made with the password already stored in the company's row, and the row
            // then gets the file's path, so path and password belong together. Changing one
            // without the other would leave a certificate that the stored password does not open.
            const QString senha =
                conexao
                    ->selectValue(QStringLiteral("SELECT SENHA_CERTIFICADO FROM VELDA_NFE.PARAMETROS WHERE "
                                                 "CODIGO_EMPRESA = %1")
                                      .arg(empresa))
                    .toString();
            const QString certificado = pastas.NoHost(QStringLiteral("certificado%1.pfx").arg(empresa));
            // The company's own certificate: its common name ends in the company's CNPJ.
            QString cnpj = conexao
                               ->selectValue(QStringLiteral("SELECT CGC FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = %1")
                                                 .arg(empresa))
                               .toString();
            // Leaves digits only, so a number typed as 44.555.666/0001-81 ends the common name as
            // 44555666000181.
            cnpj.remove(QRegularExpression("[^0-9]"));
            edocs::GeraCertificadoPkcs12(certificado, senha, agora.addDays(30), "EMPRESA DEMONSTRACAO LTDA:" + cnpj);
            // Company, port and path are bound together and the update names the company, so each
            // of the two rows points at its own pfx file while both share the manager's port.
            hostdb::Binds b{{"PORTA", manager.Porta()}, {"CAMINHO", certificado}, {"EMPRESA", empresa}};
            conexao->execute(
                "UPDATE VELDA_NFE.PARAMETROS SET EDOC_PORTA = :PORTA, CAMINHO_CERTIFICADO = :CAMINHO "
                "WHERE CODIGO_EMPRESA = :EMPRESA",
                b);
        }
        conexao->commit();
        // The notes the authority holds, as corvana-edoc-manager loads them: the component companies'
        // authorised and cancelled notes, and those sent whose receipt was never read (authorised there).
        auto notas = conexao->prepare(
            "SELECT NF.CHAVE_ACESSO, NF.SITUACAO, NF.NUMERO_PROTOCOLO, NF.ID_NOTA_FISCAL "
            "FROM VELDA_NFE.NOTA_FISCAL NF, VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
            "AND P.MENSAGEIRO IN ('N', 'C') AND NF.CHAVE_ACESSO IS NOT NULL "
            "AND (NF.SITUACAO IN ('A', 'C') OR (NF.SITUACAO = 'P' AND NF.NUMERO_RECIBO IS NOT NULL))");
        notas->execute();
        while (notas->next()) {
            // An untouched result stands for an authorised note. Notes in state P keep it too, so
            // the authority knows them as authorised while the database still has them in
            // processing; that difference is what the resolve button settles in the tests.
            services::SefazServer::ResultadoNFe r;
            // The whole result is replaced for a cancelled note, but the receipt time of the
            // default one is carried over. The protocol is left blank here and filled in just
            // below.
            if (notas->value(1).toString() == "C")
                r = {"101", "Cancelamento de NF-e homologado", "", r.dhRecbto};
            r.protocolo = notas->value(2).toString();
            // A note without a stored protocol gets one made from its id, padded with zeros to ten
            // digits: id 11003 gives 135260000011003. Different ids therefore give different
            // protocols, and the value is the same on every run.
            if (r.protocolo.isEmpty())
                r.protocolo = QString("13526%1").arg(notas->value(3).toLongLong(), 10, 10, QChar('0'));
            sefaz.DefineNFe(notas->value(0).toString(), r);
        }
        // The CT-e and MDF-e it holds, as corvana-edoc-manager loads them: the component companies'
        // authorised, cancelled, closed and in-processing ones, and the carriers' CT-e of the incoming
        // register.
        auto ctes = conexao->prepare(
            "SELECT C.CHAVE_ACESSO, C.SITUACAO, C.NUMERO_PROTOCOLO, C.ID_CTE FROM VELDA_FIS.CTE C, "
            "VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND P.MENSAGEIRO IN ('N', 'C') "
            "AND C.CHAVE_ACESSO IS NOT NULL AND C.SITUACAO IN ('A', 'C', 'P') "
            "UNION ALL SELECT R.CHAVE, DECODE(R.SITUACAO_NFE, 'AUTORIZADA', 'A', 'CANCELADA', 'C', R.SITUACAO_NFE), "
            "NULL, R.ID_MDECONSULTARETORNO FROM VELDA_FIS.MDE_CONSULTARETORNO R WHERE R.TIPO_CONSULTA = 'CTE' "
            "AND R.CHAVE IS NOT NULL AND R.SITUACAO_NFE IN ('A', 'AUTORIZADA', 'C', 'CANCELADA')");
        // Both halves of the union deliver the same four columns. The DECODE turns the register's
        // words into the letters A and C, so one comparison below serves both halves, and the
        // register's NULL protocol means that its rows get a protocol made from the id.
        ctes->execute();
        while (ctes->next()) {
            services::SefazServer::ResultadoNFe r;
            // The reason is set first for the authorised case, which also covers CT-e in
            // processing; a cancelled one then overwrites the whole result, reason included.
            r.motivo = "Autorizado o uso do CT-e";
            if (ctes->value(1).toString() == "C") r = {"101", "Cancelamento de CT-e homologado", "", r.dhRecbto};
            r.protocolo = ctes->value(2).toString();
            if (r.protocolo.isEmpty())
                r.protocolo = QString("13526%1").arg(ctes->value(3).toLongLong(), 10, 10, QChar('0'));
            sefaz.DefineCTe(ctes->value(0).toString(), r);
        }
        // Manifests have one state more than the other documents, E for closed, so the query asks
        // for four states where the CT-e of the companies have three.
        auto mdfes = conexao->prepare(
            "SELECT M.CHAVE_ACESSO, M.SITUACAO_MDFE, M.NUMERO_PROTOCOLO, M.ID_MDFE FROM VELDA_FIS.MDFE M, "
            "VELDA_NFE.PARAMETROS P WHERE P.CODIGO_EMPRESA = M.CODIGO_EMPRESA AND P.MENSAGEIRO IN ('N', 'C') "
            "AND M.CHAVE_ACESSO IS NOT NULL AND M.SITUACAO_MDFE IN ('A', 'C', 'E', 'P')");
        mdfes->execute();
        while (mdfes->next()) {
            services::SefazServer::ResultadoNFe r;
            r.motivo = "Autorizado o uso do MDF-e";
            if (mdfes->value(1).toString() == "C") r = {"101", "Cancelamento de MDF-e homologado", "", r.dhRecbto};
            // A row has one state, so at most one of these two replacements happens. States A and
            // P fall through both and stay authorised, which is why manifest 19501, in processing
            // in the database, can be resolved to A.
            if (mdfes->value(1).toString() == "E") r = {"132", "Encerramento de MDF-e homologado", "", r.dhRecbto};
            r.protocolo = mdfes->value(2).toString();
            if (r.protocolo.isEmpty())
                r.protocolo = QString("13526%1").arg(mdfes->value(3).toLongLong(), 10, 10, QChar('0'));
            sefaz.DefineMDFe(mdfes->value(0).toString(), r);
        }
    }
    // The form goes first, while the servers, the folders and the data module it was created with
    // still exist. Only then are the parameters cleared and the base torn down.
    void TearDown() override {
        tela.reset();
        LimpaParametrosEDoc();
        EdocDemoTeste::TearDown();
    }
    // The cast checks the factory's choice: a back end of another class would give null and fail
    // the expectation. The fixture owns the form, and the returned reference holds until the next
    // call or the tear-down, because a new form replaces the previous one.
    TF_eDoc_Nativo& Cria(int empresa) {
        tela.reset(dynamic_cast<TF_eDoc_Nativo*>(CriaGerenciadorEDoc(0, empresa)));
        EXPECT_NE(tela, nullptr);
        // Bounds the wait for the manager at five seconds, so a server that does not answer shows
        // as a failed test and not as a long hang.
        tela->TempoLimiteManagerMs = 5000;
        return *tela;
    }
    PastasTeste pastas;
    services::SefazServer sefaz;
    // Declared last so that it is destroyed first: the form must not outlive the authority or the
    // folders declared above it.
    std::unique_ptr<TF_eDoc_Nativo> tela;
};

TEST_F(EdocNativoDemo, TheSPLoadingListShowsItsNotesWithTheComponentsStatus) {
    // The 14 here is the number of the id list the loading-list tab reads, not the company; Cria
    // below takes the company, which happens to have the same number. The CT-e, MDF-e and service
    // note tests use lists 15, 16 and 20 for the same company 14.
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 8950);
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(14);
    // The expectations live inside the handler, so a form that never opened would skip them all in
    // silence. The flag, checked after the call returns, turns that case into a failure.
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
        mostrada = true;
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 2);
        // The contingency choices depend on the company's state: the SP company is offered SVC-AN,
        // the BA company of the next test SVC-RS.
        EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "SVC-AN", "EPEC"}));
        EXPECT_EQ(t.lblSefaz->Caption(), "Serviço em operação");
        EXPECT_EQ(t.lblInfoCertificado->Caption(), "Faltam 30 Dia(s) para vencer o Certificado Digital!");
        EXPECT_EQ(t.Caminho_Logo, "logos/frigopaulista.bmp");
        EXPECT_TRUE(t.vPermiteContigenciaFSDA);
        EXPECT_TRUE(
            t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_Romaneio_Demo.png")));
        return ui::mrOk;
    });
    t.gerenciarRomaneio();
    EXPECT_TRUE(mostrada);
}

TEST_F(EdocNativoDemo, TheBANoteThePurchaseOrderAndTheServiceNoteOpen) {
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        mostrada = true;
        // The handler is registered before the form exists, so it takes the form from its argument
        // instead of capturing a reference as the previous test does.
        auto& t = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_EQ(t.comboModo->Items(), (QStringList{"Normal", "SVC-RS", "EPEC"}));
        EXPECT_FALSE(t.vPermiteContigenciaFSDA);
        EXPECT_EQ(t.Q_NFe.FieldByName("NUMERO_DOCUMENTO")->AsInteger(), 501);
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_NFe_Demo.png")));
        return ui::mrOk;
    });
    Cria(15).gerenciarNFe(8955);
    EXPECT_TRUE(mostrada);

    // The flag is cleared before each further document; otherwise the first form's success would
    // hide a later one that did not open.
    mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        mostrada = true;
        EXPECT_EQ(static_cast<TF_eDoc_Nativo&>(f).Q_OrdemCompra.RecordCount(), 1);
        return ui::mrOk;
    });
    Cria(14).gerenciarOrdemCompra(8960);
    EXPECT_TRUE(mostrada);

    mostrada = false;
    LimpaClausulaIn(20);
    InsereClausulaIn(20, 8957);
    conexao->commit();
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form& f) {
        mostrada = true;
        auto& t = static_cast<TF_eDoc_Nativo&>(f);
        EXPECT_EQ(t.Q_NFSe.RecordCount(), 1);
        // The service note is the one document here checked against the manager's address. The
        // port is the one set-up wrote into the company's row.
        EXPECT_EQ(t.ServerURL, QStringLiteral("http://127.0.0.1:%1").arg(manager.Porta()));
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_NFSe_Demo.png")));
        return ui::mrOk;
    });
    Cria(14).gerenciarNFSe(20);
    EXPECT_TRUE(mostrada);
    // Covers all three forms of this test: none of them may have raised a message box.
    EXPECT_TRUE(dialogs.CallsOf(ui::DialogKind::MessageBox).empty());
}

// Loading list 11000 of the SP company on the components: the two typed notes sent and authorised (their
// recipients mailed on the demo's mail server), the two notes in processing resolved one by one, and the
// note carried by an authorised manifest refused at the cancellation.
TEST_F(EdocNativoDemo, TheComponentsLoadingListSendsResolvesAndCancels) {
    services::SmtpServer smtp;
    smtp.Start();
    QDir(pastas.Host()).mkpath("xml");
    // Writes the authority's settings again with a section added for the folder of the recipients'
    // XML. The folder is created first and its path ends in a slash. This has to come before Cria,
    // as the form is built on these files.
    PastasTeste::Escreve(pastas.NoHost("nfeConfig.ini"),
                         (sefaz.Configuracao() +
                          "[NFe]\r\nDiretorioXmlDestinatario=" + pastas.NoHost("xml") + "/\r\n")
                             .toUtf8());
    hostdb::Binds porta{{"PORTA", smtp.Porta()}};
    conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET PORTA_SMTP = :PORTA WHERE CODIGO_EMPRESA = 14", porta);
    conexao->commit();
    // While this object lives, waits run the empty function, so the pauses between sending and
    // asking for the result cost no time. It must stay in scope until the form has finished.
    rtl::EsperaSubstituida semEspera([](int) {});
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 11000);
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(14);
    // The component has its own time limit, separate from the manager's that Cria sets.
    t.spdNFe.TempoLimiteMs = 5000;
    // Reads the state from the table at each call and not from the form's dataset, so the checks
    // see what was stored and not what the screen shows.
    auto situacao = [&](int id) {
        return conexao
            ->selectValue(
                QStringLiteral("SELECT SITUACAO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1")
                    .arg(id))
            .toString();
    };
    // Writes every row, 1 for the wanted ids and 0 for the rest, so each call replaces the earlier
    // selection. Marking 11003 and 11004 thus unmarks 11001 and 11002, and the next click does not
    // touch them.
    auto marca = [&](const QList<int>& ids) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                ids.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
            t.Q_Romaneio.Post();
        }
    };
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
        mostrada = true;
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 8);
        marca({11001, 11002});
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_EQ(situacao(11001), "A") << t.RichProgresso->Lines().List().join('\n').toStdString();
        EXPECT_EQ(situacao(11002), "A");
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_Envio_Demo.png")));
        marca({11003, 11004});
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is still running.
        dialogs.Answer(ui::mrNo);  // one by one
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(situacao(11003), "A");
        EXPECT_EQ(situacao(11004), "A");
        marca({11007});
        dialogs.Answer(ui::mrYes);
        // A dialog inside a dialog: this handler runs during the click on the cancel button below,
        // while the outer handler is still active, and so it too must be registered beforehand.
        dialogs.OnModal("TF_eDocNFeCancelamento", [&](ui::Form& f) {
            EXPECT_TRUE(
                f.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDocNFeCancelamento_Demo.png")));
            auto& d = static_cast<TF_eDocNFeCancelamento&>(f);
            ui::testing::UserType(*d.MemoJustificativaCancelamento, "Pedido cancelado pelo cliente");
            ui::testing::UserClick(*d.B_Sair);
            // Gives no result of its own, unlike the other handlers, since the click on B_Sair is
            // what leaves the dialog.
            return ui::mrNone;
        });
        ui::testing::UserClick(*t.btnCancela);
        EXPECT_TRUE(
            dialogs.Texts().contains("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um "
                                     "MDFe que está com a situação \"Autorizado\"!"))
            << dialogs.Texts().join('\n').toStdString();
        // The refusal must also leave the row alone: a message followed by a changed state would
        // fail here.
        EXPECT_EQ(situacao(11007), "A");
        return ui::mrOk;
    });
    t.gerenciarRomaneio();
    EXPECT_TRUE(mostrada);
    // Note 11001's recipient has one invoicing address, note 11002's two.
    EXPECT_EQ(smtp.Mensagens().size(), 3u);
}

// The SP company's CT-e on the CT-e tab: a typed CT-e sent and mailed to its sender's two addresses, one
// in processing resolved.
TEST_F(EdocNativoDemo, TheComponentsCTeTabSendsAndResolves) {
    services::SmtpServer smtp;
    smtp.Start();
    QDir(pastas.Host()).mkpath("xml");
    PastasTeste::Escreve(pastas.NoHost("cteConfig.ini"),
                         (sefaz.Configuracao() +
                          "[CTe]\r\nDiretorioXmlTomadorServico=" + pastas.NoHost("xml") + "/\r\n")
                             .toUtf8());
    hostdb::Binds porta{{"PORTA", smtp.Porta()}};
    conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET PORTA_SMTP = :PORTA WHERE CODIGO_EMPRESA = 14", porta);
    LimpaClausulaIn(15);
    // Ids 19001 to 19007 make the seven records expected on the tab. The commit after the loop
    // also covers the mail port written above.
    for (int id = 19001; id <= 19007; ++id) InsereClausulaIn(15, id);
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(14);
    t.spdCTe.TempoLimiteMs = 5000;
    auto situacao = [&](int id) {
        return conexao
            ->selectValue(QStringLiteral("SELECT SITUACAO FROM VELDA_FIS.CTE WHERE ID_CTE = %1").arg(id))
            .toString();
    };
    // Marks through the grid view and not through the dataset, as a click in the first column
    // would. The id column is looked up by its field name, so moving columns does not break it,
    // but the mark is taken to be column 0.
    auto marca = [&](const QList<int>& ids) {
        for (int i = 0; i < t.cxGridDBTCTeAvulso->ViewData.RecordCount(); ++i) {
            ui::GridViewRecord linha = t.cxGridDBTCTeAvulso->ViewData.Records(i);
            const int id =
                linha.Values(t.cxGridDBTCTeAvulso->GetColumnByFieldName("ID_CTE")->Index()).toInt();
            linha.SetValues(0, ids.contains(id) ? 1 : 0);
        }
    };
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
        mostrada = true;
        EXPECT_EQ(t.Q_Cte.RecordCount(), 7);
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_CTe_Demo.png")));
        marca({19001});
        ui::testing::UserClick(*t.btnEnvia);
        EXPECT_EQ(situacao(19001), "A") << t.RichProgresso->Lines().List().join('\n').toStdString();
        marca({19003});
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(situacao(19003), "A") << t.RichProgresso->Lines().List().join('\n').toStdString();
        return ui::mrOk;
    });
    t.gerenciarCTe();
    EXPECT_TRUE(mostrada);
    // Only 19001 is sent, to two addresses; resolving 19003 must add no message.
    EXPECT_EQ(smtp.Mensagens().size(), 2u);
}

// The SP company's manifests on the MDF-e tab: the one in processing resolved, the authorised one's
// DAMDFE opened, the typed one whose loading list holds a typed note refused.
TEST_F(EdocNativoDemo, TheComponentsMDFeTabResolvesPreviewsAndRefusesAHeldManifest) {
    LimpaClausulaIn(16);
    for (int id = 19500; id <= 19505; ++id) InsereClausulaIn(16, id);
    conexao->commit();
    QStringList abertos;
    // The opener is a global hook, and its replacement captures a local list by reference. It has
    // to be put back before the test returns, or a later test would write into a list that is
    // gone. The checks in between are EXPECT, which do not return early.
    const auto abridor = AbridorArquivo;
    AbridorArquivo = [&](const QString& arquivo) { abertos << arquivo; };
    TF_eDoc_Nativo& t = Cria(14);
    t.spdMDFe.TempoLimiteMs = 5000;
    auto situacao = [&](int id) {
        return conexao
            ->selectValue(
                QStringLiteral("SELECT SITUACAO_MDFE FROM VELDA_FIS.MDFE WHERE ID_MDFE = %1").arg(id))
            .toString();
    };
    auto marca = [&](const QList<int>& ids) {
        for (int i = 0; i < t.cxGridDBTVMDFe->ViewData.RecordCount(); ++i) {
            ui::GridViewRecord linha = t.cxGridDBTVMDFe->ViewData.Records(i);
            const int id = linha.Values(t.cxGridDBTVMDFe->GetColumnByFieldName("ID_MDFE")->Index()).toInt();
            linha.SetValues(0, ids.contains(id) ? 1 : 0);
        }
    };
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
        mostrada = true;
        EXPECT_EQ(t.Q_MDFe.RecordCount(), 6);
        EXPECT_TRUE(t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_MDFe_Demo.png")));
        marca({19501});
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(situacao(19501), "A") << t.RichProgresso->Lines().List().join('\n').toStdString();
        marca({19502});
        ui::testing::UserClick(*t.btnPreview);
        // The list starts empty, so one entry means that this preview handed over one file;
        // nothing is opened on the machine.
        EXPECT_EQ(abertos.size(), 1) << t.RichProgresso->Lines().List().join('\n').toStdString();
        marca({19505});
        ui::testing::UserClick(*t.btnEnvia);
        // The manifest keeps its typed state D, so the refusal came before anything was stored.
        // The message itself is checked after the form closes.
        EXPECT_EQ(situacao(19505), "D");
        return ui::mrOk;
    });
    t.gerenciarMDFe();
    AbridorArquivo = abridor;
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(
        dialogs.Texts().contains("Atenção! Não foi possível transmitir MDFe: Documento 19505\rPossui nota(s) "
                                 "em que a situação não está Autorizada, Cancelada ou Contingência."))
        << dialogs.Texts().join('\n').toStdString();
}

// The print demo: the SP company prints on the chosen printer and stamps cancelled notes, the BA company
// prints merged PDFs without the stamp; the SP CT-e of every printable kind print and its paper bill of
// lading goes to the manual report.
class EdocNativoDemoImpressao : public EdocNativoDemo {
  protected:
    // Picks one operation out of the component's recorded calls and returns the arguments of each,
    // in call order. The size of the result is the number of calls, and an entry's position tells
    // which document came first.
    static QList<QStringList> ChamadasComponente(const edocs::TspdComponenteConfiguravel& c,
                                                 const QString& operacao) {
        QList<QStringList> r;
        for (const auto& ch : c.Chamadas())
            if (ch.operacao == operacao) r << ch.argumentos;
        return r;
    }
    void SetUp() override {
        EdocNativoDemo::SetUp();
        impressoras_ = TF_eDoc_Nativo::ImpressorasInstaladas;
        // With a single printer installed, item 0 of the printer box is known to be Laser
        // Expedicao, the name looked for later among the component's arguments.
        TF_eDoc_Nativo::ImpressorasInstaladas = [] { return QStringList{"Laser Expedicao"}; };
        impressor_ = ImpressorArquivoEDoc;
        // Records the file and answers true, so the form carries on as after a successful print
        // without any printer being involved.
        ImpressorArquivoEDoc = [this](const QString& arquivo) {
            arquivos << arquivo;
            return true;
        };
        relatorio_ = ImpressorRelatorioEDoc;
        ImpressorRelatorioEDoc = [this](report::Report& r) { relatorios << r.Name; };
        // Applies to each preview of a test, not just the next one. The report is generated if the
        // viewer has not done so yet, so a report that cannot be built fails here and not only its
        // name is recorded.
        dialogs.OnEveryModal(QStringLiteral("TF_Preview"), [this](ui::Form& f) {
            auto* v = static_cast<TF_Preview&>(f).Viewer();
            if (!v->Generated()) v->Generate();
            previas << v->GetReport()->Name;
            return ui::mrOk;
        });
    }
    // The hooks outlive the fixture and their replacements capture it, so the saved ones must
    // return before it is destroyed.
    void TearDown() override {
        TF_eDoc_Nativo::ImpressorasInstaladas = impressoras_;
        ImpressorArquivoEDoc = impressor_;
        ImpressorRelatorioEDoc = relatorio_;
        EdocNativoDemo::TearDown();
    }
    static void MarcaNotas(TF_eDoc_Nativo& t, const QList<int>& ids) {
        for (t.Q_Romaneio.First(); !t.Q_Romaneio.Eof(); t.Q_Romaneio.Next()) {
            t.Q_Romaneio.Edit();
            t.Q_Romaneio.FieldByName("SEL")->SetAsInteger(
                ids.contains(t.Q_Romaneio.FieldByName("ID_NOTA_FISCAL")->AsInteger()) ? 1 : 0);
            t.Q_Romaneio.Post();
        }
    }
    // The loading list of the company on its tab; the handler runs while it shows.
    void NoRomaneio(int empresa, int romaneio, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        // The list is filled and committed before the form is created. Each call makes a new form,
        // so checks on its component belong inside the action; the recorded files, reports and
        // previews stay readable afterwards and add up over calls.
        LimpaClausulaIn(14);
        InsereClausulaIn(14, romaneio);
        conexao->commit();
        TF_eDoc_Nativo& t = Cria(empresa);
        bool mostrada = false;
        dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
            mostrada = true;
            // Forgets the calls made while the form was opening, so the action counts only those
            // its own clicks cause.
            t.spdNFe.LimpaChamadas();
            ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
            acao(t);
            return ui::mrOk;
        });
        t.gerenciarRomaneio();
        EXPECT_TRUE(mostrada);
    }
    // Gives an empty text when no message has been shown, so a missing message fails as an
    // ordinary comparison.
    QString Ultima() const { return dialogs.LastMessage() ? dialogs.LastMessage()->text : QString(); }
    static QString Chave(data::Database& banco, int id) {
        data::Query q(&banco);
        q.SQL().Add("SELECT CHAVE_ACESSO FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        q.ParamByName("ID")->SetAsInteger(id);
        q.Open();
        return q.FieldByName("CHAVE_ACESSO")->AsString();
    }

    QStringList arquivos, relatorios, previas;

  private:
    std::function<QStringList()> impressoras_;
    std::function<bool(const QString&)> impressor_;
    std::function<void(report::Report&)> relatorio_;
};

TEST_F(EdocNativoDemoImpressao, TheSPNotesPrintOnThePrinterWithTheCancelledStamp) {
    // The printer is the print output folder here.
    QTemporaryDir impressora;
    // The folder is a global setting, so it is put back below, before the files are counted. The
    // temporary folder disappears with its object at the end of the test.
    textprint::DefinePastaSaida(impressora.path());
    NoRomaneio(14, 19600, [&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 4);
        MarcaNotas(t, {19600, 19601, 19602, 19603});
        ui::testing::UserClick(*t.btnImprime);
        const auto impressas = ChamadasComponente(t.spdNFe, "ImprimirDanfe");
        // Guards the two indexed reads below. Inside the lambda a failed ASSERT leaves only the
        // lambda, so the form still closes and the output folder is still put back.
        ASSERT_EQ(impressas.size(), 2) << t.RichProgresso->Lines().List().join('\n').toStdString();
        EXPECT_TRUE(impressas[0].value(1).contains(Chave(Data_Base(), 19600)));
        EXPECT_EQ(impressas[0].value(3), "Laser Expedicao");
        EXPECT_TRUE(impressas[1].value(1).contains(Chave(Data_Base(), 19603)));
        EXPECT_TRUE(
            t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_Impressao_SP_Demo.png")));
    });
    textprint::DefinePastaSaida(QString());
    EXPECT_EQ(QDir(impressora.path()).entryList({"DANFE_*.pdf"}, QDir::Files).size(), 2);
    // Of the four marked notes, 19600 and 19603 go through the component and 19602 is named in the
    // message as not printed, which leaves 19601 for this single report with the cancelled stamp.
    EXPECT_EQ(relatorios, QStringList{"Relatorio"});
    EXPECT_TRUE(arquivos.isEmpty());
    EXPECT_EQ(Ultima(),
              "Os Documentos 19602 não serão impressos pois não se encontram Autorizados, Cancelados ou "
              "Denegados!\rOS outros Documentos Selecionados foram impressos!");
}

TEST_F(EdocNativoDemoImpressao, TheBANotesPrintAsOneMergedPdfAndTheCancelledOneIsNotPreviewed) {
    // 19601 is a loading list here, while in the previous test the same number is a note. The BA
    // company's notes are 19610 to 19613.
    NoRomaneio(15, 19601, [&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 4);
        MarcaNotas(t, {19610, 19611, 19612, 19613});
        ui::testing::UserClick(*t.btnImprime);
        // Two exports, but one file at the print hook after the form closes: that difference is
        // what shows the merge.
        EXPECT_EQ(ChamadasComponente(t.spdNFe, "ExportarDanfe").size(), 2)
            << t.RichProgresso->Lines().List().join('\n').toStdString();
        EXPECT_EQ(Ultima(),
                  "Os Documentos 19612, 19613 não serão impressos pois não se encontram Autorizados, "
                  "Cancelados ou Denegados!\rOS outros Documentos Selecionados foram impressos!");
        MarcaNotas(t, {19612});
        ui::testing::UserClick(*t.btnPreview);
        EXPECT_EQ(Ultima(),
                  QStringLiteral("ATENÇÃO! Somente é permitido visualizar uma nota que não esteja cancelada!"));
        MarcaNotas(t, {19613});
        ui::testing::UserClick(*t.btnPreview);
        EXPECT_TRUE(
            t.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_Impressao_BA_Demo.png")));
    });
    ASSERT_EQ(arquivos.size(), 1);
    EXPECT_TRUE(QFileInfo(arquivos[0]).fileName().startsWith("Danfe"));
    // The preview of 19612 was refused, so the one name recorded comes from 19613, which could not
    // be printed but may be previewed.
    EXPECT_EQ(previas, QStringList{"Relatorio"});
    EXPECT_TRUE(relatorios.isEmpty());
}

TEST_F(EdocNativoDemoImpressao, TheSPCTePrintAndThePaperBillGoesToTheManualReport) {
    LimpaClausulaIn(15);
    // Eight ids for the eight records expected. 19600 is a CT-e here, not the note of that number.
    for (int id : {19001, 19002, 19003, 19004, 19005, 19006, 19007, 19600}) InsereClausulaIn(15, id);
    conexao->commit();
    TF_eDoc_Nativo& t = Cria(14);
    auto marca = [&](const QList<int>& ids) {
        for (int i = 0; i < t.cxGridDBTCTeAvulso->ViewData.RecordCount(); ++i) {
            ui::GridViewRecord linha = t.cxGridDBTCTeAvulso->ViewData.Records(i);
            const int id =
                linha.Values(t.cxGridDBTCTeAvulso->GetColumnByFieldName("ID_CTE")->Index()).toInt();
            linha.SetValues(0, ids.contains(id) ? 1 : 0);
        }
    };
    QStringList abertos;
    const auto abridor = AbridorArquivo;
    AbridorArquivo = [&](const QString& arquivo) { abertos << arquivo; };
    bool mostrada = false;
    dialogs.OnModal("TF_eDoc_Nativo", [&](ui::Form&) {
        mostrada = true;
        EXPECT_EQ(t.Q_Cte.RecordCount(), 8);
        ui::testing::UserSelectItem(*t.cmbImpressoras, 0);
        t.spdCTe.LimpaChamadas();
        marca({19004, 19005, 19600});
        ui::testing::UserClick(*t.btnImprime);
        EXPECT_EQ(ChamadasComponente(t.spdCTe, "ImprimirDACTE").size(), 3)
            << t.RichProgresso->Lines().List().join('\n').toStdString();
        EXPECT_EQ(Ultima(), "Documentos impressos na impressora padrão!");
        marca({19006, 19600});
        ui::testing::UserClick(*t.btnPreview);
        // Two CT-e are marked but the component exports one, which reaches the opener as a file.
        // The other appears as the manual report ppRCT in the previews.
        EXPECT_EQ(ChamadasComponente(t.spdCTe, "ExportarDACTEParaPDF").size(), 1);
        EXPECT_TRUE(t.RenderToPng(
            QDir(ui::testing::OutputDir()).filePath("TF_eDoc_Nativo_Impressao_CTe_Demo.png")));
        return ui::mrOk;
    });
    t.gerenciarCTe();
    AbridorArquivo = abridor;
    EXPECT_TRUE(mostrada);
    EXPECT_EQ(abertos.size(), 1u);
    EXPECT_EQ(previas, QStringList{"ppRCT"});
}

namespace {

// A printed PDF's sheets: the text of each (pdftotext, blanks compacted), the bar codes zbarimg reads off
// its 150 dpi picture, and the pictures' shapes.
struct FolhasImpressas {
    // Parallel lists with one entry per sheet, in sheet order; index 0 is sheet 1 in all three.
    QStringList textos, codigos;
    QList<QSize> tamanhos;
};

QString Saida(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // Waits without a limit. A program that cannot be started gives an empty text, so a missing
    // tool shows up as a key or text that does not match.
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

FolhasImpressas LeFolhas(const QString& pdf, const QString& pasta) {
    FolhasImpressas r;
    const QString base = QDir(pasta).filePath(QFileInfo(pdf).completeBaseName());
    // Writes one picture per sheet, named after the PDF with a dash and the sheet number. The
    // number is padded to an equal width, so sorting by name below gives the sheet order.
    QProcess::execute("pdftoppm", {"-r", "150", "-png", pdf, base});
    const QStringList pngs =
        QDir(pasta).entryList({QFileInfo(base).fileName() + "-*.png"}, QDir::Files, QDir::Name);
    // pdftotext counts pages from 1, so picture i belongs to page i + 1. This holds only while the
    // names are sorted and the folder has no pictures left from another PDF of the same name.
    for (int i = 0; i < pngs.size(); ++i) {
        const QString png = QDir(pasta).filePath(pngs[i]);
        r.tamanhos << QImage(png).size();
        r.codigos << Saida("zbarimg", {"--raw", "-q", png}).trimmed();
        // The layout mode keeps a table row on one line and simplified reduces its gaps to single
        // blanks. That is what lets a whole item row be looked for as one plain string.
        r.textos << Saida("pdftotext", {"-layout", "-f", QString::number(i + 1), "-l", QString::number(i + 1), pdf, "-"})
                        .simplified();
    }
    return r;
}

}  // namespace

// The demo's authorised notes of each DANFE kind printed as a clerk prints them (loading lists 19602 and
// 19600 of the SP company on its printer): each DANFE drawn from the note's stored nfeProc, its key
// decoded from every sheet's bar code, its number, series, tax ids, items, totals and sheet count read
// back. Worked from the demo's rows: 19600 one item of 135 kg at 40,00 in homologation; 19620 the n-th of
// 60 cuts n kg at 10,00 (total 10 x 1830); 19621 two instalments of 1.500,00 and Transportes Rapido;
// 19622 the export to Buenos Aires in landscape; 19623 EPEC.
TEST_F(EdocNativoDemoImpressao, EachKindOfTheDemosNotesPrintsItsDanfeFromTheStoredXml) {
    QTemporaryDir impressora;
    textprint::DefinePastaSaida(impressora.path());
    NoRomaneio(14, 19602, [&](TF_eDoc_Nativo& t) {
        EXPECT_EQ(t.Q_Romaneio.RecordCount(), 4);
        MarcaNotas(t, {19620, 19621, 19622, 19623});
        ui::testing::UserClick(*t.btnImprime);
        EXPECT_EQ(ChamadasComponente(t.spdNFe, "ImprimirDanfe").size(), 4)
            << t.RichProgresso->Lines().List().join('\n').toStdString();
    });
    NoRomaneio(14, 19600, [&](TF_eDoc_Nativo& t) {
        // Only the homologation note of this list is wanted, so the one call counted belongs to
        // it. Its PDF joins the four of the first list in the same folder.
        MarcaNotas(t, {19600});
        ui::testing::UserClick(*t.btnImprime);
        EXPECT_EQ(ChamadasComponente(t.spdNFe, "ImprimirDanfe").size(), 1)
            << t.RichProgresso->Lines().List().join('\n').toStdString();
    });
    // Put back before any ASSERT of the test body, so an early return below cannot leave the
    // global folder pointing at a removed directory.
    textprint::DefinePastaSaida(QString());
    EXPECT_EQ(Ultima(), "Documentos impressos na impressora padrão!");

    struct Caso {
        int id;
        QString chave;
        int itens;          // 0: one sheet is enough; else the items 301 .. 300 + itens over several sheets
        bool paisagem;
        QStringList textos;  // on the first sheet
    };
    const QString emitente = "44.555.666/0001-81";
    // The demo's notes are of the day it is made; 19621's instalments fall 30 and 60 days after.
    const QDate hoje = rtl::HojeNaMaquina();
    // The amounts follow from the rows: 135 kg at 40,00 is 5.400,00 and two instalments of
    // 1.500,00 are 3.000,00. The key itself carries series and number, 001 and 000019623 for the
    // last note, followed by the digit of the emission type, 4 for EPEC and 1 for the others.
    const QList<Caso> casos{
        {19600, nfeteste::ChaveDaDemo("35260344555666000181550010000196001000196002"), 0, false,
         {"Nº 000.019.600", "SÉRIE 001", "FOLHA 1/1", emitente, "19.501.001/0001-48", "135260000196000",
          "101 PICANHA BOVINA RESFRIADA 02013000 041 5101 KG 135,0000 40,0000 5.400,00", "5.400,00",
          "NF-E EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"}},
        {19620, nfeteste::ChaveDaDemo("35260344555666000181550010000196201000196200"), 60, false,
         {"Nº 000.019.620", "SÉRIE 001", emitente, "19.501.001/0001-48", "18.300,00"}},
        {19621, nfeteste::ChaveDaDemo("35260344555666000181550010000196211000196215"), 0, false,
         {"Nº 000.019.621", "FOLHA 1/1", emitente, "11.002.002/0001-36", "12.345.678/0001-95", "Transportes Rapido Ltda",
          "001", hoje.addDays(30).toString("dd/MM/yyyy"), "002", hoje.addDays(60).toString("dd/MM/yyyy"), "1.500,00", "CAIXA", "FRIGOPAULISTA", "3.000,00"}},
        {19622, nfeteste::ChaveDaDemo("35260344555666000181550010000196221000196220"), 0, true,
         {"Nº 000.019.622", "FOLHA 1/1", emitente, "Importadora Platense S.A.", "VENDA PARA O EXTERIOR", "EXTERIOR",
          "7101", "4.800,00"}},
        {19623, nfeteste::ChaveDaDemo("35260344555666000181550010000196234000196230"), 0, false,
         {"Nº 000.019.623", "FOLHA 1/1", emitente,
          "contingência - EPEC regularmente recebida pela Receita Federal do Brasil", "2.600,00"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        // The print folder numbers each job of the printer.
        const QStringList impressos = QDir(impressora.path()).entryList({"DANFE_" + c.chave + "*.pdf"}, QDir::Files);
        // Exactly one file per key: none means that the note was not printed, two that it was
        // printed twice.
        ASSERT_EQ(impressos.size(), 1) << QDir(impressora.path()).entryList().join(' ').toStdString();
        const QString pdf = QDir(impressora.path()).filePath(impressos[0]);
        const FolhasImpressas f = LeFolhas(pdf, impressora.path());
        ASSERT_FALSE(f.textos.isEmpty());
        if (c.itens == 0) EXPECT_EQ(f.textos.size(), 1);
        else EXPECT_GT(f.textos.size(), 1);
        // The sheet count printed on the DANFE is compared with the number of pictures really
        // produced, so a wrong total fails on each sheet. The bar code must be the whole key, with
        // nothing else read beside it.
        for (int i = 0; i < f.textos.size(); ++i) {
            EXPECT_EQ(f.codigos[i], c.chave) << "sheet " << i + 1;
            EXPECT_TRUE(f.textos[i].contains(QString("FOLHA %1/%2").arg(i + 1).arg(f.textos.size()))) << i + 1;
            EXPECT_EQ(f.tamanhos[i].width() > f.tamanhos[i].height(), c.paisagem) << i + 1;
        }
        for (const QString& texto : c.textos)
            EXPECT_TRUE(f.textos[0].contains(texto)) << texto.toStdString() << "\n" << f.textos[0].toStdString();
        // The 60 cuts once each over the sheets, their totals adding up to the note's.
        if (c.itens > 0) {
            const QString todas = f.textos.join(' ');
            int soma = 0;
            // For n = 7 the row sought is item 307, cut 07, 7,0000 kg at 10,0000, total 70,00. The
            // highest total is 600,00, so no thousands point is needed. A count of exactly one
            // catches a row lost or repeated where a sheet breaks.
            for (int n = 1; n <= c.itens; ++n) {
                const QString linha = QString("%1 CORTE BOVINO RESFRIADO %2 02013000 041 5101 KG %3,0000 10,0000 %4,00")
                                          .arg(300 + n)
                                          .arg(n, 2, 10, QChar('0'))
                                          .arg(n)
                                          .arg(10 * n);
                EXPECT_EQ(todas.count(linha), 1) << linha.toStdString();
                soma += 10 * n;
            }
            // 1 to 60 add up to 1830, times 10,00 gives 18300, the 18.300,00 looked for on the
            // first sheet. The sum is of the amounts sought above, so it ties the rows to the
            // total once each row has been found.
            EXPECT_EQ(soma, 18300);
        }
    }
}
