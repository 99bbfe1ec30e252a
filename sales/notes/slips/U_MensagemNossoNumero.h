#pragma once
// TF_MensagemNossoNumero ("Limite da Faixa de Nosso Número atingido ..."): the warning that a bank's or
// account's range of slip numbers is ending or ended, with the note on how to stop the warning.

#include <QVariant>

#include "core/C_Single_Form5.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_MensagemNossoNumero(ui::Component* owner = nullptr);
    QString ClassName() const override { return QStringLiteral("TF_MensagemNossoNumero"); }

    ui::Label* lblMensagem;
    ui::Label* lblObservacao1;
    ui::Label* lblObservacao2;
    ui::Label* lblObservacao3;
    ui::Button* btnOk;  // "&Ok"
    QVariant SeqNumeroConta;
};
