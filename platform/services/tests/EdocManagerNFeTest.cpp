// The NF-e the document-manager stand-in issues with the company's certificate: the same note (the same
// TX2) through the component back end and through the manager gives the same signed NFe, both
// authorised files valid against procNFe_v4.00.xsd and verifying with xmlsec1 (the manager's left in
// the test output as nfe/<key>-procNFe.xml); a note the layout or the schema refuses is kept rejected
// with the schema's message and never authorised; a certificate the authority would refuse sends
// nothing and keeps nothing. The DANFE is read from either stored nfeProc.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/edocs/TspdNFe.h"
#include "platform/edocs/tests/NotaTx2Teste.h"
#include "platform/net/Http.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

using services::EdocManagerServer;

namespace {

const QString kChave = nfeteste::kChave1234;

class EdocManagerNFe : public ::testing::Test {
  protected:
    void SetUp() override {
        certificado = pasta.filePath("empresa.pfx");
        edocs::GeraCertificadoPkcs12(certificado, "senha-do-teste", rtl::AgoraLocal().addYears(1),
                                     "EMPRESA DEMONSTRACAO LTDA:" + nfeteste::kCnpjEmitente);
        manager.SetLogin("11222333000181", "G1", "edoc", "s3nha");
        manager.SetCertificadoNFe(certificado, "senha-do-teste");
        // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.
        manager.SetRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });
        manager.Start();
    }
    // A request of company 11222333000181's session to the fixture's manager, or to another one.
    net::HttpResponse Pede(const QString& caminho, const QByteArray& corpo = {}, EdocManagerServer* outro = nullptr) {
        net::HttpRequest r;
        r.url = (outro ? *outro : manager).BaseUrl() + caminho;
        r.timeoutMs = 20000;
        r.headers.append(qMakePair(QByteArray("Cookie"),
                                   QByteArray("ManagerAPIWeb=cnpj=11222333000181&grupo=G1&usuario=edoc&senha=s3nha;")));
        if (!corpo.isEmpty()) {
            r.method = "POST";
            r.body = corpo;
            r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        }
        return net::HttpClient().Execute(r);
    }
    // The manager screen's batch: its header lines, then the note's block.
    QString Envia(const QString& tx2, EdocManagerServer* outro = nullptr) {
        const QString lote = "NumLote=7\r\nFormato=tx2\r\n" + tx2;
        return Pede("/ManagerAPIWeb/nfe/envia", "arquivo=" + QUrl::toPercentEncoding(lote), outro).Text();
    }
    QString ConsultaLote() {
        return Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave,cstat,xmotivo,situacao&Visao=TspdNFe&Filtro=lote=7").Text();
    }
    static QString NFe(const QString& xml) {
        const qsizetype i = xml.indexOf("<NFe");
        const qsizetype j = xml.indexOf("</NFe>");
        return i < 0 || j < 0 ? QString() : xml.mid(i, j + 6 - i);
    }

    QTemporaryDir pasta;
    QString certificado;
    EdocManagerServer manager;
};

}  // namespace

