#include "core/IXQBCep.h"

#include "core/U_ConfiguracaoInstalacao.h"

#include "platform/rtl/IniFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kNamespace = QStringLiteral("urn:U_XQB-IXQBCep");

class TXQBCepSoap : public IXQBCep {
public:
    TXQBCepSoap(const QString& addr, net::IntegrationLogHook log) {
        client_.url = addr;
        client_.http.OnIntegrationLog = std::move(log);
    }

    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) override {
        return Chama(QStringLiteral("ConsultaCep"), {{QStringLiteral("pHashAut"), pHashAut, QStringLiteral("string")},
                                                     {QStringLiteral("cep"), cep, QStringLiteral("string")},
                                                     {QStringLiteral("pInfo"), pInfo, QStringLiteral("string")}});
    }

    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
                                    const QString& nome_munic, const QString& uf, int limit,
                                    const QString& pInfo) override {
        return Chama(QStringLiteral("ConsultaEndereco"),
                     {{QStringLiteral("pHashAut"), pHashAut, QStringLiteral("string")},
                      {QStringLiteral("endereco"), endereco, QStringLiteral("string")},
                      {QStringLiteral("bairro"), bairro, QStringLiteral("string")},
                      {QStringLiteral("nome_munic"), nome_munic, QStringLiteral("string")},
                      {QStringLiteral("uf"), uf, QStringLiteral("string")},
                      {QStringLiteral("limit"), limit, QStringLiteral("int")},
                      {QStringLiteral("pInfo"), pInfo, QStringLiteral("string")}});
    }

private:
    CepStructArray Chama(const QString& operacao, const QList<net::SoapParam>& parametros) {
        net::SoapRequest request;
        request.ns = kNamespace;
        request.operation = operacao;
        request.soapAction = kNamespace + QLatin1Char('#') + operacao;
        request.rpcEncoded = true;
        request.params = parametros;
        // Empty values travel as empty texts, never as nil.
        for (net::SoapParam& p : request.params) {
            if (p.value.typeId() == QMetaType::QString && p.value.toString().isNull()) p.value = QStringLiteral("");
        }
        const net::SoapReply reply = client_.Call(request);

        const QDomElement resposta = reply.Result();
        if (resposta.isNull()) throw net::ESoapError(QStringLiteral("Resposta SOAP inválida: corpo vazio"));
        QDomElement lista = net::SoapChild(resposta, QStringLiteral("return"));
        if (lista.isNull()) lista = resposta.firstChildElement();
        if (lista.isNull()) throw net::ESoapError(QStringLiteral("Resposta SOAP inválida: sem resultado"));
        lista = reply.Resolve(lista);

        CepStructArray resultado;
        for (const QDomElement& elemento : net::SoapChildren(lista)) {
            const QDomElement item = reply.Resolve(elemento);
            CepStruct cep;
            cep.cod_munic = net::SoapChildText(item, QStringLiteral("cod_munic"));
            cep.cep = net::SoapChildText(item, QStringLiteral("cep"));
            cep.endereco = net::SoapChildText(item, QStringLiteral("endereco"));
            cep.uf = net::SoapChildText(item, QStringLiteral("uf"));
            cep.nome_munic = net::SoapChildText(item, QStringLiteral("nome_munic"));
            cep.bairro = net::SoapChildText(item, QStringLiteral("bairro"));
            resultado.push_back(cep);
        }
        return resultado;
    }

    net::SoapClient client_;
};

}  // namespace

std::unique_ptr<IXQBCep> GetIXQBCep(const QString& addr, net::IntegrationLogHook log) {
    return std::make_unique<TXQBCepSoap>(addr, std::move(log));
}

TConfiguracaoCEP LeConfiguracaoCEP() {
    // The installation's settings reader: the environment first, then [CEP] of corvana.ini.
    TConfiguracaoCEP configuracao;
    configuracao.Url = LeConfiguracaoInstalacao("CORVANA_CEP_URL", QStringLiteral("CEP"), QStringLiteral("Url"));
    configuracao.PrefixoHash =
        LeConfiguracaoInstalacao("CORVANA_CEP_HASH_PREFIXO", QStringLiteral("CEP"), QStringLiteral("PrefixoHash"));
    configuracao.SufixoHash =
        LeConfiguracaoInstalacao("CORVANA_CEP_HASH_SUFIXO", QStringLiteral("CEP"), QStringLiteral("SufixoHash"));
    configuracao.CodigoServico =
        LeConfiguracaoInstalacao("CORVANA_CEP_CODIGO_SERVICO", QStringLiteral("CEP"), QStringLiteral("CodigoServico"));
    return configuracao;
}

QString HashAutenticacaoCEP(const QString& texto, const TConfiguracaoCEP& configuracao) {
    const QByteArray emoldurado = (configuracao.PrefixoHash + texto + configuracao.SufixoHash).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(emoldurado, QCryptographicHash::Md5).toHex()).toUpper();
}
