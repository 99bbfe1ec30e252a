#pragma once
// TF_Titulo_Pagar_Detalhe ("Título Pagar Detalhe"): the payable-title editor, as far as the payables list
// and its callers use it. It edits the list's current row (F_Titulo_Pagar->Q_TituloPagar) and saves it
// with the base form's save, which applies the list's cached updates in a transaction. `AtivaOuDesativa`
// 1 opens its fields for editing, 0 shows the title read-only; `b_parcela` generates instalments (not
// offered to a return's payment). The list's rules reach the editor's fields, origin options, company
// button and cost lines through the members below.

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace data {
class DataSource;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe(ui::Component* owner, data::DataSource* titulos);
    ~TF_Titulo_Pagar_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Pagar_Detalhe"); }

    int AtivaOuDesativa = 0;
    // Set while the editor serves a supplier advance: the origin "Adiantamento" may be chosen.
    bool AdiantamentoFornecedorDetalhe = false;

    // The totals of one title (parameter Chave) and its cost lines.
    data::Query Q_Total;
    data::Query Q_Custo_Titulo_Pagar;

    ui::DBEdit* DBE_Numero_Titulo;
    ui::DBEdit* DBE_Fornecedor;
    ui::DBText* DBT_Razao_Social;
    ui::DBDateEdit* DBE_Data_Vencimento;
    ui::DBEdit* DBE_Valor;
    ui::DBDateEdit* DBDateEdit1;  // DATA_EMISSAO
    ui::DBDateEdit* DBDateEdit4;  // DATA_DESCONTO
    ui::DBEdit* DBEdit15;         // CODIGO_ESPECIE
    ui::DBEdit* DBEdit20;         // CODIGO_EMPRESA
    ui::SpeedButton* b_Empresa;
    // "Notas de Entrada" (M), "Contratos" (T), "Adiantamento" (A), "Outras Despesas" (D), "Previsões" (P),
    // "Acadêmico" (C), "Conversão" (O), "Folha Pagamento" (L).
    ui::DBRadioGroup* RG_Origem;
    ui::Label* lblOrdemVenda;
    ui::SpeedButton* b_parcela;

    // Enables or disables one origin option (index in RG_Origem).
    void HabilitaOrigem(int opcao, bool habilitada);
    bool OrigemHabilitada(int opcao) const;

    // Regenerates the cost apportionment of an incoming invoice's title when its value changed or it
    // has none yet, from the day the installation apportions titles' costs.
    void GeraCustoTituloPagar();
    // A stand-alone expense or forecast shown from the list keeps to "Outras Despesas".
    void desabilita_origem_avulso();

    void FormShow(ui::Component& sender) override;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;
