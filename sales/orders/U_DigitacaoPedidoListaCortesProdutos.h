#pragma once
// "Lista de Cortes de Produtos": the pending cuts of the order's client (or of the order alone) with
// today's available stock, and the discarded ones. Ticked pending cuts are discarded, or taken back into
// the order detail's order as far as the stock covers them, after the client's credit tests.

#include <memory>

#include "core/C_Single_Form5.h"
#include "core/U_DataModule_Library.h"
#include "platform/ui/GridCx.h"

namespace data {
class Query;
class DataSource;
class Dataset;
}  // namespace data
namespace ui {
class MenuItem;
class PageControl;
class RadioGroup;
class TabSheet;
}  // namespace ui

class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(
        ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_DigitacaoPedidoListaCortesProdutos"));
    ~TF_DigitacaoPedidoListaCortesProdutos() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos"); }

    ui::SpeedButton* btnRecuperar;
    ui::SpeedButton* btnDescartar;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* Recuperar1;
    ui::MenuItem* Descartar1;
    ui::RadioGroup* rdgTipoFiltro;  // "Todos" (0), "Meu Pedido" (1)
    ui::PageControl* PageControl1;
    ui::TabSheet* tabPendentes;
    ui::TabSheet* tabDescartados;
    ui::SpeedButton* btnSelecionarTodos;
    ui::SpeedButton* btnDesmarcarTodos;
    ui::SpeedButton* btnInverterSelecao;
    ui::cxGrid* cxGridPendentes;
    ui::GridBandedTableView* cxGridPendentesDBBTV;
    ui::cxGrid* cxGridDescartados;
    ui::GridBandedTableView* cxGridDescartadosDBBTV;
    data::Query* Q_Pendentes;
    data::Query* Q_Descartados;
    data::DataSource* DS_Pendentes;
    data::DataSource* DS_Descartados;
    // The form's own style sheets; both grids take Default2 ("Windows Standard").
    TcxStyleRepository Main_StyleRepository;

    void FormShow(ui::Component& sender) override;
    void Q_PendentesBeforeOpen(data::Dataset& dataset);
    void Q_PendentesAfterOpen(data::Dataset& dataset);
    void Q_DescartadosBeforeOpen(data::Dataset& dataset);
    void Q_DescartadosAfterOpen(data::Dataset& dataset);
    void rdgTipoFiltroClick(ui::Component& sender);
    void btnSelecionarTodosClick(ui::Component& sender);
    void btnDesmarcarTodosClick(ui::Component& sender);
    void btnInverterSelecaoClick(ui::Component& sender);
    void btnDescartarClick(ui::Component& sender);
    void btnRecuperarClick(ui::Component& sender);

  private:
    TF_DigitacaoPedidoDetalhe* Detalhe() const;
    void AbreListas();
    // Sets each flag of the rows the grid shows: 1, 0, or (-1) its opposite.
    void Marca(int valor);
    // Keys of the ticked rows into selection 19; with `comEstoque` only those with stock, adding the value
    // the recovery would add to the order to `valor`. Returns how many rows are ticked.
    int SelecionaMarcados(bool comEstoque, double* valor);
    std::unique_ptr<data::Query> pendentes_, descartados_;
    std::unique_ptr<data::DataSource> dsPendentes_, dsDescartados_;
};

// Set while the list form exists.
extern TF_DigitacaoPedidoListaCortesProdutos* F_DigitacaoPedidoListaCortesProdutos;
