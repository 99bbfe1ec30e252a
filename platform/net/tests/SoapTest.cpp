#include "platform/net/Soap.h"
#include "LocalServer.h"

#include <gtest/gtest.h>

using net::SoapClient;
using net::SoapReply;
using net::SoapRequest;
using net::SoapVersion;

namespace {

const char* kReply11 =
    "<?xml version=\"1.0\"?>"
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<SOAP-ENV:Body><NS1:SomaResponse xmlns:NS1=\"urn:calc\"><return>3</return></NS1:SomaResponse>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

const char* kFault11 =
    "<?xml version=\"1.0\"?>"
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
    "<faultstring>Hash de autenticação inválido</faultstring><detail><cod>12</cod></detail></SOAP-ENV:Fault>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

const char* kFault12 =
    "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault>"
    "<env:Code><env:Value>env:Sender</env:Value></env:Code>"
    "<env:Reason><env:Text xml:lang=\"pt\">Rejeição: CNPJ inválido</env:Text></env:Reason>"
    "</env:Fault></env:Body></env:Envelope>";

SoapRequest Soma() {
    SoapRequest request;
    request.ns = "urn:calc";
    request.operation = "Soma";
    request.soapAction = "urn:calc#Soma";
    request.rpcEncoded = true;
    request.params = {{"a", 1, "int"}, {"texto", QStringLiteral("<&\"ação\">"), "string"}, {"vazio", QVariant(), "string"}};
    return request;
}

}  // namespace

TEST(SoapEnvelope, RpcEncodedCallReadsBackAsSentValues) {
    const QByteArray xml = Soma().Envelope();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement envelope = doc.documentElement();
    EXPECT_EQ(envelope.namespaceURI(), net::kSoap11EnvelopeNs);
    const QDomElement body = net::SoapChild(envelope, "Body");
    EXPECT_EQ(body.attributeNS(net::kSoap11EnvelopeNs, "encodingStyle"), net::kSoapEncodingNs);
    const QDomElement op = body.firstChildElement();
    EXPECT_EQ(op.localName(), "Soma");
    EXPECT_EQ(op.namespaceURI(), "urn:calc");
    const auto args = net::SoapChildren(op);
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0].tagName(), "a");
    EXPECT_EQ(args[0].text(), "1");
    EXPECT_EQ(args[0].attributeNS(net::kXsiNs, "type"), "xsd:int");
    EXPECT_EQ(args[1].text(), QStringLiteral("<&\"ação\">"));
    EXPECT_EQ(args[2].attributeNS(net::kXsiNs, "nil"), "true");
}

TEST(SoapEnvelope, VersionTwelveAndDocumentBody) {
    SoapRequest request;
    request.version = SoapVersion::Soap12;
    request.rawBody = "<nfeDadosMsg xmlns=\"urn:x\"><a>1</a></nfeDadosMsg>";
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(request.Envelope(), true));
    EXPECT_EQ(doc.documentElement().namespaceURI(), net::kSoap12EnvelopeNs);
    const QDomElement first = net::SoapChild(doc.documentElement(), "Body").firstChildElement();
    EXPECT_EQ(first.localName(), "nfeDadosMsg");
    EXPECT_EQ(net::SoapChildText(first, "a"), "1");
}

TEST(SoapReplyParse, FaultsOfBothVersionsRaiseWithFaultString) {
    struct Case {
        const char* xml;
        QString code;
        QString text;
        QString detail;
    } cases[] = {
        {kFault11, "SOAP-ENV:Server", QStringLiteral("Hash de autenticação inválido"), "<cod>12</cod>"},
        {kFault12, "env:Sender", QStringLiteral("Rejeição: CNPJ inválido"), ""},
    };
    for (const auto& c : cases) {
        try {
            SoapReply::Parse(c.xml);
            ADD_FAILURE() << "no fault raised";
        } catch (const net::ESoapFault& fault) {
            EXPECT_EQ(fault.FaultCode(), c.code);
            EXPECT_EQ(fault.FaultString(), c.text);
            EXPECT_EQ(fault.Message(), c.text);
            EXPECT_EQ(fault.Detail(), c.detail);
        }
    }
}

TEST(SoapReplyParse, MalformedRepliesRaiseSoapError) {
    const char* cases[] = {
        "",
        "não é xml",
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>",
        "<html><body>502 Bad Gateway</body></html>",
        "<Envelope xmlns=\"urn:outro\"><Body/></Envelope>",
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Header/></SOAP-ENV:Envelope>",
    };
    for (const char* xml : cases) {
        EXPECT_THROW(SoapReply::Parse(xml), net::ESoapError) << xml;
    }
}

TEST(SoapReplyParse, ResolvesMultiReferences) {
    const SoapReply reply = SoapReply::Parse(
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<R><return href=\"#1\"/></R><multiRef id=\"1\"><x>9</x></multiRef></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    const QDomElement ret = net::SoapChild(reply.Result(), "return");
    EXPECT_EQ(net::SoapChildText(reply.Resolve(ret), "x"), "9");
    EXPECT_EQ(reply.Resolve(reply.Result()), reply.Result());
}

TEST(SoapClientCall, PostsEnvelopeWithActionAndReadsResult) {
    LocalServer server([](const httplib::Request&, httplib::Response& res) { res.set_content(kReply11, "text/xml"); });
    SoapClient client;
    client.url = server.Url("/soap/IXCalc");
    const SoapReply reply = client.Call(Soma());

    EXPECT_EQ(net::SoapChildText(reply.Result(), "return"), "3");
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/soap/IXCalc");
    EXPECT_EQ(received[0].Header("SOAPAction"), "\"urn:calc#Soma\"");
    EXPECT_EQ(received[0].Header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(QByteArray::fromStdString(received[0].body), Soma().Envelope());
}

TEST(SoapClientCall, VersionTwelveSendsActionInContentType) {
    LocalServer server([](const httplib::Request&, httplib::Response& res) { res.set_content(kReply11, "text/xml"); });
    SoapClient client;
    client.url = server.Url("/ws");
    SoapRequest request = Soma();
    request.version = SoapVersion::Soap12;
    client.Call(request);
    EXPECT_EQ(server.Received().at(0).Header("Content-Type"),
              "application/soap+xml; charset=utf-8; action=\"urn:calc#Soma\"");
}

TEST(SoapClientCall, ErrorReplies) {
    // Path selects what the server answers.
    LocalServer server([](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/fault") {
            res.status = 500;
            res.set_content(kFault11, "text/xml");
        } else if (req.path == "/notfound") {
            res.status = 404;
            res.set_content("<html>not found</html>", "text/html");
        } else if (req.path == "/empty500") {
            res.status = 500;
        } else {
            res.set_content("<SOAP-ENV:Envelope", "text/xml");
        }
    });
    SoapClient client;
    client.url = server.Url("/fault");
    try {
        client.Call(Soma());
        ADD_FAILURE() << "no fault";
    } catch (const net::ESoapFault& fault) {
        EXPECT_EQ(fault.Message(), QStringLiteral("Hash de autenticação inválido"));
    }
    for (const char* path : {"/notfound", "/empty500", "/truncated"}) {
        client.url = server.Url(QString::fromLatin1(path));
        EXPECT_THROW(client.Call(Soma()), net::ESoapError) << path;
    }
    client.url = QStringLiteral("http://127.0.0.1:%1/").arg(ClosedPort());
    EXPECT_THROW(client.Call(Soma()), net::ENetError);
}
