#pragma once
// TF_SelecaoRoteirizacao: the routing selection in front of the trip-monitoring screen. It shows the
// monitoring screen's hidden routing actions and supplies their inputs: the vehicle list, whose selected
// CODIGO is the vehicle "Envia Carga" registers at Ravex; the company's orders whose customers have a
// client type, whose selected rows "Envia Pedidos" registers (VELDA.CLAUSULA_IN key 1); the company's
// default freight modality for "Processa Retorno"; and the imported routes, whose selected one "Cancelar
// Rotas" cancels.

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
    ui::Panel* pnlPedidos;
    ui::Label* lblPedidos;
    ui::DBGrid* gridPedidos;
    ui::Panel* pnlRotas;
    ui::Label* lblRotas;
    ui::DBGrid* gridRotas;
    ui::Panel* pnlAcoes;
    ui::Button* btnEnviaCarga;
    ui::Button* btnEnviaPedidos;
    ui::Button* btnProcessaRetorno;
    ui::Button* btnCancelaRota;
    ui::Button* btnFechar;

    // The company's active vehicles: CODIGO, PLACA, DESCRICAO, TIPO.
    data::Query Q_Veiculos;
    data::DataSource DS_Veiculos;
    // The company's orders whose customers have a client type (multi-selection).
    data::Query Q_Pedidos;
    data::DataSource DS_Pedidos;
    // The company's loading lists made from Ravex routes.
    data::Query Q_Rotas;
    data::DataSource DS_Rotas;

    void btnEnviaCargaClick(ui::Component& sender);
    void btnEnviaPedidosClick(ui::Component& sender);
    void btnProcessaRetornoClick(ui::Component& sender);
    void btnCancelaRotaClick(ui::Component& sender);

  private:
    void Reabre(data::Query& q, const QString& chave);
    TF_IntegracaoMonitoramentoViagens* monitoramento_;
};
