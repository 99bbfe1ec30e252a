#pragma once
// TF_Detalhe_Banco_Cheque_Ano ("Detalhes do Ano..."): where the cheque prints the year, with four or two digits.

#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

namespace ui {
class DBRadioGroup;
}

class TF_Detalhe_Banco_Cheque_Ano : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque_Ano(ui::Component* owner, data::DataSource* bancos);
    QString ClassName() const override { return QStringLiteral("TF_Detalhe_Banco_Cheque_Ano"); }

    ui::DBRadioGroup* cbQtdCaracteres;  // ANO_QUANTIDADE_CASAS
};