TEST_F(EdocManagerNFe, TheSameNoteThroughTheComponentAndTheManagerIsTheSameSignedNFe) {
    const QString tx2 = nfeteste::Junta(nfeteste::NotaTx2());

    // The component back end: converted, signed, sent and its receipt's authorised file written.
    services::SefazServer sefaz;
    // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.
    sefaz.DefineRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });
    sefaz.Start();
    const QString ini = nfeteste::Grava(pasta.filePath("nfeConfig.ini"), sefaz.Configuracao());
    edocs::TspdNFe componente;
    componente.LoadConfig(ini);
    componente.CNPJ = nfeteste::kCnpjEmitente;
    componente.UF = "SP";
    componente.TempoLimiteMs = 5000;
    componente.CaminhoCertificado = certificado;
    componente.SenhaCertificado = "senha-do-teste";
    QDir(pasta.path()).mkpath("componente");
    componente.DiretorioXmlDestinatario = pasta.filePath("componente") + "/";
    const QString envio = componente.EnviarNF(
        "1", componente.AssinarNota(componente.ConverterLoteParaXml(tx2, edocs::TspdNFe::lkTXTDataSet, "pl_009")));
    const QString recibo = envio.mid(envio.indexOf("<nRec>") + 6, 15);
    componente.ConsultarRecibo(recibo);
    QFile arquivoComponente(componente.DiretorioXmlDestinatario + kChave + "-nfe.xml");
    ASSERT_TRUE(arquivoComponente.open(QIODevice::ReadOnly));
    const QString doComponente = QString::fromUtf8(arquivoComponente.readAll());

    // The manager: the same TX2 in its batch.
    EXPECT_EQ(Envia(tx2), "Lote 7 recebido com 1 documento(s)");
    EXPECT_EQ(ConsultaLote(), kChave + "|100|Autorizado o uso da NF-e|AUTORIZADA");
    const QString doManager = Pede("/ManagerAPIWeb/nfe/xml?ChaveNota=" + kChave).Text();
    EXPECT_TRUE(doManager.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                     "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                     "<infNFe versao=\"4.00\" Id=\"NFe" + kChave + "\">"))
        << doManager.left(300).toStdString();
    EXPECT_TRUE(doManager.contains("</Signature></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"));
    EXPECT_TRUE(doManager.contains("<chNFe>" + kChave + "</chNFe>"));
    EXPECT_TRUE(doManager.contains("<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>"));
    // RSA-SHA1 with PKCS#1 v1.5 is deterministic: the same key signs the same note byte for byte.
    ASSERT_FALSE(NFe(doManager).isEmpty());
    EXPECT_EQ(NFe(doManager), NFe(doComponente));
    // The batch consult carries the same nfeProc, as the screen stores it.
    const QString linha = Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave,xmldestinatario&Visao=TspdNFe&Filtro=lote=7").Text();
    EXPECT_EQ(linha, kChave + "|<![CDATA[" + doManager + "]]>");

    const QString arquivoManager = nfeteste::Grava(pasta.filePath("manager-procNFe.xml"), doManager);
    for (const QString& arquivo : {arquivoComponente.fileName(), arquivoManager}) {
        SCOPED_TRACE(arquivo.toStdString());
        EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
        EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
    }
    // The DANFE of either stored file, and the one the manager's print link serves, is the note's: its
    // key in groups of four and its number.
    QStringList grupos;
    for (int i = 0; i < 44; i += 4) grupos << kChave.mid(i, 4);
    auto texto = [](const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(-1);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    };
    for (const QString& xml : {doComponente, doManager}) {
        const QString pdf = pasta.filePath("danfe.pdf");
        componente.ExportarDanfe("1", xml, "Danfe\\retrato.rtm", 1, pdf, false);
        EXPECT_TRUE(texto(pdf).contains(grupos.join(' '))) << texto(pdf).toStdString();
        EXPECT_TRUE(texto(pdf).contains(QString::fromUtf8("Nº 000.001.234")));
    }
    const QString link = Pede("/ManagerAPIWeb/nfe/imprime?ChaveNota=" + kChave + "&url=1&ModoImpressao=PDF").Text();
    EXPECT_EQ(link, manager.BaseUrl() + "/ManagerAPIWeb/pdf/" + kChave + ".pdf");
    const net::HttpResponse baixado = Pede(link.mid(manager.BaseUrl().size()));
    EXPECT_EQ(baixado.status, 200);
    const QString pdfManager = nfeteste::Grava(pasta.filePath("manager.pdf"), QString());
    {
        QFile f(pdfManager);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(baixado.body);
    }
    EXPECT_TRUE(baixado.body.startsWith("%PDF-"));
    EXPECT_TRUE(texto(pdfManager).contains(grupos.join(' '))) << texto(pdfManager).toStdString();
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        QFile::remove(saida + "/nfe/" + kChave + "-procNFe.xml");
        QFile::copy(arquivoManager, saida + "/nfe/" + kChave + "-procNFe.xml");
    }
}

