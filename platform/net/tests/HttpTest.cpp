#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <QTemporaryDir>
#include <condition_variable>

#include "LocalServer.h"
#include "platform/net/Http.h"

using net::HttpClient;
using net::HttpRequest;

namespace {

std::string Echo(const httplib::Request& req) {
    return req.method + " " + req.path + " " + req.body;
}

}  // namespace

TEST(HttpClient, SendsExactRequestAndReadsTheAnswer) {
    LocalServer server([](const httplib::Request&, httplib::Response& res) {
        res.status = 201;
        res.set_header("X-Reply", "sim");
        res.set_content("{\"ok\":true}", "application/json");
    });
    HttpClient client;
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/api/boletos?conta=12");
    request.headers = {{"Content-Type", "application/json"}, {"cnpj-sh", "0001"}};
    request.body = "{\"TituloValor\":10.5}";

    const auto response = client.Execute(request);

    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.Header("x-reply"), "sim");
    EXPECT_EQ(response.body, "{\"ok\":true}");
    EXPECT_TRUE(response.Ok());
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/boletos");
    EXPECT_EQ(received[0].body, "{\"TituloValor\":10.5}");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("cnpj-sh"), "0001");
    EXPECT_EQ(received[0].Header("Expect"), "");
}

TEST(HttpClient, MethodsCarryTheirBody) {
    LocalServer server([](const httplib::Request& req, httplib::Response& res) {
        res.set_content(Echo(req), "text/plain");
    });
    struct Case {
        QByteArray method;
        QByteArray body;
        std::string expected;
    } cases[] = {
        {"GET", "", "GET /r "},       {"get", "", "GET /r "},       {"POST", "", "POST /r "},
        {"PUT", "a=1", "PUT /r a=1"}, {"DELETE", "", "DELETE /r "},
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

TEST(HttpClient, ErrorStatusIsAnAnswerNotAnException) {
    LocalServer server([](const httplib::Request& req, httplib::Response& res) {
        res.status = req.path == "/missing" ? 404 : 500;
        res.set_content("falhou", "text/plain");
    });
    HttpClient client;
    for (const auto& [path, status] : {std::pair{"/missing", 404}, std::pair{"/broken", 500}}) {
        const auto response = client.Get(server.Url(QString::fromLatin1(path)));
        EXPECT_EQ(response.status, status);
        EXPECT_FALSE(response.Ok());
        EXPECT_EQ(response.body, "falhou");
    }
}

TEST(HttpClient, ConnectionRefusedRaisesWithCurlMessageAndUrl) {
    const QString url = QStringLiteral("http://127.0.0.1:%1/x").arg(ClosedPort());
    HttpClient client;
    try {
        client.Get(url);
        FAIL() << "no exception";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.CurlCode(), 7);  // CURLE_COULDNT_CONNECT
        EXPECT_TRUE(e.Message().contains(url)) << e.Message().toStdString();
    }
}

TEST(HttpClient, OnlyWebAddressesAreFetched) {
    QTemporaryDir dir;
    const QString path = dir.filePath("segredo.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    HttpClient client;
    EXPECT_THROW(client.Get(QStringLiteral("file://") + path), net::ENetError);
}

TEST(HttpClient, TimeoutRaises) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    LocalServer server([&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
        res.set_content("tarde", "text/plain");
    });
    HttpClient client;
    HttpRequest request;
    request.url = server.Url("/lento");
    request.timeoutMs = 200;
    try {
        client.Execute(request);
        ADD_FAILURE() << "no exception";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.CurlCode(), 28);  // CURLE_OPERATION_TIMEDOUT
    }
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
}

TEST(HttpClient, IntegrationLogRecordsExchangeWithSecretsMasked) {
    LocalServer server([](const httplib::Request&, httplib::Response& res) {
        res.status = 422;
        res.set_header("Set-Cookie", "ManagerAPIWeb=sessao-secreta");
        res.set_content("{\"erro\":\"x\"}", "application/json");
    });
    std::vector<net::IntegrationLogEntry> log;
    HttpClient client;
    client.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) { log.push_back(e); };

    // The document manager's login rides in a cookie, password included.
    const QByteArray loginCookie = "ManagerAPIWeb=cnpj=1&grupo=2&usuario=u&senha=segredo;";
    client.Post(server.Url("/t"), "corpo", "text/plain",
                {{"Authorization", "Bearer abc"},
                 {"Proxy-Authorization", "Basic eDp5"},
                 {"Cookie", loginCookie},
                 {"X-Id", "7"}});

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].url, server.Url("/t"));
    EXPECT_EQ(log[0].requestBody, "corpo");
    for (const char* secret : {"authorization", "Proxy-Authorization", "COOKIE"})
        EXPECT_EQ(net::HeaderValue(log[0].requestHeaders, secret), "***") << secret;
    EXPECT_EQ(net::HeaderValue(log[0].requestHeaders, "X-Id"), "7");
    EXPECT_EQ(net::HeaderValue(log[0].responseHeaders, "Set-Cookie"), "***");
    EXPECT_EQ(net::HeaderValue(log[0].responseHeaders, "Content-Type"), "application/json");
    EXPECT_EQ(server.Received().at(0).Header("Cookie"), loginCookie.toStdString());
    EXPECT_EQ(log[0].status, 422);
    EXPECT_EQ(log[0].responseBody, "{\"erro\":\"x\"}");
    EXPECT_TRUE(log[0].error.isEmpty());
    // The real header still went out.
    EXPECT_EQ(server.Received().at(0).Header("Authorization"), "Bearer abc");

    log.clear();
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
    EXPECT_THROW(client.Get(refused), net::ENetError);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 0);
    EXPECT_TRUE(log[0].error.contains(refused));
}

namespace {

// Self-signed certificate for 127.0.0.1, written as PEM files into dir.
void WriteSelfSignedCertificate(const QString& certPath, const QString& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
    X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &ctx, NID_basic_constraints, "critical,CA:TRUE");
    X509_add_ext(cert, basic, -1);
    X509_EXTENSION_free(basic);
    X509_sign(cert, key, EVP_sha256());
    FILE* f = fopen(certPath.toLocal8Bit().constData(), "wb");
    PEM_write_X509(f, cert);
    fclose(f);
    f = fopen(keyPath.toLocal8Bit().constData(), "wb");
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
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    const QString url = QStringLiteral("https://127.0.0.1:%1/seguro").arg(port);

    HttpClient client;
    HttpRequest request;
    request.url = url;
    try {
        client.Execute(request);
        ADD_FAILURE() << "an unknown certificate was accepted";
    } catch (const net::ENetError& e) {
        EXPECT_EQ(e.CurlCode(), 60);  // CURLE_PEER_FAILED_VERIFICATION
    }

    request.caFile = certPath;  // the installation trusts this peer explicitly
    EXPECT_EQ(client.Execute(request).body, "ok");

    while (!server.is_running()) std::this_thread::yield();
    server.stop();
    thread.join();
}
