// Taxpayer-registry lookup: the request to the document manager, the one-day cache, the reading of
// the register's reply (one or several registrations, exception texts, failures) and the NF-e
// component back end.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_SEFAZ.h"
#include "sales/invoicing/tests/ConsultaSefazTeste.h"

namespace {

// Bare digits, as the queries carry them and as XMLCadastro.CNPJ returns them. The customer tables
// below may hold the same number with dots, slash and dash.
const QString kCliente = QStringLiteral("61585865000151");

// Fixture for lookups called straight on the form, without opening it. The database connection,
// the document manager's test server, the dialog answers and the fixed time kAgora come from the
// base class; this class adds the form and a folder that plays the program's directory.
class SEFAZTest : public ConsultaSefazTeste {
  protected:
    void SetUp() override {
        ConsultaSefazTeste::SetUp();
        // The form has no owner, so TearDown has to delete it.
        form = new TF_SEFAZ(nullptr);
        // The folder starts empty. A lookup through the in-process component therefore finds no
        // nfeConfig.ini unless a test writes one here.
        form->PastaPrograma = pasta.path();
    }
    // Reverse order of SetUp: the form goes first, while what the base class set up for it still
    // exists.
    void TearDown() override {
        delete form;
        ConsultaSefazTeste::TearDown();
    }
    // toInt gives 0 for a value that is no number, so this suits only queries that return one
    // numeric value, such as a COUNT.
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    int LinhasCache() { return Conta("SELECT COUNT(*) FROM VELDA.CACHE_CADASTRO"); }

    TF_SEFAZ* form = nullptr;
    QTemporaryDir pasta;
};

}  // namespace

// Follows one reply all the way: the request as sent, the raw XML kept, the decoded fields of the
// record and the captions on the form. The first argument of ConsultaCNPJ is the company, here 2,
// whose own CNPJ and group go into the request.
TEST_F(SEFAZTest, RegularRegistrationAsksTheManagerWithItsHeadersAndFillsTheRecord) {
    EdocManagerServer::Cadastro c = Cadastro(kCliente, "110042490114");
    c.xNome = "A&amp;B COM&#201;RCIO &lt;&quot;SP&quot;&gt; D&apos;OESTE &#xC7;";  // written already escaped
    c.xCpl = "SALA 1";
    // RespostaCadastro escapes the name once more, so "&amp;" comes out as "&amp;amp;". The
    // replacements that follow take that second level away again, so the reply holds named,
    // decimal (&#201;) and hexadecimal (&#xC7;) references exactly once.
    QString resposta = EdocManagerServer::RespostaCadastro("111", "Consulta cadastro com uma ocorrência",
                                                           "SP", kCliente, {c});
    resposta.replace("A&amp;amp;B", "A&amp;B")
        .replace("&amp;#201;", "&#201;")
        .replace("&amp;lt;&amp;quot;", "&lt;&quot;");
    resposta.replace("&amp;quot;&amp;gt;", "&quot;&gt;")
        .replace("&amp;apos;", "&apos;")
        .replace("&amp;#xC7;", "&#xC7;");
    manager.Responde(kCliente, resposta);

    EXPECT_EQ(form->ConsultaCNPJ(2, kCliente, "SP"), 0);

    const auto reqs = manager.Requisicoes();
    // ASSERT rather than EXPECT: the lines below index reqs[0], which must exist.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "GET");
    // The group's blank and ampersand have to be percent-encoded. A bare "&" would end the value
    // after "GRUPO 1" and start another parameter. The separate grupo value checked below holds
    // the plain text.
    EXPECT_EQ(reqs[0].target,
              "/ManagerAPIWeb/nfe/conscad?grupo=GRUPO%201%26A&cnpj=11222333000181&CNPJConsCad="
              "61585865000151&UF=SP");
    EXPECT_EQ(reqs[0].encode, "true");
    EXPECT_EQ(reqs[0].cnpj, "11222333000181");
    EXPECT_EQ(reqs[0].grupo, "GRUPO 1&A");
    EXPECT_EQ(reqs[0].usuario, "edoc");
    EXPECT_TRUE(reqs[0].senhaConfere);

    const TXMLCadastro& x = form->XMLCadastro;
    // XML keeps the reply untouched, references included; decoding applies only to the single
    // fields taken from it.
    EXPECT_EQ(x.XML, resposta);
    EXPECT_EQ(x.SituacaoRetorno, "111");
    EXPECT_EQ(x.MotivoRetorno, "Consulta cadastro com uma ocorrência");
    EXPECT_EQ(x.SituacaoCadastro, "1");
    // Each kind of reference is decoded once: &#201; gives É, &#xC7; gives Ç, and the named ones
    // give the ampersand, quotes, apostrophe and angle brackets.
    EXPECT_EQ(x.Nome, QStringLiteral("A&B COMÉRCIO <\"SP\"> D'OESTE Ç"));
    EXPECT_EQ(x.Fantasia, "BOA COMPRA");
    EXPECT_EQ(x.CNPJ, kCliente);
    EXPECT_EQ(x.IE, "110042490114");
    // The complement is joined to the street with a comma and a blank. Without one the street
    // stands alone, as "AVENIDA PAULISTA" does in the dialog tests.
    EXPECT_EQ(x.Endereco, "AVENIDA PAULISTA, SALA 1");
    EXPECT_EQ(x.Numero, "1000");
    EXPECT_EQ(x.Bairro, "BELA VISTA");
    EXPECT_EQ(x.Cidade, "SAO PAULO");
    EXPECT_EQ(x.CEP, "01310-100");
    EXPECT_EQ(x.UF, "SP");
    EXPECT_EQ(x.RegimeApuracao, "NORMAL");
    EXPECT_EQ(x.CNAE, "4711302");
    EXPECT_EQ(form->L_nome->Caption(), x.Nome);
    // The caption is built from the record: street with complement, number, district and city
    // parted by blanks, then a dash and the state.
    EXPECT_EQ(form->R_endereco1->Caption(), "AVENIDA PAULISTA, SALA 1 1000 BELA VISTA SAO PAULO-SP");
    EXPECT_EQ(form->L_cep->Caption(), "01310-100");
    EXPECT_EQ(form->LProgresso->Caption(),
              QStringLiteral("Retorno: 111 - Consulta cadastro com uma ocorrência"));
    EXPECT_EQ(form->_Documento, kCliente);
    EXPECT_EQ(form->_TipoDocumento, tdCNPJ);
}

