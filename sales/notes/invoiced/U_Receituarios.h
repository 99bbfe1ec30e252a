#pragma once
// TF_Receituarios ("Receituarios"): the agronomic prescriptions of the notes under selection 1, from
// which the user picks the ones the invoiced-notes list prints.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}  // namespace ui

// The issued prescriptions with what a prescription prints, of the notes under selection 1 (the dialog)
// or of the prescriptions under selection 0 (the print).
QString SqlReceituario(bool porNota);

class TF_Receituarios : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Receituarios(ui::Component* owner = nullptr);
    ~TF_Receituarios() override;
    QString ClassName() const override { return QStringLiteral("TF_Receituarios"); }

    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_selecionar;  // "&Selecionar Todos"
    ui::SpeedButton* b_imprimir;    // "&Imprimir"
    ui::MenuItem* SelecionarTodos1;  // Ctrl+A, no action of its own
    ui::MenuItem* Imprimir1;
    data::Query Q_ReceituarioB;
    data::DataSource DS_ReceituarioB;

    void b_selecionarClick();
    void b_imprimirClick();
};

extern TF_Receituarios* F_Receituarios;
