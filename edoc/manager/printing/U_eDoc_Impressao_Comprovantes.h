#pragma once
// "Impressão Comprovantes": which of the delivery receipts and the stub list of the selected notes to
// print, on the printer ("Imprime") or on the screen ("Visualiza"). The e-Doc screen shows it modally and
// prints what was ticked when it closes with OK.

#include "core/C_Print_Form5.h"

namespace ui {
class CheckBox;
}

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    Q_OBJECT
  public:
    explicit TF_eDoc_Impressao_Comprovantes(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_eDoc_Impressao_Comprovantes"); }

    ui::CheckBox* cbxComprovanteEntrega;
    ui::CheckBox* cbxRelacaoCanhotos;
    // True: preview; false: printer.
    bool vVisualiza = false;

    void FormShow(ui::Component& sender) override;
    void B_ImprimeClick(ui::Component& sender) override;
    void B_VisualizaClick(ui::Component& sender) override;
    virtual void B_SairClick(ui::Component& sender);

  private:
    void confirma(bool visualiza);
};
