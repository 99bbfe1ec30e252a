/*
 * Turns the store interface's two operations into SOAP calls and their answers into plain structs
 * or bytes. Both go through Chama, which builds and sends the request, and then Retorno, which
 * finds the result element or throws, so they fail in the same way. The client object is kept
 * between calls, with the address and log hook given at construction. The address reader at the
 * end stands apart: the client does not call it.
 */
#include "incoming/register/IXQB.h"

#include "core/U_ConfiguracaoInstalacao.h"

namespace {

const QString kNamespace = QStringLiteral("urn:U_XQB-IXQB");

class TXQBSoap : public IXQB {
  public:
    TXQBSoap(const QString& addr, net::IntegrationLogHook log) {
        client_.url = addr;
        client_.http.OnIntegrationLog = std::move(log);
    }

    // The dates travel as the texts given, without parsing or checking here. The result keeps the
    // order of the answer, and an answer without entries gives an empty vector, not an error.
    NFeStructArray ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj, const QString& datainicial,
                                           const QString& datafinal, int limit, const QString& customwhere) override {
        const net::SoapReply reply =
            Chama(QStringLiteral("ConsultaNotasDestinadas"),
                  {{QStringLiteral("grupo"), grupo, QStringLiteral("string")},
                   {QStringLiteral("cnpj"), cnpj, QStringLiteral("string")},
                   {QStringLiteral("datainicial"), datainicial, QStringLiteral("string")},
                   {QStringLiteral("datafinal"), datafinal, QStringLiteral("string")},
                   {QStringLiteral("limit"), limit, QStringLiteral("int")},
                   {QStringLiteral("customwhere"), customwhere, QStringLiteral("string")}});
        const QDomElement lista = Retorno(reply);
        NFeStructArray resultado;
        for (const QDomElement& elemento : net::SoapChildren(lista)) {
            // In RPC-encoded SOAP an array entry may be just a reference to an element elsewhere
            // in the body. It is resolved before its children are read, as the reference itself
            // has none and every field would come out empty.
            const QDomElement item = reply.Resolve(elemento);
            auto texto = [&item](const char* nome) { return net::SoapChildText(item, QString::fromLatin1(nome)); };
            NFeStruct n;
            n.chave = texto("chave");
            n.situacao = texto("situacao");
            n.serie = texto("serie");
            n.dtautorizacao = texto("dtautorizacao");
            n.dtemissao = texto("dtemissao");
            n.dtcancelamento = texto("dtcancelamento");
            n.docdestinatario = texto("docdestinatario");
            n.nomedestinatario = texto("nomedestinatario");
            n.cnpj = texto("cnpj");
            // toInt gives 0 for a missing, non-numeric or out-of-range text, so a 0 here can also
            // mean that the service sent no usable number.
            n.nnf = texto("nnf").toInt();
            n.codnf = texto("codnf").toInt();
            n.xmldestinatario = texto("xmldestinatario");
            n.eventos = texto("eventos").toInt();
            n.email = texto("email");
            resultado.push_back(n);
        }
        return resultado;
    }

    QByteArray XmlArmazenado(const QString& grupo, const QString& chave) override {
        const net::SoapReply reply = Chama(QStringLiteral("XmlArmazenado"),
                                           {{QStringLiteral("grupo"), grupo, QStringLiteral("string")},
                                            {QStringLiteral("chave"), chave, QStringLiteral("string")}});
        // The document arrives as base64 text. An empty result element decodes to an empty array,
        // which the caller has to tell apart from a document.
        return QByteArray::fromBase64(Retorno(reply).text().toLatin1());
    }

  private:
    net::SoapReply Chama(const QString& operacao, const QList<net::SoapParam>& parametros) {
        net::SoapRequest request;
        request.ns = kNamespace;
        request.operation = operacao;
        // The action is the namespace, a hash and the operation, for example
        // "urn:U_XQB-IXQB#XmlArmazenado".
        request.soapAction = kNamespace + QLatin1Char('#') + operacao;
        request.rpcEncoded = true;
        // This is a copy, so the loop below can replace null strings without touching the caller's
        // const list. Its type test leaves the integer limit alone.
        request.params = parametros;
        // Empty values travel as empty texts, never as nil.
        for (net::SoapParam& p : request.params)
            if (p.value.typeId() == QMetaType::QString && p.value.toString().isNull()) p.value = QStringLiteral("");
        return client_.Call(request);
    }

    // Prefers the child named "return" and otherwise takes the first child element, whatever its
    // name. The two errors separate an answer without a body from one whose body holds no result.
    static QDomElement Retorno(const net::SoapReply& reply) {
        const QDomElement resposta = reply.Result();
        if (resposta.isNull()) throw net::ESoapError(QStringLiteral("Resposta SOAP inválida: corpo vazio"));
        QDomElement lista = net::SoapChild(resposta, QStringLiteral("return"));
        if (lista.isNull()) lista = resposta.firstChildElement();
        if (lista.isNull()) throw net::ESoapError(QStringLiteral("Resposta SOAP inválida: sem resultado"));
        // The result element can itself be a reference, so it is resolved here once for both
        // operations.
        return reply.Resolve(lista);
    }

    net::SoapClient client_;
};

}  // namespace

std::unique_ptr<IXQB> GetIXQB(const QString& addr, net::IntegrationLogHook log) {
    return std::make_unique<TXQBSoap>(addr, std::move(log));
}

QString LeEnderecoXmlStore() {
    // Trimming makes a setting of blanks count as empty, the same as one that is not set.
    return LeConfiguracaoInstalacao("CORVANA_XMLSTORE_URL", QStringLiteral("XmlStore"), QStringLiteral("Url")).trimmed();
}
