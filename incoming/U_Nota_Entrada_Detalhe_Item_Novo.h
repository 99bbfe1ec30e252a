#pragma once
// "Detalhes Item Entrada": the modal screen on which one item of an incoming invoice is entered or altered.
// It owns no row: it edits the current row of the header detail's item dataset (Q_Item_Entrada), every
// data-aware control bound to that row. The header creates it once and drives it as a record screen; its
// code is split by topic over the U_Nota_Entrada_Detalhe_Item_Novo_*.cpp files.

#include <QStringList>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/Graphics.h"

namespace ui {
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

    // Acts only while MainTable is open and in edit or insert: the register's current note's company,
    // products total, discounts, expenses and freight go into the current item row.
    void Valor_Unitario(ui::Component& sender);
    // The same note totals, for the item editor's own recomputation.
    void RecalculaTotaisNotaEntrada();

    // One line per call: "Valor_Unitario <item key>" or "RecalculaTotaisNotaEntrada <item key>".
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
    ui::DBText *DBText19 = nullptr;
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

    // filled in by its own topic; neutral answer until then
    void Valor_Total(ui::Component& sender);
    bool validaSomaParcelaCIAPBem();
    void PreparaDistribuicaoFinanceira();

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();
    // Creates every container and control of the screen (no behaviour).
    void CriaTela();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
