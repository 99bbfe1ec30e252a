#pragma once
// Order detail ("Detalhe Pedido"): the record screen of one sales order. It edits the current row of the
// order list's MainTable (DS_MainTable), its observations (DS_Observacoes) and shows the list's company
// (DsQ_Empresa); every save goes through the record-form base, so the list's posting rules run on it.
// The header lines (representative, sales team, client and section) check and complete the order as
// they are left; the order's situation, its colour and the enabling of the screen follow its state.

#include <QHash>
#include <QPoint>
#include <QVariant>
#include <memory>

#include "core/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Hints.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class UpdateSQL;
class Query;
class DataSource;
class Field;
}  // namespace data

class TF_DigitacaoPedido;

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(ui::Component* owner = nullptr,
                                       const QString& name = QStringLiteral("F_DigitacaoPedidoDetalhe"));
    ~TF_DigitacaoPedidoDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhe"); }

    // ---- Screen state ----
    bool FEdicaoDoRomaneio = false;
    int realiza_consulta = 0;
    bool sair = false;
    bool GravandoPedido = false;
    bool FechandoPedido = false;
    bool permiteFechar = true;
    bool exibeMensagem = true;
    bool Agente_OK = false;
    bool Cliente_OK = false;
    bool Secao_OK = false;
    bool Categoria_OK = true;
    bool TabelaPreco_OK = false;
    bool CondicaoPagamento_OK = false;
    bool EspeciePagamento_OK = false;
    bool NotaDevolucao_Ok = true;
    bool DataEntrega_OK = true;
    bool QuantidadePrevista_OK = true;
    QString vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    QString vCota_Estoque_Segmentar;
    QVariant vUtilizaReplicacaoDados;
    QVariant vUtilizaLimiteCreditoRpl;
    int vExigeInfPedidoCompraXML = 0;
    int vExigeInfQtdeAuxiliar = 0;
    double limite_itens_pedido = 0;
    double v_codigo_pais_empresa = 0;
    double v_total_itens_nota = 0;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vValidarCotaEstoqueComercial = false;
    bool vProducaoSobEncomenda = false;
    bool v_gerado_automatico_ordem_transferencia = false;
    QVariant vcodClienteAntigo;
    QVariant vcodClienteNovo;
    QString vUf_Cliente;
    QString v_UF_Cliente;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    int especie_pagamento_cliente = 0;
    int especie_pagamento_cliente_padrao = 0;
    QString vUpdateItemPedido;
    bool vExecutouAtualizacaoLimiteCredCliente = false;
    bool necessitaAprovacao = false;  // the order's category sends orders for approval
    bool modifica_item = false;
    double inseriu = 0;
    // The automatic-cut notice of an item just posted, shown once the item dialog's save has ended its
    // transaction (MostraAvisoCorte): no box waits for the clerk while the item's write holds the session.
    bool avisoCortePendente = false;
    void MostraAvisoCorte();
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;

    // ---- Header ----
    ui::Panel* Panel_Cabecalho;
    ui::Label* lblPedido;
    ui::DBText* txtNumeroPedido;
    ui::DBText* txtDataEmissao;
    ui::DBText* txtCriacao;
    ui::DBText* txtEmpresa;
    ui::DBText* txtRegiaoVenda;
    ui::DBText* txtSituacaoPedido;
    ui::Panel* Panel_AgenteCliente;
    ui::Panel* Panel_EquipeVenda;
    ui::DBEdit* dbEquipeVenda;
    ui::SpeedButton* b_EquipeVenda;
    ui::DBText* txtEquipeVenda;
    ui::Panel* Panel_Agente;
    ui::DBEdit* DBEdit1;  // representative (entity code)
    ui::SpeedButton* b_representante;
    ui::DBText* txtRepresentante;
    ui::Panel* Panel_Cliente;
    ui::DBEdit* DBEdit4;  // client (entity code)
    ui::SpeedButton* B_Cliente;
    ui::DBText* txtCliente;
    ui::Panel* Panel_Secao;
    ui::DBEdit* DBEdit9;  // commercial section
    ui::SpeedButton* b_secao;
    ui::DBText* txtSecao;
    ui::DBEdit* DBEdit3;  // category
    ui::SpeedButton* B_Categoria;
    ui::DBText* txtCategoria;
    ui::DBEdit* DBEdit5;  // price-table number
    ui::SpeedButton* B_TabelaPreco;
    ui::DBText* txtTabelaPreco;
    ui::DBEdit* DBEdit6;  // payment condition
    ui::SpeedButton* B_CondicaoPagamento;
    ui::DBText* txtCondicaoPagamento;
    ui::DBEdit* DBEdit11;  // charge species
    ui::SpeedButton* B_EspeciePagamento;
    ui::DBText* txtEspecieCobranca;
    ui::Panel* Panel7;                  // the header lines
    ui::Panel* pnlCondicoesComerciais;  // the four commercial terms and the rows under them
    ui::Panel* Panel4;                  // the four commercial terms
    ui::CheckBox* CheckBox1;  // "Data Entrega"
    ui::Panel* pnlDataEntrega;
    ui::DBDateEdit* DBDataEntrega;
    ui::DBEdit* DBEdit12;  // customer order number
    ui::Panel* pnlOrdemCarregamento;
    ui::DBEdit* DBOrdemCarregamento;
    ui::Panel* pnlNumeroReservado;
    ui::DBEdit* DBNumeroReservado;
    ui::DBEdit* DBSerieReservado;
    ui::Panel* pnlNotaDevolucao;
    ui::DBEdit* DBNotaDevolucao;
    ui::SpeedButton* b_nota_dev;
    ui::DBText* txtDescEntradaDev;
    ui::DBEdit* DBObsCont;  // "Filial Cliente"
    ui::GroupBox* gbQtdeNegociadaMixProduto;
    ui::DBEdit* edtQuantidadePrevista;
    ui::CheckBox* ckbDistribuicaoRede;  // "Distribuição Rede"
    ui::Button* B_FecharPedido;
    ui::Button* btnLiberarPrecoVenda;
    ui::Button* btnHabilitaPedido;

    // ---- Client situation ----
    ui::GroupBox* gbSituacaoCliente;
    ui::Panel* pnlSituacaoClienteTopo;
    ui::Label* lblLimitePedido;
    ui::Label* lblCliente;
    ui::Label* lblRede;
    ui::DBText *txtLimiteCredito, *txtTolerancia, *txtDebito, *txtPedidosPendentes, *txtSaldo, *txtLimitePedido;
    ui::DBText *txtLimiteCreditoRede, *txtToleranciaRede, *txtDebitoRede, *txtPedidosPendentesRede, *txtSaldoRede,
        *txtLimitePedidoRede;
    ui::DBText* txtSituacaoCliente;
    ui::Panel* pnlVencimentos;
    ui::DBText* txtMinimoParcela;
    ui::DBText* txtVencimentos;
    ui::Label* lblVencimentos = nullptr;
    ui::Label* lblMinimoParcela = nullptr;
    ui::Button* B_SolicitaCredito;
    ui::Panel* pnlSituacaoPagamento;
    ui::DBText* txtSituacaoPagamento;
    ui::Button* btnSituacaoPagamento;
    ui::SpeedButton* btnAtualizaLimiteCredito;
    ui::Panel* pnlLogoAnaliseCredito;  // the outside credit service's logo
    ui::Image* imgLogoAnaliseCredito;
    ui::DBMemo* dbObsAtualizacaoLimiteCredito;
    ui::GroupBox* gbSituacaoClienteSefaz;
    ui::Label* txtSituacaoConsultaSefaz;

    // ---- Tabs ----
    ui::PageControl* PageControl1;
    ui::TabSheet* Tab_Pedido;      // "&Produtos"
    ui::TabSheet* Tab_Descontos;   // "&Descontos"
    ui::TabSheet* Tab_Entrega;     // "&Entrega"
    ui::TabSheet* Tab_Fretes;      // "&Fretes"
    ui::TabSheet* Tab_Remessa;     // "Remessa por Conta e Ordem"
    ui::TabSheet* Tab_Exp;         // "E&xportação"
    ui::TabSheet* tabDistribuicaoRede;  // "Distribuição Rede"
    ui::TabSheet* Tab_Comissao;    // "Comissão"
    ui::cxGrid* cxGridComissao;
    ui::GridTableView* cxGridComissaoDBTV;
    data::Query* Q_ItemComissao = nullptr;
    ui::Panel* Panel2;  // the item buttons
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* btnListaCortesProdutos;
    ui::SpeedButton* btnCortarProdutoPedido;
    ui::PopupMenu* PopupMenuItens;
    ui::MenuItem* ListaCortesProdutos1;
    ui::MenuItem* CortarProduto1;
    ui::MenuItem* IncluirProdutoBO1;
    ui::MenuItem* IncluirProdutoComposicao1;
    ui::GroupBox* gbAdicionaItensBO;
    ui::Edit* edtBoletimOcorrencia;
    ui::Button* btnAdicionaItensBO;
    ui::PageControl* PageControlEntrega;
    ui::TabSheet* TabLocalEntrega;     // "Local"
    ui::TabSheet* TabHistoricoReentrega;  // "Histórico Reentrega"
    ui::DBText* txtEnderecoCliente[5];  // the client's main address: street, district, city, CEP, state
    ui::CheckBox* check_enderecoprincipal;
    ui::CheckBox* check_outro;
    ui::DBLookupComboBox* DBLookupComboBox2;
    ui::SpeedButton* B_Local_Entrega;
    ui::Label* lblLocalEntrega[4];  // the chosen place's district, city, CEP and state
    ui::DBGrid* DBGridReentrega;
    ui::DBCheckBox* chkCobrarFrete;    // "Cobrar Frete do Cliente"
    ui::Label* lblValorFrete;          // "Valor do Frete "
    ui::DBEdit* edtValorFrete;
    ui::DBLookupComboBox* dblkModalidadeFrete;
    ui::DBEdit* DBEdit14;  // export port
    ui::SpeedButton* b_porto;
    ui::DBText* txtDescricaoPorto;
    ui::DBEdit* DBEdit15;  // remittance client
    ui::SpeedButton* SpeedButton4;
    ui::DBText* txtRazaoClienteRemessa;
    ui::DBMemo* DBMemoObsNotaRemessa;
    ui::Panel* tabRemessaContaOrdemPanelSituacaoSEFAZ;

    // ---- Observations ----
    ui::Panel* pnObervacao;
    ui::GroupBox* gbObsPedido;
    ui::GroupBox* gbObsExpedicao;
    ui::GroupBox* gbObsCorpoNota;
    ui::GroupBox* gbObsFaturamento;
    ui::DBMemo* DBMemoObsPedido;
    ui::DBMemo* DBMemoObsExpedicao;
    ui::DBMemo* DBMemoObsCorpoNota;
    ui::DBMemo* DBMemoObsFaturamento;

    // ---- Datasets ----
    data::Query* Q_LocalEntrega;
    data::DataSource* DS_LocalEntrega;
    data::Query* Q_Item_Pedido;
    data::DataSource* DS_Item_Pedido;
    data::DataSource* DSQ_Item_Pedido;  // the same source, by the name the item dialog binds to
    data::Query* Q_BuscaSituacao;
    data::Query* Q_Cliente;
    data::DataSource* DS_Cliente;
    data::Query* Q_Entidade;
    data::Query* Q_Credito;
    data::DataSource* DS_Credito;

    // The order list's data sources as this screen's own (MainTable, observations, company).
    void LigaPedido(data::DataSource* pedido);

    // ---- Handlers ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormActivate(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void FormCloseQuery(ui::Component& sender, bool& canClose);
    void FormDestroy(ui::Component& sender);
    void B_NovoClick(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    void PageControl1Change(ui::Component& sender);
    void Q_CategoriaAfterOpen(data::Dataset& categoria);
    // Client line.
    void DBEdit4Enter(ui::Component& sender);
    void DBEdit4Exit(ui::Component& sender);
    void DBEdit4KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void B_ClienteClick(ui::Component& sender);
    void IdentificaCliente();
    void Q_ClienteAfterOpen(data::Dataset& dataset);
    void ExibeCreditoRede();
    void AjustaPainelSituacaoCliente();
    void AtualizaSituacaoCliente();
    void b_secaoClick(ui::Component& sender);
    void DBEdit9Exit(ui::Component& sender);
    void DBEdit9KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    // Representative and sales-team lines.
    void b_representanteClick(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);
    void DBEdit1KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void b_EquipeVendaClick(ui::Component& sender);
    void dbEquipeVendaExit(ui::Component& sender);
    void dbEquipeVendaKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    QString buscaEquipeVendaRepresentante(double codigoRepresentante);
    // The charge species to propose for a client: its own allowed with the condition, else that of its last
    // invoiced order of the category, else the company's default.
    double buscaEspecieCobrancaPadrao(double sequencialCondicaoPagamento, double codigoCategoria, double codigoCliente,
                                      double codigoEmpresa);

    // ---- Situation and enabling ----
    void atualizaSituacao();
    void atualizaCorSituacaoPedido();
    void HabilitaAcoesSituacao();
    // Run at the end of the header lines' exits: a new order whose header is complete starts its items.
    void VerificaCabecalhoCompleto();

    // ---- Services other screens call ----
    // Whether the tax-authority registry check applies to this order's customer and category.
    bool ativaConsultaSEFAZ(double categoriaPedido);
    // Credit tests of the order (a card order passes them all): the increase against the available
    // credit when category and client block by it, and the order's value plus the increase against the
    // client's (or its head office's) limit per order or per day.
    bool UltrapassouLimiteCredito(bool atualizaItem, double valorPendente);
    bool UltrapassouLimitePedido(double valorPendente);
    bool UltrapassouLimiteDia(double valorPendente);
    void Q_CreditoAfterOpen(data::Dataset& dataset);
    void btnAtualizaLimiteCreditoClick(ui::Component& sender);
    // A credit-limit request for the order's client, filed through the request screens.
    void B_SolicitaCreditoClick(ui::Component& sender);
    // "Solicitar &Crédito" shown when the company works with credit analysis, usable by users who may ask.
    void MostraSolicitaCredito();
    // The price ceiling of the item being posted: above the released price (or else the maximum) it is
    // refused, or only announced when the category sends such orders for approval.
    void ValidaPrecoMaximo(double maximo, double liberado, double unitario);
    // The pause between two attempts of the credit-history refresh (1 s); tests replace it.
    static std::function<void(int ms)> EsperaTentativa;
    // Drops the order's pending changes and closes without asking (the refused duplicate).
    void DescartaEFecha();

    // ---- Commercial terms: category, price table, payment condition and charge species ----
    data::Query* Q_Categoria;  // the flags of the order's category
    void B_CategoriaClick(ui::Component& sender);
    void DBEdit3Exit(ui::Component& sender);
    void DBEdit3KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void B_TabelaPrecoClick(ui::Component& sender);
    void DBEdit5Exit(ui::Component& sender);
    void DBEdit5KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void B_CondicaoPagamentoClick(ui::Component& sender);
    void DBEdit6Exit(ui::Component& sender);
    void DBEdit6KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void B_EspeciePagamentoClick(ui::Component& sender);
    void DBEdit11Exit(ui::Component& sender);
    void DBEdit11KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    // The price tables the order may use: "L" the lookup's columns, else the item dialog's.
    QString alimentaSqlTabelaPreco(const QString& pTipo);
    void ConfiguraAbasCategoria();
    void ConfiguraNumeroReservado();
    void AjustaAlturaCabecalho();
    // "Cobrar Frete do Cliente": the freight value is typed only while the client pays it.
    void cxDBCheckBox1PropertiesChange(ui::Component& sender);

    // ---- Delivery, remittance and export data ----
    void HabilitaDataEntrega();
    void CheckBox1Click(ui::Component& sender);
    void DBDataEntregaEnter(ui::Component& sender);
    void DBDataEntregaExit(ui::Component& sender);
    void DBDataEntregaChange(ui::Component& sender);
    void DBEdit12Exit(ui::Component& sender);
    // A derived order whose note is not authorised keeps its customer order number editable.
    bool PermiteAlterarPedidoCliente();
    void CarregaLocalEntrega();
    void check_enderecoprincipalClick(ui::Component& sender);
    void check_outroClick(ui::Component& sender);
    void DBLookupComboBox2CloseUp(ui::Component& sender);
    void DBLookupComboBox2Exit(ui::Component& sender);
    void B_Local_EntregaClick(ui::Component& sender);
    void Q_HistoricoReentregaBeforeOpen(data::Dataset& dataset);
    void b_nota_devClick(ui::Component& sender);
    void DBNotaDevolucaoExit(ui::Component& sender);
    void DBNotaDevolucaoKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void CarregaModalidadeFrete();
    void dblkModalidadeFreteCloseUp(ui::Component& sender);
    void b_portoClick(ui::Component& sender);
    void DBEdit14Exit(ui::Component& sender);
    void DBEdit14KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void SpeedButton4Click(ui::Component& sender);
    void DBEdit15Exit(ui::Component& sender);
    void DBEdit15KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    data::Query* Q_HistoricoReentrega;
    data::Query* Q_ModalidadePadrao;
    int LOCAL_ENTREGA = 0;  // 0 the client's main address, 1 another place

    // ---- Members of later steps: named, with their neutral answers ----
    // The payment-condition line is open while the order has no items.
    void HabilitaCondicaoPagamento();
    // A client that requires its order number on the note: an order with items needs it, "S/N" is none.
    bool ValidaPedidoCliente();

    // ---- Closing, reopening, card link, tax-authority release, discounts (U_DigitacaoPedidoDetalhe_Fechamento) ----
    int qtd_item_expedido = 0;
    ui::Label *lblDescontoPromocional, *lblPercPromocional, *lblSuframa;
    ui::DBEdit* edtDescontoPromocional;
    ui::Label *lblDescontoFinanceiro, *lblPercFinanceiro;
    ui::DBEdit* edtDescontoFinanceiro;
    ui::Label *lblDescontoEspecial, *lblPercEspecial;
    ui::DBEdit* edtDescontoEspecial;
    void CriaFechamento();
    void B_FecharPedidoClick(ui::Component& sender);
    void FecharPedido();
    void ReabrirPedido();
    void AtualizaEstadoFechamento();
    bool ValidaPedidoMinimo();
    void ValidaFecharAutomatico();
    bool VerificaOrdemTransferencia(double sequencialPedido);
    void BloqueiaPedidoTransferencia();
    void HabilitaObservacoesDistribuicao();
    void GeraSuperLinkCartao();
    bool ExcluiSuperLinkCartao();
    void btnSituacaoPagamentoClick(ui::Component& sender);
    void btnHabilitaPedidoClick(ui::Component& sender);
    void GravaOcorrenciaCliente(const QString& motivo, const QVariant& codigoCliente);
    void Visualiza_Descontos();
    // Puts back the read-only state the discount view gave the three discounts (the screen's general
    // enabling opens every edit).
    void TravaDescontos();
    // Reopens the commission entries of the order for the "Comissão" tab.
    void AbreComissao();
    void Q_ItemComissaoAfterOpen(data::Dataset& sender);
    void btnLiberarPrecoVendaClick(ui::Component& sender);

    // ---- Chain-store distribution (U_DigitacaoPedidoDetalhe_Distribuicao) ----
    // One row per item in Q_ItemDistribuicaoRede with the quantity of each of the 50 store slots; the
    // grid shows the slots holding a store, under the store's code and trade name.
    ui::SpeedButton* btnDestinos;  // "Destinos"
    ui::cxGrid* cxGridDistribuicaoRede;
    ui::GridBandedTableView* cxGridDistribuicaoRedeDBBTV;
    ui::GridColumn* cxGridDistribuicaoRedeDBBTVQUANTIDADE[50];
    int bandaProduto = 0;       // the fixed left band
    int bandaDistribuicao = 0;  // "Distribuição"
    data::Query* Q_ItemDistribuicaoRede;
    data::UpdateSQL* UPD_ItemDistribuicaoRede;
    data::DataSource* DS_ItemDistribuicaoRede;
    data::Query* Q_LocalizaColuna;
    void CriaDistribuicao();
    void ckbDistribuicaoRedeClick(ui::Component& sender);
    void btnDestinosClick(ui::Component& sender);
    void atualizaDistribuicaoRede();
    void completaDistribuicaoRede();
    // The current row's total with slot `coluna` (1-50) holding `novoValor` (empty text: 0).
    double calculaTotalDistribuido(const QVariant& novoValor, int coluna);
    // The cell rule of the quantity column of slot `coluna`.
    void cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(int coluna, QVariant& valor, QString& erro, bool& falha);
    void Q_ItemDistribuicaoRedeBeforePost(data::Dataset& dataset);
    void Q_ItemDistribuicaoRedeAfterPost(data::Dataset& dataset);
    void Q_ItemDistribuicaoRedeAfterOpen(data::Dataset& dataset);
    void cxGridDistribuicaoRedeExit(ui::Component& sender);
    // Reopens the grid's rows for the order.
    void AbreItemDistribuicaoRede();
    // The 50 quantity columns editable (open order) or read-only.
    void EditaDistribuicao(bool editaveis);
    // Posts the grid's row being changed (before the order is saved or closed).
    void PostaDistribuicao();
    // An origin order whose distribution was generated; an order generated by a distribution.
    bool possuiPedidosDistribuidos();
    bool pedidoGeradoDistribuicao();

    // ---- Cuts of items (U_DigitacaoPedidoDetalhe_Cortes) ----
    void LigaCortes();
    void btnCortarProdutoPedidoClick(ui::Component& sender);
    void btnListaCortesProdutosClick(ui::Component& sender);
    // False, after telling the user, when the item already has weighed batch lines (the text is not used).
    bool PermiteCortarItem(const QString& nome, const QVariant& sequencialItemPedido);
    // The order row's VALOR_TOTAL := the value of its items as read.
    void TotalDosItens();

    // ---- Items (U_DigitacaoPedidoDetalhe_Itens*.cpp) ----
    ui::cxGrid* cxGridItens;
    ui::GridTableView* cxGridItensDBTV;
    ui::Panel* pnlMensagemGrid;
    ui::DBText* txtRestanteMix;
    ui::Button* btnCalcular;
    ui::HintStyleController* cxHintStyleController1;
    data::UpdateSQL* UpdQ_Item_Pedido;
    data::Query* Q_UpdateItemPedido;  // holds the commission variant of the item update
    data::Query* Q_PPL_TABELA_PRECO;
    double old_sequencial_produto = 0;
    double sequencial_linha = 0;
    void CriaItens();
    void CriaGradeItens();
    // "Nº Itens" and "Preço Mínimo" show only for a table varying by unit sold.
    void MostraColunasVariacao(bool varia);
    void Q_Item_PedidoBeforeOpen(data::Dataset& dataset);
    void Q_Item_PedidoAfterOpen(data::Dataset& dataset);
    void Q_Item_PedidoBeforeInsert(data::Dataset& dataset);
    void Q_Item_PedidoAfterInsert(data::Dataset& dataset);
    void Q_Item_PedidoBeforePost(data::Dataset& dataset);
    void Q_Item_PedidoAfterPost(data::Dataset& dataset);
    void Q_Item_PedidoBeforeDelete(data::Dataset& dataset);
    void Q_Item_PedidoAfterDelete(data::Dataset& dataset);
    void Q_Item_PedidoAfterScroll(data::Dataset& dataset);
    // Rows of the order's items in the database, whatever their label.
    double QuantidadeItensPedido(double sequencialPedido);
    void ValidaIndiceDolar();
    // Whether the configuration prices items by table (UTILIZA_TABELA_PRECO 1).
    bool ValidaTabelaPreco();
    // Whether the order's items may still be changed.
    bool alterarPedido();
    void ReabreItens();
    void ConsultaPrecosTabela(const QDateTime& dataEmissao, double campanhaFifo, double itemPedido, double quantidadePrevista,
                              double peso, double secaoComercial, double especieCobranca, double representante,
                              double regiaoVenda, double linha, double condicaoPagamento, double cliente, double empresa,
                              double produto, double tabelaPreco);
    void AtualizaPrecoMinimoGrade();
    void edtQuantidadePrevistaExit(ui::Component& sender);
    void btnCalcularClick(ui::Component& sender);
    void B_AdicionaClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);
    void cxGridItensDBTVCustomDrawCell(ui::GridTableView& sender, ui::GridTableView::CustomDrawArgs& args);
    void cxGridItensDBTVMouseMove(ui::GridTableView& sender, ui::GridColumn* column, int record, const QPoint& tela);
    void cxGridItensDBTVMouseLeave(ui::GridTableView& sender);

