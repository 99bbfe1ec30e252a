// Item detail of a typed note: ICMS relief, the ISS of a service note, the manual-base boxes, the two
// rounding helpers and which relief fields the company shows.

#include <cmath>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

// Fills the tax relief, ISS and manual-base parts of a note item, reading the note header and
// lookup tables and writing the item's fields. CarregaBeneficioFiscal and ExibeCamposDesoneracao
// store the benefit settings in members that CalculaValorDesoneracao and
// CalculaDesoneracaoBeneficio read later, so both loaders have to run before a relief is
// calculated. CalculaValorDesoneracao chooses between the manual percentage and the benefit
// formulas, which take their base from BaseDesoneracao. The visible and enabled state of the
// relief edits also steers that calculation, so changing the display can change the amounts. The
// base check boxes unlock their edits and can start the monophasic recalculation.
double TF_Nota_Avulsa_Detalhe_Item::RedondaValores(int casas, double valor) {
    return ArredondaDecimais(casas, valor);
}

// Picks the number of decimals first and then lets the database do the rounding. With two decimals
// 1234.567 becomes 1234.57; with none it becomes 1235.
double TF_Nota_Avulsa_Detalhe_Item::ArredondaMoedaNota(double valor) {
    // The database rounds ties away from zero; a company of country 5860 invoicing in its own currency
    // has no decimals.
    int casas = 2;
    // The configuration query is shared by the form, so it is opened on demand and left open. With
    // no configuration row the two decimals stand.
    if (!Q_ConfigVelda.Active()) Q_ConfigVelda.Open();
    if (!Q_ConfigVelda.IsEmpty() && Q_ConfigVelda.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860 &&
        Nota().FieldByName(QStringLiteral("CODIGO_INDICE"))->AsString() ==
            Q_ConfigVelda.FieldByName(QStringLiteral("MOEDA_NACIONAL"))->AsString())
        casas = 0;
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT ROUND(:VALOR,:CASAS) VALOR_ARREDONDADO FROM DUAL"));
    Q->ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
    Q->ParamByName(QStringLiteral("CASAS"))->SetAsInteger(casas);
    Q->Open();
    return Q->FieldByName(QStringLiteral("VALOR_ARREDONDADO"))->AsFloat();
}

// A customer with a valid SUFRAMA registration, or a public body, takes the manual route: typed
// percentage times a base. Other customers go to the benefit formulas as soon as the loaded
// resolution flag is not zero, and to the manual route when it is zero.
void TF_Nota_Avulsa_Detalhe_Item::CalculaValorDesoneracao() {
    data::Dataset& nota = Nota();
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT SUFRAMA, DATA_VALIDADE_SUFRAMA, ORGAO_PUBLICO FROM VELDA_FIN.CLIENTE "
                                    "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
    Q->Open();
    bool isento = false;
    if (!Q->IsEmpty()) {
        // The registration needs a number, an expiry date and a departure date not later than that
        // expiry. Both sides are cut to the date, so a note leaving on the expiry day still counts
        // whatever its hour. Operation "B" rules out the registration but not the public-body test
        // that follows.
        const bool suframa = !Q->FieldByName(QStringLiteral("SUFRAMA"))->AsString().trimmed().isEmpty() &&
                             !Q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->IsNull() &&
                             nota.FieldByName(QStringLiteral("DATA_SAIDA"))->AsDateTime().date() <=
                                 Q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"))->AsDateTime().date() &&
                             v_operacao != QLatin1String("B");
        isento = suframa || Q->FieldByName(QStringLiteral("ORGAO_PUBLICO"))->AsInteger() == 1;
    }
    if (!isento && V_PossuiResolucaoSefaz_33 != 0) {
        CalculaDesoneracaoBeneficio();
        return;
    }
    // The active tab decides which pair of edits is in use and therefore which base applies: the
    // item total on the main tax tab, the ICMS base on the complement tab. On another tab nothing
    // is written.
    const bool principal = PageControl1->ActivePage() == tsImpostos && DBE_Valor_Desoneracao->Visible() &&
                           DBE_Valor_Desoneracao->Enabled();
    // A percentage of 12 on a total of 1000 gives 12 * 1000 / 100 = 120. A total of zero or less
    // does not enter this branch, and the stored relief stays as it was.
    if (principal && Valor("VALOR_TOTAL") > 0) {
        Define("VALOR_DESONERACAO", RedondaValores(2, Valor("ALIQUOTA_DESONERACAO") * Valor("VALOR_TOTAL") / 100));
        return;
    }
    if (PageControl1->ActivePage() == TabSheetComplemento && DBE_Aliquota_Desoneracao2->Visible() &&
        DBE_Valor_Desoneracao2->Enabled())
        Define("VALOR_DESONERACAO", RedondaValores(2, Valor("ALIQUOTA_DESONERACAO") * Valor("BASE_CALCULO_ICMS") / 100));
}

