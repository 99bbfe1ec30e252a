#pragma once
// Stand-alone outgoing note screen. For now the shell the entry point opens: caption and size only.

#include "platform/ui/Form.h"

class TF_Nota_Avulsa : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa"); }
};

// Filled by ex_nota_avulsa; empty while no stand-alone note screen is open through it.
extern TF_Nota_Avulsa* F_Nota_Avulsa;
