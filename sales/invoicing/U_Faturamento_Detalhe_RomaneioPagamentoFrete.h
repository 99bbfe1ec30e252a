#pragma once
// "Detalhes Pagamento de Frete": one freight payment of a loading list (the payment-information group
// of the cargo manifest), edited on the detail screen's Q_PagamentoFrete: who pays, cash or term, the
// contract, the bank, PIX or payment-institution data, and below it the payment's components and term
// installments, each edited in its own dialog and written at once.
//
//     auto* f = new TF_Faturamento_Detalhe_RomaneioPagamentoFrete(this, DS_PagamentoFrete);
//     f->NovoRegistro(Q_PagamentoFrete);   // or AlteraRegistro / ExcluiRegistro; then Free()

#include <memory>
#include <vector>

#include "core/C_DetailGrid5.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

namespace data {
class DataSource;
class Query;
class UpdateSQL;
}  // namespace data

class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Faturamento_Detalhe_RomaneioPagamentoFrete(ui::Component* owner, data::DataSource* pagamentos);
    ~TF_Faturamento_Detalhe_RomaneioPagamentoFrete() override;
    QString ClassName() const override { return QStringLiteral("TF_Faturamento_Detalhe_RomaneioPagamentoFrete"); }

    data::Query* Q_TipoPagamento;
    data::Query* Q_AntecipacaoParcela;
    data::Query* Q_ComponentesPagFrete;
    data::UpdateSQL* UPD_ComponentesPagFrete;
    data::DataSource* DS_ComponentesPagFrete;
    data::Query* Q_InformacoesPagPrazo;
    data::UpdateSQL* UPD_InformacoesPagPrazo;
    data::DataSource* DS_InformacoesPagPrazo;

    ui::DBEdit* DBE_Responsavel;
    ui::SpeedButton* B_Responsavel;
    ui::DBText* DBT_Responsavel;
    ui::DBLookupComboBox* DBLK_TipoPagamento;
    ui::DBEdit* DBE_ValorTotalFrete;
    ui::DBEdit* DBE_ValorContrato;
    ui::DBEdit* DBE_ValorAdiantamento;
    ui::DBCheckBox* DBCB_AltoDesempenho;
    ui::DBCheckBox* DBCB_PermiteAnteciparAdiantamento;
    ui::DBLookupComboBox* DBLK_AntecipacaoParcela;
    ui::DBEdit* DBE_Banco;
    ui::SpeedButton* B_Banco;
    ui::DBText* DBT_NomeBanco;
    ui::DBEdit* DBE_Agencia;
    ui::DBEdit* DBE_DigitoAgencia;
    ui::DBEdit* DBE_CNPJ;
    ui::DBEdit* DBE_ChavePix;
    ui::PageControl* PGC_Informacoes;
    ui::TabSheet* TBS_Componentes;
    ui::TabSheet* TBS_PagamentoPrazo;
    ui::cxGrid* CXG_Componentes;
    ui::GridTableView* CXG_ComponentesDBTableView;
    ui::cxGrid* CXG_PagamentoPrazo;
    ui::GridTableView* CXG_PagamentoPrazoDBTableView;
    ui::SpeedButton* B_AddCompPag;
    ui::SpeedButton* B_ModPagFrete;
    ui::SpeedButton* B_ExcluiPagFrete;
    ui::SpeedButton* B_AddInfoPrazo;
    ui::SpeedButton* B_ModPagPrazo;
    ui::SpeedButton* B_ExcluiPagPrazo;

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void DBE_ResponsavelExit(ui::Component& sender);
    void B_ResponsavelClick(ui::Component& sender);
    void DBE_BancoExit(ui::Component& sender);
    void B_BancoClick(ui::Component& sender);
    void DBE_AgenciaExit(ui::Component& sender);
    void DBE_CNPJExit(ui::Component& sender);
    void DBLK_TipoPagamentoCloseUp(ui::Component& sender);
    void DBE_ValorAdiantamentoExit(ui::Component& sender);
    void B_AddCompPagClick(ui::Component& sender);
    void B_ModPagFreteClick(ui::Component& sender);
    void B_ExcluiPagFreteClick(ui::Component& sender);
    void B_AddInfoPrazoClick(ui::Component& sender);
    void B_ModPagPrazoClick(ui::Component& sender);
    void B_ExcluiPagPrazoClick(ui::Component& sender);

  private:
    data::Query& Pagamento() const { return *MainTable; }
    bool EditandoPagamento() const;
    double IdPagamento() const;
    void AbreComponentes();
    void AbreParcelas();
    // Bank, agency and digit (and the bank's look-up) only while no payment institution is given.
    void HabilitaBanco();
    void HabilitaCNPJ();
    void HabilitaAntecipacao();
    void DadosBancariosAlterados();
    // A new component or installment belongs to a stored payment.
    void GravaPagamento();
    std::vector<std::unique_ptr<data::Query>> consultas_;
    std::vector<std::unique_ptr<data::UpdateSQL>> atualizacoes_;
    std::vector<std::unique_ptr<data::DataSource>> fontes_;
};
