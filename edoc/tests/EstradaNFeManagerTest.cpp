// A note invoiced on the demo installation taken through the document manager as a clerk takes it: loading
// list 5002 of company 1 (MENSAGEIRO "M") invoiced by the invoicing routine, its note sent from the e-Doc
// manager, issued by the manager with the company's certificate and authorised by the tax authority's
// stand-in with its own protocol, its nfeProc stored on the note (valid against procNFe_v4.00.xsd, verifying
// with xmlsec1); its DANFE previewed (the joined PDF in the print output folder, read by pdftotext and
// zbarimg) and printed on the manager's printer (the print output folder). A note the manager never issued
// is neither downloaded nor printed: the log says why and nothing claims it printed. A manager restarted on
// the installation still knows the notes it authorised.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ctime>

#include "core/C_Print_Form5.h"
#include "core/U_VELDA.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/tests/EdocDemoTeste.h"
#include "edoc/tests/EstradaNFeTeste.h"
#include "platform/data/Database.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/rtl/testing/ZonaDaMaquina.h"
#include "platform/services/SefazServer.h"
#include "platform/services/tools/AutoridadeDemo.h"
#include "platform/services/tools/ManagerDemo.h"
#include "platform/services/tools/Protocolos.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

namespace {

class EstradaNFeManager : public EdocDemoTeste {
  protected:
    void SetUp() override {
        EdocDemoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        sefaz.Start();
        manager.SetAutoridadeNFe(sefaz.Configuracao());
        PortaDoManager();
        CertificadoDaEmpresa1(pasta.filePath("certificados"));
        QDir().mkpath(pasta.filePath("saida"));
        // What the workstation is asked to open.
        abridorAnterior = DefineAbridorArquivo([this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        });
    }
    void TearDown() override {
        DefineAbridorArquivo(abridorAnterior);
        sefaz.Stop();
        EdocDemoTeste::TearDown();
    }
    QVariant Campo(int id, const QString& campo) {
        return conexao->selectValue(
            QStringLiteral("SELECT %1 FROM VELDA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %2").arg(campo).arg(id));
    }
    QList<int> Fatura(int romaneio) { return estrada::Fatura(*conexao, romaneio); }
    // The manager screen of the list with the notes ticked, the clicks done by acao.
    QStringList NaTela(int romaneio, const QList<int>& marcadas, const std::function<void(TF_eDoc&)>& acao) {
        return estrada::NoGerenciadorDoRomaneio(dialogs, *conexao, romaneio, marcadas, acao);
    }
    QStringList Saida(const QString& filtro) const {
        return QDir(pasta.filePath("saida")).entryList({filtro}, QDir::Files, QDir::Name);
    }
    QTemporaryDir pasta;
    services::SefazServer sefaz;
    TAbridorArquivo abridorAnterior;
    QStringList abertos;
};

}  // namespace

