#pragma once
// TF_Faturamento_Nota_Saida ("Detalhes Nota Fiscal"): one outgoing note of the loading list chosen on
// the invoicing screen, edited on the invoiced-notes list's current row (its Q_Nota_Fiscal is the main
// table, its DS_Nota_Fiscal feeds the controls). The list creates one instance, owned by itself, and
// opens it through NovoRegistro, AlteraRegistro and ExcluiRegistro. The header and the volume,
// transport and observation fields are here; the item, tax, discount and title grids come with their
// own operations.

#include "core/C_DetailGrid2.h"

namespace ui {
class DBEdit;
class DBDateEdit;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class Label;
class PageControl;
class Panel;
class TabSheet;
}  // namespace ui
class TF_Nota_Faturada;

// The client's latest block-history row (greatest date, then greatest id) is a block ("B"); a client
// without history is not blocked.
bool ClienteBloqueado(double cliente);

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Faturamento_Nota_Saida(TF_Nota_Faturada* lista);
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Nota_Saida"); }

    // ---- Header ----
    ui::Panel* Panel_Cabecalho;
    ui::DBEdit* DBE_Nota_Saida;       // Número
    ui::DBEdit* DBE_Especie;          // Espécie
    ui::DBEdit* DBE_Serie;            // Série
    ui::DBDateEdit* DBE_Data_Emissao;
    ui::DBDateEdit* DBE_Data_Saida;
    ui::DBEdit* DBE_Numero_Pedido;    // Pedido
    ui::DBEdit* DBE_Codigo_Cliente;   // Cliente
    ui::DBText* DBT_Razao_Social;
    ui::DBEdit* DBE_Categoria;        // Categoria Nota
    ui::DBText* DBT_Descricao_Categoria;
    ui::DBEdit* DBE_Selo_Numero;      // Selo Fiscal
    ui::DBEdit* DBE_Selo_Digito;
    ui::DBEdit* DBE_Selo_Serie;

    // ---- Tabs ----
    ui::PageControl* PageControl1;
    ui::TabSheet* TS_Itens;
    ui::TabSheet* TS_Transporte;
    ui::TabSheet* TS_Valores;
    ui::TabSheet* TS_Titulos;
    ui::DBEdit* DBE_Especie_Volumes;
    ui::DBEdit* DBE_Quantidade_Volumes;
    ui::DBEdit* DBE_Marca;
    ui::DBEdit* DBE_Peso_Liquido;
    ui::DBEdit* DBE_Peso_Bruto;
    ui::DBMemo* DBM_Observacoes_Corpo;
    ui::DBEdit* DBE_Transportadora;
    ui::DBText* DBT_Razao_Social_Transportadora;
    ui::DBEdit* DBE_Frete;
    ui::DBEdit* DBE_Aliquota_Frete;
    ui::DBRadioGroup* DBRG_Tipo_Frete;
    ui::DBMemo* DBM_Observacoes;
    // The payment-condition code of the Titles tab ("0" when the note has none); the list reads it
    // while it posts the note row.
    ui::Edit* Edit3;

    void FormShow(ui::Component& sender) override;

  private:
    TF_Nota_Faturada* lista_;
};
