#pragma once
// Order item dialog ("Detalhe Itens"): types or changes one line of the order detail's item dataset. Every
// data-aware control is bound to the detail's DSQ_Item_Pedido, so the typed values land in the item row,
// whose save runs the detail's posting rules. For now the dialog is the shell those rules read: the edits
// they focus, the average label, the stock query and the fields of the price and weight arithmetic, and
// the four checks they borrow.

#include <QString>
#include <memory>

#include "core/C_DetailGrid5.h"

namespace data {
class Query;
class DataSource;
}  // namespace data
namespace ui {
class DBEdit;
class Edit;
class Label;
class Panel;
}  // namespace ui

// The current currency index of the order screens, compared with the configured first foreign currency
// when item values are rounded and totalled; the order list sets it to 0 for each new order.
extern double IndiceMoedaPedido;

class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The owner is the order detail screen whose current item it edits.
    explicit TF_DigitacaoPedidoDetalheProduto(ui::Component* owner = nullptr,
                                              const QString& name = QStringLiteral("F_DigitacaoPedidoDetalheProduto"));
    ~TF_DigitacaoPedidoDetalheProduto() override;
    QString ClassName() const override { return QStringLiteral("TF_DigitacaoPedidoDetalheProduto"); }

    ui::Panel* pnlGeral;
    ui::DBEdit* Codigo_Produto;
    ui::DBEdit* edtQuantidade;
    ui::DBEdit* DBEdit3;   // unit price
    ui::DBEdit* DBEdit6;   // billing unit
    ui::DBEdit* DBEdit10;  // auxiliary quantity
    ui::DBEdit* edtItemPedidoCliente;
    ui::DBEdit* edtCodigoProdutoCliente;
    ui::Label* lbMedia;  // the average weight or unit count, as shown
    data::Query* Q_Estoque_venda;
    data::Query* Q_Parametro_Funcionario;

    double xPeso = 0;
    double MediaPeso = 0;
    int MediaQuantidade = 0;
    double Quantidade = 0;  // the item quantity when the dialog opened to change it
    QString vUnidadeMedida;
    int vVisualizaCriterioFat = 0;
    double OldComissao = 0;  // the product's default commission, 0 while no product was entered here

    void FormShow(ui::Component& sender) override;
    // Both saves recompute the item's total first, so that the posting rules see what was typed.
    void B_NovoClick(ui::Component& sender) override;
    void B_GravaClick(ui::Component& sender) override;

    // The average weight per unit and what follows from it: xPeso, MediaPeso, MediaQuantidade and the label.
    void CalculaPesoMedio();
    // The item's total: price times quantity (times the average weight for units of a product sold by the
    // kilogram), less the discount, rounded to cents unless the order is priced in the foreign currency.
    void Valor_Total();

    // The shipped amount of the item may not be undercut: raises the error otherwise.
    void VerificaExpedicao();
    // The user's right to set the item's commission to `comissao` (shows the refusal itself).
    bool ValidaPermissaoUsuario(double comissao);
    // After a message: the product edit on a new item, the quantity on a changed one.
    void FocaEditAposMensagem();
    // The item's own price table checked against the order (condition, block, owner).
    bool validaTabelaPrecoItem();

private:
    data::Query* Item() const;
    std::unique_ptr<data::Query> estoqueVenda_, parametroFuncionario_;
};

// Set while the order detail's item buttons run the dialog; null otherwise.
extern TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto;
