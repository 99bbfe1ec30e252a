#pragma once
// One shipping criterion of an order item ("Detalhes Critério Expedição"): a date range (production or
// validity dates, as the item dialog's radio says) or a batch, and the quantity it covers. Works on the item
// dialog's criteria query, saved in its own transaction.

#include "core/C_DetailGrid5.h"

namespace ui {
class DBDateEdit;
class DBEdit;
class Panel;
}  // namespace ui

class TF_DigitacaoPedidoDetalheProduto;

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The owner is the item dialog whose criteria query it edits.
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
        ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao"));
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao"); }

    ui::Panel* pnlData;
    ui::DBDateEdit* edtDataInicial;
    ui::DBDateEdit* edtDataFinal;
    ui::Panel* pnlLote;
    ui::DBEdit* edtNumeroLote;
    ui::DBEdit* edtQuantidade;

    void FormShow(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;

private:
    TF_DigitacaoPedidoDetalheProduto* itemDialogo_;
};