TEST_F(EstradaNFeManager, AnInvoicedNoteIsSentAuthorisedByTheAuthorityPreviewedAndPrinted) {
    nfeteste::PastaImpressao impressao(pasta.filePath("saida"));
    const QList<int> notas = Fatura(5002);
    ASSERT_EQ(notas.size(), 1);
    const int id = notas[0];
    ASSERT_EQ(Campo(id, "SITUACAO").toString(), "D");
    const QStringList envio = NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    QString tx2;
    for (const auto& r : manager.Requisicoes())
        if (r.path == "/ManagerAPIWeb/nfe/envia") tx2 = QString::fromStdString(r.Campo("arquivo"));
    ASSERT_EQ(Campo(id, "SITUACAO").toString(), "A") << envio.join('\n').toStdString() << tx2.toStdString();
    const QString chave = Campo(id, "CHAVE_ACESSO").toString();
    ASSERT_EQ(chave.size(), 44);

    // The authority received the note in a batch and authorised it with its protocol, the one stored.
    bool recebida = false;
    QString protocoloAutoridade;
    for (const auto& m : sefaz.Recebidas()) {
        const QString corpo = QString::fromStdString(m.body), resposta = QString::fromStdString(m.answer);
        if (m.path == "/nfe/normal/lote" && corpo.contains("Id=\"NFe" + chave + "\"")) recebida = true;
        if (m.path == "/nfe/normal/recibo" && resposta.contains("<chNFe>" + chave + "</chNFe>"))
            protocoloAutoridade = QRegularExpression("<nProt>([0-9]+)</nProt>").match(resposta).captured(1);
    }
    EXPECT_TRUE(recebida);
    ASSERT_FALSE(protocoloAutoridade.isEmpty());
    EXPECT_EQ(Campo(id, "NUMERO_PROTOCOLO").toString(), protocoloAutoridade);
    const QString xml = Campo(id, "ARQUIVO_NFE").toString();
    EXPECT_TRUE(xml.contains("<nProt>" + protocoloAutoridade + "</nProt>")) << xml.right(600).toStdString();
    const QString arquivoXml = nfeteste::Grava(pasta.filePath(chave + "-procNFe.xml"), xml);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivoXml, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivoXml, "infNFe", pasta.path()).toStdString(), "");

    // Preview: the joined DANFE kept in the print output folder.
    const QStringList previa = NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnPreview); });
    const QStringList danfes = Saida("Danfe*.pdf");
    ASSERT_EQ(danfes.size(), 1) << previa.join('\n').toStdString();
    const QString pdf = pasta.filePath("saida/" + danfes[0]);
    EXPECT_EQ(abertos, QStringList{pdf});
    QStringList grupos;
    for (int i = 0; i < 44; i += 4) grupos << chave.mid(i, 4);
    const QString texto = estrada::Executa("pdftotext", {"-layout", pdf, "-"}).simplified();
    EXPECT_TRUE(texto.contains(grupos.join(' '))) << texto.toStdString();
    // The invoice of the note: the list's two items, 2.988,00 in all, no discount: net 2.988,00.
    EXPECT_TRUE(texto.contains("NÚMERO DA FATURA VALOR ORIGINAL VALOR DO DESCONTO VALOR LÍQUIDO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(Campo(id, "NUMERO_DOCUMENTO").toString() + " 2.988,00 0,00 2.988,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Valor: R$ 2.988,00")) << texto.toStdString();
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-f", "1", "-l", "1", pdf, pasta.filePath("previa")});
    const QStringList pngs = QDir(pasta.path()).entryList({"previa*.png"}, QDir::Files);
    ASSERT_FALSE(pngs.isEmpty());
    EXPECT_EQ(estrada::Executa("zbarimg", {"--raw", "-q", pasta.filePath(pngs[0])}).trimmed().toStdString(), chave.toStdString());

    // Print on the manager's printer: its DANFE written into the print output folder, then the message.
    dialogs.ClearCalls();
    NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnImprime); });
    EXPECT_EQ(Saida("DANFE_" + chave + "*.pdf").size(), 1);
    ASSERT_FALSE(dialogs.Texts().isEmpty());
    EXPECT_EQ(dialogs.Texts().last(), "Documentos impressos na impressora padrão!");
}

// Whatever the machine's zone, the note the manager issues carries its issue and departure as the current
// instant written in the offset of the issuer's state (MS -04:00, SP -03:00): the instant the machine's
// clock reads when the clerk sends it, not the machine's wall clock with the state's offset pasted on.
struct CasoFuso {
    const char* zona;
    const char* uf;
    const char* cidade;  // the company's town in that state
    const char* fuso;
};
std::string NomeCaso(const ::testing::TestParamInfo<CasoFuso>& i) {
    return QString("%1_%2")
        .arg(QLatin1String(i.param.zona), QLatin1String(i.param.uf))
        .remove('/')
        .toStdString();
}
class EstradaNFeManagerFuso : public EstradaNFeManager, public ::testing::WithParamInterface<CasoFuso> {};