// The second argument of Responde111 is the registration's situation. The lookup answers 0 for
// situation "1" and 1 for situation "0", so 0 is the good result and the situation itself stays
// readable in the record.
TEST_F(SEFAZTest, ARegistrationNotEnabledAnswersOne) {
    Responde111(kCliente, "0");
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 1);
    EXPECT_EQ(form->XMLCadastro.SituacaoCadastro, "0");
}

// Walks the cache through its limits with the server clock moved by hand. The manager's request
// count tells whether an answer came from the cache or from a new request.
TEST_F(SEFAZTest, ASecondLookupWithinADayIsAnsweredFromTheCacheWithoutWritingIt) {
    Responde111(kCliente, "1");
    ASSERT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    ASSERT_EQ(LinhasCache(), 1);
    // The row is stamped with the database server's time, which setServerClock controls, so its
    // age does not depend on the clock of the machine running the lookup.
    EXPECT_EQ(Valor("SELECT DATA FROM VELDA.CACHE_CADASTRO WHERE CNPJ = '61585865000151' AND UF = 'SP'")
                  .toDateTime(),
              kAgora);
    const QString xml = form->XMLCadastro.XML;

    // The register changed meanwhile: the cached reply still answers for a day.
    Responde111(kCliente, "0");
    // Exactly one day old still counts as fresh. The limit is included; one second later, further
    // down, the row is stale.
    conexao->setServerClock(kAgora.addDays(1));
    // 0 proves the cached reply was read: the manager would by now report situation "0", which
    // gives 1.
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(manager.Requisicoes().size(), 1u);
    EXPECT_EQ(form->XMLCadastro.XML, xml);
    EXPECT_EQ(LinhasCache(), 1);
    // A hit leaves DATA as it was. If reading renewed the date, a customer looked up daily would
    // never be asked about again.
    EXPECT_EQ(Valor("SELECT DATA FROM VELDA.CACHE_CADASTRO").toDateTime(), kAgora);

    // Another state is another question.
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "PR"), 1);
    EXPECT_EQ(manager.Requisicoes().size(), 2u);

    // Older than a day: asked again, the old row replaced.
    conexao->setServerClock(kAgora.addDays(1).addSecs(1));
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 1);
    EXPECT_EQ(manager.Requisicoes().size(), 3u);
    // The renewed reply takes the place of the stale one; there is still a single row for this
    // CNPJ and state.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CACHE_CADASTRO WHERE CNPJ = '61585865000151' AND UF = 'SP'"),
              1);
}

TEST_F(SEFAZTest, ACacheWriteOfTheLookupPurgesRowsOlderThanTwoDays) {
    // The two rows are one second apart, on either side of the two-day limit: the first must go
    // and the second must stay.
    Sql("INSERT INTO VELDA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('1', 'SP', '<cStat>111</cStat>', "
        "TO_DATE('15/12/2026 00:00:00', 'DD/MM/YYYY HH24:MI:SS'))");
    Sql("INSERT INTO VELDA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('2', 'SP', '<cStat>111</cStat>', "
        "TO_DATE('15/12/2026 00:00:01', 'DD/MM/YYYY HH24:MI:SS'))");
    Responde111(kCliente, "1");
    // The result does not matter here; the lookup is made for its cache write, which does the
    // purge.
    form->ConsultaCNPJ(1, kCliente, "SP");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CACHE_CADASTRO WHERE CNPJ = '1'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELDA.CACHE_CADASTRO WHERE CNPJ = '2'"), 1);
    // Written at once: a rollback of the session keeps it.
    conexao->rollback();
    // The two rows left are '2' and the one this lookup wrote.
    EXPECT_EQ(LinhasCache(), 2);
}

TEST_F(SEFAZTest, AReplyLongerThan4000CharactersIsUsedButNotCached) {
    EdocManagerServer::Cadastro c = Cadastro(kCliente, "110042490114");
    // The trade name alone fills 4000 characters, so with its tags and the other fields the whole
    // reply is sure to pass the limit.
    c.xFant = QString(4000, u'X');
    manager.Responde(kCliente, EdocManagerServer::RespostaCadastro("111", "ok", "SP", kCliente, {c}));
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(form->XMLCadastro.Fantasia, c.xFant);
    EXPECT_EQ(LinhasCache(), 0);
    // With nothing stored, the same question goes to the manager again, hence two requests. Being
    // too long for the cache costs a request but never fails the lookup.
    form->ConsultaCNPJ(1, kCliente, "SP");
    EXPECT_EQ(manager.Requisicoes().size(), 2u);
}

// A reply marked as an exception is a failure even though it arrived normally: the result is -1,
// the status is empty and nothing is cached.
TEST_F(SEFAZTest, TheManagersExceptionTextBecomesTheReasonWithoutItsMarks) {
    manager.Responde(kCliente,
                     "EspdManNFeException|Falha ao consultar cadastro; Exception: timeout na SEFAZ|");
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1);
    EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "");
    // The exception words, the semicolon and the bars are taken out and the rest stays as it was.
    // The blank that followed the semicolon remains, which is why one stands before the colon.
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno, "Falha ao consultar cadastro : timeout na SEFAZ");
    EXPECT_EQ(LinhasCache(), 0);

    // Even with a status in it, the marked text is no registration.
    manager.Responde(kCliente, "<cStat>111</cStat>EXCEPTION;<cSit>1</cSit>");
    // The tags here would read as status 111 with situation "1", a result of 0. The exception mark
    // has to be checked before the tags are believed.
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1);
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno, "<cStat>111</cStat><cSit>1</cSit>");
}

