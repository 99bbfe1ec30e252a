/*
 * Declares one editing form on top of TF_DetailGrid5, with its controls, data sources and working
 * state public and its record helpers private. The data sources and queries are held by value,
 * while the controls are plain pointers that hold a usable value only once they have been
 * assigned. The remembered numbers, flags and strings sit beside the calculation and handler
 * methods, most of which take no arguments and so work on the current record and this shared
 * state. Because the state belongs to the form and not to the record, it has to be refreshed when
 * another item is shown.
 */
#pragma once
// TF_NotasFiscaisAvulsasItensDetalhe ("Detalhes Item Saída - Serviços"): the fiscal data of one item of a
// stand-alone note, the current row of the note detail's Q_Item_Servico (product, service material or
// cattle species). A near twin of the invoiced-item form: the user keeps the item's CFOP, ICMS (with the
// monophasic fuel values and the relief), ST, PIS/COFINS, other taxes and DIFAL; the note detail stores it.

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
// Forward declarations are enough because the header only holds pointers to these controls; a
// source file that calls their methods must include the control headers itself.
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_NotasFiscaisAvulsasItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisAvulsasItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisAvulsasItensDetalhe() override;
    // Returns the class name as a literal, so renaming the class means changing this string too.
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisAvulsasItensDetalhe"); }

    // Members are constructed in this order and destroyed in reverse. dsDief comes after qryDief,
    // so a link from the source to the query can be made at construction and is gone before the
    // query is destroyed.
    data::DataSource DS_Item;
    data::Query Q_Entidade;
    data::Query qryDief;
    data::DataSource dsDief;

    ui::Panel* Panel1;
    ui::DBRadioGroup* rgTipoItem;
    ui::Label* lblCodigo;
    ui::DBEdit* DBEdit9;
    ui::SpeedButton* b_produto;
    ui::DBMemo* DBMemo1;
    ui::DBEdit* DBEdit11;
    ui::SpeedButton* b_unidade;
    ui::DBEdit* DBEdit2;  // QUANTIDADE
    ui::DBEdit* DBEdit7;  // PESO
    ui::DBEdit* DBEdit3;  // VALOR_UNITARIO
    ui::DBEdit* DBEdit12;  // DESCONTO_PERCENTUAL
    ui::DBEdit* DBEdit17;  // DESCONTO_VALOR
    ui::DBEdit* DBEdit1;   // CODIGO_NCM
    // The one control pointer that starts as null, so testing it before the edit is created gives
    // a defined answer; the others have no initial value here.
    ui::DBEdit* DBEdit15 = nullptr;  // CODIGO_NATUREZA_OPERACAO
    ui::SpeedButton* b_natureza;
    ui::DBText* DBText3;
    ui::DBLookupComboBox* lkpcb_Dief;

    ui::PageControl* PageControl3;
    ui::TabSheet* TabICMS;
    ui::TabSheet* TabICMSST;
    ui::TabSheet* TabIPI;
    ui::TabSheet* TabPISCOFINS;
    ui::TabSheet* TabOutros;
    ui::TabSheet* TabDIFAL;
    ui::DBEdit* DBEdit47;  // CODIGO_SITUACAO_TRIBUTARIA
    ui::SpeedButton* SpeedButton8;
    ui::DBText* DBText15;
    ui::Label* Label27;
    ui::Label* Label28;
    ui::Label* Label30;
    ui::Label* Label34;
    ui::DBEdit* DBEdit19;  // BASE_CALCULO_ICMS
    ui::DBEdit* DBEdit21;  // ALIQUOTA_ICMS_NFE
    ui::DBEdit* DBEdit30;  // REDUCAO_BASE_ICMS
    ui::DBEdit* DBEdit20;  // VALOR_ICMS_NFE
    ui::DBEdit* DBEditdiferido;
    ui::DBRadioGroup* cxDBRadioGroup2;
    ui::DBEdit* edtAliquotaDesoneracao;
    ui::DBEdit* edtValorDesoneracao;
    ui::Panel* Pn_TributacaoMonofasica;
    ui::GroupBox* GB_TributacaoMonofasica;
    ui::GroupBox* GB_SujeitoRetencao;
    ui::DBEdit* BEdt_qBCMonoReten;
    ui::DBEdit* BEdt_adRemICMSReten;
    ui::DBEdit* Edt_vICMSMonoReten;
    ui::GroupBox* GB_RetidoAnteriormente;
    ui::DBEdit* Edt_qBCMonoRet;
    ui::DBEdit* Edt_adRemICMSRet;
    ui::DBEdit* Edt_vICMSMonoRet;
    ui::DBRadioGroup* cxDBRadioGroup1;  // MODALIDADE_ICMS_ST
    ui::DBEdit* DBEdit22;  // BASE_CALCULO_ICMS_ST
    ui::DBEdit* DBEdit41;  // ALIQUOTA_ICMS_ST
    ui::DBEdit* DBEdit42;  // REDUCAO_BASE_ICMS_ST
    ui::DBEdit* DBEdit23;  // VALOR_ICMS_ST
    ui::DBEdit* DBEdit8;   // SITUACAO_TRIBUTARIA_IPI
    ui::DBEdit* DBEdit29;  // SITUACAO_TRIBUTARIA_PIS
    ui::SpeedButton* b_situacao_pis;
    ui::DBText* DBText7;
    ui::DBEdit* DBEdit31;
    ui::DBEdit* DBEdit32;
    ui::DBEdit* DBEdit33;
    ui::DBEdit* DBEdit6;
    ui::DBEdit* DBEdit35;
    ui::DBEdit* DBEdit36;
    ui::DBEdit* edtNaturezaReceita;
    ui::SpeedButton* btnNaturezaReceita;
    ui::DBEdit* DBEdit5;   // INSS
    ui::DBEdit* DBEdit4;   // IRRF
    ui::DBEdit* DBEdit14;  // ISS
    ui::DBEdit* DB_BaseCalcUFTermino;
    ui::DBEdit* Db_AliquotaUFTermino;
    ui::DBEdit* DB_AliquotaReducaoUFTermino;
    ui::DBEdit* DB_AliquotaInterEstadual;
    ui::DBEdit* DB_PercentualPartilha;
    ui::DBEdit* DB_PercentualCombatePobreza;
    ui::DBEdit* DB_ValorICMSTermino;
    ui::DBEdit* DB_ValorICMSInicio;
    ui::DBEdit* DB_ValorCombatePobreza;
    ui::SpeedButton* btnCalculoDifal1;

    // Both strings start empty, so a comparison made before the first snapshot treats a filled
    // situation as a change.
    QString situacaoTributariaICMSAnterior;
    QString situacaoTributariaPISCOFINSAnterior;
    bool Old_SituacaoTributariaIcms_015 = false;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    // These remembered numbers start at zero: until a snapshot is taken, a record that holds 12.5
    // compares as changed and one that holds 0 does not.
    double Old_BaseCalculoICMS = 0;
    double old_reducao_base_icms = 0;
    double old_aliquota_desoneracao = 0;
    double old_adRemICMSReten = 0;
    double old_adRemICMSRet = 0;
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    double vicmsDiferidoGrupoICMS = 0;
    int V_PossuiResolucaoSefaz_33 = 0;
    QString V_CodigoAjusteIcmsDesonerado;
    double V_AliquotaAdRemICMS = 0;
    double V_AliquotaReducaoAdRemICMS = 0;
    double V_AliquotaAdRemICMSRetencao = 0;
    double V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    double V_AliquotaICMSDiferido = 0;
    double V_AliquotaDestino = 0;
    double V_IndiceMistura = 0;
    int V_MotivoReducaoAdRem = 0;

    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto);
    void verifica_situacao(const QString& situacao_icms, const QString& situacao_ipi, const QString& situacao_pis);
    void exitProduto(bool produto);
    void CarregaBeneficioFiscal();
    double ValorOperacaoDesoneracao();
    void CalculaDesoneracao();
    void calculaICMS();
    void habilitarDIFAL();
    QString FormaDifalConsumidorFinal();
    void CalcularDIFAL();
    void ValidaTrocaSituacaoMonofasica();
    void ExibePainelMonofasico(bool mostra);
    void HabilitaCamposMonofasicos(const QString& sufixo);
    void PreencheCamposMonofasicos();
    void CalculaIcmsMonofasico();
    double QuantidadeUnidadeTributavel(double produto);

    void DBEdit47Exit();
    void DBEdit29Exit();
    void DBEdit15Exit();
    void btnCalculoDifal1Click();
    void SpeedButton8Click();
    void b_situacao_pisClick();
    void b_naturezaClick();
    void btnNaturezaReceitaClick();
    void edtNaturezaReceitaExit();

    // The override keyword makes the build fail if the base signature changes, instead of leaving
    // a method that is no longer called.
    void FormShow(ui::Component& sender) override;

  private:
    // The const on these accessors covers the form only: they hand out a modifiable dataset, so a
    // const method can still change the record through them.
    data::Dataset& Item() const;
    data::Dataset& Nota() const;
    data::Field* F(const char* nome) const;
    bool Editando() const;
    // Taking a QVariant lets one method accept text, numbers and the absence of a value.
    void Atribui(const char* campo, const QVariant& valor);
    bool ProdutoMonofasico();
    bool PainelMonofasicoAtivo();
    bool Transferencia() const;
    void LegendasIcms(bool monofasico);
    void CalculaIcmsSt();
    // anterior is a modifiable reference, so the call can update the caller's remembered value; it
    // needs a variable such as old_adRemICMSReten, not a temporary.
    void SaiAdRem(const char* campo, double& anterior, bool retidoAnteriormente);
};

// Declaration only; one source file must define the pointer, and code that may run while no form
// exists has to test it first.
extern TF_NotasFiscaisAvulsasItensDetalhe* F_NotasFiscaisAvulsasItensDetalhe;
