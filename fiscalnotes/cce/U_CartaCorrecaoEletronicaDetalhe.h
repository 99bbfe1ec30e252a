#pragma once
// TF_CartaCorrecaoEletronicaDetalhe ("Carta de Correcao Eletrônica Detalhe"): the text of a new
// correction letter and the progress of its sending. OK hands the letter to the open list screen of
// the note's back end and closes once the letter is stored.

#include "core/C_DetailGrid5.h"
#include "platform/ui/Graphics.h"

namespace ui {
class Label;
class Memo;
class RichEdit;
}  // namespace ui

class TF_CartaCorrecaoEletronicaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_CartaCorrecaoEletronicaDetalhe(ui::Component* owner = nullptr,
                                               const QString& name = QStringLiteral("F_CartaCorrecaoEletronicaDetalhe"));
    QString ClassName() const override { return QStringLiteral("TF_CartaCorrecaoEletronicaDetalhe"); }

    int vEmpresa = 0;
    ui::Label* lblTextoCorrecao;
    ui::Memo* cxMemoTextoCorrecao;
    ui::Label* lblProgresso;
    ui::RichEdit* logProgresso;

    void limparFormulario();
    void habilitarControles(bool habilitar);
    void B_GravaClick(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender);
    // A line of the progress log in its colour, bold when red, shown at once.
    void exibirLog(const QString& texto, ui::TColor cor);
};

extern TF_CartaCorrecaoEletronicaDetalhe* F_CartaCorrecaoEletronicaDetalhe;
