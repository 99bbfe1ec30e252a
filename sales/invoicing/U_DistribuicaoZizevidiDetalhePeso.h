#pragma once
// TF_DistribuicaoZizevidiDetalhePeso: one product of a zizevidi distribution by weight, edited on
// TF_DistribuicaoZizevidiPeso's Q_ItemDistribuicao: the quantity held to what is open, then its weight;
// the price, when the item has none, is the order's and may be typed.

#include "sales/invoicing/U_DistribuicaoZizevidiDetalhe.h"

class TF_DistribuicaoZizevidiPeso;

class TF_DistribuicaoZizevidiDetalhePeso : public TF_DistribuicaoZizevidiDetalhe {
    Q_OBJECT
  public:
    explicit TF_DistribuicaoZizevidiDetalhePeso(TF_DistribuicaoZizevidiPeso* tela);
    QString ClassName() const override { return QStringLiteral("TF_DistribuicaoZizevidiDetalhePeso"); }

    ui::Label* Label4;  // "Peso"
    ui::DBEdit* DBEdit4;

    void FormShow(ui::Component& sender) override;
    void DBEdit1Exit(ui::Component& sender) override;
    void DBEdit2Exit(ui::Component& sender) override;

  private:
    TF_DistribuicaoZizevidiPeso* telaPeso_;
};
