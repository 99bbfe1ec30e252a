/*
 * Runs LocalServer against real HTTP requests and checks both ends of each exchange. A handler
 * given to Start fills in the reply on the HttpExchange it receives: status, headers, body or
 * chunks, a delay, or a dropped connection. The client side checks what arrives or which transport
 * failure it ends in, while Received gives back the exchanges as the server kept them, reply
 * included. The tests start the server before asking it for a Url.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/net/Http.h"
#include "platform/services/LocalServer.h"

using services::HttpExchange;
using services::LocalServer;

namespace {

net::HttpResponse Get(const QString& url, const net::HttpHeaders& headers = {}) {
    net::HttpClient client;
    return client.Get(url, headers);
}

// The transport failure a request ends in.
net::ENetError ErrorOf(const net::HttpRequest& request) {
    // The response itself is thrown away, as the callers want the failure. Just ENetError is
    // caught; another exception would go up and fail the test.
    try {
        net::HttpClient().Execute(request);
    } catch (const net::ENetError& e) {
        return e;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so a placeholder error
    // still has to be returned.
    ADD_FAILURE() << "answered";
    return net::ENetError(0, QString());
}

// For tests that need the kind of failure but not the curl code.
net::NetFailure FailureOf(const net::HttpRequest& request) {
    return ErrorOf(request).Failure();
}

}  // namespace

TEST(LocalServer, HandlerSeesPathDecodedQueryAndHeaders) {
    LocalServer server;
    server.Start([](HttpExchange& exchange) { exchange.answer = "ok"; });
    // The document manager's consult, as the manager screen asks it.
    const QString target = QStringLiteral(
        "/ManagerAPIWeb/nfe/"
        "consulta?limite=1&Campos=nprotenvio,chave,cstat&Filtro=chave="
        "35190000000000000000550010000000011000000010"
        "&Texto=S%C3%A3o+Jos%C3%A9%26Cia&vazio");
    Get(server.Url(target), {{"Cookie", "ManagerAPIWeb=cnpj=1&grupo=2&usuario=u&senha=s;"}});

    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    const HttpExchange& e = received[0];
    EXPECT_EQ(e.method, "GET");
    EXPECT_EQ(e.path, "/ManagerAPIWeb/nfe/consulta");
    // The target is kept as it was sent, escapes included; decoding happens in Query.
    EXPECT_EQ(e.target, target.toStdString());
    EXPECT_EQ(e.Query("limite"), "1");
    EXPECT_EQ(e.Query("Campos"), "nprotenvio,chave,cstat");
    // The value has an equals sign of its own: the split is at the first one, and the rest belongs
    // to the value.
    EXPECT_EQ(e.Query("Filtro"), "chave=35190000000000000000550010000000011000000010");
    // Splitting comes before decoding: were %26 turned into & first, Cia would become a parameter
    // of its own. The plus signs become spaces.
    EXPECT_EQ(e.Query("Texto"), "São José&Cia");
    EXPECT_TRUE(e.HasQuery("vazio"));
    EXPECT_EQ(e.Query("vazio"), "");
    EXPECT_FALSE(e.HasQuery("campos"));  // names are exact
    // Sent as Cookie and asked for as cookie: header names match in any case, unlike the query
    // names above.
    EXPECT_EQ(e.Header("cookie"), "ManagerAPIWeb=cnpj=1&grupo=2&usuario=u&senha=s;");
    EXPECT_EQ(e.answer, "ok");  // the reply is kept with the request
}

TEST(LocalServer, FormBodyIsKeptAndDecodedByField) {
    LocalServer server;
    // Echoes the decoded field, so the reply shows what the handler saw. `arquivo` comes twice in
    // the body, and FormField gives the first.
    server.Start([](HttpExchange& exchange) { exchange.answer = exchange.FormField("arquivo"); });
    net::HttpClient client;
    const QByteArray body = "arquivo=formato%3Dtx2%0D%0AINCLUIR&Grupo=G+1&arquivo=segundo";
    const auto response =
        client.Post(server.Url("/ManagerAPIWeb/nfe/envia"), body, "application/x-www-form-urlencoded");

    EXPECT_EQ(response.body, "formato=tx2\r\nINCLUIR");
    const HttpExchange e = server.Received().at(0);
    EXPECT_EQ(e.method, "POST");
    EXPECT_EQ(e.body, body.toStdString());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"arquivo", "formato=tx2\r\nINCLUIR"}, {"Grupo", "G 1"}, {"arquivo", "segundo"}};
    // FormFields keeps repeated names, in the order sent.
    EXPECT_EQ(e.FormFields(), expected);
    EXPECT_EQ(e.FormField("Grupo"), "G 1");
    EXPECT_EQ(e.FormField("nada"), "");
}

// A batch of fifty notes is a form body of some hundred kilobytes: it arrives whole.
TEST(LocalServer, ALargeFormBodyArrivesWhole) {
    LocalServer server;
    server.Start([](HttpExchange& exchange) { exchange.answer = std::to_string(exchange.FormField("arquivo").size()); });
    // 25 characters encoded, 19 once decoded, as %3D, %0D and %0A shrink to one each. Ten thousand
    // lines make a body of 250008 bytes and a field of 190000, the number the handler answers.
    const QByteArray linha = "vProd_W07%3D1000.00%0D%0A";
    QByteArray body = "arquivo=";
    for (int i = 0; i < 10000; ++i) body += linha;
    net::HttpClient client;
    const auto response =
        client.Post(server.Url("/ManagerAPIWeb/nfe/envia"), body, "application/x-www-form-urlencoded");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, QByteArray::number(10000 * 19));
}

TEST(LocalServer, ReplyStatusHeadersAndBodyAreTheHandlers) {
    LocalServer server;
    server.Start([](HttpExchange& exchange) {
        if (exchange.path == "/antigo") {
            exchange.Redirect(302, "/novo");
            exchange.AddHeader("Set-Cookie", "a=1");
            exchange.AddHeader("Set-Cookie", "b=2");
            exchange.answer = "movido";
        } else {
            exchange.status = 422;
            exchange.contentType = "text/plain; charset=ISO-8859-1";
            // The two escapes are single ISO-8859-1 bytes and not valid UTF-8, so the body must
            // pass through without conversion.
            exchange.answer = "Exce\xe7\xe3o";
        }
    });

    const auto moved = Get(server.Url("/antigo"));
    // The client hands back the 302 itself instead of going on to /novo.
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.Header("Location"), "/novo");
    EXPECT_EQ(moved.body, "movido");
    QList<QByteArray> cookies;
    // Walks the whole header list because both Set-Cookie lines must arrive apart and in order.
    for (const auto& [name, value] : moved.headers)
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0) cookies << value;
    EXPECT_EQ(cookies, (QList<QByteArray>{"a=1", "b=2"}));

    const auto failed = Get(server.Url("/erro"));
    EXPECT_EQ(failed.status, 422);
    EXPECT_EQ(failed.Header("Content-Type"), "text/plain; charset=ISO-8859-1");
    EXPECT_EQ(failed.body, QByteArray("Exce\xe7\xe3o"));
}

TEST(LocalServer, ChunkedReplyArrivesWhole) {
    LocalServer server;
    server.Start([](HttpExchange& exchange) {
        // Chunks take the place of `answer`. The last is longer than 64 KiB, so the reply does not
        // hang on small pieces alone.
        exchange.chunks = {"linha 1|A\n", "linha 2|B\n", std::string(70000, 'x')};
    });
    const auto response = Get(server.Url("/lote"));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.Header("Transfer-Encoding"), "chunked");
    EXPECT_EQ(response.body, QByteArray("linha 1|A\nlinha 2|B\n") + QByteArray(70000, 'x'));
}

TEST(LocalServer, DroppedConnectionsAreTransportFailures) {
    LocalServer server;
    server.Start([](HttpExchange& exchange) {
        exchange.answer = exchange.path == "/curta" ? "x" : "uma resposta que não chega inteira";
        if (exchange.path == "/em-partes") exchange.chunks = {"linha 1\n", "linha 2\n", "linha 3\n"};
        // /antes closes without a reply; the other three paths are cut midway through the body.
        exchange.drop =
            exchange.path == "/antes" ? HttpExchange::Drop::BeforeReply : HttpExchange::Drop::MidBody;
    });
    net::HttpRequest request;
    request.url = server.Url("/antes");
    net::ENetError error = ErrorOf(request);
    EXPECT_EQ(error.Failure(), net::NetFailure::ConnectionLost);
    EXPECT_EQ(error.CurlCode(), 52);  // CURLE_GOT_NOTHING: not one byte came back
    request.url = server.Url("/meio");
    error = ErrorOf(request);
    EXPECT_EQ(error.Failure(), net::NetFailure::ConnectionLost);
    EXPECT_EQ(error.CurlCode(), 18);  // CURLE_PARTIAL_FILE: the body was cut
    // A one-byte body and a chunked reply are cut as well.
    for (const char* path : {"/curta", "/em-partes"}) {
        request.url = server.Url(QString::fromLatin1(path));
        EXPECT_EQ(FailureOf(request), net::NetFailure::ConnectionLost) << path;
    }
    // Dropped exchanges are recorded as well: /antes, /meio, /curta and /em-partes.
    EXPECT_EQ(server.Received().size(), 4u);
}

TEST(LocalServer, DelayedReplyOutlastsALoweredTimeoutAndStopCutsItShort) {
    QElapsedTimer clock;
    clock.start();
    {
        // The inner block ends the server's life before the clock is read, so the time its
        // destruction takes is measured too. Waiting out the delay would cost 300 seconds against
        // the 5 allowed.
        LocalServer server;
        server.Start([](HttpExchange& exchange) {
            exchange.delay = std::chrono::minutes(5);
            exchange.answer = "tarde demais";
        });
        net::HttpRequest request;
        request.url = server.Url("/lento");
        request.timeoutMs = 100;
        EXPECT_EQ(FailureOf(request), net::NetFailure::TimedOut);
    }
    EXPECT_LT(clock.elapsed(), 5000);  // the stopped server did not sit out its delay
}

TEST(LocalServer, ReceivedSurvivesStopAndCanBeCleared) {
    LocalServer server;
    server.Start([](HttpExchange& exchange) { exchange.answer = exchange.method; });
    net::HttpRequest request;
    request.method = "PATCH";
    request.url = server.Url("/r");
    request.body = "{}";
    EXPECT_EQ(net::HttpClient().Execute(request).body, "PATCH");
    // Taken while the server runs, for the request made after Stop.
    const QString url = server.Url("/r");
    server.Stop();
    EXPECT_FALSE(server.Running());
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0].body, "{}");
    server.ClearReceived();
    EXPECT_TRUE(server.Received().empty());
    net::HttpRequest again;
    again.url = url;
    // Refused, not timed out: nothing listens on the port any more.
    EXPECT_EQ(FailureOf(again), net::NetFailure::ConnectionRefused);
}
