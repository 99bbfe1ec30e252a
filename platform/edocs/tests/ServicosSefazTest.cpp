// The tax authority's published services as the components reach them (SOAP 1.2 over TLS with the
// company's certificate, the address by state, environment and mode), the failures of the way there,
// and what the authority stand-in checks of each note before it authorises it.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "NotaTx2Teste.h"
#include "platform/edocs/AssinaturaXml.h"
#include "platform/edocs/ServicosSefaz.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/net/Http.h"
#include "platform/services/SefazServer.h"
#include "platform/rtl/Relogio.h"

using services::SefazServer;

namespace {

// Returns the text between the first <tag> and the first </tag>, or a null string when either is
// absent. The opening tag is matched together with its '>', so an element that carries attributes
// is not found. For "<cStat>100</cStat>" and cStat, i is 0 and j is 10, so the cut starts at 7 and
// runs for 10 - 0 - 5 - 2 = 3 characters: "100".
QString Entre(const QString& texto, const QString& tag) {
    const qsizetype i = texto.indexOf("<" + tag + ">");
    const qsizetype j = texto.indexOf("</" + tag + ">");
    return i < 0 || j < 0 ? QString() : texto.mid(i + tag.size() + 2, j - i - tag.size() - 2);
}

// Gives a component the client certificate issued by the given server and a limit of 2000 ms, so
// that a call without an answer ends soon. Cases that need another certificate or limit must set
// it after this call, because it overwrites all three fields.
void DefineCertificado(edocs::TspdComponenteConfiguravel& c, const services::SefazServer& sefaz) {
    c.CaminhoCertificado = sefaz.CertificadoCliente().arquivo;
    c.SenhaCertificado = sefaz.CertificadoCliente().senha;
    c.TempoLimiteMs = 2000;
}

// The road modal of a manifest as the authority asks it: the traction vehicle with its plate (Mercosul
// form) and its driver with a CPF of valid check digits.
const QString kModalRodoviario = QStringLiteral(
    "<infModal versaoModal=\"3.00\"><rodo><veicTracao><placa>ABC1D23</placa><tara>9000</tara><condutor>"
    "<xNome>JOAO DA SILVA</xNome><CPF>12345678909</CPF></condutor><tpRod>02</tpRod><tpCar>02</tpCar>"
    "<UF>MS</UF></veicTracao></rodo></infModal>");

// Turns the outcome of a call into text that can be compared: the message of the EspdNFe it
// throws, or a fixed marker when it returns normally. The marker equals no expected message, so a
// call that should have failed and did not shows up as a mismatch. An exception of another type is
// not caught here and fails the test by itself.
QString Falha(const std::function<void()>& chamada) {
    try {
        chamada();
    } catch (const edocs::EspdNFe& e) {
        return e.Message();
    }
    return QStringLiteral("(sem falha)");
}

}  // namespace

// GoogleTest builds a new fixture for each test, so each begins with an empty folder and a newly
// started server, whose record of calls, injected failures and protocol series come from that test
// alone. The server is declared after the folder and is therefore destroyed before it.
class ServicosSefaz : public ::testing::Test {
  protected:
    void SetUp() override { sefaz.Start(); }
    // Writes a configuration into the test's own folder and hands back the result for LoadConfig.
    // Tests use the same name again to load a changed configuration into the same component.
    QString Ini(const QString& nome, const QString& texto) { return nfeteste::Grava(pasta.filePath(nome), texto); }

    QTemporaryDir pasta;
    SefazServer sefaz;
};

