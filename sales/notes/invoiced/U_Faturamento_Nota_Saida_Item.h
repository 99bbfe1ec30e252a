#pragma once
// TF_Faturamento_Nota_Saida_Item ("Detalhes Item"): one item of an invoiced note, edited on the note
// detail's Q_Item_Saida (its controls are bound to the detail's DS_Item_Saida), with the item's
// weighings (the batches weighed for it), which must add up to the item's quantity. Created by the
// detail in its own creation and opened only by it, through NovoRegistro and AlteraRegistro.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBGrid;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui
class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida* detalhe);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Nota_Saida_Item"); }

    // ---- Weighings of the item ----
    data::Query Q_Item_Lote;
    data::UpdateSQL Upd_Item_Lote;
    data::DataSource DS_Item_Lote;

    // ---- Item ----
    ui::DBEdit* DBE_Codigo_Produto;
    ui::SpeedButton* b_produto;
    ui::DBText* DBT_Descricao_Produto;
    ui::DBEdit* DBE_Quantidade;
    ui::DBEdit* DBE_Valor_Unitario;
    ui::Label* Label_Desconto;
    ui::DBEdit* DBE_Desconto;
    ui::Label* Label_Percentual;
    ui::DBEdit* DBE_Peso;
    ui::DBRadioGroup* DBRG_Tipo_Unidade;  // "Peso" = "P", "Unidade" = "U"
    ui::DBText* DBT_Valor_Total;
    ui::DBText* DBT_Valor_Unitario_Pauta;

    // ---- "Pesagens" ----
    ui::GroupBox* GB_Pesagens;
    ui::DBGrid* DBGrid_Lote;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Modifica;
    ui::SpeedButton* B_Exclui;

    // The item total from quantity or weight, unit value and discount, into VALOR_TOTAL.
    void Valor_Total();
    // The weighings must add up to the item's quantity (a count under "Unidade", a weight otherwise).
    void Verifica_Pesagens();

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_NovoClick(ui::Component& sender) override;
    void b_produtoClick(ui::Component& sender);
    void DBE_Codigo_ProdutoExit(ui::Component& sender);
    void B_AdicionaClick(ui::Component& sender);
    void B_ModificaClick(ui::Component& sender);
    void B_ExcluiClick(ui::Component& sender);

  private:
    data::Query& Item();
    void LigaGravacao();
    // Posts a weighing being typed.
    void PostaPesagem();
    TF_Faturamento_Nota_Saida* detalhe_;
    double pesoPendente_ = 0;  // what the weighing being posted added to the note's net weight
};
