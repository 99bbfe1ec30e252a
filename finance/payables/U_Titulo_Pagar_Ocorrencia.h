#pragma once
// TF_Titulo_Pagar_Ocorrencia ("Observação"): shows the observation of one occurrence of a payable title.

#include "core/C_Single_Form5.h"

namespace ui {
class Memo;
}

class TF_Titulo_Pagar_Ocorrencia : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Ocorrencia(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Ocorrencia"); }

    ui::Memo* mObservacao;
};
