// The NF-e component's register consultation: the consCad to the authority serving the state consulted,
// what its register answers, and the component's own refusals; the DANFE's refusals.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/edocs/TspdNFe.h"
#include "platform/services/SefazServer.h"

using edocs::EspdNFe;
using edocs::TspdNFe;
using services::SefazServer;

namespace {

class TspdNFeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here returns from this function only, so a derived SetUp carries on; the
        // test body is still skipped.
        ASSERT_TRUE(pasta.isValid());
        Escreve("nfeConfig.ini", "[NFE]\r\nAmbiente=2\r\n");
        nfe.CNPJ = "11222333000181";
        nfe.UF = "MS";
        nfe.CaminhoCertificado = "/certificados/empresa.pfx";
        nfe.SenhaCertificado = "abc123";
    }
    // Replaces the whole file, so keys from an earlier call do not survive. The file is closed
    // when f goes out of scope, which puts the content on disk before a following LoadConfig reads
    // it.
    void Escreve(const QString& nome, const QByteArray& conteudo) {
        QDir(pasta.path()).mkpath(QFileInfo(pasta.filePath(nome)).path());
        QFile f(pasta.filePath(nome));
        // ASSERT_TRUE needs a void function and leaves just this helper: the caller continues
        // after a failed open, with the failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // Turns a refusal into its text so that tests can compare it. Only EspdNFe is caught; an
    // exception of another type escapes and fails the test.
    QString Erro(const QString& documento, const QString& tipo = "CNPJ", const QString& uf = "SP") {
        try {
            nfe.ConsultarCadastro(documento, tipo, uf);
        } catch (const EspdNFe& e) {
            return e.Message();
        }
        // A consultation that succeeds yields this marker, which matches none of the expected
        // error texts, so a missing refusal shows up as a failed comparison.
        return QStringLiteral("<sem erro>");
    }
    // Declared before the component, so it is destroyed after it: the folder is removed once
    // nothing of the fixture uses it.
    QTemporaryDir pasta;
    TspdNFe nfe;
};

// The component of a company in MS, set up against the authority stand-in holding a few registers.
class TspdNFeCadastroTest : public TspdNFeTest {
  protected:
    void SetUp() override {
        TspdNFeTest::SetUp();
        for (const SefazServer::Contribuinte& c : SefazServer::ContribuintesDemo())
            sefaz.AdicionaContribuinte(c);
        SefazServer::Contribuinte catarinense;
        catarinense.IE = "254117690";
        catarinense.CNPJ = "82901000000127";
        // No address of its own is expected for this state: the consultation must arrive at the
        // svrs path, which tests the choice of authority.
        catarinense.UF = "SC";
        catarinense.xNome = "FRIGORIFICO CATARINENSE LTDA";
        sefaz.AdicionaContribuinte(catarinense);
        SefazServer::Contribuinte produtor;
        produtor.IE = "9012345678";
        // Held with its marks while the consultation sends 11144477735, so the lookup has to match
        // on digits. The digits are valid: the weighted sum 162 mod 11 = 8 gives 11-8 = 3, then
        // 204 mod 11 = 6 gives 11-6 = 5. The case ending in 36 therefore fails on the second
        // digit.
        produtor.CPF = "111.444.777-35";
        produtor.UF = "PR";
        produtor.xNome = "JOAO DA SILVA PRODUTOR RURAL";
        sefaz.AdicionaContribuinte(produtor);
        sefaz.Start();
        Escreve("nfeConfig.ini", sefaz.Configuracao().toUtf8());
        nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
        nfe.CaminhoCertificado = sefaz.CertificadoCliente().arquivo;
        nfe.SenhaCertificado = sefaz.CertificadoCliente().senha;
        nfe.TempoLimiteMs = 2000;
    }
    // Returns the content between the first opening and the first closing tag, or an empty string
    // when either is missing. For "<UF>SP</UF>" and UF, i = 0 and j = 6, so it takes 6-0-2-2 = 2
    // characters from position 4: "SP". A tag written with attributes is not found.
    static QString Entre(const QString& texto, const QString& tag) {
        const qsizetype i = texto.indexOf("<" + tag + ">");
        const qsizetype j = texto.indexOf("</" + tag + ">");
        return i < 0 || j < 0 ? QString() : texto.mid(i + tag.size() + 2, j - i - tag.size() - 2);
    }
    SefazServer sefaz;
};

}  // namespace

