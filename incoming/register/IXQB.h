#pragma once
// Client of the maker's XML store service (SOAP 1.1, RPC-encoded, interface IXQB, service "IXQBservice",
// port "IXQBPort"): the documents addressed to a company that the store keeps. The address is an
// installation setting; the client posts to it directly, without reading the WSDL.

#include "platform/net/Soap.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// One document the store knows, fields in the service's order.
struct NFeStruct {
    QString chave;
    QString situacao;
    QString serie;
    QString dtautorizacao;
    QString dtemissao;
    QString dtcancelamento;
    QString docdestinatario;
    QString nomedestinatario;
    QString cnpj;
    int nnf = 0;
    int codnf = 0;
    QString xmldestinatario;
    int eventos = 0;
    QString email;
};
using NFeStructArray = std::vector<NFeStruct>;

class IXQB {
  public:
    virtual ~IXQB() = default;
    virtual NFeStructArray ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj, const QString& datainicial,
                                                   const QString& datafinal, int limit, const QString& customwhere) = 0;
    // Declared by the service; nothing here calls it.
    virtual QByteArray XmlArmazenado(const QString& grupo, const QString& chave) = 0;
};

// The SOAP implementation at that address (ending in "/XmlDbWS.dll/soap/IXQB"). Faults raise
// net::ESoapFault, unreadable answers net::ESoapError, transport failures net::ENetError.
std::unique_ptr<IXQB> GetIXQB(const QString& addr, net::IntegrationLogHook log = {});

// The store's address: CORVANA_XMLSTORE_URL, else the key Url of section [XmlStore] of the host's
// configuration file; empty when neither is set.
QString LeEnderecoXmlStore();
