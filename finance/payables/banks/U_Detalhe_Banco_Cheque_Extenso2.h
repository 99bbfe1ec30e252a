#pragma once
// TF_Detalhe_Banco_Cheque_Extenso2 ("Detalhes do Extenso 2..."): where the cheque prints the second line of the amount in words.

#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque_Extenso2(ui::Component* owner, data::DataSource* bancos);
    QString ClassName() const override { return QStringLiteral("TF_Detalhe_Banco_Cheque_Extenso2"); }
};
