#pragma once
// TF_Detalhe_Banco_Cheque_Extenso ("Detalhes do Extenso 1..."): where the cheque prints the first line of the amount in words.

#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

class TF_Detalhe_Banco_Cheque_Extenso : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque_Extenso(ui::Component* owner, data::DataSource* bancos);
    QString ClassName() const override { return QStringLiteral("TF_Detalhe_Banco_Cheque_Extenso"); }
};
