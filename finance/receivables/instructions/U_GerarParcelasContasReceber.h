#pragma once
// TF_GerarParcelasContasReceber ("Gerar Parcelas Contas Receber"): further installments of the
// receivable title open in the title detail, each a full copy of it (same value) with a new key, the
// next installment number and its own due date. Each installment is committed as it is written.

#include "core/C_Single_Form.h"

namespace ui {
class Edit;
class Label;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_GerarParcelasContasReceber : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarParcelasContasReceber(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_GerarParcelasContasReceber"); }

    QString v_numero_titulo;      // the installment being written (the last one after a run)
    double v_new_sequencial = 0;  // its key; 0 when shown and after a failed insert

    ui::Edit* Edit1;  // "Parcelas"
    ui::Label* Label4;
    ui::Label* Label7;        // the installment's value
    ui::RadioGroup* rgPrazo;  // "Fixo", "Projeção Dias"
    ui::Label* Label3;        // the title's due date
    ui::Edit* Edit2;          // days between installments
    ui::SpeedButton* B_OK;

    void FormShow(ui::Component& sender) override;
    void rgPrazoClick();
    bool Edit1Exit();
    void B_OKClick();
};
