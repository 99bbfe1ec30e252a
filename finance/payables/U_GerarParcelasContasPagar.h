#pragma once
// TF_GerarParcelasContasPagar ("Gerar Parcelas Contas Pagar"): further installments of the payable title
// open in the editor, each a new title copying the source (and its cost lines), numbered after the
// source's installment. Each title is committed as it is written.

#include "core/C_Single_Form.h"

namespace ui {
class Button;
class DateEdit;
class Edit;
class Label;
class Panel;
class RadioGroup;
class SpeedButton;
}  // namespace ui

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_GerarParcelasContasPagar(ui::Component* owner);
    ~TF_GerarParcelasContasPagar() override;
    QString ClassName() const override { return QStringLiteral("TF_GerarParcelasContasPagar"); }

    QString v_numero_titulo;
    double v_new_sequencial = 0;

    ui::Edit* Edit1;  // "Parcelas"
    ui::Label* Label4;
    ui::Label* Label7;  // the installment's value
    ui::RadioGroup* rgPrazo;  // "Data Fixa", "Dia Fixo", "Projeção Dias"
    ui::DateEdit* cxDateEdit1;
    ui::Edit* edtDiaFixo;
    ui::Edit* Edit2;  // days between installments
    ui::RadioGroup* cxRadioGroup1;  // "Manter  Origem", "Previsão"
    ui::Panel* Panel2;
    ui::Edit* EditEmpresaLocal;
    ui::SpeedButton* B_Local;
    ui::Label* Label10;
    ui::DateEdit* cxDateEdit2;
    ui::Label* Label5;
    ui::Label* Label8;  // the contract's value
    ui::Label* Label6;
    ui::Button* B_OK;

    // Contract registration: the source counts as the first installment and the last reaches the
    // contract's value.
    void MostraContrato(bool contrato);
    bool Contrato() const { return contrato_; }

    void FormShow(ui::Component& sender) override;
    void B_OKClick();
    // The source's cost lines in proportion to the installment's value.
    void CopiaCustoParcela(double total, double novo, double origem);

  private:
    void rgPrazoClick();
    void cxRadioGroup1Click();
    void B_LocalClick();
    void EditEmpresaLocalExit();
    bool Edit1Exit();
    bool contrato_ = false;
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