// The blocks are read in order and the reading stops at the first that is regular or carries the
// customer's own state registration. If none qualifies, the last block read is the one kept. The
// result then follows the kept block's situation.
TEST_F(SEFAZTest, SeveralRegistrationsTakeTheCustomersOwnOrTheFirstRegularOne) {
    // CGC and INSCRICAO_ESTADUAL are stored with punctuation, while the reply has bare digits. The
    // second case can pass only if both are compared without it: block 635016480125 is irregular
    // and is still preferred to the regular one after it.
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, CGC, INSCRICAO_ESTADUAL, TIPO_PESSOA) "
        "VALUES (10, '61.585.865/0001-51', '635.016.480.125', 'J')");
    // The fourth case shows the fallback: "1" and "2" are both irregular and unknown to the
    // customer table, so the last, "2", is taken with result 1. A reply without blocks gives 0 and
    // an empty IE.
    struct Caso {
        const char* nome;
        std::vector<EdocManagerServer::Cadastro> blocos;
        int resultado;
        const char* ie;
    } casos[] = {
        {"irregular first, then the customer's regular one",
         {Cadastro(kCliente, "635016480117", "0"), Cadastro(kCliente, "635016480125", "1"),
          Cadastro(kCliente, "1", "0")},
         0,
         "635016480125"},
        {"the customer's own is irregular, a later one regular",
         {Cadastro(kCliente, "635016480125", "0"), Cadastro(kCliente, "635016480133", "1")},
         1,
         "635016480125"},
        {"a regular one before the customer's",
         {Cadastro(kCliente, "1", "1"), Cadastro(kCliente, "635016480125", "0")},
         0,
         "1"},
        {"none regular, none the customer's",
         {Cadastro(kCliente, "1", "0"), Cadastro(kCliente, "2", "0")},
         1,
         "2"},
        {"no registration at all", {}, 0, ""},
    };
    for (const Caso& caso : casos) {
        // All the cases ask for the same CNPJ and state, so without this the first case's cached
        // reply would answer every later one.
        Sql("DELETE FROM VELDA.CACHE_CADASTRO");
        manager.Responde(kCliente, EdocManagerServer::RespostaCadastro("112", "mais de uma ocorrência", "SP",
                                                                       kCliente, caso.blocos));
        EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), caso.resultado) << caso.nome;
        EXPECT_EQ(form->XMLCadastro.IE, caso.ie) << caso.nome;
        EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "112") << caso.nome;
    }
}

// The address must come from the same block as the registration. Reading tags from the whole reply
// would give the first block's street, as a plain tag search stops at the first match.
TEST_F(SEFAZTest, SeveralRegistrationsFillTheAddressOfTheChosenBlock) {
    // The customer's registration is "2", so the second block qualifies twice over, as the
    // customer's own and as the regular one.
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, CGC, INSCRICAO_ESTADUAL) VALUES (10, "
        "'61585865000151', '2')");
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 1, 'CAMPINAS', 'SP', 3509502)");
    EdocManagerServer::Cadastro primeiro = Cadastro(kCliente, "1", "0");
    EdocManagerServer::Cadastro segundo = Cadastro(kCliente, "2", "1");
    segundo.xLgr = "RUA DAS FLORES";
    segundo.xCpl = "GALPAO 3";
    segundo.cMun = "3509502";
    // Leaves the city's name out of the block, so the city has to be found by its IBGE code in
    // CIDADE, where 3509502 is CAMPINAS.
    segundo.semXMun = true;
    segundo.CEP = "13010-001";
    manager.Responde(
        kCliente, EdocManagerServer::RespostaCadastro("112", "varias", "SP", kCliente, {primeiro, segundo}));
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(form->XMLCadastro.Endereco, "RUA DAS FLORES, GALPAO 3");
    EXPECT_EQ(form->XMLCadastro.Cidade, "CAMPINAS");
    EXPECT_EQ(form->XMLCadastro.CEP, "13010-001");
    EXPECT_EQ(form->R_endereco1->Caption(), "RUA DAS FLORES, GALPAO 3 1000 BELA VISTA CAMPINAS-SP");
}

// Both rows carry the same IBGE code, and the one of the other state was entered first. Only a
// search that also filters on the reply's state finds the right name.
TEST_F(SEFAZTest, WithoutTheCityNameTheCityComesFromTheIbgeCodeOfTheRepliesState) {
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 1, 'OUTRA UF', 'PR', 3550308)");
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (2, 2, 'SÃO PAULO', 'SP', 3550308)");
    EdocManagerServer::Cadastro c = Cadastro(kCliente, "110042490114");
    c.semXMun = true;
    manager.Responde(kCliente, EdocManagerServer::RespostaCadastro("111", "ok", "SP", kCliente, {c}));
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(form->XMLCadastro.Cidade, QStringLiteral("SÃO PAULO"));

    // "-" is no name either; a code of no known city leaves it empty.
    Sql("DELETE FROM VELDA.CACHE_CADASTRO");
    // The name tag is back but holds only a dash, so the lookup turns to the code as before. No
    // row has this code, and the city stays empty without failing the lookup, which still answers
    // 0.
    c.semXMun = false;
    c.xMun = "-";
    c.cMun = "9999999";
    manager.Responde(kCliente, EdocManagerServer::RespostaCadastro("111", "ok", "SP", kCliente, {c}));
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    EXPECT_EQ(form->XMLCadastro.Cidade, "");
}

TEST_F(SEFAZTest, AnotherStatusIsNoUsableReplyButKeepsItsStatusAndReason) {
    // The stand-in answers 259 for a CNPJ it does not know.
    EXPECT_EQ(form->ConsultaCNPJ(1, "99999999000199", "SP"), -1);
    // The status tells a refusal from a failed request. Both give -1, but after a failure the
    // status is empty.
    EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "259");
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno,
              QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
    // A refusal with a status is a real answer of the register, so it is cached like any other and
    // is not asked for again within the day.
    EXPECT_EQ(LinhasCache(), 1);
}

