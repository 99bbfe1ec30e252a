#pragma once
// TF_Gera_Nota_Saida_Produto ("Detalhes do Produto"): one item of the note being generated on
// TF_Gera_Nota_Saida, edited on that screen's Q_Item_Saida. Leaving the product code proposes the
// product's open balance on the loading list and its price; the screen's posting rules read Q_Produto
// and Q_Produto_Nota. Created for each addition or removal, kept in F_Gera_Nota_Saida_Produto while it
// lives.

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBText;
class Label;
}  // namespace ui
class TF_Gera_Nota_Saida;

class TF_Gera_Nota_Saida_Produto : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Gera_Nota_Saida_Produto(TF_Gera_Nota_Saida* tela);
    ~TF_Gera_Nota_Saida_Produto() override;
    QString ClassName() const override { return QStringLiteral("TF_Gera_Nota_Saida_Produto"); }

    ui::Label* Label1;  // "Produto"
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_cliente;  // product lookup
    ui::DBText* DBText1;         // description
    ui::Label* Label2;           // "Quantidade"
    ui::DBEdit* DBEdit2;
    ui::Label* Label3;  // "Valor Unitário"
    ui::DBEdit* DBEdit3;
    ui::Label* Label4;  // "Valor Total"
    ui::DBText* DBText2;

    data::Query Q_Produto;
    data::Query Q_ProdutoDistribuir;  // its text replaces Q_Produto's for a list to distribute
    data::Query Q_Produto_Nota;
    data::Query Q_ValorPauta;

    bool fechando = false;

    void FormShow(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    void DBEdit1Exit(ui::Component& sender);
    void b_clienteClick(ui::Component& sender);
    // The shown item value: price x weight, or price x quantity for "U" items, cents halves to even.
    void Valor_Total();
    // The product's quantity already on notes of the list, read again.
    void AbreProdutoNota(const QVariant& produto);

  private:
    TF_Gera_Nota_Saida* tela_;
};

extern TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto;