// Each document kind in its element, to the authority of the state consulted (not the issuer's MS), and
// the register's answer as the authority gives it.
TEST_F(TspdNFeCadastroTest, TheConsultedStatesAuthorityAnswersFromItsRegister) {
    const QString um = QStringLiteral("Consulta cadastro com uma ocorrência");
    // Typed input stands beside what must leave the component: "254.117.690" with "sc" goes out as
    // 254117690 with SC.
    struct Caso {
        const char* nome;
        QString documento, tipo, uf;
        QString caminho;  // the authority serving the state
        QString enviado;  // the document as it goes in the consCad
        // A rejection by the authority is a normal reply and not an exception: codes 258, 259,
        // 261, 263 and 264 come back as text with no registration in it.
        QString cStat, xMotivo;
        int registros;
        QString nome1;  // the first registration's name
    } casos[] = {
        {"a CNPJ in SP, typed with its marks", "61.585.865/0001-51", "CNPJ", "SP",
         "/nfe/sp/CadConsultaCadastro4", "<CNPJ>61585865000151</CNPJ>", "111", um, 1,
         "SUPERMERCADO BOA COMPRA LTDA"},
        {"an IE in SC, served by SVRS", "254.117.690", "IE", "sc", "/nfe/svrs/CadConsultaCadastro4",
         "<IE>254117690</IE>", "111", um, 1, "FRIGORIFICO CATARINENSE LTDA"},
        {"a CPF in PR", "111.444.777-35", "CPF", "PR", "/nfe/pr/CadConsultaCadastro4",
         "<CPF>11144477735</CPF>", "111", um, 1, "JOAO DA SILVA PRODUTOR RURAL"},
        {"a CNPJ with two registrations", "33041260065290", "CNPJ", "SP", "/nfe/sp/CadConsultaCadastro4",
         "<CNPJ>33041260065290</CNPJ>", "112", QStringLiteral("Consulta cadastro com mais de uma ocorrência"),
         2, "REDE ATACADISTA CENTRO OESTE S/A"},
        {"a CNPJ registered in another state", "61585865000151", "CNPJ", "PR", "/nfe/pr/CadConsultaCadastro4",
         "<CNPJ>61585865000151</CNPJ>", "259",
         QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"), 0, ""},
        {"an IE no one holds", "999999999", "IE", "SP", "/nfe/sp/CadConsultaCadastro4", "<IE>999999999</IE>",
         "261", QStringLiteral("Rejeição: IE da consulta não cadastrada como contribuinte na UF"), 0, ""},
        {"a valid CPF no one holds", "123.456.789-09", "CPF", "SP", "/nfe/sp/CadConsultaCadastro4",
         "<CPF>12345678909</CPF>", "264",
         QStringLiteral("Rejeição: CPF da consulta não cadastrado como contribuinte na UF"), 0, ""},
        // 615858650001: 5·6+4·1+3·5+2·8+9·5+8·8+7·6+6·5+2·1 = 248, 248 mod 11 = 6, first digit 11-6 = 5;
        // 6158586500015: 6·6+5·1+4·5+3·8+2·5+9·8+8·6+7·5+3·1+2·5 = 263, 263 mod 11 = 10, second 11-10 = 1,
        // not 2.
        {"a CNPJ whose check digit fails", "61585865000152", "CNPJ", "SP", "/nfe/sp/CadConsultaCadastro4",
         "<CNPJ>61585865000152</CNPJ>", "258", QStringLiteral("Rejeição: CNPJ da consulta inválido"), 0, ""},
        {"a CPF whose check digit fails", "11144477736", "CPF", "SP", "/nfe/sp/CadConsultaCadastro4",
         "<CPF>11144477736</CPF>", "263", QStringLiteral("Rejeição: CPF da consulta inválido"), 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the requests of earlier cases would still be counted, and the size checks
        // below would fail from the second case on.
        sefaz.LimpaRecebidas();
        const QString resposta = nfe.ConsultarCadastro(c.documento, c.tipo, c.uf);
        const auto envelopes = sefaz.Envelopes();
        // Fatal because the next line indexes the first element; the same holds for the received
        // messages below.
        ASSERT_EQ(envelopes.size(), 1u);
        EXPECT_EQ(QString::fromStdString(envelopes[0].path), c.caminho);
        const auto recebidas = sefaz.Recebidas();
        ASSERT_EQ(recebidas.size(), 1u);
        // Compared as exact text, so attribute order, element order and the absence of whitespace
        // all count. The recorded body is the consultation message alone, without its envelope.
        EXPECT_EQ(
            QString::fromStdString(recebidas[0].body),
            "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD"
            "</xServ><UF>" +
                c.uf.toUpper() + "</UF>" + c.enviado + "</infCons></ConsCad>");
        // The reply must start at its own root element, with no envelope or XML declaration before
        // it.
        EXPECT_TRUE(
            resposta.startsWith("<retConsCad versao=\"2.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"))
            << resposta.toStdString();
        EXPECT_EQ(Entre(resposta, "cStat"), c.cStat);
        EXPECT_EQ(Entre(resposta, "xMotivo"), c.xMotivo);
        EXPECT_EQ(resposta.count("<infCad>"), c.registros);
        // With two registrations this reads the first one's name; with none, Entre returns an
        // empty string, which equals the expected "".
        EXPECT_EQ(Entre(resposta, "xNome"), c.nome1);
        // What comes back is the published reply.
        EXPECT_EQ(nfe.ValidaEsquema("retConsCad_v2.00.xsd", resposta), "") << resposta.toStdString();
    }
}

// A registration comes with its situation, its names and its address as the register holds them.
TEST_F(TspdNFeCadastroTest, ARegistrationCarriesItsSituationNamesAndAddress) {
    const QString resposta = nfe.ConsultarCadastro("04252011000110", "CNPJ", "SP");
    const QString infCad = Entre(resposta, "infCad");
    // The whole content is compared, so an element that is added, dropped or moved fails the test.
    // With no registration found, the left side would be empty.
    EXPECT_EQ(infCad,
              QStringLiteral(
                  "<IE>244003360110</IE><CNPJ>04252011000110</CNPJ><UF>SP</UF><cSit>0</cSit>"
                  "<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>ACOUGUE BOI GORDO LTDA</xNome>"
                  "<xFant>BOI GORDO MOOCA</xFant><xRegApur>NORMAL - REGIME PERIÓDICO DE APURAÇÃO</xRegApur>"
                  "<CNAE>4711302</CNAE><ender><xLgr>RUA DA MOOCA</xLgr><nro>250</nro><xBairro>MOOCA</xBairro>"
                  "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><CEP>03104002</CEP></ender>"));
}

TEST_F(TspdNFeTest, UnconfiguredComponentRaisesItsError) {
    // Holds because the base SetUp writes the ini without loading it; a LoadConfig there would
    // break this test.
    EXPECT_FALSE(nfe.Configurado());
    EXPECT_TRUE(Erro("12345678000195").startsWith("Componente NFe não configurado"));
    // This file was never written. The failed load must throw and also leave the component
    // unconfigured, as the next check shows.
    EXPECT_THROW(nfe.LoadConfig(pasta.filePath("outro.ini")), EspdNFe);
    EXPECT_FALSE(nfe.Configurado());
}

// What the component refuses itself sends nothing; none of its texts repeats the certificate password.
TEST_F(TspdNFeCadastroTest, TheComponentsOwnRefusalsSendNothing) {
    const QString ini = pasta.filePath("nfeConfig.ini");
    struct Caso {
        const char* nome;
        // Runs just before the consultation. Changes to the ini last into later cases, since only
        // the password is put back, so the two cases that rewrite it stand last and the second one
        // writes a complete file.
        std::function<void()> prepara;
        QString documento, tipo, uf;
        QString erro;  // the start of the component's text
    } casos[] = {
        {"a kind of document the register does not take", [] {}, "12345678000195", "RG", "SP",
         "Tipo de documento inválido: RG"},
        {"a state that is none", [] {}, "61585865000151", "CNPJ", "XX", "UF inválida: XX"},
        {"a document of sixteen digits", [] {}, "1234567890123456", "CNPJ", "SP",
         "Rejeição pelo esquema da consulta de cadastro (nada foi enviado):\n"},
        {"the certificate's password wrong", [&] { nfe.SenhaCertificado = "senha-errada"; }, "61585865000151",
         "CNPJ", "SP", "Não foi possível abrir o certificado digital: senha inválida."},
        {"no address for the consulted state's authority",
         [&] {
             // Takes out just the SP line and leaves the other addresses. The removed text must
             // match the generated line exactly, line ending included; otherwise the address stays
             // and the consultation goes through.
             Escreve("nfeConfig.ini",
                     sefaz.Configuracao()
                         .remove("CadConsultaCadastro4=" + sefaz.Url() + "/nfe/sp/CadConsultaCadastro4\r\n")
                         .toUtf8());
             nfe.LoadConfig(ini);
         },
         "61585865000151", "CNPJ", "SP",
         "Endereço do serviço CadConsultaCadastro4 da SEFAZ não configurado (seção [SEFAZ-SP-Homologacao], "
         "chave CadConsultaCadastro4 de " +
             ini + ")."},
        {"no address in production",
         [&] {
             // The only address stands under the Homologacao section while Ambiente=1 selects
             // Producao. The refusal proves that one environment's address is not used for the
             // other.
             Escreve("nfeConfig.ini", ("[SEFAZ-SP-Homologacao]\r\nCadConsultaCadastro4=" + sefaz.Url() +
                                       "/nfe/sp/CadConsultaCadastro4\r\n[SEFAZ]\r\nAmbiente=1\r\n")
                                          .toUtf8());
             nfe.LoadConfig(ini);
         },
         "61585865000151", "CNPJ", "SP",
         "Endereço do serviço CadConsultaCadastro4 da SEFAZ não configurado (seção [SEFAZ-SP-Producao], "
         "chave CadConsultaCadastro4 de " +
             ini + ")."},
    };
    // Taken before the loop so that the wrong-password case can be undone after it, and so that
    // the real password can be searched for in each error text.
    const QString senha = nfe.SenhaCertificado;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz.LimpaRecebidas();
        c.prepara();
        const QString erro = Erro(c.documento, c.tipo, c.uf);
        // Only the start is compared, because the schema refusal goes on with details after its
        // line break.
        EXPECT_TRUE(erro.startsWith(c.erro)) << erro.toStdString();
        EXPECT_FALSE(erro.contains(senha));
        EXPECT_FALSE(erro.contains("senha-errada"));
        // Checks envelopes, so even a request whose content was unusable would count as sent.
        EXPECT_TRUE(sefaz.Envelopes().empty());
        nfe.SenhaCertificado = senha;
    }
}

TEST_F(TspdNFeTest, TheDanfeIsRefusedUnconfiguredForNoNoteOrWithTheConfigurationsError) {
    // Forty-four digits, of which the 7th to 20th are the fixture's CNPJ, 11222333000181. The Id
    // attribute puts NFe before them, while the error text below quotes the digits alone.
    const QString chave = QStringLiteral("50260311222333000181550010000012341000012345");
    const QString xml = QStringLiteral("<NFe><infNFe Id=\"NFe") + chave + QStringLiteral("\"/></NFe>");
    // The same call is made again after LoadConfig; here it must fail for lack of configuration,
    // before a file has been loaded.
    EXPECT_THROW(nfe.ExportarDanfe(xml, pasta.filePath("a.pdf"), "retrato.rtm"), EspdNFe);
    nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
    // The ini loaded here has no DANFE section, so this value is the component's default.
    EXPECT_EQ(nfe.DiretorioTemplates, "Templates\\");
    // A note without its protocol is no authorised NF-e: refused, no file (the DANFE of an authorised
    // note: DanfeNFeTest.cpp).
    try {
        nfe.ExportarDanfe(xml, pasta.filePath("a.pdf"), "retrato.rtm");
        // Reached only when nothing was thrown. It records a failure without stopping, so the
        // later refusals are still tested.
        ADD_FAILURE();
    } catch (const EspdNFe& e) {
        EXPECT_EQ(e.Message(), "NF-e " + chave + " sem protocolo de autorização de uso no XML: a DANFE não é impressa.");
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("a.pdf")));
    try {
        // A lone space counts as no XML at all and gets its own message, not the one about the
        // missing protocol.
        nfe.ExportarDanfe(" ", pasta.filePath("b.pdf"), "retrato.rtm");
        ADD_FAILURE();
    } catch (const EspdNFe& e) {
        EXPECT_EQ(e.Message(), "XML da NF-e não informado.");
    }
    // The backslashes must come back from the ini unchanged. The Erro text is expected word for
    // word as the exception's message.
    Escreve("nfeConfig.ini", "[DANFE]\r\nDiretorioTemplates=C:\\Modelos\\\r\nErro=Impressora PDF indisponível\r\n");
    nfe.LoadConfig(pasta.filePath("nfeConfig.ini"));
    EXPECT_EQ(nfe.DiretorioTemplates, "C:\\Modelos\\");
    try {
        // This is the same note without a protocol, yet the configured error is expected: it takes
        // precedence over the protocol refusal seen above.
        nfe.ExportarDanfe(xml, pasta.filePath("c.pdf"), "retrato.rtm");
        ADD_FAILURE();
    } catch (const EspdNFe& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impressora PDF indisponível"));
    }
    EXPECT_FALSE(QFile::exists(pasta.filePath("c.pdf")));
}
