#pragma once
// Client of the PlugBoleto bank-slip REST service: receivable titles are registered there as slips
// (IncluiBoletosPlugBoleto), their PDFs requested and stored as the titles' printed slips
// (ImprimeBoletosPlugBoleto) or printed and opened as one file (ImprimeLotePlugBoleto); a slip the
// service holds in failure is discarded. Every include and print call is logged in the database.
//
// The service's addresses, the software house's tax id and token and the default payee are
// installation settings ([PlugBoleto] of corvana.ini, CORVANA_PLUGBOLETO_*). All calls are HTTPS with
// the peer verified (CORVANA_PLUGBOLETO_CA names a CA file; empty is the system's store).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace data {
class Dataset;
class Query;
}  // namespace data
namespace net {
class HttpClient;
struct HttpRequest;
}  // namespace net
namespace ui {
class Component;
class RichEdit;
}  // namespace ui

// Addresses of the service's operations in the environment Producao chooses ("1" production, anything
// else homologation).
class TServicosPlugBoleto {
  public:
    void SetProducao(const QString& valor) { FProducao = valor; }
    const QString& Producao() const { return FProducao; }

    QString UploadArquivoRetornoRemessa() const;
    QString ConsultaArquivoRetornoRemessa() const;
    QString IncluiServicoBoleto() const;
    QString DescartaServicoBoleto() const;
    QString ConsultaBoleto() const;
    QString SolicitandoPDF() const;
    QString ProtocoloPDF() const;
    QString GeraArquivoRemessa() const;
    QString GeraArquivoRemessaBaixa() const;
    QString ConsultaRemessaBaixa() const;
    QString ConsultaRemessaAlteracao() const;
    QString GeraArquivoRemessaAlteracao() const;
    QString IncluiContaCorrente() const;
    QString AlteraContaCorrente() const;
    QString IncluiConvenioConta() const;
    QString AlteraConvenioConta() const;

  private:
    bool EmProducao() const { return FProducao == QLatin1String("1"); }
    QString FProducao;
};

struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    QString json_envio;
    QString json_retorno;
    QString resultado;
    QString mensagem;
};

struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo;
    QString origem;
    QString justificativa;
    QByteArray arquivoBoleto;
};

// The headers of every call (cnpj-sh, token-sh and cnpj-cedente: the dataset's CNPJ of its current
// row, else the default payee), content type JSON, the CA of the installation.
struct TClientePlugBoleto {
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QString ca;
};
TClientePlugBoleto CriaClienteHttpPlugBoleto(data::Dataset& dados);
void DefineAmbientePlugBoleto(data::Dataset& dados, TServicosPlugBoleto& servicos);

// Registers every title of the slip dataset that has no integration id. Without a result box the
// refusals fail the call as one error.
void IncluiBoletosPlugBoleto(ui::Component* owner, data::Query& boletos, data::Query& observacoes,
                             ui::RichEdit* memo);
// Requests and downloads the PDF of every registered title of the print dataset and stores it as the
// title's slip when the origin says so ("E-DOC" once per title, "TITULOS_RECEBER" on every call).
void ImprimeBoletosPlugBoleto(ui::Component* owner, data::Query& titulos, const QString& sistema,
                              const QString& justificativa, const QString& origem);
// One PDF of every registered title of the dataset, "CORVANAPlugBoleto.pdf" in the folder (a private
// temporary folder of the session when empty), printed ("Print") or opened ("Open").
void ImprimeLotePlugBoleto(data::Query& titulos, const QString& acao, ui::RichEdit* memo,
                           const QString& pasta);
void DescartaBoletoPlugBoleto(data::Dataset& dados, const QString& idIntegracao);
void GravaIntegracaoPlugBoleto(const QString& idIntegracao, qint64 titulo, const QString& tipoRemessa);
void RegistraLogPlugBoleto(const tLogBoleto& log);
void GravaBoletoImpresso(const TDadosBoleto& dados, const QString& sistema, const QString& justificativa);
bool BoletoSemArquivo(double titulo);
QString TipoRemessaConta(double conta);
QString LeProtocoloPlugBoleto(const QString& resposta);
// Where the batch print puts its file when no folder is given.
QString PastaPrivadaPlugBoleto();