// Chooses the amount the benefit formulas work on. The tests run in order and the first match
// wins: complementary note, point-of-sale note, item sold by weight, then quantity times price. A
// note that cannot be found together with its order category gives 0, which makes the relief 0 as
// well.
double TF_Nota_Avulsa_Detalhe_Item::BaseDesoneracao() {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
        "SELECT NS.SEQUENCIAL_PDV, NS.SEQUENCIAL_PONTO_VENDA, NS.ID_CUPOM,\n"
        "       NVL(NS.SEQUENCIAL_PDV, NS.SEQUENCIAL_PONTO_VENDA) PONTO_VENDA, CP.NOTA_COMPLEMENTO\n"
        "  FROM VELDA_MAT.NOTA_SAIDA NS, VELDA_VEN.CATEGORIA_PEDIDO CP\n"
        " WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND NS.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    Q->ParamByName(QStringLiteral("sequencial_nota_saida"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value());
    Q->Open();
    if (Q->IsEmpty()) return 0;
    if (Q->FieldByName(QStringLiteral("NOTA_COMPLEMENTO"))->AsInteger() == 1) return Valor("VALOR_TOTAL");
    // A note that came from a point of sale, has no coupon and carries no discount on this item
    // uses the item total. With a discount it falls through to the gross amount below, so the
    // discount does not lower the base.
    if (!Q->FieldByName(QStringLiteral("PONTO_VENDA"))->IsNull() && Q->FieldByName(QStringLiteral("ID_CUPOM"))->IsNull() &&
        Valor("DESCONTO_VALOR") == 0)
        return Valor("VALOR_TOTAL");
    // Items in KG are priced by weight, not by quantity: a weight of 12.5 at 4.00 gives 50 even
    // when the quantity is 1.
    if (Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG"))
        return Valor("PESO") * Valor("VALOR_UNITARIO");
    return Valor("QUANTIDADE") * Valor("VALOR_UNITARIO");
}

// Only the existence of a row for this company and tax situation matters; the benefit code itself
// is not read.
bool TF_Nota_Avulsa_Detalhe_Item::EmpresaPossuiBeneficioICMS(const QString& situacao, double empresa) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT CODIGO_BENEFICIO FROM VELDA_FIS.EMPRESA_BENEFICIO_ICMS\n"
                                    " WHERE CODIGO_EMPRESA = :empresa AND CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
    Q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao);
    Q->Open();
    return !Q->IsEmpty();
}

