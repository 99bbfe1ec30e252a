#pragma once
// TF_AtualizaObservacaoNota ("Atualizar Observação das Notas "): the body observation of the notes
// selected on the invoiced-notes list, replaced by the memo text ("Sobrepor") or appended to it
// ("Acrescentar"). Only generated notes ("G") are written.

#include "core/C_Filter.h"

namespace ui {
class GroupBox;
class Label;
class Memo;
class RadioButton;
}  // namespace ui
class TF_Nota_Faturada;

class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
  public:
    explicit TF_AtualizaObservacaoNota(TF_Nota_Faturada* lista);
    QString ClassName() const override { return QStringLiteral("TF_AtualizaObservacaoNota"); }

    ui::Label* Label1;
    ui::RadioButton* rbSobrepor;
    ui::RadioButton* rbAcrescentar;
    ui::GroupBox* GroupBox1;
    ui::Memo* Memo1;

    void FormShow(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;

  private:
    TF_Nota_Faturada* lista_;
};
