#pragma once
// The incoming-item editor as the XML imports and the header detail's item save use it: its record set
// (the header detail's item query), the two routines that copy the register's note totals into the
// current item row for its cost computation, and the fixed-asset switch the item save reads. The editor
// screen itself comes with the incoming items; until then this keeps the names and records every call.

#include <QStringList>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Control;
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

    // ICMS relief ------------------------------------------------------------------------------------
    // The relief rate on entering and on leaving its entry.
    double aliq_Desoneracao_Old = 0;
    double aliq_Desoneracao_New = 0;
    // Opens the relief rate, its amount and the amount's release box for the note's category.
    void HabilitaDesoneracao(ui::Control* aliquota, ui::Control* valor, ui::DBCheckBox* libera,
                             double possuiRegimeEspecial);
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
    double v_aliquota_adrem_icms = 0;
    double v_indice_mistura = 0;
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
    bool V_CteDifal = false;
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
    void CKLIBERABASEDIFClick();
    void edtDifaValorCombatePobrezaExit();
    // Wires the DIFAL group of the tab "ICMS" and the tab "DIFAL".
    void LigaDifal();
    // The form of calculation of the current item: the stored one under an occurrence report, else the
    // rules' answer, stored in the row.
    QString FormaCalculoDifal();
    // The header's note is closed ("C", "F", "O" or "R"); the item row is being edited or inserted.
    bool NotaEntradaFechada();
    bool ItemEmEdicao();

    // filled in by its own topic; neutral answer until then
    bool V_TributacaoMonofasica = false;
    bool vImpostoEntradaAutomatico = false;
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& pisCofins, bool pergunta,
                           bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi,
                           bool atualiza_valor_ipi, bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                           bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss,
                           bool atualiza_valor_desoneracao);
    void chkLiberadoICMSClick(ui::Component& sender);
    double quantidadeTributavel(double codigo_material);
    double Redonda(int casasDecimais, double VR);
    double RedondaValores(int Casas, double Vr);
    int PossuiLiminarExclusaoIcms();
    double SequencialProdutoMaterial(double material);

  private:
    void CopiaTotaisNota();
    void CriaPaginaImportacao();
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
