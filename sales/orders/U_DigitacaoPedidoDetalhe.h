#pragma once
// Order detail ("Detalhe Pedido"): edits the current row of the order list's MainTable and saves it
// through the record-form base, so the list's posting rules run on every save. For now it carries the
// fields and controls the list reads and sets; the rest of the screen arrives with its own steps.

#include <memory>

#include "core/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class Query;
class DataSource;
}  // namespace data

class TF_DigitacaoPedidoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalhe(ui::Component* owner = nullptr,
                                       const QString& name = QStringLiteral("F_DigitacaoPedidoDetalhe"));
    ~TF_DigitacaoPedidoDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalhe"); }

    // Fields the order list reads or sets.
    int realiza_consulta = 0;
    bool especie_pagamento_cliente = false;
    bool GravandoPedido = false;
    double promocional_ate = 0;
    double especial_ate = 0;
    double financeiro_ate = 0;
    bool Categoria_OK = true;
    bool modifica_item = false;
    bool FEdicaoDoRomaneio = false;

    ui::PageControl* PageControl1;
    ui::TabSheet* Tab_Pedido;
    ui::TabSheet* Tab_Exp;
    ui::Panel* Panel_AgenteCliente;
    ui::DBEdit* DBEdit3;        // category
    ui::DBEdit* DBEdit1;        // agent
    ui::DBEdit* dbEquipeVenda;  // sales team
    ui::DBEdit* DBEdit5;        // price-table number
    ui::SpeedButton* B_TabelaPreco;
    ui::DBEdit* DBEdit11;  // charge species
    ui::DBEdit* DBEdit14;  // export port
    ui::DBLookupComboBox* DBLookupComboBox2;
    data::Query* Q_LocalEntrega;
    data::DataSource* DS_LocalEntrega;
    data::Query* Q_Item_Pedido;
    data::DataSource* DS_Item_Pedido;
    ui::Label* txtSituacaoConsultaSefaz;
    ui::Button* btnHabilitaPedido;
    ui::Panel* pnlNumeroReservado;
    ui::DBEdit* DBNumeroReservado;
    ui::DBEdit* DBSerieReservado;
    ui::Panel* pnlNotaDevolucao;
    ui::DBEdit* DBNotaDevolucao;
    ui::CheckBox* CheckBox1;
    ui::DBDateEdit* DBDataEntrega;
    ui::Panel* tabRemessaContaOrdemPanelSituacaoSEFAZ;

    // The order list's MainTable (through its DS_MainTable) as the detail's main table, the controls bound to it.
    void LigaPedido(data::DataSource* pedido);

    // Whether the tax-authority registry check applies to this order's customer and category.
    bool ativaConsultaSEFAZ(double categoriaPedido);
    // Credit tests of the order; no limit is known here yet, so nothing is ever exceeded.
    bool UltrapassouLimiteCredito(bool atualizaItem, double valorPendente);
    bool UltrapassouLimitePedido(double valorPendente);

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_GravaClick(ui::Component& sender) override;
    // Drops the order's pending changes and closes without asking (the refused duplicate).
    void DescartaEFecha();

private:
    bool descartado_ = false;
    std::unique_ptr<data::Query> localEntrega_, itemPedido_;
    std::unique_ptr<data::DataSource> dsLocalEntrega_, dsItemPedido_;
};

// Set by whoever opens the order detail; null while none is open.
extern TF_DigitacaoPedidoDetalhe* F_DigitacaoPedidoDetalhe;