// Works in three steps: check that the company, the situation and the rate qualify, choose the
// formula by type of taxation, then write the amount together with its reason and adjustment code.
// An item total of zero or less leaves the fields untouched.
void TF_Nota_Avulsa_Detalhe_Item::CalculaDesoneracaoBeneficio() {
    if (Valor("VALOR_TOTAL") <= 0) return;
    const double A = Valor("ALIQUOTA_DESONERACAO");
    const double R = Valor("REDUCAO_BASE_ICMS");
    const bool qualifica = V_exige_beneficio_fiscal_icms == 1 && A > 0 &&
                           EmpresaPossuiBeneficioICMS(V_CodigoSituacaoTributaria,
                                                      Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat());
    // The early return keeps the reason and adjustment code of an item that has no positive
    // relief. They are cleared only together with an amount that is being removed.
    auto limpa = [this] {
        if (Valor("VALOR_DESONERACAO") <= 0) return;
        Define("VALOR_DESONERACAO", 0);
        Campo("MOTIVO_DESONERACAO_ICMS")->Clear();
        Campo("COD_AJUSTE_ICMS_DESONERADO")->Clear();
    };
    // Amount, reason and adjustment code are written together so they agree. An empty adjustment
    // code is stored as null, and a result of zero or less sets the amount alone.
    auto marca = [this](double valor) {
        Define("VALOR_DESONERACAO", valor);
        if (valor > 0) {
            Define("MOTIVO_DESONERACAO_ICMS", 9);
            Campo("COD_AJUSTE_ICMS_DESONERADO")->SetValue(V_CodigoAjusteIcmsDesonerado.isEmpty() ? QVariant()
                                                                                                 : QVariant(V_CodigoAjusteIcmsDesonerado));
        }
    };
    if (!qualifica) {
        limpa();
        return;
    }
    // Any flag value other than 1 stops here and leaves the present relief as it is, since no
    // formula is defined for it.
    if (V_PossuiResolucaoSefaz_33 != 1) return;
    const double B = BaseDesoneracao();
    const double aliquota = A / 100;
    // Taxation type 1 without deferral and with a reduction type uses the reduced-base formula.
    // Type 1 with a deferral flag other than 1 has its relief cleared. What remains, another type
    // or type 1 with deferral 1, uses the full-rate formula.
    if (V_CodigoTipoTributacao == 1 && V_Diferimento == 0 && V_CodigoTipoReducao > 0) {
        // The result is the gap between the grossed-up price and the base. With B = 1000, A = 20
        // and R = 50 the taxed share is 0.2 * 0.5 = 0.1, so 1000 * 0.9 / 0.8 - 1000 = 125.
        if (A > 0 && R > 0)
            marca(B * (1 - aliquota * (1 - R / 100)) / (1 - aliquota) - B);
        else
            limpa();
    } else if (V_CodigoTipoTributacao == 1 && V_Diferimento != 1) {
        limpa();
    } else {
        // Grosses the base up so that it contains the tax, then takes the rate from that. With B =
        // 1000 and A = 20 this is 1000 / 0.8 * 0.2 = 250.
        marca(B / (1 - aliquota) * aliquota);
    }
}

