#pragma once
// "Cortar Produto do Pedido": takes a quantity out of the order detail's current item that cannot be
// served, recording the cut (total, date, user and reason) so that it can be taken back later or
// discarded from the list of cuts.

#include "core/C_Single_Form5.h"

namespace ui {
class Memo;
class NumEdit;
class MenuItem;
}  // namespace ui

class TF_DigitacaoPedidoDetalhe;

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedidoCorteProduto(ui::Component* owner = nullptr,
                                            const QString& name = QStringLiteral("F_DigitacaoPedidoCorteProduto"));
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoCorteProduto"); }

    ui::SpeedButton* btnCortarProduto;
    ui::PopupMenu* PopupMenu1;
    ui::MenuItem* CortarProduto1;
    ui::Label* lblProduto;             // code and name of the product
    ui::Label* lblQuantidade;
    ui::Label* lblValorUnitario;
    ui::Label* lblQuantidadeOriginal;
    ui::Label* lblQuantidadeCortada;  // "Quantidade Já Cortada"
    ui::NumEdit* nedtQtdeCortar;       // "Quantidade à Cortar"
    ui::Memo* mmJustificativa;

    void FormShow(ui::Component& sender) override;
    void btnCortarProdutoClick(ui::Component& sender);
    void FormKeyUp(ui::Control& sender, int& key, ui::TShiftState shift);

  private:
    TF_DigitacaoPedidoDetalhe* Detalhe() const;
};

// Set while the cut form exists.
extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;