// Each operation goes to its published service: the path, the SOAP 1.2 action, the envelope with the
// message in <kind>DadosMsg under the service's namespace, the company's certificate presented; what
// comes back is the message of <kind>ResultMsg.
TEST_F(ServicosSefaz, EachOperationGoesToItsPublishedServiceInItsEnvelope) {
    edocs::TspdNFe nfe;
    edocs::TspdCTe cte;
    edocs::TspdMDFe mdfe;
    nfe.LoadConfig(Ini("nfeConfig.ini", sefaz.Configuracao()));
    cte.LoadConfig(Ini("cteConfig.ini", sefaz.Configuracao()));
    mdfe.LoadConfig(Ini("mdfeConfig.ini", sefaz.Configuracao()));
    // The element type has to be spelled out: the three pointers have different types and a plain
    // braced list would not deduce their common base. The certificate and the state are the same
    // for all three kinds of document.
    for (edocs::TspdComponenteConfiguravel* c : std::initializer_list<edocs::TspdComponenteConfiguravel*>{&nfe, &cte, &mdfe}) {
        DefineCertificado(*c, sefaz);
        c->UF = "SP";
    }
    nfe.CNPJ = nfeteste::kCnpjEmitente;
    const QString chave = nfeteste::kChave1234;
    // One row for each operation. The lambdas hold the components and the key by reference and run
    // only in the loop below, after the record of received calls has been cleared, so building the
    // table sends nothing.
    struct Caso {
        const char* nome;
        std::function<QString()> chamada;
        QString caminho;  // the stand-in's path: kind, authority's endpoint, published service
        QString acao;
        QString dados;  // the envelope's message element
        QString mensagem;
        QString resposta;
    } casos[] = {
        {"NF-e status", [&] { return nfe.StatusDoServico(); }, "/nfe/normal/NFeStatusServico4",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF",
         "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">", "<consStatServ",
         "<retConsStatServ"},
        {"NF-e receipt", [&] { return nfe.ConsultarRecibo("350000000000001"); },
         "/nfe/normal/NFeRetAutorizacao4",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4/nfeRetAutorizacaoLote",
         "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4\">",
         "<consReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><nRec>350000000000001</nRec></consReciNFe>",
         "<retConsReciNFe"},
        {"NF-e situation", [&] { return nfe.ConsultarNF(chave); }, "/nfe/normal/NFeConsultaProtocolo4",
         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4/nfeConsultaNF",
         "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4\">",
         "<chNFe>" + chave + "</chNFe>", "<retConsSitNFe"},
        {"CT-e status", [&] { return cte.StatusDoServico(); }, "/cte/normal/CTeStatusServicoV4",
         "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4/cteStatusServicoCT",
         "<cteDadosMsg xmlns=\"http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4\">",
         "<consStatServ", "<retConsStatServCte"},
        {"MDF-e status", [&] { return mdfe.StatusDoServicoMDFe(); }, "/mdfe/normal/MDFeStatusServico",
         "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF",
         "<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">",
         "<consStatServ", "<retConsStatServMDFe"},
        // The register of the state consulted, at that state's authority.
        {"NF-e registry", [&] { return nfe.ConsultarCadastro("61585865000151", "CNPJ", "PR"); },
         "/nfe/pr/CadConsultaCadastro4",
         "http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro",
         "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4\">",
         "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
         "<UF>PR</UF><CNPJ>61585865000151</CNPJ></infCons></ConsCad></nfeDadosMsg>",
         "<retConsCad"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the envelopes of the earlier rows would still be counted and the check for
        // exactly one would fail from the second row on. That check also shows that an operation
        // makes no extra call.
        sefaz.LimpaRecebidas();
        const QString resposta = c.chamada();
        // The answer has to begin with the message element itself, which shows that the component
        // has already taken off the SOAP envelope.
        EXPECT_TRUE(resposta.startsWith(c.resposta)) << resposta.toStdString();
        const auto envelopes = sefaz.Envelopes();
        // This has to be an ASSERT because the next line reads element 0. It ends the whole test,
        // not only the current row.
        ASSERT_EQ(envelopes.size(), 1u);
        const services::HttpExchange& e = envelopes[0];
        EXPECT_EQ(QString::fromStdString(e.path), c.caminho);
        // SOAP 1.2 names the action as a parameter of the Content-Type, not in a SOAPAction
        // header, so the whole header value is compared, character set included.
        EXPECT_EQ(QString::fromStdString(e.Header("Content-Type")),
                  "application/soap+xml; charset=utf-8; action=\"" + c.acao + "\"");
        const QString corpo = QString::fromStdString(e.body);
        EXPECT_TRUE(corpo.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "));
        // The Body tag and the data element are joined into one search text, so the check also
        // fails if anything, even white space, comes between them.
        EXPECT_TRUE(corpo.contains("xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>" + c.dados))
            << corpo.toStdString();
        EXPECT_TRUE(corpo.contains(c.mensagem)) << corpo.toStdString();
        EXPECT_TRUE(corpo.endsWith("</soap12:Body></soap12:Envelope>"));
        // The subject seen by the server in the TLS handshake. It is that of the certificate set
        // by DefineCertificado and not of the CNPJ given to nfe above, which shows that the
        // identity on the connection comes from the certificate file.
        EXPECT_EQ(e.clientCertificateSubject, "/CN=EMPRESA DEMONSTRACAO LTDA:12345678000195");
        EXPECT_EQ(e.status, 200);
    }
}

// The address comes from the section of the authority serving the state (its own or a shared one),
// of the environment, and of the contingency authority in a contingency mode; without the key the call
// stops naming it, and nothing is sent.
TEST_F(ServicosSefaz, TheAddressIsTheAuthoritysOfTheStateEnvironmentAndMode) {
    // Each row gives the state, environment and mode, and the one section they must lead to.
    // Environment 1 ends in Producao and 2 in Homologacao. SP in normal mode uses its own section,
    // SC and MA use a shared one, and the contingency modes replace the state's authority: SP
    // under moSVCAN goes to SEFAZ-SVC-AN.
    struct Caso {
        QString uf;
        const char* ambiente;
        edocs::TModoOperacao modo;
        QString secao;
    } casos[] = {
        {"SP", "2", edocs::moNormal, "SEFAZ-SP-Homologacao"},
        {"SC", "2", edocs::moNormal, "SEFAZ-SVRS-Homologacao"},
        {"MA", "1", edocs::moNormal, "SEFAZ-SVAN-Producao"},
        {"BA", "1", edocs::moNormal, "SEFAZ-BA-Producao"},
        {"SP", "2", edocs::moSVCAN, "SEFAZ-SVC-AN-Homologacao"},
        {"GO", "2", edocs::moSVCRS, "SEFAZ-SVC-RS-Homologacao"},
    };
    // This text ends inside the [SEFAZ] section, so the Ambiente key appended after it belongs to
    // that section too. Putting the address section after it would move Ambiente elsewhere.
    const QString confiavel = "[SEFAZ]\r\nAutoridadesConfiaveis=" + sefaz.CertificadoAutoridade() + "\r\n";
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.secao.toStdString());
        edocs::TspdNFe nfe;
        DefineCertificado(nfe, sefaz);
        // The address is written only in the section expected for the row. The URL is the same in
        // every row and says nothing about the section chosen; it is the success of the call that
        // proves the component looked in the right one.
        nfe.LoadConfig(Ini("nfeConfig.ini", "[" + c.secao + "]\r\nNFeStatusServico4=" + sefaz.Url() +
                                                "/nfe/normal/NFeStatusServico4\r\n" + confiavel + "Ambiente=" +
                                                c.ambiente + "\r\n"));
        nfe.UF = c.uf;
        nfe.ModoOperacao = c.modo;
        sefaz.LimpaRecebidas();
        EXPECT_TRUE(nfe.StatusDoServico().contains("<cStat>107</cStat>"));
        EXPECT_EQ(sefaz.Envelopes().size(), 1u);

        // The same section is now present but holds the address of another service. The failure
        // expected below therefore also shows that the address from the first load does not
        // survive the second, and that one service's address is not used for another.
        nfe.LoadConfig(Ini("nfeConfig.ini", "[" + c.secao + "]\r\nNFeAutorizacao4=" + sefaz.Url() +
                                                "/nfe/normal/NFeAutorizacao4\r\n" + confiavel + "Ambiente=" +
                                                c.ambiente + "\r\n"));
        // The successful call above left one envelope; it has to go before the count of zero below
        // can mean that nothing was sent.
        sefaz.LimpaRecebidas();
        // The whole message is compared, so it must give the service, the section, the key and the
        // path of the file that was loaded: what a user needs to fill in the missing address.
        EXPECT_EQ(Falha([&] { nfe.StatusDoServico(); }),
                  "Endereço do serviço NFeStatusServico4 da SEFAZ não configurado (seção [" + c.secao +
                      "], chave NFeStatusServico4 de " + pasta.filePath("nfeConfig.ini") + ").");
        EXPECT_TRUE(sefaz.Envelopes().empty());
    }
}

