#pragma once
// "Distribuição Financiera de Despesa": the free trip expenses of the invoice's supplier in the
// company's accounts; the chosen ones become cost lines of the item, each expense tied to its line.
// The item screen sets codigo_empresa and codigo_fornecedor of Q_ViagemDespesa, opens it and shows
// the dialog modally.

#include "core/C_EntryGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Button;
class ComboBox;
class Edit;
class Label;
class Panel;
class cxGrid;
class GridColumn;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Item_Despesa_Novo : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Despesa_Novo"); }

    data::Query Q_ViagemDespesa;
    data::UpdateSQL UpdateSQL1;
    data::DataSource ds_ViagemDespesa;

    ui::SpeedButton* btnGravar;
    ui::SpeedButton* btnLocalizar;
    ui::Panel* pnlPesquisa;
    ui::Label* lblCampo;
    ui::ComboBox* ComboCampo;
    ui::Label* lblOperador;
    ui::ComboBox* ComboBox2;
    ui::Label* lblConteudo;
    ui::Edit* edPesquisa;
    ui::cxGrid* grdClientes;
    ui::GridBandedTableView* grdClientesDBBandedTableView1;
    ui::Panel* pnlSelecao;
    ui::Label* lblTotalSelecionado;
    ui::Label* lblTotal;
    ui::Button* btnMarcarTodosImportar;
    ui::Button* btnDesmarcarTodosImportar;
    ui::Button* btnInverterTodosImportar;

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void btnLocalizarClick(ui::Component& sender);
    void edPesquisaExit(ui::Component& sender);
    // The search condition; its value is the bound parameter PESQUISA.
    void AplicaFiltro(const QString& Condicao);
    // "LIKE :PESQUISA" or "<operator> :PESQUISA"; valor receives the value to bind.
    QString Predicado(const QString& operador, QString& valor);
    void btnMarcarTodosImportarClick(ui::Component& sender);
    void btnDesmarcarTodosImportarClick(ui::Component& sender);
    void btnInverterTodosImportarClick(ui::Component& sender);
    void btnGravarClick(ui::Component& sender);
    void Q_ViagemDespesaAfterOpen(data::Dataset& dataset);
    void ds_ViagemDespesaUpdateData(data::DataSource& sender);

  private:
    enum class Marca { Todos, Nenhum, Inverte };
    void Marca(Marca marca);
    QString valorPesquisa_;
};
