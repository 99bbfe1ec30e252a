/*
 * Builds and runs the form that edits the taxes of one item of a return note. FormShow ties
 * DS_Item to MainTable and derives flags, captions and enabled edits from the record; after that,
 * the exit handlers of the edits drive the recalculations. Writes go mostly through Atribui, which
 * skips equal values and does nothing unless the item is being edited or inserted.
 * AplicaSituacoesTributarias is the hub: it turns the situation codes into enabled or zeroed
 * fields and ends by rebuilding the PIS/COFINS bases. Fuel items leave the ordinary ICMS path for
 * PreencheCamposMonofasicos and CalculaIcmsMonofasico, which use rules shared with other forms.
 * F_NotasFiscais must be open for the note's data, and F_NotasFiscaisDetalhe for the CFOP checks
 * and the ICMS base.
 */
#include "fiscalnotes/items/U_NotasFiscaisDevolucaoItensDetalhe.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "fiscalnotes/items/U_ItemNotaMonofasico.h"
#include "fiscalnotes/items/U_ItemNotaTela.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

// The constructor body does not set this pointer, but the destructor clears it, so null means that
// no form can be reached through it.
TF_NotasFiscaisDevolucaoItensDetalhe* F_NotasFiscaisDevolucaoItensDetalhe = nullptr;

namespace {

// Names the colour that Estado gives a disabled control; an enabled one gets the window colour
// whatever is passed.
enum Cor { CorMenu, CorFace, CorBorda };

// The monophasic rules shared with the other item forms, on the return's columns and the database's rounding.
double ArredondaNoBanco(int casas, double valor) {
    // A free function has no form of its own, so it reaches the database rounding through the
    // global pointer. With no form there, the value comes back unrounded.
    return F_NotasFiscaisDevolucaoItensDetalhe ? F_NotasFiscaisDevolucaoItensDetalhe->ArredondaValor(casas, valor)
                                               : valor;
}

// Tells the shared monophasic routines what this table calls its situation and reduction columns
// and which rounding to use. Filling and calculating both take their mapping from here, so they
// cannot drift apart.
ColunasItemMonofasico ColunasDevolucao() {
    ColunasItemMonofasico c;
    c.situacao = "SITUACAO_TRIBUTARIA_ICMS";
    c.reducao = "REDUCAO_BASE_ICMS";
    c.aliquotaEBaseAntigas = false;
    c.arredonda = ArredondaNoBanco;
    return c;
}

// Null and zero become the same number, so a field that goes from null to 0 does not count as
// changed in the old/new comparisons.
double NumeroOuZero(data::Field* f) { return f->IsNull() ? 0.0 : f->AsFloat(); }

}  // namespace