// A note the layout or the schema refuses is kept rejected with the reason and is never authorised.
TEST_F(EdocManagerNFe, ANoteTheLayoutOrTheSchemaRefusesIsKeptRejectedWithTheSchemasMessage) {
    struct Caso {
        const char* nome;
        QString de, para;
        QStringList mensagem;  // parts of the motive
    } casos[] = {
        {"empty required element", "natOp_B04=VENDA DE MERCADORIA", "natOp_B04=",
         {"Rejeição: Falha no Schema XML da NFe: ",
          "Campo mod não é esperado nesta posição; esperado: natOp."}},
        {"field without place in the layout", "natOp_B04=VENDA DE MERCADORIA", "xCampoNovo_B04z=1",
         {"Rejeição: Falha no Schema XML da NFe: ", "xCampoNovo_B04z"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList linhas = nfeteste::NotaTx2();
        linhas.replace(linhas.indexOf(c.de), c.para);
        EXPECT_EQ(Envia(nfeteste::Junta(linhas)), "Lote 7 recebido com 1 documento(s)");
        const QStringList campos = ConsultaLote().split('|');
        ASSERT_EQ(campos.size(), 4) << campos.join('|').toStdString();
        EXPECT_EQ(campos[0], kChave);
        EXPECT_EQ(campos[1], "225");
        EXPECT_EQ(campos[3], "REJEITADA");
        for (const QString& parte : c.mensagem) EXPECT_TRUE(campos[2].contains(parte)) << campos[2].toStdString();
        EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/xml?ChaveNota=" + kChave).Text(), "");
        EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/consulta?Campos=nprotenvio,xmldestinatario&Filtro=chave=" + kChave).Text(), "|");
    }
}

// The certificate is checked as the authority checks it: nothing of the batch is kept.
TEST_F(EdocManagerNFe, ACertificateTheAuthorityWouldRefuseSendsNothing) {
    struct Caso {
        const char* nome;
        QDateTime validade;
        QString titular;
        QString senha;
        QString mensagem;
    } casos[] = {
        {"expired", rtl::AgoraLocal().addDays(-1), "EMPRESA DEMONSTRACAO LTDA:11222333000181", "senha-do-teste",
         "Certificado digital vencido em " + rtl::AgoraLocal().addDays(-1).toString("dd/MM/yyyy")},
        {"another CNPJ", rtl::AgoraLocal().addYears(1), "OUTRA EMPRESA LTDA:99888777000100", "senha-do-teste",
         "O certificado digital é do CNPJ 99888777000100, não do emitente 11222333000181"},
        {"wrong password", rtl::AgoraLocal().addYears(1), "EMPRESA DEMONSTRACAO LTDA:11222333000181", "outra",
         "Não foi possível abrir o certificado digital: senha inválida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edocs::GeraCertificadoPkcs12(certificado, c.senha, c.validade, c.titular);
        const QString resposta = Envia(nfeteste::Junta(nfeteste::NotaTx2()));
        EXPECT_TRUE(resposta.startsWith("EXCEPTION|EspdManCertificadoException|")) << resposta.toStdString();
        EXPECT_TRUE(resposta.contains(c.mensagem)) << resposta.toStdString();
        EXPECT_FALSE(resposta.contains("senha-do-teste"));
        EXPECT_TRUE(manager.Documentos("nfe").empty());
        EXPECT_EQ(ConsultaLote(), "Nenhum registro encontrado");
    }
}

// The manager keeps one certificate per company: a note is signed with its emitter's own, whichever
// company's was given last; a company without one (and no certificate for every company) has its
// batch refused as a certificate failure, nothing kept.
TEST_F(EdocManagerNFe, EachCompanysNoteIsSignedWithItsOwnCertificate) {
    const QString outro = pasta.filePath("outra.pfx");
    edocs::GeraCertificadoPkcs12(outro, "senha-da-outra", rtl::AgoraLocal().addYears(1),
                                 "OUTRA EMPRESA LTDA:99888777000100");
    struct Caso {
        const char* nome;
        bool propria;     // the emitter's own certificate given, before the other company's
        QString resposta;  // the batch's answer
        QString lote;      // the batch consult
    } casos[] = {
        {"both companies", true, "Lote 7 recebido com 1 documento(s)",
         kChave + "|100|Autorizado o uso da NF-e|AUTORIZADA"},
        {"only the other company", false,
         "EXCEPTION|EspdManCertificadoException|Certificado digital não configurado para o CNPJ 11222333000181",
         "Nenhum registro encontrado"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EdocManagerServer porEmpresa;
        porEmpresa.SetLogin("11222333000181", "G1", "edoc", "s3nha");
        if (c.propria) porEmpresa.AdicionaCertificadoNFe(nfeteste::kCnpjEmitente, certificado, "senha-do-teste");
        porEmpresa.AdicionaCertificadoNFe("99888777000100", outro, "senha-da-outra");
        // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.
        porEmpresa.SetRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });
        porEmpresa.Start();
        const QString resposta = Envia(nfeteste::Junta(nfeteste::NotaTx2()), &porEmpresa);
        EXPECT_EQ(resposta, c.resposta);
        EXPECT_FALSE(resposta.contains("senha-"));
        EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave,cstat,xmotivo,situacao&Visao=TspdNFe&Filtro=lote=7",
                       {}, &porEmpresa)
                      .Text(),
                  c.lote);
        porEmpresa.Stop();
    }
}

