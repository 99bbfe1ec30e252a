#pragma once
// The freight-letter print of TF_eDoc: the sheet of three copies and the second-copy question.

#include "platform/ui/Form.h"

namespace ui {
class Label;
class CheckBox;
class Button;
}  // namespace ui

// The sheet being printed: its report and the elements whose texts and visibility follow each letter.
struct CartaFreteRelatorio;

// "Reimpressão de Carta frete": the letters already printed and the question whether to print them
// again, with "Modo Rascunho." ticked (a draft marked "Sem Valor", not registered). Yes/No.
class TF_ReimpressaoCartaFrete : public ui::Form {
    Q_OBJECT
  public:
    TF_ReimpressaoCartaFrete(ui::Component* owner, const QString& texto);
    QString ClassName() const override { return QStringLiteral("TF_ReimpressaoCartaFrete"); }

    ui::Label* Message;
    ui::CheckBox* CheckBoxRascunho;
    ui::Button *Yes, *No;
};
