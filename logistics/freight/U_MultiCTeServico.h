#pragma once
// The transport-management service (Multi CTe): its four SOAP 1.2 services, the token header, the
// rewriting of the outgoing envelope and the common shape of every answer.

#include <QByteArray>
#include <QDomElement>
#include <QString>

namespace multicte {

// Default namespace of the services' WSDL and the data-contract namespaces of their types.
inline const QString kServicoNs = QStringLiteral("http://tempuri.org/");
QString ContratoNs(const QString& clr);

enum Servico { sCargas = 0, sNFe = 1, sCTe = 2, sMDFe = 3 };
QString NomeServico(int servico);
QString PortType(int servico);

// The answer's result record (<Op>Result).
struct Retorno {
    int CodigoMensagem = 0;
    QString Mensagem;
    QDomElement Objeto;
    QDomElement Resultado;
};

// One call: the envelope as written, after the rewriting, and what came back.
struct Chamada {
    QString operacao;
    QByteArray requisicao;
    QByteArray resposta;
};

// Writes the envelope of operation with the token header and the operation's body elements (already
// serialised), applies the rewriting of the markers and posts it to url; throws on a transport error,
// a SOAP fault or a reply that is no SOAP envelope.
Retorno Executa(const QString& url, int servico, const QString& operacao, const QString& token,
                const QString& corpo, Chamada& chamada);

// Replaces the markers of the serialised request by the elements the service expects.
QString ReescreveRequisicao(const QString& texto);
// The request with the text of its Token element replaced by asterisks.
QString MascaraToken(const QString& texto);

// XML text escaping for element content.
QString Xml(const QString& s);
QString Elemento(const QString& nome, const QString& valor);

}  // namespace multicte