private:
    void TravaRepresentanteCliente();
    // The price lookup for one item of this order (the order's client, condition, region, representative,
    // species, section and issue date; weight 0).
    void ConsultaPrecosDoPedido(double empresa, double tabela, double produto, double linha, double prevista, double item,
                                double campanha);
    void RecalculaRestanteMix();
    int linhaDica_ = -1;  // the row whose "Nº Itens" hint was shown
    QHash<qint64, double> precosMinimos_;  // the grid's minimum price of each item, by item key
    std::unique_ptr<data::UpdateSQL> updItemPedido_;
    std::unique_ptr<data::Query> updateItemPedido_, pplTabelaPreco_;
    // The credit statement: live from the client package, or from the replicated credit history.
    static QString SqlCredito(bool historico);
    void AtualizaHistoricoCredito();
    bool PedidoComCartao() const;
    // The order limit: the client's when positive, none when negative, else its head office's; 0 = none.
    double LimitePedido();
    // Value of the client's (or chain's) other orders of the order's issue date.
    double PedidosDoDia();
    bool atualizandoSituacaoCliente_ = false;  // the client situation's refresh reopens the client
    data::Field* F(const char* nome) const;
    bool Inserindo() const;
    bool EmEdicaoOuInsercao() const;
    TF_DigitacaoPedido* Lista() const;
    QVariant Parametro(const QString& coluna) const;
    void Trava(ui::Control* edit, ui::Control* botao, bool trava);
    void FocaSePuder(ui::Control* c);
    void AbreCliente();
    bool ClienteDoRepresentante();
    void PropoeCategoria();
    void PropoeTabelaPreco();
    void PropoeCondicaoPagamento();
    void PropoeEspecieCobranca();
    void DefineEspecie(const QVariant& id, const QString& descricao, const QString& tipo, int validaMinimo,
                       const QVariant& valorMinimo);
    bool VerificaEnderecos();
    void TabelaDefinida(const QVariant& numero, const QString& descricao, const QString& tipoQtde,
                        const QVariant& variacao);
    int ContaEspeciesPermitidas();
    bool ClienteComEspeciesProprias();
    void DefineRepresentanteConectado();
    bool VisualizaPedidos() const;

    bool descartado_ = false;
    bool travaRepresentante_ = false;
    bool cbDistribuicaoRedeHabilitada_ = true;
    std::unique_ptr<data::Query> localEntrega_, itemPedido_, buscaSituacao_, cliente_, entidade_, credito_;
    std::unique_ptr<data::DataSource> dsLocalEntrega_, dsItemPedido_, dsCliente_, dsCredito_;
    // Commercial terms and delivery.
    std::unique_ptr<data::Query> categoria_, historicoReentrega_, modalidadePadrao_;
    std::unique_ptr<data::DataSource> dsHistoricoReentrega_, dsModalidadePadrao_;
    // Commission entries.
    std::unique_ptr<data::Query> itemComissao_;
    std::unique_ptr<data::Query> itemDistribuicaoRede_, localizaColuna_;
    std::unique_ptr<data::UpdateSQL> updItemDistribuicaoRede_;
    std::unique_ptr<data::DataSource> dsItemDistribuicaoRede_;
    std::unique_ptr<data::DataSource> dsItemComissao_;
    void CriaComissao();
    void BotaoDaPesquisa(ui::Control* edit, ui::SpeedButton* botao, int key);
    bool AceitaEscolha(const QVariant& valor, const char* campo);
    QString SqlCategorias(bool soUma, bool comPermissao) const;
    void AbreCategoria();
    void ApresentaEspecie(const QVariant& id);
    void LocalEntregaMostrado();
    void MarcaLocalEntrega(bool principal);
    void PreparaEntrega();
    void AbreLocalEntrega(const QVariant& local);
    void MostraHistoricoReentrega();
    void GravaEEdita();
    bool descontoFixo_[3] = {false, false, false};  // promotional, financial, special
};

// Set by whoever opens the order detail; null while none is open.
extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
