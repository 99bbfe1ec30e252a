#pragma once
// Stand-in of the maker's postal-code web service (SOAP, RPC-encoded): ConsultaCep and
// ConsultaEndereco answering CepStructArray. Besides normal answers it can answer empty, with a SOAP
// fault or with a reply that is not XML, and it records every call for the tests.

#include "platform/services/LocalServer.h"

#include <QList>
#include <QMap>
#include <QString>
#include <mutex>
#include <vector>

namespace services {

struct CepRegistro {
    QString cod_munic;
    QString cep;  // eight digits, no hyphen
    QString endereco;
    QString uf;
    QString nome_munic;
    QString bairro;
};

class CepServer {
public:
    enum class Modo { Normal, RespostaVazia, Falha, RespostaInvalida };

    struct Chamada {
        QString operacao;
        QMap<QString, QString> argumentos;
        QString soapAction;
        QString contentType;
    };

    static constexpr const char* kPath = "/soap/IXQBCep";
    static constexpr const char* kNamespace = "urn:U_XQB-IXQBCep";

    CepServer();
    ~CepServer();

    void Start();
    void Stop();
    // Address of the service endpoint.
    QString Url() const;

    void Adiciona(const CepRegistro& registro);
    // A few addresses for the demo database's cities.
    void AdicionaDadosDemo();
    void SetModo(Modo modo);
    // When set, calls with another pHashAut get the fault "Hash de autenticação inválido".
    void SetHashEsperado(const QString& hash);
    void SetMensagemFalha(const QString& mensagem);

    std::vector<Chamada> Chamadas() const;

private:
    void Atende(HttpExchange& exchange);

    LocalServer server_;
    mutable std::mutex mutex_;
    QList<CepRegistro> registros_;
    Modo modo_ = Modo::Normal;
    QString hashEsperado_;
    QString mensagemFalha_ = QStringLiteral("Erro interno do serviço de CEP");
    std::vector<Chamada> chamadas_;
};

}  // namespace services
