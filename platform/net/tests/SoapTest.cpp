/*
 * Checks the SOAP layer from three sides: envelopes built from a request, canned replies given
 * straight to the parser, and whole client calls against a local server whose handler fills in the
 * answer. Requests mostly start from one sample call, and a test changes the fields it is about,
 * so a failure points to that change. Built XML is parsed again and inspected by namespace and
 * local name, while header layout and masking are compared as literal text. Two kinds of failure
 * are kept apart: an unusable reply must raise ESoapError, or ESoapFault when it carries a fault,
 * and a connection that cannot be made must raise ENetError.
 */
#include "platform/net/Soap.h"
#include "Peer.h"

#include <gtest/gtest.h>

using net::SoapClient;
using net::SoapReply;
using net::SoapRequest;
using net::SoapVersion;

namespace {

// A SOAP 1.1 success envelope. It also answers requests sent as 1.2, so those tests need the
// client to accept a reply whose version differs from the request's.
const char* kReply11 =
    "<?xml version=\"1.0\"?>"
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<SOAP-ENV:Body><NS1:SomaResponse xmlns:NS1=\"urn:calc\"><return>3</return></NS1:SomaResponse>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

// No encoding is declared, so the accented text is read as UTF-8, the XML default. The detail
// holds one child element, which the parser has to give back as markup and not as the bare text
// 12.
const char* kFault11 =
    "<?xml version=\"1.0\"?>"
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
    "<faultstring>Hash de autenticação inválido</faultstring><detail><cod>12</cod></detail></SOAP-ENV:Fault>"
    "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

// In SOAP 1.2 the code and the reason sit one level deeper, in Value and Text. There is no detail
// element, so the expected detail is empty.
const char* kFault12 =
    "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault>"
    "<env:Code><env:Value>env:Sender</env:Value></env:Code>"
    "<env:Reason><env:Text xml:lang=\"pt\">Rejeição: CNPJ inválido</env:Text></env:Reason>"
    "</env:Fault></env:Body></env:Envelope>";

// Builds a new request at each call, so a test may change its copy without touching the others.
SoapRequest Soma() {
    SoapRequest request;
    request.ns = "urn:calc";
    request.operation = "Soma";
    request.soapAction = "urn:calc#Soma";
    request.rpcEncoded = true;
    // One parameter per encoding case: a number, a text full of characters that XML must escape,
    // and an invalid QVariant that has to go out as xsi:nil.
    request.params = {{"a", 1, "int"}, {"texto", QStringLiteral("<&\"ação\">"), "string"}, {"vazio", QVariant(), "string"}};
    return request;
}

}  // namespace

TEST(SoapEnvelope, RpcEncodedCallReadsBackAsSentValues) {
    const QByteArray xml = Soma().Envelope();
    QDomDocument doc;
    // The second argument turns on namespace processing; without it localName() and namespaceURI()
    // would come back empty and the checks below could not work.
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement envelope = doc.documentElement();
    EXPECT_EQ(envelope.namespaceURI(), net::kSoap11EnvelopeNs);
    const QDomElement body = net::SoapChild(envelope, "Body");
    EXPECT_EQ(body.attributeNS(net::kSoap11EnvelopeNs, "encodingStyle"), net::kSoapEncodingNs);
    const QDomElement op = body.firstChildElement();
    EXPECT_EQ(op.localName(), "Soma");
    EXPECT_EQ(op.namespaceURI(), "urn:calc");
    const auto args = net::SoapChildren(op);
    // An ASSERT, because the lines below index the list and must not run when it is shorter.
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0].tagName(), "a");
    EXPECT_EQ(args[0].text(), "1");
    EXPECT_EQ(args[0].attributeNS(net::kXsiNs, "type"), "xsd:int");
    // Reading back the original characters proves they were escaped once: unescaped markup would
    // break the parse, and double escaping would leave entities in the text.
    EXPECT_EQ(args[1].text(), QStringLiteral("<&\"ação\">"));
    EXPECT_EQ(args[2].attributeNS(net::kXsiNs, "nil"), "true");
}

