#pragma once
// "Valor Frete": the freight rate, expenses and the justification of a loading list's freight changed by
// hand, edited on the invoicing screen's list row from the detail screen's "&Alterar". The expenses are
// writable only where the carrier's freight calculation allows it.

#include "core/C_DetailGrid2.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Detalhe_Romaneio;

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Faturamento_Detalhe_Romaneio_Frete(ui::Component* owner, TF_Faturamento_Detalhe_Romaneio* detalhe);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_Romaneio_Frete"); }

    ui::Label* LbValorFrete;
    ui::DBEdit* edtValorFrete;
    ui::DBEdit* edtValorDescarga;
    ui::DBEdit* edtValorPedagio;
    ui::DBEdit* edtValorSeguro;
    ui::DBEdit* edtDespesaAdicional;
    ui::DBMemo* mmJustificativa;

    void FormShow(ui::Component& sender) override;

  private:
    TF_Faturamento_Detalhe_Romaneio* detalhe_;
};
