#pragma once
// Order item dialog ("Detalhe Itens"): types or changes one line of the order detail's item dataset. Every
// data-aware control is bound to the detail's DSQ_Item_Pedido, so the typed values land in the item row,
// whose save (post, apply, commit) runs the detail's posting rules. The dialog reads the order row of the
// order list and never writes it. Its members are spread over units by subject: this one (screen, show,
// locking, the tool bar and keys), _Produto (product entry), _Preco (prices, quantities, totals, the
// item's price table and campaign), _Criterios (stock boxes, shipping criteria, sales order, slaughter
// destination) and _Exportacao (billing criteria and export data).

#include <QString>
#include <memory>

#include "core/C_DetailGrid5.h"
#include "sales/orders/U_DigitacaoPedidoDetalheReserva.h"

namespace data {
class Query;
class DataSource;
class Dataset;
class UpdateSQL;
}  // namespace data
namespace ui {
class CheckBox;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class GroupBox;
class Label;
class PageControl;
class Panel;
class RadioButton;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
class TF_DigitacaoPedidoDetalheProdutoExportacao;

// The current currency index of the order screens, compared with the configured first foreign currency
// when item values are rounded and totalled; the order list sets it to 0 for each new order.
extern double IndiceMoedaPedido;

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5, public TItemReserva {
    Q_OBJECT
    std::unique_ptr<TReservasItemPedido> reservas_;  // the group's queries

public:
    // The owner is the order detail screen whose current item it edits.
    explicit TF_DigitacaoPedidoDetalheProduto(ui::Component* owner = nullptr,
                                              const QString& name = QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    ~TF_DigitacaoPedidoDetalheProduto() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheProduto"); }

    // ---- Screen ----
    ui::PageControl* PageControl1;
    ui::TabSheet* TabGeral;
    ui::TabSheet* TabCriterioExpedicao;
    ui::TabSheet* TabCriterioFaturamento;
    ui::TabSheet* TabObservacao;
    ui::TabSheet* TabExportacao;
    ui::Panel* pnlGeral;
    ui::Panel* pnlTabelaPreco;
    ui::DBLookupComboBox* cbTabelaPreco;
    ui::DBEdit* Codigo_Produto;
    ui::SpeedButton* B_Produto;
    ui::DBText* DBTextNome;
    ui::DBRadioGroup* rgTipoMedida;      // "Tipo de Medida": U / P
    ui::DBRadioGroup* rgFormaExpedicao;  // "Forma de Expedição": L / B
    ui::DBRadioGroup* rgTipoVenda;       // "Tipo Venda": 0 / 1
    ui::DBEdit* edtQuantidade;
    ui::DBText* DBTextUnidade;
    ui::Panel* pnlRefaturamento;
    ui::DBEdit* edtQuantidadeExpedido;
    ui::GroupBox* gbEstoqueVirtual;          // "Estoque Comercial"
    ui::Label* lbEstoqueVirtualVolumes;
    ui::Label* lbEstoqueVirtualQuantidade;
    ui::SpeedButton* B_AtualizaEstoqueVirtual;
    ui::GroupBox* gbEstoqueDisponibilidade;  // "Estoque Vendas (Cota)"
    ui::Label* lbDisponibilidadeVolumes;
    ui::Label* lbDisponibilidadeQuantidade;
    ui::SpeedButton* B_AtualizaDisponibilidade;
    ui::DBEdit* DBEdit3;  // unit price
    ui::Label* lbDesconto;
    ui::DBEdit* edtDesconto;
    ui::Label* lbComissao;
    ui::DBEdit* edtComissao;
    ui::Label* lbComissaoPerc;
    ui::DBEdit* edtValorTotal;
    ui::DBEdit* edtTotalPedido;
    ui::Label* lbMediaTitulo;  // "Peso Médio :" or "Unidade Média :"
    ui::Label* lbMedia;        // the average weight or unit count, as shown
    ui::Label* lbOrigemPreco;  // where the unit price came from
    ui::Panel* pnlQuantidadeAuxiliar;
    ui::DBEdit* DBEdit10;  // auxiliary quantity
    ui::Panel* pnlCampanha;
    ui::DBEdit* edtCampanha;
    ui::SpeedButton* B_Campanha;
    ui::Panel* pnlCliente;
    ui::DBEdit* edtItemPedidoCliente;
    ui::DBEdit* edtCodigoProdutoCliente;
    ui::DBMemo* DBMemoObservacao;
    // "Critério Expedição"
    ui::DBCheckBox* chkPermiteCarregarProducaoDia;
    ui::Panel* pnlDesativarValidacao;
    ui::DBCheckBox* chkDesativarContrato;
    ui::DBEdit* edtOrdemVenda;
    ui::SpeedButton* B_OrdemVenda;
    ui::DBText* DBTextOrdemVenda;
    ui::Panel* pnlDestinoAbate;  // "Mercado Destino"
    ui::DBEdit* edtDestinoAbate;
    ui::SpeedButton* B_DestinoAbate;
    ui::DBText* DBTextDestinoAbate;
    ui::GroupBox* gbTipoCriterio;  // " FIFO / FEFO "
    ui::RadioButton* rbDataProducao;
    ui::RadioButton* rbDataValidade;
    ui::DBGrid* DBGridCriterio;
    ui::SpeedButton* B_IncluiCriterio;
    ui::SpeedButton* B_AlteraCriterio;
    ui::SpeedButton* B_ExcluiCriterio;
    // "Critério Faturamento"
    ui::DBEdit* edtProdutoFaturamento;
    ui::SpeedButton* B_ProdutoFaturamento;
    ui::DBText* DBTextProdutoFaturamento;
    ui::DBEdit* DBEdit6;  // billing unit
    ui::SpeedButton* B_UnidadeFaturamento;
    ui::DBText* DBTextUnidadeFaturamento;
    ui::DBEdit* edtQuantidadeFaturamento;
    ui::DBEdit* edtValorUnitarioFaturamento;
    ui::DBEdit* edtTotalFaturamento;  // "Total Pedido"
    // "Exportação"
    ui::Label* lbExportacaoUnidade;
    ui::Label* lbExportacaoQuantidade;
    ui::DBEdit* edtDrawnback;
    ui::GroupBox* gbExportacaoIndireta;  // "Nota Entrada Referenciada (Exportação Indireta)"
    ui::DBGrid* DBGridExportacao;
    ui::SpeedButton* B_IncluiExportacao;
    ui::SpeedButton* B_AlteraExportacao;
    ui::SpeedButton* B_ExcluiExportacao;

    // ---- Queries ----
    data::Query* Q_Estoque_venda;
    data::Query* Q_Disponibilidade;
    data::Query* Q_Parametro_Funcionario;
    data::Query* Q_Funcionario;
    data::Query* Q_Comissao;
    data::Query* Q_TabelaPreco;
    data::DataSource* DS_TabelaPreco;
    data::Query* Q_CriterioExpedicao;
    data::DataSource* DS_CriterioExpedicao;
    data::Query* Q_ItemPedidoExportacao;
    data::DataSource* DS_ItemPedidoExportacao;

    TF_DigitacaoPedidoDetalheProdutoExportacao* F_Exportacao = nullptr;

    // ---- State ----
    double sequencial_produto = 0;
    double vSequencialTabelaPreco = 0;
    bool vMultiTabelaAppPedido = false;
    double Codigo_Almoxarifado = 0;
    QString Old_produto, New_produto;
    double Old_quantidade = 0, New_quantidade = 0;
    double quantidade_pedido = 0;
    int situacao_alteracao = 0;
    bool AlteraPreco = true;
    bool Gravou = false;
    double xPeso = 0;
    double MediaPeso = 0;
    int MediaQuantidade = 0;
    double Quantidade = 0;  // the item quantity when the dialog opened to change it
    int peso_anterior = 0;
    double v_preco_tabela = 0;
    QString vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;  // the reference of the commission right: the product's default commission

    // ---- Opening, tool bar and keys ----
    void FormShow(ui::Component& sender) override;
    void FormActivate(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    // The shipping-mode radio follows the company's lock and the user's right.
    void AplicaPermissaoFormaExpedicao();
    // The shipped amount of the item may not be undercut: raises the error otherwise.
    void VerificaExpedicao();
    // The user's right to set the item's commission to `comissao` (shows the refusal itself).
    bool ValidaPermissaoUsuario(double comissao);
    // After a message: the product edit on a new item, the quantity on a changed one.
    void FocaEditAposMensagem();

    // ---- Product entry ----
    void Codigo_ProdutoEnter(ui::Component& sender);
    void Codigo_ProdutoExit(ui::Component& sender);
    void B_ProdutoClick(ui::Component& sender);
    void rgTipoMedidaClick(ui::Component& sender);
    void rgTipoMedidaExit(ui::Component& sender);
    void rgFormaExpedicaoClick(ui::Component& sender);

    // ---- Prices, quantities and totals ----
    double CalculaPrecoUnitario(const QString& produto);
    // The average weight per unit and what follows from it: xPeso, MediaPeso, MediaQuantidade and the label.
    void CalculaPesoMedio();
    // The item's total: price times quantity (times the average weight for units of a product sold by the
    // kilogram), less the discount, rounded to cents unless the order is priced in the foreign currency.
    void Valor_Total();
    // The item's own price table checked against the order (condition, block, owner).
    bool validaTabelaPrecoItem();
    void AvancaProximoItem();
    void QuantidadeEnter(ui::Component& sender);
    void QuantidadeExit(ui::Component& sender);
    void DBEdit3Exit(ui::Component& sender);
    void edtDescontoExit(ui::Component& sender);
    void edtComissaoExit(ui::Component& sender);
    void cbTabelaPrecoCloseUp(ui::Component& sender);
    void cbTabelaPrecoExit(ui::Component& sender);
    void B_CampanhaClick(ui::Component& sender);
    void edtCampanhaExit(ui::Component& sender);

    // ---- Stock and shipping criteria ----
    void Estoque_Vendas(const QString& produto);
    void AbreDisponibilidade();
    void MostraEstoques();
    void CarregaCriterios();
    void AtualizaCriterios();  // the criterion radios and the grid's columns
    void HabilitaCriterios();  // by the item's EXPEDIDO
    void B_IncluiCriterioClick(ui::Component& sender);
    void B_AlteraCriterioClick(ui::Component& sender);
    void B_ExcluiCriterioClick(ui::Component& sender);
    void chkDesativarContratoClick(ui::Component& sender);
    void B_OrdemVendaClick(ui::Component& sender);
    void edtOrdemVendaExit(ui::Component& sender);
    void B_DestinoAbateClick(ui::Component& sender);
    void edtDestinoAbateExit(ui::Component& sender);
    void Q_CriterioExpedicaoNewRecord(data::Dataset& dataset);
    void Q_CriterioExpedicaoBeforePost(data::Dataset& dataset);

    // ---- Box and pallet reservations (U_DigitacaoPedidoDetalheProduto_Reserva) ----
    ui::GroupBox* gbReserva;  // " Reservas "
    ui::DBGrid* DBGridReservaPallet;
    ui::DBGrid* DBGridReservaCaixa;
    ui::SpeedButton* B_IncluiReservaPallet;
    ui::SpeedButton* B_ExcluiReservaPallet;
    ui::SpeedButton* B_IncluiReservaCaixa;
    ui::SpeedButton* B_ExcluiReservaCaixa;
    ui::Label* lblTotalItem;  // "Total do Ítem:"
    ui::Label* lblFaltam;     // "Faltam:"
    data::Query* Q_ReservaPallet;
    data::Query* Q_ReservaCaixa;
    data::Query* Q_Reserva;
    void CriaReservas(ui::Control* aba);
    void AtualizaDadosReserva() override;
    void B_IncluiReservaPalletClick(ui::Component& sender);
    void B_ExcluiReservaPalletClick(ui::Component& sender);
    void B_IncluiReservaCaixaClick(ui::Component& sender);
    void B_ExcluiReservaCaixaClick(ui::Component& sender);
    QVariant ItemReserva() const override;
    double QuantidadeItemReserva() const override;
    double TotalReserva() const override;

    // ---- Billing criteria and export data ----
    void ConfiguraExportacao();
    void AtualizaQuantidadeExportacao();
    // False (message shown, focus moved) when the exported quantities differ from the item's.
    bool validaQuantidadeExpIndireta();
    void CarregaExportacao();
    void B_ProdutoFaturamentoClick(ui::Component& sender);
    void edtProdutoFaturamentoExit(ui::Component& sender);
    void B_UnidadeFaturamentoClick(ui::Component& sender);
    void DBEdit6Exit(ui::Component& sender);
    void TotalFaturamentoExit(ui::Component& sender);
    void B_IncluiExportacaoClick(ui::Component& sender);
    void B_AlteraExportacaoClick(ui::Component& sender);
    void B_ExcluiExportacaoClick(ui::Component& sender);
    void Q_ItemPedidoExportacaoNewRecord(data::Dataset& dataset);
    void Q_ItemPedidoExportacaoBeforePost(data::Dataset& dataset);

    // The item row, the order detail and the order list's row.
    data::Query* Item() const { return MainTable; }
    TF_DigitacaoPedidoDetalhe* Detalhe() const;
    TF_DigitacaoPedido* Lista() const;
    data::Dataset* Pedido() const;
    bool Inserindo() const;
    bool Alterando() const;
    bool EmEdicao() const { return Inserindo() || Alterando(); }

private:
    void CriaGeral();
    void CriaCriterios();
    void CriaFaturamentoExportacao();
    void LigaEventos();
    void LigaEventosCriterios();
    void LigaEventosExportacao();
    // The base save of the item, then the automatic-cut notice its post left for after the transaction
    // (also when the save failed after the post: the notice comes before the error, as the post had it).
    void Grava();
    // The item saved (base save) and put back in edit, before a criterion or export line refers to it.
    void GravaItemAntes();
    bool simplificado() const;
    // Set while "&Grava" moves the focus itself or the dialog closes: leaving a field then is no fast entry.
    int semAvanco_ = 0;
    std::unique_ptr<data::Query> estoqueVenda_, disponibilidade_, parametroFuncionario_, funcionario_, comissao_,
        tabelaPreco_, criterio_, exportacao_;
    std::unique_ptr<data::UpdateSQL> updCriterio_, updExportacao_;
    std::unique_ptr<data::DataSource> dsTabelaPreco_, dsCriterio_, dsExportacao_;
};

// Set while the order detail's item buttons run the dialog; null otherwise.
extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