// dsDief takes the address of qryDief, which must therefore be constructed first. DS_Item starts
// without a dataset, since the item's table is linked in FormShow; the bound controls created here
// show nothing until then.
TF_NotasFiscaisDevolucaoItensDetalhe::TF_NotasFiscaisDevolucaoItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisDevolucaoItensDetalhe")),
      DS_Item(nullptr, QStringLiteral("DS_Item")),
      qryDief(&Data_Base(), "qryDief"),
      dsDief(&qryDief, QStringLiteral("dsDief")) {
    SetCaption(QStringLiteral("Detalhes Itens Devolução - Faturamento"));
    SetClientWidth(573);
    SetClientHeight(560);
    // The list depends on three parameters. An operation other than 'S' gives no rows at all. With
    // 'S' there is at least the row with a null code; type 'DE' adds code 1 when the value is
    // above zero, or codes 2, 3 and 4 when it is exactly zero. So 'S', 'DE', 12.50 offers null and
    // 1, while 'S', 'FE', 0 offers null alone.
    qryDief.SQL().SetText(QStringLiteral(
        "SELECT * FROM (\n"
        "  SELECT NULL CODIGO, 'NULL' DESCRITIVO FROM DUAL\n"
        "  UNION ALL\n"
        "  SELECT V.CODIGO, V.CODIGO || ' - ' || V.DESCRICAO DESCRITIVO FROM VELDA_FIS.V_OP_ST_DIEF_SAIDA V\n"
        "   WHERE V.CODIGO = 1 AND :p_tipo = 'DE' AND :p_valor > 0\n"
        "  UNION ALL\n"
        "  SELECT V.CODIGO, V.CODIGO || ' - ' || V.DESCRICAO DESCRITIVO FROM VELDA_FIS.V_OP_ST_DIEF_SAIDA V\n"
        "   WHERE V.CODIGO IN (2, 3, 4) AND :p_tipo = 'DE' AND :p_valor = 0)\n"
        " WHERE :p_operacao = 'S'"));

    data::DataSource* ds = &DS_Item;
    // The short lambdas below capture this local by reference, so they may be used only while the
    // constructor runs. An event handler must not capture them, because it runs after tela is
    // gone.
    const TMontaTelaItem tela{this, ds};
    auto rotulo = [&tela](auto&&... a) { return tela.Rotulo(a...); };
    auto campo = [&tela](auto&&... a) { return tela.Campo(a...); };
    auto texto = [&tela](auto&&... a) { return tela.Texto(a...); };
    auto botao = [&tela](auto&&... a) { return tela.Botao(a...); };
    // Here the number of columns comes before the coordinates, while tela.Radio takes it last. A
    // call ending in 2, 8, 92, 220, 40 therefore means two columns at x 8, y 92, 220 wide and 40
    // high.
    auto radio = [&tela](ui::Control* pai, const QString& nome, const QString& titulo, const QString& coluna,
                         const QStringList& itens, const QStringList& valores, int colunas, int x, int y,
                         int w, int h) {
        return tela.Radio(pai, nome, titulo, coluna, itens, valores, x, y, w, h, colunas);
    };
    auto grupo = [&tela](auto&&... a) { return tela.Grupo(a...); };
    auto legenda = [&tela](auto&&... a) { return tela.Legenda(a...); };

    // ---- The return's item (read-only) ----
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(128);
    ui::Control* p = Panel1;
    rotulo(p, QStringLiteral("Nota Entrada"), 8, 4);
    DBTextNotaEntrada = texto(p, QStringLiteral("DBTextNotaEntrada"), QStringLiteral("NOTA_ENTRADA"), 8, 23, 100);
    DBEdit9 = campo(p, QStringLiteral("DBEdit9"), QStringLiteral("CODIGO_MATERIAL"), QStringLiteral("Material"), 120,
                    4, 60);
    DBTextMaterial = texto(p, QStringLiteral("DBTextMaterial"), QStringLiteral("NOME_MATERIAL"), 188, 23, 376);
    DBEdit4 = campo(p, QStringLiteral("DBEdit4"), QStringLiteral("CODIGO_ALMOXARIFADO"), QStringLiteral("Almox."), 8,
                    44, 50);
    DBTextAlmoxarifado =
        texto(p, QStringLiteral("DBTextAlmoxarifado"), QStringLiteral("NOME_ALMOXARIFADO"), 66, 63, 150);
    DBEdit2 = campo(p, QStringLiteral("DBEdit2"), QStringLiteral("QUANTIDADE_DIGITADA"),
                    QStringLiteral("Qtde. Digitada"), 224, 44, 90);
    DBEdit11 = campo(p, QStringLiteral("DBEdit11"), QStringLiteral("CODIGO_UNIDADE_DIGITADA"), QStringLiteral("Unid."),
                     322, 44, 46);
    DBTextUnidade = texto(p, QStringLiteral("DBTextUnidade"), QStringLiteral("UNIDADE_MEDIDA"), 376, 63, 60);
    DBEdit5 = campo(p, QStringLiteral("DBEdit5"), QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 8, 84,
                    90);
    DBEdit3 = campo(p, QStringLiteral("DBEdit3"), QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"),
                    106, 84, 100);
    rotulo(p, QStringLiteral("Valor Total"), 214, 84);
    DBTextTotal = texto(p, QStringLiteral("DBTextTotal"), QStringLiteral("VALOR_TOTAL"), 214, 103, 100);
    DBEdit1 = campo(p, QStringLiteral("DBEdit1"), QStringLiteral("NCM"), QStringLiteral("NCM"), 322, 84, 90);
    DBEdit1->SetMaxLength(8);
    // These columns come from the return itself and are shown for reference. DBEdit1 (NCM) is left
    // out of the list and stays editable.
    for (ui::DBEdit* e : {DBEdit9, DBEdit4, DBEdit2, DBEdit11, DBEdit5, DBEdit3}) {
        e->SetEnabled(false);
        e->SetColor(ui::clMenu);
    }

    // ---- Returned goods and CFOP ----
    PanelDevolvido = new ui::Panel(this, QStringLiteral("PanelDevolvido"), this);
    PanelDevolvido->SetAlign(ui::alBottom);
    PanelDevolvido->SetHeight(44);
    Edt_PercentualMercadoria =
        campo(PanelDevolvido, QStringLiteral("Edt_PercentualMercadoria"), QStringLiteral("PERC_MERCADORIA_DEVOLVIDA"),
              QStringLiteral("Perc. Mercadoria Devolvida"), 8, 2, 150);
    // Locked because the percentage is worked out from the quantities by
    // CalculaPercentualMercadoriaDevolvida, once a returned IPI value is entered.
    Edt_PercentualMercadoria->SetEnabled(false);
    Edt_PercentualMercadoria->SetColor(ui::clMenu);
    Edt_ValorIPIDevolvido =
        campo(PanelDevolvido, QStringLiteral("Edt_ValorIPIDevolvido"), QStringLiteral("VALOR_IPI_DEVOLVIDO"),
              QStringLiteral("Valor IPI Devolvido"), 170, 2, 150);
    PanelCfop = new ui::Panel(this, QStringLiteral("PanelCfop"), this);
    PanelCfop->SetAlign(ui::alBottom);
    PanelCfop->SetHeight(44);
    DBEdit15 = campo(PanelCfop, QStringLiteral("DBEdit15"), QStringLiteral("CODIGO_NATUREZA_DEVOLUCAO"),
                     QStringLiteral("CFOP"), 8, 2, 60);
    b_natureza = botao(DBEdit15, QStringLiteral("b_natureza"));
    DBTextNatureza =
        texto(PanelCfop, QStringLiteral("DBTextNatureza"), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), 96, 21, 282);
    rotulo(PanelCfop, QStringLiteral("Operação DIEF"), 384, 2);
    // The rows come from qryDief but the chosen CODIGO is stored in the item's OPERACAO_ST_DIEF.
    // The row with a null code is how the user leaves the operation unset.
    lkpcb_Dief = new ui::DBLookupComboBox(this, QStringLiteral("lkpcb_Dief"), PanelCfop);
    lkpcb_Dief->SetBounds(384, 18, 180, 21);
    lkpcb_Dief->SetListSource(&dsDief);
    lkpcb_Dief->SetKeyField(QStringLiteral("CODIGO"));
    lkpcb_Dief->SetListField(QStringLiteral("DESCRITIVO"));
    lkpcb_Dief->Bind(ds, QStringLiteral("OPERACAO_ST_DIEF"));

    // ---- Pages ----
    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    auto aba = [this](const QString& nome, const QString& titulo) {
        auto* t = new ui::TabSheet(this, nome, PageControl1);
        t->SetCaption(titulo);
        return t;
    };
    TabICMS = aba(QStringLiteral("TabICMS"), QStringLiteral("ICMS"));
    TabICMSST = aba(QStringLiteral("TabICMSST"), QStringLiteral("ICMS ST"));
    TabIPI = aba(QStringLiteral("TabIPI"), QStringLiteral("IPI"));
    TabPISCOFINS = aba(QStringLiteral("TabPISCOFINS"), QStringLiteral("PIS/COFINS"));
    TabDIFAL = aba(QStringLiteral("TabDIFAL"), QStringLiteral("DIFAL"));

    p = TabICMS;
    DBEdit25 = campo(p, QStringLiteral("DBEdit25"), QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"),
                     QStringLiteral("Situação Tributária ICMS"), 8, 4, 50);
    b_situacao_ICMS = botao(DBEdit25, QStringLiteral("b_situacao_ICMS"));
    DBTextSituacaoIcms =
        texto(p, QStringLiteral("DBTextSituacaoIcms"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), 86, 23, 325);
    // The captions of base, rate and value are labels of their own because
    // AjustaRotulosMonofasicos switches their wording between ordinary and monophasic ICMS.
    LabelBase = legenda(p, QStringLiteral("LabelBase"), 8, 48, 124);
    DBEdit19 = campo(p, QStringLiteral("DBEdit19"), QStringLiteral("BASE_CALCULO_ICMS"), QString(), 8, 48, 110);
    LabelAliquota = legenda(p, QStringLiteral("LabelAliquota"), 136, 48, 80);
    DBEdit21 = campo(p, QStringLiteral("DBEdit21"), QStringLiteral("ALIQUOTA_ICMS_NFE"), QString(), 136, 48, 66);
    LabelPercentual = legenda(p, QStringLiteral("LabelPercentual"), 205, 67, 12);
    DBEdit30 = campo(p, QStringLiteral("DBEdit30"), QStringLiteral("REDUCAO_BASE_ICMS"),
                     QStringLiteral("Aliq. Redução"), 224, 48, 80);
    LabelValor = legenda(p, QStringLiteral("LabelValor"), 312, 48, 100);
    DBEdit20 = campo(p, QStringLiteral("DBEdit20"), QStringLiteral("VALOR_ICMS_NFE"), QString(), 312, 48, 100);
    DBEditdiferido = campo(p, QStringLiteral("DBEditdiferido"), QStringLiteral("ICMS_DIFERIDO"),
                           QStringLiteral("ICMS Diferido"), 420, 48, 80);
    // Base and value are results: DBEdit30Exit writes both and CalculaValorIcms rewrites the
    // value. The user changes them through the rate, the reduction and the deferral.
    for (ui::DBEdit* e : {DBEdit19, DBEdit20}) {
        e->SetEnabled(false);
        e->SetColor(ui::clInactiveBorder);
    }
    cxDBRadioGroup2 = radio(p, QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Base ICMS calculada com Pauta"),
                            QStringLiteral("MODALIDADE_ICMS"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                            {QStringLiteral("1"), QStringLiteral("3")}, 2, 8, 92, 220, 40);
    cxDBRadioGroup2->SetEnabled(false);
    Edt_ValorIcmsDestacadoNfe =
        campo(p, QStringLiteral("Edt_ValorIcmsDestacadoNfe"), QStringLiteral("VALOR_ICMS_DESTACADO_NFE"),
              QStringLiteral("ICMS Destacado Nota"), 240, 92, 120);
    CkB_GeraEstornoDebito = new ui::DBCheckBox(this, QStringLiteral("CkB_GeraEstornoDebito"), p);
    CkB_GeraEstornoDebito->SetCaption(QStringLiteral("Gera Estorno de Débito Indevido na Apuração"));
    CkB_GeraEstornoDebito->SetBounds(8, 142, 330, 17);
    CkB_GeraEstornoDebito->SetValueChecked(QStringLiteral("1"));
    CkB_GeraEstornoDebito->SetValueUnchecked(QStringLiteral("0"));
    CkB_GeraEstornoDebito->Bind(ds, QStringLiteral("GERA_ESTORNO_DEBITO_INDEVIDO"));
    // Stays hidden until FormShow finds either the global setting or a value already stored in the
    // item.
    CkB_GeraEstornoDebito->SetVisible(false);

    Pn_TributacaoMonofasica = new ui::Panel(this, QStringLiteral("Pn_TributacaoMonofasica"), p);
    Pn_TributacaoMonofasica->SetCaption(QStringLiteral("Tributação Monofásica"));
    Pn_TributacaoMonofasica->SetBounds(506, 2, 262, 240);
    // The panel spans x 506 to 768, which does not fit the normal client width of 573.
    // ExibePainelMonofasico therefore widens the form to 781 when it shows the panel.
    Pn_TributacaoMonofasica->SetVisible(false);
    GB_SujeitoRetencao = grupo(Pn_TributacaoMonofasica, QStringLiteral("GB_SujeitoRetencao"),
                               QStringLiteral("ICMS sujeito a Retenção"), 2, 2, 258, 166);
    BEdt_qBCMonoReten = campo(GB_SujeitoRetencao, QStringLiteral("BEdt_qBCMonoReten"), QStringLiteral("QBCMONORETEN"),
                              QStringLiteral("Base Cálculo"), 6, 16, 78);
    BEdt_adRemICMSReten = campo(GB_SujeitoRetencao, QStringLiteral("BEdt_adRemICMSReten"),
                                QStringLiteral("ADREMICMSRETEN"), QStringLiteral("Valor ad rem"), 90, 16, 78);
    Edt_vICMSMonoReten = campo(GB_SujeitoRetencao, QStringLiteral("Edt_vICMSMonoReten"),
                               QStringLiteral("VICMSMONORETEN"), QStringLiteral("Valor ICMS"), 174, 16, 78);
    Edt_PercentualDestino = campo(GB_SujeitoRetencao, QStringLiteral("Edt_PercentualDestino"),
                                  QStringLiteral("PERCENTUAL_DESTINO"), QStringLiteral("Perc. Destino"), 6, 58, 78);
    // Stores 1 or 9. PreencheCamposMonofasicos assumes 9, the second option, when the column is
    // null.
    RdG_MotivoReducaoAdRem =
        radio(GB_SujeitoRetencao, QStringLiteral("RdG_MotivoReducaoAdRem"), QStringLiteral("Motivo Redução ad rem"),
              QStringLiteral("MOTREDADREM"),
              {QStringLiteral("Transporte coletivo de passageiros"), QStringLiteral("Outros")},
              {QStringLiteral("1"), QStringLiteral("9")}, 1, 6, 100, 246, 60);
    GB_RetidoAnteriormente = grupo(Pn_TributacaoMonofasica, QStringLiteral("GB_RetidoAnteriormente"),
                                   QStringLiteral("ICMS Retido Anteriormente"), 2, 172, 258, 64);
    Edt_qBCMonoRet = campo(GB_RetidoAnteriormente, QStringLiteral("Edt_qBCMonoRet"), QStringLiteral("QBCMONORET"),
                           QStringLiteral("Base Cálculo"), 6, 16, 78);
    Edt_adRemICMSRet = campo(GB_RetidoAnteriormente, QStringLiteral("Edt_adRemICMSRet"), QStringLiteral("ADREMICMSRET"),
                             QStringLiteral("Valor ad rem"), 90, 16, 78);
    Edt_vICMSMonoRet = campo(GB_RetidoAnteriormente, QStringLiteral("Edt_vICMSMonoRet"), QStringLiteral("VICMSMONORET"),
                             QStringLiteral("Valor ICMS"), 174, 16, 78);

    p = TabICMSST;
    cxDBRadioGroup1 = radio(p, QStringLiteral("cxDBRadioGroup1"), QStringLiteral("Base ICMS ST calculada com Pauta"),
                            QStringLiteral("MODALIDADE_ICMS_ST"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                            {QStringLiteral("1"), QStringLiteral("3")}, 2, 8, 4, 230, 40);
    DBEdit22 = campo(p, QStringLiteral("DBEdit22"), QStringLiteral("BASE_CALCULO_ICMS_ST"),
                     QStringLiteral("Base Cálculo"), 8, 52, 100);
    DBEdit41 = campo(p, QStringLiteral("DBEdit41"), QStringLiteral("ALIQUOTA_ICMS_ST"), QStringLiteral("Aliq."), 116,
                     52, 70);
    DBEdit23 = campo(p, QStringLiteral("DBEdit23"), QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("Valor Imposto"),
                     194, 52, 100);

    p = TabIPI;
    DBEdit8 = campo(p, QStringLiteral("DBEdit8"), QStringLiteral("SITUACAO_TRIBUTARIA_IPI"),
                    QStringLiteral("Situação Tributária IPI"), 8, 4, 50);
    DBTextSituacaoIpi =
        texto(p, QStringLiteral("DBTextSituacaoIpi"), QStringLiteral("DESCRICAO_SITUACAO_IPI"), 66, 23, 480);
    DBEdit37 = campo(p, QStringLiteral("DBEdit37"), QStringLiteral("BASE_CALCULO_IPI"), QStringLiteral("Base Cálculo"),
                     8, 48, 100);
    DBEdit38 = campo(p, QStringLiteral("DBEdit38"), QStringLiteral("ALIQUOTA_IPI_NFE"), QStringLiteral("Aliq."), 116,
                     48, 70);
    DBEdit39 = campo(p, QStringLiteral("DBEdit39"), QStringLiteral("VALOR_IPI_NFE"), QStringLiteral("Valor Imposto"),
                     194, 48, 100);
    // The IPI figures are shown but not edited here, and none of these four edits has an exit
    // handler.
    for (ui::DBEdit* e : {DBEdit8, DBEdit37, DBEdit38, DBEdit39}) {
        e->SetEnabled(false);
        e->SetColor(ui::clMenu);
    }

    p = TabPISCOFINS;
    DBEdit29 = campo(p, QStringLiteral("DBEdit29"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"),
                     QStringLiteral("Situação Tributária"), 8, 4, 50);
    b_situacao_pis = botao(DBEdit29, QStringLiteral("b_situacao_pis"));
    DBTextSituacaoPis =
        texto(p, QStringLiteral("DBTextSituacaoPis"), QStringLiteral("DESCRICAO_SITUACAO_PIS"), 86, 23, 460);
    DBEdit31 = campo(p, QStringLiteral("DBEdit31"), QStringLiteral("BASE_CALCULO_PIS"),
                     QStringLiteral("Base Cálculo PIS"), 8, 48, 110);
    DBEdit32 = campo(p, QStringLiteral("DBEdit32"), QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"),
                     QStringLiteral("Alíquota PIS"), 146, 48, 100);
    DBEdit33 = campo(p, QStringLiteral("DBEdit33"), QStringLiteral("VALOR_PIS_NFE"), QStringLiteral("Valor PIS"), 254,
                     48, 100);
    DBEdit6 = campo(p, QStringLiteral("DBEdit6"), QStringLiteral("BASE_CALCULO_COFINS"),
                    QStringLiteral("Base Cálculo COFINS"), 8, 92, 130);
    DBEdit35 = campo(p, QStringLiteral("DBEdit35"), QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"),
                     QStringLiteral("Alíquota COFINS"), 146, 92, 100);
    DBEdit36 = campo(p, QStringLiteral("DBEdit36"), QStringLiteral("VALOR_COFINS_NFE"), QStringLiteral("Valor COFINS"),
                     254, 92, 100);
    // Both values are base times rate, written by PisCofinsExit and RecalculaBasesPisCofins, so
    // only the base and the rate accept typing.
    for (ui::DBEdit* e : {DBEdit33, DBEdit36}) {
        e->SetEnabled(false);
        e->SetColor(ui::clMenu);
    }

    p = TabDIFAL;
    btnCalculaDifal = new ui::SpeedButton(this, QStringLiteral("btnCalculaDifal"), p);
    btnCalculaDifal->SetCaption(QStringLiteral("Calcular"));
    btnCalculaDifal->SetBounds(8, 8, 90, 25);
    DB_BaseCalcUFTermino = campo(p, QStringLiteral("DB_BaseCalcUFTermino"), QStringLiteral("DIFAL_BASE_ICMS_DESTINO"),
                                 QStringLiteral("Base Calc. UF Término"), 8, 40, 170);
    DB_AliquotaUFTermino =
        campo(p, QStringLiteral("DB_AliquotaUFTermino"), QStringLiteral("DIFAL_ALIQUOTA_ICMS_DESTINO"),
              QStringLiteral("Alíquota UF Término"), 190, 40, 170);
    DB_AliquotaInterEstadual =
        campo(p, QStringLiteral("DB_AliquotaInterEstadual"), QStringLiteral("DIFAL_ALIQUOTA_INTERESTADUAL"),
              QStringLiteral("Alíquota InterEstadual"), 372, 40, 170);
    DB_AliquotaReducaoUFTermino =
        campo(p, QStringLiteral("DB_AliquotaReducaoUFTermino"), QStringLiteral("DIFAL_ALIQUOTA_REDUCAO_DESTINO"),
              QStringLiteral("Alíq. Redução UF Término"), 8, 84, 170);
    DB_PercentualPartilha =
        campo(p, QStringLiteral("DB_PercentualPartilha"), QStringLiteral("DIFAL_PERCENTUAL_PARTILHA"),
              QStringLiteral("Percentual Partilha"), 190, 84, 170);
    DB_PercentualCombatePobreza =
        campo(p, QStringLiteral("DB_PercentualCombatePobreza"), QStringLiteral("DIFAL_PERCENTUAL_POBREZA"),
              QStringLiteral("% Combate Pobreza"), 372, 84, 170);
    DB_ValorICMSInicio = campo(p, QStringLiteral("DB_ValorICMSInicio"), QStringLiteral("DIFAL_VALOR_ICMS_INICIO"),
                               QStringLiteral("Valor ICMS Início"), 8, 128, 170);
    DB_ValorICMSTermino = campo(p, QStringLiteral("DB_ValorICMSTermino"), QStringLiteral("DIFAL_VALOR_ICMS_DESTINO"),
                                QStringLiteral("Valor ICMS Término"), 190, 128, 170);
    DB_ValorCombatePobreza =
        campo(p, QStringLiteral("DB_ValorCombatePobreza"), QStringLiteral("DIFAL_VALOR_COMBATE_POBREZA"),
              QStringLiteral("Valor Combate Pobreza"), 372, 128, 170);

    // The list has no insert statement: items come from the return.
    B_Novo->SetVisible(false);
    // The other edits of the top panel are disabled, which makes the NCM the first one there that
    // can take the focus.
    FirstTabField = DBEdit1;

    // ---- Handlers ----
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        // Testing Enabled keeps F3 from opening a search that the mouse could not open either. The
        // button pointer is captured by value because the lambda's parameter is gone when the key
        // is pressed.
        e->OnKeyDown = [b](ui::Control&, int& key, unsigned) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    };
    f3(DBEdit25, b_situacao_ICMS);
    f3(DBEdit29, b_situacao_pis);
    f3(DBEdit15, b_natureza);
    b_situacao_ICMS->OnClick = [this](ui::Component&) { b_situacao_ICMSClick(); };
    b_situacao_pis->OnClick = [this](ui::Component&) { b_situacao_pisClick(); };
    b_natureza->OnClick = [this](ui::Component&) { b_naturezaClick(); };
    btnCalculaDifal->OnClick = [this](ui::Component&) { btnCalculaDifalClick(); };
    // Remembers the code on entry, so that DBEdit25Exit can tell a real change from merely tabbing
    // through. The PIS/COFINS edit below follows the same pattern.
    DBEdit25->OnEnter = [this](ui::Component&) {
        situacaoTributariaICMSAnterior = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    };
    DBEdit25->OnExit = [this](ui::Component&) { DBEdit25Exit(); };
    DBEdit29->OnEnter = [this](ui::Component&) {
        situacaoTributariaPISCOFINSAnterior = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
    };
    DBEdit29->OnExit = [this](ui::Component&) { DBEdit29Exit(); };
    DBEdit15->OnExit = [this](ui::Component&) { DBEdit15Exit(); };
    DBEdit30->OnExit = [this](ui::Component&) { DBEdit30Exit(); };
    DBEdit21->OnExit = [this](ui::Component&) { DBEdit21Exit(); };
    DBEditdiferido->OnExit = [this](ui::Component&) { DBEditdiferidoExit(); };
    DBEdit22->OnExit = [this](ui::Component&) { IcmsStExit(); };
    DBEdit41->OnExit = [this](ui::Component&) { IcmsStExit(); };
    // Taken on entry and compared in Edt_ValorIcmsDestacadoNfeExit, so leaving the edit untouched
    // starts no recalculation.
    Edt_ValorIcmsDestacadoNfe->OnEnter = [this](ui::Component&) {
        Valor_Icms_Destacado_Nfe_Old = NumeroOuZero(F("VALOR_ICMS_DESTACADO_NFE"));
    };
    Edt_ValorIcmsDestacadoNfe->OnExit = [this](ui::Component&) { Edt_ValorIcmsDestacadoNfeExit(); };
    // One method serves four edits: the first flag chooses PIS or COFINS, the second says whether
    // the base or the rate is being left. The second matters because a zero is handled differently
    // in each case.
    DBEdit31->OnExit = [this](ui::Component&) { PisCofinsExit(true, true); };
    DBEdit32->OnExit = [this](ui::Component&) { PisCofinsExit(true, false); };
    DBEdit6->OnExit = [this](ui::Component&) { PisCofinsExit(false, true); };
    DBEdit35->OnExit = [this](ui::Component&) { PisCofinsExit(false, false); };
    DB_ValorCombatePobreza->OnExit = [this](ui::Component&) { DB_ValorCombatePobrezaExit(); };
    Edt_ValorIPIDevolvido->OnExit = [this](ui::Component&) { Edt_ValorIPIDevolvidoExit(); };
    // The CanFocus test matters because focusing a control that cannot take it is an error in this
    // kind of form library.
    PageControl1->OnChange = [this](ui::Component&) {
        if (PageControl1->ActivePage() == TabDIFAL && DB_BaseCalcUFTermino->CanFocus()) DB_BaseCalcUFTermino->SetFocus();
    };
    // The monophasic edits recompute when their value changed.
    struct Instantaneo {
        // One row for each edit: the column to read and, as pointers to members, where the values
        // before and after editing are kept. This lets one pair of handlers serve three edits
        // without sharing their state.
        ui::DBEdit* edit;
        const char* campo;
        double TF_NotasFiscaisDevolucaoItensDetalhe::*antes;
        double TF_NotasFiscaisDevolucaoItensDetalhe::*depois;
        // When set, a value that is not above zero is remembered as 0. The destination share is
        // remembered exactly as stored.
        bool soPositivo;
    };
    for (const Instantaneo& s :
         {Instantaneo{BEdt_adRemICMSReten, "ADREMICMSRETEN", &TF_NotasFiscaisDevolucaoItensDetalhe::old_adRemICMSReten,
                      &TF_NotasFiscaisDevolucaoItensDetalhe::adRemICMSReten_New, true},
          Instantaneo{Edt_adRemICMSRet, "ADREMICMSRET", &TF_NotasFiscaisDevolucaoItensDetalhe::old_adRemICMSRet,
                      &TF_NotasFiscaisDevolucaoItensDetalhe::adRemICMSRet_New, true},
          Instantaneo{Edt_PercentualDestino, "PERCENTUAL_DESTINO",
                      &TF_NotasFiscaisDevolucaoItensDetalhe::PercentualDestino_Old,
                      &TF_NotasFiscaisDevolucaoItensDetalhe::PercentualDestino_New, false}}) {
        // s is captured by copy because the list and the loop variable end with the constructor,
        // while the handlers live as long as the edits.
        s.edit->OnEnter = [this, s](ui::Component&) {
            const double v = NumeroOuZero(F(s.campo));
            this->*s.antes = s.soPositivo && !(v > 0) ? 0.0 : v;
        };
        // The recalculation starts only when the two numbers differ: 1.25 left as 1.25 does
        // nothing, 1.25 changed to 1.30 calls CalculaIcmsMonofasico.
        s.edit->OnExit = [this, s](ui::Component&) {
            this->*s.depois = NumeroOuZero(F(s.campo));
            if (this->*s.depois != this->*s.antes) CalculaIcmsMonofasico();
        };
    }
    // Runs last, when the controls, their bindings and the handlers above are all in place.
    Create();
}

TF_NotasFiscaisDevolucaoItensDetalhe::~TF_NotasFiscaisDevolucaoItensDetalhe() {
    // The comparison keeps the destruction of one instance from clearing a pointer that already
    // refers to another.
    if (F_NotasFiscaisDevolucaoItensDetalhe == this) F_NotasFiscaisDevolucaoItensDetalhe = nullptr;
}

// ---- Helpers -------------------------------------------------------------------------------------------

data::Dataset& TF_NotasFiscaisDevolucaoItensDetalhe::Item() const { return *MainTable; }
// The note's own record belongs to the main note form, so F_NotasFiscais and its MainTable must
// exist whenever a handler here needs the supplier, the company or the entry date.
data::Dataset& TF_NotasFiscaisDevolucaoItensDetalhe::Nota() const { return *F_NotasFiscais->MainTable; }
data::Field* TF_NotasFiscaisDevolucaoItensDetalhe::F(const char* nome) const {
    return Item().FieldByName(QLatin1String(nome));
}
// MainTable is tested first because Item() dereferences it. Atribui and the calculations use this
// to leave a record alone while it is only being viewed.
bool TF_NotasFiscaisDevolucaoItensDetalhe::Editando() const {
    return MainTable && (Item().State() == data::dsEdit || Item().State() == data::dsInsert);
}
// Single entry point for most writes. An invalid or null variant clears the field, and anything
// else is stored. A value already present is skipped, so repeated calls do not touch the record or
// set off work that hangs on a change. Outside edit or insert state the write is dropped without a
// message, so callers must not assume that the field now holds the value.
void TF_NotasFiscaisDevolucaoItensDetalhe::Atribui(const char* campo, const QVariant& valor) {
    data::Field* f = F(campo);
    const bool nulo = !valor.isValid() || valor.isNull();
    if (nulo ? f->IsNull() : (!f->IsNull() && f->Value() == valor)) return;
    if (!Editando()) return;
    if (nulo)
        f->Clear();
    else
        f->SetValue(valor);
}
// Sets the enabled state and the colour together so that the two cannot disagree. CorBorda has no
// test of its own: it is what remains after CorMenu and CorFace.
void TF_NotasFiscaisDevolucaoItensDetalhe::Estado(ui::Control* c, bool habilitado, int corDesabilitada) {
    c->SetEnabled(habilitado);
    c->SetColor(habilitado ? ui::clWindow
                           : corDesabilitada == CorMenu ? ui::clMenu
                           : corDesabilitada == CorFace ? ui::clBtnFace
                                                        : ui::clInactiveBorder);
}
// Shows the message, returns the focus and leaves through Abort. Callers write no return after it
// and go on to use data that the check should have guaranteed, so it must not come back to them.
void TF_NotasFiscaisDevolucaoItensDetalhe::Recusa(const QString& texto, ui::Control* foco) {
    ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    if (foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

// Rounds with the database's own ROUND, so results agree with figures rounded in SQL; 33.3333 with
// 2 places gives 33.33. Each call is a query, which counts in CalculaDifalDevolucao, where one run
// makes several.
double TF_NotasFiscaisDevolucaoItensDetalhe::ArredondaValor(int casas, double valor) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT ROUND(:valor, :casas_decimais) VALOR FROM DUAL"));
    Q.ParamByName(QStringLiteral("valor"))->SetAsFloat(valor);
    Q.ParamByName(QStringLiteral("casas_decimais"))->SetAsInteger(casas);
    Q.Open();
    return Q.FieldByName(QStringLiteral("VALOR"))->AsFloat();
}

// A material may have several products; the ordering makes the lowest sequence win, so the answer
// is repeatable. Returns 0 when there is none.
double TF_NotasFiscaisDevolucaoItensDetalhe::SequencialProdutoMaterial(const QVariant& material) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :material "
                                   "ORDER BY SEQUENCIAL_PRODUTO"));
    Q.ParamByName(QStringLiteral("material"))->SetValue(material);
    Q.Open();
    return Q.IsEmpty() ? 0.0 : Q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsFloat();
}

