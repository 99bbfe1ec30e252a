#pragma once
// One term installment of a freight payment, edited on the payment dialog's Q_InformacoesPagPrazo.
//
//     auto* f = new TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(this, DS_InformacoesPagPrazo);
//     f->NovoRegistro(Q_InformacoesPagPrazo);   // then Free()

#include "core/C_DetailGrid5.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"

namespace data {
class DataSource;
}  // namespace data

// "Detalhes Informações do Pagamento a Prazo": one term installment of a freight payment.
class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(ui::Component* owner, data::DataSource* parcelas);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_RomaneioInfoPagPrazo"); }

    ui::cxDBDateEdit* DBE_Vencimento;
    ui::DBEdit* DBE_ValorParcela;
};