// The parameters are read before any request is made. Without a row for the company the lookup
// ends with the reason in the record and the manager is not contacted.
TEST_F(SEFAZTest, WithoutElectronicDocumentParametersNothingIsAsked) {
    Sql("DELETE FROM VELDA_NFE.PARAMETROS");
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1);
    EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(form->XMLCadastro.MotivoRetorno,
              QStringLiteral("Parametros NFE não configurado para a empresa"));
    EXPECT_TRUE(manager.Requisicoes().empty());
}

TEST_F(SEFAZTest, NoReplyIsMinusOneWithTheFailureAndNeverTheServicePassword) {
    // motivo is a piece of text the reason must contain: the HTTP status where the service
    // answered, or the host where no answer came. The order matters, because the last case stops
    // the server and nothing starts it again.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* motivo;
    } casos[] = {
        {"refused password", [&] { Sql("UPDATE VELDA_NFE.PARAMETROS SET EDOC_SENHA = 'errada'"); }, "401"},
        {"error status", [&] { manager.RespondeStatus(kCliente, 500, "<cStat>111</cStat>"); }, "500"},
        {"no reply within the read time-out", [&] { manager.NaoResponde(kCliente); }, "127.0.0.1"},
        {"service down", [&] { manager.Stop(); }, "127.0.0.1"},
    };
    // Tests lower the service's read time-out of 12 seconds.
    EXPECT_EQ(form->TempoLeituraMs, 12000);
    // Keeps the case without a reply short: the lookup gives up after 300 ms instead of 12
    // seconds.
    form->TempoLeituraMs = 300;
    for (const Caso& caso : casos) {
        // Undoes the first case's wrong password. Otherwise the later cases would all end in 401
        // before reaching the failure they are about.
        Sql("UPDATE VELDA_NFE.PARAMETROS SET EDOC_SENHA = 's3nha-do-manager'");
        caso.prepara();
        EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1) << caso.nome;
        EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "") << caso.nome;
        // The error status comes with a body that holds status 111. An empty XML shows that the
        // body of a failed request is dropped and not read as a reply.
        EXPECT_EQ(form->XMLCadastro.XML, "") << caso.nome;
        EXPECT_TRUE(form->XMLCadastro.MotivoRetorno.contains(caso.motivo))
            << caso.nome << ": " << form->XMLCadastro.MotivoRetorno.toStdString();
        // Only the beginning of the password is searched for, so a text that shows just part of it
        // fails too. The form's caption is checked as well as the record, since both show the
        // reason.
        EXPECT_FALSE(form->XMLCadastro.MotivoRetorno.contains("s3nha")) << caso.nome;
        EXPECT_FALSE(form->LProgresso->Caption().contains("s3nha")) << caso.nome;
        EXPECT_EQ(LinhasCache(), 0) << caso.nome;
    }
}

TEST_F(SEFAZTest, AHostWithItsSchemeIsUsedAsConfigured) {
    Responde111(kCliente, "1");
    Sql("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = '  http://127.0.0.1'");
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), 0);
    // An https host gets TLS with the certificate checked: the plain stand-in does not answer it.
    Sql("DELETE FROM VELDA.CACHE_CADASTRO");
    Sql("UPDATE VELDA_NFE.PARAMETROS SET EDOC_HOST = 'https://127.0.0.1'");
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1);
    // The count is still the one from the http lookup: the TLS connection fails before a request
    // can be read.
    EXPECT_EQ(manager.Requisicoes().size(), 1u);
}

TEST_F(SEFAZTest, WithoutTheComponentsConfigurationBesideTheProgramTheLookupFails) {
    // MENSAGEIRO 'N' sends the lookup to the in-process NF-e component instead of the document
    // manager.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N'");
    // Without nfeConfig.ini beside the program the component is unconfigured.
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1);
    EXPECT_TRUE(form->XMLCadastro.MotivoRetorno.startsWith("Componente NFe não configurado"))
        << form->XMLCadastro.MotivoRetorno.toStdString();
    EXPECT_TRUE(manager.Requisicoes().empty());
    EXPECT_EQ(LinhasCache(), 0);
}

// Needs no fixture, as these are static or free functions without form or database. GetValueTag
// does not parse XML: it takes the text between the first opening and the first closing tag and
// gives an empty string if either is absent.
TEST(SEFAZTags, GetValueTagIsAPlainSearchOfTheFirstOpeningAndClosingTags) {
    EXPECT_EQ(TF_SEFAZ::GetValueTag("cStat", "<a><cStat>111</cStat><cStat>112</cStat></a>"), "111");
    EXPECT_EQ(TF_SEFAZ::GetValueTag("cStat", "<cStat>111"), "");
    EXPECT_EQ(TF_SEFAZ::GetValueTag("cStat", "111</cStat>"), "");
    // The first closing tag stands before the opening one. The search does not go on to the later,
    // matching one, so the value is empty and not "1".
    EXPECT_EQ(TF_SEFAZ::GetValueTag("x", "</x><x>1</x>"), "");
    // The search respects case: a caller who wants both spellings has to look for each.
    EXPECT_TRUE(TF_SEFAZ::FindString("EXCEPTION", "an EXCEPTION"));
    EXPECT_FALSE(TF_SEFAZ::FindString("EXCEPTION", "an Exception"));
    EXPECT_EQ(NomeDocumento(tdCNPJ), "CNPJ");
    EXPECT_EQ(NomeDocumento(tdIE), "IE");
    EXPECT_EQ(NomeDocumento(tdCPF), "CPF");
}

// ---- The "Consulta Cadastro" dialog --------------------------------------------------------------------

#include "core/U_CEP.h"
#include "platform/services/CepServer.h"
#include "platform/ui/CxEditors.h"

