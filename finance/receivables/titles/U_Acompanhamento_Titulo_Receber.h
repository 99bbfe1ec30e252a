#pragma once
// TF_Acompanhamento_Titulo_Receber ("Acompanhamento de Cobrança"): one follow-up comment of a
// receivable title, with the date of the next follow-up, on the title detail's comment list.

#include "core/C_DetailGrid5.h"

namespace data {
class DataSource;
}
namespace ui {
class CheckBox;
class DBDateEdit;
class DBMemo;
class Label;
}  // namespace ui

class TF_Acompanhamento_Titulo_Receber : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Acompanhamento_Titulo_Receber(ui::Component* owner, data::DataSource* comentarios);
    QString ClassName() const override { return QStringLiteral("TF_Acompanhamento_Titulo_Receber"); }

    ui::Label* LabelComentario;  // "Comentários"
    ui::DBMemo* DBRichEdit1;  // COMENTARIO
    ui::CheckBox* CheckBox1;  // "Próximo Acompanhamento em"
    ui::DBDateEdit* DBDateEdit1;  // DATA_PROX_OCORRENCIA

    void FormShow(ui::Component& sender) override;
    void CheckBox1Click();
};