// What ends a call without an answer: each a message naming the cause, none an answer.
TEST_F(ServicosSefaz, FailuresOnTheWayEndAsMessagesNamingTheCause) {
    // An authority that takes no certificate outside its dates.
    SefazServer estrito;
    estrito.ExigeCertificadoValido();
    estrito.Start();
    const QString vencido = pasta.filePath("vencido.pfx");
    // The certificate's end date is two days before now, so it is expired whenever the test runs.
    // Its password contains the word "senha" on purpose for the check further down that no message
    // repeats it.
    edocs::GeraCertificadoPkcs12(vencido, "senha-vencida", rtl::AgoraLocal().addDays(-2),
                                 "EMPRESA DEMONSTRACAO LTDA:12345678000195");
    // In each row prepara changes a component that would otherwise work, and mensagem is the
    // beginning of the text expected. Where two outcomes are acceptable, both beginnings are given
    // with '|' between them, so a message may not contain that character itself.
    struct Caso {
        const char* nome;
        std::function<void(edocs::TspdNFe&)> prepara;
        QString mensagem;
        bool conecta;  // the stand-in read the request
    } casos[] = {
        {"SOAP fault",
         [&](edocs::TspdNFe&) { sefaz.DefineFalhaServico("NFeStatusServico4", SefazServer::Falha::SoapFault); },
         "Falha na comunicação com a SEFAZ: SOAP Fault soap:Receiver: Server was unable to process request. Servico "
         "indisponivel",
         true},
        {"HTTP error",
         [&](edocs::TspdNFe&) { sefaz.DefineStatus("nfe", "normal", {"", "", SefazServer::Falha::Http500}); },
         "Falha na comunicação com a SEFAZ: HTTP 500", true},
        {"time-out",
         [&](edocs::TspdNFe& n) {
             // Replaces the 2000 ms set by DefineCertificado. The number appears in the expected
             // text ("sem resposta em 300 ms"), so the two must be changed together.
             n.TempoLimiteMs = 300;
             sefaz.DefineFalhaServico("NFeStatusServico4", SefazServer::Falha::SemResposta);
         },
         "Falha na comunicação com a SEFAZ: sem resposta em 300 ms (NFeStatusServico4: ", true},
        {"server certificate not trusted",
         [&](edocs::TspdNFe& n) {
             // Blanks the path of the trusted authority wherever it occurs in the configuration
             // and leaves the rest as it was. The component then cannot recognise the server's
             // certificate and gives up during the handshake, before any request is written.
             n.LoadConfig(Ini("nfeConfig.ini", sefaz.Configuracao().replace(sefaz.CertificadoAutoridade(), "")));
         },
         "Falha na comunicação com a SEFAZ: certificado do servidor não reconhecido (NFeStatusServico4: ", false},
        {"client certificate refused",
         [&](edocs::TspdNFe& n) {
             // This row speaks to the strict server instead of the shared one, and offers it the
             // expired certificate. The configuration has to come from estrito because it carries
             // that server's address and authority.
             n.LoadConfig(Ini("nfeConfig.ini", estrito.Configuracao()));
             n.CaminhoCertificado = vencido;
             n.SenhaCertificado = "senha-vencida";
         },
         // The authority's alert does not always reach the caller before the connection closes.
         "Falha na comunicação com a SEFAZ: a SEFAZ recusou o certificado digital do emitente (NFeStatusServico4: |"
         "Falha na comunicação com a SEFAZ: conexão segura recusada ou interrompida (NFeStatusServico4: ",
         false},
        {"no client certificate", [&](edocs::TspdNFe& n) { n.CaminhoCertificado.clear(); },
         "Certificado digital não informado: a SEFAZ exige o certificado do emitente na conexão (NFeStatusServico4).",
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        edocs::TspdNFe nfe;
        nfe.LoadConfig(Ini("nfeConfig.ini", sefaz.Configuracao()));
        DefineCertificado(nfe, sefaz);
        nfe.UF = "SP";
        sefaz.LimpaRecebidas();
        // Runs last, after the configuration, certificate and state are in place, so that what it
        // changes is not overwritten. The record has been cleared before it as well.
        c.prepara(nfe);
        const QString falha = Falha([&] { nfe.StatusDoServico(); });
        // A message without '|' splits into a list of one, so both kinds of row pass through the
        // same test. Only the beginning is compared, because the rest of a message can hold
        // details that change from run to run, such as the server's address.
        const QStringList aceitas = c.mensagem.split('|');
        EXPECT_TRUE(std::any_of(aceitas.begin(), aceitas.end(), [&](const QString& m) { return falha.startsWith(m); }))
            << falha.toStdString();
        // No message may carry a certificate password. In the expired certificate's row the
        // password itself contains this word, so a leak would be caught there.
        EXPECT_FALSE(falha.contains("senha"));
        EXPECT_EQ(sefaz.Envelopes().size(), c.conecta ? 1u : 0u);
        // The server is shared by all rows, so the injected failures are withdrawn after each one.
        // Otherwise the SOAP fault of the first row would also answer the second and hide the
        // failure it is meant to show.
        sefaz.DefineFalhaServico("NFeStatusServico4", SefazServer::Falha::Nenhuma);
        sefaz.DefineStatus("nfe", "normal", {});
    }

    // The stand-in itself takes no connection without a client certificate.
    net::HttpRequest semCertificado;
    // The request is complete but for the client certificate, and the server's authority is given
    // as trusted. The refusal can then come only from the server's side.
    semCertificado.method = "POST";
    semCertificado.url = sefaz.Url() + "/nfe/normal/NFeStatusServico4";
    semCertificado.extraCaFile = sefaz.CertificadoAutoridade();
    sefaz.LimpaRecebidas();
    // The component is bypassed here, so the failure arrives as the network layer's ENetError and
    // not as an EspdNFe message.
    EXPECT_THROW(net::HttpClient().Execute(semCertificado), net::ENetError);
    EXPECT_TRUE(sefaz.Envelopes().empty());
}

// ------------------------------------------------------------------ what the authority checks

class ConferenciaSefaz : public ServicosSefaz {
  protected:
    // GoogleTest calls only the most derived SetUp, so the base version has to be called by hand.
    // It goes first because the configuration below is taken from the running server.
    void SetUp() override {
        ServicosSefaz::SetUp();
        // The authority receives the fixture notes on their day.
        sefaz.DefineRelogio([] { return nfeteste::RecebimentoDasNotas(); });
        nfe.LoadConfig(Ini("nfeConfig.ini", sefaz.Configuracao()));
        // From here on the component works as the issuer 11222333000181, the CNPJ inside the
        // fixture keys. The tests of the base fixture present the certificate of 12345678000195
        // instead.
        nfeteste::PreparaEmitente(nfe, pasta.path());
    }
    // The note converted and signed as the screens do.
    QString Assinada(const QStringList& tx2) {
        // Goes from the list of fields to one text, to XML, to a signed batch, and sends nothing.
        // Changes to fields belong before this call; a change to the signed content of the result
        // breaks the signature, which one of the cases below makes use of.
        return nfe.AssinarNota(nfe.ConverterLoteParaXml(nfeteste::Junta(tx2), edocs::TspdNFe::lkTXTDataSet, "pl_009"));
    }
    // Sent and resolved: the note's protNFe code and reason.
    std::pair<QString, QString> Resultado(const QString& lote) {
        // Sending and judging are two calls: the first answers 103 with a receipt number, and the
        // note's own verdict comes only when that receipt is consulted. The check on 103 is an
        // EXPECT because ASSERT macros cannot be used in a function that returns a value.
        const QString envio = nfe.EnviarNF("1", lote);
        EXPECT_EQ(Entre(envio, "cStat"), "103") << envio.toStdString();
        const QString recibo = nfe.ConsultarRecibo(Entre(envio, "nRec"));
        // The reply has a cStat and an xMotivo for the batch ahead of the note's own, and Entre
        // takes the first it finds. Cutting at the protNFe makes it read the note's result.
        const QString prot = recibo.mid(recibo.indexOf("<protNFe"));
        return {Entre(prot, "cStat"), Entre(prot, "xMotivo")};
    }
    // Works on a copy, so the caller's list stays as it was. Each campo replaces the lines that
    // share its name up to and including '=': "cDV_B23=2" takes the place of "cDV_B23=0". A name
    // that is not in the list changes nothing. A campo must contain '=': without it nome would be
    // empty and would match every line.
    static QStringList Troca(QStringList tx2, const QStringList& campos) {
        for (const QString& campo : campos) {
            const QString nome = campo.left(campo.indexOf('=') + 1);
            for (QString& l : tx2)
                if (l.startsWith(nome)) l = campo;
        }
        return tx2;
    }
    edocs::TspdNFe nfe;
};

// Each check, one note each, in the authority's order and with its own code and text; nothing of a
// refused note is kept as authorised, and the same note mended goes through.
TEST_F(ConferenciaSefaz, EachRefusalHasTheAuthoritysCodeAndTheMendedNoteGoesThrough) {
    const QStringList nota = nfeteste::NotaTx2(1234);
    const QString certificadoOutro = pasta.filePath("outro.pfx");
    // Valid for a year, so the refusal expected for it can only be about the company: its CNPJ
    // begins with 99888777 and the issuer's with 11222333.
    edocs::GeraCertificadoPkcs12(certificadoOutro, "outra-senha", rtl::AgoraLocal().addYears(1),
                                 "OUTRA EMPRESA LTDA:99888777000100");
    QFile f(certificadoOutro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pkcs12Outro = f.readAll();
    // Every row uses the note with number 1234, each with exactly one thing wrong. They can follow
    // one another, and the correct note can still be authorised after them, only because a refused
    // note does not take up its number at the authority.
    struct Caso {
        const char* nome;
        std::function<QString()> lote;
        QString codigo;
        QString motivo;
    } casos[] = {
        {"signed with another company's certificate",
         [&] {
             const QString xml = nfe.ConverterLoteParaXml(nfeteste::Junta(nota), edocs::TspdNFe::lkTXTDataSet, "pl_009");
             // Signs directly with the other company's certificate instead of through AssinarNota,
             // which would use the issuer's. The connection still presents the issuer's, so it is
             // the signature's certificate that is refused.
             return edocs::AssinaElementosXml(xml, "infNFe", pkcs12Outro, "outra-senha");
         },
         "213", "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"},
        {"changed after signing",
         [&] { return Assinada(nota).replace("<xProd>PRODUTO DE TESTE</xProd>", "<xProd>PRODUTO TROCADO</xProd>"); },
         "297", "Rejeição: Assinatura difere do calculado"},
        {"check digit wrong",
         [&] {
             // The converter refuses such a key: the note is changed after it, before the signature.
             QString xml = nfe.ConverterLoteParaXml(nfeteste::Junta(nota), edocs::TspdNFe::lkTXTDataSet, "pl_009");
             // Only the last digit changes. The first 43 digits, weighted 2 to 9 from the right,
             // add up to 386, which leaves 1 on division by 11 and so calls for the digit 0; the
             // key now ends in 1. The cDV field below follows it, so that the Id still agrees with
             // the fields and the check digit is the only error.
             xml.replace("NFe" + nfeteste::kChave1234, "NFe35260311222333000181550010000012341000012341");
             xml.replace("<cDV>0</cDV>", "<cDV>1</cDV>");
             return nfe.AssinarNota(xml);
         },
         "236", "Rejeição: Chave de Acesso com dígito verificador inválido"},
        {"key of another issuer",
         [&] {
             QString xml = nfe.ConverterLoteParaXml(nfeteste::Junta(nota), edocs::TspdNFe::lkTXTDataSet, "pl_009");
             // The other CNPJ is put in the key with a correct check digit: the weighted sum
             // becomes 599, which leaves 5 on division by 11, and 11 - 5 = 6. The key therefore
             // passes the digit check and is refused only because it disagrees with the issuer's
             // CNPJ in the note, giving 502 and not 236.
             xml.replace("NFe" + nfeteste::kChave1234, "NFe35260399888777000100550010000012341000012346");
             xml.replace("<cDV>0</cDV>", "<cDV>6</cDV>");
             return nfe.AssinarNota(xml);
         },
         "502",
         "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto [codigo, motivo] = Resultado(c.lote());
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(motivo, c.motivo);
    }
    // Four refusals must leave no file behind. This has to come before the authorisation below,
    // which writes the first one.
    EXPECT_TRUE(QDir(pasta.filePath("xml")).entryList(QDir::Files).isEmpty());

    // Mended: the same note as the screens send it is authorised.
    const auto [codigo, motivo] = Resultado(Assinada(nota));
    EXPECT_EQ(codigo, "100");
    EXPECT_EQ(motivo, "Autorizado o uso da NF-e");
    EXPECT_TRUE(QFile::exists(pasta.filePath("xml/" + nfeteste::kChave1234 + "-nfe.xml")));

    // Its number again under another key, then the same key again.
    const auto outraChave = Resultado(Assinada(
        Troca(nota, {"ID_A03=NFe35260311222333000181550010000012341000099992", "cNF_B03=00009999", "cDV_B23=2"})));
    // This note has the same issuer, series and number but another cNF, so its key differs and its
    // check digit becomes 2. It is refused only because the number was authorised above, and the
    // reason quotes the key that holds it.
    EXPECT_EQ(outraChave.first, "539");
    EXPECT_EQ(outraChave.second, "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe: " +
                                     nfeteste::kChave1234 + "]");
    const auto mesmaChave = Resultado(Assinada(nota));
    // The key that was authorised, sent again, is a plain duplicate and the reason quotes its
    // protocol. That protocol is the first of the series, so the refused notes before it used none
    // up.
    EXPECT_EQ(mesmaChave.first, "204");
    EXPECT_EQ(mesmaChave.second, "Rejeição: Duplicidade de NF-e [nProt:135260000001234]");
}

// A batch out of the layout is refused whole with 225, naming the element; no receipt is given.
TEST_F(ConferenciaSefaz, ABatchOutOfTheLayoutIsRefusedWhole) {
    QString lote = Assinada(nfeteste::NotaTx2(1234));
    // The batch number lies outside the signed infNFe, so changing it after the signature leaves
    // the signature good and the layout as the only error.
    lote.replace("<idLote>1</idLote>", "<idLote>LOTE</idLote>");
    net::HttpRequest r;
    r.method = "POST";
    r.url = sefaz.Url() + "/nfe/normal/NFeAutorizacao4";
    // The envelope is built by hand and posted directly, so that the altered batch reaches the
    // server exactly as written here.
    r.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
             "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">" +
             lote.toUtf8() + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";
    r.headers.append({QByteArray("Content-Type"),
                      QByteArray("application/soap+xml; charset=utf-8; "
                                 "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\"")});
    QFile f(nfe.CaminhoCertificado);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    r.clientPkcs12 = f.readAll();
    r.clientPkcs12Password = nfe.SenhaCertificado;
    r.extraCaFile = sefaz.CertificadoAutoridade();
    // This is the raw body with the SOAP envelope still around it. Entre finds the elements at any
    // depth, so the envelope need not be removed first.
    const QString resposta = QString::fromUtf8(net::HttpClient().Execute(r).body);
    EXPECT_EQ(Entre(resposta, "cStat"), "225");
    EXPECT_EQ(Entre(resposta, "xMotivo"),
              "Rejeição: Falha no Schema XML do lote de NFe [Elemento: {http://www.portalfiscal.inf.br/nfe}idLote]");
    EXPECT_FALSE(resposta.contains("<nRec>"));
}

// The issuer's own messages (batch, cancellation event, voiding) go to their services in their envelopes,
// with the issuer's certificate presented.
TEST_F(ConferenciaSefaz, TheIssuersMessagesGoToTheirServices) {
    // Here caminho is only the name of the service. The loop builds the URL path, the namespace
    // and the action from it, so a row cannot hold versions of them that disagree.
    struct Caso {
        const char* nome;
        std::function<QString()> chamada;
        QString caminho;
        QString metodo;
        QString mensagem;
        QString resposta;
    } casos[] = {
        {"batch", [&] { return nfe.EnviarNF("1", Assinada(nfeteste::NotaTx2(1234))); }, "NFeAutorizacao4",
         "nfeAutorizacaoLote", "<enviNFe", "<retEnviNFe"},
        {"cancellation",
         [&] {
             return nfe.CancelarNFeEvento(nfeteste::kChave1234, "135260000001234", "Nota emitida em duplicidade",
                                          "2026-03-10T10:15:00", 1, "-03:00", "1");
         },
         "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "<envEvento", "<retEnvEvento"},
        {"voiding",
         [&] { return nfe.InutilizarNF("", "26", "11.222.333/0001-81", "55", "1", "10", "12", "Numeracao pulada no sistema"); },
         "NFeInutilizacao4", "nfeInutilizacaoNF", "<inutNFe", "<retInutNFe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz.LimpaRecebidas();
        const QString resposta = c.chamada();
        // Only the root element of the answer is checked, not its status code. The test is about
        // where the messages go and how they are wrapped, whatever the authority decides about
        // them.
        EXPECT_TRUE(resposta.startsWith(c.resposta)) << resposta.toStdString();
        const auto envelopes = sefaz.Envelopes();
        ASSERT_EQ(envelopes.size(), 1u);
        const services::HttpExchange& e = envelopes[0];
        EXPECT_EQ(QString::fromStdString(e.path), "/nfe/normal/" + c.caminho);
        // The same namespace serves twice: followed by the method it is the action, and alone it
        // is the xmlns of the data element. For the batch the action ends in
        // NFeAutorizacao4/nfeAutorizacaoLote.
        const QString ns = "http://www.portalfiscal.inf.br/nfe/wsdl/" + c.caminho;
        EXPECT_EQ(QString::fromStdString(e.Header("Content-Type")),
                  "application/soap+xml; charset=utf-8; action=\"" + ns + "/" + c.metodo + "\"");
        // The message has to follow the data element's tag directly, so an XML declaration left in
        // front of it would make this fail.
        EXPECT_TRUE(QString::fromStdString(e.body).contains("<soap12:Body><nfeDadosMsg xmlns=\"" + ns + "\">" + c.mensagem))
            << e.body;
        EXPECT_EQ(e.clientCertificateSubject, "/CN=EMPRESA DEMONSTRACAO LTDA:11222333000181");
    }
}

// ------------------------------------------------------------------ messages as they come over the wire

namespace {

// A message posted to a service of the stand-in in the service's envelope, bypassing the component; the
// message of the reply.
QString Posta(const SefazServer& sefaz, const QString& tipo, const QString& caminho, const QString& servico,
              const QString& metodo, const QString& dados) {
    // The path and the service are separate arguments because the same service is reached under
    // different authorities, such as /nfe/sp/ and /nfe/svrs/, while its namespace stays the same.
    const QString ns = "http://www.portalfiscal.inf.br/" + tipo + "/wsdl/" + servico;
    net::HttpRequest r;
    r.method = "POST";
    r.url = sefaz.Url() + caminho;
    r.body = ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
              "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body><" +
              tipo + "DadosMsg xmlns=\"" + ns + "\">" + dados + "</" + tipo +
              "DadosMsg></soap12:Body></soap12:Envelope>")
                 .toUtf8();
    r.headers.append(
        {QByteArray("Content-Type"),
         ("application/soap+xml; charset=utf-8; action=\"" + ns + "/" + metodo + "\"").toUtf8()});
    QFile f(sefaz.CertificadoCliente().arquivo);
    // A certificate that cannot be read gives an empty reply, in which the callers find no cStat,
    // so their comparisons fail. A failure of the connection leaves this function as an exception
    // instead.
    if (!f.open(QIODevice::ReadOnly)) return QString();
    r.clientPkcs12 = f.readAll();
    r.clientPkcs12Password = sefaz.CertificadoCliente().senha;
    r.extraCaFile = sefaz.CertificadoAutoridade();
    return edocs::MensagemRetornoSoap(tipo, QString::fromUtf8(net::HttpClient().Execute(r).body));
}

// gzip's own reading of a Base64 text: what any reader of the published form gets from it.
QString GunzipBase64(const QString& base64) {
    QProcess gzip;
    gzip.start("gzip", {"-dc"});
    // The failures come back as marker texts and not as an empty string. Neither can equal an XML
    // document, and the failed comparison then prints the cause.
    if (!gzip.waitForStarted()) return "(sem gzip)";
    gzip.write(QByteArray::fromBase64(base64.toLatin1()));
    // gzip reads until its input ends, so without closing the channel it would not finish and the
    // wait below would run to its time limit.
    gzip.closeWriteChannel();
    gzip.waitForFinished();
    return gzip.exitCode() == 0 ? QString::fromUtf8(gzip.readAllStandardOutput()) : "(não é gzip)";
}

}  // namespace

// What the registry consultation refuses of a request before its register is looked at: a message that
// is not XML, one outside the consCad schema (naming the element), a state the authority does not serve.
TEST_F(ServicosSefaz, TheRegistryRefusesAMalformedRequestWithTheAuthoritysCode) {
    // The service and the document are passed as ready-made elements, so a row can leave one out
    // or spoil it. With an empty servico the UF stands where xServ is required, which is why that
    // row expects the error to name UF.
    const auto consulta = [](const QString& versao, const QString& servico, const QString& uf,
                             const QString& doc) {
        return "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao + "\"><infCons>" +
               servico + "<UF>" + uf + "</UF>" + doc + "</infCons></ConsCad>";
    };
    const QString cons = "<xServ>CONS-CAD</xServ>";
    const QString cnpj = "<CNPJ>61585865000151</CNPJ>";
    // The rows show the order of the checks: well-formed XML first (243), then the schema (215),
    // then the state against the authority addressed (265). The last row passes all three and gets
    // 259, an answer from the register itself, which shows that the same request without the fault
    // is accepted.
    struct Caso {
        const char* nome;
        QString caminho;
        QString mensagem;
        QString cStat, xMotivo;
    } casos[] = {
        {"not XML", "/nfe/sp/CadConsultaCadastro4", "<ConsCad versao=\"2.00\"><infCons>", "243",
         "Rejeição: XML Mal Formado"},
        {"another version", "/nfe/sp/CadConsultaCadastro4", consulta("4.00", cons, "SP", cnpj), "215",
         "Rejeição: Falha no schema XML [Elemento: {http://www.portalfiscal.inf.br/nfe}ConsCad]"},
        {"no service named", "/nfe/sp/CadConsultaCadastro4", consulta("2.00", "", "SP", cnpj), "215",
         "Rejeição: Falha no schema XML [Elemento: {http://www.portalfiscal.inf.br/nfe}UF]"},
        {"a CNPJ with a letter", "/nfe/sp/CadConsultaCadastro4",
         consulta("2.00", cons, "SP", "<CNPJ>6158586500015A</CNPJ>"), "215",
         "Rejeição: Falha no schema XML [Elemento: {http://www.portalfiscal.inf.br/nfe}CNPJ]"},
        {"a state of another authority", "/nfe/sp/CadConsultaCadastro4", consulta("2.00", cons, "PR", cnpj),
         "265", "Rejeição: Sigla da UF da consulta difere da UF do Web Service"},
        {"a state SVRS does not serve", "/nfe/svrs/CadConsultaCadastro4", consulta("2.00", cons, "SP", cnpj),
         "265", "Rejeição: Sigla da UF da consulta difere da UF do Web Service"},
        {"well formed, to its authority", "/nfe/sp/CadConsultaCadastro4", consulta("2.00", cons, "SP", cnpj),
         "259", "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString resposta =
            Posta(sefaz, "nfe", c.caminho, "CadConsultaCadastro4", "consultaCadastro", c.mensagem);
        EXPECT_EQ(Entre(resposta, "cStat"), c.cStat) << resposta.toStdString();
        EXPECT_EQ(Entre(resposta, "xMotivo"), c.xMotivo);
        // A refused consultation must give out no taxpayer data.
        EXPECT_FALSE(resposta.contains("<infCad>"));
    }
}

// The synchronous CT-e and MDF-e sends carry their document as gzip in Base64; the stand-in reads it
// decompressed, and refuses with 244 a message that does not decompress.
TEST_F(ServicosSefaz, TheSynchronousCTeAndMDFeSendsGoCompressed) {
    edocs::TspdCTe cte;
    edocs::TspdMDFe mdfe;
    cte.LoadConfig(Ini("cteConfig.ini", sefaz.Configuracao()));
    mdfe.LoadConfig(Ini("mdfeConfig.ini", sefaz.Configuracao()));
    DefineCertificado(cte, sefaz);
    DefineCertificado(mdfe, sefaz);
    // The escaped ampersand is there on purpose: the document has to come out of the compression
    // byte for byte, with the &amp; neither decoded nor escaped a second time.
    const QString xmlCTe =
        "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte "
        "Id=\"CTe50260311222333000181570010000001011123456789\" versao=\"4.00\"><xNome>FRIGORIFICO "
        "&amp; CIA</xNome></infCte></CTe>";
    const QString xmlMDFe =
        "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe "
        "Id=\"MDFe50260311222333000181580010000008021000080120\" versao=\"3.00\"><xMunCarrega>"
        "CAMPO GRANDE</xMunCarrega>" + kModalRodoviario + "</infMDFe></MDFe>";
    // The first call of each row goes through the component, while servico and metodo allow the
    // same service to be called by hand afterwards with data that is not compressed.
    struct Caso {
        const char* nome;
        std::function<QString()> envia;
        QString tipo, servico, metodo, xml, raiz;
    } casos[] = {
        {"CT-e", [&] { return cte.EnviarCTSincrono(xmlCTe); }, "cte", "CTeRecepcaoSincV4", "cteRecepcao",
         xmlCTe, "retCTe"},
        {"MDF-e", [&] { return mdfe.EnviarMDFeSincrono(xmlMDFe); }, "mdfe", "MDFeRecepcaoSinc",
         "mdfeRecepcao", xmlMDFe, "retMDFe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz.LimpaRecebidas();
        const QString resposta = c.envia();
        EXPECT_EQ(Entre(resposta, "cStat"), "100") << resposta.toStdString();
        const auto envelopes = sefaz.Envelopes();
        ASSERT_EQ(envelopes.size(), 1u);
        const QString corpo = QString::fromStdString(envelopes[0].body);
        const QString inicio = "<" + c.tipo + "DadosMsg xmlns=\"http://www.portalfiscal.inf.br/" + c.tipo +
                               "/wsdl/" + c.servico + "\">";
        // Must hold before the cut below: if the tag were absent, indexOf would give -1 and the
        // text taken out would be meaningless.
        ASSERT_TRUE(corpo.contains(inicio)) << corpo.toStdString();
        // The position just past the opening tag. The data is what lies from there to the closing
        // tag, which gives the compressed text without its envelope.
        const qsizetype de = corpo.indexOf(inicio) + inicio.size();
        const QString dados = corpo.mid(de, corpo.indexOf("</" + c.tipo + "DadosMsg>") - de);
        // Base64 has no '<', so finding one would mean the document was sent as plain XML.
        EXPECT_FALSE(dados.contains('<'));
        EXPECT_EQ(GunzipBase64(dados), c.xml);
        // The authority read the document itself.
        ASSERT_EQ(sefaz.Recebidas().size(), 1u);
        // Envelopes keeps what came over the wire, while Recebidas holds the message after it was
        // unpacked. Comparing the second with the original shows that the server really
        // decompressed it.
        EXPECT_EQ(QString::fromStdString(sefaz.Recebidas()[0].body), c.xml);

        // Sent as it is, or as Base64 of no gzip stream: refused before anything else.
        for (const QString& invalido : {c.xml, QString::fromLatin1(c.xml.toUtf8().toBase64())}) {
            const QString recusa =
                Posta(sefaz, c.tipo, "/" + c.tipo + "/normal/" + c.servico, c.servico, c.metodo, invalido);
            EXPECT_TRUE(recusa.contains("<" + c.raiz + " versao=")) << recusa.toStdString();
            EXPECT_EQ(Entre(recusa, "cStat"), "244");
            EXPECT_EQ(Entre(recusa, "xMotivo"), "Rejeição: Falha na descompactação da área de dados");
            EXPECT_FALSE(recusa.contains("<nProt>"));
        }
    }
}

// The situation consult of a CT-e or MDF-e answers from the authority's base: a key it never received is
// no document there (217 and the kind's text, no protocol); once it authorised the document, the same key
// answers 100 with its protocol, while another key of the same issuer is still unknown.
TEST_F(ServicosSefaz, TheCTeAndMDFeSituationAnswersFromTheAuthoritysBase) {
    edocs::TspdCTe cte;
    edocs::TspdMDFe mdfe;
    cte.LoadConfig(Ini("cteConfig.ini", sefaz.Configuracao()));
    mdfe.LoadConfig(Ini("mdfeConfig.ini", sefaz.Configuracao()));
    DefineCertificado(cte, sefaz);
    DefineCertificado(mdfe, sefaz);
    const QString chaveCTe = "50260311222333000181570010000001011123456789";
    const QString chaveMDFe = "50260311222333000181580010000008021000080120";
    // Besides the key to be authorised, each row has outra, a key of the same issuer with another
    // document number that is never sent. The consultation takes the key as a parameter so that
    // both can be asked for.
    struct Caso {
        const char* nome;
        std::function<QString()> envia;
        std::function<QString(const QString&)> consulta;
        QString chave, outra, raiz, protocolo, motivo, autorizado, nProt;
    } casos[] = {
        {"CT-e",
         [&] {
             return cte.EnviarCTSincrono("<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"CTe" +
                                         chaveCTe + "\" versao=\"4.00\"/></CTe>");
         },
         [&](const QString& chave) { return cte.ConsultarCT(chave); }, chaveCTe,
         "50260311222333000181570010000001021123456780", "retConsSitCTe", "protCTe",
         "Rejeição: CT-e não consta na base de dados da SEFAZ", "Autorizado o uso do CT-e",
         // The stand-in's first authorisation: the first protocol of its series.
         "135260000001234"},
        {"MDF-e",
         [&] {
             return mdfe.EnviarMDFeSincrono("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe "
                                            "Id=\"MDFe" + chaveMDFe + "\" versao=\"3.00\">" + kModalRodoviario +
                                            "</infMDFe></MDFe>");
         },
         [&](const QString& chave) { return mdfe.ConsultarMDFe(chave); }, chaveMDFe,
         "50260311222333000181580010000008031000080136", "retConsSitMDFe", "protMDFe",
         "Rejeição: MDF-e não consta na base de dados da SEFAZ", "Autorizado o uso do MDF-e",
         // Its second, after the CT-e's: every authorisation takes the next protocol of the one series.
         "135260000001235"},
    };
    // The order of the rows matters: both kinds draw on the one protocol series of this test's
    // server, so the MDF-e gets ...1235 only because the CT-e took ...1234 before it. A new
    // authorisation ahead of either would shift the expected numbers.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Asked before the document is sent. The same question is put again after the
        // authorisation, so the only thing that differs between the two answers is what the
        // authority has received.
        const QString desconhecida = c.consulta(c.chave);
        EXPECT_TRUE(desconhecida.startsWith("<" + c.raiz + " ")) << desconhecida.toStdString();
        EXPECT_EQ(Entre(desconhecida, "cStat"), "217");
        EXPECT_EQ(Entre(desconhecida, "xMotivo"), c.motivo);
        // Searched for without the closing '>', because the protocol element carries attributes
        // and would otherwise be missed.
        EXPECT_FALSE(desconhecida.contains("<" + c.protocolo));
        EXPECT_FALSE(desconhecida.contains("<nProt>"));

        EXPECT_EQ(Entre(c.envia(), "cStat"), "100");
        const QString autorizada = c.consulta(c.chave);
        EXPECT_EQ(Entre(autorizada, "cStat"), "100") << autorizada.toStdString();
        EXPECT_EQ(Entre(autorizada, "xMotivo"), c.autorizado);
        EXPECT_TRUE(autorizada.contains("<" + c.protocolo + " versao="));
        EXPECT_EQ(Entre(autorizada, "nProt"), c.nProt);
        EXPECT_TRUE(autorizada.contains(c.chave));

        // Asked after the authorisation, to show that the lookup goes by the whole key: one
        // authorised document must not make the issuer's other keys known.
        const QString outra = c.consulta(c.outra);
        EXPECT_EQ(Entre(outra, "cStat"), "217");
        EXPECT_EQ(Entre(outra, "xMotivo"), c.motivo);
    }
}
