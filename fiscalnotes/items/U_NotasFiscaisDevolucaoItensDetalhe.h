#pragma once
// TF_NotasFiscaisDevolucaoItensDetalhe ("Detalhes Itens Devolução - Faturamento"): the tax picture of one
// item of a return note, the current row of the note detail's Q_Item_Devolucao. Material, quantities and
// values come from the return and are only shown; the user keeps CFOP, ICMS (with the ICMS shown on the
// supplier's note), ST and DIEF, PIS/COFINS, the returned IPI, the DIFAL of interstate returns and the
// monophasic ICMS of fuels. Values are rounded by the database (halves away from zero). The note detail
// stores the row (its checks and the tax summary).

#include <QDateTime>

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBCheckBox;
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

class TF_NotasFiscaisDevolucaoItensDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotasFiscaisDevolucaoItensDetalhe(ui::Component* owner);
    ~TF_NotasFiscaisDevolucaoItensDetalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_NotasFiscaisDevolucaoItensDetalhe"); }

    // Set by the note detail from its header before the form opens.
    double Gera_Estorno_Debito_Indevido_Devolucao = 0;

    data::DataSource DS_Item;
    data::Query qryDief;
    data::DataSource dsDief;

    ui::Panel* Panel1;
    ui::DBText* DBTextNotaEntrada;  // NOTA_ENTRADA
    ui::DBEdit* DBEdit9;            // CODIGO_MATERIAL
    ui::DBText* DBTextMaterial;
    ui::DBEdit* DBEdit4;  // CODIGO_ALMOXARIFADO
    ui::DBText* DBTextAlmoxarifado;
    ui::DBEdit* DBEdit2;   // QUANTIDADE_DIGITADA
    ui::DBEdit* DBEdit11;  // CODIGO_UNIDADE_DIGITADA
    ui::DBText* DBTextUnidade;
    ui::DBEdit* DBEdit5;  // QUANTIDADE
    ui::DBEdit* DBEdit3;  // VALOR_UNITARIO
    ui::DBText* DBTextTotal;
    ui::DBEdit* DBEdit1;  // NCM
    ui::PageControl* PageControl1;
    ui::TabSheet* TabICMS;
    ui::TabSheet* TabICMSST;
    ui::TabSheet* TabIPI;
    ui::TabSheet* TabPISCOFINS;
    ui::TabSheet* TabDIFAL;
    // ICMS
    ui::DBEdit* DBEdit25;  // SITUACAO_TRIBUTARIA_ICMS
    ui::SpeedButton* b_situacao_ICMS;
    ui::DBText* DBTextSituacaoIcms;
    ui::Label* LabelBase;
    ui::Label* LabelAliquota;
    ui::Label* LabelPercentual;
    ui::Label* LabelValor;
    ui::DBEdit* DBEdit19;        // BASE_CALCULO_ICMS
    ui::DBEdit* DBEdit21;        // ALIQUOTA_ICMS_NFE
    ui::DBEdit* DBEdit30;        // REDUCAO_BASE_ICMS
    ui::DBEdit* DBEdit20;        // VALOR_ICMS_NFE
    ui::DBEdit* DBEditdiferido;  // ICMS_DIFERIDO
    ui::DBRadioGroup* cxDBRadioGroup2;
    ui::DBEdit* Edt_ValorIcmsDestacadoNfe;
    ui::DBCheckBox* CkB_GeraEstornoDebito;
    ui::Panel* Pn_TributacaoMonofasica;
    ui::GroupBox* GB_SujeitoRetencao;
    ui::DBEdit* BEdt_qBCMonoReten;
    ui::DBEdit* BEdt_adRemICMSReten;
    ui::DBEdit* Edt_vICMSMonoReten;
    ui::DBEdit* Edt_PercentualDestino;
    ui::DBRadioGroup* RdG_MotivoReducaoAdRem;
    ui::GroupBox* GB_RetidoAnteriormente;
    ui::DBEdit* Edt_qBCMonoRet;
    ui::DBEdit* Edt_adRemICMSRet;
    ui::DBEdit* Edt_vICMSMonoRet;
    // ICMS ST
    ui::DBRadioGroup* cxDBRadioGroup1;
    ui::DBEdit* DBEdit22;  // BASE_CALCULO_ICMS_ST
    ui::DBEdit* DBEdit41;  // ALIQUOTA_ICMS_ST
    ui::DBEdit* DBEdit23;  // VALOR_ICMS_ST
    // IPI
    ui::DBEdit* DBEdit8;  // SITUACAO_TRIBUTARIA_IPI
    ui::DBText* DBTextSituacaoIpi;
    ui::DBEdit* DBEdit37;
    ui::DBEdit* DBEdit38;
    ui::DBEdit* DBEdit39;
    // PIS/COFINS
    ui::DBEdit* DBEdit29;  // SITUACAO_TRIBUTARIA_PIS
    ui::SpeedButton* b_situacao_pis;
    ui::DBText* DBTextSituacaoPis;
    ui::DBEdit* DBEdit31;
    ui::DBEdit* DBEdit32;
    ui::DBEdit* DBEdit33;
    ui::DBEdit* DBEdit6;
    ui::DBEdit* DBEdit35;
    ui::DBEdit* DBEdit36;
    // DIFAL
    ui::SpeedButton* btnCalculaDifal;
    ui::DBEdit* DB_BaseCalcUFTermino;
    ui::DBEdit* DB_AliquotaUFTermino;
    ui::DBEdit* DB_AliquotaInterEstadual;
    ui::DBEdit* DB_AliquotaReducaoUFTermino;
    ui::DBEdit* DB_PercentualPartilha;
    ui::DBEdit* DB_PercentualCombatePobreza;
    ui::DBEdit* DB_ValorICMSInicio;
    ui::DBEdit* DB_ValorICMSTermino;
    ui::DBEdit* DB_ValorCombatePobreza;
    // CFOP and returned goods
    ui::Panel* PanelCfop;
    ui::DBEdit* DBEdit15;  // CODIGO_NATUREZA_DEVOLUCAO
    ui::SpeedButton* b_natureza;
    ui::DBText* DBTextNatureza;
    ui::DBLookupComboBox* lkpcb_Dief;
    ui::Panel* PanelDevolvido;
    ui::DBEdit* Edt_PercentualMercadoria;
    ui::DBEdit* Edt_ValorIPIDevolvido;

    // State between events.
    QString situacaoTributariaICMSAnterior;
    QString situacaoTributariaPISCOFINSAnterior;
    double Valor_Icms_Destacado_Nfe_Old = 0, Valor_Icms_Destacado_Nfe_New = 0;
    double old_adRemICMSReten = 0, adRemICMSReten_New = 0;
    double old_adRemICMSRet = 0, adRemICMSRet_New = 0;
    double PercentualDestino_Old = 0, PercentualDestino_New = 0;
    int V_CodigoTipoTributacao = 0;
    bool V_TributacaoMonofasica = false;
    bool Old_SituacaoTributariaIcms_015 = false;
    double v_aliquota_adrem_icms = 0;
    double v_indice_mistura = 0;

    void FormShow(ui::Component& sender) override;

    void configurarDief(const QString& p_operacao, const QString& p_localOperacao, double p_valorImposto);
    void AplicaSituacoesTributarias(const QString& situacaoIcms, const QString& situacaoIpi,
                                    const QString& situacaoPisCofins);
    void ConfiguraAbaDifal();
    void HabilitaIcmsDestacado(int tipoTributacao);
    void AtualizaIcmsDestacado();
    void RecalculaBasesPisCofins();
    int FornecedorComLiminar(const QVariant& fornecedor);
    void CalculaValorIcms();
    void CalculaPercentualMercadoriaDevolvida();
    double ArredondaValor(int casas, double valor);
    double SequencialProdutoMaterial(const QVariant& material);

    // DIFAL and monophasic ICMS of the return.
    void CalculaDifalDevolucao();
    bool ValidaTrocaSituacaoMonofasica();
    void PreencheCamposMonofasicos();
    void CalculaIcmsMonofasico();
    double QuantidadeUnidadeTributavel(const QVariant& material);
    void ExibePainelMonofasico(bool produtoMonofasico);
    void AjustaRotulosMonofasicos(bool monofasica);
    void HabilitaCamposMonofasicos(const QString& sufixo);

    // Events.
    void DBEdit25Exit();
    void DBEdit29Exit();
    void DBEdit15Exit();
    void DBEdit30Exit();
    void DBEdit21Exit();
    void DBEditdiferidoExit();
    void IcmsStExit();
    void Edt_ValorIcmsDestacadoNfeExit();
    void PisCofinsExit(bool pis, bool base);
    void DB_ValorCombatePobrezaExit();
    void Edt_ValorIPIDevolvidoExit();
    void btnCalculaDifalClick();
    void b_situacao_ICMSClick();
    void b_situacao_pisClick();
    void b_naturezaClick();

  private:
    data::Dataset& Item() const;
    data::Dataset& Nota() const;
    data::Field* F(const char* nome) const;
    bool Editando() const;
    void Atribui(const char* campo, const QVariant& valor);
    void Estado(ui::Control* c, bool habilitado, int corDesabilitada);
    void Recusa(const QString& texto, ui::Control* foco);
    bool produtoMonofasico_ = false;
};

extern TF_NotasFiscaisDevolucaoItensDetalhe* F_NotasFiscaisDevolucaoItensDetalhe;
