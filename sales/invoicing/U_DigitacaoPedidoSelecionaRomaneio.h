#pragma once
// "Selecione o Romaneio": the existing loading list the selected orders are to join, typed or looked up
// among the lists not sealed and of the last 90 days whose creator belongs to the list's sales region
// (region kind) or to the sales team of one of its orders (team kind). Ok hands the number to the
// calling add-orders screen; Cancel (or the frame's close) makes the caller abort.

#include "core/C_Single_Form5.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_AdicionaPedidoRomaneio;

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(ui::Component* owner);
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoSelecionaRomaneio"); }

    ui::Label* Label1;
    ui::NumEdit* NumEdit1;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton3;

    // "R": the order list works by sales region; anything else, by sales team.
    QString vFiltroDigitacaoPedido = QStringLiteral("R");
    bool cancela = false;

    void SpeedButton1Click(ui::Component& sender);
    void B_SairClick(ui::Component& sender) override;
    void SpeedButton3Click(ui::Component& sender);

  private:
    // The selectable lists of the filter kind, with the extra condition appended.
    QString SqlRomaneios(const QString& condicao) const;
    bool escolheu_ = false;
};
