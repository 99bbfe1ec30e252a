// The document-manager stand-in's register consultation: authentication and headers, replies chosen
// by the CNPJ consulted, error statuses and a reply that never comes.

#include <gtest/gtest.h>

#include "platform/net/Http.h"
#include "platform/services/EdocManagerServer.h"

using services::EdocManagerServer;

namespace {

// GoogleTest builds a new fixture for each test, so replies set up and requests recorded in one
// test never reach the next. The credentials given before Start are the ones Consulta sends by
// default.
class EdocManagerServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager.SetCredenciais("edoc", "s3nha");
        manager.Start();
    }
    // Sends one consult and blocks until it is answered or `tempoMs` runs out, which throws
    // net::ENetError. `comCabecalhos` false leaves out all the headers, Authorization included,
    // while a different `senha` keeps them and spoils only the password. `cnpj` goes into the URL
    // as given, so pass bare digits.
    net::HttpResponse Consulta(const QString& cnpj, bool comCabecalhos = true,
                               const QByteArray& senha = "s3nha", int tempoMs = 5000) {
        net::HttpRequest request;
        request.url = manager.BaseUrl() +
                      "/ManagerAPIWeb/nfe/conscad?grupo=G%201&cnpj=11222333000181&CNPJConsCad=" + cnpj +
                      "&UF=SP";
        request.timeoutMs = tempoMs;
        if (comCabecalhos) {
            request.headers = {{"encode", "true"}, {"cnpj", "11222333000181"}, {"grupo", "G 1"}};
            // The base64 covers user and password joined by the colon; the word Basic stays
            // outside it, as the HTTP scheme demands.
            request.headers.append({"Authorization", "Basic " + ("edoc:" + senha).toBase64()});
        }
        return net::HttpClient().Execute(request);
    }
    EdocManagerServer manager;
};

}  // namespace

TEST_F(EdocManagerServerTest, AnswersTheReplySetUpForTheCnpjAndRecordsTheRequest) {
    EdocManagerServer::Cadastro c;
    c.IE = "110042490114";
    c.CNPJ = "61585865000151";
    c.UF = "SP";
    c.xNome = "A & B";
    // The reply is set up under the punctuated CNPJ and asked for below with bare digits: both
    // forms must lead to the same reply.
    manager.Responde("61.585.865/0001-51",
                     EdocManagerServer::RespostaCadastro("111", "ok", "SP", c.CNPJ, {c}));

    const net::HttpResponse r = Consulta("61585865000151");
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.contains("<cStat>111</cStat>"));
    EXPECT_TRUE(r.body.contains("<xNome>A &amp; B</xNome>"));
    // No town was set on `c`, and the element is still written, empty.
    EXPECT_TRUE(r.body.contains("<xMun></xMun>"));

    const auto reqs = manager.Requisicoes();
    // ASSERT rather than EXPECT: with no request recorded, the indexing below would read past the
    // end.
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].path, EdocManagerServer::kPathConsCad);
    // The URL carried G%201, so the recorded query holds decoded values.
    EXPECT_EQ(reqs[0].query.find("grupo")->second, "G 1");
    EXPECT_EQ(reqs[0].query.find("CNPJConsCad")->second, "61585865000151");
    EXPECT_EQ(reqs[0].encode, "true");
    EXPECT_EQ(reqs[0].usuario, "edoc");
    EXPECT_TRUE(reqs[0].senhaConfere);
}

TEST_F(EdocManagerServerTest, WithoutTheHeadersOrTheRightPasswordTheAnswerIs401) {
    EXPECT_EQ(Consulta("61585865000151", false).status, 401);
    EXPECT_EQ(Consulta("61585865000151", true, "outra").status, 401);
    const auto reqs = manager.Requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    // Refused requests are recorded too. `autenticado` tells whether credentials came at all and
    // `senhaConfere` whether the password was right, so the second request has the first flag true
    // and the other false.
    EXPECT_FALSE(reqs[0].autenticado);
    EXPECT_TRUE(reqs[1].autenticado);
    EXPECT_FALSE(reqs[1].senhaConfere);
}

