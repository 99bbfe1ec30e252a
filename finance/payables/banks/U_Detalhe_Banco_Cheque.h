#pragma once
// The cheque-position dialogs of the bank register share this frame: "Linha" and "Coluna" of one part
// of the cheque, edited straight on the bank row through the list's data source; leaving ("&Sair" or
// "C&ancelar") first takes the focus off the edits, so that the typed value is stored.

#include "core/C_Single_Form.h"

namespace data {
class DataSource;
}
namespace ui {
class DBEdit;
class SpeedButton;
}  // namespace ui

class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
  public:
    TF_Detalhe_Banco_Cheque(ui::Component* owner, const QString& nome, const QString& titulo, data::DataSource* bancos,
                            const QString& linha, const QString& coluna);

    ui::DBEdit* SpinEdit1;  // "Linha"
    ui::DBEdit* SpinEdit2;  // "Coluna"
    ui::SpeedButton* B_Cancelar;

    void FormShow(ui::Component& sender);
    void B_SairClick(ui::Component& sender) override;

  protected:
    data::DataSource* bancos_;
};
