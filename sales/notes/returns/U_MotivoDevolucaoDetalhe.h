#pragma once
// Record form of a return reason, editing the current row of the reasons list.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBCheckBox;
class DBLookupComboBox;
class Label;
}  // namespace ui
class TF_MotivoDevolucao;

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    // The list whose data source the controls show.
    explicit TF_MotivoDevolucaoDetalhe(TF_MotivoDevolucao* lista);
    QString ClassName() const override { return QStringLiteral("TF_MotivoDevolucaoDetalhe"); }

    data::Query Q_Setor;
    data::DataSource DS_Setor;
    ui::DBEdit* DBEdit1;                      // Código
    ui::DBEdit* DBEdit2;                      // Descrição
    ui::DBCheckBox* DBCheckBox1;              // Quebra de Peso
    ui::DBCheckBox* DBCheckBox2;              // Confirmar Motivo na Recepção Física
    ui::DBCheckBox* DBCheckBox3;              // Ativo
    ui::DBLookupComboBox* DBLookupComboBox1;  // Setor Ocorrência

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;

  private:
    TF_MotivoDevolucao* lista_;
};
