#pragma once
// "Detalhes Item Entrada": the modal screen on which one item of an incoming invoice is entered or altered.
// It owns no row: it edits the current row of the header detail's item dataset (Q_Item_Entrada), every
// data-aware control bound to that row. The header creates it once and drives it as a record screen; its
// code is split by topic over the U_Nota_Entrada_Detalhe_Item_Novo_*.cpp files.

#include <QStringList>
#include <functional>
#include <memory>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Graphics.h"

namespace data {
class Dataset;
}  // namespace data
namespace ui {
struct DBGridDrawArgs;
class Control;
class DBCheckBox;
class PageControl;
class TabSheet;
class DBEdit;
class DBDateEdit;
class DBRadioGroup;
class DBText;
class DBMemo;
class DBLookupComboBox;
class DBComboBox;
class DBGrid;
class cxGrid;
class GridTableView;
class Edit;
class Label;
class Panel;
class GroupBox;
class SpeedButton;
class Button;
class PopupMenu;
class MenuItem;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
class TF_NotaEntradaDetalheItemAdicao_Novo;

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Novo"); }

    // The record-screen protocol of the base, with the screen's controls following the header's row.
    void NovoRegistro(data::Query* MTable);
    void AlteraRegistro(data::Query* MTable);

    // Stock unit cost of the current item over the chain of complementary notes; acts only while
    // MainTable is open and in edit or insert, and copies the register's note totals into the row.
    void Valor_Unitario(ui::Component& sender);
    // The same for the import screens' average-cost refresh.
    void RecalculaTotaisNotaEntrada();

    // One line per call: "Valor_Unitario <item key>" or "RecalculaTotaisNotaEntrada <item key>"; the value and
    // tax entries add "verifica_situacao " and their eleven switches as 0/1 in the routine's order.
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
    // The item row every data-aware control of the screen shows (the header's Q_Item_Entrada).
    data::DataSource DS_Item;
    // The purchase units of the item's material.
    data::Query Q_Unidade;
    data::DataSource DS_Unidade;
    ui::DBCheckBox* cbTipoAplicacao = nullptr;
    // The line's value when the cost dialog opened; the item's unit cost before a line was posted.
    double ValorAntigo = 0;
    double ValorUnitarioAntigo = 0;

    // Reopens the cost lines, their trip expenses and the totals for MainTable's current item.
    void AbreObjetoCusto();
    void ReabreTotalCusto();
    // The item's material belongs to the fuel family of the note's company's fleet parameters.
    bool MaterialFamiliaCombustivel();
    void Q_Objeto_Custo_EmpenhoAfterInsert();
    void Q_Objeto_Custo_EmpenhoBeforePost();

