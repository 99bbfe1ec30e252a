#pragma once
// Box and pallet reservations of an order item. The item dialog's group " Reservas " lists what the item
// reserved and how much is still missing (TReservasItemPedido); its include buttons open the selection
// dialogs TF_DigitacaoPedidoDetalheReservaPallet and TF_DigitacaoPedidoDetalheReservaCaixa, which derive
// from TF_DigitacaoPedidoDetalheReservaSelecao and write the reservation rows at once, outside the item's
// save.
//
//     class TF_Item : public TF_DetailGrid5, public TItemReserva { ... };   // the dialogs' owner
//     IncluiReservaPallet(this, Item()->FieldByName("SEQUENCIAL_PRODUTO")->Value());

#include <QString>
#include <QVariant>
#include <memory>

#include "core/C_DetailGrid5.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace ui {
class cxGrid;
class Edit;
class GridColumn;
class GridTableView;
class Label;
class Panel;
}  // namespace ui

// What the selection dialogs read from the item dialog that owns them, and refresh in it.
class TItemReserva {
  public:
    virtual ~TItemReserva() = default;
    // The item's key (SEQUENCIAL_ITEM_PEDIDO), its QUANTIDADE and the TOTAL_RESERVA of its Q_Reserva.
    virtual QVariant ItemReserva() const = 0;
    virtual double QuantidadeItemReserva() const = 0;
    virtual double TotalReserva() const = 0;
    // Reloads the item's reservations and their totals.
    virtual void AtualizaDadosReserva() = 0;
};

// "Total do Ítem:": the item's quantity as a whole number, "00".
QString TextoTotalReservaItem(double quantidade);
// "Faltam:": the whole quantity less the whole reserved total; "0" below 1, else "00".
QString TextoFaltamReserva(double quantidade, double totalReserva);

// The reservation data of one item as the group " Reservas " shows it: Q_ReservaPallet and Q_ReservaCaixa
// (grids), Q_Reserva (the reserved total: live pallet quantities plus live boxes).
class TReservasItemPedido {
  public:
    TReservasItemPedido();
    ~TReservasItemPedido();
    TReservasItemPedido(const TReservasItemPedido&) = delete;
    TReservasItemPedido& operator=(const TReservasItemPedido&) = delete;

    data::Query* Q_ReservaPallet;
    data::Query* Q_ReservaCaixa;
    data::Query* Q_Reserva;
    data::DataSource* DSQ_ReservaPallet;
    data::DataSource* DSQ_ReservaCaixa;

    // Reloads the three queries for the item and writes the two totals into their labels (either may be null).
    void Atualiza(const QVariant& sequencialItemPedido, double quantidade, ui::Label* totalItem, ui::Label* faltam);
    double TotalReserva() const;
    // The exclude buttons: on "Yes" the current row of the grid's query is deleted at once; true when it
    // was (the caller then refreshes). An empty grid has nothing to delete and asks nothing.
    bool ExcluiPallet();
    bool ExcluiCaixa();

  private:
    std::unique_ptr<data::Query> pallet_, caixa_, reserva_;
    std::unique_ptr<data::DataSource> dsPallet_, dsCaixa_;
};

// The base of both selection dialogs: the candidates (Q_Selecao, cached, with the tick SELECIONADO), the
// search, "Selecionar Todos" / "Desmarcar Todos" and the tool bar with "&Reservar".
class TF_DigitacaoPedidoDetalheReservaSelecao : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_DigitacaoPedidoDetalheReservaSelecao(ui::Component* owner, const QString& name);
    ~TF_DigitacaoPedidoDetalheReservaSelecao() override;

    ui::Panel* pnlPesquisa;
    ui::Edit* edtPesquisa;
    ui::SpeedButton* btnPesquisar;
    ui::SpeedButton* btnSelecionarTodos;
    ui::SpeedButton* btnDesmarcarTodos;
    ui::cxGrid* cxGridSelecao;
    ui::GridTableView* cxGridSelecaoDBTV;
    ui::GridColumn* cxGridSelecaoDBTVSELECIONADO;
    data::Query* Q_Selecao;
    data::DataSource* DS_Selecao;

    // Opens the candidates of the item's product.
    void AbreSelecao(const QVariant& sequencialProduto);
    // The search: the statement of the dialog's creation, narrowed by the typed text when there is one.
    void btnPesquisarClick(ui::Component& sender);
    void btnSelecionarTodosClick(ui::Component& sender);
    void btnDesmarcarTodosClick(ui::Component& sender);
    void FormKeyPress(ui::Control& sender, QChar& key) override;

  protected:
    // The candidates' statement (without ordering), the condition a search adds (":PESQUISA" the bound
    // pattern), the ordering, and the key that finds a shown row among the candidates.
    void DefineSelecao(const QString& sql, const QString& condicaoPesquisa, const QString& ordem,
                       const QString& chave);
    ui::GridColumn* Coluna(const QString& campo, const QString& titulo, int largura);
    TItemReserva* Item() const;

  private:
    void Marca(int valor);
    QString sql_, condicao_, ordem_, chave_;
    QVariant produto_;
    std::unique_ptr<data::Query> selecao_;
    std::unique_ptr<data::DataSource> dsSelecao_;
};

// The batches that may be reserved for a product (":sequencial_produto"): of a main product, past their
// incubation, neither shipped nor cancelled, on a pallet "C" or "I" in a chamber open for sale of a
// company with sales parameters and not its picking chamber, without an open picking occurrence on the
// pallet, and with neither the pallet nor the batch reserved.
QString SqlLotesReservaveis();
