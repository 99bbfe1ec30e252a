#pragma once
// The tax authorities' web services as they are published: SOAP 1.2 over TLS, one service per
// operation, the message in <kind>DadosMsg under the service's namespace and the reply in
// <kind>ResultMsg. Which authority serves a document follows the issuer's state (its own or a shared
// one) and the emission mode (the contingency authorities); the address of each service comes from the
// component's configuration file, in the section of that authority and environment:
//
//   [SEFAZ-<authority>-<Producao|Homologacao>]   e.g. [SEFAZ-SP-Homologacao], [SEFAZ-SVRS-Producao]
//   NFeAutorizacao4=https://...                  one key per published service
//
// The components' own names of the operations ("status", "lote", "recibo", "situacao", "evento",
// "inutilizacao", "envio", "cadastro") map to the published services here. The synchronous sends of
// CT-e and MDF-e take their message compressed (gzip, in Base64); the others take the XML as it is.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/edocs/TspdComponente.h"

namespace edocs {

struct ServicoSefaz {
    QString nome;    // "NFeAutorizacao4"
    QString metodo;  // "nfeAutorizacaoLote"
    bool compactada = false;  // the message goes as gzip in Base64
    QString Namespace(const QString& tipoDocumento) const;
    // The SOAP action: the namespace and the method.
    QString Acao(const QString& tipoDocumento) const;
};

// The published service of a component's operation for a document kind ("nfe", "cte", "mdfe"); raises
// for an operation the kind does not have.
ServicoSefaz ServicoPublicado(const QString& tipoDocumento, const QString& operacao);
// Every published service of the kinds, for the configurations that point them all somewhere.
QStringList ServicosPublicados();
// The operation of a published service (the inverse of ServicoPublicado); empty when unknown.
QString OperacaoDoServico(const QString& servico);
// The kind a published service belongs to ("nfe", "cte", "mdfe"); empty when unknown.
QString TipoDoServico(const QString& servico);

// The authority that serves the state's documents of the kind in normal emission ("SP", "SVRS",
// "SVAN"...); raises for a state it does not know.
QString AutorizadorUF(const QString& tipoDocumento, const QString& uf);
// The authority of the emission mode: the state's own in normal emission, the contingency one otherwise.
QString AutorizadorModo(const QString& tipoDocumento, const QString& uf, TModoOperacao modo);
// Every authority name a configuration may hold a section for.
QStringList Autorizadores();
// The configuration section of an authority and environment.
QString SecaoEnderecos(const QString& autorizador, TAmbiente ambiente);

// The message in its SOAP 1.2 envelope (its own XML declaration dropped; compressed for a service that
// takes it so).
QByteArray EnvelopeSoap12(const QString& tipoDocumento, const ServicoSefaz& servico, const QString& mensagem);
// The content type of a request: SOAP 1.2 with the action.
QByteArray TipoConteudoSoap12(const QString& tipoDocumento, const ServicoSefaz& servico);
// The message a SOAP reply carries in <kind>ResultMsg, as it stands in the reply's text. A SOAP
// fault raises EspdNFe with its code and reason; a text without the result element is handed back as
// it came (a reply of no known shape is the readers' to refuse).
QString MensagemRetornoSoap(const QString& tipoDocumento, const QString& resposta);
// The message a SOAP request carries in <kind>DadosMsg; empty when there is none.
QString MensagemRequisicaoSoap(const QString& envelope);

// A text as gzip in Base64, as the compressed services take it.
QString CompactaGzipBase64(const QString& texto);
// Base64 of a gzip stream back to its text; *ok false (and empty) when it is not such.
QString DescompactaGzipBase64(const QString& conteudo, bool* ok);
// A gzip stream back to its text (UTF-8); *ok false (and empty) when it is not a whole gzip stream.
QString DescompactaGzip(const QByteArray& compactado, bool* ok);

}  // namespace edocs
