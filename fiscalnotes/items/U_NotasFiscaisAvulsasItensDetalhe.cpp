/*
 * Edits the taxes of one item of a stand-alone outgoing note. The constructor builds the pages and
 * ties field exits to rules; FormShow points the data source at the current item, clears what the
 * last one left and remembers its opening values. From the tax situations, verifica_situacao
 * decides which fields can be typed and empties those that do not apply. A new ICMS situation
 * passes through DBEdit47Exit, whose order of refusal, group defaults, field states and
 * recalculation matters, since the steps hand values on through the V_ and old_ members. Atribui
 * drops writes while the item is not being edited.
 */
#include "fiscalnotes/items/U_NotasFiscaisAvulsasItensDetalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "fiscalnotes/items/U_ItemNotaDesoneracao.h"
#include "fiscalnotes/items/U_ItemNotaNaturezaReceita.h"
#include "fiscalnotes/items/U_ItemNotaDifal.h"
#include "fiscalnotes/items/U_ItemNotaMonofasico.h"
#include "fiscalnotes/items/U_ItemNotaTela.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

TF_NotasFiscaisAvulsasItensDetalhe* F_NotasFiscaisAvulsasItensDetalhe = nullptr;

namespace {
// Gives back a query with its text set but not yet opened: the caller binds the parameters and
// opens it. The unique_ptr frees it at the end of the caller's scope, so field pointers taken from
// it must not be kept longer.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}
// The colour given is used just for the disabled state; an enabled control gets the window colour
// whatever the caller passes.
void Estado(ui::Control* c, bool habilitado, ui::TColor desabilitado) {
    c->SetEnabled(habilitado);
    c->SetColor(habilitado ? ui::clWindow : desabilitado);
}
// The values go by position: situation column, reduction column, no old rate and base columns, and
// a hand-typed base that is kept. The rounding function is left out and stays null, which selects
// the workstation's. A new member placed before these in ColunasItemMonofasico would shift them.
const ColunasItemMonofasico& Colunas() {
    static const ColunasItemMonofasico c{"CODIGO_SITUACAO_TRIBUTARIA", "REDUCAO_BASE_ICMS", false, true};
    return c;
}
}  // namespace