    // Financial distribution
    // The grid's menu: "&Adiciona", "&Modifica", "&Exclui" and "Despesa" (trip expenses).
    ui::PopupMenu* PopupMenuDistribuicao = nullptr;
    ui::MenuItem *Adiciona1 = nullptr, *Modifica1 = nullptr, *Exclui1 = nullptr, *Despesa1 = nullptr;
    // The item dataset's before-post handler while the item is stored ahead of its rows.
    std::function<void(data::Dataset&)> eventoBefore;
    void Q_Objeto_Custo_EmpenhoBeforeOpen();
    void Q_Objeto_Custo_EmpenhoAfterOpen();
    // Frees the trip expense the row was booked from.
    void Q_Objeto_Custo_EmpenhoBeforeDelete();
    void Q_Total_CustoBeforeOpen();
    void Q_Total_CustoAfterOpen();
    // Stores the item row without its own post checks before a dependent row or dialog needs it; the row
    // is back in edit with its handler attached, also when the save fails (the error goes on).
    void GravaItemAntesDependentes();
    void b_add_obj_custo_empenhoClick(ui::Component& sender);
    void b_modify_obj_custo_empenhoClick(ui::Component& sender);
    void b_exc_obj_custo_empenhoClick(ui::Component& sender);
    void Adiciona1Click(ui::Component& sender);
    void Modifica1Click(ui::Component& sender);
    void Exclui1Click(ui::Component& sender);
    void Despesa1Click(ui::Component& sender);
    void cxGridDistribuicaoDBTableView1DblClick(ui::Component& sender);
    // The optional columns: fuel for a fuel material where the category asks for equipment, service
    // orders where the note demands them.
    void TabSheet2Show(ui::Component& sender);
    void PreparaDistribuicaoFinanceira();
    // "Despesa" acts where "Exclui" does and the note's category books trip expenses.
    void HabilitaDespesa();
    // The material code can change only while the item has no row.
    void HabilitaMaterialDistribuicao();
    // Apportionment table: lookup, description, apply.
    void SpeedButton1Click(ui::Component& sender);
    void Edit2KeyDown(ui::Component& sender, int& key, ui::TShiftState shift);
    void Edit2Exit(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    // The supplier's trip expenses as rows of the item.
    void btnDespesaClick(ui::Component& sender);
    // The database recalculates the item's rows.
    void AtualizarDistribuicaoFinanceira();
    void CriaDistribuicao();
    void LigaDistribuicao();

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

    // The screen's containers: the upper panel (code, values, "Tributação" with the nine tax tabs,
    // "Estoque") and the lower page control PageControl1 with its four tabs and their sub-tabs.
    ui::Panel *pnlSuperior = nullptr, *pnlCodigoProduto = nullptr, *pnlFabricante = nullptr, *pnlNotaSaida = nullptr;
    ui::Panel *pnlAplicacaoDireta = nullptr, *pnlValores = nullptr;
    ui::GroupBox *gbTributacao = nullptr, *gbEstoque = nullptr;
    ui::PageControl* PageControl4 = nullptr;
    ui::TabSheet *tsICMS = nullptr, *TbS_TributacaoMonofasica = nullptr, *tsICMSST = nullptr, *tsIPI = nullptr;
    ui::TabSheet *tsPISCOFINS = nullptr, *tsISS = nullptr, *tsIVA = nullptr, *tbDifal = nullptr, *tbPrevidencia = nullptr;
    ui::GroupBox *gbDiferencialAliquota = nullptr, *GPObsIcms = nullptr, *GB_SujeitoRetencao = nullptr;
    ui::GroupBox *GB_RetidoAnteriormente = nullptr, *gbAproveitamentoCredito = nullptr, *gbSemAproveitamentoCredito = nullptr;
    ui::Panel *pnlPrevClient = nullptr, *pnlTotalPrev = nullptr;
    ui::PageControl* pgctrlPrevidRetencoes = nullptr;
    ui::TabSheet *tbPrincipal = nullptr, *tbAdicional = nullptr;
    ui::TabSheet *TabSheet2 = nullptr, *tsLoteValidade = nullptr, *TabSheet1 = nullptr;
    ui::Panel *Panel2 = nullptr, *Panel5 = nullptr, *pnlLoteBotoes = nullptr, *pnlBem = nullptr;
    ui::PageControl* pcPatrimonio = nullptr;
    ui::TabSheet *tsSeriePlaca = nullptr, *tsDepreciacao = nullptr, *tsLocalizacao = nullptr, *tsCiap = nullptr;
    ui::TabSheet *tsComplemento = nullptr, *TabSheet7 = nullptr;
    ui::PageControl* pgcLocalizacao = nullptr;
    ui::TabSheet *TabSheet9 = nullptr, *tsLocalizacaoGeral = nullptr;
    ui::Panel *pnlLocalizacaoObjetoBotoes = nullptr, *PnlLocalizacaoObjetoGeral = nullptr, *pnlCiap = nullptr;
    ui::TabSheet *tsIntermediador = nullptr, *tsAdicao = nullptr;
    // Opens the tax-rules viewer; shown only while automatic tax rules apply.
    ui::Button* btnVisualizaRegrasImpostos = nullptr;

    // The controls, named as the topics refer to them.
    ui::DBEdit *DBEdit1 = nullptr, *DBEditNomeMaterial = nullptr, *edtNotaRemessa = nullptr, *DBEdit11 = nullptr, *DBEdit19 = nullptr, *DBEdit13 = nullptr;
    ui::DBEdit *DBEdit3 = nullptr, *DBEdit17 = nullptr, *DBEdit12 = nullptr, *DBEdit14 = nullptr, *DBEdit15 = nullptr, *DBEdit46 = nullptr;
    ui::DBEdit *DBEdit9 = nullptr, *DBEdit8 = nullptr, *DBEdit18 = nullptr, *DBEditNCM = nullptr, *DBEdit20 = nullptr, *DBEdit4 = nullptr;
    ui::DBEdit *DBEdit16 = nullptr, *DBEdit43 = nullptr, *DBEdit44 = nullptr, *edtIcmsDiferido = nullptr, *Edt_ValorIcmsDestacadoNfe = nullptr, *Edt_AliquotaDesoneracao = nullptr;
    ui::DBEdit *Edt_ValorDesoneracao = nullptr, *DBEditBASEDIFERENCIAL = nullptr, *Edt_AliquotaEstadoOrigem = nullptr, *DBEdit37 = nullptr, *DBEdit45 = nullptr, *Edt_ValorDiferencialAliquota = nullptr;
    ui::DBEdit *DBEditCSTOBS = nullptr, *DBEditObsAliq = nullptr, *DBEditObsAliqRed = nullptr, *DBEditObsBase = nullptr, *DBEditObsValor = nullptr, *BEdt_qBCMonoReten = nullptr;
    ui::DBEdit *BEdt_adRemICMSReten = nullptr, *Edt_vICMSMonoReten = nullptr, *Edt_PercentualDestino = nullptr, *Edt_qBCMonoRet = nullptr, *Edt_adRemICMSRet = nullptr, *Edt_vICMSMonoRet = nullptr;
    ui::DBEdit *DbEdtBaseCalculoAproveitamentoICMSST = nullptr, *DbEdtAliquotaAproveitamentoICMSST = nullptr, *DbEdtAliquotaRedAproveitamentoICMSST = nullptr, *DbEdtValorAproveitamentoICMSST = nullptr, *DbEdtBaseCalculoSAproveitamentoICMSST = nullptr, *DbEdtAliquotaSAproveitamentoICMSST = nullptr;
    ui::DBEdit *DbEdtAliquotaRedSAproveitamentoICMSST = nullptr, *DbEdtValorSAproveitamentoICMSST = nullptr, *DBEdit38 = nullptr, *DBEdit5 = nullptr, *DBEdit47 = nullptr, *DBEdit48 = nullptr;
    ui::DBEdit *DBEdit49 = nullptr, *DBEdit50 = nullptr, *DBEdit51 = nullptr, *DBEdit52 = nullptr, *DBEdit53 = nullptr, *DBEdit56 = nullptr;
    ui::DBEdit *Edt_BaseCalculoCofins = nullptr, *DBEdit54 = nullptr, *DBEdit57 = nullptr, *DBEdit55 = nullptr, *DBEdit58 = nullptr, *DBEdit59 = nullptr;
    ui::DBEdit *DBEdit60 = nullptr, *DBEditRubro = nullptr, *DBEditInciso = nullptr, *DBEditCasilla = nullptr, *DBEditBaseIVA = nullptr, *DBEditAliquotaIVA = nullptr;
    ui::DBEdit *DBEditImpostoIVA = nullptr, *edtDifaBaseCalcUFTermino = nullptr, *edtDifaAliquotaUFDestino = nullptr, *edtAliquotaReducaoUfDest = nullptr, *edtDifaPercentualPartilha = nullptr, *edtDifaAliquotaInterEstadual = nullptr;
    ui::DBEdit *edtDifaValorICMSInicio = nullptr, *edtDifaValorICMSDestino = nullptr, *edtDifaPercentualPobreza = nullptr, *edtDifaValorCombatePobreza = nullptr, *edtTipoImposto = nullptr, *edtTipoServico = nullptr;
    ui::DBEdit *edtPrevBaseCalculo = nullptr, *edtPrincipalAliq = nullptr, *edtPrincipalRetApurada = nullptr, *edtPrevRetencaoSubcontratado = nullptr, *edtPrevProcessoPrincipal = nullptr, *edtPrevTotalPrincipal = nullptr;
    ui::DBEdit *edtPrevBase15 = nullptr, *edtPrevBase20 = nullptr, *edtPrevBase25 = nullptr, *edtPrevAliquota15 = nullptr, *edtPrevAliquota20 = nullptr, *edtPrevAliquota25 = nullptr;
    ui::DBEdit *edtAdicionalApurada = nullptr, *edtPrevProcessoAdicional = nullptr, *edtPrevTotalAdicional = nullptr, *edtPrevTotalGeral = nullptr, *DBEditValorUnitario = nullptr, *DBEdit34 = nullptr;
    ui::DBEdit *DBEdit29 = nullptr, *DBEdit21 = nullptr, *DBEdit22 = nullptr, *DBEdit25 = nullptr, *DBEdit24 = nullptr, *DBEdit30 = nullptr;
    ui::DBEdit *DBEdit31 = nullptr, *DBEdit27 = nullptr, *DBEdit32 = nullptr, *DBEdit23 = nullptr, *DBEdit28 = nullptr, *DBEdit33 = nullptr;
    ui::DBEdit *DBValorCredito = nullptr, *dbeValorOriginalCiap = nullptr, *DBEdit35 = nullptr, *edtNumeroAcDraw = nullptr, *edtValorImpostoImportacao = nullptr, *edtValorAdicionalRenov = nullptr;
    ui::DBEdit *DBIntermediador = nullptr;
    ui::Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit_Propriedade = nullptr, *edtValorParcela = nullptr;
    ui::SpeedButton *b_material = nullptr, *btnNotaRemessa = nullptr, *b_almoxarifado = nullptr, *b_cfop = nullptr, *b_STributaria = nullptr, *b_cst_obsicms = nullptr, *SpeedButton11 = nullptr;
    ui::SpeedButton *b_base_credito = nullptr, *b_tipo_credito = nullptr, *b_sit_pis_cofins = nullptr, *B_Rubro = nullptr, *b_Calcular = nullptr, *btnTipoImposto = nullptr;
    ui::SpeedButton *btnTipoServico = nullptr, *b_add_obj_custo_empenho = nullptr, *b_modify_obj_custo_empenho = nullptr, *b_exc_obj_custo_empenho = nullptr, *btnDespesa = nullptr, *SpeedButton1 = nullptr;
    ui::SpeedButton *SpeedButton2 = nullptr, *b_AdicionaLote = nullptr, *b_ModificaLote = nullptr, *b_ExcluiLote = nullptr, *SpeedButton8 = nullptr, *SpeedButton3 = nullptr;
    ui::SpeedButton *B_Marca = nullptr, *SpeedButton4 = nullptr, *SpeedButton7 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr, *SpeedButton12 = nullptr;
    ui::SpeedButton *SpeedButton13 = nullptr, *SpeedButton14 = nullptr, *bGerarParcelas = nullptr, *SpeedButton9 = nullptr, *B_UF_Desembaracao = nullptr, *B_exportador = nullptr;
    ui::SpeedButton *b_Intermediador = nullptr;
    ui::DBMemo *DBMemo1 = nullptr, *DBMemo3 = nullptr, *DBMemo2 = nullptr;
    ui::DBText *DBTextAlmoxarifado = nullptr, *DBTxtQdtEstoque = nullptr, *DBTextUnidadeEntrada = nullptr, *DBTextNaturezaOperacao = nullptr, *DBText20ObsCst = nullptr, *DBTextCategoriaBem = nullptr;
    ui::DBText *DBText19 = nullptr, *DBText14 = nullptr, *DBText15 = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLCBFormatoICMSST = nullptr;
    ui::DBCheckBox *cbNaoConsideraDesconto = nullptr, *chkLiberadaBaseICMS = nullptr, *chkLiberadoICMS = nullptr, *chkLiberadaValorDesoneracao = nullptr, *ckbBaseICMSPauta = nullptr, *chkLiberaBaseDifAliquota = nullptr;
    ui::DBCheckBox *dbCheckImprimeObsLivros = nullptr, *CkB_Libera_qBCMonoReten = nullptr, *CkB_LiberavICMSMonoReten = nullptr, *CkB_LiberaqBCMonoRet = nullptr, *CkB_LiberavICMSMonoRet = nullptr, *ckbBaseICMSSTPauta = nullptr;
    ui::DBCheckBox *chkLiberadoIPI = nullptr, *chkLiberadoPIS = nullptr, *chkLiberadoCOFINS = nullptr, *chkLiberadoISS = nullptr, *chkPossuiContribuicao = nullptr, *chkLiberaRetencaoPrincipal = nullptr;
    ui::DBCheckBox *chkLiberaRetencaoAdicional = nullptr, *cbIcms = nullptr, *cbIpi = nullptr, *cbPis = nullptr, *cbCofins = nullptr, *DBCheckBox_IcmsSt = nullptr;
    ui::DBCheckBox *cbxDifAliquota = nullptr, *cbGerarCIAP = nullptr;
    ui::Label *Label12 = nullptr, *Label4 = nullptr, *Label56 = nullptr, *Label57 = nullptr, *lblPrevProcessoPrincipal = nullptr, *lblPrevProcessoAdicional = nullptr;
    ui::Label *Label29 = nullptr, *Label43 = nullptr;
    ui::DBRadioGroup *RdG_MotivoReducaoAdRem = nullptr, *rgViaTransporteIntermediador = nullptr, *rgTipoIntermediador = nullptr;
    ui::cxGrid *cxGridDistribuicao = nullptr, *cxGrid1 = nullptr, *cxgCiap = nullptr, *cxGrid2 = nullptr;
    ui::DBGrid *DBGrid2 = nullptr, *dbgSeriePlaca = nullptr;
    ui::DBComboBox *cbNumeroParcela = nullptr;
    ui::GridTableView *cxGridDistribuicaoDBTableView1 = nullptr, *cxGrid1DBTableView1 = nullptr;
    ui::GridTableView *cxGrid2DBTableView1 = nullptr, *cxgCiapDBTableView1 = nullptr;
    // Quantities, units, discounts and freight
    // The value an edit showed on entry and on exit, 0 for an empty field.
    double valor_unitario_Old = 0, valor_unitario_new = 0;
    double desconto_Old = 0, desconto_New = 0;
    double valorDescontoOld = 0, valorDescontoNew = 0;
    double valor_total_Old = 0, valor_total_New = 0;
    double valor_frete_Old = 0, valor_frete_New = 0;
    double quantidade_Old = 0, quantidade_new = 0;
    // The stock quantity last computed from the purchase quantity.
    double Qtde_Conv = 0;
    // The note's discount as the sum of its items' discounts (the item's own left out unless the key is 0)
    // plus desconto_item: the note's discount edit is locked while that sum is not 0, and "S" writes it.
    bool configurarCampoDesconto(double sequencial_item_entrada, double desconto_item, const QString& gravar_valor);
    // The item's stock quantity in the taxable unit of its material's product.
    double quantidadeTributavel(double codigo_material);
    // QUANTIDADE_UND := QUANTIDADE_CONVERSAO times the factor of the purchase unit.
    void CalculaQuantidadeEstoque();
    // Blocked materials in red in the material lookup.
    void CorGridPesquisa(ui::DBGridDrawArgs& args);
    // The value panel's entries: each keeps its value on entry and recomputes the item on exit.
    void LigaQuantidades();
    void DBEdit3Enter(ui::Component& sender);
    void DBEdit3Exit(ui::Component& sender);
    void DBEdit12Enter(ui::Component& sender);
    void DBEdit12Exit(ui::Component& sender);
    void DBEdit17Enter(ui::Component& sender);
    void DBEdit17Exit(ui::Component& sender);
    void DBEdit14Enter(ui::Component& sender);
    void DBEdit14Exit(ui::Component& sender);
    void DBEdit46Enter(ui::Component& sender);
    void DBEdit46Exit(ui::Component& sender);
    void DBEdit13Enter(ui::Component& sender);
    void DBEdit13Exit(ui::Component& sender);
    void DBLookupComboBox1KeyUp(ui::Component& sender);
    void cbNaoConsideraDescontoClick(ui::Component& sender);
    // Hands every released tax value back to the computation: the first six boxes, or all seven.
    void RetiraLiberacoes(bool comDesoneracao);
    // verifica_situacao with the item's three codes, as the value entries call it.
    void VerificaSituacaoItem(bool pergunta, bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi,
                              bool atualiza_valor_ipi, bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                              bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
                              bool atualiza_valor_desoneracao);
    // A control of the screen by its name (nullptr when the screen has none of that kind).
    template <class T>
    T* Controle(const char* nome) const {
        return Find<T>(QLatin1String(nome));
    }

    // IPI, PIS/COFINS and ISS
    // The credit rate of PIS (Imposto 3) or COFINS (4) for the item row, as a fraction; 0 on any error.
    double BuscaAliquotaPisCofins(data::Dataset& QueryItem, int Imposto);
    double BuscaAliquotaObservacaoImposto(int TipoImposto, double NaturezaOperacao, double Empresa);
    // 1 when the supplier holds an injunction that keeps ICMS out of the PIS/COFINS bases.
    int PossuiLiminarExclusaoIcms(double Fornecedor);
    // For such a supplier: the PIS and COFINS bases without the shown ICMS and the poverty fund.
    void DeduzIcmsFecpBasePisCofins(double Frete, double Desconto, double Despesas, double ValorMercadoria);
    // The tabs' entries: value on entry, the releases cleared and the taxes recomputed on exit.
    double aliq_IPI_Old = 0, aliq_IPI_New = 0;
    double valor_ipi_Old = 0, valor_ipi_New = 0;
    QString sitTribIPIOld, sitTribIPINew;
    double base_ipi_old = 0, base_ipi_New = 0;
    QString sit_trib_pis_cofins_old, sit_trib_pis_cofins_new;
    double base_pis_cofins_old = 0, base_pis_cofins_new = 0;
    double Base_Calculo_Cofins_old = 0, Base_Calculo_Cofins_new = 0;
    double aliq_pis_old = 0, aliq_pis_new = 0;
    double aliq_cofins_old = 0, aliq_cofins_new = 0;
    double base_iss_old = 0, base_iss_new = 0;
    double aliq_iss_old = 0, aliq_iss_new = 0;
    void LigaIpiPisCofins();
    void DBEdit15Enter(ui::Component& sender);
    void DBEdit15Exit(ui::Component& sender);
    void DBEdit38Enter(ui::Component& sender);
    void DBEdit38Exit(ui::Component& sender);
    void DBEdit51Enter(ui::Component& sender);
    void DBEdit51Exit(ui::Component& sender);
    void DBEdit49Exit(ui::Component& sender);
    void DBEdit50Exit(ui::Component& sender);
    void SpeedButton11Click(ui::Component& sender);
    void b_base_creditoClick(ui::Component& sender);
    void b_tipo_creditoClick(ui::Component& sender);
    void b_sit_pis_cofinsClick(ui::Component& sender);
    // The rate and base entries of the three tabs, by their edit's name (DBEdit5, DBEdit47, DBEdit52,
    // Edt_BaseCalculoCofins, DBEdit53, DBEdit54, DBEdit58, DBEdit59).
    void ValorImpostoEnter(const QString& edit);
    void ValorImpostoExit(const QString& edit, ui::Component& sender);
    // Set while a CST exit clears its releases: the exit checks the new code itself right after, so the
    // release handler leaves that check (and its refusal message) to it.
    bool CstConferidoNaSaida = false;



    // Credit flags and releases
    // The entry category's credit switches, 0 until the show reads them.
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

    // Lots with expiry
    // The item's lots (own ones and those moved to it) and their total in stock units.
    data::DataSource DS_TotalLote;
    ui::PopupMenu* PopupMenuLote = nullptr;
    ui::MenuItem *Adiciona2 = nullptr, *Exclui2 = nullptr;
    ui::Label* lblTotalLote = nullptr;
    ui::DBText *DBTextTotalLote = nullptr, *DBTextUnidadeLote = nullptr;
    // True only while the placeholder row of "Adiciona" is posted: its row checks wait for the clerk.
    bool LoteAdicionado = false;
    bool MovendoColunaLote = false;
    // Opens the lots and their total for the current item.
    void AbreLoteValidade();
    // A note that came back ("R") may only change a lot's expiry.
    void DefineAtualizacaoLote(bool NotaRetorno);
    double qtdeProdutoCaixaUnitaria();
    void BloqueiaColunasLote();
    void b_AdicionaLoteClick(ui::Component& Sender);
    void b_ModificaLoteClick(ui::Component& Sender);
    void b_ExcluiLoteClick(ui::Component& Sender);
    void Adiciona2Click(ui::Component& Sender);
    void Exclui2Click(ui::Component& Sender);
    void Q_LoteValidadeBeforeInsert(data::Dataset& DataSet);
    void Q_LoteValidadeBeforePost(data::Dataset& DataSet);
    void Q_LoteValidadeAfterPost(data::Dataset& DataSet);
    void Q_LoteValidadeAfterDelete(data::Dataset& DataSet);
    void Q_LoteValidadeAfterOpen(data::Dataset& DataSet);
    void Q_TotalLoteAfterOpen(data::Dataset& DataSet);
    void DBGrid2ColExit(ui::Component& Sender);
    void CriaLote();
    void LigaLote();

    // CIAP credit parcels
    // The item's parcels month by month from the note's entry date, with their sum; only VALOR is written.
    data::Query Q_CiapBem;
    data::UpdateSQL Upd_CiapBem;
    data::DataSource DS_CiapBem;
    // Deletes every parcel of the item and commits (the note header calls it before deleting an item).
    static void excluirCiapItem(double sequencialItemEntrada);
    void DBValorCreditoEnter(ui::Component& Sender);
    void DBValorCreditoExit(ui::Component& Sender);
    void cbNumeroParcelaChange(ui::Component& Sender);
    void cbNumeroParcelaExit(ui::Component& Sender);
    void bGerarParcelasClick(ui::Component& Sender);
    void Q_CiapBemBeforeOpen(data::Dataset& DataSet);
    void Q_CiapBemAfterPost(data::Dataset& DataSet);
    // The page "CIAP" opened: its "Valor" column editable on an open note of a transfer.
    void PaginaCiapAberta();
    void ReabreCiapBem();
    void CriaCiap();
    void LigaCiap();

    // Serial numbers, plates and cost-object location of the item's assets
    // One row per unit of the item with its asset's code; typed serials and plates are written at once.
    data::Query Q_SeriePlaca;
    data::UpdateSQL Upd_SeriePlaca;
    data::DataSource DS_SeriePlaca;
    data::UpdateSQL Upd_Localizacao_Bem;
    data::DataSource DS_Localizacao_Bem;
    ui::SpeedButton *b_AdicionaHistorico = nullptr, *b_ExcluiHistorico = nullptr;
    ui::PopupMenu* PopupMenuLocalizacao = nullptr;
    ui::MenuItem *AdicionaLocalizacao = nullptr, *ExcluiLocalizacao = nullptr;
    void pcPatrimonioChange(ui::Component& Sender);
    void Q_SeriePlacaBeforeInsert(data::Dataset& DataSet);
    void Q_SeriePlacaBeforeDelete(data::Dataset& DataSet);
    void Q_SeriePlacaBeforePost(data::Dataset& DataSet);
    void Q_SeriePlacaAfterPost(data::Dataset& DataSet);
    void Q_Localizacao_BemAfterInsert(data::Dataset& DataSet);
    void Q_Localizacao_BemAfterPost(data::Dataset& DataSet);
    void Q_Localizacao_BemAfterDelete(data::Dataset& DataSet);
    void b_AdicionaHistoricoClick(ui::Component& Sender);
    void b_ExcluiHistoricoClick(ui::Component& Sender);
    // The cost-object column: its lookup button and a typed code.
    void ObjetoCustoLocalizacaoButtonClick();
    void ObjetoCustoLocalizacaoValidate(QVariant& Valor, bool& Erro);
    // The footer sum of the quantities as it is drawn.
    void QuantidadeLocalizacaoGetText(const QVariant& Valor);
    void CriaLocalizacao();
    void LigaLocalizacao();


    // Show preparation ------------------------------------------------------------------------------
    // Every show (and every "&Novo") derives the screen again from the note, its category, the company,
    // the configuration and the item: tabs, panels, read-only states, focus and the old values.
    void FormShow(ui::Component& sender) override;
    // The entry category's switches (CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL,
    // SOLICITAR_BOLETIM_OCORRENCIA, NOTA_COMPLEMENTO, IMPORTACAO, NOTA_TRANSFERENCIA_ICMS,
    // POSSUI_REGIME_ESPECIAL, Null as 0); parameter sequencial_categoria_entrada.
    int V_Diferimento = 0, V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    // The value pairs the Enter/Exit handlers compare, both copies from the row at show.
    double aliq_red_Old = 0, aliq_red_New = 0;
    double qtdCaixa_Old = 0, qtdCaixa_New = 0;
    double valorBaseCiapOld = 0, valorBaseCiapNew = 0;
    double Custo_medio_unit_old = 0, Custo_medio_unit_new = 0;
    double qtd_compra_old = 0, qtd_estoque_old = 0;
    QString codBemOld, codBemNew;
    // The purchase quantity (four decimals) and unit when the screen was shown.
    double QuantidadeCompraExibicao = 0;
    QString UnidadeCompraExibicao;
    double aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0;
    void cbGerarCIAPClick(ui::Component& sender);
    void HabilitaDesoneracao(ui::Control* aliquota, ui::Control* valor, ui::DBCheckBox* libera,
                             double possuiRegimeEspecial);
    // The item's lists their topics open on every show: asset locations, serial numbers and plates.
    void AbreLocalizacoesItem();
    void AbreSeriePlacaItem();
    // ICMS relief ------------------------------------------------------------------------------------
    // The relief rate on entering and on leaving its entry.
    // Opens the relief rate, its amount and the amount's release box for the note's category.
    // The relieved amount, its reason and the fiscal books' adjustment code of the current item.
    void CalculaDesoneracao();
    int EmpresaExigeBeneficioFiscal(double empresa);
    bool EmpresaPossuiBeneficioCST(const QString& cst, double empresa);
    QString BuscaCodigoAjusteDesoneracao(const QString& uf, double categoria);
    void Edt_AliquotaDesoneracaoEnter();
    void Edt_AliquotaDesoneracaoExit();
    // Wires the relief rate's entry.
    void LigaDesoneracao();

    // Monophasic ICMS ----------------------------------------------------------------------------------
    // The fuel's ad rem rate and blend index as last read.
    double qBCMonoReten_Old = 0, qBCMonoReten_New = 0;
    double adRemICMSReten_Old = 0, adRemICMSReten_New = 0;
    double vICMSMonoReten_Old = 0, vICMSMonoReten_New = 0;
    double qBCMonoRet_Old = 0, qBCMonoRet_New = 0;
    double adRemICMSRet_Old = 0, adRemICMSRet_New = 0;
    double vICMSMonoRet_Old = 0, vICMSMonoRet_New = 0;
    double PercentualDestino_Old = 0, PercentualDestino_New = 0;
    // The item's product is a fuel taxed once at the source.
    bool ProdutoMonofasico();
    void ExibeTributacaoMonofasica(bool exibe);
    void AjustaRotulosMonofasico(bool monofasico);
    // The entries of the monophasic tab and of the ICMS tab open for the CST's last two digits.
    void HabilitaCamposMonofasicos(const QString& sufixo);
    void CarregaAliquotasMonofasicas();
    void CalculaICMSMonofasico();
    // Shared by the tab's four release boxes; `usuario`: the user clicked it.
    void CkB_Libera_qBCMonoRetenClick(ui::Component& sender, bool usuario);
    void BEdt_qBCMonoRetenEnter();
    void BEdt_qBCMonoRetenExit();
    void BEdt_adRemICMSRetenEnter();
    void BEdt_adRemICMSRetenExit();
    void Edt_PercentualDestinoEnter();
    void Edt_PercentualDestinoExit();
    void Edt_qBCMonoRetEnter();
    void Edt_qBCMonoRetExit();
    void Edt_adRemICMSRetEnter();
    void Edt_adRemICMSRetExit();
    void Edt_vICMSMonoRetenEnter();
    void Edt_vICMSMonoRetenExit();
    void Edt_vICMSMonoRetEnter();
    void Edt_vICMSMonoRetExit();
    // Wires the tab's entries and release boxes.
    void LigaMonofasico();

    // DIFAL ------------------------------------------------------------------------------------------
    double aliq_estado_origem_old = 0, aliq_estado_origem_new = 0;
    double aliq_icms_interno_old = 0, aliq_icms_interno_new = 0;
    // The note is a CT-e that carries DIFAL (read when the screen is shown).
    void CalculaDifalItem();
    void RecalculaDifalItem();
    void AtualizaDiferencialAliquota();
    void MarcaCreditoDifal();
    bool MarcaAutoDifalEmpresa(double empresa);
    // "Calcular" of the tab "DIFAL".
    void CalculaDifalPartilha();
    void BtnCalcularDifalClick();
    bool PossuiDifalCTe();
    void Edt_AliquotaEstadoOrigemEnter();
    void Edt_AliquotaEstadoOrigemExit();
    void DBEdit37Enter();
    void DBEdit37Exit();
    void DBEditBASEDIFERENCIALExit();
    void DBEdit45Exit();
    void cbxDifAliquotaClick(bool marcado);
    void chkLiberaBaseDifAliquotaClick();
    void edtDifaValorCombatePobrezaExit();
    // Wires the DIFAL group of the tab "ICMS" and the tab "DIFAL".
    void LigaDifal();
    // The form of calculation of the current item: the stored one under an occurrence report, else the
    // rules' answer, stored in the row.
    QString FormaCalculoDifal();
    // The header's note is closed ("C", "F", "O" or "R"); the item row is being edited or inserted.
    bool NotaEntradaFechada();
    bool ItemEmEdicao();


    // Frame of the screen: its state, own queries, modes, saving, closing and the lower tabs.
    bool bNovo = false;  // true only while "&Novo" runs
    bool executaVerificaSituacao = false;
    bool vCalculaQtdeEstoque = true;
    bool validaBaseCiap = false;
    int V_CodigoTipoTributacao = -1;
    bool V_TributacaoMonofasica = false;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    double v_aliquota_adrem_icms = 0;
    double v_indice_mistura = 0;
    bool V_CteDifal = false;
    int V_Categoria_CreditaICMS = 0;
    int V_Categoria_CreditaIPI = 0;
    int plano_contas_unificado = 0;
    bool vImpostoEntradaAutomatico = false;
    QVariant vDataImpostoEntradaAutomatico;
    double new_total_item = 0;
    double old_total_item = 0;
    // The last sum of the location quantities of the item's assets.
    QVariant qtde_objeto;
    data::Query Q_Categoria;
    data::Query Q_LoteValidade;
    data::UpdateSQL Upd_LoteValidade;
    data::DataSource DS_LoteValidade;
    data::Query Q_TotalLote;
    data::Query Q_Localizacao_Bem;
    data::Query Q_Bens;
    class TF_Nota_Entrada_Detalhe_Item_RegrasImposto* F_RegrasImposto = nullptr;

    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_SairClick(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void PageControl1Change(ui::Component& sender);
    void cbTipoAplicacaoClick(ui::Component& sender);
    void btnVisualizaRegrasImpostosClick(ui::Component& sender);
    // Keeps the window on the screen after a move.
    void PosicionaJanela();
    void AjustaForm();
    void verificaBoletimNotaEntrada();
    void VerificaAplicacaoDireta();
    void MarcaAplicacaoDireta(bool marcada);
    bool ExisteOrdemCompraMaterial(double codigoMaterial, double notaEntrada);
    void BloqueiaColunasLote(bool bloqueia);
    double SequencialProdutoMaterial(double codigoMaterial);
    QString SituacaoMaterial(const QString& codigoMaterial);
    void LimpaTributacao();
    void DesabilitaTributacao();
    // Set while the automatic rules keep the tax entries closed; the next show opens them again first, so
    // that a note outside the rules shown on this same screen afterwards gets them back.
    bool tributacaoFechadaPelasRegras = false;
    void ReabreTributacaoFechada();
    void CorCamposTributacao(ui::TColor cor);
    void VerificaImpostoEntradaAutomatico();
    // The note's situation and transfer switch, read from the register's current note.
    QString SituacaoNota() const;
    bool NotaSomenteLeitura() const;
    // The item uses lots and the note takes them (no transfer, neither cancelled nor returned).
    bool UsaLotes() const;
    void ReabreLotes();
    void ReabreTotalLote();
    void ReabreCategoria();
    void LigaQuadro();

    // The CIAP parcels of the item agree with its count and sum to its credit (false refuses the save).
    bool validaSomaParcelaCIAPBem();

    // Fixed assets
    // The existing asset by its code (with its category, brand, model, cost object and place).
    data::Query Q_Bem;
    // A new item's assets: its unit rows, then the assets under the next free code when another asset
    // holds the initial one. True on every path that returns.
    bool GerarBem();
    // Those statements with the item's asset data as they are now, to be run later (empty when the item
    // brings no asset).
    std::function<void()> preparaGeracaoBem();
    // The asset of the item's initial code takes the item's asset data.
    void atualizaDadosBemPatrimonio();
    // That statement with the item's asset data as they are now, to be run later (null without a row).
    std::unique_ptr<data::Query> preparaAtualizacaoBemPatrimonio();
    // The depreciation base of one unit: the net unit value less its CIAP ICMS, unless set and nothing
    // it comes from changed.
    void Base_Depreciacao_Bem();
    // Stores the item row now, without the header's before- and after-post work but with its item
    // completion; refused (silent abort) while the CIAP unit value is not below the unit value. The row
    // is back in edit afterwards, also after an error, which goes on to the caller.
    void validaCiapGravaItem();
    // ID_BEM of the company's asset of that code, 0 when none.
    double buscaIdBem(double codigo_bem, double codigo_empresa);
    void TabSheet1Enter(ui::Component& sender);
    // Set while entering the tab stores the item (the store moves the focus itself).
    bool EntrandoPatrimonio = false;
    void DBEdit34Enter(ui::Component& sender);
    void DBEdit34Exit(ui::Component& sender);
    void DBEdit29Exit(ui::Component& sender);
    void DBEdit22Exit(ui::Component& sender);
    void DBEdit31Exit(ui::Component& sender);
    void DBEdit25Exit(ui::Component& sender);
    void DBEdit24Exit(ui::Component& sender);
    void DBEdit23Exit(ui::Component& sender);
    void DBEdit28Exit(ui::Component& sender);
    void DBEdit35Exit(ui::Component& sender);
    // The tab's lookups, by their button: the statement, the column kept and the exit that follows.
    void PesquisaPatrimonio(ui::SpeedButton* botao);
    void LigaPatrimonio();

  private:
    void CriaExibicao();
    // Steps of the show with a body of their own.
    void LembraValoresExibicao();
    void PreparaPatrimonioExibicao(int controle, const QString& operacao);
    void QuantidadeEstoqueExibicao(bool digitada);
    // Where the average cost and the "Estoque" group sit with the credit boxes shown.
    int topoCustoMedio_ = 0;
    int alturaEstoque_ = 0;
    void CriaPaginaImportacao();
    // Creates every container and control of the screen (no behaviour).
    void CriaTela();

    // Import declaration, additions and intermediary (U_Nota_Entrada_Detalhe_Item_Novo_Importacao.cpp)
  public:
    // The names beside the clearance state, the exporter and the intermediary (derived by the item query).
    ui::DBText *DBTextUFDesembaraco = nullptr, *DBTextExportador = nullptr, *DBTextIntermediador = nullptr;
    ui::Panel* pnlAdicaoBotoes = nullptr;
    ui::PopupMenu* PopupMenuAdicao = nullptr;
    ui::MenuItem *Adiciona4 = nullptr, *Modifica4 = nullptr, *Exclui4 = nullptr;
    // Lookups (F3 in their edits while the button is enabled) and exits of the declaration's entries: a
    // state, exporter or intermediary that is not found empties its name and stored id without a message.
    void B_UF_DesembaracaoClick(ui::Component& sender);
    void DBEdit66KeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void DBEdit66Exit(ui::Component& sender);
    void B_exportadorClick(ui::Component& sender);
    void DBEdtExportadorKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void DBEdtExportadorExit(ui::Component& sender);
    void b_IntermediadorClick(ui::Component& sender);
    void DBIntermediadorKeyDown(ui::Control& sender, int& key, ui::TShiftState shift);
    void DBIntermediadorExit(ui::Component& sender);
    // Types 2 and 3 show the intermediary; any other hides and clears it.
    void rgTipoIntermediadorClick(ui::Component& sender);
    // "Marítima" shows the renewal surcharge; any other way zeroes and hides it.
    void rgViaTransporteIntermediadorClick(ui::Component& sender);
    // The additions: "Adiciona" stores the item first, then the addition screen on a new row.
    void SpeedButton12Click(ui::Component& sender);
    void SpeedButton13Click(ui::Component& sender);
    void SpeedButton14Click(ui::Component& sender);
    void Adiciona4Click(ui::Component& sender);
    void Modifica4Click(ui::Component& sender);
    void Exclui4Click(ui::Component& sender);
    void cxGrid2DBTableView1DblClick();
    void Q_AdicaoAfterOpen(data::Dataset& dataset);
    void CriaImportacao();
    void LigaImportacao();

    // Social-security withholdings (U_Nota_Entrada_Detalhe_Item_Novo_Previdencia.cpp)
  public:
    // The database's computation with the row's bases and rates: the principal and the additional
    // withholding go into the row unless their release box is checked, then the totals (row in edit).
    void CalculaRetencoesPrevidencia();
    // Principal, additional and general totals of the row; empty values count 0, no rounding.
    void AtualizaTotaisPrevidencia();
    // 0 gives "P", 1 gives "A"; any other kind leaves the letter as it is.
    static void TipoProcessoPrevidencia(int tipo, QString& letra);
    // Leaving the tax type: the type of the code allowed for the note's category names the row's
    // description and rates and the withholdings are recalculated; one not found is refused with the
    // code kept. Leaving the service type: its description, or the refusal.
    void edtTipoImpostoExit(ui::Component& sender);
    void edtTipoServicoExit(ui::Component& sender);
    // The switch "Possui Retenção da Contribuição Previdenciária" (row in edit): nothing on a closed
    // note; the tab and the release boxes follow it except on a note awaiting analysis; a checked switch
    // proposes an empty base.
    void chkPossuiContribuicaoClick(ui::Component& sender);
    // The lookups' handlers and the tab's labels, buttons and edits on or off; tag 1 edits editable.
    void HabilitaCamposPrevidencia(bool habilita);
    void btnTipoImpostoClick(ui::Component& sender);
    void btnTipoServicoClick(ui::Component& sender);
    void edtPrevBaseCalculoExit(ui::Component& sender);
    void edtPrincipalAliqExit(ui::Component& sender);
    void edtPrincipalRetApuradaExit(ui::Component& sender);
    void edtAdicionalApuradaExit(ui::Component& sender);
    void chkLiberaRetencaoPrincipalClick(ui::Component& sender);
    void chkLiberaRetencaoAdicionalClick(ui::Component& sender);
    void lblPrevProcessoPrincipalClick(ui::Component& sender);
    void lblPrevProcessoAdicionalClick(ui::Component& sender);
    // The rate edits editable when the item's tax type allows various rates.
    void tbPrevidenciaShow(ui::Component& sender);
    // The process dialog of the kind ("P", "A") for the item; its total goes to the column.
    void AbreProcessosPrevidencia(const QString& tipo, const QString& coluna, double empresa, double item);
    // Binds the tab's controls (found by name and by the column they show) to the handlers above.
    void LigaPrevidencia();
  public:
    // Tax situation and ICMS entries
    // verifica_situacao runs only while set: from the show's tax step on (the XML saves never show it).
    double Cfop_Old = 0;
    double CFOP_new = 0;
    QString sit_trib_Old, sit_trib_New;
    double aliq_Old = 0, aliq_New = 0;
    double base_Old = 0, base_New = 0, valor_icms_old = 0, valor_icms_new = 0;
    // The CST last classified by verifica_situacao.
    int V_Codigo_TipoTributacao = 0;
    // Book-observation lock: set by CST "090" of a transfer or special-regime category.
    bool vHabilitaCheck = false;
    // The CFOP's smallest allowed PIS/COFINS credit base and type with their descriptions.
    data::Query Q_BaseCreditoCFOP;

    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi,
                           const QString& situacao_pis_cofins, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis,
                           bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // The same with the item's own three situations.
    void verifica_situacao(bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi,
                           bool atualiza_valor_ipi, bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                           bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
                           bool atualiza_valor_desoneracao);
    // False for an import or complement category (or no stored note): a typed base is kept.
    bool BuscaBaseICMS();
    void MarcaCreditosPorSituacao(int tipoIcms, int substituicao, int incideCustoMedio, int tipoPisCofins,
                                  int tipoIpi);

    void DBEdit18Enter(ui::Component& sender);
    void DBEdit18Exit(ui::Component& sender);
    void DBEdit18KeyDown(ui::Component& sender, int& key);
    void b_cfopClick(ui::Component& sender);
    void DBEdit20Enter(ui::Component& sender);
    void DBEdit20Exit(ui::Component& sender);
    void DBEdit20KeyDown(ui::Component& sender, int& key);
    void DBEdit20KeyPress(ui::Component& sender, QChar& key);
    void b_STributariaClick(ui::Component& sender);
    void DBEdit4Enter(ui::Component& sender);
    void DBEdit4Exit(ui::Component& sender);
    void DBEdit16Enter(ui::Component& sender);
    void DBEdit16Exit(ui::Component& sender);
    void DBEdit43Enter(ui::Component& sender);
    void DBEdit43Exit(ui::Component& sender);
    void DBEdit44Enter(ui::Component& sender);
    void DBEdit44Exit(ui::Component& sender);
    void DBEdit44Change(ui::Component& sender);
    void PageControl4Change(ui::Component& sender);
    void ValidaTrocaTributacaoMonofasica();
    void AtualizaICMSDestacado();
    void HabilitaICMSDestacado(int tipoTributacao);
    void HabilitaAbaDifal();
    void LigaIcms();


  private:
    // Cleared while the ICMS entries recompute, so that the call log keeps the other callers only.
    bool registraVerificaSituacao_ = true;
    // verifica_situacao with the item's situations, run by the ICMS entries.
    void VerificaSituacaoIcms(bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_pis_cofins,
                              bool atualiza_valor_pis, bool atualiza_valor_cofins);
    // The screen's control of that name, or nullptr.
    template <class T = ui::Control>
    T* Controle(const QString& nome) const {
        return Find<T>(nome);
    }
    // The entry category's switch (0 when null or no category).
    int ValorCategoria(const char* coluna);
    bool CategoriaTransferenciaRegime();
    bool ItemEditando() const;
    // Resets the value release box: unchecked when checked, else its click runs so the value is recomputed.
    void ReiniciaLiberacao(const QString& caixa);
    bool Liberado(const QString& caixa) const;
    double NumeroCampo(const char* campo) const;
    double ValorEntrada(const QString& edit, const char* campo) const;
    void FocaEntrada(const QString& nome);

  public:
    // Values and unit cost
    // VR rounded to casasDecimais decimals by the database (ties away from zero).
    double Redonda(int casasDecimais, double VR);
    // Vr rounded to two decimals, ties to even (every caller passes 2).
    static double RedondaValores(unsigned char Casas, double Vr);
    // Merchandise value from quantity, price and discount.
    void Valor_Total_Item(ui::Component& Sender);
    // Purchase price from the merchandise value, only while the price is empty.
    void Valor_Unitario_Item(ui::Component& Sender);
    // Item total with IPI and ICMS ST.
    void Valor_Total(ui::Component& Sender);
    // The unit cost as the first import screen computes it for each imported item.
    void ValorUnitarioImportacao(ui::Component& Sender);
    // The unit cost before and after the last cost as the import screens compute it.
    double Custo_medio_unit_old_importacao = 0;
    double Custo_medio_unit_new_importacao = 0;
    // The note that complements a note, the note a note complements, a note's items of one material.
    data::Query Q_NF_Complementar;
    data::Query Q_NF_Origem;
    data::Query Q_NF_Item;
    void LigaValores();

    // Warehouse and remittance note
    // The note's physically received items and the warehouse each was received in.
    data::Query Q_ValidaNotaAlmoxarifado;
    void LigaAlmoxarifado();
    void b_almoxarifadoClick(ui::Component& Sender);
    void DBEdit11KeyDown(ui::Component& Sender, int& Key, ui::TShiftState Shift);
    void DBEdit11Exit(ui::Component& Sender);
    void btnNotaRemessaClick(ui::Component& Sender);
    void edtNotaRemessaKeyDown(ui::Component& Sender, int& Key, ui::TShiftState Shift);
    void edtNotaRemessaExit(ui::Component& Sender);
    // Stops the caller when the item's warehouse differs from the one its material was received in.
    void ValidaNotaAlmoxarifado();
    // The remittance panel after the product code when the category records remittance returns.
    void PosicionaPaineisCodigo();

  private:
    // The two cost rules over one item row, the screen's or a stored one.
    enum class RegraCusto { Tela, Importacao };
    double CustoItem(data::Dataset& item, RegraCusto regra);
    // The complement chain of the register's current note, costed with one rule.
    void CalculaCustoMedio(RegraCusto regra, double& antigo, double& novo);

    // Material entry
  public:
    // Leaving "Código Produto": a changed row is checked against the material register and takes the
    // material's defaults; in edit or insert the automatic tax rules are applied again on every exit.
    void DBEdit1Exit(ui::Component& sender);
    void DBEdit1KeyDown(ui::Component& sender, int& key, ui::TShiftState shift);
    // The material lookup beside the code (blocked materials in red).
    void b_fornecedorClick(ui::Component& sender);
    // Leaving "Código Fabricante": the material of the note supplier's own code.
    void Edit1Exit(ui::Component& sender);
    // Copies the size grid of the purchase orders this note delivers for the item's material into the
    // stored item.
    void Verifica_Insercao_Automatica();
    void LigaMaterial();

  private:
    // The rules of the note's category for the item, written through the tax fields' own handlers;
    // false when the exit ends here (a rule missing or an error).
    bool AplicaRegrasImpostoEntrada();
    // The entity of the note's supplier, else of its client; 0 when none.
    double EntidadeParceiraNota();
    // The material's default purchase unit when the item has none; the unit list follows the material.
    void UnidadeCompraPadrao();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
