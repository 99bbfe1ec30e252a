/*
 * Drives the detail form of one outgoing invoice item: the constructor builds the controls over
 * the dataset passed in and wires field exits to checks and recalculations. FormShow resets the
 * remembered rules, opens the lookup queries and calls verifica_situacao, which turns the tax
 * situation codes into open or closed fields and zeroed values. The tax type, deferral and
 * reduction flags it leaves in members feed CalculaDesoneracao, so it has to run before that
 * calculation. Exit handlers compare the current value with one remembered earlier and recalculate
 * on a change. Items under a monophasic situation take a separate path through
 * CalculaIcmsMonofasico while the monophasic panel is visible.
 */
#include "fiscalnotes/items/U_NotasFiscaisFaturamentoItensDetalhe.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "fiscalnotes/items/U_ItemNotaDesoneracao.h"
#include "fiscalnotes/items/U_ItemNotaNaturezaReceita.h"
#include "fiscalnotes/items/U_ItemNotaDifal.h"
#include "fiscalnotes/items/U_ItemNotaMonofasico.h"
#include "fiscalnotes/items/U_ItemNotaTela.h"
#include "fiscalnotes/register/U_NotasFiscais.h"
#include "fiscalnotes/register/U_NotasFiscaisDetalhe.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

// Starts null, and the destructor sets it back to null, so code holding this pointer has to test
// it before use.
TF_NotasFiscaisFaturamentoItensDetalhe* F_NotasFiscaisFaturamentoItensDetalhe = nullptr;

namespace {
// Names the background a closed field takes. The value travels as an int through Estado and
// becomes a real colour in CorDe.
enum Cor { CorMenu, CorFace, CorBorda };
// A value other than CorMenu and CorFace falls through to clInactiveBorder, so a new enumerator
// needs its own branch here.
ui::TColor CorDe(int c) {
    return c == CorMenu ? ui::clMenu : c == CorFace ? ui::clBtnFace : ui::clInactiveBorder;
}
// Hands back a query on the shared connection with its text set but not yet opened, so the caller
// can still fill parameters and Tag. The unique_ptr destroys it at the end of the caller's scope;
// field values must be copied out before that.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}
}  // namespace