// Returns the supplier's flag, with null and an unknown supplier both read as 0. Callers compare
// it with 1 before they let the highlighted ICMS affect the PIS/COFINS bases.
int TF_NotasFiscaisDevolucaoItensDetalhe::FornecedorComLiminar(const QVariant& fornecedor) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT NVL(LIMINAR_EXCLUIR_ICMS_BASE_PIS, 0) LIMINAR FROM VELDA_MAT.FORNECEDOR "
                                   "WHERE CODIGO_FORNECEDOR = :fornecedor"));
    Q.ParamByName(QStringLiteral("fornecedor"))->SetValue(fornecedor);
    Q.Open();
    return Q.IsEmpty() ? 0 : Q.FieldByName(QStringLiteral("LIMINAR"))->AsInteger();
}

// ---- Opening -------------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::FormShow(ui::Component& sender) {
    // Linked before the inherited FormShow, so the bound controls already have the item's dataset
    // when the base class does its opening work.
    DS_Item.SetDataSet(MainTable);
    TF_DetailGrid5::FormShow(sender);
    // 1.
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // Records the situation the item has on opening. Old_SituacaoTributariaIcms_015 keeps that
    // answer while the form is open, whereas V_TributacaoMonofasica is refreshed by
    // AplicaSituacoesTributarias.
    V_TributacaoMonofasica = SituacaoMonofasica(situacao);
    Old_SituacaoTributariaIcms_015 = situacao == QLatin1String("015");
    // Cleared so that fuel figures from a previously shown item cannot carry over. They are loaded
    // again further down only if the situation is monophasic.
    v_aliquota_adrem_icms = v_indice_mistura = 0;
    // 2.
    AplicaSituacoesTributarias(situacao, F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                               F("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 3.
    if (!DBEdit25->Text().trimmed().isEmpty())
        Atribui("DESCRICAO_SITUACAO_TRIBUTARIA",
                BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                                QStringLiteral("Codigo_Situacao_Tributaria"), F("SITUACAO_TRIBUTARIA_ICMS")->Value()));
    // 4.
    PageControl1->SetActivePage(TabICMS);
    // Done after the ICMS page becomes active, so the DIFAL page is not the current one when it
    // gets hidden.
    ConfiguraAbaDifal();
    configurarDief(F("OPERACAO")->AsString(), F("TIPO_NATUREZA")->AsString(), F("VALOR_ICMS_ST")->AsFloat());
    // 5.
    CkB_GeraEstornoDebito->SetVisible(Gera_Estorno_Debito_Indevido_Devolucao > 0 ||
                                      F("GERA_ESTORNO_DEBITO_INDEVIDO")->AsFloat() > 0);
    // 6.
    V_CodigoTipoTributacao = F("CODIGO_TIPO_TRIBUTACAO_ICMS")->AsInteger();
    // The type is read back from the record here, not taken from the lookup in step 2. While the
    // item is only being viewed, Atribui stores nothing, so the edit follows the type saved with
    // the item.
    HabilitaIcmsDestacado(V_CodigoTipoTributacao);
    // 7.
    old_adRemICMSReten = adRemICMSReten_New = NumeroOuZero(F("ADREMICMSRETEN"));
    // Old and new start equal, so simply opening the form does not look like an edit of these
    // rates.
    old_adRemICMSRet = adRemICMSRet_New = NumeroOuZero(F("ADREMICMSRET"));
    PercentualDestino_Old = PercentualDestino_New = NumeroOuZero(F("PERCENTUAL_DESTINO"));
    // 8.
    produtoMonofasico_ =
        TributacaoMonofasicaProduto(QStringLiteral("P"), SequencialProdutoMaterial(F("CODIGO_MATERIAL")->Value())) == 1;
    // The panel depends on the product, while the captions and enabled edits depend on the item's
    // situation. A monophasic product with an ordinary situation therefore shows the panel with
    // its edits disabled.
    ExibePainelMonofasico(produtoMonofasico_);
    // 9.
    if (V_TributacaoMonofasica)
        DadosCombustivelANP(Nota().FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime(),
                            F("CODIGO_MATERIAL")->Value(), v_aliquota_adrem_icms, v_indice_mistura);
}

