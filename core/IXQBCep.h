#pragma once
// Client of the maker's postal-code web service (SOAP 1.1, RPC-encoded, interface IXQBCep).
// The service's address and the framing texts of the authentication hash are installation settings,
// given by the service's operator; they are read from the environment, never kept in code.

#include "platform/net/Soap.h"

#include <QString>
#include <memory>
#include <vector>

// One result of the service; cep comes as eight digits without hyphen.
struct CepStruct {
    QString cod_munic;
    QString cep;
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};
using CepStructArray = std::vector<CepStruct>;

class IXQBCep {
public:
    virtual ~IXQBCep() = default;
    virtual CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) = 0;
    virtual CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                            const QString& nome_munic, const QString& uf, int limit,
                                            const QString& pInfo) = 0;
};

// The SOAP implementation at that address. Faults raise net::ESoapFault, unreadable answers
// net::ESoapError, transport failures net::ENetError.
std::unique_ptr<IXQBCep> GetIXQBCep(const QString& addr, net::IntegrationLogHook log = {});

// Installation settings of the service: the environment variables CORVANA_CEP_URL,
// CORVANA_CEP_HASH_PREFIXO (two characters), CORVANA_CEP_HASH_SUFIXO (seven characters) and
// CORVANA_CEP_CODIGO_SERVICO (one digit), else the keys Url, PrefixoHash, SufixoHash and CodigoServico
// of section [CEP] of the host's configuration file (CORVANA_HOST_CONFIG, else "corvana.ini" beside
// the host program).
struct TConfiguracaoCEP {
    QString Url;
    QString PrefixoHash;
    QString SufixoHash;
    QString CodigoServico;
};
TConfiguracaoCEP LeConfiguracaoCEP();

// MD5 of the text framed by the installation's prefix and suffix, as 32 upper-case hex digits.
QString HashAutenticacaoCEP(const QString& texto, const TConfiguracaoCEP& configuracao);
