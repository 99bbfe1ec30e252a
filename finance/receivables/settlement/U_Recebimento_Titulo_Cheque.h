#pragma once
// TF_Recebimento_Titulo_Cheque: the settlement by post-dated cheques. Not built yet: the settlement
// screen opens it and it answers Cancel, settling nothing.

#include "core/C_Filter.h"

class TF_Recebimento_Titulo_Cheque : public TFilter {
  public:
    explicit TF_Recebimento_Titulo_Cheque(ui::Component* owner) : TFilter(owner, QStringLiteral("F_Recebimento_Titulo_Cheque")) {
        SetCaption(QStringLiteral("Recebimento Título - Cheque"));
    }
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Cheque"); }
    QString operacao_cheque;
    int ShowModal() { return ui::mrCancel; }
};