TEST_P(EstradaNFeManagerFuso, TheIssueAndDepartureAreTheSendsInstantInTheOffsetOfTheIssuersState) {
    const CasoFuso& c = GetParam();
    rtl::testing::ZonaDaMaquina maquina(c.zona);
    hostdb::Binds b{{"UF", QString::fromLatin1(c.uf)}, {"CIDADE", QString::fromLatin1(c.cidade)}};
    conexao->execute("UPDATE VELDA_FIS.EMPRESA SET UF = :UF, CIDADE = :CIDADE WHERE CODIGO_EMPRESA = 1", b);
    conexao->commit();
    const std::time_t antes = rtl::testing::SegundoDoRelogio();
    // Invoiced on the company's billing date, today on the clock of its state.
    const int leste = c.fuso[0] == '-' ? -QString::fromLatin1(c.fuso + 1, 2).toInt() * 3600 : 0;
    const QList<int> notas =
        estrada::Fatura(*conexao, 5002, rtl::testing::ParedeDoSegundo(antes, leste).left(10));
    ASSERT_EQ(notas.size(), 1);
    const QStringList envio = NaTela(5002, notas, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    const std::time_t depois = rtl::testing::SegundoDoRelogio();
    ASSERT_EQ(Campo(notas[0], "SITUACAO").toString(), "A") << envio.join('\n').toStdString();
    const QString xml = Campo(notas[0], "ARQUIVO_NFE").toString();
    for (const char* tag : {"dhEmi", "dhSaiEnt"}) {
        SCOPED_TRACE(tag);
        const QString texto = QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(tag)))
                                  .match(xml)
                                  .captured(1);
        ASSERT_EQ(texto.size(), 25) << texto.toStdString();
        EXPECT_EQ(texto.right(6), QLatin1String(c.fuso));
        const qint64 instante = QDateTime::fromString(texto, Qt::ISODate).toSecsSinceEpoch();
        EXPECT_GE(instante, qint64(antes) - 2) << texto.toStdString();
        EXPECT_LE(instante, qint64(depois) + 2) << texto.toStdString();
    }
    // The DANFE shows the issue, the departure and the authority's receipt on that same clock: the
    // receipt's instant, whatever offset the authority wrote it in, seen in the state's offset.
    nfeteste::PastaImpressao impressao(pasta.filePath("saida"));
    NaTela(5002, notas, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnPreview); });
    const QStringList danfes = Saida("Danfe*.pdf");
    ASSERT_EQ(danfes.size(), 1);
    const QString pdf =
        estrada::Executa("pdftotext", {"-layout", pasta.filePath("saida/" + danfes[0]), "-"}).simplified();
    const auto tag = [&xml](const char* nome) {
        return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(nome)))
            .match(xml)
            .captured(1);
    };
    const QDateTime recibo = QDateTime::fromString(tag("dhRecbto"), Qt::ISODate).toOffsetFromUtc(leste);
    ASSERT_TRUE(recibo.isValid()) << tag("dhRecbto").toStdString();
    EXPECT_TRUE(pdf.contains(tag("nProt") + " - " + recibo.toString("dd/MM/yyyy HH:mm:ss")))
        << pdf.toStdString();
    const QString saida = tag("dhSaiEnt");
    EXPECT_TRUE(pdf.contains(saida.mid(11, 8))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(saida.mid(8, 2) + "/" + saida.mid(5, 2) + "/" + saida.left(4)))
        << pdf.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ZonasEEstados, EstradaNFeManagerFuso,
                         ::testing::Values(CasoFuso{"UTC", "MS", "CAMPO GRANDE", "-04:00"},
                                           CasoFuso{"UTC", "SP", "SAO PAULO", "-03:00"},
                                           CasoFuso{"Asia/Tokyo", "MS", "CAMPO GRANDE", "-04:00"},
                                           CasoFuso{"Asia/Tokyo", "SP", "SAO PAULO", "-03:00"}),
                         NomeCaso);