TEST(SoapEnvelope, VersionTwelveAndDocumentBody) {
    SoapRequest request;
    request.version = SoapVersion::Soap12;
    // With rawBody set, no operation or parameters are given: the element itself has to become the
    // first child of Body. Its child inherits the namespace urn:x and must still be found by the
    // plain name "a".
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
            // Reached only when Parse returns. Without it a missed fault would pass unnoticed,
            // since the checks are all in the catch block.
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
    // In order: nothing at all, plain text, an envelope cut after Body opens, a proxy's HTML page,
    // the right element names in a foreign namespace, and an envelope with a Header but no Body.
    // The fifth can be refused only by its namespace, so matching on local names alone would fail
    // here.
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
    // The return element is empty and points with href "#1" to a sibling of R whose id is "1".
    // Resolve has to drop the "#" and find that element, where x is 9.
    const SoapReply reply = SoapReply::Parse(
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<R><return href=\"#1\"/></R><multiRef id=\"1\"><x>9</x></multiRef></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    const QDomElement ret = net::SoapChild(reply.Result(), "return");
    EXPECT_EQ(net::SoapChildText(reply.Resolve(ret), "x"), "9");
    // An element without an href resolves to itself, so callers can call Resolve on each element
    // without testing first.
    EXPECT_EQ(reply.Resolve(reply.Result()), reply.Result());
}

TEST(SoapClientCall, PostsEnvelopeWithActionAndReadsResult) {
    Peer server([](HttpExchange& e) {
        e.contentType = "text/xml";
        e.answer = kReply11;
    });
    SoapClient client;
    client.url = server.Url("/soap/IXCalc");
    const SoapReply reply = client.Call(Soma());

    EXPECT_EQ(net::SoapChildText(reply.Result(), "return"), "3");
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/soap/IXCalc");
    // The quotes are part of the header value, as SOAP 1.1 requires.
    EXPECT_EQ(received[0].Header("SOAPAction"), "\"urn:calc#Soma\"");
    EXPECT_EQ(received[0].Header("Content-Type"), "text/xml; charset=utf-8");
    // Compares bytes with a second, separately built envelope, so building the same request twice
    // must give identical output.
    EXPECT_EQ(QByteArray::fromStdString(received[0].body), Soma().Envelope());
}

TEST(SoapClientCall, VersionTwelveSendsActionInContentType) {
    Peer server([](HttpExchange& e) {
        e.contentType = "text/xml";
        e.answer = kReply11;
    });
    SoapClient client;
    client.url = server.Url("/ws");
    SoapRequest request = Soma();
    request.version = SoapVersion::Soap12;
    client.Call(request);
    // SOAP 1.2 carries the action as a parameter of the media type, which also changes from
    // text/xml to application/soap+xml.
    EXPECT_EQ(server.Received().at(0).Header("Content-Type"),
              "application/soap+xml; charset=utf-8; action=\"urn:calc#Soma\"");
}

TEST(SoapClientCall, ErrorReplies) {
    // Path selects what the server answers.
    Peer server([](HttpExchange& e) {
        e.contentType = "text/xml";
        if (e.path == "/fault") {
            e.status = 500;
            e.answer = kFault11;
        } else if (e.path == "/notfound") {
            e.status = 404;
            e.contentType = "text/html";
            e.answer = "<html>not found</html>";
        } else if (e.path == "/empty500") {
            e.status = 500;
        } else {
            // Any other path, "/truncated" in this test, gets an envelope that stops inside its
            // first tag.
            e.answer = "<SOAP-ENV:Envelope";
        }
    });
    SoapClient client;
    // The fault arrives with status 500, so the client must read the body before judging by the
    // status; otherwise the fault string would be lost.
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
    // Nothing listens on this port, so there is no reply to parse and the error must come from the
    // network layer.
    client.url = QStringLiteral("http://127.0.0.1:%1/").arg(services::ClosedLoopbackPort());
    EXPECT_THROW(client.Call(Soma()), net::ENetError);
}

TEST(SoapEnvelope, HeaderElementsGoBeforeTheBody) {
    SoapRequest request = Soma();
    // The second header has an empty namespace and must be written without an xmlns attribute; the
    // "&" in the first must come out as "&amp;".
    request.headers = {{"Token", "Token", QStringLiteral("abc&1")}, {"Sessao", "", "7"}};
    const QByteArray xml = request.Envelope();
    EXPECT_TRUE(xml.contains("><SOAP-ENV:Header><Token xmlns=\"Token\">abc&amp;1</Token><Sessao>7</Sessao>"
                             "</SOAP-ENV:Header><SOAP-ENV:Body"))
        << xml.constData();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml, true));
    const QDomElement header = net::SoapChild(doc.documentElement(), "Header");
    EXPECT_EQ(header.namespaceURI(), net::kSoap11EnvelopeNs);
    const QDomElement token = header.firstChildElement();
    EXPECT_EQ(token.localName(), "Token");
    EXPECT_EQ(token.namespaceURI(), "Token");
    EXPECT_EQ(token.text(), "abc&1");
    EXPECT_EQ(header.nextSiblingElement().localName(), "Body");
    // Without header elements the envelope has no Header.
    EXPECT_FALSE(Soma().Envelope().contains("Header"));
}