namespace {

// Adds the postal-code service to the lookup, as the dialog also offers that service's address for
// the registration's CEP. One postal code is known, 01310100, the one in the default registration;
// any other counts as not found.
class SEFAZDialogoTest : public SEFAZTest {
  protected:
    void SetUp() override {
        SEFAZTest::SetUp();
        cep.Adiciona({"3550308", "01310100", "AV PAULISTA", "SP", QStringLiteral("SÃO PAULO"), "BELA VISTA"});
        cep.Start();
        // The form has its own postal-code form, _F_CEP. Pointing it at the local server keeps the
        // tests off the real service.
        form->_F_CEP->Configuracao = {cep.Url(), "PX", "ZQ7W2KR", "9"};
    }
    // Opens the dialog; the user picks the state and presses "Prosseguir", then `depois` acts.
    int Consulta(const QString& cnpj, const std::function<int(TF_SEFAZ&)>& depois) {
        // The handler plays the user while the dialog is open. What it returns is the answer that
        // closes the dialog; mrNone is for the cases where a click or an answer has already closed
        // it.
        dialogs.OnModal("TF_SEFAZ", [&](ui::Form& f) {
            auto& s = static_cast<TF_SEFAZ&>(f);
            EXPECT_TRUE(ui::testing::UserSelectItem(*s.cmbUF, s.cmbUF->Items().indexOf("SP")));
            EXPECT_TRUE(ui::testing::UserClick(*s.cxButton1));
            return depois(s);
        });
        // The dialog runs inside this call, so the handler and everything it captures by reference
        // are still alive when it acts.
        return form->ConsultaNovoCNPJ(1, cnpj);
    }
    services::CepServer cep;
};

}  // namespace

