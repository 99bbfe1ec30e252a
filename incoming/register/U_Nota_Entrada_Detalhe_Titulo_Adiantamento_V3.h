#pragma once
// "Titulo Adiantamento": the supplier's open advances the import screen found; the clerk selects some and
// adds them to the note's titles ("Adiciona no Vencimento"). An advance not settled yet is refused, and
// several together may not exceed the note's total.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"

namespace ui {
class DBGrid;
}
class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_Single_Form {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(ui::Component* owner, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& tela);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3"); }

    double rVALOR_TOTAL = 0;
    data::DataSource DS_Titulo_Adiantamento;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* btnAdicionaVencimento;

    void FormShow(ui::Component& sender) override;
    void btnAdicionaVencimentoClick(ui::Component& sender);
    double somaValorAbertoSelecionados();

  private:
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& tela_;
};