// The demo's stand-ins draw their protocols from one series past those the installation keeps: the note's
// authorisation takes the next number after the demo's highest stored protocol (150260013202001, the
// manager's authorisation of invoiced note 13202), and the stand-ins restarted on the installation go on
// after it.
TEST_F(EstradaNFeManager, RestartedOnTheSameInstallationTheAuthorityGoesOnPastEveryStoredProtocol) {
    long long ultimo = ferramenta::UltimoProtocolo(*conexao);
    EXPECT_EQ(ultimo, 135260013202001LL);
    sefaz.DefineProtocolos([&ultimo] { return ++ultimo; });
    const QList<int> notas = Fatura(5002);
    ASSERT_EQ(notas.size(), 1);
    const QStringList envio = NaTela(5002, notas, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    ASSERT_EQ(Campo(notas[0], "SITUACAO").toString(), "A") << envio.join('\n').toStdString();
    EXPECT_EQ(Campo(notas[0], "NUMERO_PROTOCOLO").toString(), "135260013202002");
    EXPECT_EQ(ferramenta::UltimoProtocolo(*conexao), 135260013202002LL);
    sefaz.DefineProtocolos({});
}

// An authorised note the manager does not keep (its record says authorised, the manager never issued it):
// the preview says why in red and opens nothing, the print says why and no message claims it printed.
TEST_F(EstradaNFeManager, ANoteTheManagerDoesNotKeepIsNeitherDownloadedNorPrinted) {
    nfeteste::PastaImpressao impressao(pasta.filePath("saida"));
    const QList<int> notas = Fatura(5002);
    ASSERT_EQ(notas.size(), 1);
    const int id = notas[0];
    const QString chave = "50260311222333000181550010000999991000099990";
    conexao->execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = '%1' WHERE "
                                    "ID_NOTA_FISCAL = %2")
                         .arg(chave)
                         .arg(id));
    conexao->commit();
    for (auto botao : {&TF_eDoc::btnPreview, &TF_eDoc::btnImprime}) {
        SCOPED_TRACE(botao == &TF_eDoc::btnPreview ? "preview" : "imprime");
        dialogs.ClearCalls();
        const QStringList log = NaTela(5002, {id}, [&](TF_eDoc& t) { ui::testing::UserClick(*(t.*botao)); });
        EXPECT_TRUE(log.join('\n').contains("Documento não encontrado: " + chave)) << log.join('\n').toStdString();
        EXPECT_FALSE(dialogs.Texts().join('\n').contains("impressos")) << dialogs.Texts().join('\n').toStdString();
        EXPECT_TRUE(Saida("*.pdf").isEmpty());
        EXPECT_TRUE(abertos.isEmpty());
    }
}

