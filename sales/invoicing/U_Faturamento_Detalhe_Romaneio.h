#pragma once
// TF_Faturamento_Detalhe_Romaneio ("Detalhes Romaneio"), the loading-list detail screen: it edits the
// invoicing screen's current loading list in place (F_Faturamento->Q_Romaneio is its MainTable) with
// the transport header, the items shipped without reader and the client's credit, weighing and the
// packing line's weights files, sanitary certificates, and closes or reopens the list.
//
//     F_Faturamento_Detalhe_Romaneio = new TF_Faturamento_Detalhe_Romaneio(&ui::Application::Instance());
//     F_Faturamento_Detalhe_Romaneio->AlteraRegistro(Q_Romaneio);   // modal; then Free()
//
// Units: U_Faturamento_Detalhe_Romaneio.cpp (building, opening, saving), _Cabecalho (header fields),
// _Fechamento (closing and reopening), _Itens (items without reader and credit limits), _Pesagem
// (weighing and weights files), _Lorvane (the customer variant of the items), _Certificado, _Transporte
// (cargo type, predominant product, route postal codes, toll vouchers), _CalculoFrete (the list's freight).

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/C_DetailGrid2.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Detalhe_RomaneioValePedagio;
class TF_Faturamento_Detalhe_RomaneioPagamentoFrete;

// The ICMS retained on the freight service of one order of a manually freighted list.
class TPedidoFrete {
  public:
    double FSeqPedido = 0;
    double FBase = 0;      // freight service value and ICMS base
    double FAliquota = 0;  // percent
    double FCFOP = 0;      // nature of operation
    int FIndexGrid = 0;
    // Rate / 100 x base, in cents with halves to the even cent; stored on the order when pGravar.
    QVariant CalcularManualRetencaoICMSFrete(bool pGravar);
};

namespace data {
class Query;
class UpdateSQL;
class DataSource;
class Dataset;
class Field;
}  // namespace data

