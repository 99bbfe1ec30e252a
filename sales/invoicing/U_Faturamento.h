#pragma once
// Outgoing invoicing screen. For now the shell the entry point opens: caption and size only.

#include "platform/ui/Form.h"

class TF_Faturamento : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento"); }
};

// Filled by executa_faturamento; empty while no invoicing screen is open through it.
extern TF_Faturamento* F_Faturamento;