// The DIEF operation applies to CFOPs of type 'DE'. For other types the combo is disabled and the
// stored choice cleared before the list is reloaded. It runs on opening and after a CFOP is
// accepted, since operation, type and ST value are what filter the list.
void TF_NotasFiscaisDevolucaoItensDetalhe::configurarDief(const QString& p_operacao, const QString& p_localOperacao,
                                                          double p_valorImposto) {
    // 1.
    const bool dentro = p_localOperacao == QLatin1String("DE");
    lkpcb_Dief->SetEnabled(dentro);
    // The dataset is tested because Atribui reads the field before it checks the edit state. An
    // invalid QVariant means null here.
    if (!dentro && MainTable && Item().Active()) Atribui("OPERACAO_ST_DIEF", QVariant());
    // 2.
    qryDief.Close();
    qryDief.ParamByName(QStringLiteral("p_operacao"))->SetAsString(p_operacao);
    qryDief.ParamByName(QStringLiteral("p_tipo"))->SetAsString(p_localOperacao);
    qryDief.ParamByName(QStringLiteral("p_valor"))->SetAsFloat(p_valorImposto);
    qryDief.Open();
}

// Brings the item into line with its situations: looks up the ICMS flags, sets deferral, rate,
// reduction and ST edits, does the same for PIS/COFINS, then rebuilds the bases. A code that is
// not found leaves all flags at 0, so the item is treated as untaxed and its rate, reduction and
// ICMS value become zero. It is also called when only the highlighted ICMS or the poverty fund
// changed, so it must stay repeatable.
void TF_NotasFiscaisDevolucaoItensDetalhe::AplicaSituacoesTributarias(const QString& situacaoIcms, const QString&,
                                                                      const QString& situacaoPisCofins) {
    // 1.
    int tipo = 0, tipoReducao = 0, diferimento = 0, st = 0;
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO, DIFERIMENTO, SUBSTITUICAO_TRIBUTARIA\n"
            "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
        Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacaoIcms);
        Q.Open();
        if (!Q.IsEmpty()) {
            tipo = Q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
            tipoReducao = Q.FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"))->AsInteger();
            diferimento = Q.FieldByName(QStringLiteral("DIFERIMENTO"))->AsInteger();
            st = Q.FieldByName(QStringLiteral("SUBSTITUICAO_TRIBUTARIA"))->AsInteger();
        }
    }
    // 2.
    if (diferimento != 1) {
        // Without deferral the percentage must be 0, because CalculaValorIcms multiplies by (1 -
        // percentage / 100); a leftover 40 would cut the tax to 60 %.
        Atribui("ICMS_DIFERIDO", 0.0);
        Estado(DBEditdiferido, false, CorMenu);
    } else {
        Estado(DBEditdiferido, true, CorMenu);
    }
    // 3.
    Atribui("CODIGO_TIPO_TRIBUTACAO_ICMS", tipo);
    // Kept in the member as well as in the column: AtualizaIcmsDestacado reads the member,
    // DBEdit30Exit the column.
    V_CodigoTipoTributacao = tipo;
    V_TributacaoMonofasica = SituacaoMonofasica(situacaoIcms);
    // 4.
    int tipoPis = 0;
    {
        // A code missing from the table leaves tipoPis at 0, which counts as not taxed.
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                                       " WHERE CODIGO_SITUACAO_PIS_COFINS = :situacao"));
        Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacaoPisCofins);
        Q.Open();
        if (!Q.IsEmpty()) tipoPis = Q.FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    }
    // Types 1 and 3 open both rates. For any other type the rates and values are zeroed, but the
    // two bases are left for RecalculaBasesPisCofins to decide.
    const bool pisTributado = tipoPis == 1 || tipoPis == 3;
    for (ui::DBEdit* e : {DBEdit32, DBEdit35}) Estado(e, pisTributado, CorFace);
    if (!pisTributado)
        for (const char* c : {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            Atribui(c, 0.0);
    // 5.
    if (tipo == 1) {
        // Type 1 is the taxed case: the rate is open, and the reduction only if the situation has
        // a reduction type. Otherwise the reduction is zeroed so that an old percentage does not
        // lower the base.
        Estado(DBEdit21, true, CorBorda);
        Estado(DBEdit30, tipoReducao != 0, CorBorda);
        if (tipoReducao == 0) Atribui("REDUCAO_BASE_ICMS", 0.0);
    } else {
        // Not taxed: rate, reduction and value go to zero together. BASE_CALCULO_ICMS is not
        // touched here.
        Estado(DBEdit21, false, CorBorda);
        Estado(DBEdit30, false, CorBorda);
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "REDUCAO_BASE_ICMS", "VALOR_ICMS_NFE"}) Atribui(c, 0.0);
    }
    // 6.
    ui::Control* const controlesSt[] = {cxDBRadioGroup1, DBEdit22, DBEdit23, DBEdit41};
    // The ST edits open only if the situation has ST and the ICMS itself is type 1. With st = 1
    // and tipo = 2 they stay disabled. Neither branch clears the ST amounts already stored.
    if (st != 1) {
        for (ui::Control* c : controlesSt) Estado(c, false, CorBorda);
    } else {
        // The ST modality starts from the item's own ICMS modality when it is null; a choice
        // already made is kept.
        if (F("MODALIDADE_ICMS_ST")->IsNull()) Atribui("MODALIDADE_ICMS_ST", F("MODALIDADE_ICMS")->Value());
        for (ui::Control* c : controlesSt) Estado(c, tipo == 1, CorBorda);
    }
    // 7.
    RecalculaBasesPisCofins();
}

