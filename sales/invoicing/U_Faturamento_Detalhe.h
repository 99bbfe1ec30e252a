#pragma once
// TF_Faturamento_Detalhe ("Detalhe do Romaneio"): the orders of a loading list and of the lists it is
// master of, with the return of a shipped order to expedition. The invoicing screen's orders button
// opens Q_Pedido for the list and shows it modally.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_Faturamento_Detalhe : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Detalhe(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe"); }

    ui::SpeedButton* b_volta_expedicao;  // "&Voltar para Expedição"
    ui::DBGrid* DBGrid2;
    data::Query Q_Pedido;  // parameter SEQUENCIAL_ROMANEIO
    data::DataSource DS_Pedido;
    data::Query Q_ContinuarExpedicao;

    void FormShow(ui::Component& sender) override;
    void b_volta_expedicaoClick(ui::Component& sender);
    void Q_PedidoAfterScroll(data::Dataset& dataset);
};
