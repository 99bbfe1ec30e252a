#pragma once
// "Valores não retidos por Processos Administrativos/Judiciais": the values of one item not withheld
// because of a process suspension, of one kind ("P" principal, "A" additional), each row written as it
// is posted or deleted. The item screen reads valorTotalDosProcessos after it closes.

#include "core/C_Single_Form5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Button;
class cxGrid;
class GridTableView;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Item_Processos(ui::Component* AOwner, double pSequencialItemEntrada,
                                           const QString& pTipo, double pCodigoEmpresa);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"); }

    data::Query qryItemProcesso;
    data::UpdateSQL updItemProcesso;
    data::DataSource dsrItemProcesso;
    ui::cxGrid* grdProcessosItemEntrada;
    ui::GridTableView* grdProcessosItemEntradaDBTableView1;
    ui::Button* b_add_obj_custo_empenho;
    ui::Button* b_exc_obj_custo_empenho;

    // The sum of VALOR over every row; 0 without rows.
    double valorTotalDosProcessos();

    void FormShow(ui::Component& sender) override;
    void b_add_obj_custo_empenhoClick(ui::Component& sender);
    void b_exc_obj_custo_empenhoClick(ui::Component& sender);
    void grdProcessosItemEntradaDBTableView1Column1PropertiesButtonClick(ui::Component& sender);
    void qryItemProcessoAfterOpen(data::Dataset& dataset);
    void qryItemProcessoAfterInsert(data::Dataset& dataset);
    void qryItemProcessoBeforePost(data::Dataset& dataset);
    void qryItemProcessoAfterPost(data::Dataset& dataset);
    void B_SairClick(ui::Component& sender);

  private:
    double FSequencialItemEntrada;
    QString FTipo;
    double FCodigoEmpresa;
};
