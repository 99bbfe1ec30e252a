#pragma once
// The RPC-encoded SOAP 1.1 envelope the installation's Delphi web services (postal codes, XML store) speak:
// the stand-ins' reply envelope and fault, and the reading of a request's operation and arguments.

#include <QMap>
#include <QString>

#include <string>

#include "platform/services/LocalServer.h"

namespace services {

struct ChamadaSoapRpc {
    QString operacao;
    QString namespaceOperacao;
    QMap<QString, QString> argumentos;
    QString soapAction;
    QString contentType;
};

// The reply envelope around a body's content.
std::string EnvelopeSoapRpc(const QString& corpo);
// A SOAP fault with HTTP 500.
void FalhaSoapRpc(HttpExchange& exchange, const QString& codigo, const QString& mensagem);
// Reads the operation under the envelope's Body; false (and the fault "Requisição SOAP inválida" already
// answered) when the body is not XML.
bool LeChamadaSoapRpc(HttpExchange& exchange, ChamadaSoapRpc& chamada);

}  // namespace services
