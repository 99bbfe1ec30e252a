#pragma once
// TF_Consulta_Divergencia_Baixar ("Informe uma Justificativa..."): the justification of a settlement of an
// incoming note's divergences. OK refuses an empty text and stays open; Cancela (or Esc) closes with Cancel.

#include "core/C_Filter.h"

namespace ui {
class Memo;
}

class TF_Consulta_Divergencia_Baixar : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Consulta_Divergencia_Baixar(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_Consulta_Divergencia_Baixar"); }

    ui::Memo* Memo1;

    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
};