// Keeps the item data source as a plain pointer that it does not own, so the source must outlive
// the form. The steps depend on their order: queries first, then controls bound to them, then
// handlers that capture those controls, and Create last.
TF_NotasFiscaisFaturamentoItensDetalhe::TF_NotasFiscaisFaturamentoItensDetalhe(ui::Component* owner,
                                                                               data::DataSource* itens)
    : TF_DetailGrid5(owner, QStringLiteral("F_NotasFiscaisFaturamentoItensDetalhe")),
      Q_Item_Lote(&Data_Base(), "Q_Item_Lote"),
      DS_Item_Lote(&Q_Item_Lote, QStringLiteral("DS_Item_Lote")),
      Q_UF(&Data_Base(), "Q_UF"),
      Q_Formato(&Data_Base(), "Q_Formato"),
      DS_Formato(&Q_Formato, QStringLiteral("DS_Formato")),
      qryDief(&Data_Base(), "qryDief"),
      DS_Dief(&qryDief, QStringLiteral("DS_Dief")),
      Q_Entidade(&Data_Base(), "Q_Entidade"),
      itens_(itens) {
    SetCaption(QStringLiteral("Detalhes Item Saída - Faturamento"));
    SetClientWidth(643);
    SetClientHeight(470);
    // Reads the weighings of one item. The parameter is filled in FormShow, and Verifica_Pesagens
    // later compares these rows with the item's quantity.
    Q_Item_Lote.SQL().SetText(
        QStringLiteral("SELECT * FROM VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO = "
                       ":id_item_saida_produto"));
    // Lot rows are held in the dataset's cache when posted, and the weight total in
    // Verifica_Pesagens is summed from this dataset rather than from the table.
    Q_Item_Lote.SetCachedUpdates(true);
    // Hooked to the opening because the PESO field is looked up on the opened dataset; FormShow
    // reopens the query, and the format is then applied again.
    Q_Item_Lote.AfterOpen = [](data::Dataset& d) {
        d.FieldByName(QStringLiteral("PESO"))->SetDisplayFormat(QStringLiteral(",0.000"));
    };
    // The state is read from the stored note row under an alias. Both CFOP methods, the search and
    // the exit check, reopen this query before using it.
    Q_UF.SQL().SetText(
        QStringLiteral("SELECT UF UF_CLIENTE_FORNECEDOR FROM VELDA_MAT.NOTA_SAIDA "
                       "WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // The first row has a null code, which lets the user put the format back to empty. The cast
    // gives that null the type and width that the union needs for the code column.
    Q_Formato.SQL().SetText(
        QStringLiteral("SELECT CAST(NULL AS VARCHAR2(10)) CODIGO, ' ' DESCRICAO FROM DUAL\n"
                       "UNION ALL\nSELECT CODIGO, DESCRICAO FROM VELDA_FIS.VW_FORMATO_ICMS_ST_RETIDO"));
    // The list depends on three parameters set by configurarDief. For an 'S' operation of type
    // 'DE', a tax value of 10 offers the null row and code 1, while a value of 0 offers the null
    // row and codes 2, 3 and 4. Another type leaves the null row alone, and an operation other
    // than 'S' empties the list.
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
    // Gives the recipient's ICMS profile that CalcularDIFAL passes on. FormShow fills the client
    // and supplier parameters and opens it, so the DIFAL calculation relies on the form having
    // been shown.
    Q_Entidade.SQL().SetText(SqlPerfilIcmsDestinatario());

    // Carries the form and the item source into the helper, which is why the calls below state
    // just parent, control name, column, caption and position.
    const TMontaTelaItem tela{this, itens};

    // ---- Product and CFOP ----
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"), this);
    Panel1->SetAlign(ui::alTop);
    Panel1->SetHeight(150);
    // Holds the parent for the controls that follow and is pointed at the next page as each
    // section begins, so a moved line can end up on another page.
    ui::Control* p = Panel1;
    DBEdit1 = tela.Campo(p, QStringLiteral("DBEdit1"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"),
                    8, 2, 70);
    b_produto = tela.Botao(DBEdit1, QStringLiteral("b_produto"));
    DBText2 = tela.Texto(p, QStringLiteral("DBText2"), QStringLiteral("DESCRICAO_PRODUTO"), 104, 21, 330);
    // Shows two words but stores the letters P and U. DBEdit30Exit and Verifica_Pesagens test
    // those letters to choose between weight and quantity, so they must stay in step with this
    // list.
    rgTipoUnidade =
        tela.Radio(p, QStringLiteral("rgTipoUnidade"), QString(), QStringLiteral("TIPO_UNIDADE_MEDIDA"),
              {QStringLiteral("Peso"), QStringLiteral("Unidade")}, {QStringLiteral("P"), QStringLiteral("U")},
              450, 4, 185);
    DBEdit3 = tela.Campo(p, QStringLiteral("DBEdit3"), QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"),
                    8, 44, 90);
    DBEdit2 =
        tela.Campo(p, QStringLiteral("DBEdit2"), QStringLiteral("PESO"), QStringLiteral("Peso"), 106, 44, 90);
    DBEdit4 = tela.Campo(p, QStringLiteral("DBEdit4"), QStringLiteral("VALOR_UNITARIO"),
                    QStringLiteral("Valor Unitário"), 204, 44, 110);
    tela.Rotulo(p, QStringLiteral("Valor Unit. Pauta"), 322, 44);
    // Display of the reference price. DBEdit30Exit works with this or the typed unit price,
    // whichever is larger.
    DBText5 = tela.Texto(p, QStringLiteral("DBText5"), QStringLiteral("VALOR_UNITARIO_PAUTA"), 322, 63, 110);
    tela.Rotulo(p, QStringLiteral("Valor Total"), 440, 44);
    DBText1 = tela.Texto(p, QStringLiteral("DBText1"), QStringLiteral("VALOR_TOTAL"), 440, 63, 110);
    DBEdit7 =
        tela.Campo(p, QStringLiteral("DBEdit7"), QStringLiteral("CODIGO_NCM"), QStringLiteral("NCM"), 8, 86, 90);
    DBEdit5 = tela.Campo(p, QStringLiteral("DBEdit5"), QStringLiteral("CODIGO_NATUREZA_OPERACAO"),
                    QStringLiteral("Código Natureza Operação"), 106, 86, 70);
    SpeedButton1 = tela.Botao(DBEdit5, QStringLiteral("SpeedButton1"));
    DBText3 = tela.Texto(p, QStringLiteral("DBText3"), QStringLiteral("NATUREZA_OPERACAO"), 202, 105, 240);
    tela.Rotulo(p, QStringLiteral("Operação DIEF"), 450, 86);
    // Takes its choices from qryDief but writes the chosen code to the item. configurarDief
    // decides whether it is open and clears the stored code for operations that are not 'DE'.
    lkpcb_Dief = new ui::DBLookupComboBox(this, QStringLiteral("lkpcb_Dief"), p);
    lkpcb_Dief->SetBounds(450, 102, 185, 21);
    lkpcb_Dief->SetListSource(&DS_Dief);
    lkpcb_Dief->SetKeyField(QStringLiteral("CODIGO"));
    lkpcb_Dief->SetListField(QStringLiteral("DESCRITIVO"));
    lkpcb_Dief->Bind(itens, QStringLiteral("OPERACAO_ST_DIEF"));
    // Product, quantity, weight, price and unit type are for viewing here; the calculations read
    // them from the item but the user cannot change them on this form.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{DBEdit1, b_produto, DBEdit3, DBEdit2, DBEdit4, rgTipoUnidade})
        c->SetEnabled(false);

    // ---- Pages ----
    PageControl3 = tela.Paginas(QStringLiteral("PageControl3"));
    TabICMS = tela.Aba(PageControl3, QStringLiteral("TabICMS"), QStringLiteral("ICMS"));
    TabICMSST = tela.Aba(PageControl3, QStringLiteral("TabICMSST"), QStringLiteral("ICMS ST"));
    TabIPI = tela.Aba(PageControl3, QStringLiteral("TabIPI"), QStringLiteral("IPI"));
    TabPISCOFINS = tela.Aba(PageControl3, QStringLiteral("TabPISCOFINS"), QStringLiteral("PIS/COFINS"));
    TabDIFAL = tela.Aba(PageControl3, QStringLiteral("TabDIFAL"), QStringLiteral("DIFAL"));

    p = TabICMS;
    DBEdit47 = tela.Campo(p, QStringLiteral("DBEdit47"), QStringLiteral("SITUACAO_TRIBUTARIA_ICMS"),
                     QStringLiteral("Situação Tributária ICMS"), 8, 4, 60);
    b_situacao = tela.Botao(DBEdit47, QStringLiteral("b_situacao"));
    DBText15 =
        tela.Texto(p, QStringLiteral("DBText15"), QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA"), 96, 23, 520);
    // The caption is left to LegendasIcms because the same column means a percentage base in one
    // situation and a monophasic base in another. For the same reason the edit beside it is
    // created with an empty caption.
    Label27 = tela.Legenda(p, QStringLiteral("Label27"), 8, 48, 130);
    DBEdit19 = tela.Campo(p, QStringLiteral("DBEdit19"), QStringLiteral("BASE_CALCULO_ICMS"), QString(), 8, 48, 100);
    Label30 = tela.Legenda(p, QStringLiteral("Label30"), 142, 48, 76);
    DBEdit21 = tela.Campo(p, QStringLiteral("DBEdit21"), QStringLiteral("ALIQUOTA_ICMS_NFE"), QString(), 142, 48, 62);
    Label34 = tela.Legenda(p, QStringLiteral("Label34"), 206, 67, 12);
    DBEdit30 = tela.Campo(p, QStringLiteral("DBEdit30"), QStringLiteral("ALIQUOTA_REDUCAO"),
                     QStringLiteral("Aliq. Redução"), 222, 48, 80);
    Label28 = tela.Legenda(p, QStringLiteral("Label28"), 310, 48, 100);
    DBEdit20 = tela.Campo(p, QStringLiteral("DBEdit20"), QStringLiteral("VALOR_ICMS_NFE"), QString(), 310, 48, 100);
    DBEditdiferido = tela.Campo(p, QStringLiteral("DBEditdiferido"), QStringLiteral("ICMS_DIFERIDO"),
                           QStringLiteral("ICMS Diferido"), 418, 48, 68);
    cxDBRadioGroup2 =
        tela.Radio(p, QStringLiteral("cxDBRadioGroup2"), QStringLiteral("Base ICMS calculada com Pauta"),
              QStringLiteral("MODALIDADE_ICMS"), {QStringLiteral("Sim"), QStringLiteral("Não")},
              {QStringLiteral("1"), QStringLiteral("3")}, 8, 94, 220);
    // The ICMS modality is shown for reference; verifica_situacao copies it to the ST modality
    // when that one is still empty.
    cxDBRadioGroup2->SetEnabled(false);
    edtAliquotaDesoneracao =
        tela.Campo(p, QStringLiteral("edtAliquotaDesoneracao"), QStringLiteral("ALIQUOTA_DESONERACAO"),
              QStringLiteral("Alíquota Desoneração"), 240, 94, 110);
    edtValorDesoneracao =
        tela.Campo(p, QStringLiteral("edtValorDesoneracao"), QStringLiteral("VALOR_DESONERACAO_ICMS"),
              QStringLiteral("Valor Desoneração"), 370, 94, 110);
    Pn_TributacaoMonofasica = new ui::Panel(this, QStringLiteral("Pn_TributacaoMonofasica"), p);
    // The panel spans from 494 to 765 (494 + 271), past the normal client width of 643.
    // ExibePainelMonofasico therefore widens the form to 781 when it shows the panel, and the
    // three numbers have to be changed together.
    Pn_TributacaoMonofasica->SetBounds(494, 4, 271, 164);
    // Stays hidden until FormShow knows whether the product is monophasic. Its visibility is more
    // than cosmetic: PainelMonofasicoAtivo reads it to choose the calculation.
    Pn_TributacaoMonofasica->SetVisible(false);
    GB_TributacaoMonofasica = tela.Grupo(Pn_TributacaoMonofasica, QStringLiteral("GB_TributacaoMonofasica"),
                                    QStringLiteral("Tributação Monofásica"), 2, 2, 267, 160);
    GB_SujeitoRetencao = tela.Grupo(GB_TributacaoMonofasica, QStringLiteral("GB_SujeitoRetencao"),
                               QStringLiteral("ICMS sujeito a Retenção"), 6, 18, 259, 64);
    BEdt_qBCMonoReten = tela.Campo(GB_SujeitoRetencao, QStringLiteral("BEdt_qBCMonoReten"), QStringLiteral("QBCMONORETEN"),
                              QStringLiteral("Base Cálculo"), 6, 18, 78);
    BEdt_adRemICMSReten = tela.Campo(GB_SujeitoRetencao, QStringLiteral("BEdt_adRemICMSReten"),
                                QStringLiteral("ADREMICMSRETEN"), QStringLiteral("Valor ad rem"), 90, 18, 78);
    Edt_vICMSMonoReten = tela.Campo(GB_SujeitoRetencao, QStringLiteral("Edt_vICMSMonoReten"),
                               QStringLiteral("VICMSMONORETEN"), QStringLiteral("Valor ICMS"), 174, 18, 78);
    GB_RetidoAnteriormente = tela.Grupo(GB_TributacaoMonofasica, QStringLiteral("GB_RetidoAnteriormente"),
                                   QStringLiteral("ICMS Retido Anteriormente"), 6, 88, 259, 64);
    Edt_qBCMonoRet = tela.Campo(GB_RetidoAnteriormente, QStringLiteral("Edt_qBCMonoRet"), QStringLiteral("QBCMONORET"),
                           QStringLiteral("Base Cálculo"), 6, 18, 78);
    Edt_adRemICMSRet = tela.Campo(GB_RetidoAnteriormente, QStringLiteral("Edt_adRemICMSRet"),
                             QStringLiteral("ADREMICMSRET"), QStringLiteral("Valor ad rem"), 90, 18, 78);
    Edt_vICMSMonoRet = tela.Campo(GB_RetidoAnteriormente, QStringLiteral("Edt_vICMSMonoRet"),
                             QStringLiteral("VICMSMONORET"), QStringLiteral("Valor ICMS"), 174, 18, 78);
    // The six monophasic fields start closed. HabilitaCamposMonofasicos opens at most one of them,
    // depending on the situation code.
    for (ui::DBEdit* e : {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten, Edt_qBCMonoRet,
                          Edt_adRemICMSRet, Edt_vICMSMonoRet})
        Estado(e, false, CorMenu);
    // Gives the caption-less labels their ordinary text before the first showing.
    LegendasIcms(false);
    // Base and ICMS amount are results of the calculations, so they are closed to typing.
    for (ui::DBEdit* e : {DBEdit19, DBEdit20}) Estado(e, false, CorBorda);

    p = TabICMSST;
    // The edits and the lookup below belong to this group box or the next one on purpose:
    // HabilitaEdicoesGrupo finds them by looking at the direct children of the box.
    GroupComCredito = tela.Grupo(p, QStringLiteral("GroupComCredito"), QStringLiteral("Aproveitamento de Crédito"),
                            8, 4, 620, 112);
    // HabilitaEdicoesGrupo handles edits and lookup combos, so this radio group keeps whatever
    // state verifica_situacao gave it.
    cxDBRadioGroup1 =
        tela.Radio(GroupComCredito, QStringLiteral("cxDBRadioGroup1"),
              QStringLiteral("Base ICMS ST calculada com Pauta"), QStringLiteral("MODALIDADE_ICMS_ST"),
              {QStringLiteral("Sim"), QStringLiteral("Não")}, {QStringLiteral("1"), QStringLiteral("3")}, 8,
              16, 230);
    DBEdit22 = tela.Campo(GroupComCredito, QStringLiteral("DBEdit22"), QStringLiteral("BASE_CALCULO_ICMS_ST"),
                     QStringLiteral("Base Cálculo"), 8, 60, 100);
    DBEdit41 = tela.Campo(GroupComCredito, QStringLiteral("DBEdit41"), QStringLiteral("ALIQUOTA_ICMS_ST"),
                     QStringLiteral("Aliq."), 116, 60, 70);
    DBEdit42 = tela.Campo(GroupComCredito, QStringLiteral("DBEdit42"), QStringLiteral("ALIQUOTA_REDUCAO_ICMS_ST"),
                     QStringLiteral("Aliq. Redução"), 194, 60, 80);
    DBEdit23 = tela.Campo(GroupComCredito, QStringLiteral("DBEdit23"), QStringLiteral("VALOR_ICMS_ST"),
                     QStringLiteral("Valor Imposto"), 282, 60, 100);
    EdtAnulacao =
        tela.Campo(GroupComCredito, QStringLiteral("EdtAnulacao"), QStringLiteral("ANULACAO_PROPORCIONAL"),
              QStringLiteral("Anulação Proporcional"), 390, 60, 130);
    GroupSemCredito = tela.Grupo(p, QStringLiteral("GroupSemCredito"),
                            QStringLiteral("Sem Aproveitamento de Crédito"), 8, 120, 620, 112);
    tela.Rotulo(GroupSemCredito, QStringLiteral("Formato"), 8, 16);
    // Stores the code from Q_Formato, or null through the empty first row. It is opened and closed
    // together with the edits of the same box by HabilitaEdicoesGrupo.
    DBLKFormato = new ui::DBLookupComboBox(this, QStringLiteral("DBLKFormato"), GroupSemCredito);
    DBLKFormato->SetBounds(8, 32, 300, 21);
    DBLKFormato->SetListSource(&DS_Formato);
    DBLKFormato->SetKeyField(QStringLiteral("CODIGO"));
    DBLKFormato->SetListField(QStringLiteral("DESCRICAO"));
    DBLKFormato->Bind(itens, QStringLiteral("FORMATO_ICMS_ST_RETIDO"));
    DBEBaseCalculo =
        tela.Campo(GroupSemCredito, QStringLiteral("DBEBaseCalculo"),
              QStringLiteral("BASE_CALCULO_ICMS_ST_RETIDO"), QStringLiteral("Base Cálculo"), 8, 60, 100);
    DBEAliquota = tela.Campo(GroupSemCredito, QStringLiteral("DBEAliquota"),
                        QStringLiteral("ALIQUOTA_ICMS_ST_RETIDO"), QStringLiteral("Aliquota"), 116, 60, 70);
    DBEAliqReducao = tela.Campo(GroupSemCredito, QStringLiteral("DBEAliqReducao"),
                           QStringLiteral("ALIQUOTA_RED_ICMS_ST_RETIDO"), QStringLiteral("Aliquota Redução"),
                           194, 60, 110);
    DBEValor = tela.Campo(GroupSemCredito, QStringLiteral("DBEValor"), QStringLiteral("VALOR_ICMS_ST_RETIDO"),
                     QStringLiteral("Valor"), 312, 60, 100);

    p = TabIPI;
    DBEdit48 = tela.Campo(p, QStringLiteral("DBEdit48"), QStringLiteral("SITUACAO_TRIBUTARIA_IPI"),
                     QStringLiteral("Situação Tributária IPI"), 8, 4, 60);
    SpeedButton4 = tela.Botao(DBEdit48, QStringLiteral("SpeedButton4"));
    DBText16 = tela.Texto(p, QStringLiteral("DBText16"), QStringLiteral("DESCRICAO_SITUACAO_IPI"), 96, 23, 520);
    DBEdit37 = tela.Campo(p, QStringLiteral("DBEdit37"), QStringLiteral("BASE_CALCULO_IPI"),
                     QStringLiteral("Base Cálculo"), 8, 48, 100);
    DBEdit38 = tela.Campo(p, QStringLiteral("DBEdit38"), QStringLiteral("ALIQUOTA_IPI_NFE"),
                     QStringLiteral("Aliq."), 116, 48, 70);
    DBEdit39 = tela.Campo(p, QStringLiteral("DBEdit39"), QStringLiteral("VALOR_IPI_NFE"),
                     QStringLiteral("Valor Imposto"), 194, 48, 100);
    // The IPI page is for viewing. Closing the button along with its edit matters because the
    // button would otherwise remain clickable by itself.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{DBEdit48, SpeedButton4, DBEdit37, DBEdit38, DBEdit39})
        c->SetEnabled(false);

    p = TabPISCOFINS;
    DBEdit29 = tela.Campo(p, QStringLiteral("DBEdit29"), QStringLiteral("SITUACAO_TRIBUTARIA_PIS"),
                     QStringLiteral("Situação Tributária"), 8, 4, 60);
    b_situacao_pis = tela.Botao(DBEdit29, QStringLiteral("b_situacao_pis"));
    DBText7 = tela.Texto(p, QStringLiteral("DBText7"), QStringLiteral("DESCRICAO_SITUACAO_PIS"), 96, 23, 520);
    DBEdit31 = tela.Campo(p, QStringLiteral("DBEdit31"), QStringLiteral("BASE_CALCULO_PIS"),
                     QStringLiteral("Base Cálculo PIS"), 8, 48, 110);
    DBEdit32 = tela.Campo(p, QStringLiteral("DBEdit32"), QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"),
                     QStringLiteral("Alíquota PIS"), 126, 48, 90);
    DBEdit33 = tela.Campo(p, QStringLiteral("DBEdit33"), QStringLiteral("VALOR_PIS_NFE"),
                     QStringLiteral("Valor PIS"), 224, 48, 100);
    DBEdit6 = tela.Campo(p, QStringLiteral("DBEdit6"), QStringLiteral("BASE_CALCULO_COFINS"),
                    QStringLiteral("Base Cálculo COFINS"), 8, 92, 130);
    DBEdit35 = tela.Campo(p, QStringLiteral("DBEdit35"), QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"),
                     QStringLiteral("Alíquota COFINS"), 146, 92, 100);
    DBEdit36 = tela.Campo(p, QStringLiteral("DBEdit36"), QStringLiteral("VALOR_COFINS_NFE"),
                     QStringLiteral("Valor COFINS"), 254, 92, 100);
    edtNaturezaReceita =
        tela.Campo(p, QStringLiteral("edtNaturezaReceita"), QStringLiteral("CODIGO_NATUREZA_RECEITA"),
              QStringLiteral("Natureza Receita"), 8, 136, 70);
    btnNaturezaReceita = tela.Botao(edtNaturezaReceita, QStringLiteral("btnNaturezaReceita"));
    txtNaturezaReceita = tela.Texto(p, QStringLiteral("txtNaturezaReceita"),
                               QStringLiteral("DESCRICAO_NATUREZA_RECEITA_PC"), 104, 155, 510);
    // The PIS and COFINS amounts are closed to typing; the four base and rate edits wired further
    // down are the ones that drive them.
    for (ui::DBEdit* e : {DBEdit33, DBEdit36}) Estado(e, false, CorMenu);

    p = TabDIFAL;
    btnCalculoDifal1 = new ui::SpeedButton(this, QStringLiteral("btnCalculoDifal1"), p);
    btnCalculoDifal1->SetCaption(QStringLiteral("Calcular"));
    btnCalculoDifal1->SetBounds(8, 8, 90, 25);
    DB_BaseCalcUFTermino = tela.Campo(p, QStringLiteral("DB_BaseCalcUFTermino"),
                                 QStringLiteral("BASE_CALCULO_ICMS_UF_DESTINO"), QStringLiteral("Base Calc. UF Término"),
                                 8, 40, 190);
    Db_AliquotaUFTermino = tela.Campo(p, QStringLiteral("Db_AliquotaUFTermino"),
                                 QStringLiteral("ALIQ_ICMS_INTERNA_UF_DESTINO"), QStringLiteral("Aliquota UF Término"),
                                 216, 40, 190);
    DB_AliquotaReducaoUFTermino =
        tela.Campo(p, QStringLiteral("DB_AliquotaReducaoUFTermino"), QStringLiteral("ALIQ_INT_REDUCAO_DEST_DIFAL"),
              QStringLiteral("Aliquota Redução UF Término"), 424, 40, 190);
    DB_PercentualPartilha = tela.Campo(p, QStringLiteral("DB_PercentualPartilha"),
                                  QStringLiteral("PERCENTUAL_ICMS_INTER_PART"), QStringLiteral("Percentual Partilha"),
                                  8, 84, 190);
    DB_PercentualCombatePobreza =
        tela.Campo(p, QStringLiteral("DB_PercentualCombatePobreza"), QStringLiteral("PERCENTUAL_COMBATE_POBREZA"),
              QStringLiteral("Percentual Combate Pobreza"), 216, 84, 190);
    // The interstate rate is the operation's own: kept, never typed.
    DB_AliquotaInterEstadual =
        tela.Campo(p, QStringLiteral("DB_AliquotaInterEstadual"), QStringLiteral("ALIQUOTA_ICMS_INTER"), QString(), 424,
              84, 190);
    DB_AliquotaInterEstadual->SetVisible(false);
    DB_AliquotaInterEstadual->SetEnabled(false);
    DB_ValorICMSTermino = tela.Campo(p, QStringLiteral("DB_ValorICMSTermino"),
                                QStringLiteral("VALOR_ICMS_INTER_UF_DESTINO"), QStringLiteral("Valor ICMS Término"),
                                8, 128, 190);
    DB_ValorICMSInicio = tela.Campo(p, QStringLiteral("DB_ValorICMSInicio"), QStringLiteral("VALOR_ICMS_INTER_UF_REM"),
                               QStringLiteral("Valor ICMS Início"), 216, 128, 190);
    DB_ValorCombatePobreza =
        tela.Campo(p, QStringLiteral("DB_ValorCombatePobreza"), QStringLiteral("VALOR_COMBATE_POBREZA"),
              QStringLiteral("Valor Combate Pobreza"), 424, 128, 190);

    // The toolbar offers no "Novo": the list has no insert statement.
    B_Novo->SetVisible(false);

    // ---- Handlers ----
    auto f3 = [](ui::DBEdit* e, ui::SpeedButton* b) {
        // F3 acts as a click on the search button beside the field. Testing Enabled keeps the key
        // in line with the mouse: when verifica_situacao closes the revenue nature button, F3 does
        // nothing there either.
        e->OnKeyDown = [b](ui::Control&, int& key, unsigned) {
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    };
    f3(DBEdit5, SpeedButton1);
    f3(DBEdit47, b_situacao);
    f3(DBEdit29, b_situacao_pis);
    f3(edtNaturezaReceita, btnNaturezaReceita);
    SpeedButton1->OnClick = [this](ui::Component&) { SpeedButton1Click(); };
    b_situacao->OnClick = [this](ui::Component&) { b_situacaoClick(); };
    b_situacao_pis->OnClick = [this](ui::Component&) { b_situacao_pisClick(); };
    btnNaturezaReceita->OnClick = [this](ui::Component&) { btnNaturezaReceitaClick(); };
    DBEdit5->OnExit = [this](ui::Component&) { DBEdit5Exit(); };
    // Remembers the code as it was on entry. DBEdit47Exit compares against it, so passing through
    // the field without a change does not rerun the rules and calculations.
    DBEdit47->OnEnter = [this](ui::Component&) {
        situacaoTributariaICMSAnterior = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    };
    DBEdit47->OnExit = [this](ui::Component&) { DBEdit47Exit(); };
    // Same arrangement for the PIS/COFINS code, checked in DBEdit29Exit.
    DBEdit29->OnEnter = [this](ui::Component&) {
        situacaoTributariaPISCOFINSAnterior = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
    };
    DBEdit29->OnExit = [this](ui::Component&) { DBEdit29Exit(); };
    for (ui::DBEdit* e : {DBEdit21, DBEditdiferido})
        e->OnExit = [this](ui::Component&) {
            // The choice is made at exit time rather than when wiring, because the situation code
            // can change while the form is open. One path works with an amount per unit, the other
            // with percentages.
            if (PainelMonofasicoAtivo())
                CalculaIcmsMonofasico();
            else
                calculaICMS();
        };
    BEdt_adRemICMSReten->OnEnter = [this](ui::Component&) {
        const double v = F("ADREMICMSRETEN")->AsFloat();
        // A negative rate is remembered as 0. SaiAdRem receives this number as the value to
        // compare with.
        old_adRemICMSReten = v > 0 ? v : 0;
    };
    // The last argument tells the two ad rem fields apart: false for the rate subject to
    // retention, true for the rate retained earlier, which SaiAdRem also keeps in a member.
    BEdt_adRemICMSReten->OnExit = [this](ui::Component&) { SaiAdRem("ADREMICMSRETEN", old_adRemICMSReten, false); };
    Edt_adRemICMSRet->OnEnter = [this](ui::Component&) {
        const double v = F("ADREMICMSRET")->AsFloat();
        old_adRemICMSRet = v > 0 ? v : 0;
    };
    Edt_adRemICMSRet->OnExit = [this](ui::Component&) { SaiAdRem("ADREMICMSRET", old_adRemICMSRet, true); };
    // Ties the relief calculation to a change of the relief rate. The comparison value is shared
    // with FormShow, which loads it, and with verifica_situacao, which sets it to 0 when it closes
    // the reduction.
    LigaMudancaValor(
        edtAliquotaDesoneracao, [this] { return F("ALIQUOTA_DESONERACAO")->AsFloat(); }, old_aliquota_desoneracao,
        [this] { CalculaDesoneracao(); });
    btnCalculoDifal1->OnClick = [this](ui::Component&) { btnCalculoDifal1Click(); };
    // Passing true makes existeProduto refresh the product description and stop there; no tax
    // default is touched.
    DB_PercentualPartilha->OnExit = [this](ui::Component&) { existeProduto(true); };
    DBEdit30->OnEnter = [this](ui::Component&) {
        const double v = F("ALIQUOTA_REDUCAO")->AsFloat();
        old_aliquota_reducao = v > 0 ? v : 0;
    };
    DBEdit30->OnExit = [this](ui::Component&) {
        // Outside the monophasic path DBEdit30Exit recalculates the base each time and makes its
        // own comparison for the relief. Inside that path the comparison is made here, so an
        // unchanged reduction triggers no calculation.
        if (!PainelMonofasicoAtivo()) return DBEdit30Exit();
        const double v = F("ALIQUOTA_REDUCAO")->AsFloat();
        if (v == old_aliquota_reducao) return;
        CalculaIcmsMonofasico();
        // Remembered after the calculation, with a negative counted as 0, so the next exit
        // compares with the value just used.
        old_aliquota_reducao = v > 0 ? v : 0;
    };
    // These four values all enter the ST calculation or accompany it, so leaving one of them
    // refreshes VALOR_ICMS_ST from the current row.
    for (ui::DBEdit* e : {DBEdit22, DBEdit41, DBEdit42, EdtAnulacao})
        e->OnExit = [this](ui::Component&) { CalculaIcmsSt(); };
    // The dataset is fetched through a function, evaluated when a handler runs, and comes back
    // null while the item is neither being edited nor inserted. That tells the PIS/COFINS handlers
    // that there is no row to write to.
    LigaValoresPisCofins(DBEdit31, DBEdit32, DBEdit6, DBEdit35,
                         [this]() -> data::Dataset* { return Editando() ? &Item() : nullptr; });
    edtNaturezaReceita->OnExit = [this](ui::Component&) { edtNaturezaReceitaExit(); };
    // The New shortcut does nothing here: the list has no insert statement.
    Novo1->SetVisible(false);
    // Hiding the menu entry alone could leave its shortcut working, so it is disabled too.
    Novo1->SetEnabled(false);
    // The NCM is the first edit of the top panel that stays open, since the ones before it were
    // disabled above.
    FirstTabField = DBEdit7;
    // Comes last so that the base class finds the controls, handlers and first field already in
    // place.
    Create();
}

TF_NotasFiscaisFaturamentoItensDetalhe::~TF_NotasFiscaisFaturamentoItensDetalhe() {
    // The global is cleared when it points to this very object. If another instance has taken the
    // pointer over, destroying this one leaves it alone.
    if (F_NotasFiscaisFaturamentoItensDetalhe == this) F_NotasFiscaisFaturamentoItensDetalhe = nullptr;
}

// Goes through the data source at each call, so a dataset swapped in the source is picked up. Both
// the source and its dataset must exist by then.
data::Dataset& TF_NotasFiscaisFaturamentoItensDetalhe::Item() const {
    return *itens_->DataSet();
}

// Callers use the result without a test, so the item query has to supply the columns named in this
// class.
data::Field* TF_NotasFiscaisFaturamentoItensDetalhe::F(const char* nome) const {
    return Item().FieldByName(QLatin1String(nome));
}

// Covers both editing and inserting. calculaICMS and PreencheCamposMonofasicos ask for dsEdit
// alone, which is a narrower condition.
bool TF_NotasFiscaisFaturamentoItensDetalhe::Editando() const {
    return Item().State() == data::dsEdit || Item().State() == data::dsInsert;
}

// Writes a column just when the value really differs, and puts the row into edit mode by itself if
// needed. This lets FormShow apply the situation rules to a row without marking it as changed when
// nothing changes. A side effect is that Editando can turn true after a call.
void TF_NotasFiscaisFaturamentoItensDetalhe::Atribui(const char* campo, const QVariant& valor) {
    data::Field* f = F(campo);
    // An invalid QVariant and a typed null both mean "empty the column", which is why callers can
    // pass QVariant().
    const bool nulo = !valor.isValid() || valor.isNull();
    // Nothing to do when the column is already empty, or already holds an equal value; returning
    // here also avoids entering edit mode.
    if (nulo ? f->IsNull() : (!f->IsNull() && f->Value() == valor)) return;
    // Zeroing an empty value changes nothing: a merely viewed item stays unchanged.
    if (f->IsNull() && valor.typeId() == QMetaType::Double && valor.toDouble() == 0) return;
    // Reached once the value is known to differ. The exception above applies to doubles: 0.0 on an
    // empty column is dropped, while an integer 0 gets here and is stored, so the type the caller
    // passes matters.
    if (!Editando()) Item().Edit();
    if (nulo)
        f->Clear();
    else
        f->SetValue(valor);
}

// Keeps the state and colour of a field together, so a closed field is also seen as closed. The
// colour argument has no effect when the field is opened.
void TF_NotasFiscaisFaturamentoItensDetalhe::Estado(ui::Control* c, bool habilitado, int corDesabilitada) {
    c->SetEnabled(habilitado);
    c->SetColor(habilitado ? ui::clWindow : CorDe(corDesabilitada));
}

// ---- Showing -------------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::FormShow(ui::Component& sender) {
    // 1.
    V_PossuiResolucaoSefaz_33 = 0;
    // The rules remembered from a previous showing are dropped before the base class runs, so one
    // item's flags and rates cannot be applied to the next.
    V_CodigoTipoTributacao = V_Diferimento = V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    V_CodigoAjusteIcmsDesonerado.clear();
    V_SituacaoTributariaIcmsOrigemMonofasica = false;
    V_AliquotaAdRemICMS = V_AliquotaReducaoAdRemICMS = V_AliquotaICMSDiferido = V_AliquotaDestino = 0;
    V_AliquotaAdRemICMSRetidoAnteriormente = V_IndiceMistura = 0;
    V_MotivoReducaoAdRem = 0;
    // 2.
    TF_DetailGrid5::FormShow(sender);
    // 3.
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // Kept from the moment of showing, because ValidaTrocaSituacaoMonofasica judges a new code
    // against where the item started, not against the last code typed.
    Old_SituacaoTributariaIcms_015 = situacao == QLatin1String("015");
    // With 0 here, the verifica_situacao call below fills in no deferral rate; the group's rate is
    // known after existeProduto(false) has run.
    vicmsDiferidoGrupoICMS = 0;
    // The stored CFOP counts as already accepted: DBEdit5Exit skips its checks while the code is
    // equal to this one.
    cfopAnterior_ = F("CODIGO_NATUREZA_OPERACAO")->Value();
    Q_Entidade.Close();
    // Client and supplier are both taken from the note, and both parameters are set before the
    // query opens even if one of them is empty.
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q_Entidade.ParamByName(QStringLiteral("CODIGO_FORNECEDOR"))
        ->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    Q_Entidade.Open();
    // 4.
    Q_Item_Lote.Close();
    // The query is closed first so that it reads the weighings of the current item and not those
    // of the one shown before.
    Q_Item_Lote.ParamByName(QStringLiteral("id_item_saida_produto"))
        ->SetValue(F("ID_ITEM_SAIDA_PRODUTO")->Value());
    Q_Item_Lote.Open();
    // 5.
    configurarDief(F("OPERACAO")->AsString(), F("TIPO_NATUREZA")->AsString(),
                   hostdb::decimal::add(F("VALOR_ICMS_ST")->AsFloat(), F("VALOR_ICMS_ST_RETIDO")->AsFloat()));
    // 6.
    verifica_situacao(situacao, F("SITUACAO_TRIBUTARIA_PIS")->AsString());
    // 7.
    PageControl3->SetActivePage(TabICMS);
    // Decided after the page control has been put on the ICMS page, so the DIFAL tab is not the
    // active one when it is hidden.
    habilitarDIFAL();
    Q_Formato.Close();
    Q_Formato.Open();
    // 8.
    if (situacao.trimmed().isEmpty()) {
        // Runs after verifica_situacao, so this group-wide state is the one that remains on the
        // edits of the two boxes. Without a situation code both boxes are closed.
        HabilitaEdicoesGrupo(GroupComCredito, false);
        HabilitaEdicoesGrupo(GroupSemCredito, false);
    } else {
        HabilitaGruposSubstituicao(situacao);
    }
    // 9.
    old_aliquota_desoneracao = F("ALIQUOTA_DESONERACAO")->AsFloat();
    // The starting point for the reduction comparison in DBEdit30Exit: an item viewed without
    // changing the reduction does not recalculate its relief.
    old_aliquota_reducao = F("ALIQUOTA_REDUCAO")->AsFloat();
    // 10.
    CarregaBeneficioFiscal();
    // Must follow CarregaBeneficioFiscal, which may set the same member. The flag stored in the
    // item is the one that stays, while the adjustment code found by the benefit lookup is kept.
    V_PossuiResolucaoSefaz_33 = F("POSSUI_RESOLUCAO_ICMS_SEFAZ")->AsInteger();
    // 11.
    V_SituacaoTributariaIcmsOrigemMonofasica =
        situacao == QLatin1String("002") || situacao == QLatin1String("015") ||
        situacao == QLatin1String("053") || situacao == QLatin1String("061");
    // DBEdit47Exit puts this base back when the situation changes to one outside the monophasic
    // path.
    Old_BaseCalculoICMS = F("BASE_CALCULO_ICMS")->AsFloat();
    old_adRemICMSReten = F("ADREMICMSRETEN")->AsFloat();
    old_adRemICMSRet = F("ADREMICMSRET")->AsFloat();
    // Done last because it sets the width, the captions and the monophasic fields according to the
    // product and the code already on the row.
    ExibePainelMonofasico(ProdutoMonofasico());
}

// Sets up the DIEF choice for an operation, its type and the ST tax amount. FormShow and
// DBEdit5Exit call it with the sum of VALOR_ICMS_ST and VALOR_ICMS_ST_RETIDO, so tax in either
// column counts.
void TF_NotasFiscaisFaturamentoItensDetalhe::configurarDief(const QString& p_operacao,
                                                            const QString& p_localOperacao,
                                                            double p_valorImposto) {
    const bool dentro = p_localOperacao == QLatin1String("DE");
    lkpcb_Dief->SetEnabled(dentro);
    // An operation outside 'DE' may not keep a DIEF code. Testing Active first avoids a field
    // lookup on a closed dataset. Since Atribui does the clearing, a stale code puts the row into
    // edit mode.
    if (!dentro && Item().Active() && !F("OPERACAO_ST_DIEF")->IsNull())
        Atribui("OPERACAO_ST_DIEF", QVariant());
    qryDief.Close();
    qryDief.ParamByName(QStringLiteral("p_operacao"))->SetAsString(p_operacao);
    qryDief.ParamByName(QStringLiteral("p_tipo"))->SetAsString(p_localOperacao);
    // The sign of this number selects the codes in the query: above zero gives code 1, exactly
    // zero gives codes 2, 3 and 4.
    qryDief.ParamByName(QStringLiteral("p_valor"))->SetAsFloat(p_valorImposto);
    qryDief.Open();
}

// Applies the rules of both situation codes to the row and the form. For type 1 without reduction
// or ST, the ICMS rate opens, the reduction closes and becomes 0, and the ST columns are zeroed.
// It writes through Atribui, so calling it again with the same codes changes nothing on the row.
void TF_NotasFiscaisFaturamentoItensDetalhe::verifica_situacao(const QString& situacaoIcms,
                                                               const QString& situacaoPisCofins) {
    // 1.
    int tipo = 0, diferimento = 0, reducao = 0, st = 0;
    {
        auto Q = Consulta(QStringLiteral(
            "SELECT CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO, CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA\n"
            "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
        Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacaoIcms);
        Q->Open();
        // An unknown or empty code leaves the four flags at 0, which the steps below treat as a
        // situation without own taxation, deferral, reduction or ST.
        if (!Q->IsEmpty()) {
            tipo = Q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
            diferimento = Q->FieldByName(QStringLiteral("DIFERIMENTO"))->AsInteger();
            reducao = Q->FieldByName(QStringLiteral("CODIGO_TIPO_REDUCAO"))->AsInteger();
            st = Q->FieldByName(QStringLiteral("SUBSTITUICAO_TRIBUTARIA"))->AsInteger();
        }
    }
    // 2.
    if (diferimento != 1) {
        // Passed as a double so that a column that is still empty stays empty and the row is not
        // put into edit mode.
        Atribui("ICMS_DIFERIDO", 0.0);
        Estado(DBEditdiferido, false, CorMenu);
    } else {
        Estado(DBEditdiferido, true, CorMenu);
        // The group's rate is a default, offered when the item has none. It comes from an earlier
        // existeProduto(false) call; a rate already on the item is kept.
        if (F("ICMS_DIFERIDO")->AsFloat() == 0 && vicmsDiferidoGrupoICMS != 0)
            Atribui("ICMS_DIFERIDO", vicmsDiferidoGrupoICMS);
    }
    // 3.
    V_CodigoTipoTributacao = tipo;
    // Remembered for CalculaDesoneracao, which does not query the situation table again and so
    // works with the flags of the latest call.
    V_Diferimento = diferimento;
    V_CodigoTipoReducao = reducao;
    V_CodigoSituacaoTributaria = situacaoIcms;
    // Stored on the row as well, because DBEdit30Exit reads the type from this column when it
    // calls CalculoIcms. Being an integer, a 0 is written even over an empty column.
    Atribui("CODIGO_TIPO_TRIBUTACAO_ICMS", tipo);
    // 4.
    int tipoPis = 0;
    {
        auto Q = Consulta(
            QStringLiteral("SELECT CODIGO_TIPO_TRIBUTACAO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS\n"
                           " WHERE CODIGO_SITUACAO_PIS_COFINS = :situacao"));
        Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacaoPisCofins);
        Q->Open();
        if (!Q->IsEmpty()) tipoPis = Q->FieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO"))->AsInteger();
    }
    // One situation code governs PIS and COFINS alike, so types 1 and 3 open both rates and other
    // types close both.
    const bool aliquotasPis = tipoPis == 1 || tipoPis == 3;
    for (ui::DBEdit* e : {DBEdit32, DBEdit35}) Estado(e, aliquotasPis, CorFace);
    // Rates and amounts go to 0 when the code allows no rate; the two calculation bases keep their
    // values.
    if (!aliquotasPis)
        for (const char* c :
             {"VALOR_PIS_NFE", "VALOR_COFINS_NFE", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"})
            Atribui(c, 0.0);
    // 5.
    const bool natureza =
        F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->obrigaNaturezaReceitaNTributada(
                                     F("SITUACAO_TRIBUTARIA_PIS")->AsString()) != QLatin1String("N");
    // Open for an answer other than "N" from the note detail. If that form does not exist the
    // result is false, so the field closes and the three columns below are emptied.
    Estado(edtNaturezaReceita, natureza, CorMenu);
    btnNaturezaReceita->SetEnabled(natureza);
    // Id, code and description describe one choice and are emptied together, so no description is
    // left behind without its code.
    if (!natureza)
        for (const char* c :
             {"ID_NATUREZA_RECEITA_PIS_COFINS", "CODIGO_NATUREZA_RECEITA", "DESCRICAO_NATUREZA_RECEITA_PC"})
            Atribui(c, QVariant());
    // 6.
    if (tipo == 1) {
        // A reduction can be typed when the situation has a reduction type. Otherwise the rate is
        // zeroed and the remembered rates follow it, so the next exit does not take the zeroing
        // for a change made by the user.
        if (reducao != 0) {
            Estado(DBEdit30, true, CorBorda);
        } else {
            Estado(DBEdit30, false, CorBorda);
            Atribui("ALIQUOTA_REDUCAO", 0.0);
            old_aliquota_desoneracao = old_aliquota_reducao = 0;
        }
        // Independent of the reduction: type 1 alone is enough to open the ICMS rate.
        Estado(DBEdit21, true, CorBorda);
    } else {
        Estado(DBEdit21, false, CorBorda);
        Estado(DBEdit30, false, CorBorda);
        // Without own taxation the rate, the reduction and the amount go to 0. BASE_CALCULO_ICMS
        // is left to the calculations that follow.
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "ALIQUOTA_REDUCAO", "VALOR_ICMS_NFE"}) Atribui(c, 0.0);
        old_aliquota_desoneracao = old_aliquota_reducao = 0;
    }
    // 7.
    auto copiaModalidade = [this] {
        // Fills the ST modality from the ICMS one just when it is empty, so a choice already made
        // survives a change of situation.
        if (F("MODALIDADE_ICMS_ST")->IsNull()) Atribui("MODALIDADE_ICMS_ST", F("MODALIDADE_ICMS")->Value());
    };
    // Three outcomes: no ST closes and zeroes the whole set; ST with type 1 opens it, with the ST
    // reduction depending on the reduction type; ST with another type keeps the fields closed but
    // still carries the modality.
    if (st != 1) {
        cxDBRadioGroup1->SetEnabled(false);
        for (ui::DBEdit* e : {DBEdit22, DBEdit23, DBEdit41, DBEdit42, EdtAnulacao})
            Estado(e, false, CorBorda);
        for (const char* c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST",
                              "VALOR_ICMS_ST", "ANULACAO_PROPORCIONAL"})
            Atribui(c, 0.0);
    } else if (tipo == 1) {
        if (reducao != 0) {
            Estado(DBEdit42, true, CorBorda);
        } else {
            Estado(DBEdit42, false, CorBorda);
            // The closed reduction is zeroed too, so no rate remains behind a field the user
            // cannot reach.
            Atribui("ALIQUOTA_REDUCAO_ICMS_ST", 0.0);
        }
        copiaModalidade();
        cxDBRadioGroup1->SetEnabled(true);
        for (ui::DBEdit* e : {DBEdit41, DBEdit22, DBEdit23, EdtAnulacao}) Estado(e, true, CorBorda);
    } else {
        copiaModalidade();
        cxDBRadioGroup1->SetEnabled(false);
        for (ui::DBEdit* e : {DBEdit41, DBEdit42, DBEdit22, DBEdit23, EdtAnulacao})
            Estado(e, false, CorBorda);
        // The list leaves out BASE_CALCULO_ICMS_ST, so the ST base keeps its value here, unlike in
        // the branch without ST.
        for (const char* c :
             {"ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST", "VALOR_ICMS_ST", "ANULACAO_PROPORCIONAL"})
            Atribui(c, 0.0);
    }
}

// Opens or closes the edits and lookup combos of one box at once, overriding what Estado gave them
// individually.
void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaEdicoesGrupo(ui::GroupBox* grupo, bool habilitado) {
    // Looks one level down. A field placed in a panel inside the box would not be reached, and
    // radio groups and labels are passed over by the type test.
    for (ui::Control* c : grupo->findChildren<ui::Control*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<ui::DBEdit*>(c) || dynamic_cast<ui::DBLookupComboBox*>(c)) {
            c->SetEnabled(habilitado);
            c->SetColor(habilitado ? ui::clWindow : ui::clBtnFace);
        }
    }
}

// Asks the table again for the ST flag instead of relying on verifica_situacao, which does not
// keep it in a member. The code is trimmed before the search.
void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaGruposSubstituicao(const QString& situacao) {
    auto Q =
        Consulta(QStringLiteral("SELECT SUBSTITUICAO_TRIBUTARIA FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE "
                                "CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
    Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao.trimmed());
    Q->Open();
    // A code that is not in the table counts as one without ST, so both boxes are closed.
    const bool st =
        !Q->IsEmpty() && Q->FieldByName(QStringLiteral("SUBSTITUICAO_TRIBUTARIA"))->AsInteger() == 1;
    // Both boxes follow the same flag, so the data with credit and the data without credit can be
    // typed under one ST situation.
    HabilitaEdicoesGrupo(GroupComCredito, st);
    HabilitaEdicoesGrupo(GroupSemCredito, st);
}

// Shows or hides the tab and changes no values. With CFOP 6102 the tab appears, with 5102 or an
// empty code it is hidden.
void TF_NotasFiscaisFaturamentoItensDetalhe::habilitarDIFAL() {
    // Interstate (6) and foreign (7) operations carry the DIFAL.
    const QString cfop = F("CODIGO_NATUREZA_OPERACAO")->AsString();
    TabDIFAL->SetTabVisible(cfop.startsWith(QLatin1Char('6')) || cfop.startsWith(QLatin1Char('7')));
}

// ---- Hooks of the ICMS group defaults, benefit, relief and monophasic rules ---------------------------

data::Dataset& TF_NotasFiscaisFaturamentoItensDetalhe::Nota() const { return *F_NotasFiscais->MainTable; }

// ---- ICMS group defaults, benefit and relief -----------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::existeProduto(bool somenteDescricao) {
    // One method with two uses: true rereads the product description and returns, false goes on to
    // the defaults of the product's ICMS group.
    if (somenteDescricao) {
        if (!Editando()) return;
        Atribui("DESCRICAO_PRODUTO", BuscaValorCampo(QStringLiteral("VELDA_VEN.PRODUTO"), QStringLiteral("DESCRICAO"),
                                                     QStringLiteral("CODIGO_PRODUTO"), F("CODIGO_PRODUTO")->Value()));
        return;
    }
    // The defaults may write to the row, so they apply just while it is being edited or inserted.
    if (!Editando()) return;
    // 1.
    int simples = 0, consumidorFinal = 0;
    {
        // Missing flags count as 0 through NVL, and a client that is not found leaves both
        // variables at 0, so the general rates apply.
        auto Q = Consulta(QStringLiteral(
            "SELECT NVL(ENT.SIMPLES_NACIONAL, 0) SIMPLES_NACIONAL, NVL(C.CONSUMIDOR_FINAL, 0) CONSUMIDOR_FINAL\n"
            "  FROM VELDA_FIN.CLIENTE C JOIN VELDA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " WHERE C.CODIGO_CLIENTE = :cliente"));
        Q->Tag = 4489;
        Q->ParamByName(QStringLiteral("cliente"))->SetValue(Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        Q->Open();
        if (!Q->IsEmpty()) {
            simples = Q->FieldByName(QStringLiteral("SIMPLES_NACIONAL"))->AsInteger();
            consumidorFinal = Q->FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger();
        }
    }
    // 2.
    if (F("CODIGO_NATUREZA_OPERACAO")->IsNull() || F("ALIQUOTA_ICMS")->IsNull() || F("ALIQUOTA_REDUCAO")->IsNull())
        return;
    // The group line is found by the product's ICMS group, the note's order category and the
    // region of the client's state. More than one line may match; the first in the stated order is
    // used, which makes the choice repeatable.
    auto Q = Consulta(QStringLiteral(
        "SELECT IG.REDUCAO, IG.REDUCAO_SIMPLES_NACIONAL, IG.REDUCAO_CONSUMIDOR_FINAL, IG.ICMS_DIFERIDO,\n"
        "       IG.ICMS_DIFERIDO_SIMPLES_NACIONAL, IG.ICMS_DIFERIDO_CONSUMIDOR_FINAL,\n"
        "       NVL(IG.POSSUI_EXCEC_SIMPLES_NACIONAL, 0) POSSUI_EXCEC_SIMPLES_NACIONAL\n"
        "  FROM VELDA_MAT.NOTA_SAIDA N, VELDA_VEN.PRODUTO P, VELDA_FIN.CLIENTE C, VELDA_VEN.ITEM_GRUPO_ICMS IG,\n"
        "       VELDA_MAT.ESTADO E\n"
        " WHERE IG.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND IG.DESTINO = E.CODIGO_REGIAO_UF AND N.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.UF = C.UF\n"
        "   AND N.SEQUENCIAL_NOTA_SAIDA = :nota AND P.SEQUENCIAL_PRODUTO = :produto\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO, IG.SEQUENCIAL_ITEM_GRUPO_ICMS"));
    Q->Tag = 6754;
    Q->ParamByName(QStringLiteral("nota"))->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    Q->ParamByName(QStringLiteral("produto"))->SetValue(F("SEQUENCIAL_PRODUTO")->Value());
    Q->Open();
    // Without a matching line nothing changes, and vicmsDiferidoGrupoICMS keeps what an earlier
    // call stored.
    if (Q->IsEmpty()) return;
    auto g = [&Q](const char* c) { return Q->FieldByName(QLatin1String(c)); };
    const int x = g("POSSUI_EXCEC_SIMPLES_NACIONAL")->AsInteger();
    QVariant reducao;
    // The Simples Nacional rate wins when the client is in that regime and the group line has the
    // exception. Next comes the final consumer rate, with the general one as fallback when it is
    // empty. With a general rate of 10, an empty consumer rate and a consumer outside the
    // exception, the result is 10.
    if (simples == 1 && x == 1)
        reducao = g("REDUCAO_SIMPLES_NACIONAL")->Value();
    else if (consumidorFinal == 1)
        reducao = g("REDUCAO_CONSUMIDOR_FINAL")->IsNull() ? g("REDUCAO")->Value() : g("REDUCAO_CONSUMIDOR_FINAL")->Value();
    else
        reducao = g("REDUCAO")->Value();
    // An empty rate becomes 0, which the condition at the end of the method treats as no default.
    const double reducaoGrupo = reducao.isNull() ? 0.0 : reducao.toDouble();
    // Tells an empty consumer rate from one set to 0: empty falls back to the general deferral, 0
    // is used as it stands.
    auto diferidoConsumidor = [&] {
        return g("ICMS_DIFERIDO_CONSUMIDOR_FINAL")->IsNull() ? g("ICMS_DIFERIDO")->AsFloat()
                                                             : g("ICMS_DIFERIDO_CONSUMIDOR_FINAL")->AsFloat();
    };
    double diferido = 0;
    // Follows the same order of preference as the reduction, but spells out the flags as 0 or 1.
    // With Simples 1, no exception, consumer 1, an empty consumer rate and a general rate of 20,
    // the third branch gives 20. A flag with another value can leave the initial 0.
    if (simples == 1 && x == 1)
        diferido = g("ICMS_DIFERIDO_SIMPLES_NACIONAL")->AsFloat();
    else if (simples == 1 && consumidorFinal == 0 && x == 0)
        diferido = g("ICMS_DIFERIDO")->AsFloat();
    else if (consumidorFinal == 1 && (simples == 1 || simples == 0))
        diferido = diferidoConsumidor();
    else if (simples == 0 && consumidorFinal == 0)
        diferido = g("ICMS_DIFERIDO")->AsFloat();
    // 3.
    vicmsDiferidoGrupoICMS = diferido;
    // The group's reduction is a default, written when the resolution flag is 1, the item has 0,
    // the group's rate is positive and the field is open. Testing the field respects
    // verifica_situacao, which closes it for situations without reduction.
    if (V_PossuiResolucaoSefaz_33 == 1 && F("ALIQUOTA_REDUCAO")->AsFloat() == 0 && reducaoGrupo > 0 &&
        DBEdit30->Enabled())
        F("ALIQUOTA_REDUCAO")->SetAsFloat(reducaoGrupo);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CarregaBeneficioFiscal() {
    const BeneficioFiscalItem b = LeBeneficioFiscalItem(Item(), Nota());
    // When no benefit is found both members keep their values, so the resets at the start of
    // FormShow are what apply.
    if (!b.encontrado) return;
    V_PossuiResolucaoSefaz_33 = b.possuiResolucao;
    V_CodigoAjusteIcmsDesonerado = b.codigoAjuste;
}

// Collects what the relief rules need from the form, the item and the note, and leaves the
// calculation and the writing to CalculaDesoneracaoFaturamento. The tax type, deferral, reduction
// and situation come from members, so verifica_situacao must already have run for the current
// code.
void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaDesoneracao() {
    if (!Editando()) return;
    data::Dataset& n = Nota();
    auto campo = [&n](const char* c) { return n.FieldByName(QLatin1String(c)); };
    ContextoDesoneracao c;
    c.metodo = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    c.tipoTributacao = V_CodigoTipoTributacao;
    c.diferimento = V_Diferimento;
    c.tipoReducao = V_CodigoTipoReducao;
    c.possuiResolucao = V_PossuiResolucaoSefaz_33;
    c.codigoAjuste = V_CodigoAjusteIcmsDesonerado;
    // Three conditions have to hold: the note requires the benefit, the item has a relief rate
    // above 0 and the company has the benefit for this situation. The company lookup stands last
    // so that it is skipped when one of the cheaper tests fails.
    c.beneficio = campo("EXIGE_BENEFICIO_FISCAL_ICMS")->AsInteger() == 1 && F("ALIQUOTA_DESONERACAO")->AsFloat() > 0 &&
                  EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria, campo("CODIGO_EMPRESA")->AsFloat());
    // A registration made of blanks counts as none.
    c.possuiSuframa = !campo("SUFRAMA")->AsString().trimmed().isEmpty();
    // Dates are compared without the time, so a departure at 15:00 on the expiry day still counts
    // as valid. If either date is empty the result is false.
    c.suframaValido = !campo("DATA_VALIDADE_SUFRAMA")->IsNull() && !campo("DATA_SAIDA")->IsNull() &&
                      campo("DATA_SAIDA")->AsDateTime().date() <= campo("DATA_VALIDADE_SUFRAMA")->AsDateTime().date() &&
                      campo("OPERACAO")->AsString() != QLatin1String("B");
    c.orgaoPublico = campo("ORGAO_PUBLICO")->AsInteger() == 1;
    CalculaDesoneracaoFaturamento(Item(), c);
}

// ---- Monophasic fuel ICMS ------------------------------------------------------------------------------

bool TF_NotasFiscaisFaturamentoItensDetalhe::ProdutoMonofasico() {
    // A row without a product is answered with false before the lookup is made.
    return !F("SEQUENCIAL_PRODUTO")->IsNull() &&
           TributacaoMonofasicaProduto(QStringLiteral("P"), F("SEQUENCIAL_PRODUTO")->AsFloat()) == 1;
}

// Both halves are needed. The panel follows the product and the code follows the user, so a
// monophasic product under an ordinary situation is still calculated the ordinary way.
bool TF_NotasFiscaisFaturamentoItensDetalhe::PainelMonofasicoAtivo() {
    return Pn_TributacaoMonofasica->Visible() && SituacaoMonofasica(F("SITUACAO_TRIBUTARIA_ICMS")->AsString());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::LegendasIcms(bool monofasico) {
    Label30->SetCaption(monofasico ? QStringLiteral("Valor ad rem") : QStringLiteral("Aliq."));
    // The percent sign goes away because an ad rem rate is an amount per unit and not a
    // percentage.
    Label34->SetCaption(monofasico ? QString() : QStringLiteral("%"));
    Label27->SetCaption(monofasico ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    Label28->SetCaption(monofasico ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
}

void TF_NotasFiscaisFaturamentoItensDetalhe::ValidaTrocaSituacaoMonofasica() {
    // The decision rests on the two flags FormShow took from the original code. An empty text
    // means the change is accepted.
    const QString recusa = RecusaTrocaSituacaoMonofasica(
        V_SituacaoTributariaIcmsOrigemMonofasica, Old_SituacaoTributariaIcms_015, F("SITUACAO_TRIBUTARIA_ICMS")->AsString());
    if (recusa.isEmpty()) return;
    ui::MessageDlg(recusa, ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
    if (DBEdit47->CanFocus()) DBEdit47->SetFocus();
    // Abort leaves by exception without a further message, so the rest of DBEdit47Exit does not
    // run and no rule is applied for the refused code.
    rtl::Abort();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::ExibePainelMonofasico(bool produtoMonofasico) {
    SetClientWidth(produtoMonofasico ? 781 : 643);
    // The description starts at 96. With the panel visible it ends at 285 (96 + 189), well before
    // the panel's left edge at 494.
    DBText15->SetWidth(produtoMonofasico ? 189 : 399);
    Pn_TributacaoMonofasica->SetVisible(produtoMonofasico);
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // Captions follow the situation code, not the product, so a monophasic product under an
    // ordinary code still shows the percentage captions.
    LegendasIcms(SituacaoMonofasica(situacao));
    // The last two digits are passed, so "015" arrives as "15". For other products the field
    // states given by verifica_situacao are left as they are.
    if (produtoMonofasico) HabilitaCamposMonofasicos(situacao.right(2));
}

// Sets the fields that differ between the monophasic codes. It overrides parts of what
// verifica_situacao decided, so the order of the two calls matters.
void TF_NotasFiscaisFaturamentoItensDetalhe::HabilitaCamposMonofasicos(const QString& sufixo) {
    ui::DBEdit* const monofasicos[] = {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten,
                                       Edt_qBCMonoRet,    Edt_adRemICMSRet,    Edt_vICMSMonoRet};
    // Under an ordinary code the rate and the relief fields open and the six monophasic fields
    // close; the suffix is not looked at.
    if (!CSTMonofasico(F("SITUACAO_TRIBUTARIA_ICMS")->AsString())) {
        for (ui::DBEdit* e : {DBEdit21, edtAliquotaDesoneracao, edtValorDesoneracao}) Estado(e, true, CorMenu);
        for (ui::DBEdit* e : monofasicos) Estado(e, false, CorMenu);
        return;
    }
    // A suffix that is not a number becomes 0 and ends at the next test, which leaves the fields
    // as they were.
    const int s = sufixo.toInt();
    if (s != 2 && s != 15 && s != 53 && s != 61) return;
    // Code 61 closes the ordinary rate field. The other three codes do not change its state here.
    if (s == 61) Estado(DBEdit21, false, CorMenu);
    Estado(DBEdit30, false, CorMenu);
    // Of the four codes, 53 is the one that opens the deferral; reduction and relief are closed
    // for all four.
    Estado(DBEditdiferido, s == 53, CorMenu);
    for (ui::DBEdit* e : {edtAliquotaDesoneracao, edtValorDesoneracao}) Estado(e, false, CorMenu);
    // Opens a single ad rem rate where the code has one to type. With 15 the rate subject to
    // retention opens and the other five fields close; with 61 it is the rate retained earlier;
    // with 2 or 53 all six are closed.
    for (ui::DBEdit* e : monofasicos)
        Estado(e, (s == 15 && e == BEdt_adRemICMSReten) || (s == 61 && e == Edt_adRemICMSRet), CorMenu);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::PreencheCamposMonofasicos() {
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    const GrupoIcmsMonofasico grupo = LeGrupoIcmsMonofasico(Item(), Nota(), situacao);
    // Placed before the state test, so the form's members follow the current code even when the
    // row itself may not be written.
    GuardaGrupoIcmsMonofasico(*this, grupo);
    ExibePainelMonofasico(ProdutoMonofasico());
    // The row is filled in dsEdit alone; a row being inserted stops here, after the panel has been
    // updated.
    if (Item().State() != data::dsEdit) return;
    ::PreencheCamposMonofasicos(Item(), CSTMonofasico(situacao), grupo);
}

// Supplies the quantity for the monophasic calculation, handing over the product's taxable unit
// together with the item's own unit and quantity so that the two units can be reconciled.
double TF_NotasFiscaisFaturamentoItensDetalhe::QuantidadeUnidadeTributavel(double produto) {
    return ::QuantidadeUnidadeTributavel(UnidadeTributavelProduto(produto), F("CODIGO_UNIDADE_MEDIDA")->AsString(),
                                         F("QUANTIDADE")->AsFloat());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaIcmsMonofasico() {
    // Without a product there is neither a taxable unit nor a monophasic rule to look up.
    if (F("SEQUENCIAL_PRODUTO")->IsNull()) return;
    // 1.
    ExibePainelMonofasico(ProdutoMonofasico());
    // The panel is refreshed and the quantity worked out before the edit test below, so the
    // display is updated even on a row that is just being viewed.
    const double q = QuantidadeUnidadeTributavel(F("SEQUENCIAL_PRODUTO")->AsFloat());
    // 2.
    if (!Editando()) return;
    ::CalculaIcmsMonofasico(Item(), CSTMonofasico(F("SITUACAO_TRIBUTARIA_ICMS")->AsString()), q);
}

// Shared exit of the two ad rem fields. The remembered value comes in by reference from the member
// that the matching OnEnter handler filled.
void TF_NotasFiscaisFaturamentoItensDetalhe::SaiAdRem(const char* campo, double& anterior, bool retidoAnteriormente) {
    const double v = F(campo)->AsFloat();
    if (!AdRemAlterado(v, anterior)) return;
    // Kept in the member before the calculation runs, for the rate retained earlier; the other
    // field has no such copy here.
    if (retidoAnteriormente) V_AliquotaAdRemICMSRetidoAnteriormente = v;
    CalculaIcmsMonofasico();
}

// ---- DIFAL ---------------------------------------------------------------------------------------------

QString TF_NotasFiscaisFaturamentoItensDetalhe::FormaDifalConsumidorFinal() {
    return ::FormaDifalConsumidorFinal(Nota(), F("CODIGO_PRODUTO")->Value());
}

void TF_NotasFiscaisFaturamentoItensDetalhe::CalcularDIFAL() {
    // A row that is not being edited is left untouched, even after the user has confirmed the
    // calculation.
    if (!Editando()) return;
    CalculaDifalItem(Item(), Nota(), Q_Entidade);
}

void TF_NotasFiscaisFaturamentoItensDetalhe::btnCalculoDifal1Click() {
    // The question comes first, because the calculation replaces the values shown on the DIFAL
    // page; a false answer leaves them in place.
    if (ConfirmaCalculoDifal(Item())) CalcularDIFAL();
}

// ---- Computations --------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::calculaICMS() {
    // Asks for dsEdit specifically, so leaving the rate or deferral on a row being inserted does
    // not run this formula.
    if (Item().State() != data::dsEdit) return;
    const double valor = F("BASE_CALCULO_ICMS")->AsFloat() * F("ALIQUOTA_ICMS_NFE")->AsFloat() / 100;
    // Takes off the deferred share. A base of 1000 at 18 percent gives 180, and a deferral of 10
    // percent leaves 162. An empty deferral is read as 0 and keeps the full 180.
    F("VALOR_ICMS_NFE")->SetAsFloat((1 - F("ICMS_DIFERIDO")->AsFloat() / 100) * valor);
}

// ST is the tax on the ST base minus the own ICMS that remains after the proportional annulment.
// The arithmetic goes through the decimal helpers, as database arithmetic would, instead of plain
// doubles.
void TF_NotasFiscaisFaturamentoItensDetalhe::CalculaIcmsSt() {
    const double aliquotaSt = F("ALIQUOTA_ICMS_ST")->AsFloat();
    // With a rate of 0 or less the method returns and VALOR_ICMS_ST keeps its value; zeroing it is
    // left to verifica_situacao.
    if (!(aliquotaSt > 0) || !Editando()) return;
    const double aliquota = F("ALIQUOTA_ICMS")->AsFloat();
    const double base = F("BASE_CALCULO_ICMS")->AsFloat();
    const double anulacao = F("ANULACAO_PROPORCIONAL")->AsFloat();
    namespace d = hostdb::decimal;
    const double proprio = d::div(d::mul(aliquota, base), 100.0);
    // With an ST base of 1500 at 18 percent, an own base of 1000 at 12 percent and an annulment of
    // 50: the ST side is 270, the own ICMS 120, the annulled part 60. The result is 270 - (120 -
    // 60) = 210; without annulment it would be 150.
    F("VALOR_ICMS_ST")
        ->SetAsFloat(d::sub(d::div(d::mul(aliquotaSt, F("BASE_CALCULO_ICMS_ST")->AsFloat()), 100.0),
                            d::sub(proprio, d::div(d::mul(proprio, anulacao), 100.0))));
}

// Recalculates base and ICMS through the note detail's CalculoIcms, then the relief if the
// reduction has changed. DBEdit47Exit calls it too, after a change of situation, so it must work
// without the user having been in the reduction field.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit30Exit() {
    // The calculation belongs to the note detail form, so without that form, or outside edit mode,
    // base, amount and relief stay as they are.
    if (!Editando() || !F_NotasFiscaisDetalhe) return;
    data::Dataset& nota = *F_NotasFiscais->MainTable;
    const bool agregaIpi = agregar_ipi_icms == 1;
    // The letter stored by rgTipoUnidade chooses the measure: P multiplies the price by the
    // weight, another value by the quantity.
    const double quantidade = F("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P")
                                  ? F("PESO")->AsFloat()
                                  : F("QUANTIDADE")->AsFloat();
    // The reference price acts as a floor. With a unit price of 10, a reference of 12 and a
    // quantity of 5, the item enters with 60 and not 50.
    const double unitario = std::max(F("VALOR_UNITARIO")->AsFloat(), F("VALOR_UNITARIO_PAUTA")->AsFloat());
    // Carries values both ways: it is loaded from the row, CalculoIcms updates it, and base and
    // ICMS amount are then read back from it.
    TF_NotasFiscaisDetalhe::ValoresIcms v;
    v.p_valor_icms_nfe = F("VALOR_ICMS_NFE")->AsFloat();
    v.p_despesas_acessorias_item = 0;
    v.p_valor_desconto = F("DESCONTO")->AsFloat();
    v.p_base_calculo_icms = F("BASE_CALCULO_ICMS")->AsFloat();
    v.p_reducao_icms = F("ALIQUOTA_REDUCAO")->AsFloat();
    v.p_aliquota_icms = F("ALIQUOTA_ICMS_NFE")->AsFloat();
    // Discount, product total and accessory expenses are those of the whole note, while the
    // product value, freight and IPI are the item's. The IPI enters as 0 unless agregar_ipi_icms
    // is 1.
    F_NotasFiscaisDetalhe->CalculoIcms(
        nota.FieldByName(QStringLiteral("DESCONTO"))->AsFloat(), hostdb::decimal::mul(quantidade, unitario),
        nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat(),
        nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat(), F("VALOR_FRETE")->AsFloat(),
        agregaIpi ? F("VALOR_IPI_NFE")->AsFloat() : 0.0, F("CODIGO_TIPO_TRIBUTACAO_ICMS")->AsInteger(), true,
        true, v);
    F("BASE_CALCULO_ICMS")->SetAsFloat(v.p_base_calculo_icms);
    F("VALOR_ICMS_NFE")->SetAsFloat(v.p_valor_icms_nfe);
    const double reducao = F("ALIQUOTA_REDUCAO")->AsFloat();
    // The relief is redone when the reduction differs from the one last used, and after the new
    // base and amount are on the row that it receives.
    if (reducao != old_aliquota_reducao) {
        CalculaDesoneracao();
        old_aliquota_reducao = reducao > 0 ? reducao : 0;
    }
}

// ---- CFOP ----------------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::SpeedButton1Click() {
    // Puts the focus on the CFOP edit so that the user returns to that field after the search
    // window.
    if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
    // Reopened at each search so that the state matches the note this item belongs to.
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    Q_UF.Open();
    const QString uf = Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    const QString ufEmpresa =
        F_NotasFiscais->MainTable->FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
    QString filtro, titulo = QStringLiteral("Descrição");
    // Filters the list by place of operation when the note detail has CFOP checking on; otherwise
    // every outgoing nature is offered.
    if (F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->valida_cfop == 1) {
        // For a company in SP, a client in RJ gives 'FE', a client in SP gives 'DE' and 'EX' gives
        // 'EI'. DBEdit5Exit applies the same three cases, so the two places must be kept in
        // agreement.
        if (ufEmpresa != uf && uf != QLatin1String("EX"))
            filtro = QStringLiteral(" AND TIPO_NATUREZA = 'FE'");
        else if (uf == QLatin1String("EX"))
            filtro = QStringLiteral(" AND TIPO_NATUREZA = 'EI'");
        else {
            filtro = QStringLiteral(" AND TIPO_NATUREZA = 'DE'");
            titulo = QStringLiteral("Nome");
        }
    }
    QVariant codigo;
    // The title becomes the heading of the name column and the filter is appended to the WHERE
    // clause. Both are fixed texts chosen above, not typed input.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT NOME \"%1\", CODIGO_NATUREZA_OPERACAO \"Código\"\n"
                                           "  FROM VELDA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S'%2\n"
                                           " ORDER BY NOME")
                                .arg(titulo, filtro),
                            2, codigo, QString(), pgWordSearch, 1, 1);
    // No choice was made, so the CFOP on the row remains.
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_NATUREZA_OPERACAO", codigo);
    // Called directly so that a code picked from the list passes the same checks and fills the
    // same columns as a typed one.
    DBEdit5Exit();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit5Exit() {
    // A local object whose destructor updates the DIFAL tab. The tab is thus brought in line on
    // each way out of the method: the early returns, the normal end and the exception raised by a
    // refusal.
    struct Dif {
        TF_NotasFiscaisFaturamentoItensDetalhe* f;
        ~Dif() { f->habilitarDIFAL(); }
    } dif{this};
    const QVariant cfop = F("CODIGO_NATUREZA_OPERACAO")->Value();
    // An empty CFOP is not refused here; the checks apply to a code that has been entered on a row
    // being edited.
    if (!Editando() || DBEdit5->Text().trimmed().isEmpty()) return;
    // Compared as text with the last accepted code. A refused code is not remembered, so trying to
    // leave the field again repeats the checks.
    if (cfop.toString() == cfopAnterior_.toString()) return;
    // 1.
    Q_UF.Close();
    Q_UF.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(F("SEQUENCIAL_NOTA_SAIDA")->Value());
    Q_UF.Open();
    const QString uf = Q_UF.FieldByName(QStringLiteral("UF_CLIENTE_FORNECEDOR"))->AsString();
    // Shows the reason, returns to the field and aborts. Because Abort throws, the lines after a
    // refusal can rely on the condition having been met.
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit5->CanFocus()) DBEdit5->SetFocus();
        rtl::Abort();
    };
    // 2.
    auto Q =
        Consulta(QStringLiteral("SELECT TIPO_NATUREZA, NOME, OPERACAO FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                " WHERE CODIGO_NATUREZA_OPERACAO = :codigo AND OPERACAO = 'S'"));
    Q->Tag = 6754;
    Q->ParamByName(QStringLiteral("codigo"))->SetValue(cfop);
    Q->Open();
    if (Q->IsEmpty()) recusa(QStringLiteral("Natureza de Operação inexistente !"));
    // Read after the empty test, which has already left the method if no nature was found.
    const QString tipo = Q->FieldByName(QStringLiteral("TIPO_NATUREZA"))->AsString();
    // 3.
    if (F_NotasFiscaisDetalhe && F_NotasFiscaisDetalhe->valida_cfop == 1) {
        const QString ufEmpresa =
            F_NotasFiscais->MainTable->FieldByName(QStringLiteral("UF_EMPRESA"))->AsString();
        // Same state needs 'DE', a foreign client needs 'EI' and another state needs 'FE'. The
        // last test leaves out 'EX', since a foreign client also differs from the company's state
        // and has its own rule.
        if (ufEmpresa == uf && tipo != QLatin1String("DE"))
            recusa(QStringLiteral(
                "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"));
        if (uf == QLatin1String("EX") && tipo != QLatin1String("EI"))
            recusa(QStringLiteral(
                "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"));
        if (ufEmpresa != uf && tipo != QLatin1String("FE") && uf != QLatin1String("EX"))
            recusa(QStringLiteral("Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"));
    }
    // 4.
    F("NATUREZA_OPERACAO")->SetValue(Q->FieldByName(QStringLiteral("NOME"))->Value());
    F("OPERACAO")->SetValue(Q->FieldByName(QStringLiteral("OPERACAO"))->Value());
    F("TIPO_NATUREZA")->SetAsString(tipo);
    // The new type may change the permitted DIEF codes or clear the stored one, so the list is
    // rebuilt with the current ST total.
    configurarDief(Q->FieldByName(QStringLiteral("OPERACAO"))->AsString(), tipo,
                   hostdb::decimal::add(F("VALOR_ICMS_ST")->AsFloat(), F("VALOR_ICMS_ST_RETIDO")->AsFloat()));
    // Recorded at the very end, once the code has passed the checks and its dependent columns are
    // filled.
    cfopAnterior_ = cfop;
}

// ---- Situations ----------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::b_situacaoClick() {
    // Entering the edit also fires its OnEnter handler, which remembers the old code before the
    // chosen one is written. DBEdit47Exit needs that difference to notice the change.
    if (DBEdit47->CanFocus()) DBEdit47->SetFocus();
    // The search form is shared with the PIS/COFINS search, so text, Tag, result column and search
    // mode are all set before it opens.
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT Codigo_Situacao_Tributaria \"Situação Tributária\", Descricao \"Descrição\" "
                       "FROM VELDA_FIS.Situacao_Tributaria"));
    F_PesquisaGlobal->Query->Tag = 4489;
    // The code is the first column of this query; in the PIS/COFINS search it is the second, and
    // ResultField follows it.
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("SITUACAO_TRIBUTARIA_ICMS", codigo);
    // The focus is still in the field, so its exit logic is run by hand for the chosen code.
    DBEdit47Exit();
}

// Applies a new ICMS situation in a fixed order: refuse forbidden changes, set fields and flags,
// recalculate the base, load the group defaults, recalculate the relief, then fill or clear the
// monophasic data. The ST boxes and the group defaults are handled on each exit, the rest when the
// code has changed.
void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit47Exit() {
    // 1.
    ValidaTrocaSituacaoMonofasica();
    const QString situacao = F("SITUACAO_TRIBUTARIA_ICMS")->AsString();
    // 2.
    if (situacao != situacaoTributariaICMSAnterior) {
        Atribui("DESCRICAO_SITUACAO_TRIBUTARIA",
                BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria"), QStringLiteral("Descricao"),
                                QStringLiteral("Codigo_Situacao_Tributaria"), situacao));
        // Must precede DBEdit30Exit, which reads CODIGO_TIPO_TRIBUTACAO_ICMS from the row; in the
        // reverse order the base would be calculated with the type of the old situation.
        verifica_situacao(situacao, F("SITUACAO_TRIBUTARIA_PIS")->AsString());
        DBEdit30Exit();
    }
    // 3.
    if (situacao.trimmed().isEmpty()) {
        // As in FormShow, the state of the two ST boxes is set after verifica_situacao and
        // replaces the one it gave to their edits.
        HabilitaEdicoesGrupo(GroupComCredito, false);
        HabilitaEdicoesGrupo(GroupSemCredito, false);
    } else {
        HabilitaGruposSubstituicao(situacao);
    }
    // 4.
    existeProduto(false);
    // 5.
    if (situacao != situacaoTributariaICMSAnterior) {
        // Placed after existeProduto, which may have filled in the group's reduction, and after
        // verifica_situacao, whose flags it uses.
        CalculaDesoneracao();
        // Remembered now, so a second exit with the same code does not repeat the calculations.
        situacaoTributariaICMSAnterior = situacao;
        const bool monofasica = SituacaoMonofasica(situacao);
        if (Pn_TributacaoMonofasica->Visible() && monofasica) {
            // Filling comes before calculating, because the calculation reads its rates from the
            // row that the filling has just written.
            PreencheCamposMonofasicos();
            CalculaIcmsMonofasico();
        } else {
            if (Editando()) {
                // The base returns to the one read when the form was shown, and the monophasic
                // columns are cleared so that none of them stays on an item under an ordinary
                // situation.
                F("BASE_CALCULO_ICMS")->SetAsFloat(Old_BaseCalculoICMS);
                LimpaCamposMonofasicos(Item());
            }
            // The relief fields, which a monophasic code closes, are opened again and the six
            // monophasic fields are closed.
            for (ui::DBEdit* e : {edtAliquotaDesoneracao, edtValorDesoneracao}) Estado(e, true, CorMenu);
            for (ui::DBEdit* e : {BEdt_qBCMonoReten, BEdt_adRemICMSReten, Edt_vICMSMonoReten, Edt_qBCMonoRet,
                                  Edt_adRemICMSRet, Edt_vICMSMonoRet})
                Estado(e, false, CorMenu);
        }
        LegendasIcms(monofasica);
    }
}

void TF_NotasFiscaisFaturamentoItensDetalhe::b_situacao_pisClick() {
    // As in the ICMS search, focusing first lets OnEnter remember the old code before the new one
    // is written.
    if (DBEdit29->CanFocus()) DBEdit29->SetFocus();
    F_PesquisaGlobal->Query->SQL().SetText(
        QStringLiteral("SELECT Descricao \"Descrição\", Codigo_Situacao_pis_cofins \"Situação Tributária\" "
                       "FROM VELDA_FIS.situacao_tributaria_pis_cofins"));
    F_PesquisaGlobal->Query->Tag = 4489;
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("SITUACAO_TRIBUTARIA_PIS", codigo);
    // Runs the exit logic directly so that a chosen code has the same effects as a typed one.
    DBEdit29Exit();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::DBEdit29Exit() {
    const QString situacao = F("SITUACAO_TRIBUTARIA_PIS")->AsString();
    // An unchanged code ends here, which also means that the focus is not moved.
    if (situacao == situacaoTributariaPISCOFINSAnterior) return;
    Atribui(
        "DESCRICAO_SITUACAO_PIS",
        BuscaValorCampo(QStringLiteral("VELDA_FIS.Situacao_Tributaria_pis_cofins"),
                        QStringLiteral("Descricao"), QStringLiteral("Codigo_Situacao_pis_cofins"), situacao));
    // The current ICMS code is passed along because verifica_situacao handles both codes in one
    // go. The PIS code is already on the row, where its revenue nature test reads it.
    verifica_situacao(F("SITUACAO_TRIBUTARIA_ICMS")->AsString(), situacao);
    situacaoTributariaPISCOFINSAnterior = situacao;
    // Takes the user on to the PIS base, the next field to fill after a change of code.
    if (DBEdit31->CanFocus()) DBEdit31->SetFocus();
}

// ---- Revenue nature ------------------------------------------------------------------------------------

void TF_NotasFiscaisFaturamentoItensDetalhe::btnNaturezaReceitaClick() {
    if (edtNaturezaReceita->CanFocus()) edtNaturezaReceita->SetFocus();
    // The search receives the PIS situation of the row, so the natures offered can depend on it.
    const QVariant codigo = PesquisaNaturezaReceita(F("SITUACAO_TRIBUTARIA_PIS")->Value());
    if (codigo.isNull() || !codigo.isValid()) return;
    Atribui("CODIGO_NATUREZA_RECEITA", codigo);
    edtNaturezaReceitaExit();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::edtNaturezaReceitaExit() {
    // Atribui is passed in as the writer, so the shared routine follows the same rules as this
    // form: unchanged values are skipped and edit mode starts when it is needed.
    AplicaNaturezaReceita(Item(), [this](const char* campo, const QVariant& valor) { Atribui(campo, valor); });
}

// ---- Weighings and closing -----------------------------------------------------------------------------

bool TF_NotasFiscaisFaturamentoItensDetalhe::Verifica_Pesagens() {
    // An item without weighings, or with the query closed, has nothing to compare and passes.
    if (!Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty()) return true;
    QString pesagens, quantidade;
    // Items sold by unit compare the number of lot rows with the quantity; items sold by weight
    // compare the sum of the lot weights. Both sides end up as formatted text.
    if (F("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("U")) {
        // The rows are counted in the table by item id, not in the open dataset, whose cursor
        // therefore does not move in this branch.
        auto Q = Consulta(QStringLiteral(
            "SELECT COUNT(1) N FROM VELDA_VEN.Item_Saida_Produto_Lote WHERE ID_ITEM_SAIDA_PRODUTO = :item"));
        Q->ParamByName(QStringLiteral("item"))->SetValue(F("ID_ITEM_SAIDA_PRODUTO")->Value());
        Q->Open();
        const double n = Q->FieldByName(QStringLiteral("N"))->AsFloat();
        pesagens = rtl::FormatFloat(QStringLiteral(",0"), n);
        // The fraction is cut off before formatting: a quantity of 12.7 is compared as 12, where
        // rounding would have given 13.
        quantidade = rtl::FormatFloat(QStringLiteral(",0"), std::trunc(F("QUANTIDADE")->AsFloat()));
    } else {
        double w = 0;
        // Walks the whole dataset and leaves its cursor at the end. Adding through the decimal
        // helper avoids the small errors that repeated sums of doubles build up.
        for (Q_Item_Lote.First(); !Q_Item_Lote.Eof(); Q_Item_Lote.Next())
            w = hostdb::decimal::add(w, Q_Item_Lote.FieldByName(QStringLiteral("PESO"))->AsFloat());
        // Three decimals are what counts for the comparison: a total of 10.0004 and a quantity of
        // 10 both become the same text and match.
        pesagens = rtl::FormatFloat(QStringLiteral(",0.000"), w);
        quantidade = rtl::FormatFloat(QStringLiteral(",0.000"), F("QUANTIDADE")->AsFloat());
    }
    // Comparing the texts means the user is warned just when the two numbers in the message would
    // look different.
    if (pesagens == quantidade) return true;
    ui::MessageDlg(QStringLiteral("O total de pesagens ( ") + pesagens +
                       QStringLiteral(" ), não confere com a quantidade do item ( ") + quantidade +
                       QStringLiteral(" ) !"),
                   ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    return false;
}

void TF_NotasFiscaisFaturamentoItensDetalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // The base class decides first whether the form may close. If it answers caNone the form stays
    // open, and neither the posting nor the weighing check below is run.
    TF_DetailGrid5::FormClose(sender, action);
    if (action == ui::caNone) return;
    // A lot row still being edited is posted first, so its weight is part of the total checked
    // below.
    if (Q_Item_Lote.State() == data::dsEdit || Q_Item_Lote.State() == data::dsInsert) Q_Item_Lote.Post();
    // A mismatch is shown; the quantity cannot be corrected here, so the form closes all the same. An
    // item without weighings has nothing to check: its closing reads nothing, so a saved item always
    // closes.
    if (!Q_Item_Lote.Active() || Q_Item_Lote.IsEmpty()) return;
    // Under METODO_C the weighings are not compared. For the other methods the result of the check
    // is ignored, since the message is its whole effect at this point.
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != QLatin1String("METODO_C"))
        Verifica_Pesagens();
}

void TF_NotasFiscaisFaturamentoItensDetalhe::B_NovoClick(ui::Component&) {
    // No new items on this screen.
}
