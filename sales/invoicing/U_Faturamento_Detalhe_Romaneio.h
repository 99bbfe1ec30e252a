#pragma once
// TF_Faturamento_Detalhe_Romaneio ("Detalhes Romaneio"), the loading-list detail screen. For now the
// least the invoicing screen's posting checks need of it: the seal and CT-e order edits they focus, and
// the global that tells whether the screen exists (and, through Visible, whether it is showing).

#include "core/C_Single_Form.h"
#include "platform/ui/DBCtrls.h"

class TF_Faturamento_Detalhe_Romaneio : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Detalhe_Romaneio(ui::Component* owner);
    ~TF_Faturamento_Detalhe_Romaneio() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_Romaneio"); }

    ui::DBEdit* DBEdit6;       // seal number
    ui::DBEdit* edtPedidoCTe;  // CT-e order
};

// Set while the detail screen exists; cleared when it is freed.
extern TF_Faturamento_Detalhe_Romaneio* F_Faturamento_Detalhe_Romaneio;
