#pragma once
// TF_Detalhe_Banco_Cheque_Data ("Detalhes da Cidade e Data..."): where the cheque prints the city and date.

#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

class TF_Detalhe_Banco_Cheque_Data : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque_Data(ui::Component* owner, data::DataSource* bancos);
    QString ClassName() const override { return QStringLiteral("TF_Detalhe_Banco_Cheque_Data"); }
};
