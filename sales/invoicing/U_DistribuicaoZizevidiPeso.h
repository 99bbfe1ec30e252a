#pragma once
// TF_DistribuicaoZizevidiPeso ("Distribuição"): the zizevidi distribution by weight, for companies that
// invoice such lists through the manual notes. The screen by quantity, with a billing species per
// distribution, a weight per item (typed for a product's first item, then the quantity times the average
// chosen in cxRadioGroup1), the ordered products as they are (kits not opened into their children) and
// the customers of every representative of the order's customer. Its item dialog is
// TF_DistribuicaoZizevidiDetalhePeso.
//
// Created through the application into F_DistribuicaoZizevidiPeso.

#include "sales/invoicing/U_DistribuicaoZizevidi.h"

namespace ui {
class RadioGroup;
}

class TF_DistribuicaoZizevidiPeso : public TF_DistribuicaoZizevidi {
    Q_OBJECT
  public:
    explicit TF_DistribuicaoZizevidiPeso(ui::Component* owner);
    ~TF_DistribuicaoZizevidiPeso() override;
    QString ClassName() const override { return QStringLiteral("TF_DistribuicaoZizevidiPeso"); }

    ui::Label* Label7;  // "Espécie"
    ui::Edit* Edit_Especie;
    ui::SpeedButton* B_especie;
    ui::Label* Label_especie;
    ui::RadioGroup* cxRadioGroup1;  // "Distribuição por peso:"

    void FormShow(ui::Component& sender) override;
    void Edit_ClienteExit(ui::Component& sender) override;
    void Edit_CondicaoExit(ui::Component& sender) override;
    void Edit_DistribuicaoExit(ui::Component& sender) override;
    void Edit_EspecieExit(ui::Component& sender);
    void b_clienteClick(ui::Component& sender) override;
    void b_CondicaoClick(ui::Component& sender) override;
    void b_distribuicaoClick(ui::Component& sender) override;
    void B_especieClick(ui::Component& sender);
    void b_executaClick(ui::Component& sender) override;
    void b_adicionaClick(ui::Component& sender) override;
    void Q_ItemDistribuicaoAfterInsert(data::Dataset& dataset) override;
    void Q_ItemDistribuicaoBeforePost(data::Dataset& dataset) override;
    void Q_DistribuicaoBeforePost(data::Dataset& dataset);
    void Grava() override;
    void PreencheDistribuicao(double cliente) override;

    double Especie() const;
    // The weight an item of the product gets for a quantity: the quantity times the average chosen, read
    // from the product's row of the products to distribute; invalid when the product's earlier items of
    // the order carry no weight yet (the first weight is typed).
    QVariant PesoItem(double produto, const QString& codigo, double quantidade);

  protected:
    void Edit_DistribuicaoEnter(ui::Component& sender) override;

  private:
    void MostraNumero(bool visivel);
};

extern TF_DistribuicaoZizevidiPeso* F_DistribuicaoZizevidiPeso;

// The ordered products of an order (:SEQUENCIAL_PEDIDO) still to distribute by weight: open quantity (to
// invoice, or as ordered for the item dialog) less what the distributions hold; the weight of the boxes
// shipped (a kit shipped as its composition weighs its children's boxes), what of it is still to
// distribute, and the three averages.
QString SqlProdutosDistribuirPeso(bool quantidadePedida);