// DS_Item starts without a dataset. The controls below bind to the source by column name, and the
// data arrives when FormShow gives it the item table.
TF_NotasFiscaisAvulsasItensDetalhe::TF_NotasFiscaisAvulsasItensDetalhe(ui::Component* owner)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisAvulsasItensDetalhe")),
      DS_Item(nullptr, QStringLiteral("DS_Item")),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      qryDief(&Data_Base(), "qryDief"),
      dsDief(&qryDief, QStringLiteral("dsDief")) {
    SetCaption(QStringLiteral("Detalhes Item Saída - Serviços"));
    SetClientWidth(666);
    SetClientHeight(520);
    // The parameters are bound and the query is opened in FormShow; the DIFAL calculation then
    // reads it as it stands.
    Q_Entidade.SQL().SetText(SqlPerfilIcmsDestinatario());
    // The list offers an empty choice plus the operations that fit the ICMS ST value inside the
    // state: with type DE, a value of 35 gives operation 1, and a value of 0 gives 2, 3 and 4.
    // Another type leaves just the empty choice, and an operation other than S leaves no row at
    // all.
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
    const TMontaTelaItem tela{this, ds};

    // ---- Item and CFOP ----
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(196);
    ui::Control* p = Panel1;
    rgTipoItem = tela.Radio(p, QStringLiteral("rgTipoItem"), QStringLiteral("Tipo"), QStringLiteral("TIPO"),
                       {QStringLiteral("Produto"), QStringLiteral("Serviço"), QStringLiteral("Matéria - Prima")},
                       {QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("M")}, 8, 2, 300);
    // The caption depends on the item's type, so it is a legend that FormShow fills in, and the
    // edit below gets no title of its own. Its column is also chosen again there; CODIGO_PRODUTO
    // is the starting one.
    lblCodigo = tela.Legenda(p, QStringLiteral("lblCodigo"), 316, 2, 100);
    DBEdit9 = tela.Campo(p, QStringLiteral("DBEdit9"), QStringLiteral("CODIGO_PRODUTO"), QString(), 316, 2, 80);
    b_produto = tela.Botao(DBEdit9, QStringLiteral("b_produto"));
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), p);
    DBMemo1->SetBounds(8, 46, 420, 40);
    DBMemo1->SetMaxLength(1400);
    DBMemo1->SetHint(QStringLiteral("Para mudar de linha pressione as teclas <Ctrl> + <Enter>"));
    DBMemo1->Bind(ds, QStringLiteral("DESCRICAO"));
    DBEdit11 = tela.Campo(p, QStringLiteral("DBEdit11"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QStringLiteral("Unidade"),
                     440, 44, 50);
    b_unidade = tela.Botao(DBEdit11, QStringLiteral("b_unidade"));
    tela.Texto(p, QStringLiteral("DBText11"), QStringLiteral("DESCRICAO_UNIDADE"), 516, 63, 140);
    DBEdit2 = tela.Campo(p, QStringLiteral("DBEdit2"), QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 8, 90,
                    90);
    DBEdit7 = tela.Campo(p, QStringLiteral("DBEdit7"), QStringLiteral("PESO"), QStringLiteral("Peso"), 106, 90, 90);
    DBEdit3 = tela.Campo(p, QStringLiteral("DBEdit3"), QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"),
                    204, 90, 100);
    tela.Rotulo(p, QStringLiteral("Valor Unit. Pauta"), 312, 90);
    tela.Texto(p, QStringLiteral("DBText5"), QStringLiteral("VALOR_UNITARIO_PAUTA"), 312, 109, 100);
    tela.Rotulo(p, QStringLiteral("Valor Total"), 420, 90);
    tela.Texto(p, QStringLiteral("DBText1"), QStringLiteral("VALOR_TOTAL"), 420, 109, 100);
    tela.Rotulo(p, QStringLiteral("Despesas Acessórias"), 528, 90);
    tela.Texto(p, QStringLiteral("DBText6"), QStringLiteral("DESPESAS_ACESSORIAS"), 528, 109, 110);
    tela.Rotulo(p, QStringLiteral("Desconto"), 8, 134);
    DBEdit12 = tela.Campo(p, QStringLiteral("DBEdit12"), QStringLiteral("DESCONTO_PERCENTUAL"), QString(), 8, 134, 60);
    tela.Rotulo(p, QStringLiteral("%"), 72, 153);
    DBEdit17 = tela.Campo(p, QStringLiteral("DBEdit17"), QStringLiteral("DESCONTO_VALOR"), QString(), 88, 134, 80);
    DBEdit1 = tela.Campo(p, QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_NCM"), QStringLiteral("NCM"), 176, 134, 80);
    DBEdit1->SetMaxLength(8);
    DBEdit15 = tela.Campo(p, QStringLiteral("DBEdit15"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CFOP"),
                     264, 134, 60);
    b_natureza = tela.Botao(DBEdit15, QStringLiteral("b_natureza"));
    DBText3 = tela.Texto(p, QStringLiteral("DBText3"), QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), 348, 153, 140);
    tela.Rotulo(p, QStringLiteral("Operação DIEF"), 496, 134);
    lkpcb_Dief = new ui::DBLookupComboBox(this, QStringLiteral("lkpcb_Dief"), p);
    lkpcb_Dief->SetBounds(496, 150, 160, 21);
    lkpcb_Dief->SetListSource(&dsDief);
    lkpcb_Dief->SetKeyField(QStringLiteral("CODIGO"));
    lkpcb_Dief->SetListField(QStringLiteral("DESCRITIVO"));
    lkpcb_Dief->Bind(ds, QStringLiteral("OPERACAO_ST_DIEF"));
    // Type, code, description, unit, quantity, weight, price and discount are shown but cannot be
    // changed here. NCM and CFOP are left out of the list and stay open.
    for (ui::Control* c : std::initializer_list<ui::Control*>{rgTipoItem, DBEdit9, b_produto, DBMemo1, DBEdit11,
                                                              b_unidade, DBEdit2, DBEdit7, DBEdit3, DBEdit12, DBEdit17})
        c->SetEnabled(false);

    // ---- Pages ----
    PageControl3 = tela.Paginas(QStringLiteral("PageControl3"));
    TabICMS = tela.Aba(PageControl3, QStringLiteral("TabICMS"), QStringLiteral("ICMS"));
    TabICMSST = tela.Aba(PageControl3, QStringLiteral("TabICMSST"), QStringLiteral("ICMS ST"));
    TabIPI = tela.Aba(PageControl3, QStringLiteral("TabIPI"), QStringLiteral("IPI"));
    TabPISCOFINS = tela.Aba(PageControl3, QStringLiteral("TabPISCOFINS"), QStringLiteral("PIS/COFINS"));
    TabOutros = tela.Aba(PageControl3, QStringLiteral("TabOutros"), QStringLiteral("Outros Impostos"));
    TabDIFAL = tela.Aba(PageControl3, QStringLiteral("TabDIFAL"), QStringLiteral("DIFAL"));

    p = TabICMS;
    DBEdit47 = tela.Campo(p, QStringLiteral("DBEdit47"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"),
                     QStringLiteral("Situação Tributária ICMS"), 8, 4, 60);
    SpeedButton8 = tela.Botao(DBEdit47, QStringLiteral("SpeedButton8"));
    DBText15 = tela.Texto(p, QStringLiteral("DBText15"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), 96, 23, 439);
    // The captions of base, rate and value are separate legends, and the edits have empty titles,
    // because LegendasIcms rewrites the texts when the item moves to or from a monophasic
    // situation.
    Label27 = tela.Legenda(p, QStringLiteral("Label27"), 8, 48, 130);
    DBEdit19 = tela.Campo(p, QStringLiteral("DBEdit19"), QStringLiteral("BASE_CALCULO_ICMS"), QString(), 8, 48, 100);
    Label30 = tela.Legenda(p, QStringLiteral("Label30"), 142, 48, 76);
    DBEdit21 = tela.Campo(p, QStringLiteral("DBEdit21"), QStringLiteral("ALIQUOTA_ICMS_NFE"), QString(), 142, 48, 62);
    Label34 = tela.Legenda(p, QStringLiteral("Label34"), 206, 67, 12);
    DBEdit30 = tela.Campo(p, QStringLiteral("DBEdit30"), QStringLiteral("REDUCAO_BASE_ICMS"), QStringLiteral("Aliq. Redução"),
                     222, 48, 80);
    Label28 = tela.Legenda(p, QStringLiteral("Label28"), 310, 48, 100);
    DBEdit20 = tela.Campo(p, QStringLiteral("DBEdit20"), QStringLiteral("VALOR_ICMS_NFE"), QString(), 310, 48, 100);
    DBEditdiferido = tela.Campo(p, QStringLiteral("DBEditdiferido"), QStringLiteral("ICMS_DIFERIDO"),
                           QStringLiteral("ICMS Diferido"), 418, 48, 68);
    cxDBRadioGroup2 = tela.Radio(p, QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Base ICMS calculada com Pauta"),
                            QStringLiteral("MODALIDADE_ICMS"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                            {QStringLiteral("1"), QStringLiteral("3")}, 8, 94, 220);
    edtAliquotaDesoneracao = tela.Campo(p, QStringLiteral("edtAliquotaDesoneracao"), QStringLiteral("ALIQUOTA_DESONERACAO"),
                                   QStringLiteral("Alíquota Desoneração"), 240, 94, 110);
    edtValorDesoneracao = tela.Campo(p, QStringLiteral("edtValorDesoneracao"), QStringLiteral("VALOR_DESONERACAO"),
                                QStringLiteral("Valor Desoneração"), 370, 94, 110);
    // The panel spans x 494 to 765, beyond the normal client width of 666, so it stays hidden
    // until ExibePainelMonofasico widens the form for it.
    Pn_TributacaoMonofasica = new ui::Panel(this, QStringLiteral("Pn_TributacaoMonofasica"), p);
    Pn_TributacaoMonofasica->SetBounds(494, 4, 271, 164);
    Pn_TributacaoMonofasica->SetVisible(false);
    GB_TributacaoMonofasica = tela.Grupo(Pn_TributacaoMonofasica, QStringLiteral("GB_TributacaoMonofasica"),
                                    QStringLiteral("Tributação Monofásica"), 2, 2, 267, 160);
    GB_SujeitoRetencao = tela.Grupo(GB_TributacaoMonofasica, QStringLiteral("GB_SujeitoRetencao"),
                               QStringLiteral("ICMS sujeito a Retenção"), 6, 18, 255, 64);
    BEdt_qBCMonoReten = tela.Campo(GB_SujeitoRetencao, QStringLiteral("BEdt_qBCMonoReten"), QStringLiteral("QBCMONORETEN"),
                              QStringLiteral("Base Cálculo"), 6, 18, 78);
    BEdt_adRemICMSReten = tela.Campo(GB_SujeitoRetencao, QStringLiteral("BEdt_adRemICMSReten"),
                                QStringLiteral("ADREMICMSRETEN"), QStringLiteral("Valor ad rem"), 90, 18, 78);
    Edt_vICMSMonoReten = tela.Campo(GB_SujeitoRetencao, QStringLiteral("Edt_vICMSMonoReten"), QStringLiteral("VICMSMONORETEN"),
                               QStringLiteral("Valor ICMS"), 172, 18, 78);
    GB_RetidoAnteriormente = tela.Grupo(GB_TributacaoMonofasica, QStringLiteral("GB_RetidoAnteriormente"),
                                   QStringLiteral("ICMS Retido Anteriormente"), 6, 88, 255, 64);
    Edt_qBCMonoRet = tela.Campo(GB_RetidoAnteriormente, QStringLiteral("Edt_qBCMonoRet"), QStringLiteral("QBCMONORET"),
                           QStringLiteral("Base Cálculo"), 6, 18, 78);
    Edt_adRemICMSRet = tela.Campo(GB_RetidoAnteriormente, QStringLiteral("Edt_adRemICMSRet"), QStringLiteral("ADREMICMSRET"),
                             QStringLiteral("Valor ad rem"), 90, 18, 78);
    Edt_vICMSMonoRet = tela.Campo(GB_RetidoAnteriormente, QStringLiteral("Edt_vICMSMonoRet"), QStringLiteral("VICMSMONORET"),
                             QStringLiteral("Valor ICMS"), 172, 18, 78);
    // The six fields start closed. HabilitaCamposMonofasicos later opens at most one of them, the
    // ad rem value that can be typed for the situation.
    for (ui::DBEdit* e : {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten, Edt_qBCMonoRet, Edt_adRemICMSRet,
                          Edt_vICMSMonoRet})
        Estado(e, false, ui::clMenu);
    // Needs the four legends to exist, so it comes after they are made; without it they would have
    // no text until the item is shown.
    LegendasIcms(false);

    p = TabICMSST;
    cxDBRadioGroup1 = tela.Radio(p, QStringLiteral("cxDBRadioGroup1"), QStringLiteral("Base ICMS ST calculada com Pauta"),
                            QStringLiteral("MODALIDADE_ICMS_ST"), {QStringLiteral("Sim"), QStringLiteral("Não")},
                            {QStringLiteral("1"), QStringLiteral("3")}, 8, 4, 230);
    DBEdit22 = tela.Campo(p, QStringLiteral("DBEdit22"), QStringLiteral("BASE_CALCULO_ICMS_ST"), QStringLiteral("Base Cálculo"),
                     8, 48, 100);
    DBEdit41 = tela.Campo(p, QStringLiteral("DBEdit41"), QStringLiteral("ALIQUOTA_ICMS_ST"), QStringLiteral("Aliq."), 116, 48,
                     70);
    DBEdit42 = tela.Campo(p, QStringLiteral("DBEdit42"), QStringLiteral("REDUCAO_BASE_ICMS_ST"),
                     QStringLiteral("Aliq. Redução"), 194, 48, 80);
    DBEdit23 = tela.Campo(p, QStringLiteral("DBEdit23"), QStringLiteral("VALOR_ICMS_ST"), QStringLiteral("Valor Imposto"),
                     282, 48, 100);

    p = TabIPI;
    DBEdit8 = tela.Campo(p, QStringLiteral("DBEdit8"), QStringLiteral("SITUACAO_TRIBUTARIA_IPI"),
                    QStringLiteral("Situação Tributária IPI"), 8, 4, 60);
    tela.Texto(p, QStringLiteral("DBText16"), QStringLiteral("DESCRICAO_SITUACAO_IPI"), 96, 23, 500);
    auto* b37 = tela.Campo(p, QStringLiteral("DBEdit37"), QStringLiteral("BASE_CALCULO_IPI"), QStringLiteral("Base Cálculo"),
                      8, 48, 100);
    auto* b38 = tela.Campo(p, QStringLiteral("DBEdit38"), QStringLiteral("ALIQUOTA_IPI_NFE"), QStringLiteral("Aliq."), 116, 48,
                      70);
    auto* b39 = tela.Campo(p, QStringLiteral("DBEdit39"), QStringLiteral("VALOR_IPI_NFE"), QStringLiteral("Valor Imposto"),
                      194, 48, 100);
    // The IPI page is for reading: no handler here recalculates these columns.
    for (ui::DBEdit* e : {DBEdit8, b37, b38, b39}) e->SetEnabled(false);

    p = TabPISCOFINS;
    DBEdit29 = tela.Campo(p, QStringLiteral("DBEdit29"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"),
                     QStringLiteral("Situação Tributária"), 8, 4, 60);
    b_situacao_pis = tela.Botao(DBEdit29, QStringLiteral("b_situacao_pis"));
    DBText7 = tela.Texto(p, QStringLiteral("DBText7"), QStringLiteral("DESCRICAO_SITUACAO_PIS"), 96, 23, 500);
    DBEdit31 = tela.Campo(p, QStringLiteral("DBEdit31"), QStringLiteral("BASE_CALCULO_PIS"), QStringLiteral("Base Cálculo PIS"),
                     8, 48, 110);
    DBEdit32 = tela.Campo(p, QStringLiteral("DBEdit32"), QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"),
                     QStringLiteral("Alíquota PIS"), 126, 48, 90);
    DBEdit33 = tela.Campo(p, QStringLiteral("DBEdit33"), QStringLiteral("VALOR_PIS_NFE"), QStringLiteral("Valor PIS"), 224, 48,
                     100);
    DBEdit6 = tela.Campo(p, QStringLiteral("DBEdit6"), QStringLiteral("BASE_CALCULO_COFINS"),
                    QStringLiteral("Base Cálculo COFINS"), 8, 92, 130);
    DBEdit35 = tela.Campo(p, QStringLiteral("DBEdit35"), QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"),
                     QStringLiteral("Alíquota COFINS"), 146, 92, 100);
    DBEdit36 = tela.Campo(p, QStringLiteral("DBEdit36"), QStringLiteral("VALOR_COFINS_NFE"), QStringLiteral("Valor COFINS"),
                     254, 92, 100);
    edtNaturezaReceita = tela.Campo(p, QStringLiteral("edtNaturezaReceita"), QStringLiteral("CODIGO_NATUREZA_RECEITA"),
                               QStringLiteral("Natureza Receita"), 8, 136, 70);
    btnNaturezaReceita = tela.Botao(edtNaturezaReceita, QStringLiteral("btnNaturezaReceita"));
    tela.Texto(p, QStringLiteral("txtNaturezaReceita"), QStringLiteral("DESCRICAO_NATUREZA_RECEITA_PC"), 104, 155, 500);
    // Both values are worked out from base and rate by the handlers of LigaValoresPisCofins, so
    // they are not typed.
    for (ui::DBEdit* e : {DBEdit33, DBEdit36}) Estado(e, false, ui::clMenu);

    p = TabOutros;
    DBEdit5 = tela.Campo(p, QStringLiteral("DBEdit5"), QStringLiteral("INSS"), QStringLiteral("INSS %"), 8, 4, 80);
    DBEdit4 = tela.Campo(p, QStringLiteral("DBEdit4"), QStringLiteral("IRRF"), QStringLiteral("IRRF %"), 96, 4, 80);
    DBEdit14 = tela.Campo(p, QStringLiteral("DBEdit14"), QStringLiteral("ISS"), QStringLiteral("ISS %"), 184, 4, 80);

    p = TabDIFAL;
    btnCalculoDifal1 = new ui::SpeedButton(this, QStringLiteral("btnCalculoDifal1"), p);
    btnCalculoDifal1->SetCaption(QStringLiteral("Calcular"));
    btnCalculoDifal1->SetBounds(8, 8, 90, 25);
    DB_BaseCalcUFTermino = tela.Campo(p, QStringLiteral("DB_BaseCalcUFTermino"), QStringLiteral("BASE_CALCULO_ICMS_UF_DESTINO"),
                                 QStringLiteral("Base Calc. UF Término"), 8, 40, 190);
    Db_AliquotaUFTermino = tela.Campo(p, QStringLiteral("Db_AliquotaUFTermino"), QStringLiteral("ALIQ_ICMS_INTERNA_UF_DESTINO"),
                                 QStringLiteral("Aliquota UF Término"), 216, 40, 190);
    DB_AliquotaReducaoUFTermino =
        tela.Campo(p, QStringLiteral("DB_AliquotaReducaoUFTermino"), QStringLiteral("ALIQ_INT_REDUCAO_DEST_DIFAL"),
              QStringLiteral("Aliquota Redução UF Término"), 424, 40, 190);
    DB_PercentualPartilha = tela.Campo(p, QStringLiteral("DB_PercentualPartilha"), QStringLiteral("PERCENTUAL_ICMS_INTER_PART"),
                                  QStringLiteral("Percentual Partilha"), 8, 84, 190);
    DB_PercentualCombatePobreza =
        tela.Campo(p, QStringLiteral("DB_PercentualCombatePobreza"), QStringLiteral("PERCENTUAL_COMBATE_POBREZA"),
              QStringLiteral("Percentual Combate Pobreza"), 216, 84, 190);
    DB_AliquotaInterEstadual = tela.Campo(p, QStringLiteral("DB_AliquotaInterEstadual"), QStringLiteral("ALIQUOTA_ICMS_INTER"),
                                     QString(), 424, 84, 190);
    DB_AliquotaInterEstadual->SetVisible(false);
    DB_AliquotaInterEstadual->SetEnabled(false);
    DB_ValorICMSTermino = tela.Campo(p, QStringLiteral("DB_ValorICMSTermino"), QStringLiteral("VALOR_ICMS_INTER_UF_DESTINO"),
                                QStringLiteral("Valor ICMS Término"), 8, 128, 190);
    DB_ValorICMSInicio = tela.Campo(p, QStringLiteral("DB_ValorICMSInicio"), QStringLiteral("VALOR_ICMS_INTER_UF_REM"),
                               QStringLiteral("Valor ICMS Início"), 216, 128, 190);
    DB_ValorCombatePobreza = tela.Campo(p, QStringLiteral("DB_ValorCombatePobreza"), QStringLiteral("VALOR_COMBATE_POBREZA"),
                                   QStringLiteral("Valor Combate Pobreza"), 424, 128, 190);

    // ---- Handlers ----
    DBEdit47->OnEnter = [this](ui::Component&) {
        // Kept on entering, so that DBEdit47Exit can tell a new code from a mere pass through the
        // field and skip its recalculation.
        situacaoTributariaICMSAnterior = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    };
    DBEdit47->OnExit = [this](ui::Component&) { DBEdit47Exit(); };
    DBEdit29->OnEnter = [this](ui::Component&) {
        situacaoTributariaPISCOFINSAnterior = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
    };
    DBEdit29->OnExit = [this](ui::Component&) { DBEdit29Exit(); };
    DBEdit15->OnExit = [this](ui::Component&) { DBEdit15Exit(); };
    DBEdit19->OnExit = [this](ui::Component&) { calculaICMS(); };
    // Leaving the rate or the deferred percentage recalculates by one of two rules. The monophasic
    // one needs the panel shown and a monophasic situation, and for the rate also an item of type
    // P; the rest goes by base times rate. The edit is captured by value because the loop variable
    // ends with each turn.
    for (ui::DBEdit* e : {DBEdit21, DBEditdiferido})
        e->OnExit = [this, e](ui::Component&) {
            const bool produto = e == DBEditdiferido || F("TIPO")->AsString() == QLatin1String("P");
            if (produto && PainelMonofasicoAtivo())
                CalculaIcmsMonofasico();
            else
                calculaICMS();
        };
    // A new reduction changes the monophasic base and value when those rules are active; otherwise
    // it changes the relief. Leaving the field with the value it had on entering runs neither.
    LigaMudancaValor(DBEdit30, [this] { return F("REDUCAO_BASE_ICMS")->AsFloat(); }, old_reducao_base_icms, [this] {
        if (PainelMonofasicoAtivo())
            CalculaIcmsMonofasico();
        else
            CalculaDesoneracao();
    });
    LigaMudancaValor(
        edtAliquotaDesoneracao, [this] { return F("ALIQUOTA_DESONERACAO")->AsFloat(); }, old_aliquota_desoneracao,
        [this] { CalculaDesoneracao(); });
    BEdt_adRemICMSReten->OnEnter = [this](ui::Component&) {
        // Only the entering value is kept here, as 0 when it is not above 0. The exit is not wired
        // through LigaMudancaValor because SaiAdRem has its own test of what counts as a change.
        const double v = F("ADREMICMSRETEN")->AsFloat();
        old_adRemICMSReten = v > 0 ? v : 0;
    };
    BEdt_adRemICMSReten->OnExit = [this](ui::Component&) { SaiAdRem("ADREMICMSRETEN", old_adRemICMSReten, false); };
    Edt_adRemICMSRet->OnEnter = [this](ui::Component&) {
        const double v = F("ADREMICMSRET")->AsFloat();
        old_adRemICMSRet = v > 0 ? v : 0;
    };
    Edt_adRemICMSRet->OnExit = [this](ui::Component&) { SaiAdRem("ADREMICMSRET", old_adRemICMSRet, true); };
    for (ui::DBEdit* e : {DBEdit22, DBEdit41, DBEdit42}) e->OnExit = [this](ui::Component&) { CalculaIcmsSt(); };
    // The handlers ask for the item each time they fire, so one that has left editing since gives
    // null and nothing is written.
    LigaValoresPisCofins(DBEdit31, DBEdit32, DBEdit6, DBEdit35,
                         [this]() -> data::Dataset* { return Editando() ? &Item() : nullptr; });
    btnCalculoDifal1->OnClick = [this](ui::Component&) { btnCalculoDifal1Click(); };
    SpeedButton8->OnClick = [this](ui::Component&) { SpeedButton8Click(); };
    b_situacao_pis->OnClick = [this](ui::Component&) { b_situacao_pisClick(); };
    b_natureza->OnClick = [this](ui::Component&) { b_naturezaClick(); };
    btnNaturezaReceita->OnClick = [this](ui::Component&) { btnNaturezaReceitaClick(); };
    edtNaturezaReceita->OnExit = [this](ui::Component&) { edtNaturezaReceitaExit(); };
    // F3 in the edit stands for its "..." button. A click made from code should respect the same
    // state as the mouse, hence the test: btnNaturezaReceita, for one, is closed when the PIS
    // situation takes no revenue nature.
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        e->OnKeyDown = [b](ui::Control&, int& key, unsigned) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    };
    f3(DBEdit47, SpeedButton8);
    f3(DBEdit29, b_situacao_pis);
    f3(DBEdit15, b_natureza);
    f3(edtNaturezaReceita, btnNaturezaReceita);
    PageControl3->OnChange = [this](ui::Component&) {
        // Asks before focusing, because the edit may be unable to take the focus when the page
        // changes.
        if (PageControl3->ActivePage() == TabDIFAL && DB_BaseCalcUFTermino->CanFocus()) DB_BaseCalcUFTermino->SetFocus();
    };
    B_Novo->SetVisible(false);
    // DBEdit1 is the first edit of the top panel that is left enabled. Create of the base form
    // comes last, when the controls and handlers above exist.
    FirstTabField = DBEdit1;
    Create();
}

TF_NotasFiscaisAvulsasItensDetalhe::~TF_NotasFiscaisAvulsasItensDetalhe() {
    // Cleared only when it points at this very form, so that destroying one instance does not lose
    // another that the global pointer refers to.
    if (F_NotasFiscaisAvulsasItensDetalhe == this) F_NotasFiscaisAvulsasItensDetalhe = nullptr;
}

// Item and Nota dereference without a test. MainTable must be set before F or Item is used, and
// the note register must be open with its table before Nota is; Editando is the one to ask when
// MainTable may still be null.
data::Dataset& TF_NotasFiscaisAvulsasItensDetalhe::Item() const { return *MainTable; }
data::Dataset& TF_NotasFiscaisAvulsasItensDetalhe::Nota() const { return *F_NotasFiscais->MainTable; }
data::Field* TF_NotasFiscaisAvulsasItensDetalhe::F(const char* nome) const {
    return Item().FieldByName(QLatin1String(nome));
}
// True for a changed or a newly inserted record; the test of MainTable comes first because Item
// would dereference it.
bool TF_NotasFiscaisAvulsasItensDetalhe::Editando() const {
    return MainTable && (Item().State() == data::dsEdit || Item().State() == data::dsInsert);
}
// Writes a column only when the value differs and the record is being edited; in other states the
// call does nothing. That lets verifica_situacao run while an item is merely shown, and keeps an
// equal value from marking the record as changed. An invalid or null QVariant clears the field, so
// null and 0 stay different: passing 0.0 to a null column stores 0.
void TF_NotasFiscaisAvulsasItensDetalhe::Atribui(const char* campo, const QVariant& valor) {
    data::Field* f = F(campo);
    const bool nulo = !valor.isValid() || valor.isNull();
    if (nulo ? f->IsNull() : (!f->IsNull() && f->Value() == valor)) return;
    if (!Editando()) return;
    if (nulo)
        f->Clear();
    else
        f->SetValue(valor);
}
// Without the note's detail form the note counts as no transfer.
bool TF_NotasFiscaisAvulsasItensDetalhe::Transferencia() const {
    return F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->NFE_transferencia_icms == 1;
}

// ---- Showing -------------------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::FormShow(ui::Component& sender) {
    // Set before the base form's FormShow, so that the bound controls already have their dataset
    // when it runs.
    DS_Item.SetDataSet(MainTable);
    // 1.
    V_PossuiResolucaoSefaz_33 = V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    // These members outlive one showing of the form. Left as they were, the relief and monophasic
    // calculations could use the previous item's group data.
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaAdRemICMSRetencao = 0;
    V_AliquotaAdRemICMSRetidoAnteriormente = V_AliquotaICMSDiferido = 0;
    V_MotivoReducaoAdRem = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    V_SituacaoTributariaIcmsOrigemMonofasica = false;
    TF_DetailGrid5::FormShow(sender);
    const QString situacao = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // 2.
    Old_SituacaoTributariaIcms_015 = situacao == QLatin1String("015");
    // 3.
    Q_Entidade.Close();
    // The recipient is bound anew at each showing, since the form may now stand on an item of
    // another note. CalcularDIFAL passes this query on without opening it.
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_CLIENTE"))
        ->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    Q_Entidade.Open();
    // Must be 0 before verifica_situacao runs below: with the last item's percentage still here, a
    // deferred situation with an empty ICMS_DIFERIDO would receive it.
    vicmsDiferidoGrupoICMS = 0;
    // 4.
    const QString tipo = F("TIPO")->AsString();
    // S and M are told apart by name; another type, P included, is treated as a product.
    const bool servico = tipo == QLatin1String("S"), gado = tipo == QLatin1String("M");
    lblCodigo->SetCaption(servico ? QStringLiteral("Serviço") : gado ? QStringLiteral("Matéria - Prima") : QStringLiteral("Produto"));
    // The same edit shows a different column for each type: the material for a service, the cattle
    // species for raw material, the product otherwise.
    DBEdit9->Bind(&DS_Item, servico ? QStringLiteral("CODIGO_MATERIAL") : gado ? QStringLiteral("ID_ESPECIE_GADO")
                                                                            : QStringLiteral("CODIGO_PRODUTO"));
    // 5.
    verifica_situacao(situacao, F("SITUACAO_TRIBUTARIA_IPI")->AsString(), F("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 6.
    PageControl3->SetActivePage(TabICMS);
    // Runs after verifica_situacao because that can zero VALOR_ICMS_ST, and the value decides
    // which DIEF operations are offered.
    configurarDief(F("OPERACAO")->AsString(), F("TIPO_NATUREZA")->AsString(), F("VALOR_ICMS_ST")->AsFloat());
    habilitarDIFAL();
    // 7.
    old_aliquota_desoneracao = F("ALIQUOTA_DESONERACAO")->AsFloat();
    old_reducao_base_icms = F("REDUCAO_BASE_ICMS")->AsFloat();
    // 8.
    CarregaBeneficioFiscal();
    // The item's own column has the last word on this flag: it replaces what
    // CarregaBeneficioFiscal may just have set, while the adjustment code loaded there stays.
    V_PossuiResolucaoSefaz_33 = F("POSSUI_RESOLUCAO_ICMS_SEFAZ")->AsInteger();
    // 9.
    Old_BaseCalculoICMS = F("BASE_CALCULO_ICMS")->AsFloat();
    // The side the item was opened on, which ValidaTrocaSituacaoMonofasica compares with a new
    // code. It is set once per showing and not moved by later changes, just as the base kept above
    // remains the one to restore.
    V_SituacaoTributariaIcmsOrigemMonofasica = SituacaoMonofasica(situacao);
    old_adRemICMSReten = F("ADREMICMSRETEN")->AsFloat();
    old_adRemICMSRet = F("ADREMICMSRET")->AsFloat();
    // 10.
    ExibePainelMonofasico(tipo == QLatin1String("P") && !F("SEQUENCIAL_PRODUTO")->IsNull() && ProdutoMonofasico());
}

// Opens the DIEF choice for an operation inside the state (DE) and refills its list for the
// operation, type and ICMS ST value given. It is called again when the CFOP or the ST value
// changes, because the list depends on both.
void TF_NotasFiscaisAvulsasItensDetalhe::configurarDief(const QString& p_operacao, const QString& p_localOperacao,
                                                        double p_valorImposto) {
    const bool dentro = p_localOperacao == QLatin1String("DE");
    lkpcb_Dief->SetEnabled(dentro);
    // Outside the state a stored operation is emptied. The table is tested before F is used, since
    // F needs an open dataset; the write itself still depends on Atribui.
    if (!dentro && MainTable && Item().Active() && !F("OPERACAO_ST_DIEF")->IsNull()) Atribui("OPERACAO_ST_DIEF", QVariant());
    qryDief.Close();
    qryDief.ParamByName(QStringLiteral("p_operacao"))->SetAsString(p_operacao);
    qryDief.ParamByName(QStringLiteral("p_tipo"))->SetAsString(p_localOperacao);
    qryDief.ParamByName(QStringLiteral("p_valor"))->SetAsFloat(p_valorImposto);
    qryDief.Open();
}

// Brings field states and values in line with the ICMS and PIS situations; the IPI situation is
// accepted but not used. Later steps override earlier ones: the common rules for rate and
// reduction come first, then transfer and complement notes, and last the monophasic states, which
// close fields the earlier steps may have opened. It also refreshes the V_ members that
// CalculaDesoneracao reads, so it has to run before the relief is calculated for a new situation.
void TF_NotasFiscaisAvulsasItensDetalhe::verifica_situacao(const QString& situacao_icms, const QString&,
                                                           const QString& situacao_pis) {
    // 1.
    int T = 0, R = 0, S = 0, D = 0;
    {
        auto Q = Consulta(QStringLiteral(
            "SELECT CODIGO_TIPO_TRIBUTACAO, CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA, DIFERIMENTO\n"
            "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
        Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao_icms);
        Q->Open();
        // A code without a row leaves the four values at 0. It is then handled as having no
        // deferral, no substitution and no taxation of type 1, which closes the matching fields
        // and zeroes their values.
        if (!Q->IsEmpty()) {
            T = Q->Fields(0)->AsInteger();
            R = Q->Fields(1)->AsInteger();
            S = Q->Fields(2)->AsInteger();
            D = Q->Fields(3)->AsInteger();
        }
    }
    // 2.
    if (D != 1) {
        // Without deferral the percentage must be 0, because calculaICMS takes it off the value
        // whatever the situation is.
        Atribui("ICMS_DIFERIDO", 0.0);
        Estado(DBEditdiferido, false, ui::clMenu);
    } else {
        Estado(DBEditdiferido, true, ui::clMenu);
        // The group's percentage is a default: it fills an empty or zero field and leaves a typed
        // one alone. It is 0 until exitProduto has found a group row.
        if (F("ICMS_DIFERIDO")->AsFloat() == 0 && vicmsDiferidoGrupoICMS != 0) Atribui("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
    }
    // 3.
    V_CodigoTipoTributacao = T;
    // Remembered for CalculaDesoneracao, which does not query the situation again.
    V_Diferimento = D;
    V_CodigoTipoReducao = R;
    V_CodigoSituacaoTributaria = situacao_icms;
    // 4.
    const int NC = BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("NOTA_COMPLEMENTO"),
                                   QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                   Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value())
                       .toInt();
    // 5.
    int P = 0;
    {
        auto Q = Consulta(QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                                         " WHERE CODIGO_SITUACAO_PIS_COFINS = :situacao"));
        Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao_pis);
        Q->Open();
        // No row leaves P at 0, which closes the two rates below.
        if (!Q->IsEmpty()) P = Q->Fields(0)->AsInteger();
    }
    const bool aliquotasPis = P == 1 || P == 3;
    // Types 1 and 3 are the ones with percentage rates. For the others rates and values go to 0,
    // while the two bases are left as they are.
    for (ui::DBEdit* e : {DBEdit32, DBEdit35}) Estado(e, aliquotasPis, ui::clBtnFace);
    if (!aliquotasPis)
        for (const char* c : {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            Atribui(c, 0.0);
    // 6.
    const bool natureza = F_NotasFiscaisDetalhe &&
                          F_NotasFiscaisDetalhe->obrigaNaturezaReceitaNTributada(situacao_pis) != QLatin1String("N");
    // Any answer but N opens the revenue nature; without the note's detail form it stays closed.
    // When closed, its id, code and description are emptied to null and not to 0, so no nature
    // remains referenced.
    Estado(edtNaturezaReceita, natureza, ui::clMenu);
    btnNaturezaReceita->SetEnabled(natureza);
    if (!natureza)
        for (const char* c : {"ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC"})
            Atribui(c, QVariant());
    // 7.
    if (T == 1) {
        // Taxation type 1 opens the rate; the reduction also needs a situation with a reduction
        // type, so R of 0 leaves it closed.
        Estado(DBEdit21, true, ui::clInactiveBorder);
        Estado(DBEdit30, R != 0, ui::clInactiveBorder);
    } else {
        Estado(DBEdit21, false, ui::clInactiveBorder);
        Estado(DBEdit30, false, ui::clInactiveBorder);
        // A transfer note that carries a rate above 0 keeps rate, value and reduction even though
        // the situation is not of type 1. DBEdit47Exit zeroes the rate before coming here, so
        // after a change of situation this exception no longer holds and the three are cleared.
        if (!(Transferencia() && F("ALIQUOTA_ICMS_NFE")->AsFloat() > 0)) {
            for (const char* c : {"ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE", "REDUCAO_BASE_ICMS"}) Atribui(c, 0.0);
            old_aliquota_desoneracao = old_reducao_base_icms = 0;
        }
    }
    // 8.
    auto modalidade = [this] {
        // The ST modality takes that of the own ICMS only when none was chosen yet.
        if (F("MODALIDADE_ICMS_ST")->IsNull()) Atribui("MODALIDADE_ICMS_ST", F("MODALIDADE_ICMS")->Value());
    };
    // Substitution has three cases. With taxation type 1 the ST fields open, the reduction only if
    // the situation has one. With another taxation type they close, and rate, reduction and value
    // go to 0. Without substitution they close and the base goes to 0 as well.
    if (S == 1 && T == 1) {
        if (R != 0) {
            Estado(DBEdit42, true, ui::clInactiveBorder);
        } else {
            Estado(DBEdit42, false, ui::clInactiveBorder);
            Atribui("REDUCAO_BASE_ICMS_ST", 0.0);
        }
        modalidade();
        cxDBRadioGroup1->SetEnabled(true);
        for (ui::DBEdit* e : {DBEdit41, DBEdit22, DBEdit23}) Estado(e, true, ui::clInactiveBorder);
    } else if (S == 1) {
        modalidade();
        cxDBRadioGroup1->SetEnabled(false);
        for (ui::DBEdit* e : {DBEdit41, DBEdit42, DBEdit22, DBEdit23}) Estado(e, false, ui::clInactiveBorder);
        // The ST base is missing from this list on purpose of the case: a situation with
        // substitution but no type 1 taxation keeps the base it has, unlike the branch below.
        for (const char* c : {"ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"}) Atribui(c, 0.0);
    } else {
        cxDBRadioGroup1->SetEnabled(false);
        for (ui::DBEdit* e : {DBEdit41, DBEdit42, DBEdit22, DBEdit23}) Estado(e, false, ui::clInactiveBorder);
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "REDUCAO_BASE_ICMS_ST", "VALOR_ICMS_ST"})
            Atribui(c, 0.0);
    }
    // 9.
    const bool outras = situacao_icms == QLatin1String("090") || situacao_icms == QLatin1String("90");
    if (Transferencia() && outras) {
        // On a transfer under 090 or 90, base, rate and value are typed by hand, so this reopens
        // the rate that step 7 closes for a taxation type other than 1.
        for (ui::DBEdit* e : {DBEdit19, DBEdit21, DBEdit20}) Estado(e, true, ui::clBtnFace);
    } else if (NC == 1) {
        // On a complement note the base can be typed and the price-list choice made; the value
        // opens too if the situation is taxed by type 1.
        cxDBRadioGroup2->SetEnabled(true);
        Estado(DBEdit19, true, ui::clBtnFace);
        Estado(DBEdit20, T == 1, ui::clBtnFace);
    } else {
        // On other notes base and value are results of the calculation and cannot be typed.
        cxDBRadioGroup2->SetEnabled(false);
        Estado(DBEdit19, false, ui::clBtnFace);
        Estado(DBEdit20, false, ui::clBtnFace);
    }
    // 10.
    if (Pn_TributacaoMonofasica->Visible() && SituacaoMonofasica(situacao_icms))
        HabilitaCamposMonofasicos(situacao_icms.right(2));
}

// ---- Exits ---------------------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit47Exit() {
    // 1.
    ValidaTrocaSituacaoMonofasica();
    // Reached only when the check above has not refused the code, as a refusal leaves by Abort
    // with nothing recalculated.
    const QString situacao = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // 2.
    if (situacao == situacaoTributariaICMSAnterior) return;
    // 3. An unknown situation stops here: it could otherwise be saved.
    if (Editando()) {
        const QVariant descricao =
            BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Situacao_Tributaria"), situacao);
        // Written before the test, so an unknown code also empties the description shown beside
        // the edit.
        Atribui("DESCRICAO_SITUACAO_TRIBUTARIA", descricao);
        if (descricao.toString().isEmpty()) {
            ui::MessageDlg(QStringLiteral("É necessário informar a situação tributária do ICMS!"), ui::mtError,
                           ui::MsgDlgButtons{ui::mbOK});
            if (DBEdit47->CanFocus()) DBEdit47->SetFocus();
            // Abort leaves by exception, so none of the steps below runs for an unknown code.
            rtl::Abort();
        }
    }
    // 4.
    exitProduto(false);
    // 5.
    if (Transferencia()) {
        // A transfer starts again from 0 under the new situation. This has to come before
        // verifica_situacao, whose exception for transfers looks at the rate still being above 0.
        Atribui("ALIQUOTA_ICMS_NFE", 0.0);
        Atribui("VALOR_ICMS_NFE", 0.0);
    }
    // 6.
    verifica_situacao(situacao, F("SITUACAO_TRIBUTARIA_IPI")->AsString(), F("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 7.
    if (V_PossuiResolucaoSefaz_33 == 1) exitProduto(false);
    // 8.
    CalculaDesoneracao();
    // 9.
    situacaoTributariaICMSAnterior = situacao;
    // 10.
    const bool M = SituacaoMonofasica(situacao);
    // Only a product can take the monophasic rules. A service or raw material goes to the other
    // branch whatever its code, and has its monophasic values cleared there.
    if (F("TIPO")->AsString() == QLatin1String("P") && M) {
        if (Pn_TributacaoMonofasica->Visible()) {
            // The fields come first, because the calculation multiplies the ad rem values they
            // receive from the group.
            PreencheCamposMonofasicos();
            // Drops the mark of a hand-typed base, so that the calculation works the base out from
            // the quantity for the new situation instead of keeping the old one.
            Atribui("BASE_ICMS_MANUAL", 0.0);
            CalculaIcmsMonofasico();
        }
    } else {
        if (Editando()) {
            // The monophasic calculation may have put its own base in this column, so the base the
            // item was opened with comes back before the monophasic values are cleared.
            F("BASE_CALCULO_ICMS")->SetAsFloat(Old_BaseCalculoICMS);
            LimpaCamposMonofasicos(Item());
        }
        // Undoes what HabilitaCamposMonofasicos did: the relief fields open again and the six
        // monophasic ones close.
        for (ui::DBEdit* e : {edtAliquotaDesoneracao, edtValorDesoneracao}) Estado(e, true, ui::clMenu);
        for (ui::DBEdit* e : {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten, Edt_qBCMonoRet,
                              Edt_adRemICMSRet, Edt_vICMSMonoRet})
            Estado(e, false, ui::clMenu);
    }
    // 11.
    LegendasIcms(M);
}

// The COFINS situation has no edit of its own here and follows the PIS one. verifica_situacao then
// opens or closes the rates and the revenue nature for the new code.
void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit29Exit() {
    const QString situacao = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
    if (situacao == situacaoTributariaPISCOFINSAnterior) return;
    Atribui("DESCRICAO_SITUACAO_PIS",
            BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria_pis_cofins"), QStringLiteral("Descricao"),
                            QStringLiteral("Codigo_Situacao_pis_cofins"), situacao));
    Atribui("SITUACAO_TRIBUTARIA_COFINS", situacao);
    verifica_situacao(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), F("SITUACAO_TRIBUTARIA_IPI")->AsString(), situacao);
}

void TF_NotasFiscaisAvulsasItensDetalhe::DBEdit15Exit() {
    // The destructor refreshes the DIFAL page on each way out of this method: the early return,
    // the normal end and the Abort of a refusal. It also runs while an exception is passing, so
    // habilitarDIFAL must not throw: an exception leaving a destructor ends the program.
    struct Dif {
        TF_NotasFiscaisAvulsasItensDetalhe* f;
        ~Dif() { f->habilitarDIFAL(); }
    } dif{this};
    // An empty CFOP is not refused here; there is simply nothing to look up.
    if (!Editando() || DBEdit15->Text().trimmed().isEmpty()) return;
    // 1.
    QString uf;
    // Without the detail form uf stays empty. That does no harm to the checks in step 3, as they
    // need the same form.
    if (F_NotasFiscaisDetalhe) {
        data::Query& Q_UF = F_NotasFiscaisDetalhe->Q_UF;
        Q_UF.Close();
        Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
        Q_UF.Open();
        uf = Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    }
    // Does not return: it ends in Abort. The code after each call relies on this, for instance
    // when reading the type from a query that must have a row.
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
        rtl::Abort();
    };
    // 2.
    auto Q = Consulta(QStringLiteral("SELECT OPERACAO, TIPO_NATUREZA, NOME FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                     " WHERE CODIGO_NATUREZA_OPERACAO = :codigo AND OPERACAO = 'S'"));
    Q->Tag = 6752;
    Q->ParamByName(QStringLiteral("codigo"))->SetValue(F("CODIGO_NATUREZA_OPERACAO")->Value());
    Q->Open();
    // The query accepts outgoing natures only, so a CFOP registered for another operation gets the
    // same message as one that does not exist.
    if (Q->IsEmpty()) recusa(QStringLiteral("Natureza de Operação inexistente !"));
    const QString tipo = Q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
    // 3.
    if (F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->valida_cfop == 1) {
        // The three checks pair the customer's state with the type of the nature: same state needs
        // DE, EX needs EI, another state needs FE. For a company in SP, a customer in SP with FE
        // fails the first, one in EX with FE the second, and one in RJ with DE the third. The last
        // check leaves EX out because the second has already dealt with it.
        const QString ufEmpresa = Nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
        if (ufEmpresa == uf && tipo != QLatin1String("DE"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
        if (uf == QLatin1String("EX") && tipo != QLatin1String("EI"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
        if (ufEmpresa != uf && tipo != QLatin1String("FE") && uf != QLatin1String("EX"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
    }
    // 4.
    Atribui("DESCRICAO_NATUREZA_OPERACAO", Q->FieldByName(QStringLiteral("NOME"))->Value());
    // Uses the operation and type of the nature just read, so one from outside the state empties
    // and closes the DIEF choice at once.
    configurarDief(Q->FieldByName(QStringLiteral("OPERACAO"))->AsString(), tipo, F("VALOR_ICMS_ST")->AsFloat());
}

// Own ICMS as base times rate, less the deferred part. A base of 1000 at 18 gives 180, and 10
// percent deferred leaves 162. It works on a record in edit state; in insert and other states it
// returns without a change.
void TF_NotasFiscaisAvulsasItensDetalhe::calculaICMS() {
    if (Item().State() != data::dsEdit) return;
    const double valor = F("BASE_CALCULO_ICMS")->AsFloat() * F("ALIQUOTA_ICMS_NFE")->AsFloat() / 100;
    F("VALOR_ICMS_NFE")->SetAsFloat((1 - F("ICMS_DIFERIDO")->AsFloat() / 100) * valor);
}

// ICMS ST as the tax on the reduced ST base less the item's own ICMS. A base of 1000 with a
// reduction of 10 is 900; at 18 that gives 162, and an own value of 100 leaves 62. With a rate of
// 0 the stored value stays. VALOR_ICMS_NFE must be up to date first, since it is taken off here.
void TF_NotasFiscaisAvulsasItensDetalhe::CalculaIcmsSt() {
    const double aliquota = F("ALIQUOTA_ICMS_ST")->AsFloat();
    if (!(aliquota > 0) || !Editando()) return;
    const double base = F("BASE_CALCULO_ICMS_ST")->AsFloat();
    F("VALOR_ICMS_ST")->SetAsFloat((base - base * F("REDUCAO_BASE_ICMS_ST")->AsFloat() / 100) * aliquota / 100 -
                                   F("VALOR_ICMS_NFE")->AsFloat());
    // The new ST value may move between 0 and above 0, which changes the DIEF operations on offer,
    // so the list is read again.
    if (F_NotasFiscaisDetalhe)
        configurarDief(F("OPERACAO")->AsString(), F("TIPO_NATUREZA")->AsString(), F("VALOR_ICMS_ST")->AsFloat());
}

// ---- ICMS group defaults and relief --------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::exitProduto(bool) {
    // Fetches the ICMS group's deferral and base reduction for the customer's region and the
    // note's order category. The deferral is remembered for verifica_situacao and the reduction
    // may be written to the item. While the item is not being edited nothing is read, and the
    // remembered deferral stays as it was.
    if (!Editando()) return;
    // 1.
    const QVariant uf = BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("UF"),
                                        QStringLiteral("CODIGO_CLIENTE"),
                                        Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    // The group rows are kept by region, so the customer's state is turned into its region first.
    // Without a customer row the state is null and this lookup starts from that.
    const QVariant regiao = BuscaValorCampo(QStringLiteral("VELDA_MAT.ESTADO"), QStringLiteral("CODIGO_REGIAO_UF"),
                                            QStringLiteral("UF"), uf);
    // 2.
    int SN = 0, CF = 0;
    {
        auto Q = Consulta(QStringLiteral(
            "SELECT NVL(ENT.SIMPLES_NACIONAL, 0), NVL(C.CONSUMIDOR_FINAL, 0)\n"
            "  FROM VELDA_FIN.CLIENTE C JOIN VELDA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " WHERE C.CODIGO_CLIENTE = :cliente"));
        Q->Tag = 4489;
        Q->ParamByName(QStringLiteral("cliente"))->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        Q->Open();
        // Without a row both flags stay 0, so the customer counts as neither SIMPLES_NACIONAL nor
        // final consumer and the group's general columns apply.
        if (!Q->IsEmpty()) {
            SN = Q->Fields(0)->AsInteger();
            CF = Q->Fields(1)->AsInteger();
        }
    }
    // 3. The group of the item's base product: same material, the material's unit, box quantity 1.
    auto Q = Consulta(QStringLiteral(
        "SELECT I.REDUCAO, I.REDUCAO_SIMPLES_NACIONAL, I.REDUCAO_CONSUMIDOR_FINAL, I.ICMS_DIFERIDO,\n"
        "       I.ICMS_DIFERIDO_SIMPLES_NACIONAL, I.ICMS_DIFERIDO_CONSUMIDOR_FINAL,\n"
        "       NVL(I.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) POSSUI_EXCEC_SIMPLES_NACIONAL\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        "  JOIN VELDA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "       AND P.CODIGO_UNIDADE_MEDIDA = MA.UNIDADE_MEDIDA AND P.QUANTIDADE_CAIXA = 1\n"
        "  JOIN VELDA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL\n"
        "  LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL\n"
        " WHERE PR.CODIGO_PRODUTO = :produto AND I.DESTINO = :destino AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria_pedido\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_ITEM_GRUPO_ICMS"));
    Q->Tag = 4489;
    // The product only leads to its material; the group is then read from the base product of that
    // material. A boxed product therefore uses the same row as the single unit.
    Q->ParamByName(QStringLiteral("produto"))->SetValue(F("CODIGO_PRODUTO")->Value());
    Q->ParamByName(QStringLiteral("destino"))->SetAsString(regiao.toString());
    Q->ParamByName(QStringLiteral("categoria_pedido"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    Q->Open();
    // 4.
    if (Q->IsEmpty()) return;
    // The fields are read from the first row, the one the ORDER BY puts in front. When there was
    // no row, the return above has kept the deferral found earlier.
    auto g = [&Q](const char* c) { return Q->FieldByName(QLatin1String(c)); };
    const int X = g("POSSUI_EXCEC_SIMPLES_NACIONAL")->AsInteger();
    QVariant reducao;
    // The exception for SIMPLES_NACIONAL comes before the final consumer, and the final consumer's
    // column falls back to the general one when null. With SN 1, X 0 and CF 1 the consumer's
    // reduction is taken, because without the exception SN alone changes nothing.
    if (SN == 1 && X == 1)
        reducao = g("REDUCAO_SIMPLES_NACIONAL")->Value();
    else if (CF == 1)
        reducao = g("REDUCAO_CONSUMIDOR_FINAL")->IsNull() ? g("REDUCAO")->Value() : g("REDUCAO_CONSUMIDOR_FINAL")->Value();
    else
        reducao = g("REDUCAO")->Value();
    const double reducaoGrupo = reducao.isNull() ? 0.0 : reducao.toDouble();
    auto consumidor = [&] {
        return g("ICMS_DIFERIDO_CONSUMIDOR_FINAL")->IsNull() ? g("ICMS_DIFERIDO")->AsFloat()
                                                             : g("ICMS_DIFERIDO_CONSUMIDOR_FINAL")->AsFloat();
    };
    double diferido = 0;
    // The same precedence as for the reduction, written out by flag. SN 1, X 0 and CF 1 end in the
    // third test and take the consumer's percentage, or the general one when that is null. Flags
    // other than 0 and 1 match no test and leave 0.
    if (SN == 1 && X == 1)
        diferido = g("ICMS_DIFERIDO_SIMPLES_NACIONAL")->AsFloat();
    else if (SN == 1 && CF == 0)
        diferido = g("ICMS_DIFERIDO")->AsFloat();
    else if ((SN == 1 || SN == 0) && CF == 1)
        diferido = consumidor();
    else if (SN == 0 && CF == 0)
        diferido = g("ICMS_DIFERIDO")->AsFloat();
    vicmsDiferidoGrupoICMS = diferido;
    // The group's reduction is only a default: it needs the resolution flag, an item without a
    // reduction and an open field. DBEdit47Exit calls this method a second time after
    // verifica_situacao, because the new situation may have opened DBEdit30 only then.
    if (V_PossuiResolucaoSefaz_33 == 1 && F("REDUCAO_BASE_ICMS")->AsFloat() == 0 && reducaoGrupo > 0 &&
        DBEdit30->Enabled())
        F("REDUCAO_BASE_ICMS")->SetAsFloat(reducaoGrupo);
}

// When no benefit is found the members keep the values they had, which on showing are the ones
// FormShow has just reset.
void TF_NotasFiscaisAvulsasItensDetalhe::CarregaBeneficioFiscal() {
    const BeneficioFiscalItem b = LeBeneficioFiscalItem(Item(), Nota());
    if (!b.encontrado) return;
    V_PossuiResolucaoSefaz_33 = b.possuiResolucao;
    V_CodigoAjusteIcmsDesonerado = b.codigoAjuste;
}

// Gathers what the note says about its origin (complement, point of sale, coupon) and lets the
// shared rule choose the operation value. Either of the two point of sale columns is enough for
// pontoVenda. A note without a row goes on with encontrada false.
double TF_NotasFiscaisAvulsasItensDetalhe::ValorOperacaoDesoneracao() {
    auto Q = Consulta(QStringLiteral(
        "SELECT NVL(N.SEQUENCIAL_PDV, N.SEQUENCIAL_PONTO_VENDA) PDV, N.ID_CUPOM, NVL(C.NOTA_COMPLEMENTO, 0) COMPLEMENTO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q->ParamByName(QStringLiteral("nota"))->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    Q->Open();
    NotaValorOperacao n;
    if (!Q->IsEmpty()) {
        n.encontrada = true;
        n.complemento = Q->FieldByName(QStringLiteral("COMPLEMENTO"))->AsInteger() == 1;
        n.pontoVenda = !Q->FieldByName(QStringLiteral("PDV"))->IsNull();
        n.cupom = !Q->FieldByName(QStringLiteral("ID_CUPOM"))->IsNull();
    }
    // The leading :: is needed: inside the class the plain name means this method, not the shared
    // function.
    return ::ValorOperacaoDesoneracao(Item(), n);
}

// Fills the context of the shared relief calculation from the note and from the members set by
// verifica_situacao and CarregaBeneficioFiscal. Those must already belong to the item's current
// situation, which is why DBEdit47Exit calls it after them.
void TF_NotasFiscaisAvulsasItensDetalhe::CalculaDesoneracao() {
    if (!Editando()) return;
    data::Dataset& n = Nota();
    auto campo = [&n](const char* c) { return n.FieldByName(QLatin1String(c)); };
    ContextoDesoneracaoAvulsa c;
    c.exigeBeneficio = campo("EXIGE_BENEFICIO_FISCAL_ICMS")->AsInteger() == 1;
    c.possuiResolucao = V_PossuiResolucaoSefaz_33;
    c.tipoTributacao = V_CodigoTipoTributacao;
    c.diferimento = V_Diferimento;
    c.tipoReducao = V_CodigoTipoReducao;
    c.beneficioEmpresa = EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, campo("CODIGO_EMPRESA")->AsFloat());
    c.codigoAjuste = V_CodigoAjusteIcmsDesonerado;
    // The SUFRAMA registration counts when it is filled in, has a validity date and the note has
    // left by that date. Only the dates are compared, so with a validity of 31 March a note
    // leaving at 18:00 that day still counts and one of 1 April does not. A missing date means no,
    // as does operation B.
    const bool suframa = !campo("SUFRAMA")->AsString().trimmed().isEmpty() && !campo("DATA_VALIDADE_SUFRAMA")->IsNull() &&
                         !campo("DATA_SAIDA")->IsNull() &&
                         campo("DATA_SAIDA")->AsDateTime().date() <= campo("DATA_VALIDADE_SUFRAMA")->AsDateTime().date() &&
                         campo("OPERACAO")->AsString() != QLatin1String("B");
    c.destinatarioEspecial = suframa || campo("ORGAO_PUBLICO")->AsInteger() == 1;
    // The operation value is passed as a function, so its query runs only if the calculation asks
    // for the value.
    CalculaDesoneracaoAvulsa(Item(), c, [this] { return ValorOperacaoDesoneracao(); });
}

// ---- Monophasic fuel ICMS ------------------------------------------------------------------------------

bool TF_NotasFiscaisAvulsasItensDetalhe::ProdutoMonofasico() {
    // The null test comes first, so an item without a product, such as a service, is answered
    // without a lookup.
    return !F("SEQUENCIAL_PRODUTO")->IsNull() &&
           TributacaoMonofasicaProduto(QStringLiteral("P"), F("SEQUENCIAL_PRODUTO")->AsFloat()) == 1;
}

// Decides between the monophasic and the common calculation. Both parts are needed: the panel
// tells that the product is monophasic, and the code that the item is taxed that way now.
bool TF_NotasFiscaisAvulsasItensDetalhe::PainelMonofasicoAtivo() {
    return Pn_TributacaoMonofasica->Visible() && SituacaoMonofasica(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
}

// The same edits serve both kinds of tax, so their captions change: under a monophasic situation
// the rate field holds an amount per unit, and the percent sign beside it goes away.
void TF_NotasFiscaisAvulsasItensDetalhe::LegendasIcms(bool monofasico) {
    Label30->SetCaption(monofasico ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    Label34->SetCaption(monofasico ? QString() : QStringLiteral("%"));
    Label27->SetCaption(monofasico ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    Label28->SetCaption(monofasico ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

void TF_NotasFiscaisAvulsasItensDetalhe::ValidaTrocaSituacaoMonofasica() {
    // The comparison is with the situation the item was opened on, not with the last one typed, so
    // several changes in a row cannot carry it to the other side step by step.
    const QString recusa = RecusaTrocaSituacaoMonofasica(V_SituacaoTributariaIcmsOrigemMonofasica,
                                                         Old_SituacaoTributariaIcms_015,
                                                         F("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    if (recusa.isEmpty()) return;
    ui::MessageDlg(recusa, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    if (DBEdit47->CanFocus()) DBEdit47->SetFocus();
    // Leaves by exception so that DBEdit47Exit stops before it recalculates for a refused code.
    rtl::Abort();
}

// Widens the form and shortens the situation's description to make room: at its full 439 the text
// would reach x 535, under the panel that starts at 494; at 193 it ends at 289. The captions
// follow the situation even when the panel is hidden.
void TF_NotasFiscaisAvulsasItensDetalhe::ExibePainelMonofasico(bool mostra) {
    SetClientWidth(mostra ? 785 : 666);
    DBText15->SetWidth(mostra ? 193 : 439);
    Pn_TributacaoMonofasica->SetVisible(mostra);
    const QString situacao = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    LegendasIcms(SituacaoMonofasica(situacao));
    // The rules for the fields go by the last two characters, so "015" is passed on as "15".
    if (mostra) HabilitaCamposMonofasicos(situacao.right(2));
}

// Opens and closes the fields that a monophasic situation uses. It overrides the states set
// earlier by verifica_situacao, and must therefore run after them.
void TF_NotasFiscaisAvulsasItensDetalhe::HabilitaCamposMonofasicos(const QString& sufixo) {
    ui::DBEdit* const monofasicos[] = {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten,
                                       Edt_qBCMonoRet,    Edt_adRemICMSRet,    Edt_vICMSMonoRet};
    // When the database does not mark the code as monophasic, the rate and the relief fields are
    // open and the six monophasic ones closed, whatever the suffix says.
    if (!CSTMonofasico(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString())) {
        for (ui::DBEdit* e : {DBEdit21, edtAliquotaDesoneracao, edtValorDesoneracao}) Estado(e, true, ui::clMenu);
        for (ui::DBEdit* e : monofasicos) Estado(e, false, ui::clMenu);
        return;
    }
    const int s = sufixo.toInt();
    // toInt turns "02" into 2 and gives 0 for text that is no number, so an unexpected suffix
    // leaves the fields as they are.
    if (s != 2 && s != 15 && s != 53 && s != 61) return;
    if (s == 61) Estado(DBEdit21, false, ui::clMenu);
    Estado(DBEdit30, false, ui::clMenu);
    // Of the four situations, 53 alone uses the deferred percentage. Reduction and relief are
    // closed for all of them.
    Estado(DBEditdiferido, s == 53, ui::clMenu);
    for (ui::DBEdit* e : {edtAliquotaDesoneracao, edtValorDesoneracao}) Estado(e, false, ui::clMenu);
    // At most one of the six can be typed: the ad rem value of ADREMICMSRETEN under 15 and that of
    // ADREMICMSRET under 61. Under 2 and 53 they all stay closed.
    for (ui::DBEdit* e : monofasicos)
        Estado(e, (s == 15 && e == BEdt_adRemICMSReten) || (s == 61 && e == Edt_adRemICMSRet), ui::clMenu);
}

// Reads the group for the current situation, keeps its data in the form's members, refreshes the
// panel and then fills the item's columns. The last step needs a record in edit state; in other
// states the members and the panel are still brought up to date.
void TF_NotasFiscaisAvulsasItensDetalhe::PreencheCamposMonofasicos() {
    const QString situacao = F("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    const GrupoIcmsMonofasico grupo = LeGrupoIcmsMonofasico(Item(), Nota(), situacao);
    GuardaGrupoIcmsMonofasico(*this, grupo);
    ExibePainelMonofasico(ProdutoMonofasico());
    if (Item().State() != data::dsEdit) return;
    ::PreencheCamposMonofasicos(Item(), CSTMonofasico(situacao), grupo, Colunas());
}

// Converts the item's quantity to the unit the product is taxed in. The final true makes a
// quantity of 0 or less give 0 for the pairs that are converted.
double TF_NotasFiscaisAvulsasItensDetalhe::QuantidadeUnidadeTributavel(double produto) {
    return ::QuantidadeUnidadeTributavel(UnidadeTributavelProduto(produto), F("CODIGO_UNIDADE_MEDIDA")->AsString(),
                                         F("QUANTIDADE")->AsFloat(), true);
}

// Works out the monophasic bases and values from the taxable quantity. An item without a product
// is left alone. The panel is refreshed even while the item is only being viewed, since the test
// for editing comes after it and guards just the writing.
void TF_NotasFiscaisAvulsasItensDetalhe::CalculaIcmsMonofasico() {
    if (F("SEQUENCIAL_PRODUTO")->IsNull()) return;
    ExibePainelMonofasico(ProdutoMonofasico());
    const double q = QuantidadeUnidadeTributavel(F("SEQUENCIAL_PRODUTO")->AsFloat());
    if (!Editando()) return;
    ::CalculaIcmsMonofasico(Item(), CSTMonofasico(F("CODIGO_SITUACAO_TRIBUTARIA")->AsString()), q, Colunas());
}

// Common exit of the two ad rem edits. AdRemAlterado updates the remembered value through the
// reference and answers true only for a change to a value above 0, so clearing the field does not
// recalculate. The value of tax withheld earlier is also kept in the form's member, in place of
// the group's.
void TF_NotasFiscaisAvulsasItensDetalhe::SaiAdRem(const char* campo, double& anterior, bool retidoAnteriormente) {
    const double v = F(campo)->AsFloat();
    if (!AdRemAlterado(v, anterior)) return;
    if (retidoAnteriormente) V_AliquotaAdRemICMSRetidoAnteriormente = v;
    CalculaIcmsMonofasico();
}

// ---- DIFAL ---------------------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::habilitarDIFAL() {
    // DIFAL is offered for operations with another state or abroad, told by the first digit of the
    // CFOP: 6102 shows the page and 5102 hides it. The test for an empty code has to come first,
    // as at(0) needs at least one character.
    const QString cfop = F("CODIGO_NATUREZA_OPERACAO")->AsString();
    const bool difal = !cfop.isEmpty() && QStringLiteral("6,7").contains(cfop.at(0));
    TabDIFAL->SetEnabled(difal);
    TabDIFAL->SetTabVisible(difal);
}

QString TF_NotasFiscaisAvulsasItensDetalhe::FormaDifalConsumidorFinal() {
    // The :: picks the shared function; without it the method would be calling its own name.
    return ::FormaDifalConsumidorFinal(Nota(), F("CODIGO_PRODUTO")->Value());
}

// Hands over Q_Entidade as FormShow opened it, so the recipient's profile is the one read when the
// item was shown.
void TF_NotasFiscaisAvulsasItensDetalhe::CalcularDIFAL() {
    if (!Editando()) return;
    CalculaDifalItem(Item(), Nota(), Q_Entidade, true);
}

void TF_NotasFiscaisAvulsasItensDetalhe::btnCalculoDifal1Click() {
    if (ConfirmaCalculoDifal(Item())) CalcularDIFAL();
}

// ---- Lookups -------------------------------------------------------------------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::SpeedButton8Click() {
    // Taking the focus fires OnEnter, which records the current situation; DBEdit47Exit below
    // needs it to see that the chosen code is a new one.
    if (DBEdit47->CanFocus()) DBEdit47->SetFocus();
    QVariant codigo;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_Tributaria \"Situação "
                                           "Tributária\" FROM VELDA_FIS.Situacao_Tributaria"),
                            2, codigo, QString(), pgWordSearch, 1, 2);
    // Closing the lookup without a choice leaves the item as it was.
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_SITUACAO_TRIBUTARIA", codigo.toString());
    // Called directly because the focus is still in the edit, so its OnExit has not fired. When it
    // does, the situation already equals the remembered one and is not processed again.
    DBEdit47Exit();
}

// ---- Revenue nature: the PIS situation's natures, as on the invoiced item ----------------------------------

void TF_NotasFiscaisAvulsasItensDetalhe::btnNaturezaReceitaClick() {
    if (edtNaturezaReceita->CanFocus()) edtNaturezaReceita->SetFocus();
    // The list is limited to the item's PIS situation, so a chosen code also passes the match on
    // situation and code made on leaving the edit.
    const QVariant codigo = PesquisaNaturezaReceita(F("SITUACAO_TRIBUTARIA_PIS")->Value());
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_NATUREZA_RECEITA", codigo);
    edtNaturezaReceitaExit();
}

// Writing through Atribui keeps the item untouched while it is only being viewed, even though the
// lookup by code still runs.
void TF_NotasFiscaisAvulsasItensDetalhe::edtNaturezaReceitaExit() {
    AplicaNaturezaReceita(Item(), [this](const char* campo, const QVariant& valor) { Atribui(campo, valor); });
}

void TF_NotasFiscaisAvulsasItensDetalhe::b_situacao_pisClick() {
    // As for the ICMS situation, entering the edit records the code to compare with before a new
    // one is chosen.
    if (DBEdit29->CanFocus()) DBEdit29->SetFocus();
    // F_PesquisaGlobal is a shared window, so statement, result column and search mode are set
    // before each opening; the values of its previous use would otherwise apply. Column 2 of this
    // statement is the code.
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_pis_cofins \"Situação Tributária\" "
                       "FROM VELDA_FIS.situacao_tributaria_pis_cofins WHERE operacao = 'S'"));
    F_PesquisaGlobal->Query->Tag = 4489;
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("SITUACAO_TRIBUTARIA_PIS", codigo.toString());
    // Completes the choice at once: description, COFINS situation and field states follow without
    // waiting for the edit to be left.
    DBEdit29Exit();
}

// Offers the outgoing natures. When the note demands a matching CFOP, the list is narrowed by the
// rule that DBEdit15Exit enforces, so that a nature chosen here is not refused there for its type.
void TF_NotasFiscaisAvulsasItensDetalhe::b_naturezaClick() {
    if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
    QString filtro, titulo = QStringLiteral("Descrição");
    if (F_NotasFiscaisDetalhe) {
        data::Query& Q_UF = F_NotasFiscaisDetalhe->Q_UF;
        // Closed and opened again because the query is shared with the detail form and may still
        // hold another note's state.
        Q_UF.Close();
        Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
        Q_UF.Open();
        const QString uf = Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
        const QString ufEmpresa = Nota().FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
        if (F_NotasFiscaisDetalhe->valida_cfop == 1) {
            // A different state leads to EI when the customer is abroad (EX) and to FE otherwise;
            // the same state leads to DE, where the name column is also titled differently.
            if (ufEmpresa != uf) {
                filtro = uf == QLatin1String("EX") ? QStringLiteral(" AND TIPO_NATUREZA = 'EI'")
                                                   : QStringLiteral(" AND TIPO_NATUREZA = 'FE'");
            } else {
                filtro = QStringLiteral(" AND TIPO_NATUREZA = 'DE'");
                titulo = QStringLiteral("Nome");
            }
        }
    }
    QVariant codigo;
    // An empty filter lists the outgoing natures of all types. The two texts are placed by a
    // single arg call, title first and filter second, matching %1 and %2.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT NOME \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                           "  FROM VELDA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S'%2\n"
                                           " ORDER BY NOME")
                                .arg(titulo, filtro),
                            2, codigo, QString(), pgWordSearch, 1, 2);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_NATUREZA_OPERACAO", codigo);
    // The chosen code goes through the same checks as a typed one, including the refresh of the
    // DIEF choice and of the DIFAL page.
    DBEdit15Exit();
}
