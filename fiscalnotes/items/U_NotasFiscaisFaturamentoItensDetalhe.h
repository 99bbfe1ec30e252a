#pragma once
// TF_NotasFiscaisFaturamentoItensDetalhe ("Detalhes Item Saída - Faturamento"): the fiscal data of one
// invoiced item, the current row of the note detail's Q_Item_Saida. Product, quantities and values are
// only shown; the user keeps the item's tax picture (NCM, CFOP, ICMS, ST and DIEF, PIS/COFINS, DIFAL).
// The form applies the situations to its controls, recomputes the dependent values when a field is left
// and checks the item's weighings on closing. The note detail stores the row (its checks and follow-up).

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_NotasFiscaisFaturamentoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // itens: the note detail's invoiced items.
    TF_NotasFiscaisFaturamentoItensDetalhe(ui::Component* owner, data::DataSource* itens);
    ~TF_NotasFiscaisFaturamentoItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe"); }

    data::Query Q_Item_Lote;
    data::DataSource DS_Item_Lote;
    data::Query Q_UF;
    data::Query Q_Formato;
    data::DataSource DS_Formato;
    data::Query qryDief;
    data::DataSource DS_Dief;
    // The recipient's ICMS profile for the DIFAL.
    data::Query Q_Entidade;

    ui::Panel* Panel1;
    ui::DBEdit* DBEdit1;  // CODIGO_PRODUTO
    ui::SpeedButton* b_produto;
    ui::DBText* DBText2;  // DESCRICAO_PRODUTO
    ui::DBEdit* DBEdit3;  // QUANTIDADE
    ui::DBEdit* DBEdit2;  // PESO
    ui::DBEdit* DBEdit4;  // VALOR_UNITARIO
    ui::DBText* DBText5;  // VALOR_UNITARIO_PAUTA
    ui::DBText* DBText1;  // VALOR_TOTAL
    ui::DBRadioGroup* rgTipoUnidade;
    ui::DBEdit* DBEdit7;  // CODIGO_NCM
    ui::DBEdit* DBEdit5;  // CODIGO_NATUREZA_OPERACAO
    ui::SpeedButton* SpeedButton1;
    ui::DBText* DBText3;  // NATUREZA_OPERACAO
    ui::DBLookupComboBox* lkpcb_Dief;

    ui::PageControl* PageControl3;
    ui::TabSheet* TabICMS;
    ui::TabSheet* TabICMSST;
    ui::TabSheet* TabIPI;
    ui::TabSheet* TabPISCOFINS;
    ui::TabSheet* TabDIFAL;
    // ICMS
    ui::DBEdit* DBEdit47;  // SITUACAO_TRIBUTARIA_ICMS
    ui::SpeedButton* b_situacao;
    ui::DBText* DBText15;
    ui::DBEdit* DBEdit19;               // BASE_CALCULO_ICMS
    ui::DBEdit* DBEdit21;               // ALIQUOTA_ICMS_NFE
    ui::DBEdit* DBEdit30;               // ALIQUOTA_REDUCAO
    ui::DBEdit* DBEdit20;               // VALOR_ICMS_NFE
    ui::DBRadioGroup* cxDBRadioGroup2;  // MODALIDADE_ICMS
    ui::DBEdit* DBEditdiferido;
    ui::DBEdit* edtAliquotaDesoneracao;
    ui::DBEdit* edtValorDesoneracao;
    ui::Label* Label27;  // base caption
    ui::Label* Label28;  // value caption
    ui::Label* Label30;  // rate caption
    ui::Label* Label34;  // "%" after the rate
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
    // ICMS ST
    ui::GroupBox* GroupComCredito;      // "Aproveitamento de Crédito"
    ui::DBRadioGroup* cxDBRadioGroup1;  // MODALIDADE_ICMS_ST
    ui::DBEdit* DBEdit22;               // BASE_CALCULO_ICMS_ST
    ui::DBEdit* DBEdit41;               // ALIQUOTA_ICMS_ST
    ui::DBEdit* DBEdit42;               // ALIQUOTA_REDUCAO_ICMS_ST
    ui::DBEdit* DBEdit23;               // VALOR_ICMS_ST
    ui::DBEdit* EdtAnulacao;            // ANULACAO_PROPORCIONAL
    ui::GroupBox* GroupSemCredito;      // "Sem Aproveitamento de Crédito"
    ui::DBLookupComboBox* DBLKFormato;
    ui::DBEdit* DBEBaseCalculo;
    ui::DBEdit* DBEAliquota;
    ui::DBEdit* DBEAliqReducao;
    ui::DBEdit* DBEValor;
    // IPI
    ui::DBEdit* DBEdit48;
    ui::SpeedButton* SpeedButton4;
    ui::DBText* DBText16;
    ui::DBEdit* DBEdit37;
    ui::DBEdit* DBEdit38;
    ui::DBEdit* DBEdit39;
    // PIS/COFINS
    ui::DBEdit* DBEdit29;  // SITUACAO_TRIBUTARIA_PIS
    ui::SpeedButton* b_situacao_pis;
    ui::DBText* DBText7;
    ui::DBEdit* DBEdit31;  // BASE_CALCULO_PIS
    ui::DBEdit* DBEdit32;  // ALIQUOTA_PERCENTUAL_PIS
    ui::DBEdit* DBEdit33;  // VALOR_PIS_NFE
    ui::DBEdit* DBEdit6;   // BASE_CALCULO_COFINS
    ui::DBEdit* DBEdit35;  // ALIQUOTA_PERCENTUAL_COFINS
    ui::DBEdit* DBEdit36;  // VALOR_COFINS_NFE
    ui::DBEdit* edtNaturezaReceita;
    ui::SpeedButton* btnNaturezaReceita;
    ui::DBText* txtNaturezaReceita;
    // DIFAL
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

    // Situation data of the item.
    int V_CodigoTipoTributacao = 0;
    int V_Diferimento = 0;
    int V_CodigoTipoReducao = 0;
    QString V_CodigoSituacaoTributaria;
    int V_PossuiResolucaoSefaz_33 = 0;
    QString V_CodigoAjusteIcmsDesonerado;
    bool Old_SituacaoTributariaIcms_015 = false;
    bool V_SituacaoTributariaIcmsOrigemMonofasica = false;
    double vicmsDiferidoGrupoICMS = 0;
    double Old_BaseCalculoICMS = 0;
    double old_adRemICMSReten = 0;
    double old_adRemICMSRet = 0;
    // The ad rem data of the product's ICMS group.
    double V_AliquotaAdRemICMS = 0;
    double V_AliquotaReducaoAdRemICMS = 0;
    double V_AliquotaICMSDiferido = 0;
    double V_AliquotaDestino = 0;
    double V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    double V_IndiceMistura = 0;
    int V_MotivoReducaoAdRem = 9;
    QString situacaoTributariaICMSAnterior;
    QString situacaoTributariaPISCOFINSAnterior;
    double old_aliquota_reducao = 0;
    double old_aliquota_desoneracao = 0;
    // The item's ICMS group adds the IPI to the ICMS base (set with the group defaults).
    int agregar_ipi_icms = 0;

    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto);
    void verifica_situacao(const QString& situacaoIcms, const QString& situacaoPisCofins);
    void HabilitaGruposSubstituicao(const QString& situacao);
    void HabilitaEdicoesGrupo(ui::GroupBox* grupo, bool habilitado);
    void habilitarDIFAL();
    void calculaICMS();
    void CalculaIcmsSt();
    // False (after the message) when the item's weighings do not match its quantity.
    bool Verifica_Pesagens();
    // Hooks the ICMS group defaults, benefit data, relief and monophasic rules fill.
    void existeProduto(bool somenteDescricao);
    void CarregaBeneficioFiscal();
    void CalculaDesoneracao();
    void ValidaTrocaSituacaoMonofasica();
    void ExibePainelMonofasico(bool produtoMonofasico);
    void HabilitaCamposMonofasicos(const QString& sufixo);
    void PreencheCamposMonofasicos();
    void CalculaIcmsMonofasico();
    double QuantidadeUnidadeTributavel(double produto);
    QString FormaDifalConsumidorFinal();
    void CalcularDIFAL();
    void btnCalculoDifal1Click();

    void DBEdit5Exit();
    void SpeedButton1Click();
    void DBEdit47Exit();
    void b_situacaoClick();
    void DBEdit29Exit();
    void b_situacao_pisClick();
    void DBEdit30Exit();
    void edtNaturezaReceitaExit();
    void btnNaturezaReceitaClick();

    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void B_NovoClick(ui::Component& sender) override;

  private:
    data::Dataset& Item() const;
    data::Field* F(const char* nome) const;
    bool Editando() const;
    void Atribui(const char* campo, const QVariant& valor);
    void Estado(ui::Control* c, bool habilitado, int corDesabilitada);
    bool ProdutoMonofasico();
    bool PainelMonofasicoAtivo();
    void LegendasIcms(bool monofasico);
    void SaiAdRem(const char* campo, double& anterior, bool retidoAnteriormente);
    data::Dataset& Nota() const;
    data::DataSource* itens_;
    QVariant cfopAnterior_;
};

extern TF_NotasFiscaisFaturamentoItensDetalhe* F_NotasFiscaisFaturamentoItensDetalhe;