// Shows the DIFAL page for CFOPs that begin with 6 (to another state) or 7 (abroad). 6202 shows
// it, 5202 or an empty CFOP hides it.
void TF_NotasFiscaisDevolucaoItensDetalhe::ConfiguraAbaDifal() {
    const QString cfop = F("CODIGO_NATUREZA_DEVOLUCAO")->AsString().trimmed();
    const bool interestadual = cfop.startsWith(QLatin1Char('6')) || cfop.startsWith(QLatin1Char('7'));
    TabDIFAL->SetEnabled(interestadual);
    TabDIFAL->SetTabVisible(interestadual);
}

// ---- ICMS destacado and PIS/COFINS ---------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::HabilitaIcmsDestacado(int tipoTributacao) {
    // With type 1 the highlighted ICMS is copied from the calculated value, so typing is closed.
    // With other types the calculated value is zero and the user may enter what the note
    // highlights.
    const bool habilitado = tipoTributacao != 1;
    Estado(Edt_ValorIcmsDestacadoNfe, habilitado, CorMenu);
    Edt_ValorIcmsDestacadoNfe->SetReadOnly(!habilitado);
}

// Copies the calculated ICMS into the highlighted one, then reapplies the situations. The order
// matters: the reapplication ends in RecalculaBasesPisCofins, which deducts the highlighted value
// and would otherwise use the old one. For monophasic items and types other than 1, the
// highlighted value stays as it is.
void TF_NotasFiscaisDevolucaoItensDetalhe::AtualizaIcmsDestacado() {
    if (V_CodigoTipoTributacao == 1 && !V_TributacaoMonofasica)
        Atribui("VALOR_ICMS_DESTACADO_NFE", F("VALOR_ICMS_NFE")->Value());
    AplicaSituacoesTributarias(F("SITUACAO_TRIBUTARIA_ICMS")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                               F("SITUACAO_TRIBUTARIA_PIS")->AsString());
}

// Goes through AplicaSituacoesTributarias because that is the path that ends in the new PIS/COFINS
// bases.
void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_ValorIcmsDestacadoNfeExit() {
    Valor_Icms_Destacado_Nfe_New = NumeroOuZero(F("VALOR_ICMS_DESTACADO_NFE"));
    if (Valor_Icms_Destacado_Nfe_New != Valor_Icms_Destacado_Nfe_Old)
        AplicaSituacoesTributarias(F("SITUACAO_TRIBUTARIA_ICMS")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                                   F("SITUACAO_TRIBUTARIA_PIS")->AsString());
}

// Rebuilds both bases from the ICMS base, less what the rules deduct. It acts only for suppliers
// whose flag is 1; for the others, bases typed by the user stay. For flagged suppliers it replaces
// whatever the base columns held.
void TF_NotasFiscaisDevolucaoItensDetalhe::RecalculaBasesPisCofins() {
    if (FornecedorComLiminar(Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()) != 1) return;
    // 1.
    int icmsPis = 0, icmsCofins = 0, fecpPis = 0, fecpCofins = 0;
    {
        data::Query Q(&Data_Base());
        // A PIS/COFINS situation with an exception of its own takes precedence over the company's
        // settings. The NOT EXISTS shuts out the company row in that case, so the two sources are
        // not mixed. If neither gives a row, all flags stay 0 and the base equals the ICMS base.
        Q.SQL().SetText(QStringLiteral(
            "SELECT NVL(DEDUZ_ICMS_BASE_PIS, 0) ICMS_PIS, NVL(DEDUZ_ICMS_BASE_COFINS, 0) ICMS_COFINS,\n"
            "       NVL(DEDUZ_FECP_BASE_PIS, 0) FECP_PIS, NVL(DEDUZ_FECP_BASE_COFINS, 0) FECP_COFINS\n"
            "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
            " WHERE CODIGO_SITUACAO_PIS_COFINS = :situacao AND POSSUI_EXCECAO_BASE_PIS_COFINS = 1\n"
            "UNION ALL\n"
            "SELECT NVL(DEDUZ_ICMS_PIS, 0), NVL(DEDUZ_ICMS_COFINS, 0), NVL(DEDUZ_FECP_BASE_PIS, 0),\n"
            "       NVL(DEDUZ_FECP_BASE_COFINS, 0)\n"
            "  FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
            "                    WHERE CODIGO_SITUACAO_PIS_COFINS = :situacao AND POSSUI_EXCECAO_BASE_PIS_COFINS = 1)"));
        // The key is the column that DBEdit29Exit keeps equal to the accepted PIS situation, so a
        // newly typed code is taken into account.
        Q.ParamByName(QStringLiteral("situacao"))->SetAsString(F("ST_NOTA_ENTRADA_PIS_COFINS")->AsString());
        Q.ParamByName(QStringLiteral("empresa"))->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        Q.Open();
        if (!Q.IsEmpty()) {
            icmsPis = Q.FieldByName(QStringLiteral("ICMS_PIS"))->AsInteger();
            icmsCofins = Q.FieldByName(QStringLiteral("ICMS_COFINS"))->AsInteger();
            fecpPis = Q.FieldByName(QStringLiteral("FECP_PIS"))->AsInteger();
            fecpCofins = Q.FieldByName(QStringLiteral("FECP_COFINS"))->AsInteger();
        }
    }
    // 2. and 3.
    const double baseIcms = F("BASE_CALCULO_ICMS")->AsFloat();
    const double destacado = F("VALOR_ICMS_DESTACADO_NFE")->AsFloat();
    const double fcp = F("DIFAL_VALOR_COMBATE_POBREZA")->AsFloat();
    // Works out one tax. With an ICMS base of 1000, highlighted ICMS 180, fund 20 and both
    // deductions on, the base is 1000 - 180 - 20 = 800; at 1.65 % the value is 13.20.
    auto base = [&](const char* campoBase, const char* campoAliquota, const char* campoValor, int deduzIcms,
                    int deduzFecp) {
        double b = baseIcms;
        if (deduzIcms == 1) b = hostdb::decimal::sub(b, destacado);
        if (deduzFecp == 1) b = hostdb::decimal::sub(b, fcp);
        // Deductions larger than the ICMS base give a base of 0, not a negative one.
        if (b < 0) b = 0;
        Atribui(campoBase, b);
        const double aliquota = F(campoAliquota)->AsFloat();
        // With no base or no rate the value column is left unchanged; for untaxed situations
        // AplicaSituacoesTributarias has already zeroed it.
        if (b > 0 && aliquota > 0) Atribui(campoValor, b * aliquota / 100);
    };
    base("BASE_CALCULO_PIS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE", icmsPis, fecpPis);
    base("BASE_CALCULO_COFINS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", icmsCofins, fecpCofins);
}

// Value is base times rate: 500 at 7.6 % gives 38.00. Leaving the rate writes the product even
// when it is 0, so clearing the rate clears the tax. Leaving the base writes it only when both are
// positive, so an emptied base keeps the previous value.
void TF_NotasFiscaisDevolucaoItensDetalhe::PisCofinsExit(bool pis, bool saiBase) {
    const char* campoBase = pis ? "BASE_CALCULO_PIS" : "BASE_CALCULO_COFINS";
    const char* campoAliquota = pis ? "ALIQUOTA_PERCENTUAL_PIS" : "ALIQUOTA_PERCENTUAL_COFINS";
    const double b = F(campoBase)->AsFloat(), aliquota = F(campoAliquota)->AsFloat();
    if (!saiBase || (b > 0 && aliquota > 0)) Atribui(pis ? "VALOR_PIS_NFE" : "VALOR_COFINS_NFE", b * aliquota / 100);
    // With a highlighted ICMS, a flagged supplier's base follows the deduction rules, so a base
    // just typed may be replaced at once.
    if (F("VALOR_ICMS_DESTACADO_NFE")->AsFloat() > 0) RecalculaBasesPisCofins();
}

// The fund value is one of the possible deductions from the PIS/COFINS bases, so they are rebuilt
// when it may have changed. Both tests must hold, otherwise the database work is skipped.
void TF_NotasFiscaisDevolucaoItensDetalhe::DB_ValorCombatePobrezaExit() {
    if (FornecedorComLiminar(Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()) == 1 &&
        F("VALOR_ICMS_DESTACADO_NFE")->AsFloat() > 0)
        AplicaSituacoesTributarias(F("SITUACAO_TRIBUTARIA_ICMS")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                                   F("SITUACAO_TRIBUTARIA_PIS")->AsString());
}