class TF_Faturamento_Detalhe_Romaneio : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Detalhe_Romaneio(ui::Component* owner);
    ~TF_Faturamento_Detalhe_Romaneio() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_Romaneio"); }

    // ---- Datasets ----
    data::Query* Q_Parametros;
    data::Query* Q_ParametrosExportacao;
    data::Query* Q_Funcionario;
    data::Query* Q_PermissaoFuncionario;
    data::Query* Q_Cliente;
    data::Query* Q_Container;
    data::Query* Q_UF;
    data::DataSource* DS_UF;
    data::Query* Q_ModalidadePadrao;
    data::DataSource* DS_ModalidadePadrao;
    data::Query* Q_TIpoOperacaoTransportadora;
    data::DataSource* DS_TipoOperacaoTransportadora;
    data::Query* Q_Romaneio;  // the list's imported warehouse file
    data::Query* Q_Item_Pedido;
    data::UpdateSQL* Upd_Item_Pedido;
    data::DataSource* DS_Item_Pedido;
    data::Query* Q_TotalItem;
    data::DataSource* DS_TotalItem;
    data::Query* Q_Credito_Cliente;
    data::DataSource* DS_Credito_Cliente;
    data::Query* Q_Pedidos_Dia;
    data::Query* Q_ItensSemLeitorLorvane;
    data::DataSource* DS_ItensSemLeitorLorvane;
    data::Query* Q_TotalItensLorvane;
    data::DataSource* DS_TotalItensLorvane;
    data::Query* Q_VerificaItensSemLeitorLorvane;
    data::Query* Q_Pedido;
    data::UpdateSQL* Upd_Pedido;
    data::Query* Q_Certificado;
    data::UpdateSQL* Upd_Certificado;
    data::DataSource* DS_Certificado;
    data::Query* Q_Pesagem;
    data::Query* Q_PesoBruto;

    // ---- Tool bar ----
    ui::SpeedButton* b_ImportaPesos;
    ui::SpeedButton* btnEncerrar;
    ui::SpeedButton* btnControlePallet;
    ui::SpeedButton* btnCalcularFrete;
    ui::SpeedButton* btnFecharFrete;

    // ---- Pages ----
    ui::PageControl* pgc_dados_gerais;
    ui::TabSheet* tbsDadosGerais;
    ui::TabSheet* TBS_frete;
    ui::Panel* pFrete;
    ui::Panel* pnlPainelDados;
    ui::Panel* PanelNumeroRomaneio;
    ui::Panel* pnlDadosEsquerda;
    ui::Panel* Panel1;
    ui::Panel* Panel2;
    ui::Panel* Panel5;
    ui::Panel* Panel9;
    ui::Panel* pnlPlacaVeiculo;
    ui::Panel* pnlSetorEntrega;
    ui::GroupBox* GroupBox4;
    ui::PageControl* PageControl1;
    ui::TabSheet* TabPedidoSemLeitor;
    ui::TabSheet* TabPedidoSemLeitorLorvane;
    ui::TabSheet* TabSheet3;           // Certificado Sanitário Nacional
    ui::TabSheet* TabSheet2;           // Fretes por Pedido
    ui::TabSheet* TabFreteAutomatico;  // Fretes por Pedido (automatic)
    ui::TabSheet* TabExpedicaoArmazem;
    ui::PageControl* pgcArmazem;
    ui::TabSheet* tbsArmazemPedidos;
    ui::TabSheet* tbsArmazemInconsistencias;
    ui::TabSheet* tabRemessaFormacaoLote;
    ui::TabSheet* tbsTransporte;

    // ---- Header fields ----
    ui::DBEdit* DBEditRomaneio;
    ui::DBEdit* DBEdit2;  // carrier
    ui::SpeedButton* b_transportadora;
    ui::DBEdit* DBEditRazaoSocial;
    ui::DBLookupComboBox* dblkModalidadeFrete;
    ui::Label* lblTipoOperacao;
    ui::DBLookupComboBox* cmbTipoOperacaoTransportadora;
    ui::Label* lblCarregamento;
    ui::DBEdit* DBEditCarregamento;
    ui::Label* lblPedidoCTe;
    ui::DBEdit* edtPedidoCTe;
    ui::SpeedButton* btnPesquisaPedidoCTe;
    ui::DBEdit* DBEdit15;  // delivery sector
    ui::SpeedButton* b_setor_entrega;
    ui::DBEdit* DBEditDescricaoSetor;
    ui::DBEdit* DBEdit7;  // vehicle
    ui::SpeedButton* b_veiculo;
    ui::DBEdit* DBEditVeiculoDescricao;
    ui::DBEdit* DBEdit8;  // driver
    ui::SpeedButton* b_motorista;
    ui::DBEdit* DBEditMotoristaNome;
    ui::DBEdit* DBEdit9;  // deliverer 1
    ui::SpeedButton* b_entregador;
    ui::DBEdit* DBEditEntregadorNome;
    ui::DBEdit* DBE_Entregador2;
    ui::SpeedButton* b_entregador2;
    ui::DBEdit* DBEditEntregadorNome2;
    ui::DBEdit* DBEdit13;  // weighing
    ui::SpeedButton* btn_pesagem;
    ui::DBEdit* DBEdit6;  // seal
    ui::cxDBTimeEdit* DBEditHorarioLacre;
    ui::DBEdit* DBEdit3;  // certificate number
    ui::DBEdit* DBEdit1;  // plate
    ui::DBLookupComboBox* cmbUF;
    ui::DBEdit* DBEdit17;
    ui::DBEdit* DBEdit18;
    ui::Label* lblSeloFiscal;
    ui::DBEdit* DBEdit16;
    ui::DBEdit* DBEdit19;
    ui::Label* lblSerie;
    ui::DBEdit* DBEdit20;
    ui::DBEdit* DBEdit4;  // hooks
    ui::DBEdit* DBEdit5;  // pallets
    ui::CheckBox* CheckBox1;
    ui::Label* lblStatus;
    ui::DBEdit* DBEdit11;
    ui::DBEdit* DBEdit12;
    ui::DBEdit* dbEdtLacreNavio;
    ui::DBEdit* dbEdtLacreInsp;

    // ---- Items without reader ----
    ui::cxGrid* grdItens;
    ui::GridTableView* cxGridItens;
    ui::SpeedButton* btnObterPeso;
    ui::DBText* DBTextValorTotal;
    ui::Label* lblLimitePedido;
    ui::Panel* pnlCreditoCliente;
    ui::Panel* pnlCreditoRede;
    ui::DBGrid* grdItensLorvane;
    ui::DBText* DBTextTotalPedidoUnd;
    ui::DBText* DBTextTotalPedidoPeso;
    ui::DBText* DBTextTotalExpedidoUnd;
    ui::DBText* DBTextTotalExpedidoPeso;
    ui::DBGrid* DBGrid2;  // certificates
    ui::SpeedButton* btn_Adiciona;
    ui::SpeedButton* btn_excluir;

    // ---- Form state ----
    bool v_pedido_exportacao = false;
    QVariant vUtilizaLimiteCreditoRpl;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    QString vRamoAtividade;
    bool vReterICMSFrete = false;
    QString MASK_CNPJ;
    QString usuario;
    double vCodigoVeiculoOld = 0;
    int vCodigoModalidadeFrete = 0;

    // ---- Opening and saving (U_Faturamento_Detalhe_Romaneio.cpp) ----
    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void FormKeyPress(ui::Control& sender, QChar& key) override;
    void HabilitaCabecalhoPorNotas();
    void AjustaAlturaTela();
    // The tool bar's visible buttons one after another.
    void OrganizaBarra();
    bool GeraMDFeAutomatico(double empresa, double transportadora);
    void ExibeTipoOperacaoTransportadora();
    void ExibeRemessaFormacaoLote();
    void PreencheDadosTransporte();
    // The list's company parameters: the screen's own, and the invoicing screen's for the list's company.
    bool ParametroTela(const QString& campo, int valor) const;
    bool ParametroFaturamento(const QString& campo, int valor) const;
    bool ModoFrete() const;

    // ---- Header fields (U_Faturamento_Detalhe_Romaneio_Cabecalho.cpp) ----
    static QString MascaraPlaca(const QString& uf);
    void AplicaMascaraPlaca();
    void DBEdit2Exit(ui::Component& sender);
    void edtPedidoCTeExit(ui::Component& sender);
    void DBEdit15Exit(ui::Component& sender);
    void DBEdit7Exit(ui::Component& sender);
    void DBEdit8Exit(ui::Component& sender);
    void DBEdit9Exit(ui::Component& sender);
    void DBE_Entregador2Exit(ui::Component& sender);
    void cmbUFExit(ui::Component& sender);
    void DBEdit5KeyPress(ui::Control& sender, QChar& key);
    void prc_atualizaQtde(ui::Component& sender, double quantidade);
    void btnControlePalletClick(ui::Component& sender);
    void ExibePedidoCTe(bool exibe);
    void b_transportadoraClick(ui::Component& sender);
    void btnPesquisaPedidoCTeClick(ui::Component& sender);
    void b_setor_entregaClick(ui::Component& sender);
    void b_veiculoClick(ui::Component& sender);
    void b_motoristaClick(ui::Component& sender);
    void b_entregadorClick(ui::Component& sender);
    void b_entregador2Click(ui::Component& sender);

    // ---- Closing and reopening (U_Faturamento_Detalhe_Romaneio_Fechamento.cpp) ----
    void btnEncerrarClick(ui::Component& sender);
    void BloqueiaRomaneioEncerrado(const QString& lacre);
    // The vehicle and trailer plates of the closing: refused unless a plate; stored upper case without separators.
    void ConfirmaPlacas();
    // "Quantidade", "Peso" and "Em Falta" editable or locked.
    void EdicaoQuantidades(bool editavel);

    // ---- Items without reader (U_Faturamento_Detalhe_Romaneio_Itens.cpp) ----
    void AbreItens();
    void AbreCreditoCliente();
    bool ExcedeuLimiteCredito(double aumento);
    bool UltrapassouLimitePedido(double aumento);
    bool UltrapassouLimiteDia(double aumento);
    void ExibeLimitesCliente();
    void AtualizaTotalItens();
    void CalculaPesoBrutoItem();
    void RecalculaTotalPedido();
    void Q_Item_PedidoBeforePost(data::Dataset& ds);
    void Q_Item_PedidoAfterPost(data::Dataset& ds);
    void Q_Item_PedidoAfterScroll(data::Dataset& ds);
    void EmFaltaAlterado();
    void PostaItemPendente();

    // ---- Weighing and weights files (U_Faturamento_Detalhe_Romaneio_Pesagem.cpp) ----
    void btn_pesagemClick(ui::Component& sender);
    void DBEdit13Exit(ui::Component& sender);
    void btnObterPesoClick(ui::Component& sender);
    void ObtemPesoPesagem();
    void CheckBox1Click(ui::Component& sender);
    void b_ImportaPesosClick(ui::Component& sender);
    void PropoeQuantidadesExpedidas();
    // The folder of the packing line's weights files: the installation's setting, else the user's
    // temporary folder.
    static QString PastaArquivosPeso();

    // ---- Customer variant (U_Faturamento_Detalhe_Romaneio_Lorvane.cpp) ----
    void AbreItensLorvane();
    void RegravaItensLorvane();
    void ReabreItensLorvane();
    void Q_ItensSemLeitorLorvaneBeforePost(data::Dataset& ds);
    void Q_ItensSemLeitorLorvaneAfterPost(data::Dataset& ds);

    // ---- Transport data (U_Faturamento_Detalhe_Romaneio_Transporte.cpp) ----
    data::Query* Q_TipoCarga;
    data::DataSource* DS_TipoCarga;
    data::Query* Q_CteValePedagio;
    data::UpdateSQL* UPD_CteValePedagio;
    data::DataSource* DS_CteValePedagio;
    ui::PageControl* pgcTransporte;
    ui::TabSheet* TBS_ProdPredominante;
    ui::TabSheet* tbsValePedagio;
    ui::TabSheet* tbsPagamentoFrete;
    ui::DBLookupComboBox* cmbTipoCarga;
    ui::DBEdit* DBEProdPredominante;
    ui::SpeedButton* B_ProdPredominante;
    ui::DBEdit* DBEDescProduto;
    ui::Label* LBL_NCM;
    ui::Label* LBL_GTIN;
    ui::DBEdit* DBE_CEPInicial;
    ui::SpeedButton* B_CEPInicial;
    ui::DBEdit* DBE_CEPFinal;
    ui::SpeedButton* B_CEPFinal;
    ui::cxGrid* grdValePedagio;
    ui::GridTableView* grdValePedagioDBTableView;
    ui::SpeedButton* btnInserirValePedagio;
    ui::SpeedButton* btnAlterarValePedagio;
    ui::SpeedButton* btnExcluirValePedagio;
    QString BuscaNCMProduto(const QString& codigo);
    QString BuscaGTINProduto(const QString& codigo, double empresa);
    // The NCM and GTIN labels of a product.
    void ExibeNCMGTIN(const QString& codigo);
    void PageControl1Change(ui::Component& sender);
    void B_ProdPredominanteClick(ui::Component& sender);
    void DBEProdPredominanteExit(ui::Component& sender);
    void B_CEPInicialClick(ui::Component& sender);
    void B_CEPFinalClick(ui::Component& sender);
    void DBE_CEPInicialExit(ui::Component& sender);
    void DBE_CEPFinalExit(ui::Component& sender);
    void btnInserirValePedagioClick(ui::Component& sender);
    void btnAlterarValePedagioClick(ui::Component& sender);
    void btnExcluirValePedagioClick(ui::Component& sender);
    void AbreValesPedagio();
    // Freight payments ("Pagamento Frete").
    data::Query* Q_PagamentoFrete;
    data::UpdateSQL* UPD_PagamentoFrete;
    data::DataSource* DS_PagamentoFrete;
    ui::Panel* PNL_PagFreteBotoes;
    ui::SpeedButton* B_AddPagFrete;
    ui::SpeedButton* B_ModPagFrete;
    ui::SpeedButton* B_ExcluiPagFrete;
    ui::cxGrid* CXG_PagamentoFrete;
    ui::GridTableView* CXG_PagamentoFreteDBTableView;
    void B_AddPagFreteClick(ui::Component& sender);
    void B_ModPagFreteClick(ui::Component& sender);
    void B_ExcluiPagFreteClick(ui::Component& sender);
    void AbrePagamentosFrete();

    // ---- Freight (U_Faturamento_Detalhe_Romaneio_CalculoFrete.cpp) ----
    data::Query* Qr_TipoTabelaFrete;
    data::Query* Q_Distancia_km;
    data::DataSource* DS_Distancia_km;
    data::Query* Q_ValorFrete;
    data::DataSource* DS_ValorFrete;
    data::Query* Q_FretePedidoAutomatico;
    data::DataSource* DS_FretePedidoAutomatico;
    data::Query* Q_ValoresTelaAutomatico;
    data::DataSource* DS_ValoresTelaAutomatico;
    ui::Label* LbValorFrete;
    ui::DBEdit* edtValorFrete;
    ui::DBEdit* edtValorDescarga;
    ui::DBEdit* edtValorPedagio;
    ui::DBEdit* edtValorSeguro;
    ui::DBEdit* edtDespesaAdicional;
    ui::DBCheckBox* chkPagarEntrega;
    ui::DBText* DBTextValorEntrega;
    ui::DBText* DBTextDistancia;
    ui::DBText* DBTextValorFrete;
    ui::Button* b_AlterarFrete;
    bool vPermiteAlterarPedagio = false;
    bool vPermiteAlterarSeguro = false;
    bool vPermiteAlterarDescarga = false;
    bool vPermiteAlterarDespAdic = false;
    void AtualizaValoresTela();
    void HabilitaBotoesFrete();
    void RecalculaFretePedidos();
    void b_CalcularFreteClick(ui::Component& sender);
    void b_FecharFreteClick(ui::Component& sender);
    void b_AlterarFreteClick(ui::Component& sender);
    void DBEdit101Exit(ui::Component& sender);
    void validarFreteContainer(bool recalcularTotal);
    void pgc_dados_geraisChange(ui::Component& sender);
    bool FreteAutomatico() const;
    // PERMITE_FECHAMENTO_FRETE_VENDA of the connection's user.
    bool PermiteFecharFrete();
    bool FreteFechado() const;

    // ---- Freight price table (U_Faturamento_Detalhe_Romaneio_TabelaFrete.cpp) ----
    data::Query* Q_TabelaPreco;
    data::DataSource* DS_TabelaPreco;
    ui::Panel* pnlTabelaFrete;
    ui::GroupBox* GroupBoxTabelaFrete;
    ui::DBText* DBTextTabela;
    ui::DBText* DBTextValorTabela;
    ui::DBText* DBTextTipoValor;
    ui::Label* L_PorKm;  // the factor text
    ui::DBText* DBTextTipoFrota;
    ui::DBText* DBTextCapacidade;
    ui::Label* lblFaixa;
    ui::DBText* DBTextFaixaKm;
    ui::Label* lblKm;
    ui::Label* lblRS;
    ui::DBText* DBTextValorKm;
    ui::Label* lblPorKm;
    ui::Panel* pnlBonus;
    void AbreTabelaPreco();
    // Lays the box out by the first table's kind of value: on the page change, and as the freight
    // buttons refresh it.
    void ExibeTabelaPreco();
    void ExibeTabelaPrecoBotoes();

    // ---- Freight per order (U_Faturamento_Detalhe_Romaneio_FretePedido.cpp) ----
    data::Query* Q_PedidoFrete;
    data::UpdateSQL* Upd_PedidoFrete;
    data::DataSource* DS_PedidoFrete;
    ui::cxGrid* cxGrid1;
    ui::GridTableView* cxGrid1DBTableView1;
    data::UpdateSQL* UPD_FretePedidoAutomatico;
    ui::cxGrid* cxGrid2;
    ui::GridTableView* cxGrid2DBTableView1;
    std::unique_ptr<TPedidoFrete> cPedidoFrete;
    QVariant oldRateioFreteManual;
    void AbrePedidoFrete();
    void DefineRetencaoICMSFrete();
    void CalculaRetencaoICMSFrete();
    void PedidoFretePostado();
    // "Frete à Pagar Transp." and "Rateio Frete" for modality 0, "Frete à Receber Cliente" when charged.
    void VisibilidadeColunasFrete(ui::GridTableView& view, data::Dataset& pedidos);
    void EdicaoFreteCliente(ui::GridTableView& view, data::Dataset& pedidos);
    void CopiaFretePagar(data::Dataset& pedidos, const QString& total);

    // ---- Lot-formation remittance (U_Faturamento_Detalhe_Romaneio_FormacaoLote.cpp) ----
    data::Query* Q_ItemPedidoExportacao;
    data::UpdateSQL* upd_ItemPedidoExportacao;
    data::DataSource* DS_ItemPedidoExportacao;
    ui::SpeedButton* btnInserirRemessaFormacaoLote;
    ui::SpeedButton* btnExcluirRemessaFormacaoLote;
    ui::cxGrid* grdRemessaFormacao;
    ui::GridTableView* grdRemessaFormacaoDBTableView;
    void btnInserirRemessaFormacaoLoteClick(ui::Component& sender);
    void btnExcluirRemessaFormacaoLoteClick(ui::Component& sender);
    void AbreRemessaFormacaoLote();
    void AgrupaRemessaFormacaoLote();

    // ---- Warehouse expedition (U_Faturamento_Detalhe_Romaneio_Armazem.cpp) ----
    data::Query* Q_LayoutRetornoArmazenagem;
    data::Query* Q_TempRemessaArmazem;
    data::Query* Q_Inconsistencias;
    data::DataSource* DS_Inconsistencias;
    data::Query* Q_InconsistenciasObrigatorias;
    ui::Panel* pnlArmazem;
    ui::DBText* DBTextArmazem;
    ui::DBEdit* DBEditNotaRetorno;
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBTextNotaEntrada;
    ui::Button* B_importar;
    ui::Button* B_Detalhes;
    ui::cxGrid* grdArmazemItens;
    ui::GridTableView* grdArmazemItensDBTableView;
    ui::cxGrid* grdInconsistencias;
    ui::GridTableView* grdInconsistenciasDBTableView;
    void SpeedButton1Click(ui::Component& sender);
    void DBEditNotaRetornoExit(ui::Component& sender);
    void B_importarClick(ui::Component& sender);
    void B_DetalhesClick(ui::Component& sender);
    // The page after opening, an import or an undo: by the list's stored file and its inconsistencies.
    void EstadoArmazem();
    void AbreInconsistencias();
    void NotaRetornoEditavel(bool editavel);

    // ---- Certificates (U_Faturamento_Detalhe_Romaneio_Certificado.cpp) ----
    void btn_AdicionaClick(ui::Component& sender);
    void btn_excluirClick(ui::Component& sender);
    void DBGrid2ColExit(ui::Component& sender);
    void GravaCertificados();

  private:
    void CriaConsultas();
    void CriaConsultasItens();
    void CriaConsultasLorvane();
    void CriaConsultaCertificado();
    void CriaCabecalho();
    void CriaPaginas();
    void CriaPaginaItens();
    void CriaPaginaLorvane();
    void CriaPaginaCertificado();
    void CriaConsultasTransporte();
    void CriaConsultasFrete();
    void CriaPaginaFrete();
    void CriaConsultasFretePedido();
    void CriaConsultaTabelaPreco();
    void CriaConsultasArmazem();
    void CriaPaginaArmazem();
    void CriaConsultaRemessaFormacaoLote();
    void CriaPaginaRemessaFormacaoLote();
    void CriaQuadroTabelaFrete();
    void CriaPaginaFretePedido();
    void AbreConsultasFrete();
    void AbreValorFrete();
    void AbreFretePedidoAutomatico();
    void GravaEContinua();
    void RecalculaFreteManual();
    void CriaPaginaTransporte();
    void PesquisaCEP(ui::DBEdit& campo, const QString& coluna);
    void ConfereCEP(ui::DBEdit& campo, const QString& coluna);
    void DialogoValePedagio(const std::function<void(TF_Faturamento_Detalhe_RomaneioValePedagio&)>& acao);
    void CriaConsultasPagamentoFrete();
    void CriaPaginaPagamentoFrete();
    void DialogoPagamentoFrete(const std::function<void(TF_Faturamento_Detalhe_RomaneioPagamentoFrete&)>& acao);
    data::Query& Romaneio() const;
    QVariant CampoRomaneio(const QString& campo) const;
    double NumeroRomaneio() const;
    bool RomaneioEmEdicao() const;
    void ListaEmEdicao();
    // Post of the list through the invoicing screen's checks, its cached update applied; back in edit.
    void PostaRomaneio();
    std::vector<std::unique_ptr<data::Query>> consultas_;
    std::vector<std::unique_ptr<data::UpdateSQL>> atualizacoes_;
    std::vector<std::unique_ptr<data::DataSource>> fontes_;
    data::Query* NovaConsulta(const QString& nome);
    data::DataSource* NovaFonte(data::Dataset* ds, const QString& nome);
    // The credit box's value before the edit, for the pending increase.
    double valorItemAntes_ = 0;
    double totalPedidoAntes_ = 0;
    bool postandoEmFalta_ = false;
    bool regravandoLorvane_ = false;
    bool saindoDaTaxa_ = false;
    // The automatic grid's customer freight, as the freight buttons last allowed it.
    bool edicaoFreteAutomatico_ = true;
};

// The pause after a failed refresh of the replicated credit history (one second); tests replace it.
std::function<void(int milissegundos)>& EsperaAtualizacaoCredito();

// Set while the detail screen exists; cleared when it is freed.
extern TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio;