// Finds the benefit row of type 'ID' through the product's ICMS group, the customer's region and
// the note's order category, and keeps its values in members for the relief calculation. The query
// nulls the adjustment code when the resolution flag is 0, so a code is not carried along without
// the resolution.
void TF_Nota_Avulsa_Detalhe_Item::CarregaBeneficioFiscal() {
    data::Dataset& nota = Nota();
    const QString regiao = RegiaoUFCliente(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral(
        "SELECT NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0) POSSUI_RESOLUCAO_SEFAZ_33, F.ALIQUOTA_BENEFICIO_FISCAL,\n"
        "       F.REDUCAO_BENEFICIO_FISCAL,\n"
        "       CASE WHEN NVL(F.POSSUI_RESOLUCAO_SEFAZ_33, 0) = 0 THEN NULL ELSE F.CODIGO_AJUSTE END CODIGO_AJUSTE_ICMS_DESONERADO\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I, VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL F, VELDA_VEN.PRODUTO P\n"
        " WHERE F.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
        "   AND P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND P.CODIGO_PRODUTO = :produto AND F.BENEFICIO_FISCAL = 'ID'\n"
        "   AND I.DESTINO = :regiao AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    Q->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
    Q->ParamByName(QStringLiteral("regiao"))->SetAsString(regiao);
    Q->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    Q->Open();
    if (Q->IsEmpty()) return;
    V_PossuiResolucaoSefaz_33 = Q->FieldByName(QStringLiteral("POSSUI_RESOLUCAO_SEFAZ_33"))->AsInteger();
    V_AliquotaBeneficioFiscal = Q->FieldByName(QStringLiteral("ALIQUOTA_BENEFICIO_FISCAL"))->AsFloat();
    V_ReducaoBeneficioFiscal = Q->FieldByName(QStringLiteral("REDUCAO_BENEFICIO_FISCAL"))->AsFloat();
    V_CodigoAjusteIcmsDesonerado = Q->FieldByName(QStringLiteral("CODIGO_AJUSTE_ICMS_DESONERADO"))->AsString();
}

// Applies to electronic service notes only. The whole item total is the base: 5 percent of 200
// gives 10. A rate of zero or less writes 0 and so replaces an amount left from an earlier rate.
void TF_Nota_Avulsa_Detalhe_Item::CalculaISS() {
    if (nota_servico_eletronica != 1) return;
    const double total = Valor("VALOR_TOTAL");
    Define("BASE_CALCULO_ISS", total);
    Define("VALOR_ISS", Valor("ISS") > 0 ? Valor("ISS") / 100 * total : 0);
}

// The boxes can be changed while the note has no situation yet or is in situation "D". This sets
// the boxes alone; the base edits follow in chkLiberadaBaseClick, which requires a box to be both
// ticked and enabled.
void TF_Nota_Avulsa_Detalhe_Item::HabilitaBasesManuais() {
    const QString situacao = Nota().FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool aberta = situacao.isEmpty() || situacao == QLatin1String("D");
    for (ui::DBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadaBasePIS, chkLiberadaBaseCofins, chkLiberadaBaseICMS2,
                              chkLiberadaBasePIS2, chkLiberadaBaseCofins2})
        c->SetEnabled(aberta);
}

void TF_Nota_Avulsa_Detalhe_Item::HabilitaCamposDesconto() {
    for (ui::DBEdit* e : {DBE_Desconto_Percentual, DBE_Desconto_Valor}) {
        e->SetEnabled(true);
        e->SetColor(ui::clWhite);
    }
}

// Serves all six boxes by pairing the sender with its base edit. An unknown sender does nothing.
void TF_Nota_Avulsa_Detalhe_Item::chkLiberadaBaseClick(ui::DBCheckBox* caixa) {
    ui::DBEdit* base = nullptr;
    if (caixa == chkLiberadaBaseICMS) base = DBE_Base_ICMS;
    else if (caixa == chkLiberadaBasePIS) base = DBE_Base_PIS;
    else if (caixa == chkLiberadaBaseCofins) base = DBE_Base_COFINS;
    else if (caixa == chkLiberadaBaseICMS2) base = DBE_Base_ICMS2;
    else if (caixa == chkLiberadaBasePIS2) base = DBE_Base_PIS2;
    else if (caixa == chkLiberadaBaseCofins2) base = DBE_Base_COFINS2;
    if (!base) return;
    const bool libera = caixa->Checked() && caixa->Enabled();
    base->SetEnabled(libera);
    base->SetColor(libera ? ui::clWindow : ui::clInactiveBorder);
    // Only the ICMS box of the first set goes on to recalculate, because CalculaICMSMonofasico
    // reads that box to decide whether the base is manual. Unticking it therefore replaces a typed
    // base with the calculated one, while ticking it keeps the base and refreshes the amounts.
    if (caixa == chkLiberadaBaseICMS && Editando()) {
        const QString cst = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
        V_CSTTributacaoMonofasica = SituacaoMonofasica(cst);
        if (EhProduto() && Pn_TributacaoMonofasica->Visible() && V_CSTTributacaoMonofasica &&
            !Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty())
            CalculaICMSMonofasico();
    }
}

// Besides showing or hiding the relief controls, this loads the company flag that
// CalculaDesoneracaoBeneficio tests, so it must run before that calculation. A null flag converts
// to 0 and hides the controls.
void TF_Nota_Avulsa_Detalhe_Item::ExibeCamposDesoneracao() {
    V_exige_beneficio_fiscal_icms =
        BuscaValorCampo(QStringLiteral("VELDA_FIS.EMPRESA"), QStringLiteral("EXIGE_BENEFICIO_FISCAL_ICMS"),
                        QStringLiteral("CODIGO_EMPRESA"), Nota().FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value())
            .toInt();
    const bool exibe = V_exige_beneficio_fiscal_icms == 1;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBE_Aliquota_Desoneracao, DBE_Valor_Desoneracao, Label_Aliquota_Desoneracao, Label_Valor_Desoneracao,
             Label_Percentual_Desoneracao, DBE_Aliquota_Desoneracao2, DBE_Valor_Desoneracao2, Label_Aliquota_Desoneracao2,
             Label_Valor_Desoneracao2, Label_Percentual_Desoneracao2})
        c->SetVisible(exibe);
}