TEST_F(EdocManagerServerTest, UnknownCnpjGets259AndErrorsAndSilenceAreAnswersToo) {
    // Nothing was set up for this CNPJ, so the manager's default reply answers.
    EXPECT_TRUE(Consulta("99999999000199").body.contains("<cStat>259</cStat>"));

    manager.RespondeStatus("12345678000195", 500, "erro interno");
    const net::HttpResponse r = Consulta("12345678000195");
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "erro interno");

    // Set for the same CNPJ as the 500 above, this takes its place. The client has to wait out its
    // whole timeout here, hence 200 ms instead of the usual 5000.
    manager.NaoResponde("12345678000195");
    EXPECT_THROW(Consulta("12345678000195", true, "s3nha", 200), net::ENetError);

    EXPECT_EQ(EdocManagerServer::RespostaExcecao("Falha"), "EspdManNFeException|Falha;");
}

// ---- The ManagerAPIWeb calls of the e-Doc manager screen ----

namespace {

// Here the login travels in a cookie instead of headers. The two documents share batch 7 but
// differ in key and situation, so a filter by batch finds both and a filter by key just one.
class EdocManagerApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        manager.SetLogin("11222333000181", "G1", "edoc", "s3nha");
        EdocManagerServer::Documento a;
        a.campos = {{"chave", "K1"}, {"lote", "7"}, {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                    {"xmotivo", "Autorizado"}, {"nnf", "10"}, {"xml", "<nfeProc/>"}};
        EdocManagerServer::Documento b;
        b.campos = {{"chave", "K2"}, {"lote", "7"}, {"situacao", "REJEITADA"}, {"cstat", "539"},
                    {"xmotivo", "Duplicidade"}, {"nnf", "11"}};
        manager.AdicionaDocumento("nfe", a);
        manager.AdicionaDocumento("nfe", b);
        manager.Start();
    }
    // `caminho` brings its own query string. The cookie's company, group and user repeat those of
    // SetLogin, so a changed `senha` is the one thing that can make the login fail.
    net::HttpResponse Pede(const QString& caminho, const QByteArray& senha = "s3nha", const QByteArray& corpo = {}) {
        net::HttpRequest r;
        r.url = manager.BaseUrl() + caminho;
        r.timeoutMs = 5000;
        r.headers.append(qMakePair(QByteArray("Cookie"), "ManagerAPIWeb=cnpj=11222333000181&grupo=G1&usuario=edoc&senha=" + senha + ";"));
        // A body turns the request into a form POST; without one it keeps the default method of
        // HttpRequest.
        if (!corpo.isEmpty()) {
            r.method = "POST";
            r.body = corpo;
            r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
        }
        return net::HttpClient().Execute(r);
    }
    EdocManagerServer manager;
};

}  // namespace

TEST_F(EdocManagerApiTest, ConsultaAnswersTheFieldsOfCamposForTheFilter) {
    // Columns follow the order of Campos, not that of the stored fields, and some go by another
    // name: motivo reads xmotivo and numero reads nnf. Rows are parted by CRLF, with none after
    // the last.
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave,cstat,motivo,situacao,numero&Filtro=lote=7").Text(),
              "K1|100|Autorizado|AUTORIZADA|10\r\nK2|539|Duplicidade|REJEITADA|11");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/consulta?limite=1&Campos=chave,situacao&Filtro=chave=K2").Text(), "K2|REJEITADA");
    // A filter that matches nothing is answered with this sentence, not with an empty body.
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave&Filtro=chave=K9").Text(), "Nenhum registro encontrado");
    const auto r = manager.Requisicoes().back();
    EXPECT_EQ(r.cookieUsuario, "edoc");
    EXPECT_TRUE(r.cookieSenhaConfere);
}

TEST_F(EdocManagerApiTest, AWrongLoginGetsTheExceptionLineAndThePasswordIsNotKept) {
    const QString resposta = Pede("/ManagerAPIWeb/nfe/status", "errada").Text();
    EXPECT_TRUE(resposta.startsWith("EXCEPTION|EspdManLoginException|"));
    EXPECT_FALSE(manager.Requisicoes().back().cookieSenhaConfere);
}