// ---- Situations and CFOP -------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit25Exit() {
    // The order of the steps matters: the code is checked for existence, then the monophasic
    // switch is checked against the old flag, and only then does AplicaSituacoesTributarias
    // overwrite that flag. The ICMS base is recalculated after that because it uses the newly
    // stored type and rates.
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // Also ends the second run that occurs when the search button has already processed the code
    // and the user then leaves the edit.
    if (situacao == situacaoTributariaICMSAnterior) return;
    // 1.
    if (Editando()) {
        const QString descricao =
            BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Situacao_Tributaria"), F("SITUACAO_TRIBUTARIA_ICMS")->Value())
                .toString();
        Atribui("DESCRICAO_SITUACAO_TRIBUTARIA", descricao);
        // An empty description means the code is not in the table. Recusa leaves the method here,
        // so the situations below are not applied with an unknown code.
        if (descricao.isEmpty()) Recusa(QStringLiteral("É necessário informar a situação tributária do ICMS!"), DBEdit25);
    }
    // 2.
    if (!ValidaTrocaSituacaoMonofasica()) return;
    // 3.
    AplicaSituacoesTributarias(situacao, F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                               F("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 4.
    DBEdit30Exit();
    // 5.
    if (V_TributacaoMonofasica) {
        // Filling comes before calculating, since the calculation works on the rates and
        // reductions held in the item's columns.
        PreencheCamposMonofasicos();
        CalculaIcmsMonofasico();
    } else {
        // This copy has no condition, so a highlighted value typed under the previous situation is
        // replaced even where AtualizaIcmsDestacado would not copy. HabilitaIcmsDestacado comes
        // last because it needs the type that the reapplication has just set.
        Atribui("VALOR_ICMS_DESTACADO_NFE", F("VALOR_ICMS_NFE")->Value());
        AtualizaIcmsDestacado();
        HabilitaIcmsDestacado(V_CodigoTipoTributacao);
    }
    // Moved forward only after everything has succeeded. A refused code leaves the old value here,
    // so the next exit checks it again.
    situacaoTributariaICMSAnterior = situacao;
}

// An emptied edit is accepted without a check. Otherwise the code must exist: its description is
// stored, and the situation is then applied to rates and bases.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit29Exit() {
    const QString situacao = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
    if (situacao == situacaoTributariaPISCOFINSAnterior || DBEdit29->Text().trimmed().isEmpty()) return;
    const QVariant descricao =
        BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria_pis_cofins"), QStringLiteral("Descricao"),
                        QStringLiteral("Codigo_Situacao_pis_cofins"), situacao);
    // A lookup without a result clears both the PIS and the COFINS situation, so the rejected code
    // does not remain in the record, and Abort stops the exit.
    if (descricao.isNull() || !descricao.isValid()) {
        ui::MessageDlg(QStringLiteral("Situação Tributária Inválida."), ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        Atribui("SITUACAO_TRIBUTARIA_PIS", QVariant());
        Atribui("SITUACAO_TRIBUTARIA_COFINS", QVariant());
        if (DBEdit29->CanFocus()) DBEdit29->SetFocus();
        rtl::Abort();
    }
    Atribui("DESCRICAO_SITUACAO_PIS", descricao);
    // RecalculaBasesPisCofins looks for exceptions through this column, so it must be written
    // before the situations are applied below.
    Atribui("ST_NOTA_ENTRADA_PIS_COFINS", situacao);
    situacaoTributariaPISCOFINSAnterior = situacao;
    AplicaSituacoesTributarias(F("SITUACAO_TRIBUTARIA_ICMS")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                               situacao);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit15Exit() {
    // The destructor updates the DIFAL page on every way out: the early return, a refusal through
    // Recusa and the normal end. As it may run while an exception is passing, ConfiguraAbaDifal
    // must not throw.
    struct Fim {
        TF_NotasFiscaisDevolucaoItensDetalhe* f;
        ~Fim() { f->ConfiguraAbaDifal(); }
    } fim{this};
    if (!Editando() || DBEdit15->Text().trimmed().isEmpty()) return;
    // 1.
    F_NotasFiscaisDetalhe->Q_UF.Close();
    // The query belongs to the note detail and is shared with b_naturezaClick. It is closed and
    // reopened with this item's note, so the state compared below is the current one.
    F_NotasFiscaisDetalhe->Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    F_NotasFiscaisDetalhe->Q_UF.Open();
    const QString uf = F_NotasFiscaisDetalhe->Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    // 2.
    data::Query Q(&Data_Base());
    // The filter on 'S' makes an entry CFOP count as nonexistent, even though the code is in the
    // table.
    Q.SQL().SetText(QStringLiteral("SELECT OPERACAO, TIPO_NATUREZA, NOME FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                   " WHERE CODIGO_NATUREZA_OPERACAO = :codigo AND OPERACAO = 'S'"));
    Q.Tag = 6752;
    Q.ParamByName(QStringLiteral("codigo"))->SetValue(F("CODIGO_NATUREZA_DEVOLUCAO")->Value());
    Q.Open();
    if (Q.IsEmpty()) Recusa(QStringLiteral("Natureza de Operação inexistente !"), DBEdit15);
    const QString tipo = Q.FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
    // 3.
    if (F_NotasFiscaisDetalhe->valida_cfop == 1) {
        // Three exclusive cases: same state needs 'DE', customer 'EX' needs 'EI', any other state
        // needs 'FE'. With the company in SP and the customer in RJ, a 'DE' code is refused by the
        // last test.
        const QString ufEmpresa = Nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
        if (ufEmpresa == uf && tipo != QLatin1String("DE"))
            Recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"),
                   DBEdit15);
        if (uf == QLatin1String("EX") && tipo != QLatin1String("EI"))
            Recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"),
                   DBEdit15);
        // 'EX' also differs from the company's state, so it is excluded here; otherwise a correct
        // 'EI' code would be refused as not being out of state.
        if (ufEmpresa != uf && tipo != QLatin1String("FE") && uf != QLatin1String("EX"))
            Recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"), DBEdit15);
    }
    // 4.
    Atribui("DESCRICAO_NATUREZA_OPERACAO", Q.FieldByName(QStringLiteral("NOME"))->Value());
    // The CFOP type decides which DIEF operations are on offer, so the list is rebuilt once the
    // code has passed all the checks.
    configurarDief(Q.FieldByName(QStringLiteral("OPERACAO"))->AsString(), tipo, F("VALOR_ICMS_ST")->AsFloat());
}

// ---- ICMS values ---------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::CalculaValorIcms() {
    // Value is base times rate, less the deferred share. For a supplier whose flag is 1, the
    // highlighted ICMS and then the PIS/COFINS bases are refreshed as well, because they deduct
    // this value.
    if (!Editando()) return;
    // 1. Kept unrounded: the note's summary is regenerated from the items.
    double valor = F("ALIQUOTA_ICMS_NFE")->AsFloat() * F("BASE_CALCULO_ICMS")->AsFloat() / 100;
    // Base 1000 at 18 % gives 180; a deferral of 40 % leaves 0.6 * 180 = 108. A deferral of 0
    // changes nothing.
    valor = (1 - F("ICMS_DIFERIDO")->AsFloat() / 100) * valor;
    Atribui("VALOR_ICMS_NFE", valor);
    // 2.
    if (FornecedorComLiminar(Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()) == 1)
        AtualizaIcmsDestacado();
}

// For monophasic items this same edit holds an amount per unit, not a percentage, so the
// base-times-rate formula must not be applied to it.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit21Exit() {
    if (V_TributacaoMonofasica)
        CalculaIcmsMonofasico();
    else
        CalculaValorIcms();
}

// In the monophasic case the new deferral is first passed through the fill, which hands it to the
// shared rules, and DBEdit21Exit then takes its monophasic branch.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEditdiferidoExit() {
    if (V_TributacaoMonofasica) {
        PreencheCamposMonofasicos();
        DBEdit21Exit();
    } else {
        CalculaValorIcms();
    }
}

// Recalculates the ICMS base and value after a new reduction or situation. It needs the note
// detail form, whose CalculoIcms does the work, and an item in edit state.
void TF_NotasFiscaisDevolucaoItensDetalhe::DBEdit30Exit() {
    if (!Editando() || !F_NotasFiscaisDetalhe) return;
    data::Dataset& nota = Nota();
    // v carries the item's present figures into CalculoIcms and the results back. Of these, only
    // the base and the ICMS value are stored afterwards.
    TF_NotasFiscaisDetalhe::ValoresIcms v;
    v.p_valor_icms_nfe = F("VALOR_ICMS_NFE")->AsFloat();
    v.p_despesas_acessorias_item = F("DESPESAS_ACESSORIAS")->AsFloat();
    v.p_valor_desconto = 0;
    v.p_base_calculo_icms = F("BASE_CALCULO_ICMS")->AsFloat();
    v.p_reducao_icms = F("REDUCAO_BASE_ICMS")->AsFloat();
    v.p_aliquota_icms = F("ALIQUOTA_ICMS_NFE")->AsFloat();
    // Most arguments are positional numbers, so their order must be kept: note figures and item
    // figures alternate. IPI is passed only when the item's flag is 1; otherwise it counts as 0.
    F_NotasFiscaisDetalhe->CalculoIcms(
        nota.FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), F("VALOR_TOTAL")->AsFloat(),
        nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat(),
        nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat(), F("VALOR_FRETE")->AsFloat(),
        F("DESTACA_IPI_BASE_CALCULO_ICMS")->AsInteger() == 1 ? F("VALOR_IPI_NFE")->AsFloat() : 0.0,
        F("CODIGO_TIPO_TRIBUTACAO_ICMS")->AsInteger(), true, true, v);
    // A monophasic item has a quantity as its base, so the amounts just calculated are not stored;
    // its columns are filled from the fuel data instead.
    if (V_TributacaoMonofasica) {
        PreencheCamposMonofasicos();
        return;
    }
    Atribui("BASE_CALCULO_ICMS", v.p_base_calculo_icms);
    Atribui("VALOR_ICMS_NFE", v.p_valor_icms_nfe);
}

void TF_NotasFiscaisDevolucaoItensDetalhe::IcmsStExit() {
    // ST is the tax on the ST base less the item's own ICMS: 1400 at 18 % is 252, less 180 leaves
    // 72. With no rate, the stored value is kept.
    const double aliquota = F("ALIQUOTA_ICMS_ST")->AsFloat();
    if (aliquota > 0)
        // The note detail refreshes the DIEF list when the value changes.
        Atribui("VALOR_ICMS_ST", F("BASE_CALCULO_ICMS_ST")->AsFloat() * aliquota / 100 - F("VALOR_ICMS_NFE")->AsFloat());
}

// ---- Returned IPI --------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::Edt_ValorIPIDevolvidoExit() {
    // Keeps the percentage in line with the returned IPI. An IPI of 0 also sets the percentage to
    // 0; a positive IPI calculates it only when it is missing, so an existing percentage is not
    // replaced.
    const double ipi = NumeroOuZero(F("VALOR_IPI_DEVOLVIDO"));
    const double percentual = NumeroOuZero(F("PERC_MERCADORIA_DEVOLVIDA"));
    if (ipi == 0) {
        if (percentual > 0) Atribui("PERC_MERCADORIA_DEVOLVIDA", 0.0);
    } else if (ipi > 0 && percentual == 0) {
        CalculaPercentualMercadoriaDevolvida();
    }
}

