#pragma once
// TF_Nota_Avulsa_Detalhe_Item ("Detalhes Serviços"): one item of a typed outgoing note, edited on the
// note detail's Q_Item_Servico (every data control is bound to its DS_Item_Servico; MainTable is that
// dataset). The detail creates one instance, owned by itself, and reuses it for every item of every
// note, so the form state below survives from one opening to the next unless the show resets it.
//
// The unit is split by concern: the frame, pages and life cycle here and in U_Nota_Avulsa_Detalhe_Item.cpp;
// quantity, price, discount and total in _Calculo; relief, ISS, manual bases and rounding in _Impostos;
// monophasic fuel ICMS in _Monofasico; DIFAL in _Difal.

#include <QString>
#include <functional>
#include <QVariant>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class CheckBox;
class DBCheckBox;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class PageControl;
class Panel;
class SpeedButton;
class Button;
class TabSheet;
}  // namespace ui
namespace data {
class Dataset;
class Field;
}  // namespace data
class TF_Nota_Avulsa_Detalhe;
class TF_Nota_Avulsa_Detalhe_item_exportacao;
class TF_NotaAvulsaDetalheItemExportacaoRemessa;

class TF_Nota_Avulsa_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Avulsa_Detalhe_Item(TF_Nota_Avulsa_Detalhe* detalhe);
    ~TF_Nota_Avulsa_Detalhe_Item() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Avulsa_Detalhe_Item"); }

    // ---- Header area ----
    ui::Panel* Panel_Item;
    ui::DBRadioGroup* DBRG_Tipo;  // "Produto" / "Serviço" on TIPO
    ui::Label* Label_Codigo;
    ui::DBEdit* DBE_Codigo;  // CODIGO_PRODUTO for a product, CODIGO_MATERIAL for a service
    ui::SpeedButton* SB_Codigo;
    ui::DBMemo* DBM_Descricao;
    ui::DBEdit* DBE_Unidade;
    ui::DBText* DBT_Unidade;
    ui::DBEdit* DBE_Almoxarifado;
    ui::SpeedButton* SB_Almoxarifado;
    ui::DBText* DBT_Almoxarifado;
    ui::DBEdit* DBE_Quantidade;
    ui::DBEdit* DBE_Peso;
    ui::DBEdit* DBE_Valor_Unitario;
    ui::DBEdit* DBE_Valor_Unitario_Pauta;
    ui::DBEdit* DBE_Desconto_Percentual;
    ui::DBEdit* DBE_Desconto_Valor;
    ui::DBEdit* DBE_Despesas_Acessorias;
    ui::DBEdit* DBE_Valor_Total;

    // ---- Pages ----
    ui::PageControl* PageControl1;
    ui::TabSheet* tsImpostos;           // "Impostos"
    ui::TabSheet* TabSheetExport;       // "Exportação"
    ui::TabSheet* tsPatrimonio;         // "Patrimônio"
    ui::TabSheet* TabSheetComplemento;  // "Impostos" of complementary notes and foreign companies
    ui::TabSheet* TabSheetNFSE;         // "Impostos" of an electronic service note

    // Impostos
    ui::DBEdit* DBE_CFOP;
    ui::SpeedButton* SB_CFOP;
    ui::DBText* DBT_CFOP;
    ui::DBEdit* DBE_NCM;
    ui::PageControl* PageControlImpostos;
    ui::TabSheet* Tab_ICMS;
    ui::TabSheet* tbICMSST;
    ui::TabSheet* TabSheet1;  // "IPI"
    ui::TabSheet* TabSheet2;  // "PIS/COFINS"
    ui::TabSheet* TabSheet3;  // "Outros Impostos"
    ui::TabSheet* TabDIFAL;
    // ICMS
    ui::DBEdit* DBE_CST;
    ui::SpeedButton* SB_CST;
    ui::DBText* DBT_CST;
    ui::Label* Label_Aliquota_ICMS;
    ui::DBEdit* DBE_ICMS;
    ui::Label* Label_Percentual_ICMS;
    ui::DBEdit* DBE_Reducao_ICMS;
    ui::Label* Label_Aliquota_Desoneracao;
    ui::DBEdit* DBE_Aliquota_Desoneracao;
    ui::Label* Label_Percentual_Desoneracao;
    ui::Label* Label_Valor_Desoneracao;
    ui::DBEdit* DBE_Valor_Desoneracao;
    ui::DBEdit* DBE_ICMS_Diferido;
    ui::Label* Label_Base_ICMS;
    ui::DBEdit* DBE_Base_ICMS;
    ui::Label* Label_Valor_ICMS;
    ui::DBEdit* DBE_Valor_ICMS;
    ui::DBCheckBox* chkLiberadaBaseICMS;
    ui::Panel* Pn_TributacaoMonofasica;
    ui::GroupBox* GB_Retencao;  // "ICMS sujeito a Retenção"
    ui::DBEdit* DBE_QBCMonoReten;
    ui::DBEdit* DBE_AdRemICMSReten;
    ui::DBEdit* DBE_VICMSMonoReten;
    ui::GroupBox* GB_Retido;  // "ICMS Retido Anteriormente"
    ui::DBEdit* DBE_QBCMonoRet;
    ui::DBEdit* DBE_AdRemICMSRet;
    ui::DBEdit* DBE_VICMSMonoRet;
    // ICMS ST
    ui::DBEdit* DBE_Base_ICMS_ST;
    ui::DBEdit* DBE_Aliquota_ICMS_ST;
    ui::DBEdit* DBE_Reducao_ICMS_ST;
    ui::DBEdit* DBE_Valor_ICMS_ST;
    ui::DBLookupComboBox* DBLCB_Formato_ST_Retido;
    ui::DBEdit* DBE_Base_ICMS_ST_Retido;
    ui::DBEdit* DBE_Aliquota_ICMS_ST_Retido;
    ui::DBEdit* DBE_Reducao_ICMS_ST_Retido;
    ui::DBEdit* DBE_Valor_ICMS_ST_Retido;
    // IPI
    ui::DBEdit* DBE_CST_IPI;
    ui::SpeedButton* SB_CST_IPI;
    ui::DBText* DBT_CST_IPI;
    ui::DBEdit* DBE_IPI;
    ui::DBEdit* DBE_IPI_Valor;
    ui::DBEdit* DBE_Base_IPI;
    // PIS/COFINS
    ui::DBEdit* DBE_CST_PIS;
    ui::SpeedButton* SB_CST_PIS;
    ui::DBText* DBT_CST_PIS;
    ui::DBEdit* DBE_Aliquota_PIS;
    ui::DBEdit* DBE_Base_PIS;
    ui::DBEdit* DBE_Valor_PIS;
    ui::DBCheckBox* chkLiberadaBasePIS;
    ui::DBEdit* DBE_CST_COFINS;
    ui::DBEdit* DBE_Aliquota_COFINS;
    ui::DBEdit* DBE_Base_COFINS;
    ui::DBEdit* DBE_Valor_COFINS;
    ui::DBCheckBox* chkLiberadaBaseCofins;
    // Outros Impostos
    ui::DBEdit* DBE_INSS;
    ui::DBEdit* DBE_IRRF;
    ui::DBEdit* DBE_ISS;
    // DIFAL (main layout)
    ui::DBEdit* DBE_Base_UF_Destino;
    ui::DBEdit* DBE_Aliq_Interna_UF_Destino;
    ui::DBEdit* DBE_Aliquota_Inter;
    ui::DBEdit* DBE_Aliq_Reducao_Destino;
    ui::DBEdit* DBE_Percentual_Inter_Part;
    ui::DBEdit* DBE_Percentual_Pobreza;
    ui::DBEdit* DBE_Valor_Pobreza;
    ui::DBEdit* DBE_Valor_UF_Destino;
    ui::DBEdit* DBE_Valor_UF_Remetente;
    ui::DBEdit* DBE_Forma_Calculo_Difal;
    ui::Button* btnCalcularDifal;

    // Exportação
    ui::DBEdit* DBE_Drawnback;
    ui::PageControl* pgExportacao;
    ui::TabSheet* tbNotaEntrada;
    ui::TabSheet* tbNotaSaidaRef;
    ui::DBGrid* DBGrid_ItemExportacao;
    ui::SpeedButton* btnincluiNEEXP;
    ui::SpeedButton* btnAlteraItemExp;
    ui::SpeedButton* btnexcluiItemExp;
    ui::DBGrid* DBGrid_ItemExportacaoSaida;
    ui::SpeedButton* btnAddNFRemessaLote;
    ui::SpeedButton* btnAlterarSaidaRef;
    ui::SpeedButton* btnExcluirRemessaLote;
    TF_Nota_Avulsa_Detalhe_item_exportacao* F_Nota_Avulsa_Detalhe_item_exportacao = nullptr;
    TF_NotaAvulsaDetalheItemExportacaoRemessa* F_NotaAvulsaDetalheItemExportacaoRemessa = nullptr;

    // Patrimônio
    ui::PageControl* PageControlPatrimonio;
    ui::TabSheet* tbBens;
    ui::TabSheet* tsBaixa;
    ui::TabSheet* tsLocalizacao;
    ui::DBGrid* DBGrid_Bens;
    ui::SpeedButton* B_AdicionaAdiantamento;  // "Inclui Adiantamento"
    ui::SpeedButton* B_ExcluiAdiantamento;    // "Exclui Adiantamento"
    ui::DBEdit* DBE_Tipo_Baixa;
    ui::SpeedButton* SB_Tipo_Baixa;
    ui::DBText* DBT_Tipo_Baixa;
    ui::DBMemo* DBM_Observacao_Baixa;
    ui::DBEdit* DBE_Objeto_Custo;
    ui::SpeedButton* SB_Objeto_Custo;
    ui::DBText* DBT_Objeto_Custo;
    ui::DBEdit* DBE_Local;
    ui::SpeedButton* SB_Local;
    ui::DBText* DBT_Local;
    ui::DBEdit* DBE_Responsavel;
    ui::SpeedButton* SB_Responsavel;
    ui::DBMemo* DBM_Observacao_Local;

    // Complement / IVA layout
    ui::DBEdit* DBE_CFOP2;
    ui::SpeedButton* SB_CFOP2;
    ui::DBText* DBT_CFOP2;
    ui::PageControl* pcImpostosComplemento;
    ui::TabSheet* tsICMS;
    ui::TabSheet* tsICMS_ST;
    ui::TabSheet* tsIPI;
    ui::TabSheet* tsPIS;
    ui::TabSheet* tsCOFINS;
    ui::TabSheet* tsOutros;
    ui::TabSheet* tsIVA;
    ui::TabSheet* TabSheetDifal;
    ui::DBEdit* DBE_CST2;
    ui::SpeedButton* SB_CST2;
    ui::DBEdit* DBE_Base_ICMS2;
    ui::DBEdit* DBE_ICMS2;
    ui::DBEdit* DBE_Reducao_ICMS2;
    ui::DBEdit* DBE_Valor_ICMS2;
    ui::DBEdit* DBE_ICMS_Diferido2;
    ui::Label* Label_Aliquota_Desoneracao2;
    ui::DBEdit* DBE_Aliquota_Desoneracao2;
    ui::Label* Label_Percentual_Desoneracao2;
    ui::Label* Label_Valor_Desoneracao2;
    ui::DBEdit* DBE_Valor_Desoneracao2;
    ui::DBCheckBox* chkLiberadaBaseICMS2;
    ui::DBEdit* DBE_Base_ICMS_ST2;
    ui::DBEdit* DBE_Aliquota_ICMS_ST2;
    ui::DBEdit* DBE_Reducao_ICMS_ST2;
    ui::DBEdit* DBE_Valor_ICMS_ST2;
    ui::DBEdit* DBE_CST_IPI2;
    ui::SpeedButton* SB_CST_IPI2;
    ui::DBEdit* DBE_Base_IPI2;
    ui::DBEdit* DBE_IPI2;
    ui::DBEdit* DBE_Valor_IPI2;
    ui::DBEdit* DBE_CST_PIS2;
    ui::SpeedButton* SB_CST_PIS2;
    ui::DBEdit* DBE_Base_PIS2;
    ui::DBEdit* DBE_Aliquota_PIS2;
    ui::DBEdit* DBE_Valor_PIS2;
    ui::DBCheckBox* chkLiberadaBasePIS2;
    ui::DBEdit* DBE_CST_COFINS2;
    ui::SpeedButton* SB_CST_COFINS2;
    ui::DBEdit* DBE_Base_COFINS2;
    ui::DBEdit* DBE_Aliquota_COFINS2;
    ui::DBEdit* DBE_Valor_COFINS2;
    ui::DBCheckBox* chkLiberadaBaseCofins2;
    ui::DBEdit* DBE_INSS2;
    ui::DBEdit* DBE_IRRF2;
    ui::DBEdit* DBE_ISS2;
    ui::DBEdit* edtRubro;  // the IVA category, kept in the ICMS situation
    ui::SpeedButton* btnRubro;
    ui::DBText* DBT_Rubro;
    ui::DBEdit* DBE_IVA;    // the IVA rate (ICMS)
    ui::DBEdit* DBE_Base_IVA;
    ui::DBEdit* DBE_Valor_IVA;
    ui::DBEdit* DBE_IVA_Inciso;
    ui::DBEdit* DBE_Base_UF_Destino2;
    ui::DBEdit* DBE_Aliq_Interna_UF_Destino2;
    ui::DBEdit* DBE_Aliquota_Inter2;
    ui::DBEdit* DBE_Percentual_Inter_Part2;
    ui::DBEdit* DBE_Percentual_Pobreza2;
    ui::DBEdit* DBE_Valor_Pobreza2;
    ui::DBEdit* DBE_Valor_UF_Destino2;
    ui::DBEdit* DBE_Valor_UF_Remetente2;
    ui::Button* btnCalcularDifal2;

    // Electronic service note
    ui::DBEdit* DBE_Base_ISS;
    ui::DBEdit* DBE_ISS_NFSE;
    ui::DBEdit* DBE_Valor_ISS;

    // ---- The screen's own datasets ----
    data::Query Q_ConfigVelda;
    data::Query Q_Entidade;
    data::Query Q_ImpostosNotaComplemento;
    data::Query Q_ICMSST;
    data::DataSource DS_ICMSST;
    data::Query Q_Bens;
    data::UpdateSQL UPD_Bens;
    data::DataSource DS_Bens;
    data::Query Q_ItemExportacao;
    data::UpdateSQL Upd_ItemExportacao;
    data::DataSource DS_ItemExportacao;
    data::Query Q_ItemExportacaoSaida;
    data::UpdateSQL upt_ItemExportacaoSaida;
    data::DataSource ds_ItemExportacaoSaida;
    data::Query Q_parametros_pis_cofins;

    // ---- Form state ----
    QString campoDesconto;
    int v_lancar_item_valor_total = 0;
    int v_nota_complementar = 0;
    double nota_servico_eletronica = 0;
    int v_controle_patrimonial = 0;
    QString operacao_controle_patrimonial;
    QString metodo_pis_cofins;
    QString v_operacao;
    QString old_produto;
    QString old_cfop;
    double valorTotalProdutosNota = 0;
    double new_peso = 0, old_peso = 0, new_quantidade = 0, old_quantidade = 0;
    double new_unitario = 0, old_unitario = 0, new_total = 0, old_total = 0;
    double v_base_cheia = 0;
    QString situacaoTributariaICMSAnterior;
    QString V_CodigoSituacaoTributaria;
    int V_CodigoTipoTributacao = 0;
    int V_CodigoTipoReducao = 0;
    int V_Diferimento = 0;
    int V_PossuiResolucaoSefaz_33 = 0;
    double V_AliquotaBeneficioFiscal = 0;
    double V_ReducaoBeneficioFiscal = 0;
    QString V_CodigoAjusteIcmsDesonerado;
    int V_exige_beneficio_fiscal_icms = 0;
    double vicmsDiferidoGrupoICMS = 0;
    double V_aliquota_ICMS = 0;
    int V_TributacaoMonofasica = 0;
    bool V_CSTTributacaoMonofasica = false;
    double V_AliquotaAdRemICMS = 0;
    double V_AliquotaReducaoAdRemICMS = 0;
    double V_AliquotaAdRemICMSRetencao = 0;
    double V_AliquotaICMSDiferido = 0;
    double V_AliquotaDestino = 0;
    double V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    double V_IndiceMistura = 0;
    int V_MotivoReducaoAdRem = 9;
    double old_adRemICMSReten = 0, New_adRemICMSReten = 0, old_adRemICMSRet = 0, New_adRemICMSRet = 0;
    int v_grupo_icms_possui_excecao_base_pis_cofins = 0;
    int v_grupo_icms_deduz_icms_base_pis = 0;
    int v_grupo_icms_deduz_icms_base_cofins = 0;
    int v_grupo_icms_deduz_fecp_base_pis = 0;
    int v_grupo_icms_deduz_fecp_base_cofins = 0;
    int v_empresa_deduz_icms_pis = 0;
    int v_empresa_deduz_icms_cofins = 0;
    int v_empresa_deduz_fecp_base_pis = 0;
    int v_empresa_deduz_fecp_base_cofins = 0;
    int V_SomaIpiBaseCalculoIcms = 0;
    double old_aliquota_desoneracao = 0;
    double old_reducao_base_icms = 0;
    double New_alq_ICMS = 0, Old_alq_ICMS = 0, New_Alq_UF_Termino = 0, Old_Alq_UF_Termino = 0;
    double New_Alq_Red_UF_Termino = 0, Old_Alq_Red_UF_Termino = 0, New_Alq_Pobreza = 0, Old_Alq_Pobreza = 0;

    // ---- Life cycle ----
    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void FormKeyPress(ui::Control& sender, QChar& key) override;
    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void DBRG_TipoClick();
    void PageControlImpostosChange();
    // The asset lookups of the write-off, location and responsible edits.
    void SB_Tipo_BaixaClick();
    void SB_Objeto_CustoClick();
    void SB_LocalClick();
    void SB_ResponsavelClick();
    void DBE_Tipo_BaixaExit();
    void DBE_Objeto_CustoExit();
    void DBE_LocalExit();

    // ---- Quantity, price, discount and total ----
    static double Truncar(double valor);
    // The four situations of monophasic fuel ICMS: 002, 015, 053 and 061.
    static bool SituacaoMonofasica(const QString& cst);
    void Valor_Total();
    void Valor_Unitario();
    // Valor_Unitario in total-value mode, else Valor_Total.
    void Recalcula();

    // ---- Relief, ISS, manual bases, rounding ----
    static double RedondaValores(int casas, double valor);
    double ArredondaMoedaNota(double valor);
    void CalculaValorDesoneracao();
    void CalculaDesoneracaoBeneficio();
    double BaseDesoneracao();
    bool EmpresaPossuiBeneficioICMS(const QString& situacao, double empresa);
    void CarregaBeneficioFiscal();
    void CalculaISS();
    void HabilitaBasesManuais();
    void HabilitaCamposDesconto();
    void chkLiberadaBaseClick(ui::DBCheckBox* caixa);

    // ---- Monophasic fuel ICMS ----
    void CarregaTributacaoAdRem();
    void ExibeTributacaoMonofasica(bool exibe);
    double QuantidadeTributavel();
    void CalculaICMSMonofasico();

    // ---- DIFAL ----
    void CalculaDIFAL();
    QString FormaDifalConsumidorFinal();
    void HabilitaAbaDIFAL();
    void btnCalcularDifalClick();
    void AbreEntidade();

    // ---- Product or service entry, product check ----
    void SB_CodigoClick();
    void DBE_CodigoExit();
    // The highest nature of the ICMS group rows of the note's region and category (of the product typed
    // in the code edit when comProduto); 0 when none.
    int NaturezaOperacaoGrupoICMS(bool comProduto);
    // False (after its message, if any) when the code is empty or unknown.
    bool ValidaProdutoServico();

    // ---- Nature of operation and tax situations ----
    void SB_CFOPClick();
    void DBE_CFOPExit();
    void SB_CSTClick();
    void DBE_CSTExit();
    void verifica_situacao(const QString& icms, const QString& ipi, const QString& cofins, const QString& pis);
    void HabilitaCamposMonofasicos(int final);
    void ExibeCamposDesoneracao();
    QString UFEmpresa();
    QString UFDestinatario();
    ui::DBEdit* EditCFOP();

    // ---- PIS/COFINS of method B, deduction flags, IPI/PIS/COFINS situations ----
    void parametros_pis_cofins_metodo_b();
    void CarregaDeducoesBasePisCofins();
    // verifica_situacao with the item's four situations.
    void RegrasSituacao();
    void DBE_CST_IPIExit();
    void DBE_CST_PISExit();
    void DBE_CST_PIS2Exit();
    void DBE_CST_COFINS2Exit();
    // The IPI lookup serves both layouts; the complement's PIS and COFINS lookups write their own column.
    void SB_CST_IPIClick();
    void SB_CST_PISClick();
    void SB_CST_PIS_COFINS2Click(const char* coluna);

    // ---- Stock location and goods ----
    // Stops with its warning while the item has no material.
    void ExigeMaterial();
    void SB_AlmoxarifadoClick();
    void DBE_AlmoxarifadoExit();
    void B_AdicionaAdiantamentoClick();
    void B_ExcluiAdiantamentoClick();

    // ---- Complement and IVA layouts ----
    // The IVA layout (a company of country 5860) or the Brazilian one.
    void AjustaAbasIVA(bool iva);
    // A new item takes the taxes of the complemented note's item of that product (else its first item).
    void CopiaImpostosNotaComplemento(const QString& produto);
    void btnRubroClick();
    void edtRubroExit();
    void DBE_Reducao_ICMS2Exit();
    // Leaving a PIS or COFINS base or rate of the complement layout: the value is base x rate.
    void BasePisCofins2Exit(const char* base, const char* aliquota, const char* valor);
    void pcImpostosComplementoChange();

    // ---- Export page ----
    void ConfiguraAbaExportacao();
    // Stops (after its message) unless the item's export ties add up to its quantity.
    void ValidaQuantidadeExportada();
    // The item's ties of the list (incoming or remittance notes), opened again.
    void AbreVinculos(data::Query& vinculos);
    void pgExportacaoChange();
    // A link button: the item saved first (and put back in edit), then the dialog's action, then the
    // list opened again.
    void AcaoExportacao(data::Query& vinculos, const std::function<void()>& acao);
    void VinculoAfterInsert(data::Dataset& vinculos);
    void VinculoBeforePost(data::Dataset& vinculos, bool remessa);

    // The note (the stand-alone notes list's current row) and the item being edited.
    data::Dataset& Nota();
    data::Query& Item();
    data::Field* Campo(const char* nome);
    double Valor(const char* nome);
    void Define(const char* nome, double valor);
    // The item dataset is inserting or editing.
    bool Editando();
    bool EhProduto();
    // The main "Impostos" page is the active one (handlers pick its edits, else the complement's).
    bool LayoutPrincipal() const;
    // The IVA page is the one the complement layout shows (a company of country 5860: its tabs are all
    // hidden, the page is shown as the active one).
    bool PaginaIVA() const;

  private:
    void CriaCabecalho();
    void CriaImpostos();
    void CriaExportacaoPatrimonio();
    void CriaComplemento();
    void CriaVinculosExportacao();
    void PreparaVinculosExportacao();
    void LigaEventos();
    // Brazilian layout (main tax page) or the IVA layout of a company of country 5860.
    void ConfiguraPaginas(const data::Dataset& categoria);
    TF_Nota_Avulsa_Detalhe* detalhe_;
};
