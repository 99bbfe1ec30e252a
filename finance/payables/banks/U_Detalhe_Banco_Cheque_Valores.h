#pragma once
// TF_Detalhe_Banco_Cheque_Valores ("Detalhes do Valor..."): where the cheque prints the amount.

#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

class TF_Detalhe_Banco_Cheque_Valores : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque_Valores(ui::Component* owner, data::DataSource* bancos);
    QString ClassName() const override { return QStringLiteral("TF_Detalhe_Banco_Cheque_Valores"); }
};
