#pragma once
// TF_SelecaoRoteirizacao: the routing selection in front of the trip-monitoring screen. It shows the
// monitoring screen's hidden routing actions and supplies their inputs: the vehicle list, whose selected
// CODIGO is the vehicle "Envia Carga" registers at Ravex.

#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_IntegracaoMonitoramentoViagens;

class TF_SelecaoRoteirizacao : public ui::Form {
  public:
    // monitoramento: the screen whose actions the buttons run (shown by its owner for the company).
    TF_SelecaoRoteirizacao(ui::Component* owner, TF_IntegracaoMonitoramentoViagens* monitoramento);
    QString ClassName() const override { return QStringLiteral("TF_SelecaoRoteirizacao"); }

    ui::Panel* pnlVeiculos;
    ui::Label* lblVeiculos;
    ui::DBGrid* gridVeiculos;
    ui::Panel* pnlAcoes;
    ui::Button* btnEnviaCarga;
    ui::Button* btnFechar;

    // The company's active vehicles: CODIGO, PLACA, DESCRICAO, TIPO.
    data::Query Q_Veiculos;
    data::DataSource DS_Veiculos;

    void btnEnviaCargaClick(ui::Component& sender);

  private:
    TF_IntegracaoMonitoramentoViagens* monitoramento_;
};