namespace {

// The note sent and authorised, then left in processing as a cancellation whose request went unanswered
// leaves it (authorised, then 'P' committed before the request), its protocol and nfeProc stored; and the
// manager and the authority stopped and started again on the installation as corvana-edoc-manager starts
// them: the demo's documents, the companies' certificates kept in their folder, the installation's base
// loaded (`comBase`; without it the manager knows none of the notes it issued before).
class ReinicioManager : public EstradaNFeManager {
  protected:
    int EnviaEDeixaEmProcessamento() {
        const QList<int> notas = Fatura(5002);
        EXPECT_EQ(notas.size(), 1);
        const QStringList envio = NaTela(5002, notas, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
        EXPECT_EQ(Campo(notas[0], "SITUACAO").toString(), "A") << envio.join('\n').toStdString();
        protocolo = Campo(notas[0], "NUMERO_PROTOCOLO").toString();
        xml = Campo(notas[0], "ARQUIVO_NFE").toString();
        EXPECT_FALSE(protocolo.isEmpty());
        EXPECT_TRUE(xml.contains("</nfeProc>"));
        conexao->execute(QStringLiteral("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = %1")
                             .arg(notas[0]));
        conexao->commit();
        return notas[0];
    }
    void Reinicia(bool comBase) {
        manager.Stop();
        sefaz.Stop();
        if (comBase) ferramenta::CarregaBaseAutoridade(*conexao, autoridade);
        autoridade.Start();
        reiniciado.AdicionaDadosDemo();
        CertificadoDaEmpresa1(reiniciado, pasta.filePath("certificados"));
        if (comBase) ferramenta::CarregaBaseManager(*conexao, reiniciado);
        reiniciado.SetAutoridadeNFe(autoridade.Configuracao());
        reiniciado.Start();
        PortaDoManager(reiniciado);
    }
    void TearDown() override {
        reiniciado.Stop();
        autoridade.Stop();
        EstradaNFeManager::TearDown();
    }
    services::EdocManagerServer reiniciado;
    services::SefazServer autoridade;
    QString protocolo, xml;
};

}  // namespace

// Restarted between the send and the resolve, the manager still knows the note it authorised: "Resolve"
// reads it authorised with its stored protocol and the note is 'A' again; a second "Envia" sends nothing,
// to the manager or the authority, and no second protocol is given.
TEST_F(ReinicioManager, RestartedBetweenTheSendAndTheResolveTheNoteStaysAuthorised) {
    const int id = EnviaEDeixaEmProcessamento();
    const QString chave = Campo(id, "CHAVE_ACESSO").toString();
    Reinicia(true);
    const QStringList resolve = NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnResolve); });
    EXPECT_EQ(Campo(id, "SITUACAO").toString(), "A") << resolve.join('\n').toStdString();
    EXPECT_EQ(Campo(id, "NUMERO_PROTOCOLO").toString(), protocolo);
    EXPECT_EQ(Campo(id, "ARQUIVO_NFE").toString(), xml);
    EXPECT_FALSE(resolve.join('\n').contains("não encontrado")) << resolve.join('\n').toStdString();

    reiniciado.LimpaRequisicoes();
    autoridade.LimpaRecebidas();
    NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    for (const auto& r : reiniciado.Requisicoes()) EXPECT_NE(r.path, "/ManagerAPIWeb/nfe/envia");
    for (const auto& m : autoridade.Recebidas()) EXPECT_EQ(m.path.find("/lote"), std::string::npos);
    EXPECT_EQ(Campo(id, "SITUACAO").toString(), "A");
    EXPECT_EQ(Campo(id, "NUMERO_PROTOCOLO").toString(), protocolo);
    EXPECT_EQ(Campo(id, "CHAVE_ACESSO").toString(), chave);
}

// A manager that has lost the note (started without the installation's base) answers the resolve with
// "Documento não encontrado": the log shows the answer and the note keeps its situation, protocol and
// nfeProc, never put back to typing where a second send would authorise its key again.
TEST_F(ReinicioManager, AResolveTheManagerAnswersNotFoundKeepsANoteWithItsStoredAuthorisation) {
    const int id = EnviaEDeixaEmProcessamento();
    const QString chave = Campo(id, "CHAVE_ACESSO").toString();
    Reinicia(false);
    const QStringList resolve = NaTela(5002, {id}, [](TF_eDoc& t) { ui::testing::UserClick(*t.btnResolve); });
    EXPECT_TRUE(resolve.join('\n').contains("Documento não encontrado: " + chave)) << resolve.join('\n').toStdString();
    EXPECT_EQ(Campo(id, "SITUACAO").toString(), "P");
    EXPECT_EQ(Campo(id, "NUMERO_PROTOCOLO").toString(), protocolo);
    EXPECT_EQ(Campo(id, "ARQUIVO_NFE").toString(), xml);
}
