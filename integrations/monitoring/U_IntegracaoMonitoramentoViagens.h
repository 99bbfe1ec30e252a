#pragma once
// TF_IntegracaoMonitoramentoViagens: reports one loading list of one company to the trip-monitoring or
// risk-management service the company is configured for (layout "P" Pathfind, "T" Trafegus, "X" Ravex,
// "A" Apisul) and follows the trip there: "Envia" sends it, "Resolve" advances or re-checks it,
// "Cancela" cancels it. Opened modally by invoicing's "Monitoramento" button, or created hidden by the
// electronic-document managers, which call FormShow and btn_EnviaClick and read vViagemFaturada and
// memoRetorno. The Trafegus operations are in U_IntegracaoMonitoramentoViagensTrafegus.cpp.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/net/Rest.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"

#include <functional>

namespace data {
class Database;
}

// The electronic-document manager's own log, which takes this screen's lines while the manager's screen
// exists and is visible (the manager registers it; false: no such screen, the line goes to memoRetorno).
using TLogGerenciador = std::function<bool(const QString& texto, ui::TColor cor)>;
TLogGerenciador& LogGerenciadorEDoc();

class TF_IntegracaoMonitoramentoViagens : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_IntegracaoMonitoramentoViagens(ui::Component* owner);
    ~TF_IntegracaoMonitoramentoViagens() override;
    QString ClassName() const override { return QStringLiteral("TF_IntegracaoMonitoramentoViagens"); }

    // ---- components
    ui::Panel* pnlRomaneio;
    ui::Label* lblRomaneio;
    ui::Label* lblTransportador;
    ui::Label* lblPlaca;
    ui::DBText* dbRomaneio;
    ui::DBText* dbCodTransportador;
    ui::DBText* dbTransportador;
    ui::DBText* dbPlaca;
    ui::GroupBox* gbProgresso;
    ui::RichEdit* memoRetorno;
    ui::Memo* mmRequest;
    ui::Panel* pnlOperacoes;
    ui::Label* lblOperacoes;
    ui::Button* btn_Envia;
    ui::Button* btnCorrige;
    ui::Button* btnCancela;
    // Laid out hidden; the dispatchers run their handlers in code.
    ui::Button* btnEnviaCarga;
    ui::Button* btnEnviaPedidos;
    ui::Button* btnProcessaRetorno;
    ui::Button* btnCancelaRota;
    ui::Button* btnApisulEnvia;
    ui::Button* btnApisulCancela;
    ui::Button* btnApisulBusca;

    // One shared set for every REST call.
    net::RestClient restClient;
    net::RestRequest restRequest;
    net::HttpResponse restResponse;
    std::shared_ptr<net::HttpBasicAuthenticator> HTTPBasicAuthenticator;
    std::shared_ptr<net::OAuth2Authenticator> OAuth2Authenticator;

    // ---- frame datasets
    data::Query Q_Parametros;
    data::Query Q_ParametrosIntegracao;
    data::Query Q_ValidaToken;
    data::Query Q_Romaneio;
    data::DataSource DS_Romaneio;
    data::Query Q_ValidaStatusRomaneio;
    data::Query Q_ValidaRotaIdRomaneio;
    data::Query Q_ValidaRotaMonitoramentoPOI;
    // ---- Trafegus datasets
    data::Query Q_BuscaAjudanteRomaneio;
    data::Query Q_InserirViagemTrafegus;
    data::DataSource DS_InserirViagemTrafegus;
    data::Query Q_OrigemEmpresaTrafegus;
    data::Query Q_LocalEntregaTrafegus;
    data::Query Q_ConhecimentosTrafegus;
    data::Query Q_VeiculoTrafegus;
    data::Query Q_MotoristaTrafegus;
    data::Query Q_NFeConhecimentosTrafegus;
    data::Query Q_ClienteUltimaEntregaTrafegus;
    data::Query Q_ConhecimentoUltimaEntregaTrafegus;
    // ---- Ravex datasets: the invoiced trip, its deliveries, its invoices and one invoice's items
    data::Query Q_ViagemFaturada;
    data::Query Q_Entregas;
    data::Query Q_NotasFiscais;
    data::Query Q_ItensNotasFiscais;
    // ---- Ravex vehicles
    data::Query Q_TipoVeiculo;
    data::Query Q_Veiculo;
    // ---- route planner: the order being sent, its customer, its items, its weight and its integration record
    data::Query Q_Pedido;
    data::Query Q_ValidaClienteRavex;
    data::Query Q_ItemPedido;
    data::Query Q_Peso;
    data::Query Q_PedidoIntegracao;
    // ---- Apisul datasets
    data::Query Q_RomaneioApisul;
    data::Query Q_VeiculoApisul;
    data::Query Q_MotoristaApisul;
    data::Query Q_LocalEntregaApisul;

    // ---- working fields
    QVariant vCodigoEmpresa;
    QVariant vSequencialRomaneio;
    int vIdApi = 0;
    QString vForm;
    QString actionButton;
    bool vErro = false;
    bool vViagemFaturada = false;
    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    QString vMsgRetorno;
    QString accessToken;
    int token = 0;
    double vCodigoCliente = 0, vSequencialTipoCliente = 0, vSequencialPedido = 0, vSequencialProduto = 0,
           vSequencialItemPedido = 0, vidRetornoRoteirizador = 0, vSequencialNota = 0, vSequencialItemNota = 0;
    QString vIdRota;
    bool vExisteTransportadora = false;

    // ---- operations
    void FormShow(ui::Component& sender) override;
    virtual void btn_EnviaClick(ui::Component& sender);
    virtual void btnCorrigeClick(ui::Component& sender);
    virtual void btnCancelaClick(ui::Component& sender);
    QString OperacaoEnvia(const QString& AIntegracao, double AIdAPI);
    QString OperacaoResolve(const QString& AIntegracao, double AIdAPI);
    QString OperacaoCancela(const QString& AIntegracao, double AIdAPI);
    bool ValidaParametrizacao(const QString& AIntegracao, double AIdAPI);
    bool Autenticacao(const QString& ARecurso, double AIdAPI);
    void exibirLog(const QString& texto, ui::TColor cor);
    // operacao: 0 INCLUSÃO, 1 ALTERAÇÃO, 2 CONSULTA, 3 EXCLUSÃO, 4 PATCH.
    void GravaLogIntegracao(const QString& ARecurso, int AOperacao, const QString& AIdentificador,
                            const QString& AJsonRetorno, const QString& AJsonEnvio, const QString& AChave,
                            int AStatusCode, double AIdAPI);
    QString getCamposJsonString(const QString& json, const QString& value);
    void ValidaStatusCode(int AStatusCode);
    double Sequence(const QString& ANome_Sequence);
    void CarregaDadosRomaneio(const QVariant& SequencialRomaneio, const QVariant& CodigoEmpresa);
    void openQuerys(const QString& vProcesso);
    void memoRetornoPropertiesChange(ui::Component&) {}

    // Trafegus: vehicles, drivers, assistants and carriers
    bool BuscarVeiculoTrafegus(const QString& ARecurso, double AIdAPI);
    bool EnviarVeiculoTrafegus(const QString& ARecurso, double AIdAPI);
    bool BuscarMotorista(const QString& ARecurso, double AIdAPI);
    bool EnviarMotorista(const QString& ARecurso, double AIdAPI);
    bool BuscarAjudante(const QString& ARecurso, double AIdAPI);
    bool EnviarAjudante(const QString& ARecurso, double AIdAPI);
    bool BuscarTransportador(const QString& ARecurso, double AIdAPI);
    bool EnviarTransportador(const QString& ARecurso, double AIdAPI);
    bool AtualizarVeiculo(const QString& ARecurso, double AIdAPI);
    bool AtualizarMotorista(const QString& ARecurso, double AIdAPI);
    bool AtualizarAjudante(const QString& ARecurso, double AIdAPI);
    // Trafegus: trips
    bool InserirViagem(const QString& ARecurso, double AIdAPI);
    bool AtualizarViagem(const QString& ARecurso, double AIdAPI);
    bool CancelarViagem(const QString& ARecurso, double AIdAPI);
    // The trip document InserirViagem posts (indented JSON), from the datasets it opens.
    QString DocumentoViagemTrafegus();

    // Pathfind: loading confirmation and trip release (U_IntegracaoMonitoramentoViagensPathfind.cpp).
    bool ConfirmarCarregamento(const QString& ARecurso, double AIdAPI);
    bool LiberarViagem(const QString& ARecurso, double AIdAPI);
    bool ConsultarLiberacaoViagem(const QString& ARecurso, double AIdAPI);
    bool ReverterLiberacaoViagem(const QString& ARecurso, double AIdAPI);
    // The loading document ConfirmarCarregamento posts: one object per route with its own points.
    QString DocumentoCarregamentoPathfind();
    // Ravex: the invoiced trip with its deliveries, invoices and items, and its cancellation
    // (U_IntegracaoMonitoramentoViagensRavex.cpp).
    bool localizarViagemFaturadaIdentificador(const QString& ARecurso, double AIdAPI);
    bool enviarViagemFaturada(const QString& ARecurso, double AIdAPI);
    bool localizarEntrega(const QString& ARecurso, double AIdAPI);
    bool enviarEntrega(const QString& ARecurso, double AIdAPI);
    bool enviarNotasFiscais(const QString& ARecurso, double AIdAPI);
    bool enviarItensNotasFiscais(const QString& ARecurso, double AIdAPI);
    bool cancelarViagemFaturada(const QString& ARecurso, double AIdAPI);
    // The "Envia" chain of a Ravex company.
    void OperacaoEnviaRavex(double AIdAPI);
    // Ravex vehicles: "Envia Carga" registers the vehicle vCodigoEquipamento (its type, owner and itself).
    virtual void btnEnviaCargaClick(ui::Component& sender);
    QString OperacaoEnviaCarga(const QString& AIntegracao, double AIdAPI);
    bool enviarTipoVeiculo(const QString& ARecurso, double AIdAPI);
    bool localizarTransportadora(const QString& ARecurso, double AIdAPI);
    bool enviarVeiculoRavex(const QString& ARecurso, double AIdAPI);
    bool alterarVeiculoRavex(const QString& ARecurso, double AIdAPI);
    QVariant vCodigoEquipamento;
    // Route planner (U_IntegracaoMonitoramentoViagensRoteirizador.cpp): "Envia Pedidos" registers the orders
    // selected under VELDA.CLAUSULA_IN key 1; "Processa Retorno" imports the planned routes as loading
    // lists; "Cancelar Rotas" cancels the route vidRetornoRoteirizador at Ravex.
    virtual void btnEnviaPedidosClick(ui::Component& sender);
    virtual void btnProcessaRetornoClick(ui::Component& sender);
    virtual void btnCancelaRotaClick(ui::Component& sender);
    QString OperacaoEnviaPedido(const QString& AIntegracao, double AIdAPI);
    bool enviarGrupoReferencia(const QString& ARecurso, double AIdAPI);
    bool ObterEstado(const QString& ARecurso, double AIdAPI);
    bool ObterCidade(const QString& ARecurso, double AIdAPI);
    bool enviarPontoReferencia(const QString& ARecurso, double AIdAPI);
    bool alterarPontoReferencia(const QString& ARecurso, double AIdAPI);
    bool enviarProdutos(const QString& ARecurso, double AIdAPI);
    bool enviarPedido(const QString& ARecurso, double AIdAPI);
    bool enviarItensPedido(const QString& ARecurso, double AIdAPI);
    QString OperacaoRoteirizadorRetorno(const QString& AIntegracao, double AIdAPI);
    QString OperacaoRoteirizadorCancelaRotas(const QString& AIntegracao, double AIdAPI);
    QString OperacaoRoteirizadorCancelaPedidos(const QString& AIntegracao, double AIdAPI);
    bool obterRotas(const QString& ARecurso, double AIdAPI);
    bool obterItensRota(const QString& ARecurso, const QString& APlaca, double idRetornoRoterizador, double AIdAPI);
    int localizarVeiculoPlaca(const QString& APlaca, const QVariant& AEmpresa, const QVariant& ARomaneio);
    bool pedidoForaEmpresa(const QVariant& AEmpresa, double APedido);
    bool pedidoVinculadoRomaneio(const QVariant& AEmpresa, double APedido);
    bool pedidoCancelado(const QVariant& AEmpresa, double APedido, const QVariant& ARomaneio);
    bool cancelarRota(const QString& ARecurso, double AIdAPI);
    bool cancelarPedido(const QString& ARecurso, double AIdAPI);
    void ChamaRoteirizador(const QString& url, const QByteArray& metodo, const QString& envio, QString& resposta);
    bool CancelaRoteirizacao(const QString& ARecurso, double AIdAPI, const QString& operacao, const QString& progresso,
                             const QString& textoFalha,
                             const std::function<void(const QString& resposta, const QString& envio, const QString& rota)>& aceita);
    // Inputs of the routing selection: the client type's description of the order being sent (asked for
    // each order when the selection gives a source), the company's default freight modality.
    QString DESCRICAO_TIPO_CLIENTE;
    std::function<QString(double pedido)> DescricaoTipoClienteDe;
    QString FRETE_PADRAO;
    // Apisul: the SMP's insert, query and cancellation (U_IntegracaoMonitoramentoViagensApisul.cpp).
    virtual void btnApisulEnviaClick(ui::Component& sender);
    virtual void btnApisulCancelaClick(ui::Component& sender);
    virtual void btnApisulBuscaClick(ui::Component& sender);
    // Before the insert goes out: its request, the token left out, into mmRequest.
    void HTTPRIOBeforeExecute(const QString& MethodName, const QByteArray& SOAPRequest);

    // The layout letter read on show.
    QString LayoutIntegracao() const { return layout_; }

  protected:
    // The resource lookup of an operation: Q_ParametrosIntegracao opened for ARecurso, with the login's
    // two pending checks; vRecurso names the operation. A failing check ends the chain silently.
    void AbreRecurso(const QString& ARecurso, double AIdAPI, const QString& ANomeOperacao);
    // restClient reset to URL with the default content type; restRequest and restResponse reset.
    void PreparaChamada(const QString& url, const QByteArray& metodo);
    // Sends restRequest; restResponse keeps the reply (status 0 when none came, and then it raises).
    void Executa();
    QString RespostaTexto() const { return restResponse.Text(); }
    // X-App-Trafegus on restRequest.
    void CabecalhoTrafegus();
    // UPDATE on Data_Base with bound values, committed at once outside a transaction of the caller's.
    void Grava(const QString& sql, const QList<QPair<QString, QVariant>>& valores);
    QString Numero() const;

    // Resolve, Cancela and the routing actions: an error is shown in black and logged against the API's
    // resource.
    void ExecutaAcao(const QString& acao, QString (TF_IntegracaoMonitoramentoViagens::*operacao)(const QString&, double));

  private:
    // A button's action begins with the run's texts and last reply cleared.
    void IniciaAcao(const QString& acao);
    struct TEntidadeTrafegus;
    bool BuscaEntidadeTrafegus(const TEntidadeTrafegus& e, const QString& ARecurso, double AIdAPI);
    bool EnviaEntidadeTrafegus(const TEntidadeTrafegus& e, const QString& ARecurso, double AIdAPI);
    bool AtualizaEntidadeTrafegus(const TEntidadeTrafegus& e, const QString& ARecurso, double AIdAPI);
    bool StatusViagemTrafegus(const QString& ARecurso, double AIdAPI, bool cancela);
    // Stores a Trafegus vehicle code on the equipment.
    std::function<void(const QString&)> GravaCodigoVeiculo(const QVariant& equipamento);
    // Stores a Trafegus person code on every employee row of the entity.
    std::function<void(const QString&)> GravaCodigoPessoa(const QVariant& entidade);
    struct TPassoPathfind;
    bool PassoPathfind(const TPassoPathfind& p, const QString& ARecurso, double AIdAPI);
    void GravaEstadoMonitoramento(int estado);
    void MontaConsultasTrafegus();
    void MontaConsultasRavex();
    void MontaConsultasVeiculoRavex();
    void MontaConsultasApisul();
    void MontaConsultasRoteirizador();
    // Q_Pedido and Q_ValidaClienteRavex for vSequencialPedido; vCodigoCliente and vSequencialTipoCliente.
    void AbreContextoPedido();
    void AbreItensPedido();
    // One route of the import: its return row and loading list, then its orders; false stops the run.
    bool ImportaRota(const std::string& rota, const QString& ARecurso, double AIdAPI);
    // The SMP service's address, an installation setting.
    QString EnderecoApisul() const;
    // The Apisul token of the open resource row; a missing or non-numeric one raises.
    int TokenApisul();
    struct TOperacaoRavex;
    // One Ravex call: the resource, the request, the reply test and the failure path of its operation.
    bool ChamadaRavex(const TOperacaoRavex& op, const QString& ARecurso, double AIdAPI);
    // The invoice whose items are being sent: its trip, its delivery and its own stored identifier.
    QString viagemNota_, entregaNota_, idNota_;
    data::Database& ConexaoLog();
    std::unique_ptr<data::Database> conexaoLog_;
    QString layout_;
};

// The workstation's clock: AgoraLocal (core/U_Biblioteca.h).
QDateTime AgoraLocal();

// Percent-encodes a value placed in a URL path or query as one component.
QString ComponenteUrl(const QString& valor);