// The percentage is the returned quantity over the quantity of the entry: 25 out of 200 gives
// 12.50. It is left unchanged if either quantity or the IPI value is not positive.
void TF_NotasFiscaisDevolucaoItensDetalhe::CalculaPercentualMercadoriaDevolvida() {
    // 1.
    data::Query Q(&Data_Base());
    // If the material occurs more than once in the entry note, the ordering picks the item with
    // the lowest sequence. The quantities are not added up.
    Q.SQL().SetText(QStringLiteral(
        "SELECT NVL(I.QUANTIDADE, 0) QUANTIDADE FROM VELDA_MAT.ITEM_ENTRADA I\n"
        "  JOIN VELDA_MAT.ENTRADA_NOTA_DEVOLUCAO E ON E.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE I.CODIGO_MATERIAL = :material AND E.ID_ENTRADA_NOTA_DEVOLUCAO = :entrada\n"
        " ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));
    Q.ParamByName(QStringLiteral("material"))->SetValue(F("CODIGO_MATERIAL")->Value());
    Q.ParamByName(QStringLiteral("entrada"))->SetValue(F("ID_ENTRADA_NOTA_DEVOLUCAO")->Value());
    Q.Open();
    const double quantidade = Q.IsEmpty() ? 0.0 : Q.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat();
    // 2.
    const double digitada = F("QUANTIDADE_DIGITADA")->AsFloat();
    // The test on quantidade also keeps the division from running with zero when no entry item was
    // found.
    if (quantidade > 0 && digitada > 0 && F("VALOR_IPI_DEVOLVIDO")->AsFloat() > 0)
        Atribui("PERC_MERCADORIA_DEVOLVIDA", ArredondaValor(2, digitada / quantidade * 100));
}

// ---- DIFAL ---------------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::btnCalculaDifalClick() {
    // Asks first only if one of the three results is already positive, since the calculation
    // replaces them. On a first calculation there is nothing to lose, so no question appears.
    if (!(F("DIFAL_VALOR_ICMS_INICIO")->AsFloat() > 0) && !(F("DIFAL_VALOR_ICMS_DESTINO")->AsFloat() > 0) &&
        !(F("DIFAL_VALOR_COMBATE_POBREZA")->AsFloat() > 0)) {
        CalculaDifalDevolucao();
    } else if (ui::MessageBox(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                              QString(), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES) {
        CalculaDifalDevolucao();
    }
    // The calculation may have changed the fund value, which can be deducted from the PIS/COFINS
    // bases, so they are refreshed for flagged suppliers.
    if (FornecedorComLiminar(Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value()) == 1 &&
        F("VALOR_ICMS_DESTACADO_NFE")->AsFloat() > 0)
        AplicaSituacoesTributarias(F("SITUACAO_TRIBUTARIA_ICMS")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(),
                                   F("SITUACAO_TRIBUTARIA_PIS")->AsString());
}

// Settles the calculation form, fills in default percentages, requires both rates, then splits the
// difference between destination, origin and poverty fund. Form 'U' works on the base as given;
// any other form may rebuild the base with the tax inside it. Amounts are rounded to two places at
// each step, so reordering the steps can shift cents.
void TF_NotasFiscaisDevolucaoItensDetalhe::CalculaDifalDevolucao() {
    if (!Editando()) return;
    data::Dataset& nota = Nota();
    auto N = [&nota](const char* c) { return nota.FieldByName(QLatin1String(c)); };
    // 1.
    QString forma = F("FORMA_CALCULO_DIFAL")->AsString().trimmed();
    // A form already stored in the item is kept. Only an empty one is derived from the situation,
    // the two states, the supplier, the material, the CFOP and the entry date.
    if (forma.isEmpty())
        forma = RetornaFormaCalculoDifal(
            F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), N("UF_CLIENTE_FORNECEDOR")->AsString(),
            N("UF_EMPRESA")->AsString(), NumeroOuZero(N("CODIGO_FORNECEDOR")), NumeroOuZero(F("CODIGO_MATERIAL")),
            NumeroOuZero(N("SEQUENCIAL_CATEGORIA_ENTRADA")), NumeroOuZero(N("NATUREZA_ESTABELECIMENTO")),
            NumeroOuZero(N("ENQUADRAMENTO")), NumeroOuZero(F("ID_CLASSIFICACAO_FISCAL")),
            NumeroOuZero(F("CODIGO_NATUREZA_OPERACAO")), N("DATA_ENTRADA")->AsDateTime());
    // Stores the form on each way out, including the return for an item without goods value. It
    // holds forma by reference, so a later change to 'N' is what gets saved. It is declared after
    // forma and is therefore destroyed before it.
    struct Grava {
        TF_NotasFiscaisDevolucaoItensDetalhe* f;
        QString& forma;
        bool ativo = true;
        ~Grava() {
            if (ativo) f->Atribui("FORMA_CALCULO_DIFAL", forma.isEmpty() ? QVariant() : QVariant(forma));
        }
    } grava{this, forma};
    // V reads the field at the moment of the call, so a read after an Atribui sees the new value;
    // the steps below depend on that for the DIFAL base.
    auto V = [this](const char* c) { return F(c)->AsFloat(); };
    auto R2 = [this](double v) { return ArredondaValor(2, v); };
    // 2.
    if (!(V("DIFAL_PERCENTUAL_PARTILHA") > 0)) Atribui("DIFAL_PERCENTUAL_PARTILHA", 100.0);
    // The share set just above defaults to 100, which gives the destination everything: of 50, the
    // origin gets 0. Here a null or negative fund percentage is stored as a plain 0.
    if (!(V("DIFAL_PERCENTUAL_POBREZA") > 0)) Atribui("DIFAL_PERCENTUAL_POBREZA", 0.0);
    auto zeraValores = [this] {
        for (const char* c : {"DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA"})
            Atribui(c, 0.0);
    };
    // 3.
    const double Ad = V("DIFAL_ALIQUOTA_ICMS_DESTINO"), Ai = V("DIFAL_ALIQUOTA_INTERESTADUAL");
    // Without both rates there is no difference to calculate: the three amounts are zeroed and the
    // item is marked 'N'.
    if (!(Ad > 0) || !(Ai > 0)) {
        zeraValores();
        // Switches the guard off, otherwise its destructor would write the earlier form over the
        // 'N' stored on the next line.
        grava.ativo = false;
        Atribui("FORMA_CALCULO_DIFAL", QStringLiteral("N"));
        return;
    }
    // 4.
    if (!(V("VALOR_MERCADORIA") > 0)) return;
    // 5.
    const double B = V("BASE_CALCULO_ICMS"), P = V("DIFAL_PERCENTUAL_PARTILHA"), Fp = V("DIFAL_PERCENTUAL_POBREZA"),
                 R = V("DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    const double diferencial = CalculaDiferencialAliquota(Ad, Ai);
    const double base = CalculaBaseDifal(forma, B, diferencial, Ai, Ad, 0, 0);
    double valor = CalculaValorDifal(forma, B, base, diferencial, Ad, Ai);
    // The tax at the interstate rate, which is taken off the destination's tax: 1000 at 12 % gives
    // 120.
    const double O = R2(B * Ai / 100);
    if (forma == QLatin1String("U")) {
        // 6.
        Atribui("DIFAL_BASE_ICMS_DESTINO", base);
        // A reduction replaces the helper's result. With base 1000, reduction 10, destination rate
        // 18 and 120 already due, r is 900 and the value is 162 - 120 = 42.
        if (R > 0) {
            const double r = R2(base - base * R / 100);
            valor = R2(Ad / 100 * r) - O;
        }
        // The destination gets P percent and the origin the rest: a value of 42 with P = 60 gives
        // 25.20 and 16.80.
        Atribui("DIFAL_VALOR_ICMS_DESTINO", R2(P / 100 * valor));
        Atribui("DIFAL_VALOR_ICMS_INICIO", R2((100 - P) / 100 * valor));
        // Uses the DIFAL base written a few lines above. Here the fund is an extra amount and is
        // not taken out of the shared value.
        Atribui("DIFAL_VALOR_COMBATE_POBREZA", Fp <= 0 ? 0.0 : R2(Fp / 100 * V("DIFAL_BASE_ICMS_DESTINO")));
        return;
    }
    // 7. A destination rate of 100 % or more leaves no base to rebuild.
    if (Ad >= 100) {
        // forma is changed, not the field: the guard still holds a reference to it and writes 'N'
        // on return.
        zeraValores();
        forma = QStringLiteral("N");
        return;
    }
    // With neither reduction nor fund, the base and value given by the helpers stand. Otherwise
    // both are rebuilt below.
    if (R <= 0 && Fp <= 0) {
        Atribui("DIFAL_BASE_ICMS_DESTINO", base);
    } else {
        // Takes out the interstate tax and puts the destination's tax inside the base. With B
        // 1000, O 120, rate 18 and fund 2: r = 880, k = 0.20, base = 880 / 0.80 = 1100, and the
        // value is 220 - 120 = 100.
        double r = R2(B - O);
        if (R > 0) r = R2(r - r * R / 100);
        double k = (Ad + Fp) / 100;
        // Rate and fund together may reach 100 %, which would make the divisor zero or negative. A
        // rate of 99 with a fund of 2 therefore falls back to k = 0.99.
        if (k >= 1 && Ad < 100) k = Ad / 100;
        Atribui("DIFAL_BASE_ICMS_DESTINO", R2(r / (1 - k)));
        valor = R2(V("DIFAL_BASE_ICMS_DESTINO") * k) - O;
    }
    // The fund is charged on the item's ICMS base, not on the rebuilt one: 2 % of 1000 gives 20 in
    // the example above.
    const double fcp = Fp <= 0 ? 0.0 : R2(Fp / 100 * B);
    Atribui("DIFAL_VALOR_COMBATE_POBREZA", fcp);
    const double destino = R2((valor - fcp) * P / 100);
    Atribui("DIFAL_VALOR_ICMS_DESTINO", destino);
    // The origin gets the remainder, not a rounding of its own, so the three parts add up to the
    // value. From 100 with a fund of 20 and P = 60: destination 48, origin 32.
    Atribui("DIFAL_VALOR_ICMS_INICIO", R2(valor - fcp - destino));
}

// ---- Monophasic ICMS -----------------------------------------------------------------------------------

bool TF_NotasFiscaisDevolucaoItensDetalhe::ValidaTrocaSituacaoMonofasica() {
    // V_TributacaoMonofasica must still describe the situation before the change, so this has to
    // run before AplicaSituacoesTributarias. The shared rule returns the text of the refusal, and
    // an empty text means the change is accepted.
    const QString recusa = RecusaTrocaSituacaoMonofasica(V_TributacaoMonofasica, Old_SituacaoTributariaIcms_015,
                                                         F("SITUACAO_TRIBUTARIA_ICMS")->AsString());
    if (recusa.isEmpty()) return true;
    ui::MessageDlg(recusa, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    if (DBEdit25->CanFocus()) DBEdit25->SetFocus();
    rtl::Abort();
    return false;
}

// An ad rem rate is an amount per unit, so for monophasic items the caption changes and the
// percent sign is hidden.
void TF_NotasFiscaisDevolucaoItensDetalhe::AjustaRotulosMonofasicos(bool monofasica) {
    LabelBase->SetCaption(monofasica ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    LabelAliquota->SetCaption(monofasica ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    LabelValor->SetCaption(monofasica ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
    LabelPercentual->SetCaption(QStringLiteral("%"));
    LabelPercentual->SetVisible(!monofasica);
}

// Widens or narrows the form, shows or hides the panel and then sets captions and edits. The
// argument is remembered in produtoMonofasico_, which later refreshes pass back in, so the product
// is not looked up again.
void TF_NotasFiscaisDevolucaoItensDetalhe::ExibePainelMonofasico(bool produtoMonofasico) {
    produtoMonofasico_ = produtoMonofasico;
    // 1.
    SetClientWidth(produtoMonofasico ? 781 : 573);
    DBTextSituacaoIcms->SetWidth(produtoMonofasico ? 187 : 325);
    // 2.
    Pn_TributacaoMonofasica->SetVisible(produtoMonofasico);
    // 3.
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // Runs even when the panel stays hidden, because the captions belong to the ordinary ICMS
    // edits and follow the situation.
    AjustaRotulosMonofasicos(SituacaoMonofasica(situacao));
    // 4.
    if (produtoMonofasico) HabilitaCamposMonofasicos(situacao.right(2));
}

// Takes the last two digits of the situation, so '015' arrives as '15'. Everything is disabled
// first and then opened case by case, so no edit stays open from the previous situation.
void TF_NotasFiscaisDevolucaoItensDetalhe::HabilitaCamposMonofasicos(const QString& sufixo) {
    ui::Control* const monofasicos[] = {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten,
                                        Edt_PercentualDestino, RdG_MotivoReducaoAdRem, Edt_qBCMonoRet,
                                        Edt_adRemICMSRet,      Edt_vICMSMonoRet};
    for (ui::Control* c : monofasicos) Estado(c, false, CorMenu);
    // For an ordinary situation the panel's edits stay closed and only the ICMS rate is opened
    // again.
    if (!CSTMonofasico(F("SITUACAO_TRIBUTARIA_ICMS")->AsString())) {
        Estado(DBEdit21, true, CorMenu);
        return;
    }
    const int s = sufixo.toInt();
    // The highlighted ICMS does not apply to these situations; PreencheCamposMonofasicos sets it
    // to 0, so typing is closed as well.
    Estado(Edt_ValorIcmsDestacadoNfe, false, CorMenu);
    // The reduction opens for 15 and the deferral for 53, overriding what
    // AplicaSituacoesTributarias chose. For 61 the normal rate is closed and the previously
    // retained one opened further down.
    Estado(DBEdit30, s == 15, CorMenu);
    Estado(DBEditdiferido, s == 53, CorMenu);
    if (s == 61) Estado(DBEdit21, false, CorMenu);
    if (s == 15)
        for (ui::Control* c : std::initializer_list<ui::Control*>{BEdt_adRemICMSReten, Edt_PercentualDestino,
                                                                  RdG_MotivoReducaoAdRem})
            Estado(c, true, CorMenu);
    if (s == 61) Estado(Edt_adRemICMSRet, true, CorMenu);
}

// Combines the fuel's rate and blend index with what the user entered on the item, then lets the
// shared routine write the columns. The panel is refreshed before the edit check, so it is right
// even for an item that is only being viewed.
void TF_NotasFiscaisDevolucaoItensDetalhe::PreencheCamposMonofasicos() {
    // 1.
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // The note's entry date goes into the lookup, so the rate is asked for that date and not for
    // today. The results land in members because the rate is used twice below.
    DadosCombustivelANP(Nota().FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime(), F("CODIGO_MATERIAL")->Value(),
                        v_aliquota_adrem_icms, v_indice_mistura);
    // 2. The item's own reduction, deferral, reason and destination share stay; the fuel gives the rest.
    GrupoIcmsMonofasico dados;
    dados.adRem = v_aliquota_adrem_icms;
    dados.indiceMistura = v_indice_mistura;
    dados.reducao = F("REDUCAO_BASE_ICMS")->AsFloat();
    dados.diferido = F("ICMS_DIFERIDO")->AsFloat();
    // A null reason becomes 9, the "Outros" option of the radio group.
    dados.motivoReducao = F("MOTREDADREM")->IsNull() ? 9 : F("MOTREDADREM")->AsInteger();
    dados.destino = F("PERCENTUAL_DESTINO")->AsFloat();
    // A previously retained rate typed by the user is kept; the fuel's current rate serves only
    // when that column holds nothing above zero.
    dados.adRemRetidoAnteriormente =
        F("ADREMICMSRET")->AsFloat() > 0 ? F("ADREMICMSRET")->AsFloat() : v_aliquota_adrem_icms;
    // 3.
    ExibePainelMonofasico(produtoMonofasico_);
    // 4.
    if (!Editando()) return;
    const bool cst = CSTMonofasico(situacao);
    // Written directly because the edit state has just been checked. The :: on the next line is
    // needed: without it the name would find this class's own method, which takes no arguments.
    if (cst) F("VALOR_ICMS_DESTACADO_NFE")->SetAsFloat(0);
    ::PreencheCamposMonofasicos(Item(), cst, dados, ColunasDevolucao());
}

// Converts the item's quantity into the product's taxable unit, which is the base for an ad rem
// tax. The unit is put in upper case so that the comparison does not depend on how it was typed.
double TF_NotasFiscaisDevolucaoItensDetalhe::QuantidadeUnidadeTributavel(const QVariant& material) {
    const QString unidade = F("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper();
    const QString tributavel = UnidadeTributavelProduto(SequencialProdutoMaterial(material));
    const double quantidade = F("QUANTIDADE")->AsFloat();
    // Cubic metres of a product taxed by the kilogram keep their quantity here.
    if (tributavel == QLatin1String("KG") && unidade == QLatin1String("MC")) return quantidade > 0 ? quantidade : 0.0;
    return ::QuantidadeUnidadeTributavel(tributavel, unidade, quantidade, true);
}

// Works out the tax from the quantity and the rates in the item's columns. Ordinary situations and
// items without a material are left alone, so handlers may call it without checking first.
void TF_NotasFiscaisDevolucaoItensDetalhe::CalculaIcmsMonofasico() {
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    if (!CSTMonofasico(situacao) || F("CODIGO_MATERIAL")->IsNull()) return;
    // 1.
    ExibePainelMonofasico(produtoMonofasico_);
    const double q = QuantidadeUnidadeTributavel(F("CODIGO_MATERIAL")->Value());
    // The panel is refreshed and the quantity found before this test; only the writing of the
    // results needs an item in edit state.
    if (!Editando()) return;
    // 2. to 5.
    ::CalculaIcmsMonofasico(Item(), true, q, ColunasDevolucao());
}

// ---- Lookups -------------------------------------------------------------------------------------------

void TF_NotasFiscaisDevolucaoItensDetalhe::b_situacao_ICMSClick() {
    // Focusing the edit first makes its OnEnter remember the current code. Without that,
    // DBEdit25Exit could compare the chosen code with an outdated one.
    if (DBEdit25->CanFocus()) DBEdit25->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_Tributaria \"Situação "
                                           "Tributária\" FROM VELDA_FIS.Situacao_Tributaria"),
                            2, codigo, QString(), pgWordSearch, 1, 1);
    // A search closed without a choice leaves the variant null, and the item stays as it was.
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("SITUACAO_TRIBUTARIA_ICMS", codigo.toString());
    // Called directly because the focus is still in the edit and its own exit has not happened.
    // The chosen code thus goes through the same checks as a typed one.
    DBEdit25Exit();
}

void TF_NotasFiscaisDevolucaoItensDetalhe::b_situacao_pisClick() {
    if (DBEdit29->CanFocus()) DBEdit29->SetFocus();
    // This search form is shared and configured through its members, so query text, tag, result
    // column and search mode are all set before Open. ResultField 2 picks the second selected
    // column, which is the code.
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_pis_cofins \"Situação Tributária\" "
                       "FROM VELDA_FIS.situacao_tributaria_pis_cofins"));
    F_PesquisaGlobal->Query->Tag = 4489;
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("SITUACAO_TRIBUTARIA_PIS", codigo.toString());
    // Validates and applies the code at once. The exit that follows when the user moves on finds
    // nothing changed and stops.
    DBEdit29Exit();
}

// Offers only CFOPs that DBEdit15Exit would accept, by applying the same state rules as a filter.
// If one side changes, the other must follow, or the search will offer codes that are then
// refused.
void TF_NotasFiscaisDevolucaoItensDetalhe::b_naturezaClick() {
    if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
    F_NotasFiscaisDetalhe->Q_UF.Close();
    F_NotasFiscaisDetalhe->Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    F_NotasFiscaisDetalhe->Q_UF.Open();
    const QString uf = F_NotasFiscaisDetalhe->Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    QString filtro, titulo = QStringLiteral("Descrição");
    // Without this setting no filter is added and all 'S' operations are listed, which matches the
    // exit handler skipping its state checks.
    if (F_NotasFiscaisDetalhe->valida_cfop == 1) {
        if (Nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString() == uf) {
            filtro = QStringLiteral(" AND TIPO_NATUREZA = 'DE'");
            titulo = QStringLiteral("Nome");
        } else {
            filtro = uf == QLatin1String("EX") ? QStringLiteral(" AND TIPO_NATUREZA = 'EI'")
                                               : QStringLiteral(" AND TIPO_NATUREZA = 'FE'");
        }
    }
    QVariant codigo;
    // The two-argument form of arg replaces %1 and %2 in one pass. Both texts are literals from
    // this method, so nothing the user typed enters the SQL.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT NOME \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                           "  FROM VELDA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S'%2\n"
                                           " ORDER BY NOME")
                                .arg(titulo, filtro),
                            2, codigo, QString(), pgWordSearch, 2, 1);
    if (codigo.isNull() || !codigo.isValid()) return;
    // The new CFOP must be in the record before the exit handler runs, since the handler reads the
    // column for its lookup, the DIEF list and the DIFAL page.
    Atribui("CODIGO_NATUREZA_DEVOLUCAO", codigo);
    DBEdit15Exit();
}
