/*
 * Turns one operation of the service into a SOAP 1.2 POST and its reply into a Retorno. Executa
 * drives the exchange: it wraps the body already serialised by the caller, adds the token, has the
 * markers rewritten, posts the bytes and unpacks the result element. It fills the caller's Chamada
 * along the way, so the request remains available even when the call throws. The remaining
 * functions keep no state between calls.
 */
#include "logistics/freight/U_MultiCTeServico.h"

#include <QRegularExpression>

#include "platform/net/Soap.h"

namespace multicte {

QString ContratoNs(const QString& clr) {
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + clr;
}

// A number outside Servico gives a null string, not an error.
QString NomeServico(int servico) {
    switch (servico) {
        case sCargas:
            return QStringLiteral("Cargas.svc");
        case sNFe:
            return QStringLiteral("NFe.svc");
        case sCTe:
            return QStringLiteral("CTe.svc");
        case sMDFe:
            return QStringLiteral("MDFe.svc");
    }
    return {};
}

QString PortType(int servico) {
    switch (servico) {
        case sCargas:
            return QStringLiteral("ICargas");
        case sNFe:
            return QStringLiteral("INFe");
        case sCTe:
            return QStringLiteral("ICTe");
        case sMDFe:
            return QStringLiteral("IMDFe");
    }
    return {};
}

// The double quote is restored because element content does not need it escaped, which also makes
// the result unfit for attribute values. A literal &quot; in the input has already become
// &amp;quot; and is not touched.
QString Xml(const QString& s) {
    QString r = s.toHtmlEscaped();
    return r.replace(QLatin1String("&quot;"), QLatin1String("\""));
}

// Only the value is escaped; the name is written as given and must already be a valid element
// name.
QString Elemento(const QString& nome, const QString& valor) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + Xml(valor) + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

QString ReescreveRequisicao(const QString& texto) {
    QString t = texto;
    // The replacements match exact text. Values passed through Xml() cannot match, since their
    // angle brackets are escaped. The token loses its prefix, so both of its tags change; Produto
    // and Motorista only gain a namespace, which belongs in the start tag alone.
    t.replace(QStringLiteral("<SOAP-ENV:Token>"), QStringLiteral("<Token xmlns=\"Token\">"));
    t.replace(QStringLiteral("</SOAP-ENV:Token>"), QStringLiteral("</Token>"));
    t.replace(QStringLiteral("<Produto>"),
              QStringLiteral("<Produto xmlns=\"") +
                  ContratoNs(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Pedido")) +
                  QStringLiteral("\">"));
    t.replace(QStringLiteral("<Motorista>"),
              QStringLiteral("<Motorista xmlns=\"") +
                  ContratoNs(QStringLiteral("Dominio.ObjetosDeValor.Embarcador.Carga")) +
                  QStringLiteral("\">"));
    return t;
}

QString MascaraToken(const QString& texto) {
    // Matches the token as it stands after the rewriting, without prefix. Only the middle group is
    // masked, one asterisk per character, so abc123 becomes six asterisks.
    static const QRegularExpression re(QStringLiteral("(<Token[^>]*>)([^<]*)(</Token>)"));
    QString r;
    qsizetype ultimo = 0;
    auto it = re.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        r += texto.mid(ultimo, m.capturedStart(2) - ultimo);
        r += QString(m.capturedLength(2), QLatin1Char('*'));
        ultimo = m.capturedEnd(2);
    }
    r += texto.mid(ultimo);
    return r;
}

Retorno Executa(const QString& url, int servico, const QString& operacao, const QString& token,
                const QString& corpo, Chamada& chamada) {
    const QString acao = kServicoNs + PortType(servico) + QLatin1Char('/') + operacao;
    QString envelope = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
                       net::kSoap12EnvelopeNs + QStringLiteral("\"><SOAP-ENV:Header><SOAP-ENV:Token>") +
                       Xml(token) + QStringLiteral("</SOAP-ENV:Token></SOAP-ENV:Header><SOAP-ENV:Body><") +
                       operacao + QStringLiteral(" xmlns=\"") + kServicoNs + QStringLiteral("\">") + corpo +
                       QStringLiteral("</") + operacao +
                       QStringLiteral("></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    envelope = ReescreveRequisicao(envelope);
    chamada.operacao = operacao;
    chamada.requisicao = envelope.toUtf8();
    // A reused Chamada must not show the previous answer if the request below fails.
    chamada.resposta.clear();

    net::HttpRequest req;
    req.method = "POST";
    req.url = url;
    req.body = chamada.requisicao;
    req.headers << qMakePair(
        QByteArray("Content-Type"),
        (QStringLiteral("application/soap+xml; charset=utf-8; action=\"") + acao + QStringLiteral("\""))
            .toUtf8());
    req.secretFields << QStringLiteral("Token");
    net::HttpClient http;
    const net::HttpResponse resp = http.Execute(req);
    // Stored before parsing, so a fault or an unreadable reply can still be logged by the caller.
    chamada.resposta = resp.body;
    const net::SoapReply reply = net::SoapReply::Parse(resp.body, resp.Header("Content-Type"));
    Retorno r;
    r.Resultado = net::SoapChild(reply.Result(), operacao + QStringLiteral("Result"));
    if (r.Resultado.isNull())
        throw net::ESoapError(QStringLiteral("Resposta sem ") + operacao + QStringLiteral("Result"));
    // toInt gives 0 for text that is not a number, the same value as the field's default.
    r.CodigoMensagem = net::SoapChildText(r.Resultado, QStringLiteral("CodigoMensagem")).toInt();
    r.Mensagem = net::SoapChildText(r.Resultado, QStringLiteral("Mensagem"));
    // Unlike the result element, a missing Objeto raises no error here; callers have to test it
    // for null.
    r.Objeto = net::SoapChild(r.Resultado, QStringLiteral("Objeto"));
    return r;
}

}  // namespace multicte
