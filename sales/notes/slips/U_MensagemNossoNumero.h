#pragma once
// TF_MensagemNossoNumero ("Limite da Faixa de Nosso Número atingido ..."): the warning that a bank's or
// account's range of slip numbers is ending or ended, with the note on how to stop the warning.

#include <QStringList>
#include <QVariant>
#include <functional>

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

// The range of slip numbers (nosso-número) of a bank (numbering "B", the default) or of one of its
// accounts (numbering "C"), checked before a slip is numbered. When the next number reaches the end of
// the range, or comes within QUANTIDADE_RESTA_MSG of it with the account's warning on, `exibe` receives
// the message's lines: the first ("A faixa de nosso-número ... acabou!" or "... está acabando!!"),
// "Nosso-Número: ", " Atual  -> <next>", " Limite -> <end>", "" and "Entre em contato com o Banco ...";
// each screen lays them out its own way. `acabou` is decided before the message is shown (true when the
// next number is past the end), so a caller that swallows a failure still has it. No row for the bank
// and account, or no end of range: false, no message.
void VerificaFaixaNossoNumero(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente, bool& acabou,
                              const std::function<void(const QStringList& linhas)>& exibe);
