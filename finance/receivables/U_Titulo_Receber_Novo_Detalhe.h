#pragma once
// TF_Titulo_Receber_Novo_Detalhe ("Detalhes do Título a Receber"): the receivable title detail, as far as
// the note screens use it: it edits the current row of the titles list's Q_Titulo_Receber (its main
// table, set by the list) and saves it into VELDA_FIN.TITULO_RECEBER with the base form's save. The full
// record rules, lookups and slip actions belong to the receivables screens.

#include <functional>

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace data {
class DataSource;
}
namespace ui {
class DBEdit;
class DBDateEdit;
class DBRadioGroup;
class SpeedButton;
}  // namespace ui

// The goods-return wizard a title detail creates with itself, made by the returns screens when they are
// linked in: the form (owned by the detail) and its flag `titulo_devolucao`.
struct TAssistenteDevolucao {
    ui::Form* form = nullptr;
    std::function<bool()> titulo_devolucao;
};
std::function<TAssistenteDevolucao(ui::Component* owner)>& CriaAssistenteDevolucao();

class TF_GerarParcelasContasReceber;

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Detalhe(ui::Component* owner, data::DataSource* titulos);
    ~TF_Titulo_Receber_Novo_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"); }

    ui::DBEdit* DBE_Numero_Titulo;
    ui::DBEdit* DBE_Codigo_Cliente;
    ui::DBDateEdit* DBE_Data_Emissao;
    ui::DBDateEdit* DBE_Data_Vencimento;
    ui::DBEdit* DBE_Valor;
    ui::DBEdit* DBE_Representante;
    ui::DBEdit* DBE_Especie_Cobranca;
    ui::SpeedButton* b_parcela;  // "G&erar Parcelas"
    TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber;
    // The installments of the title: the dialog prepared and shown, then the last installment edited.
    void b_parcelaClick();
    // "Origem" on ORIGEM.
    ui::DBRadioGroup* RG_Origem;
    // Whether the title being entered belongs to a goods return: the detail's own wizard says, unless
    // the wizard that opened the detail answers for itself.
    std::function<bool()> TituloDevolucao;

    // A return's title is written with the return's work, without a commit of its own.
    void Grava() override;

    // The slip dialogs: whether the slip dialog was shown, the certified configuration found changed,
    // and the stored slips of the current title (reopened after a slip is stored).
    bool vMostrouTelaImpressaoBoleto = false;
    bool vErroHomologacao = false;
    int nUtilizaEmpresaLocal = 0;
    int plano_contas_unificado = 0;
    data::Query qryTituloReceberBoleto;
    // The company's sales parameters (DESCONTO_ABATIMENTO_BOLETO), by CODIGO_EMPRESA.
    data::Query Q_ParametrosVenda;
    // A cost code must be a leaf ledger account of the title's company; otherwise it warns and aborts.
    void verifica_conta_contabil(const QVariant& codigo);
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
