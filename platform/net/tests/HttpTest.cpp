/*
 * Drives net::HttpClient against a Peer on loopback, so both ends of an exchange can be checked:
 * what the client returned or threw, and what the server recorded. In most tests a handler fills
 * the HttpExchange with a status, headers, an answer, a redirect, a delay or a drop, a request is
 * executed against the peer's URL, and then the response, Received() or the captured log entries
 * are compared. FailureOf turns a thrown ENetError into a value so that kinds of failure can be
 * compared in tables. The TLS tests create their keys and certificates with OpenSSL at run time,
 * while the masking and charset functions are called directly.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "Peer.h"
#include "platform/net/Http.h"

using net::HttpClient;
using net::HttpRequest;
using net::NetFailure;

namespace {

// The separators are fixed, so a request without a body leaves a trailing space: GET on /r gives
// "GET /r ".
std::string Echo(const HttpExchange& e) {
    return e.method + " " + e.path + " " + e.body;
}

// Asks for a port on every call, so two calls may give different URLs; a test that looks for the
// URL in a message must keep the string it used.
QString ClosedUrl(const QString& path = QStringLiteral("/x")) {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(services::ClosedLoopbackPort()).arg(path);
}

// The failure a request ends in; Other with "no failure" in the message when it got an answer.
net::ENetError FailureOf(const HttpRequest& request) {
    // The temporary client has no log callback or other setting, so the outcome depends on the
    // request alone.
    try {
        HttpClient().Execute(request);
    } catch (const net::ENetError& e) {
        return e;
    }
    // An unexpected answer does not stop the test here; it is the caller's comparison of Failure()
    // or Message() that then fails.
    return net::ENetError(0, QStringLiteral("no failure"));
}

}  // namespace

TEST(HttpClient, SendsExactRequestAndReadsTheAnswer) {
    Peer server([](HttpExchange& e) {
        e.status = 201;
        e.AddHeader("X-Reply", "sim");
        e.contentType = "application/json";
        e.answer = "{\"ok\":true}";
    });
    HttpClient client;
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/api/boletos?conta=12");
    request.headers = {{"Content-Type", "application/json"}, {"cnpj-sh", "0001"}};
    request.body = "{\"TituloValor\":10.5}";

    const auto response = client.Execute(request);

    EXPECT_EQ(response.status, 201);
    // Sent as X-Reply and read as x-reply: the lookup ignores case.
    EXPECT_EQ(response.Header("x-reply"), "sim");
    EXPECT_EQ(response.body, "{\"ok\":true}");
    // Checked with 201, so Ok() may not be a plain comparison with 200.
    EXPECT_TRUE(response.Ok());
    EXPECT_EQ(response.url, request.url);
    EXPECT_EQ(response.redirects, 0);
    const auto received = server.Received();
    // ASSERT, because the lines below index received[0], which must exist.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    // The query is split off on the receiving side: the path ends at /api/boletos and conta is
    // read on its own.
    EXPECT_EQ(received[0].path, "/api/boletos");
    EXPECT_EQ(received[0].Query("conta"), "12");
    EXPECT_EQ(received[0].body, "{\"TituloValor\":10.5}");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("cnpj-sh"), "0001");
    // A client that announces its body with Expect: 100-continue may wait for an interim reply
    // before sending it; the empty value shows that no such announcement went out.
    EXPECT_EQ(received[0].Header("Expect"), "");
}

// Covers methods with and without a body through one echo handler. The lower-case "get" must reach
// the peer as GET, since HTTP method names are case-sensitive.
TEST(HttpClient, MethodsCarryTheirBody) {
    Peer server([](HttpExchange& e) { e.answer = Echo(e); });
    struct Case {
        QByteArray method;
        QByteArray body;
        std::string expected;
    } cases[] = {
        {"GET", "", "GET /r "},       {"get", "", "GET /r "},       {"POST", "", "POST /r "},
        {"PUT", "a=1", "PUT /r a=1"}, {"DELETE", "", "DELETE /r "}, {"PATCH", "{}", "PATCH /r {}"},
    };
    HttpClient client;
    for (const auto& c : cases) {
        HttpRequest request;
        request.method = c.method;
        request.url = server.Url("/r");
        request.body = c.body;
        EXPECT_EQ(client.Execute(request).body.toStdString(), c.expected) << c.method.constData();
    }
}

TEST(HttpClient, RequestWithoutBodyOrTypeSendsNoContentType) {
    // The answer is the Content-Type the peer saw, so an empty response body means that none
    // arrived.
    Peer server([](HttpExchange& e) { e.answer = e.Header("Content-Type"); });
    HttpClient client;
    for (const QByteArray method : {"POST", "PUT", "DELETE", "PATCH"}) {
        HttpRequest request;
        request.method = method;
        request.url = server.Url("/vazio");
        EXPECT_EQ(client.Execute(request).body, "") << method.constData();
    }
    // A type the caller gives still goes out, body or not.
    HttpRequest typed;
    typed.method = "POST";
    typed.url = server.Url("/vazio");
    typed.headers = {{"Content-Type", "application/json"}};
    EXPECT_EQ(client.Execute(typed).body, "application/json");
    // Post takes the type as an argument of its own, and it must go out even though the body is
    // empty.
    EXPECT_EQ(client.Post(server.Url("/f"), "", "application/x-www-form-urlencoded").body,
              "application/x-www-form-urlencoded");
}

// The status decides nothing about exceptions: 404 and 500 come back as ordinary responses with
// their body, and the caller has to look at Ok() or status. Only a request that got no complete
// answer throws.
TEST(HttpClient, ErrorStatusIsAnAnswerNotAnException) {
    Peer server([](HttpExchange& e) {
        e.status = e.path == "/missing" ? 404 : 500;
        e.answer = "falhou";
    });
    HttpClient client;
    // std::pair deduces const char* for both paths, which gives the list one element type and is
    // why fromLatin1 is needed below.
    for (const auto& [path, status] : {std::pair{"/missing", 404}, std::pair{"/broken", 500}}) {
        const auto response = client.Get(server.Url(QString::fromLatin1(path)));
        EXPECT_EQ(response.status, status);
        EXPECT_FALSE(response.Ok());
        EXPECT_EQ(response.body, "falhou");
    }
}

TEST(HttpClient, ConnectionRefusedIsItsOwnFailureWithMessageAndUrl) {
    HttpRequest request;
    request.url = ClosedUrl();
    const net::ENetError e = FailureOf(request);
    EXPECT_EQ(e.Failure(), NetFailure::ConnectionRefused);
    EXPECT_TRUE(e.ConnectionRefused());
    // The whole URL has to be in the message, path included, so that whoever reads it knows which
    // address refused.
    EXPECT_TRUE(e.Message().contains(request.url)) << e.Message().toStdString();
}

TEST(HttpClient, TransportFailuresAreToldApart) {
    Peer server([](HttpExchange& e) {
        e.answer = "resposta";
        // Far beyond the 100 ms timeout set below, so the answer cannot win the race even on a
        // loaded machine.
        if (e.path == "/lento") e.delay = std::chrono::minutes(5);
        if (e.path == "/sem-resposta") e.drop = HttpExchange::Drop::BeforeReply;
        // A body cut short must end in ConnectionLost, as a missing reply does; returning the part
        // that arrived would pass a truncated answer off as a complete one.
        if (e.path == "/cortada") e.drop = HttpExchange::Drop::MidBody;
    });
    struct Case {
        QString url;
        NetFailure failure;
    } cases[] = {
        {server.Url("/lento"), NetFailure::TimedOut},
        {server.Url("/sem-resposta"), NetFailure::ConnectionLost},
        {server.Url("/cortada"), NetFailure::ConnectionLost},
        {ClosedUrl(), NetFailure::ConnectionRefused},
        {QStringLiteral("ftp://127.0.0.1/arquivo"), NetFailure::BadAddress},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.timeoutMs = 100;  // the slow reply outlasts it; nothing else comes near it
        const net::ENetError e = FailureOf(request);
        EXPECT_EQ(e.Failure(), c.failure) << c.url.toStdString() << " " << e.Message().toStdString();
        // For every row but the refused one, ConnectionRefused() must be false. In the refused row
        // the right-hand side is false, so this check passes there and the one above decides.
        EXPECT_FALSE(e.ConnectionRefused() && c.failure != NetFailure::ConnectionRefused);
    }
}

TEST(HttpClient, OnlyWebAddressesAreFetched) {
    QTemporaryDir dir;
    // The file really exists and is readable, so the exception must come from the file scheme and
    // not from a failed open.
    const QString path = dir.filePath("segredo.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    HttpClient client;
    EXPECT_THROW(client.Get(QStringLiteral("file://") + path), net::ENetError);
}

// Masking applies to the log entry only. The test reads the same headers twice, once from the
// entry, where the credentials are "***", and once from the peer, where they must be intact.
TEST(HttpClient, IntegrationLogRecordsExchangeWithSecretsMasked) {
    Peer server([](HttpExchange& e) {
        e.status = 422;
        e.AddHeader("Set-Cookie", "ManagerAPIWeb=sessao-secreta");
        e.contentType = "application/json";
        e.answer = "{\"erro\":\"x\"}";
    });
    std::vector<net::IntegrationLogEntry> log;
    HttpClient client;
    // The entry is copied into the vector without a lock and read right after the call, which
    // relies on the callback having run by the time Post or Get ends.
    client.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) { log.push_back(e); };

    // The document manager's login rides in a cookie, password included; the bank-slip service's
    // software-house token in its own header.
    const QByteArray loginCookie = "ManagerAPIWeb=cnpj=1&grupo=2&usuario=u&senha=segredo;";
    client.Post(server.Url("/t"), "corpo", "text/plain",
                {{"Authorization", "Bearer abc"},
                 {"Proxy-Authorization", "Basic eDp5"},
                 {"Cookie", loginCookie},
                 {"token-sh", "0123456789abcdef0123456789abcdef"},
                 {"X-Id", "7"}});

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].url, server.Url("/t"));
    EXPECT_EQ(log[0].requestBody, "corpo");
    // The spellings differ from those sent because the lookup ignores case. Finding "***" also
    // shows that the header stays in the entry with its value replaced, instead of being left out.
    for (const char* secret : {"authorization", "Proxy-Authorization", "COOKIE", "Token-SH"})
        EXPECT_EQ(net::HeaderValue(log[0].requestHeaders, secret), "***") << secret;
    // An ordinary header stays readable, since masking goes by header name.
    EXPECT_EQ(net::HeaderValue(log[0].requestHeaders, "X-Id"), "7");
    EXPECT_EQ(net::HeaderValue(log[0].responseHeaders, "Set-Cookie"), "***");
    EXPECT_EQ(net::HeaderValue(log[0].responseHeaders, "Content-Type"), "application/json");
    EXPECT_EQ(log[0].status, 422);
    EXPECT_EQ(log[0].responseBody, "{\"erro\":\"x\"}");
    // A 422 is still an answer, so the entry has a status and no error; the refused connection
    // below gives the opposite pair.
    EXPECT_TRUE(log[0].error.isEmpty());
    // The real headers still went out.
    const HttpExchange sent = server.Received().at(0);
    EXPECT_EQ(sent.Header("Cookie"), loginCookie.toStdString());
    EXPECT_EQ(sent.Header("Authorization"), "Bearer abc");
    EXPECT_EQ(sent.Header("token-sh"), "0123456789abcdef0123456789abcdef");

    // Emptied so that index 0 is the entry of the refused request.
    log.clear();
    const QString refused = ClosedUrl(QStringLiteral("/"));
    EXPECT_THROW(client.Get(refused), net::ENetError);
    // A request that throws is logged too, exactly once, with status 0 because no reply line was
    // ever read.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 0);
    EXPECT_TRUE(log[0].error.contains(refused));
}

// Here the request itself names what is secret, in addition to the headers masked by default. One
// list of field names serves both directions: password sits in the form that is sent and
// access_token in the JSON that comes back.
TEST(HttpClient, SecretHeadersAndFieldsOfTheRequestAreMaskedInTheLog) {
    Peer server([](HttpExchange& e) {
        e.contentType = "application/json";
        e.answer = "{\"access_token\":\"tok-123\",\"expires_in\":7200}";
    });
    std::vector<net::IntegrationLogEntry> log;
    HttpClient client;
    client.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) { log.push_back(e); };
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/Authenticate");
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"X-Api-Key", "chave"}};
    request.body = "password=s%26nha&username=u&grant_type=password";
    // Written in lower case while the header goes out as X-Api-Key, so the match must ignore case.
    request.secretHeaders = {"x-api-key"};
    request.secretFields = {"password", "access_token"};
    client.Execute(request);

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(net::HeaderValue(log[0].requestHeaders, "X-Api-Key"), "***");
    // The escaped value is replaced as a whole, while grant_type=password stays because names are
    // matched and not values.
    EXPECT_EQ(log[0].requestBody, "password=***&username=u&grant_type=password");
    EXPECT_EQ(log[0].responseBody, "{\"access_token\":\"***\",\"expires_in\":7200}");
    // The peer still gets the real form; masking must work on a copy.
    EXPECT_EQ(server.Received().at(0).body, request.body.toStdString());
}

// The content type picks the syntax. In XML the element's content is replaced, CDATA included,
// while attributes, the longer name TokenX and the empty <Token/> stay. In JSON an escaped quote
// does not end the value, nested objects are reached, and the number 1234 becomes the string "***"
// so the text stays valid JSON. In a form, senhaAntiga is not taken for senha, and an empty senha=
// also becomes ***. The byte \xe3 must pass through without re-encoding, and an empty list of
// names changes nothing.
TEST(MaskSecretFields, MasksValuesByTheBodysKind) {
    struct Case {
        const char* body;
        const char* type;
        QStringList names;
        const char* expected;
    } cases[] = {
        // SOAP: a header token with its namespace, an argument with a prefix and a type, CDATA.
        {"<h><Token xmlns=\"Token\">abc</Token></h><b><ns:token xsi:type=\"xsd:int\">42</ns:token>"
         "<Token><![CDATA[x<y]]></Token><TokenX>v</TokenX><Token/></b>",
         "text/xml; charset=utf-8",
         {"Token", "token"},
         "<h><Token xmlns=\"Token\">***</Token></h><b><ns:token xsi:type=\"xsd:int\">***</ns:token>"
         "<Token>***</Token><TokenX>v</TokenX><Token/></b>"},
        {"{\"password\":\"a\\\"b\",\"user\":\"u\",\"pin\":1234,\"n\":{\"password\" : \"c\"}}",
         "application/json",
         {"password", "pin"},
         "{\"password\":\"***\",\"user\":\"u\",\"pin\":\"***\",\"n\":{\"password\" : \"***\"}}"},
        {"senha=x&usuario=u&senhaAntiga=y&senha=",
         "application/x-www-form-urlencoded",
         {"senha"},
         "senha=***&usuario=u&senhaAntiga=y&senha=***"},
        {"<a>S\xe3o</a><Token>t</Token>",
         "text/xml; charset=ISO-8859-1",
         {"Token"},
         "<a>S\xe3o</a><Token>***</Token>"},
        {"<Token>t</Token>", "text/xml", {}, "<Token>t</Token>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(net::MaskSecretFields(c.body, c.type, c.names), QByteArray(c.expected)) << c.body;
    }
}

TEST(HttpText, ReplyTextIsReadInItsDeclaredCharset) {
    // The accented letters take one byte each in Latin-1 and two in UTF-8, so decoding with the
    // wrong charset changes the text and the comparison fails.
    const QString expected = QStringLiteral("Em trânsito à São José");
    // Bytes 0x93 and 0x94 are curly quotes in windows-1252 but control codes in Latin-1, so that
    // row tells the two charsets apart. The last row works because â is the single byte 0xE2 in
    // Latin-1: in UTF-8 that byte must be followed by continuation bytes, and here an "n" follows,
    // so the text cannot be UTF-8.
    struct Case {
        const char* contentType;
        QByteArray body;
        QString text;
    } cases[] = {
        {"text/plain; charset=ISO-8859-1", expected.toLatin1(), expected},
        {"text/plain;charset=\"iso-8859-1\"", expected.toLatin1(), expected},
        {"application/json; charset=utf-8", expected.toUtf8(), expected},
        {"text/plain; charset=windows-1252", "\x93" + expected.toLatin1() + "\x94",
         QChar(0x201C) + expected + QChar(0x201D)},
        // Nothing declared: UTF-8 when the bytes are UTF-8, Latin-1 when they cannot be.
        {"text/plain", expected.toUtf8(), expected},
        {"text/plain", expected.toLatin1(), expected},
    };
    // Captures cases by reference, so the table is declared before the server and outlives it.
    Peer server([&](HttpExchange& e) {
        // The query carries the row's index, which lets one handler serve every row: ?caso=3
        // answers with the windows-1252 body.
        const auto& c = cases[std::stoi(e.Query("caso"))];
        e.contentType = c.contentType;
        e.answer = c.body.toStdString();
    });
    HttpClient client;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto response = client.Get(server.Url(QStringLiteral("/texto?caso=%1").arg(i)));
        EXPECT_EQ(response.Text(), cases[i].text) << cases[i].contentType;
    }
}

// The result is lower-cased and stripped of quotes and of the spaces around the equals sign, and
// it ends at the next parameter. A type without a charset, or an empty one, gives an empty result,
// which leaves the choice of a fallback to the caller.
TEST(HttpText, CharsetOfAContentType) {
    EXPECT_EQ(net::CharsetOf("text/xml; charset=ISO-8859-1"), "iso-8859-1");
    EXPECT_EQ(net::CharsetOf("application/soap+xml; charset=utf-8; action=\"urn:x\""), "utf-8");
    EXPECT_EQ(net::CharsetOf("text/html; Charset = \"UTF-8\""), "utf-8");
    EXPECT_EQ(net::CharsetOf("application/json"), "");
    EXPECT_EQ(net::CharsetOf(""), "");
}

TEST(HttpRedirect, NotFollowedUnlessAsked) {
    Peer server([](HttpExchange& e) {
        if (e.path == "/antigo") {
            e.Redirect(302, "/novo");
        } else {
            // Gives a followed redirect a different status and body, so following by mistake would
            // show in the checks below.
            e.answer = "novo";
        }
    });
    HttpRequest request;
    request.url = server.Url("/antigo");
    const auto response = HttpClient().Execute(request);
    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.Header("Location"), "/novo");
    EXPECT_EQ(server.Received().size(), 1u);
}

// 307 and 308 keep the method and body, and 303 turns the request into a GET. 301 and 302 do that
// for POST only: POST with 302 arrives as a GET without a body, while PUT with 302 arrives as a
// PUT with its body.
TEST(HttpRedirect, FollowedToTheFinalAnswerWithTheMethodEachStatusKeeps) {
    Peer server([](HttpExchange& e) {
        if (e.path == "/inicio") {
            e.Redirect(std::stoi(e.Query("status")), "/fim?x=1");
            // The redirect has a body of its own, which must not end up in the final response; the
            // exact comparison with "final ..." would show it.
            e.answer = "redirecionando";
        } else {
            e.status = 200;
            e.answer = "final " + e.method;
        }
    });
    struct Case {
        QByteArray method;
        int status;
        QByteArray finalMethod;
        bool keepsBody;
    } cases[] = {
        {"GET", 301, "GET", false},  {"GET", 302, "GET", false},  {"GET", 303, "GET", false},
        {"POST", 307, "POST", true}, {"POST", 308, "POST", true}, {"PUT", 307, "PUT", true},
        {"POST", 301, "GET", false}, {"POST", 302, "GET", false}, {"POST", 303, "GET", false},
        {"PUT", 303, "GET", false},  {"PUT", 302, "PUT", true},   {"DELETE", 308, "DELETE", true},
    };
    for (const auto& c : cases) {
        // Empties the record so that received[0] and received[1] are the two hops of this row.
        server.ClearReceived();
        HttpRequest request;
        request.method = c.method;
        request.url = server.Url(QStringLiteral("/inicio?status=%1").arg(c.status));
        if (c.method != "GET") {
            request.headers = {{"Content-Type", "application/json"}};
            request.body = "{\"a\":1}";
        }
        request.followRedirects = true;
        const std::string label = c.method.toStdString() + " " + std::to_string(c.status);

        const auto response = HttpClient().Execute(request);

        EXPECT_EQ(response.status, 200) << label;
        EXPECT_EQ(response.body, "final " + c.finalMethod) << label;
        // The response reports the address that finally answered, not the one that was asked for.
        EXPECT_EQ(response.url, server.Url("/fim?x=1")) << label;
        EXPECT_EQ(response.redirects, 1) << label;
        const auto received = server.Received();
        ASSERT_EQ(received.size(), 2u) << label;
        EXPECT_EQ(received[1].method, c.finalMethod.toStdString()) << label;
        EXPECT_EQ(received[1].Query("x"), "1") << label;
        if (c.keepsBody) {
            EXPECT_EQ(received[1].body, "{\"a\":1}") << label;
            EXPECT_EQ(received[1].Header("Content-Type"), "application/json") << label;
        } else if (c.method != "GET") {
            EXPECT_EQ(received[1].body, "") << label;
            // Once the body is dropped its Content-Type has to go as well, or the GET would
            // describe content it does not carry.
            EXPECT_EQ(received[1].Header("Content-Type"), "") << label;
        }
    }
}

TEST(HttpRedirect, ChainsAbsoluteAndRelativeLocationsAndEachHopIsLogged) {
    Peer server([](HttpExchange& e) {
        if (e.path == "/a") {
            e.Redirect(301, "http://127.0.0.1:" + e.Header("Host").substr(e.Header("Host").find(':') + 1) +
                                "/dir/b");
        } else if (e.path == "/dir/b") {
            e.Redirect(302, "c");  // relative to /dir/
        } else {
            e.answer = e.path;
        }
    });
    std::vector<net::IntegrationLogEntry> log;
    HttpClient client;
    client.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) { log.push_back(e); };
    HttpRequest request;
    request.url = server.Url("/a");
    request.followRedirects = true;
    const auto response = client.Execute(request);
    EXPECT_EQ(response.body, "/dir/c");
    EXPECT_EQ(response.redirects, 2);
    // One entry for each exchange, so two redirects give three. The entry of the middle hop holds
    // the resolved address, not the first one.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].status, 301);
    EXPECT_EQ(log[1].url, server.Url("/dir/b"));
    EXPECT_EQ(log[2].status, 200);
}

TEST(HttpRedirect, EndlessOrForbiddenRedirectsFail) {
    Peer server([](HttpExchange& e) {
        if (e.path == "/ciclo") e.Redirect(302, "/ciclo");
        if (e.path == "/arquivo") e.Redirect(302, "file:///etc/passwd");
    });
    HttpRequest request;
    request.url = server.Url("/ciclo");
    request.followRedirects = true;
    // The limit counts redirects that are followed. The peer answers 302 every time, so three are
    // followed and the fourth 302 ends in a failure instead of being returned as the answer.
    request.maxRedirects = 3;
    EXPECT_EQ(FailureOf(request).Failure(), NetFailure::TooManyRedirects);
    EXPECT_EQ(server.Received().size(), 4u);  // the first request and three redirects

    // The limit of 3 still applies but is not reached: the scheme check must also cover redirect
    // targets, so the first Location already fails.
    request.url = server.Url("/arquivo");
    EXPECT_EQ(FailureOf(request).Failure(), NetFailure::BadAddress);
}

TEST(HttpRedirect, CredentialsStayWithTheirOrigin) {
    // Declared before server, whose handler holds a reference to it, so it is also destroyed
    // later.
    Peer other([](HttpExchange& e) { e.answer = "outro"; });
    Peer server([&](HttpExchange& e) {
        if (e.path == "/mesmo")
            e.Redirect(307, "/fim");
        else if (e.path == "/fora")
            e.Redirect(307, other.Url("/fim").toStdString());
        else
            e.answer = "fim";
    });
    const net::HttpHeaders headers = {{"Authorization", "Bearer abc"},
                                      {"Cookie", "ManagerAPIWeb=senha=x;"},
                                      {"token-sh", "t"},
                                      {"X-Chave", "k"},
                                      {"X-App-Trafegus", "123"}};
    HttpRequest request;
    request.headers = headers;
    request.followRedirects = true;
    // X-Chave counts as a credential only because it is listed here; the same list masks headers
    // in the log.
    request.secretHeaders = {"X-Chave"};

    request.url = server.Url("/mesmo");
    EXPECT_EQ(HttpClient().Execute(request).body, "fim");
    // The record also holds the request to /mesmo; the last one is the hop after the redirect.
    const HttpExchange same = server.Received().back();
    EXPECT_EQ(same.path, "/fim");
    for (const char* name : {"Authorization", "Cookie", "token-sh", "X-Chave", "X-App-Trafegus"})
        EXPECT_NE(same.Header(name), "") << name;

    request.url = server.Url("/fora");
    EXPECT_EQ(HttpClient().Execute(request).body, "outro");
    const HttpExchange away = other.Received().at(0);
    for (const char* name : {"Authorization", "Cookie", "token-sh", "X-Chave"})
        EXPECT_EQ(away.Header(name), "") << name;
    // Not a credential, so it crosses to the other origin, which shows that headers are dropped
    // selectively.
    EXPECT_EQ(away.Header("X-App-Trafegus"), "123");
}

namespace {

// Self-signed certificate for 127.0.0.1, written as PEM files into dir.
void WriteSelfSignedCertificate(const QString& certPath, const QString& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starts a minute in the past so that it is already valid when the handshake happens; it runs
    // out an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    // This pointer belongs to the certificate: adding an entry changes the certificate directly,
    // and the name must not be freed.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Copies the name, so it has to come after the CN is added; otherwise the issuer would be
    // empty and differ from the subject.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The URL uses an address instead of a host name, and an address is matched against IP entries
    // in the subject alternative name.
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_EXTENSION_free(san);
    X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, basic, -1);
    X509_EXTENSION_free(basic);
    // The signature covers the fields set above, so this must be the last change to the
    // certificate.
    X509_sign(cert, key, EVP_sha256());
    FILE* f = fopen(certPath.toLocal8Bit().constData(), "wb");
    PEM_write_X509(f, cert);
    fclose(f);
    f = fopen(keyPath.toLocal8Bit().constData(), "wb");
    // The null cipher writes the key unencrypted, so the server can load it without a passphrase.
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace

TEST(HttpClient, TlsPeerIsVerifiedByDefault) {
    QTemporaryDir dir;
    const QString certPath = dir.filePath("cert.pem");
    const QString keyPath = dir.filePath("key.pem");
    WriteSelfSignedCertificate(certPath, keyPath);

    httplib::SSLServer server(certPath.toLocal8Bit().constData(), keyPath.toLocal8Bit().constData());
    ASSERT_TRUE(server.is_valid());
    server.Get("/seguro",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    // Binding here, before the thread starts, makes the port known for the URL and lets
    // connections queue until the accept loop runs.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    const QString url = QStringLiteral("https://127.0.0.1:%1/seguro").arg(port);

    HttpClient client;
    HttpRequest request;
    request.url = url;
    const net::ENetError refused = FailureOf(request);
    // EXPECT rather than ASSERT: returning at this point would destroy a joinable std::thread,
    // which terminates the process.
    EXPECT_EQ(refused.Failure(), NetFailure::Tls) << refused.Message().toStdString();

    // The same request to the same server now succeeds, so the refusal above was about trust and
    // nothing else.
    request.caFile = certPath;  // the installation trusts this peer explicitly
    EXPECT_EQ(client.Execute(request).body, "ok");

    while (!server.is_running()) std::this_thread::yield();
    server.stop();
    // listen_after_bind returns once the server is stopped, which lets the join finish before
    // server and thread are destroyed.
    thread.join();
}

namespace {

// A PKCS#12 (self-signed certificate of that common name and its key) valid from..to seconds from now.
QByteArray Pkcs12(const char* commonName, const char* password, long from, long to) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 7);
    X509_gmtime_adj(X509_getm_notBefore(cert), from);
    X509_gmtime_adj(X509_getm_notAfter(cert), to);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    // The common name doubles as the friendly name, there are no further CA certificates, and the
    // zeros leave algorithms and iteration counts to the library's defaults.
    PKCS12* p12 = PKCS12_create(password, commonName, key, cert, nullptr, 0, 0, 0, 0, 0);
    // Must be null: i2d_PKCS12 then allocates the buffer itself, whereas a non-null pointer would
    // be written through.
    unsigned char* der = nullptr;
    const int size = i2d_PKCS12(p12, &der);
    // Copies the bytes, so the buffer can be freed on the next line.
    QByteArray bytes(reinterpret_cast<const char*>(der), size);
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(cert);
    EVP_PKEY_free(key);
    return bytes;
}

}  // namespace

// A peer that asks for the caller's certificate: the PKCS#12 is presented from memory, the peer's own
// certificate trusted through the extra roots; without a certificate, with the wrong password, with an
// expired one or without trusting the peer, no exchange takes place.
TEST(HttpClient, ClientCertificateFromPkcs12AndExtraRoots) {
    QTemporaryDir dir;
    const services::CertificadoLocal identity = services::CriaCertificadoLocal(dir.path());
    services::LocalServer server;
    // Answers with the subject of the certificate the peer received, so the body proves which
    // identity was presented.
    server.StartTls([](HttpExchange& e) { e.answer = e.clientCertificateSubject; }, identity.certificado,
                    identity.chave, services::LocalServer::ClientCertificate::WithinItsDates);
    const QByteArray valid = Pkcs12("EMPRESA TESTE:11222333000181", "s3nha", -60, 3600);
    const QByteArray expired = Pkcs12("EMPRESA VENCIDA", "s3nha", -7200, -3600);
    // Each failing row differs from the first in one respect, so its failure can be put down to
    // that. In the last row the caller's certificate is valid, and it is the peer's own that is
    // refused.
    struct Case {
        const char* name;
        QByteArray pkcs12;
        const char* password;
        bool trustPeer;
        bool answered;
    } cases[] = {
        {"presented", valid, "s3nha", true, true},
        {"none presented", {}, "", true, false},
        {"wrong password", valid, "outra", true, false},
        {"expired", expired, "s3nha", true, false},
        {"peer not trusted", valid, "s3nha", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failing rows expect an empty record, so requests of earlier rows have to go first.
        server.ClearReceived();
        HttpRequest request;
        request.url = server.Url("/cliente");
        request.clientPkcs12 = c.pkcs12;
        request.clientPkcs12Password = QString::fromLatin1(c.password);
        if (c.trustPeer) request.extraCaFile = identity.certificado;
        if (c.answered) {
            const net::HttpResponse response = HttpClient().Execute(request);
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.body, "/CN=EMPRESA TESTE:11222333000181");
        } else {
            const net::ENetError failure = FailureOf(request);
            // FailureOf uses this text when an answer came back, so this catches a row that should
            // have failed but did not.
            EXPECT_NE(failure.Message(), "no failure");
            // Either kind is accepted: in TLS 1.3 a client can finish its side of the handshake
            // before the server has judged its certificate, so the refusal may show up as an alert
            // or as a closed connection.
            EXPECT_TRUE(failure.Failure() == NetFailure::Tls || failure.Failure() == NetFailure::ConnectionLost)
                << failure.Message().toStdString();
            // The error text may end up in logs or on screen, so the PKCS#12 password must not
            // appear in it.
            EXPECT_FALSE(failure.Message().contains("s3nha"));
            EXPECT_TRUE(server.Received().empty());
        }
    }
}