TEST(SoapClientCall, TokenGoesOutWhileTheLogGetsItMasked) {
    Peer server([](HttpExchange& e) {
        e.contentType = "application/soap+xml; charset=utf-8";
        e.answer = kReply11;
    });
    // Declared before the client because the callback keeps a reference to it.
    std::vector<net::IntegrationLogEntry> log;
    SoapClient client;
    client.url = server.Url("/Cargas.svc");
    client.http.OnIntegrationLog = [&](const net::IntegrationLogEntry& e) { log.push_back(e); };
    SoapRequest request = Soma();
    request.version = SoapVersion::Soap12;
    request.headers = {{"Token", "Token", "segredo-123"}};
    // Differs from the header element only in case, and both spellings are listed as secret below,
    // so masking is checked in the header and among the parameters.
    request.params.prepend({"token", 987654, "int"});
    request.secretElements = {"Token", "token"};
    client.Call(request);

    const std::string sent = server.Received().at(0).body;
    EXPECT_NE(sent.find("<Token xmlns=\"Token\">segredo-123</Token>"), std::string::npos);
    EXPECT_NE(sent.find(">987654</token>"), std::string::npos);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].requestBody.contains("<Token xmlns=\"Token\">***</Token>")) << log[0].requestBody.constData();
    // Only the text between the tags becomes ***; the start tag and its attributes stay readable
    // in the log.
    EXPECT_TRUE(log[0].requestBody.contains("<token xsi:type=\"xsd:int\">***</token>")) << log[0].requestBody.constData();
    EXPECT_FALSE(log[0].requestBody.contains("segredo-123"));
    EXPECT_FALSE(log[0].requestBody.contains("987654"));
}

TEST(SoapClientCall, ReplyIsReadInTheCharsetItsContentTypeDeclares) {
    const QString expected = QStringLiteral("Em trânsito à São José");
    // One byte per character: "â" becomes E2. Followed by "n" that is not valid UTF-8, which is
    // what the last case relies on.
    const std::string latin1 = expected.toLatin1().toStdString();
    const std::string envelope =
        "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
        "<R><return>" + latin1 + "</return></R></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    Peer server([&](HttpExchange& e) {
        if (e.path == "/latin1") {
            e.contentType = "text/xml; charset=ISO-8859-1";
            e.answer = envelope;
        } else if (e.path == "/declarado") {
            // The document names its own encoding; a server default in the header does not override it.
            e.contentType = "text/xml; charset=utf-8";
            e.answer = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + envelope;
        } else if (e.path == "/utf8") {
            e.contentType = "text/xml; charset=utf-8";
            // Decodes the Latin-1 bytes and encodes them again as UTF-8. The markup is plain ASCII
            // and stays the same; only the accented letters grow to two bytes.
            e.answer = QString::fromLatin1(QByteArray::fromStdString(envelope)).toUtf8().toStdString();
        } else {
            e.contentType = "text/xml";
            e.answer = envelope;  // Latin-1 bytes with nothing saying so: not UTF-8
        }
    });
    SoapClient client;
    for (const char* path : {"/latin1", "/declarado", "/utf8"}) {
        client.url = server.Url(QString::fromLatin1(path));
        EXPECT_EQ(net::SoapChildText(client.Call(Soma()).Result(), "return"), expected) << path;
    }
    // Falls to the last branch. The client must raise an error and not return text with damaged
    // letters.
    client.url = server.Url("/sem-charset");
    EXPECT_THROW(client.Call(Soma()), net::ESoapError);
}
