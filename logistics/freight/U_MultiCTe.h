#pragma once
// TF_MultiCTe ("Multi CTe"): one loading list handed to the outside transport-management service, which
// has the carriers' CT-e and the load's MDF-e issued. The load and its NF-e are sent, the situation and
// the documents fetched, the cancellation requested and followed; progress goes to a coloured box.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "core/C_Single_Form5.h"
#include "logistics/freight/U_MultiCTeServico.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Button;
class DBGrid;
class GroupBox;
class Label;
class Panel;
class RichEdit;
class SpeedButton;
}  // namespace ui

class QTemporaryDir;

class TF_MultiCTe : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MultiCTe(ui::Component* owner);
    ~TF_MultiCTe() override;
    QString ClassName() const override { return QStringLiteral("TF_MultiCTe"); }

    // The load; the opener sets it before showing the screen.
    double SequencialRomaneio = 0;

    data::Query Q_Romaneio;
    data::DataSource DS_Romaneio;
    data::Query Q_NotasFiscais;
    // Ticks stay in the grid's data: the update object has no statements.
    data::UpdateSQL upd_NotasFiscais;
    data::DataSource DS_NotasFiscais;
    data::Query Q_DadosAPI;
    data::Query Q_Remetente;
    data::Query Q_Transportadora;

    ui::SpeedButton* B_Localiza;
    ui::Panel* pnlCabecalho;
    ui::Label* lblRomaneio;
    ui::Label* lblTransportador;
    ui::Label* lblPlaca;
    ui::Label* lblSituacaoCarga;
    ui::GroupBox* gbMDFeCabecalho;
    ui::Label* lblMDFeNumero;
    ui::Label* lblMDFeSituacao;
    ui::DBGrid* DBGridNotas;
    ui::Panel* pnlSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::GroupBox* gbCTe;
    ui::Button* btnVisualizaCTe;
    ui::Button* btnImprimeCTe;
    ui::GroupBox* gbMDFe;
    ui::Button* btnVisualizaMDFe;
    ui::Button* btnImprimeMDFe;
    ui::GroupBox* gbOperacoes;
    ui::Button* btnEnviarNFe;
    ui::Button* btnResolveNFe;
    ui::Button* btnCancelaNFe;
    ui::GroupBox* gbProgresso;
    ui::RichEdit* RichProgresso;

    // Copies of the last SOAP request and response.
    QByteArray FXMLRequest;
    QByteArray FXMLResponse;

    void FormShow(ui::Component& sender) override;
    void B_LocalizaClick(ui::Component& sender);
    void btnEnviarNFeClick(ui::Component& sender);
    void btnResolveNFeClick(ui::Component& sender);
    void btnCancelaNFeClick(ui::Component& sender);

    void exibirLog(const QString& texto, int cor);

    // Client, configuration and log.
    QString EnderecoServico(int servico);
    void ValidaConfiguracaoAPI();
    void ValidaSituacaoNotas();
    void GravaLogIntegracao(const QString& recurso, const QString& chave, const QByteArray& resposta,
                            const QByteArray& requisicao, bool falha, const QString& mensagem,
                            const QString& identificador);
    double IdRecursoIntegracao(const QString& recurso);

    // Exchanges.
    void AtualizaSituacaoCarga(const QVariant& protocolo);
    void SolicitaCancelamentoCarga(const QVariant& protocolo, const QString& motivo, const QString& usuario);
    void ConsultaCancelamentoCarga(const QVariant& protocolo);
    QString EnviaXMLNFe(double pedido, double idNotaFiscal);
    void IntegraNotaFiscal(const QVariant& protocoloCarga, const QVariant& protocoloPedido,
                           const QString& token, double pedido);
    void BuscaCTesCarga();
    void BuscaMDFesCarga();

    // Ticks and documents.
    void b_SelecionarTodosClick(ui::Component& sender);
    void b_DesmarcarTodosClick(ui::Component& sender);
    void b_InverterSelecaoClick(ui::Component& sender);
    void btnVisualizaCTeClick(ui::Component& sender);
    void btnImprimeCTeClick(ui::Component& sender);
    void btnVisualizaMDFeClick(ui::Component& sender);
    void btnImprimeMDFeClick(ui::Component& sender);
    void MarcaTodos(int marca);
    void InverteSelecao();
    int ContaSelecionados();
    enum TipoDocumento { tdCTe, tdMDFe };
    QString ExtraiPDFDocumento(const QVariant& idDocumento, TipoDocumento tipo);
    void GeraPDFDocumentos(bool imprime, TipoDocumento tipo);
    // The screen's own folder for the documents' files; removed with the screen.
    QString PastaDocumentos() const;

    // Import of the authorised CT-e as incoming invoices (second phase of resolve).
    double id_categoria_MultiCTe = 0;
    QVariant codEmpresa;
    data::Query Q_ParametroMultiCte;
    // False when a configuration check ended the resolve operation.
    bool ImportaCTes();
    void ImportaXmlMultiCTE(const QVariant& CodigoEmpresa, const QString& ChaveAcesso, const QVariant& nNF);
    void GravaLogErroMultiCTE(const QVariant& FProtocoloIntegracao, const QString& FMessage);
    void NotificarErroMultiCTE(const std::exception& E);
    QString VersaoXML(const QStringList& texto, const QString& especie);
    ui::Form* PreparaDeParaXML(const QStringList& texto, const QString& especie);

    // The AdicionarCarga payload of the current NF-e row.
    QString CargaIntegracao(bool fecharCarga);

  private:
    void AbreConfiguracoes();
    multicte::Retorno Chama(int servico, const QString& operacao, const QString& corpo);
    // Edits the load's live record, or starts one, with the columns given.
    void GravaRomaneioMultiCTe(const QList<QPair<QString, QVariant>>& colunas);
    void GravaItemMultiCTe(double pedido, const QList<QPair<QString, QVariant>>& colunas, bool criaSeFaltar);
    QString GeraDestinatario();
    QString GeraRemetente();
    QString GeraTransportadora();
    QString GeraProdutos(QString& tipoCarga);
    QString GeraVeiculos(QString& modeloCarga);
    bool operando_ = false;
    std::unique_ptr<QTemporaryDir> pasta_;
    QStringList nomesUsados_;
    void Documento(bool imprime, TipoDocumento tipo, const QString& prefixo);
    void HabilitaOperacoes(bool sim);
};

extern TF_MultiCTe* F_MultiCTe;
