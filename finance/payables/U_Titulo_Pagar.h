#pragma once
// TF_Titulo_Pagar ("Título a Pagar"): the payables list, as far as the goods-return wizard uses it. Its
// creation creates the payable-title detail (F_Titulo_Pagar_Detalhe) on its Q_TituloPagar (parameters
// `empresa`, `Chave`). With `utiliza_devolucao` 1 a new row is the payment of a goods return: the return's
// company, the customer's supplier code with its name, the returned value and the server's date and time.

#include "core/C_Global_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}

class TF_Titulo_Pagar : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar(ui::Component* owner);
    ~TF_Titulo_Pagar() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar"); }

    int utiliza_devolucao = 0;
    double v_EmpresaDevolucao = 0;
    double v_ClienteDevolucao = 0;
    double v_ValorDevolucao = 0;

    data::Query Q_Empresa;
    data::Query Q_TituloPagar;
    data::UpdateSQL Upd_TituloPagar;
    data::DataSource DS_TituloPagar;
    ui::DBGrid* DBGrid1;

    void Q_TituloPagarAfterInsert(data::Dataset& dataset);
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;
