#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Control.h"

namespace ui {
class DBCheckBox;
class PageControl;
class TabSheet;
class DBEdit;
class DBDateEdit;
class DBRadioGroup;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
class TF_NotaEntradaDetalheItemAdicao_Novo;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"); }

    // Acts only while MainTable is open and in edit or insert: the register's current note's company,
    // products total, discounts, expenses and freight go into the current item row.
    void Valor_Unitario(ui::Component& sender);
    // The same note totals, for the item editor's own recomputation.
    void RecalculaTotaisNotaEntrada();

    // One line per call: "Valor_Unitario <item key>" or "RecalculaTotaisNotaEntrada <item key>"; the
    // tax-situation routine as "verifica_situacao" followed by the switches it was given.
    QStringList Chamadas;

    // 1: the item brings in a fixed asset; its operation ("A" acquisition, "R" return, "T" transfer).
    int controle_patrimonial = 0;
    QString vOperacaoControlePatrimonial;
    bool ClickAdiciona = false;

    // The item's cost lines (its material, warehouse and note), their trip expenses, the item's totals
    // of distribution and the industrial maintenance orders the note's purchase requests name.
    data::Query Q_Objeto_Custo_Empenho;
    data::UpdateSQL UPD_Objeto_Custo_Empenho;
    data::DataSource DS_Objeto_Custo_Empenho;
    data::Query Q_Viagem_Despesa;
    data::Query Q_Total_Custo;
    data::DataSource DS_Total_Custo;
    data::Query Q_VerificaOrdemServicoIndustrial;
    // The item row the check box "Aplicação Direta" shows.
    data::DataSource DS_Item;
    ui::DBCheckBox* cbTipoAplicacao = nullptr;
    // The line's value when the cost dialog opened; the item's unit cost before a line was posted.
    double ValorAntigo = 0;
    double ValorUnitarioAntigo = 0;

    // Reopens the cost lines, their trip expenses and the totals for MainTable's current item.
    void AbreObjetoCusto();
    void ReabreTotalCusto();
    // The item's material belongs to the fuel family of the note's company's fleet parameters.
    bool MaterialFamiliaCombustivel();
    // The cost-line grid's "Adiciona", "Modifica" and "Exclui   ".
    void AdicionaObjetoCusto();
    void ModificaObjetoCusto();
    void ExcluiObjetoCusto();
    void Q_Objeto_Custo_EmpenhoAfterInsert();
    void Q_Objeto_Custo_EmpenhoBeforePost();

    // The page "Importação": the import declaration ("Declaração de Importação") and its values ("Valores"),
    // where the header detail's item save points to a missing field.
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TS_Importacao = nullptr;
    ui::PageControl* pgcImportacao = nullptr;
    ui::TabSheet* tsDeclaracaoImportacao = nullptr;
    ui::TabSheet* tsValoresImportacao = nullptr;
    ui::DBRadioGroup* cxDBRadioGroup2 = nullptr;
    ui::DBEdit* edtNumeroDI = nullptr;
    ui::DBDateEdit* edtDataRegistroDI = nullptr;
    ui::DBEdit* edtExportador = nullptr;
    ui::DBEdit* DBEdit66 = nullptr;
    ui::DBEdit* edtLocalDesembaraco = nullptr;
    ui::DBDateEdit* edtDataDesembaraco = nullptr;
    ui::DBEdit* edtBaseCalculoImportacao = nullptr;
    ui::DBEdit* edtDespesasAduaneiras = nullptr;
    ui::DBEdit* edtIOF = nullptr;

    // The additions of the item's import declaration (parameter sequencial_item_entrada) with the
    // manufacturer's name and supplier code; edited in F_Adicao, created and released with this screen.
    data::Query Q_Adicao;
    data::UpdateSQL U_Adicao;
    data::DataSource DS_Adicao;
    TF_NotaEntradaDetalheItemAdicao_Novo* F_Adicao = nullptr;
    void Q_AdicaoAfterInsert(data::Dataset& dataset);
    void Q_AdicaoBeforePost(data::Dataset& dataset);

    // Credit flags and releases
    // The entry category's credit switches, 0 until the show reads them.
    int V_Categoria_CreditaICMS = 0;
    int V_Categoria_CreditaIPI = 0;
    void cbIcmsClick(ui::Component& Sender);
    void cbIpiClick(ui::Component& Sender);
    void cbPisClick(ui::Component& Sender);
    void cbCofinsClick(ui::Component& Sender);
    // Both switches of the note's category (null read as 0).
    void LeCreditoCategoria(int& CreditaICMS, int& CreditaIPI);
    // Shared by every release box; the branch follows the box's field.
    void chkLiberadoICMSClick(ui::Component& Sender);
    void LigaCreditos();

    // ICMS ST, deferral, shown ICMS and book observations
    double Valor_Icms_Destacado_Nfe_Old = 0;
    double Valor_Icms_Destacado_Nfe_New = 0;
    data::Query Q_FormatoICMSSTRetido;
    data::DataSource DS_FormatoICMSSTRetido;
    // An empty first entry, then every format of the view.
    void AbreFormatoICMSSTRetido();
    void DbEdtValorSAproveitamentoICMSSTExit(ui::Component& Sender);
    void DBLCBFormatoICMSSTCloseUp(ui::Component& Sender);
    void CBICMSSTClick(ui::Component& Sender);
    void edtIcmsDiferidoExit(ui::Component& Sender);
    void Edt_ValorIcmsDestacadoNfeEnter(ui::Component& Sender);
    void Edt_ValorIcmsDestacadoNfeExit(ui::Component& Sender);
    void HabilitaObservacaoLivros(bool Habilita);
    void dbCheckImprimeObsLivrosClick(ui::Component& Sender);
    void b_cst_obsicmsClick(ui::Component& Sender);
    void DBEditCSTOBSExit(ui::Component& Sender);
    void DBEditCSTOBSKeyDown(ui::Control& Sender, int& Key, ui::TShiftState Shift);
    void LigaIcmsSt();

    // IVA
    void DBEditRubroEnter(ui::Component& Sender);
    void DBEditRubroExit(ui::Component& Sender);
    void DBEditRubroKeyDown(ui::Control& Sender, int& Key, ui::TShiftState Shift);
    void B_RubroClick(ui::Component& Sender);
    void DBEditBaseIVAEnter(ui::Component& Sender);
    void DBEditBaseIVAExit(ui::Component& Sender);
    void DBEditAliquotaIVAEnter(ui::Component& Sender);
    void DBEditAliquotaIVAExit(ui::Component& Sender);
    void DBEditImpostoIVAEnter(ui::Component& Sender);
    void DBEditImpostoIVAExit(ui::Component& Sender);
    void LigaIva();

    // filled in by its own topic; neutral answer until then
    bool executaVerificaSituacao = true;
    bool vImpostoEntradaAutomatico = false;
    QString sit_trib_Old;
    QString sit_trib_New;
    double aliq_Old = 0, aliq_New = 0;
    double base_Old = 0, base_New = 0;
    double valor_icms_old = 0, valor_icms_new = 0;
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                           const QString& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    void VerificaImpostoEntradaAutomatico();
    void Valor_Total(ui::Component& Sender);

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();
    // Controls of the credit, ST, observation and IVA entries the screen does not have yet.
    void CriaCreditos();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