// Until a lookup succeeds the dialog hides the panel with the addresses, is shorter by that
// panel's height and does not let the user confirm.
TEST_F(SEFAZDialogoTest, OpensCompactWithTheDocumentAndOnlyTheListChoosesTheState) {
    dialogs.OnModal("TF_SEFAZ", [&](ui::Form& f) {
        auto& s = static_cast<TF_SEFAZ&>(f);
        EXPECT_EQ(s.Caption(), "Consulta Cadastro");
        EXPECT_EQ(s.LTipoDocumento->Caption(), "CNPJ");
        EXPECT_EQ(s.edDocumento->Text(), kCliente);
        EXPECT_TRUE(s.edDocumento->ReadOnly());
        EXPECT_FALSE(s.Panel1->Visible());
        EXPECT_EQ(s.ClientHeight(), s.v_Height - s.Panel1->Height());
        EXPECT_FALSE(s.b_confirmar->Enabled());
        EXPECT_EQ(
            s.LProgresso->Caption(),
            QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
        EXPECT_EQ(s.cmbUF->Items().size(), 27);
        // Typing must not select a state. ItemIndex stays at -1, so the state can come only from
        // an entry of the list.
        ui::testing::UserType(*s.cmbUF, "SP");
        EXPECT_EQ(s.cmbUF->ItemIndex(), -1);
        return ui::mrCancel;
    });
    // Leaving without a lookup gives -1, the same value as a lookup that failed.
    EXPECT_EQ(form->ConsultaNovoCNPJ(1, kCliente), -1);
    EXPECT_TRUE(manager.Requisicoes().empty());
}

// After the register's reply the dialog asks the postal-code service about the same CEP and offers
// both addresses, the register's checked at first. Confirming the second one overwrites the
// address fields of the record.
TEST_F(SEFAZDialogoTest, ThePostalCodeServicesAddressReplacesTheRegistersWhenChosen) {
    Responde111(kCliente, "1");
    const int resultado = Consulta(kCliente, [&](TF_SEFAZ& s) {
        EXPECT_EQ(s.LProgresso->Caption(), QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
        EXPECT_TRUE(s.Panel1->Visible());
        EXPECT_EQ(s.ClientHeight(), s.v_Height);
        EXPECT_TRUE(s.b_confirmar->Enabled());
        EXPECT_EQ(s.L_nome->Caption(), "SUPERMERCADO BOA COMPRA LTDA");
        EXPECT_EQ(s.R_endereco1->Caption(), "AVENIDA PAULISTA 1000 BELA VISTA SAO PAULO-SP");
        EXPECT_TRUE(s.R_endereco1->Checked());
        EXPECT_EQ(s.R_endereco2->Caption(), QStringLiteral("AV PAULISTA BELA VISTA SÃO PAULO-SP"));
        EXPECT_TRUE(s.R_endereco2->Enabled());
        EXPECT_EQ(s.L_cep->Caption(), "01310-100");
        EXPECT_TRUE(s.RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_SEFAZ.png")));
        EXPECT_TRUE(ui::testing::UserClick(*s.R_endereco2));
        EXPECT_TRUE(ui::testing::UserClick(*s.b_confirmar));
        return ui::mrNone;
    });
    EXPECT_EQ(resultado, 0);
    EXPECT_EQ(form->ModalResult(), ui::mrOk);
    EXPECT_EQ(form->XMLCadastro.Endereco, "AV PAULISTA");
    // The postal-code service knows streets, not house numbers, so the register's 1000 is cleared
    // and not left beside an address it was not given for. The name is not part of the address and
    // stays the register's.
    EXPECT_EQ(form->XMLCadastro.Numero, "");
    EXPECT_EQ(form->XMLCadastro.Bairro, "BELA VISTA");
    EXPECT_EQ(form->XMLCadastro.Cidade, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(form->XMLCadastro.UF, "SP");
    EXPECT_EQ(form->XMLCadastro.Nome, "SUPERMERCADO BOA COMPRA LTDA");
    ASSERT_EQ(manager.Requisicoes().size(), 1u);
    EXPECT_EQ(manager.Requisicoes()[0].query.find("UF")->second, "SP");
}

TEST_F(SEFAZDialogoTest, AnUnknownPostalCodeLeavesOnlyTheRegistersAddress) {
    EdocManagerServer::Cadastro c = Cadastro(kCliente, "1", "0");
    c.CEP = "99999999";
    manager.Responde(kCliente, EdocManagerServer::RespostaCadastro("111", "ok", "SP", kCliente, {c}));
    const int resultado = Consulta(kCliente, [&](TF_SEFAZ& s) {
        EXPECT_EQ(s.LProgresso->Caption(), QStringLiteral("CEP não encontrado!"));
        EXPECT_EQ(s.R_endereco2->Caption(), QStringLiteral("CEP não encontrado!"));
        EXPECT_FALSE(s.R_endereco2->Enabled());
        EXPECT_TRUE(s.Panel1->Visible());
        EXPECT_TRUE(s.b_confirmar->Enabled());
        EXPECT_TRUE(ui::testing::UserClick(*s.b_confirmar));
        return ui::mrNone;
    });
    // 3 means the postal code is unknown, and it takes the place of the situation's result: this
    // irregular registration would otherwise give 1. The register's address can still be
    // confirmed.
    EXPECT_EQ(resultado, 3);
    EXPECT_EQ(form->XMLCadastro.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(form->XMLCadastro.Numero, "1000");
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(SEFAZDialogoTest, WithoutAUsableReplyTheUserMayAskAgainOrLeave) {
    // Yes: the state list takes the focus and the dialog stays.
    dialogs.Answer(ui::mrYes);
    int resultado = Consulta("99999999000199", [&](TF_SEFAZ& s) {
        EXPECT_TRUE(s.Modal());
        EXPECT_TRUE(s.cmbUF->Focused());
        EXPECT_FALSE(s.Panel1->Visible());
        // After Yes the dialog is still open and waiting, so the handler has to close it itself.
        return ui::mrCancel;
    });
    EXPECT_EQ(resultado, -1);
    ASSERT_EQ(dialogs.Texts(), QStringList{"Deseja efetuar nova consulta?"});
    // Calls also records entries that carry no text, so the question is at index 1 there while it
    // is the only one in Texts.
    EXPECT_EQ(dialogs.Calls()[1].type, ui::mtConfirmation);

    // No: closed with Cancel.
    dialogs.ClearCalls();
    dialogs.Answer(ui::mrNo);
    resultado = Consulta("99999999000199", [&](TF_SEFAZ& s) {
        EXPECT_EQ(s.ModalResult(), ui::mrCancel);
        return ui::mrNone;
    });
    EXPECT_EQ(resultado, -1);
    EXPECT_EQ(form->ModalResult(), ui::mrCancel);
}

// The register answers with a regular registration, yet the result is 9 and not 0: the failing
// postal-code service decides. Unlike an unknown postal code, this leads to the question about a
// new lookup.
TEST_F(SEFAZDialogoTest, AFailingPostalCodeServiceIsNine) {
    Responde111(kCliente, "1");
    cep.Stop();
    dialogs.Answer(ui::mrNo);
    const int resultado = Consulta(kCliente, [&](TF_SEFAZ& s) {
        EXPECT_EQ(s.LProgresso->Caption(),
                  QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua "
                                 "conexão com a Internet e tente consultar novamente."));
        return ui::mrNone;
    });
    EXPECT_EQ(resultado, 9);
    EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja efetuar nova consulta?"});
}

TEST_F(SEFAZTest, AFailureOutsideTheConsultationItselfIsAFailedConnection) {
    Responde111(kCliente, "1");
    // The cache is read before any request, so losing its table stops the lookup early. The
    // manager has a good reply ready, which shows that the -1 comes from the database error alone,
    // caught inside the lookup.
    Sql("DROP TABLE VELDA.CACHE_CADASTRO");
    EXPECT_EQ(form->ConsultaCNPJ(1, kCliente, "SP"), -1);
    EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "");
    EXPECT_EQ(form->LProgresso->Caption(), QStringLiteral("Conexão com eDoc falhou"));
    EXPECT_TRUE(manager.Requisicoes().empty());
}

// ---- The NF-e component asking the state's authority ---------------------------------------------------

#include "platform/services/SefazServer.h"

namespace {

// Company 1 (in MS) on the in-process component: "nfeConfig.ini" beside the program points the authority's
// services at the stand-in, which holds the states' registers; the company's certificate is the one the
// stand-in lets in.
class SEFAZComponenteTest : public SEFAZDialogoTest {
  protected:
    // The configuration contains the server's own address, so it is written after the server has
    // started. The dialog fixture's SetUp runs first, as the form's folder and the connection are
    // needed here.
    void SetUp() override {
        SEFAZDialogoTest::SetUp();
        for (const services::SefazServer::Contribuinte& c : services::SefazServer::ContribuintesDemo())
            sefaz.AdicionaContribuinte(c);
        sefaz.Start();
        Configura(sefaz.Configuracao());
        hostdb::Binds binds{{"CAMINHO", sefaz.CertificadoCliente().arquivo},
                            {"SENHA", sefaz.CertificadoCliente().senha}};
        // Path and password go in as bind values, so no character in them can upset the statement.
        // There is no WHERE: every company is switched to the component.
        conexao->execute(
            "UPDATE VELDA_NFE.PARAMETROS SET MENSAGEIRO = 'N', CAMINHO_CERTIFICADO = :CAMINHO, "
            "SENHA_CERTIFICADO = :SENHA",
            binds);
        // Makes the change visible to other sessions and keeps it through a later rollback.
        conexao->commit();
    }
    void Configura(const QString& ini) {
        // The file is written anew each time, never added to, so calling this again fully replaces
        // the settings. The component takes them up at its next lookup, and the file is closed
        // when f goes out of scope.
        QFile f(pasta.filePath("nfeConfig.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini.toUtf8());
    }
    // The dialog for cnpj: the user picks the state and presses "Prosseguir"; an address offered is
    // confirmed, "Deseja efetuar nova consulta?" (when semResposta) answered No.
    int Prossegue(const QString& cnpj, const QString& uf, bool semResposta = false) {
        if (semResposta) dialogs.Answer(ui::mrNo);
        dialogs.OnModal("TF_SEFAZ", [&](ui::Form& f) {
            auto& s = static_cast<TF_SEFAZ&>(f);
            EXPECT_TRUE(ui::testing::UserSelectItem(*s.cmbUF, s.cmbUF->Items().indexOf(uf)));
            EXPECT_TRUE(ui::testing::UserClick(*s.cxButton1));
            // Copied right after the click, before confirming can change anything on the form.
            progresso = s.LProgresso->Caption();
            // The panel is visible only when an address is on offer. Without a usable reply the No
            // set above has already closed the dialog.
            if (s.Panel1->Visible()) { EXPECT_TRUE(ui::testing::UserClick(*s.b_confirmar)); }
            return ui::mrNone;
        });
        return form->ConsultaNovoCNPJ(1, cnpj);
    }
    QStringList Caminhos() {
        QStringList c;
        for (const services::HttpExchange& e : sefaz.Envelopes()) c << QString::fromStdString(e.path);
        return c;
    }
    services::SefazServer sefaz;
    QString progresso;  // the dialog's progress text once the lookup ended
};

}  // namespace

// Through the dialog: the state the user picks is asked at its own authority (the company is in MS), and
// the register's answer fills the record, the name and the address offered.
TEST_F(SEFAZComponenteTest, TheDialogAsksThePickedStatesAuthorityAndShowsTheRegistration) {
    // The number is given with its punctuation; the request body below carries only its digits.
    EXPECT_EQ(Prossegue("61.585.865/0001-51", "SP"), 0);
    EXPECT_EQ(Caminhos(), QStringList{"/nfe/sp/CadConsultaCadastro4"});
    const auto recebidas = sefaz.Recebidas();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(QString::fromStdString(recebidas[0].body),
              "<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
              "versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ>"
              "<UF>SP</UF><CNPJ>61585865000151</CNPJ></infCons></ConsCad>");
    // The certificate seen by the server proves that the path and password stored in PARAMETROS
    // were used for the connection.
    EXPECT_EQ(sefaz.Envelopes()[0].clientCertificateSubject, "/CN=EMPRESA DEMONSTRACAO LTDA:12345678000195");
    EXPECT_TRUE(manager.Requisicoes().empty());
    const TXMLCadastro& x = form->XMLCadastro;
    EXPECT_EQ(x.SituacaoRetorno, "111");
    EXPECT_EQ(x.MotivoRetorno, QStringLiteral("Consulta cadastro com uma ocorrência"));
    EXPECT_EQ(x.SituacaoCadastro, "1");
    EXPECT_EQ(x.Nome, "SUPERMERCADO BOA COMPRA LTDA");
    EXPECT_EQ(x.Fantasia, "BOA COMPRA");
    EXPECT_EQ(x.CNPJ, kCliente);
    EXPECT_EQ(x.IE, "110042490114");
    EXPECT_EQ(x.Endereco, "AVENIDA PAULISTA");
    EXPECT_EQ(x.Numero, "1000");
    EXPECT_EQ(x.Cidade, "SAO PAULO");
    EXPECT_EQ(x.CEP, "01310-100");
    EXPECT_EQ(x.UF, "SP");
    EXPECT_EQ(x.RegimeApuracao, QStringLiteral("NORMAL - REGIME PERIÓDICO DE APURAÇÃO"));
    EXPECT_EQ(x.CNAE, "4711302");
    EXPECT_EQ(form->L_nome->Caption(), "SUPERMERCADO BOA COMPRA LTDA");
    EXPECT_EQ(form->R_endereco1->Caption(), "AVENIDA PAULISTA 1000 BELA VISTA SAO PAULO-SP");
    EXPECT_EQ(form->ModalResult(), ui::mrOk);
    // The reply is kept for a day like the manager's.
    EXPECT_EQ(LinhasCache(), 1);
    // The second round is answered from the cache, so the server still counts one envelope while
    // the dialog ends just as before.
    EXPECT_EQ(Prossegue("61.585.865/0001-51", "SP"), 0);
    EXPECT_EQ(sefaz.Envelopes().size(), 1u);
}

// Each answer of the register, through the dialog: the result, the progress text and whether the user is
// asked to consult again. A registration is offered for confirmation whatever its situation; the postal
// code of the demo's register that the postal-code stand-in does not know ends in 3.
TEST_F(SEFAZComponenteTest, EachAnswerOfTheRegisterEndsTheDialogAsTheLookupReadsIt) {
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, CGC, INSCRICAO_ESTADUAL, TIPO_PESSOA) "
        "VALUES (10, '33.041.260/0652-90', '635.016.480.125', 'J')");
    // CURRVAL in the same statement gives the number NEXTVAL has just drawn, so both columns hold
    // the same value without a fixed number that might already be taken.
    Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES "
        "(VELDA_FIN.SQ_CIDADE.NEXTVAL, VELDA_FIN.SQ_CIDADE.CURRVAL, 'CAMPINAS', 'SP', 3509502)");
    const QString confirmar = QStringLiteral("Escolha o endereço e clique em \"Confirmar\".");
    const QString semCep = QStringLiteral("CEP não encontrado!");
    // Read resultado together with progresso: 3 goes with the unknown postal code both for the
    // registration not enabled and for the regular one among several. A state without its own
    // authority, such as SC, goes to the shared path "svrs".
    struct Caso {
        const char* nome;
        QString cnpj, uf;
        int resultado;
        QString progresso;
        QString ie, cSit, cidade;  // the registration taken
        QString caminho;
    } casos[] = {
        {"regular", "61585865000151", "SP", 0, confirmar, "110042490114", "1", "SAO PAULO",
         "/nfe/sp/CadConsultaCadastro4"},
        {"not enabled", "04252011000110", "SP", 3, semCep, "244003360110", "0", "SAO PAULO",
         "/nfe/sp/CadConsultaCadastro4"},
        // The first registration is inactive, the customer's own (its city by the IBGE code) is regular.
        {"several registrations", "33041260065290", "SP", 3, semCep, "635016480125", "1", "CAMPINAS",
         "/nfe/sp/CadConsultaCadastro4"},
        {"not registered in the state", "61585865000151", "PR", -1,
         QStringLiteral("Retorno: 259 - Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"),
         "", "", "", "/nfe/pr/CadConsultaCadastro4"},
        {"a state on the shared authority", "61585865000151", "SC", -1,
         QStringLiteral("Retorno: 259 - Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"),
         "", "", "", "/nfe/svrs/CadConsultaCadastro4"},
        {"a CNPJ whose check digit fails", "61585865000152", "SP", -1,
         QStringLiteral("Retorno: 258 - Rejeição: CNPJ da consulta inválido"), "", "", "",
         "/nfe/sp/CadConsultaCadastro4"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cache, received requests and dialog calls start empty for each case, so that the single
        // path, the question and the one cached row below belong to this case alone.
        Sql("DELETE FROM VELDA.CACHE_CADASTRO");
        sefaz.LimpaRecebidas();
        dialogs.ClearCalls();
        // A negative result is the one on which the dialog asks about a new lookup, so only then
        // is a No made ready.
        EXPECT_EQ(Prossegue(c.cnpj, c.uf, c.resultado < 0), c.resultado);
        EXPECT_EQ(progresso, c.progresso);
        EXPECT_EQ(form->XMLCadastro.IE, c.ie);
        EXPECT_EQ(form->XMLCadastro.SituacaoCadastro, c.cSit);
        EXPECT_EQ(form->XMLCadastro.Cidade, c.cidade);
        EXPECT_EQ(Caminhos(), QStringList{c.caminho});
        EXPECT_EQ(dialogs.Texts(),
                  c.resultado < 0 ? QStringList{"Deseja efetuar nova consulta?"} : QStringList{});
        EXPECT_EQ(form->ModalResult(), c.resultado < 0 ? ui::mrCancel : ui::mrOk);
        // A reply of the register is kept, a refusal too (it has its status).
        EXPECT_EQ(LinhasCache(), 1);
    }
}

// No answer from the authority ends on the lookup's failure path: -1 with the component's text, nothing
// cached, the user asked to consult again; the certificate's password in no text.
TEST_F(SEFAZComponenteTest, NoAnswerFromTheAuthorityIsAFailedLookup) {
    // The component names the full path of its file in the reason for a missing address, so the
    // expected text is built from it.
    const QString ini = pasta.filePath("nfeConfig.ini");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString motivo;  // the start of the reason
        bool enviada;    // the request reached the authority
    } casos[] = {
        {"SOAP fault",
         [&] { sefaz.DefineFalhaServico("CadConsultaCadastro4", services::SefazServer::Falha::SoapFault); },
         "Falha na comunicação com a SEFAZ: SOAP Fault soap:Receiver: Server was unable to process request.",
         true},
        {"no reply within the time-out",
         [&] {
             // The installation's time-out, lowered.
             Configura(sefaz.Configuracao() + "TempoLimite=300\r\n");
             // The server takes the request and stays silent. It therefore counts as sent,
             // although the lookup fails.
             sefaz.DefineFalhaServico("CadConsultaCadastro4", services::SefazServer::Falha::SemResposta);
         },
         "Falha na comunicação com a SEFAZ: sem resposta em 300 ms (CadConsultaCadastro4: ", true},
        {"no address for the state's authority",
         [&] {
             Configura(sefaz.Configuracao().remove("CadConsultaCadastro4=" + sefaz.Url() +
                                                   "/nfe/sp/CadConsultaCadastro4\r\n"));
         },
         "Endereço do serviço CadConsultaCadastro4 da SEFAZ não configurado (seção [SEFAZ-SP-Homologacao], "
         "chave CadConsultaCadastro4 de " +
             ini + ").",
         false},
        {"the authority's certificate not trusted",
         [&] { Configura(sefaz.Configuracao().replace(sefaz.CertificadoAutoridade(), "")); },
         "Falha na comunicação com a SEFAZ: certificado do servidor não reconhecido (CadConsultaCadastro4: ",
         false},
        {"the certificate's password wrong",
         [&] { Sql("UPDATE VELDA_NFE.PARAMETROS SET SENHA_CERTIFICADO = 'outra'"); },
         "Não foi possível abrir o certificado digital: senha inválida.", false},
    };
    // Each case spoils one thing, looks up and puts everything back at the end, so that the next
    // one fails for its own cause only. No case leaves a cached row, so each lookup really goes to
    // the component.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sefaz.LimpaRecebidas();
        dialogs.ClearCalls();
        c.prepara();
        EXPECT_EQ(Prossegue(kCliente, "SP", true), -1);
        EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "");
        EXPECT_EQ(form->XMLCadastro.XML, "");
        EXPECT_TRUE(form->XMLCadastro.MotivoRetorno.startsWith(c.motivo))
            << form->XMLCadastro.MotivoRetorno.toStdString();
        // The two blanks are right: the status between "Retorno:" and the dash is empty.
        EXPECT_EQ(progresso, "Retorno:  - " + form->XMLCadastro.MotivoRetorno);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja efetuar nova consulta?"});
        EXPECT_EQ(form->ModalResult(), ui::mrCancel);
        // An envelope is counted only once it has reached the authority. A missing address, a
        // server certificate not accepted or a client certificate that cannot be opened stops the
        // lookup before that.
        EXPECT_EQ(sefaz.Envelopes().size(), c.enviada ? 1u : 0u);
        for (const QString& texto : {form->XMLCadastro.MotivoRetorno, progresso}) {
            // Both the valid password and the wrong one set by the last case must stay out of what
            // the user reads.
            EXPECT_FALSE(texto.contains(sefaz.CertificadoCliente().senha));
            EXPECT_FALSE(texto.contains("outra"));
        }
        EXPECT_EQ(LinhasCache(), 0);
        // Puts back the three things a case may have changed: the server's fault, the
        // configuration file and the certificate's password.
        sefaz.DefineFalhaServico("CadConsultaCadastro4", services::SefazServer::Falha::Nenhuma);
        Configura(sefaz.Configuracao());
        hostdb::Binds binds{{"SENHA", sefaz.CertificadoCliente().senha}};
        conexao->execute("UPDATE VELDA_NFE.PARAMETROS SET SENHA_CERTIFICADO = :SENHA", binds);
        conexao->commit();
    }
    // Mended, the same lookup goes through.
    EXPECT_EQ(Prossegue(kCliente, "SP"), 0);
    EXPECT_EQ(form->XMLCadastro.SituacaoRetorno, "111") << form->XMLCadastro.MotivoRetorno.toStdString();
}
