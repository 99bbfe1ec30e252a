/*
 * Checks what RestClient adds to a plain HTTP request: the joined URL, the authenticator's header,
 * the content type, form encoding and redirects. A RestRequest names a resource relative to
 * baseUrl, and the peer echoes what arrived or keeps it for Received(). Client settings change
 * between calls, so later checks in a test depend on earlier assignments.
 */
#include <gtest/gtest.h>

#include "Peer.h"
#include "platform/net/Rest.h"

using net::RestClient;
using net::RestRequest;

TEST(RestClient, BasicAndBearerAuthenticatorsSignEveryRequest) {
    Peer server([](HttpExchange& e) { e.answer = e.Header("Authorization"); });
    RestClient client;
    client.baseUrl = server.BaseUrl();
    RestRequest request;

    client.authenticator = std::make_shared<net::HttpBasicAuthenticator>("usuario", "senha");
    EXPECT_EQ(client.Execute(request).body, "Basic dXN1YXJpbzpzZW5oYQ==");
    client.authenticator =
        std::make_shared<net::HttpBasicAuthenticator>(QStringLiteral("josé"), QStringLiteral("sênha"));
    EXPECT_EQ(client.Execute(request).body, "Basic am9zw6k6c8Oqbmhh");  // UTF-8 before base64

    client.authenticator = std::make_shared<net::OAuth2Authenticator>("tok-123");
    request.headers = {{"Authorization", "Basic velho"}};  // the authenticator's header replaces it
    EXPECT_EQ(client.Execute(request).body, "Bearer tok-123");
    // Exactly one value shows that the old header was replaced and not sent alongside the new one.
    EXPECT_EQ(server.Received().back().headers.count("Authorization"), 1u);

    client.authenticator.reset();
    // Cleared too, since without an authenticator the request's own Authorization header would go
    // out.
    request.headers.clear();
    EXPECT_EQ(client.Execute(request).body, "");
}

// Slashes on either side, both or neither must give a single one, and an empty resource adds none.
TEST(RestClient, ResourceJoinsTheBaseUrlWithOneSlash) {
    RestClient client;
    struct Case {
        QString base;
        QString resource;
        QString url;
    } cases[] = {
        {"http://h/api", "boletos", "http://h/api/boletos"},
        {"http://h/api/", "boletos", "http://h/api/boletos"},
        {"http://h/api/", "/boletos/12", "http://h/api/boletos/12"},
        {"http://h/api/viagem", "", "http://h/api/viagem"},
    };
    for (const auto& c : cases) {
        client.baseUrl = c.base;
        EXPECT_EQ(client.Url(c.resource), c.url) << c.base.toStdString() << " + " << c.resource.toStdString();
    }
}

TEST(RestClient, JsonBodyFormFieldsAndHeaderParameters) {
    Peer server([](HttpExchange& e) { e.answer = e.method + " " + e.path; });
    RestClient client;
    client.baseUrl = server.Url("/api/");
    // The default for bodies added without a type, as json below does; the form login must
    // override it.
    client.contentType = "application/json";

    RestRequest json;
    json.method = "PUT";
    json.resource = "viagem/7";
    json.headers = {{"X-App-Trafegus", "123"}};
    // The leading space has to survive: the body is sent byte for byte, not parsed and rewritten.
    json.AddBody(" {\"status_viagem\": {\"id_novo_status\": 1}}", {});
    EXPECT_EQ(client.Execute(json).body, "PUT /api/viagem/7");
    HttpExchange sent = server.Received().back();
    EXPECT_EQ(sent.body, " {\"status_viagem\": {\"id_novo_status\": 1}}");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("X-App-Trafegus"), "123");

    // A login as the route planner takes it: form fields, no body of its own.
    RestRequest login;
    login.method = "POST";
    login.resource = "token";
    // The values hold &, =, a space and a non-ASCII letter, which would split or garble the form
    // unless escaped.
    login.formFields = {
        {"password", "s&nha =1"}, {"username", QStringLiteral("joão")}, {"grant_type", "password"}};
    client.Execute(login);
    sent = server.Received().back();
    EXPECT_EQ(sent.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(sent.FormField("password"), "s&nha =1");
    EXPECT_EQ(sent.FormField("username"), "joão");
    EXPECT_EQ(sent.FormField("grant_type"), "password");
}

TEST(RestClient, FollowsRedirectsKeepingItsSignatureOnTheSameService) {
    Peer server([](HttpExchange& e) {
        if (e.path == "/v1/links") {
            e.Redirect(307, "/v2/links");
        } else {
            e.status = 201;
            e.contentType = "application/json; charset=ISO-8859-1";
            // \xe7 and \xe3 are ç and ã in ISO-8859-1, so Text() must follow the declared charset.
            // The body is embedded because a 307 has to carry it along.
            e.answer = "{\"mensagem\":\"Cria\xe7\xe3o ok\",\"auth\":\"" + e.Header("Authorization") +
                       "\",\"corpo\":" + e.body + "}";
        }
    });
    RestClient client;
    client.baseUrl = server.BaseUrl();
    client.authenticator = std::make_shared<net::OAuth2Authenticator>("abc");
    RestRequest request;
    request.method = "POST";
    request.resource = "v1/links";
    request.AddBody("{\"valor\":10}", "application/json");

    const auto response = client.Execute(request);
    EXPECT_EQ(response.status, 201);
    EXPECT_EQ(response.redirects, 1);
    EXPECT_EQ(
        response.Text(),
        QStringLiteral("{\"mensagem\":\"Criação ok\",\"auth\":\"Bearer abc\",\"corpo\":{\"valor\":10}}"));

    // With following turned off, the same request returns the redirect itself.
    client.followRedirects = false;
    EXPECT_EQ(client.Execute(request).status, 307);
}