// The demo's set-up makes each company's certificate in its data folder: the password generated, kept
// beside the certificate for its owner only and reused on the next start; the company's note is then
// authorised and its nfeProc verifies.
TEST_F(EdocManagerNFe, TheDemosCertificatesAreMadeWithAGeneratedPasswordKeptForTheOwnerOnly) {
    const QString dados = pasta.filePath("demo/certificados");
    const std::vector<std::pair<QString, QString>> empresas = {{nfeteste::kCnpjEmitente, "EMPRESA DEMONSTRACAO LTDA"},
                                                               {"99888777000100", "OUTRA EMPRESA LTDA"}};
    EdocManagerServer demo;
    demo.SetLogin("11222333000181", "G1", "edoc", "s3nha");
    demo.AdicionaCertificadosDemo(dados, empresas);
    const auto senha = [&](const QString& cnpj) {
        QFile f(dados + "/" + cnpj + ".senha");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QString senha1 = senha(nfeteste::kCnpjEmitente), senha2 = senha("99888777000100");
    for (const QString& cnpj : {nfeteste::kCnpjEmitente, QString("99888777000100")}) {
        SCOPED_TRACE(cnpj.toStdString());
        EXPECT_TRUE(QFile::exists(dados + "/" + cnpj + ".pfx"));
        for (const QString& arquivo : {dados + "/" + cnpj + ".senha", dados + "/" + cnpj + ".pfx"})
            EXPECT_EQ(QFile(arquivo).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    EXPECT_GE(senha1.size(), 16);
    EXPECT_NE(senha1, senha2);
    // A second start keeps each password.
    demo.AdicionaCertificadosDemo(dados, empresas);
    EXPECT_EQ(senha(nfeteste::kCnpjEmitente), senha1);
    EXPECT_EQ(senha("99888777000100"), senha2);

    // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.

    demo.SetRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });

    demo.Start();
    const QString resposta = Envia(nfeteste::Junta(nfeteste::NotaTx2()), &demo);
    EXPECT_EQ(resposta, "Lote 7 recebido com 1 documento(s)");
    EXPECT_FALSE(resposta.contains(senha1));
    const QString arquivo =
        nfeteste::Grava(pasta.filePath("demo-procNFe.xml"), Pede("/ManagerAPIWeb/nfe/xml?ChaveNota=" + kChave, {}, &demo).Text());
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
    demo.Stop();
}

// The manager's NFC-e kind: the same NFC-e TX2, as the point of sale writes it (the key named by its
// kind, "NFCE" + key), through the component back end and through the manager's "nfce" route gives the
// same signed NFe with its QR code, valid and verifying; the manager keeps the nfeProc.
TEST_F(EdocManagerNFe, TheSameNFCeThroughTheComponentAndTheManagersNFCeKindIsTheSameSignedNFe) {
    // Model 65, series 1, number 1236, normal emission, code 58203147; check digit worked out by hand.
    const QString chave = "35260311222333000181650010000012361582031471";
    const QString idCsc = "000001", csc = "A1B2C3D4E5F60718293A4B5C6D7E8F901234";
    QStringList linhas = nfeteste::NotaTx2(1234);
    const std::pair<QString, QString> trocas[] = {
        {"ID_A03=NFe" + kChave, "ID_A03=NFCE" + chave}, {"mod_B06=55", "mod_B06=65"}, {"nNF_B08=1234", "nNF_B08=1236"},
        {"cNF_B03=00001234", "cNF_B03=58203147"},        {"cDV_B23=0", "cDV_B23=1"},
    };
    for (const auto& [de, para] : trocas) {
        ASSERT_GE(linhas.indexOf(de), 0) << de.toStdString();
        linhas.replace(linhas.indexOf(de), para);
    }
    const QString tx2 = nfeteste::Junta(linhas);

    edocs::TspdNFe componente;
    componente.CNPJ = nfeteste::kCnpjEmitente;
    componente.UF = "SP";
    componente.CaminhoCertificado = certificado;
    componente.SenhaCertificado = "senha-do-teste";
    componente.IdCSC = idCsc;
    componente.CSC = csc;
    const QString doComponente =
        NFe(componente.AssinarNota(componente.ConverterLoteParaXml(tx2, edocs::TspdNFe::lkTXTDataSet, "pl_009")));

    manager.SetCSCNFCe(idCsc, csc);
    const QString lote = "NumLote=7\r\nFormato=tx2\r\n" + tx2;
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfce/envia", "arquivo=" + QUrl::toPercentEncoding(lote)).Text(),
              "Lote 7 recebido com 1 documento(s)");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfce/consulta?Campos=chave,cstat,xmotivo,situacao&Visao=TspdNFCe&Filtro=chave=" + chave)
                  .Text(),
              chave + "|100|Autorizado o uso da NF-e|AUTORIZADA");
    const QString doManager = Pede("/ManagerAPIWeb/nfce/xml?ChaveNota=" + chave).Text();
    EXPECT_TRUE(doManager.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                     "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                     "<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">"))
        << doManager.left(300).toStdString();
    // The QR code of a normal emission in SP's homologation: key, version 2, environment 2, the CSC's id 1.
    EXPECT_TRUE(doManager.contains("</infNFe><infNFeSupl><qrCode>https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" +
                                   chave + "|2|2|1|"))
        << doManager.toStdString();
    EXPECT_TRUE(doManager.contains("<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave>"
                                   "</infNFeSupl><Signature "));
    EXPECT_FALSE(doManager.contains(csc));
    ASSERT_FALSE(doComponente.isEmpty());
    EXPECT_EQ(NFe(doManager), doComponente);

    const QString arquivo = nfeteste::Grava(pasta.filePath("nfce-procNFe.xml"), doManager);
    EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
    EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
    const QString saida = qEnvironmentVariable("CORVANA_TEST_OUTPUT");
    if (!saida.isEmpty()) {
        QDir().mkpath(saida + "/nfe");
        QFile::remove(saida + "/nfe/" + chave + "-procNFe.xml");
        QFile::copy(arquivo, saida + "/nfe/" + chave + "-procNFe.xml");
    }
}

