#pragma once
// Client of Apisul's SMP service (contract ISMP, port BasicHttpBinding_ISMP): the request and reply
// records the trip-monitoring screen fills and reads, in the order the service takes their members, and
// the three operations. Each operation takes the installation's token as its first argument.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace apisul {

struct SMPPontoCargaModeloIntegracao {
    QString Projeto;
    QString TipoCarga;
    double ValorCarga = 0;
};

struct SMPPontoModeloIntegracao {
    QString Identificador;
    QString Endereco;
    QString Cidade;
    QString Estado;
    QString Pais;
    QString CEP;
    int TempoPermanencia = 0;
    int IdTipoPontoSMP = 0;
    QList<SMPPontoCargaModeloIntegracao> Cargas;
};

struct VeiculoModeloIntegracao {
    QString EmitenteCNPJ;
    int IdTipoClassificacao = 0;
    QString TipoVeiculo;
    int IdPerfil = 0;
    int IdTipoFaturamento = 0;
    QString Placa;
    bool Autonomo = false;
};

struct MotoristaModeloIntegracao {
    QString Nome;
    int IdTipoMotorista = 0;
    QString NumeroDocumento;
    int IdTipoDocumento = 0;
};

// Only the members the screen fills; an empty list is not sent.
struct SMPModeloIntegracao {
    QString DataInicioViagem;  // as sent: yyyy-mm-ddThh:nn:ss.zzz+hh:mm
    int IdTipoOperacao = 0;
    QString CNPJEmbarcador;
    QString CNPJTransportadora;
    QString Observacao;
    QList<VeiculoModeloIntegracao> Veiculos;
    QList<MotoristaModeloIntegracao> Motoristas;
    QList<SMPPontoModeloIntegracao> Pontos;
};

struct BuscaSMPModeloIntegracao {
    int NumeroSMP = 0;
    int AnoSMP = 0;
};
using CancelaSMPModeloIntegracao = BuscaSMPModeloIntegracao;

struct MensagemModeloIntegracao {
    int Codigo = 0;
    QString Mensagem;
};

struct RetornoModeloIntegracao {
    bool TransacaoOk = false;
    QList<MensagemModeloIntegracao> MensagensErro;
};

struct RetornoInsereSMP : RetornoModeloIntegracao {
    QList<MensagemModeloIntegracao> MensagensSucesso;
    QList<MensagemModeloIntegracao> MensagensAviso;
    int NumeroSMP = 0;
    int AnoSMP = 0;
};

struct SMPModeloRetorno {
    QString Status;
};

struct RetornoBuscaSMP : RetornoModeloIntegracao {
    SMPModeloRetorno SMP;
};

struct RetornoCancelaSMP : RetornoModeloIntegracao {
    bool SMPCancelada = false;
};

class ISMP {
  public:
    QString url;
    // Called with the operation's name and the SOAP request just before it goes out.
    std::function<void(const QString& metodo, const QByteArray& requisicao)> OnBeforeExecute;

    // A call that got no reply raises net::ENetError; a SOAP fault raises net::ESoapFault.
    RetornoInsereSMP InsereSMP(int token, const SMPModeloIntegracao& smp) const;
    RetornoBuscaSMP BuscaSMP(int token, const BuscaSMPModeloIntegracao& busca) const;
    RetornoCancelaSMP CancelaSMP(int token, const CancelaSMPModeloIntegracao& cancela) const;
};

// The request's text with the token's value left out.
QString SemToken(const QByteArray& requisicao);

}  // namespace apisul
