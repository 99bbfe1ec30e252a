#pragma once
// Entry of the order that carries goods coming back in a return (above all a re-invoicing). It edits
// the header record of the return wizard's order dataset; the order's items are its own dataset.

#include <QString>
#include <QVariant>

#include "core/C_DetailGrid2.h"
#include "core/U_Pesquisa.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBText;
class GroupBox;
class Label;
class Memo;
class PageControl;
class Panel;
class TabSheet;
}  // namespace ui
struct TOrigemAprovacao;

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_DevolucaoDigitacaoPedido(ui::Component* owner);
    ~TF_DevolucaoDigitacaoPedido() override;
    QString ClassName() const override { return QStringLiteral("TF_DevolucaoDigitacaoPedido"); }

    // Screen state.
    QString vFiltro_digitacao_pedido;  // "E" by sales team, "R" by sales region
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int especie_pagamento_cliente = 0;
    bool vRepresentanteDigitando = false;
    double vCodigoRepresentanteConectado = 0;
    QString vTipoRepresentante;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // The list of returns awaiting approval whose current title "&Devolução" shows (history mode).
    TOrigemAprovacao* OrigemAprovacao = nullptr;

    // Own datasets.
    data::Query Q_Item_Pedido;
    data::UpdateSQL UpdQ_Item_Pedido;
    data::DataSource DS_Item_Pedido;
    data::Query Q_Peso;
    data::DataSource DS_Peso;
    data::Query Q_Credito_Cliente;
    data::DataSource DS_Credito_Cliente;
    data::Query Q_VerificaPermissao;
    data::Query Q_Cliente;
    data::Query Q_Entidade;
    data::Query Q_Composicao;
    data::Query Q_TipoComissao;
    data::Query Q_PPL_TABELA_PRECO;

    // Header.
    ui::Panel* pnlCabecalho;
    ui::DBEdit* DBEdit2;  // company
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBTextEmpresa;
    ui::DBText* DBTextPedido;
    ui::Panel* pnlRegiao;
    ui::DBEdit* DBEdit7;  // sales region
    ui::SpeedButton* SpeedButton2;
    ui::DBText* DBTextRegiao;
    ui::Panel* pnlEquipeVenda;
    ui::DBEdit* dbEquipeVenda;
    ui::SpeedButton* b_EquipeVenda;
    ui::DBText* DBTextEquipeVenda;
    ui::DBText* DBTextData;
    ui::CheckBox* cbDataEntrega;
    ui::DBDateEdit* dtDataEntrega;
    ui::DBEdit* DBEdit1;  // agent
    ui::SpeedButton* b_representante;
    ui::DBText* DBTextRepresentante;
    ui::DBEdit* DBEdit4;  // client
    ui::SpeedButton* b_Cliente;
    ui::DBText* DBTextCliente;
    ui::Panel* pnlSecao;
    ui::DBEdit* DBEdit9;  // commercial section
    ui::SpeedButton* b_secao;
    ui::DBText* DBTextSecao;
    ui::DBEdit* DBEdit3;  // category
    ui::SpeedButton* B_Categoria;
    ui::DBText* DBTextCategoria;
    ui::DBEdit* DBEdit5;  // price table
    ui::SpeedButton* B_TabelaPreco;
    ui::DBText* DBTextTabela;
    ui::DBEdit* DBEdit6;  // payment condition
    ui::SpeedButton* B_CondicaoPagamento;
    ui::DBText* DBTextCondicao;
    ui::DBEdit* DBEdit11;  // payment species
    ui::SpeedButton* B_EspeciePagamento;
    ui::DBText* DBTextEspecie;
    ui::GroupBox* gbSituacaoCliente;
    ui::Label* lbLimitePedido;
    ui::Label* lbLimiteCredito;
    ui::Label* lbDebito;
    ui::Label* lbSaldo;

    // Tabs.
    ui::PageControl* PageControl1;
    ui::TabSheet* tsProdutos;
    ui::TabSheet* tsObservacoes;
    ui::TabSheet* tsDescontos;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_Composicao;
    ui::SpeedButton* SpeedButton4;
    ui::DBText* DBTextPeso;
    ui::DBText* DBTextValorTotal;
    ui::DBMemo* DBMemoObservacao;
    ui::DBMemo* DBMemoObservacaoNota;
    ui::Memo* mmObsRomaneio;
    ui::Label* lbDescontoPromocional;
    ui::DBEdit* DBEditDescontoPromocional;
    ui::Label* lbDescontoEspecial;
    ui::DBEdit* DBEditDescontoEspecial;
    ui::Label* lbDescontoFinanceiro;
    ui::DBEdit* DBEditDescontoFinanceiro;
    ui::SpeedButton* b_devolucao;

    // Opening for viewing (the return detail): nothing of the order is deleted on leaving.
    void AlteraRegistro(data::Query* MTable);
    // VISUALIZAR_PEDIDOS of the user (0 when not read).
    int VisualizarPedidos() const;

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;
    void cbDataEntregaClick(ui::Component& sender);
    // Shows the discounts the agent and the client allow.
    void PreparaDescontos();

    // Leaving the header's code edits: early checks and the descriptions.
    void DBEdit2Exit(ui::Component& sender);
    void DBEdit7Exit(ui::Component& sender);
    void dbEquipeVendaExit(ui::Component& sender);
    void DBEdit1Exit(ui::Component& sender);
    void DBEdit4Exit(ui::Component& sender);
    void DBEdit9Exit(ui::Component& sender);
    void DBEdit3Exit(ui::Component& sender);
    void DBEdit5Exit(ui::Component& sender);
    void DBEdit6Exit(ui::Component& sender);
    void DBEdit11Exit(ui::Component& sender);

    // The lookup beside each code edit (F3 in the edit): the chosen code goes into the header and
    // the edit's leaving step runs at once.
    void SpeedButton1Click(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void b_EquipeVendaClick(ui::Component& sender);
    void b_representanteClick(ui::Component& sender);
    void b_ClienteClick(ui::Component& sender);
    void b_secaoClick(ui::Component& sender);
    void B_CategoriaClick(ui::Component& sender);
    void B_TabelaPrecoClick(ui::Component& sender);
    void B_CondicaoPagamentoClick(ui::Component& sender);
    void B_EspeciePagamentoClick(ui::Component& sender);
    // "&Adiciona Itens": the returned goods not yet on the order become its items.
    void b_adicionaClick(ui::Component& sender);
    // "&Composição": the current item replaced by the components of its product.
    void b_ComposicaoClick(ui::Component& sender);
    // The button beside the grid: deletes the current item.
    void SpeedButton4Click(ui::Component& sender);
    // UTILIZA_TABELA_PRECO is 1: item prices are bounded by the price table.
    bool ValidaTabelaPreco();
    // The checks and price-table rules of an item before it is posted.
    void Q_Item_PedidoBeforePost(data::Dataset& dataset);
    // "&Devolução": the return detail of the approval list's current title and this order.
    void b_devolucaoClick(ui::Component& sender);

  private:
    void CriaItens();
    void AbreItens(const QVariant& item = QVariant());
    void EditaItem();
    void FocaQuantidade();
    void PostaCabecalhoEmEdicao();
    void ItemExcluido();
    void DBGrid1ColExit();
    void DBGrid1KeyPress(QChar& key);
    void Q_Item_PedidoAfterPost(data::Dataset& dataset);
    data::Query& Pedido() const;
    void PostaCabecalho();
    void HabilitaEdit(ui::DBEdit* edit, ui::SpeedButton* botao, bool habilita);
    void LigaSaidas();
    void LigaPesquisas();
    // Esc in the client edit goes to the agent edit instead of closing the screen.
    void FormShortCut(int shortCut, bool& handled);
    void Pesquisa(ui::DBEdit* edit, const QString& campo, const QString& sql, const ValoresPesquisa& valores,
                  int resultado, int coluna, int operador, void (TF_DevolucaoDigitacaoPedido::*saida)(ui::Component&));
    void AbreCreditoCliente();
    void Q_ClienteAfterOpen(data::Dataset& d);
    void Q_Credito_ClienteAfterOpen(data::Dataset& d);
    bool visualizacao_ = false;
};

// The return order entry while it exists.
extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;
