#pragma once
// "Titulo Adiantamento": the advances and contract titles of the note's supplier group that are still open;
// the clerk selects settled ones and links them to the note ("Adiciona no Vencimento"). The advances of the
// note's delivered purchase orders are linked without asking.

#include "core/C_Single_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
}
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento : public TF_Single_Form {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(ui::Component* owner, TF_Nota_Entrada_Detalhe_Novo& tela);
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Titulo_Adiantamento"); }

    data::Query Q_Titulo_Adiantamento;
    data::DataSource DS_Titulo_Adiantamento;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* btnAdicionaVencimento;

    // The open advances of the supplier group of the tax id and of the company group.
    void AbreAdiantamentos(const QVariant& cgcFornecedor, const QVariant& empresa);
    // Links the first settled advance of each delivered order while the note is not paid, saying so.
    void IncluiAdiantamentosOrdemCompra(double valorTotal, const QVariant& nota);
    void FormShow(ui::Component& sender) override;
    void btnAdicionaVencimentoClick(ui::Component& sender);

  private:
    TF_Nota_Entrada_Detalhe_Novo& tela_;
    QVariant cgc_, empresa_;
};