// A print link of a note whose kept XML is not an authorised NF-e serves no PDF: the manager's exception
// line says why.
TEST_F(EdocManagerNFe, APrintLinkOfANoteWithoutItsAuthorisedXmlServesNoPdf) {
    const struct {
        const char* nome;
        QString xml;
        QString motivo;
    } casos[] = {
        {"sem xml", "", "XML da NF-e não informado."},
        {"sem protocolo",
         "<NFe><infNFe Id=\"NFe" + kChave + "\" versao=\"4.00\"><ide><mod>55</mod><nNF>1234</nNF><tpEmis>1</tpEmis></ide>"
         "</infNFe></NFe>",
         "NF-e 1234 sem protocolo de autorização de uso no XML: a DANFE não é impressa."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EdocManagerServer::Documento d;
        d.campos["chave"] = kChave;
        d.campos["xml"] = c.xml;
        manager.AdicionaDocumento("nfe", d);
        const net::HttpResponse r = Pede("/ManagerAPIWeb/pdf/" + kChave + ".pdf");
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.Text(), "EXCEPTION|EspdManDanfeException|" + c.motivo);
    }
}

// A coupon the manager keeps as an NFC-e whose XML is not its authorised nfeProc prints no DANFE NFC-e
// and gets no other PDF either: 404 with the reason.
TEST_F(EdocManagerNFe, APrintLinkOfACouponWithoutItsAuthorisedXmlServesNoPdf) {
    const QString chave = "50260311222333000181650010000777021000777023";
    const struct {
        const char* nome;
        QString xmldestinatario;
        QString motivo;
    } casos[] = {
        {"sem xml", "", "XML da NFC-e não informado."},
        {"xml de uma NF-e",
         "<![CDATA[<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe" + chave + "\"><ide><mod>55</mod></ide></infNFe>"
         "</NFe></nfeProc>]]>",
         "O XML informado não é de uma NFC-e (modelo 65): a DANFE NFC-e não foi gerada."},
        {"sem protocolo",
         "<![CDATA[<NFe><infNFe Id=\"NFe" + chave + "\" versao=\"4.00\"><ide><mod>65</mod><tpEmis>1</tpEmis></ide>"
         "</infNFe></NFe>]]>",
         "A NFC-e " + chave + " não tem o protocolo de autorização da SEFAZ: a DANFE NFC-e não foi gerada."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EdocManagerServer::Documento d;
        d.campos = {{"chave", chave}, {"situacao", "AUTORIZADA"}, {"xmldestinatario", c.xmldestinatario}};
        manager.AdicionaDocumento("nfce", d);
        const net::HttpResponse r = Pede("/ManagerAPIWeb/pdf/" + chave + ".pdf");
        EXPECT_EQ(r.status, 404);
        EXPECT_EQ(r.Text(), c.motivo);
        EXPECT_FALSE(r.body.startsWith("%PDF"));
    }
}

// A print link of an NF-e or NFC-e the manager does not keep is answered as any unknown document is:
// not found, and no PDF (the sample PDF is not that note's DANFE). A document of another kind still gets
// the sample.
TEST_F(EdocManagerNFe, APrintLinkOfANoteTheManagerDoesNotKeepServesNoPdf) {
    const struct {
        const char* nome;
        QString chave;
        int status;
        QString resposta;  // empty: the sample PDF
    } casos[] = {
        {"NF-e", "50260311222333000181550010000777011000777015", 404,
         "EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado: "
         "50260311222333000181550010000777011000777015"},
        {"NFC-e", "50260311222333000181650010000777021000777023", 404,
         "EXCEPTION|EspdManNFeHandleNotFoundException|Documento não encontrado: "
         "50260311222333000181650010000777021000777023"},
        {"NFS-e", "35260344555666000177990010000000311000000310", 200, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const net::HttpResponse r = Pede("/ManagerAPIWeb/pdf/" + c.chave + ".pdf");
        EXPECT_EQ(r.status, c.status);
        if (c.resposta.isEmpty()) {
            EXPECT_EQ(r.body, EdocManagerServer::PdfExemplo());
        } else {
            EXPECT_EQ(r.Text(), c.resposta);
            EXPECT_FALSE(r.body.startsWith("%PDF"));
        }
    }
}

// The manager as the demo's program sets it up (its demo documents, company 1's certificate made in the
// demo's data folder, the CSC): every NF-e and NFC-e it keeps as authorised is a signed nfeProc, valid
// against procNFe_v4.00.xsd and verifying; the coupon's card and cash with change are one pag.
TEST_F(EdocManagerNFe, EveryNoteAndCouponTheDemoKeepsAsAuthorisedIsAValidSignedNfeProc) {
    EdocManagerServer demo;
    demo.AdicionaDadosDemo();
    demo.AdicionaCertificadosDemo(pasta.filePath("demo/certificados"),
                                  {{nfeteste::kCnpjEmitente, "FRIGORIFICO DEMONSTRACAO LTDA"}});
    demo.SetCSCNFCe("000001", "A1B2C3D4E5F60718293A4B5C6D7E8F901234");
    demo.EmiteDocumentosDemo();
    // The demo's authorised documents: NF-e 1002, 1003, 9501, 1151 and 1152, and coupon 9003.
    struct Tipo {
        const char* nome;
        int autorizados;
        const char* modelo;
    } tipos[] = {{"nfe", 5, "<mod>55</mod>"}, {"nfce", 1, "<mod>65</mod>"}};
    for (const Tipo& t : tipos) {
        SCOPED_TRACE(t.nome);
        int autorizados = 0;
        for (const auto& d : demo.Documentos(t.nome)) {
            if (d.Campo("situacao") != "AUTORIZADA") continue;
            ++autorizados;
            const QString chave = d.Campo("chave");
            SCOPED_TRACE(chave.toStdString());
            const QString xml = d.Campo("xml");
            EXPECT_TRUE(xml.contains("<infNFe versao=\"4.00\" Id=\"NFe" + chave + "\">")) << xml.left(300).toStdString();
            EXPECT_TRUE(xml.contains(t.modelo));
            EXPECT_TRUE(xml.contains("<nProt>" + d.Campo("nprotenvio") + "</nProt>"));
            const QString arquivo = nfeteste::Grava(pasta.filePath(chave + "-procNFe.xml"), xml);
            EXPECT_EQ(nfeteste::ValidaXmllint(arquivo, "procNFe_v4.00.xsd").toStdString(), "");
            EXPECT_EQ(nfeteste::VerificaXmlsec(arquivo, "infNFe", pasta.path()).toStdString(), "");
            if (QString(t.nome) == "nfce") {
                EXPECT_TRUE(xml.contains("<cAut>654321</cAut></card></detPag><detPag><tPag>01</tPag><vPag>33.25</vPag>"
                                         "</detPag><vTroco>3.50</vTroco></pag>"))
                    << xml.toStdString();
            }
        }
        EXPECT_EQ(autorizados, t.autorizados);
    }
}

// An installation made on another day: the manager's documents of the demo are of that day, their keys of
// its month (the check digit worked again) and their signed notes issued on it; the coupon 9002 it holds as
// sent stays of its own month, as the installation keeps it.
TEST_F(EdocManagerNFe, TheDemosDocumentsAreOfTheDayTheInstallationWasMade) {
    const QDate dia(2027, 1, 2);
    EdocManagerServer demo;
    demo.AdicionaDadosDemo(dia);
    demo.AdicionaCertificadosDemo(pasta.filePath("demo/certificados"),
                                  {{nfeteste::kCnpjEmitente, "FRIGORIFICO DEMONSTRACAO LTDA"}});
    demo.SetCSCNFCe("000001", "A1B2C3D4E5F60718293A4B5C6D7E8F901234");
    demo.EmiteDocumentosDemo();
    const auto xmlDe = [&demo](const char* tipo, const QString& chave) {
        for (const auto& d : demo.Documentos(tipo))
            if (d.Campo("chave") == chave) return d.Campo("xml") + d.Campo("xmldestinatario");
        return QString();
    };
    // NF-e 1002 of January 2027: the check digit of its 43 digits worked by hand (modulo 11) is 5.
    const QString nota1002 = "50270111222333000181550010000010021000010025";
    EXPECT_EQ(nfeteste::ChaveDaDemo("50260311222333000181550010000010021000010020", dia), nota1002);
    const QString xml = xmlDe("nfe", nota1002);
    EXPECT_TRUE(xml.contains("Id=\"NFe" + nota1002 + "\"")) << xml.left(300).toStdString();
    EXPECT_TRUE(xml.contains("<dhEmi>2027-01-02T11:00:00-04:00</dhEmi>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<cDV>" + nota1002.right(1) + "</cDV>"));
    EXPECT_FALSE(xmlDe("nfce", nfeteste::ChaveDaDemo("50260311222333000181650010000090031000090039", dia)).isEmpty());
    EXPECT_FALSE(xmlDe("nfce", "50260311222333000181650010000090021640192758").isEmpty());
    // The register's letters of NF-e 9501 name its key of the day and were registered the day before and on it.
    const QString nota9501 = nfeteste::ChaveDaDemo("50260311222333000181550010000095011000095014", dia);
    QStringList momentos;
    for (const auto& d : demo.Documentos("nfe"))
        if (d.Campo("chavenota") == nota9501) momentos << d.Campo("datahoraevento");
    EXPECT_EQ(momentos, QStringList({"2027-01-01 10:15:00", "2027-01-02 10:15:00"}));
}

// The demo's authorised coupon 9003 printed through the manager's print link, as the point of sale asks
// for it: its DANFE NFC-e drawn from the kept nfeProc, the QR code read back from the 150 dpi picture equal
// to infNFeSupl/qrCode, and the roll's text as worked from the coupon: Joao da Silva's CPF, the picanha
// (1,5 kg at 69,90 = 104,85) and the charcoal (24,90), 129,75 in all, 100,00 by card and 33,25 in cash
// with 3,50 of change (no discount: the total is what is paid), the key in groups, the number and the
// protocol.
TEST_F(EdocManagerNFe, TheDemosCouponPrintsItsRollWithTheQrCodeOfItsKeptXml) {
    EdocManagerServer demo;
    demo.AdicionaDadosDemo();
    demo.AdicionaCertificadosDemo(pasta.filePath("demo/certificados"),
                                  {{nfeteste::kCnpjEmitente, "FRIGORIFICO DEMONSTRACAO LTDA"}});
    demo.SetCSCNFCe("000001", "A1B2C3D4E5F60718293A4B5C6D7E8F901234");
    demo.EmiteDocumentosDemo();
    // The fixture notes are of 10/03/2026: the stand-ins' clock is set to their day.
    demo.SetRelogio([] { return QDateTime::fromString(QStringLiteral("2026-03-10T09:31:00-03:00"), Qt::ISODate); });
    demo.Start();
    // The coupon is of the demo's day, its key of that month.
    const QString chave = nfeteste::ChaveDaDemo("50260311222333000181650010000090031000090039");
    QString xml;
    for (const auto& d : demo.Documentos("nfce"))
        if (d.Campo("chave") == chave) xml = d.Campo("xml");
    ASSERT_TRUE(xml.contains("<qrCode>")) << xml.left(200).toStdString();
    const net::HttpResponse r = Pede("/ManagerAPIWeb/pdf/" + chave + ".pdf", {}, &demo);
    ASSERT_EQ(r.status, 200) << r.Text().toStdString();
    ASSERT_TRUE(r.body.startsWith("%PDF"));
    const QString pdf = nfeteste::Grava(pasta.filePath("cupom.pdf"), QString());
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(r.body);
    }
    QProcess::execute("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, pasta.filePath("cupom")});
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", pasta.filePath("cupom.png")});
    zbar.waitForFinished(-1);
    QString qr = xml.section("<qrCode>", 1).section("</qrCode>", 0, 0);
    const QString lido = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    EXPECT_EQ(lido.toStdString(), qr.remove("<![CDATA[").remove("]]>").toStdString());
    EXPECT_TRUE(lido.contains("p=" + chave + "|2|2|1|"));
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    texto.waitForFinished(-1);
    const QString t = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    for (const QString& e : {QString("CNPJ: 11.222.333/0001-81"), QString("1001 PICANHA BOVINA RESFRIADA"),
                             QString("1,500 KG x 69,90 104,85"), QString("2001 CARVAO VEGETAL 5KG"),
                             QString("1,000 UN x 24,90 24,90"), QString("QTD. TOTAL DE ITENS 2"),
                             QString("VALOR TOTAL R$ 129,75"), QString("TROCO R$ 3,50"), QString("100,00"),
                             QString("33,25"), QString("123.456.789-09"), QString("JOAO DA SILVA"),
                             nfeteste::ChaveEmGrupos(chave),
                             QString("NFC-e nº 000009003 Série 001"), QString("150260000009003"),
                             QString("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")})
        EXPECT_TRUE(t.contains(e)) << e.toStdString() << "\n" << t.toStdString();
    demo.Stop();
}
