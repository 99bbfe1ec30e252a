#pragma once
// TF_Detalhe_Banco_Cheque_Vencimento ("Detalhes Vencimento"): where the cheque prints the "good for" date and the text before it.

#include "finance/payables/banks/U_Detalhe_Banco_Cheque.h"

class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Detalhe_Banco_Cheque {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque_Vencimento(ui::Component* owner, data::DataSource* bancos);
    QString ClassName() const override { return QStringLiteral("TF_Detalhe_Banco_Cheque_Vencimento"); }

    ui::DBEdit* DBEdit1;  // DESCRICAO_VENCIMENTO
};
