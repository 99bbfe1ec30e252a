#pragma once
// TF_DistribuicaoZizevidiDetalhe ("Detalhes Distribuição"): one product of a zizevidi distribution by
// quantity, edited on TF_DistribuicaoZizevidi's Q_ItemDistribuicao. The product must still be open on
// the order; the quantity is held to what is open (plus the item's own quantity while modifying); the
// price is the order's.

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBText;
class Label;
}  // namespace ui
class TF_DistribuicaoZizevidi;

class TF_DistribuicaoZizevidiDetalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_DistribuicaoZizevidiDetalhe(TF_DistribuicaoZizevidi* tela);
    QString ClassName() const override { return QStringLiteral("TF_DistribuicaoZizevidiDetalhe"); }

    ui::Label* Label1;  // "Produto"
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_produto;
    ui::DBText* DBText1;
    ui::Label* Label2;  // "Quantidade"
    ui::DBEdit* DBEdit2;
    ui::Label* Label3;  // "Vlr Unit."
    ui::DBEdit* DBEdit3;

    data::Query Q_Produto;  // the product on the order with its open quantity

    void FormShow(ui::Component& sender) override;
    virtual void DBEdit1Exit(ui::Component& sender);
    virtual void DBEdit2Exit(ui::Component& sender);
    virtual void b_produtoClick(ui::Component& sender);

  protected:
    // The weight screen's dialog: its own name; products as ordered (sqlProdutos: the open products of
    // the order, :SEQUENCIAL_PEDIDO).
    TF_DistribuicaoZizevidiDetalhe(TF_DistribuicaoZizevidi* tela, const QString& nome, const QString& sqlProdutos);
    void AbreProduto(const QVariant& codigo);
    // The product code typed: empty gives the item up and closes the dialog (false); a product not open on
    // the order is refused; an open one gives the item its description and product.
    bool AceitaProduto(const QString& codigo);
    double QuantidadeAberta() const;
    TF_DistribuicaoZizevidi* tela_;
    QString sqlProdutos_;
    QString produtoLembrado_;
    bool abrindo_ = false;
};