// The steps build on each other: K1's XML is read before K1 is discarded, and the mode set to EPEC
// is what the last status reply shows.
TEST_F(EdocManagerApiTest, XmlDiscardModeAndScriptedReplies) {
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/xml?ChaveNota=K1").Text(), "<nfeProc/>");
    EXPECT_TRUE(Pede("/ManagerAPIWeb/nfe/xml?ChaveNota=K9").Text().startsWith("EXCEPTION|"));
    EXPECT_TRUE(Pede("/ManagerAPIWeb/nfe/descarta", "s3nha", "chaveNota=K1").Text().startsWith("OK|"));
    EXPECT_EQ(manager.Requisicoes().back().Campo("chaveNota"), "K1");
    // K1 was added first, so it is at index 0. Discarding marks the document and keeps it in the
    // list, yet the consult that follows no longer finds it.
    EXPECT_TRUE(manager.Documentos("nfe").at(0).descartado);
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/consulta?Campos=chave&Filtro=chave=K1").Text(), "Nenhum registro encontrado");

    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/modo?Modo=EPEC").Text(), "OK|Modo de operação alterado para EPEC");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/modo?getconfig").Text(), "ModoOperacao=EPEC\r\nNumeroAutomatico=0\r\n");
    manager.SetVencimentoCertificado("nfe", "31/12/2026 10:00:00");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/modo?GETVENCIMENTOCERTIFICADO&Grupo=G1&CNPJ=1").Text(), "31/12/2026 10:00:00");

    // A reply scripted for a path goes before the manager's own. The 500 then replaces this text,
    // and clearing the path brings back the built-in status.
    manager.RespondeCaminho("/ManagerAPIWeb/nfe/status", "EXCEPTION|E|parado");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/status").Text(), "EXCEPTION|E|parado");
    manager.RespondeCaminhoStatus("/ManagerAPIWeb/nfe/status", 500, "falhou");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/status").status, 500);
    manager.LimpaRespostaCaminho("/ManagerAPIWeb/nfe/status");
    EXPECT_TRUE(Pede("/ManagerAPIWeb/nfe/status").Text().contains("MODOATUAL=EPEC"));
}

// Drawing from a series shared with the authority (as the demo's manager does, seeded past the installation's
// stored protocols), each protocol the manager gives itself is its kind's three digits and the last twelve of
// the series' next number; unset again, its own count goes on from where it was.
TEST_F(EdocManagerApiTest, ProtocolsDrawnFromASharedSeriesKeepTheirKindAndNeverRepeat) {
    EdocManagerServer::Documento m;
    m.campos = {{"chave", "M1"}, {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"nnf", "5"}};
    manager.AdicionaDocumento("mdfe", m);
    // The lambda increments before returning, so the first number drawn ends in 102: its last
    // twelve digits, 260000960102, after the kind's 950 give 950260000960102. The next two calls
    // draw 103 and 104 from the same series, whatever their kind.
    long long ultimo = 135260000960101LL;
    manager.SetProtocolos([&ultimo] { return ++ultimo; });
    EXPECT_EQ(Pede("/ManagerAPIWeb/mdfe/encerra", "s3nha", "ChaveNota=M1").Text(),
              "950260000960102|135|Evento registrado e vinculado a MDF-e");
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/inutiliza", "s3nha", "Serie=1&NumeroInicial=20&NumeroFinal=21").Text(),
              "150260000960103|102|Inutilizacao de numero homologado");
    EXPECT_EQ(Pede("/ManagerAPIWeb/mdfe/cancela", "s3nha", "ChaveNota=M1").Text(),
              "135260000960104|135|Evento registrado e vinculado a MDF-e");
    // An empty function unsets the series. The manager's own count had not moved during the three
    // draws, so it begins at 1. This also drops the reference to `ultimo`, a local that dies
    // before the manager does.
    manager.SetProtocolos({});
    EXPECT_EQ(Pede("/ManagerAPIWeb/nfe/inutiliza", "s3nha", "Serie=1&NumeroInicial=22&NumeroFinal=22").Text(),
              "150260000000001|102|Inutilizacao de numero homologado");
}
