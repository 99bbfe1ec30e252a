// Item detail of a typed note: monophasic fuel ICMS (ad-rem amounts per taxable unit).

#include <cmath>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

namespace {
// Loads the ad-rem rates of a fuel item and turns its quantity into monophasic ICMS amounts.
// CarregaTributacaoAdRem reads the rates from the product's ICMS group and writes them to the
// item's fields; CalculaICMSMonofasico then reads those fields, not the members, so the load has
// to come before the calculation. Both branch on the last two characters of the tax situation: 02,
// 15, 53 or 61. Both also refresh the panel and captions through ExibeTributacaoMonofasica, and
// QuantidadeTributavel supplies the base in the product's taxable unit.
QString Final(const QString& situacao) {
    return situacao.right(2);
}
}  // namespace

// Resets the rate members first, so that a product without a matching group row ends with zero
// rates and reason 9, not with the values of the previous item. It then reads the row, refreshes
// the panel and fills the fields the situation uses, zeroing those that belong to the others.
void TF_Nota_Avulsa_Detalhe_Item::CarregaTributacaoAdRem() {
    // 1.
    V_AliquotaAdRemICMSRetidoAnteriormente = 0;
    V_AliquotaReducaoAdRemICMS = 0;
    V_AliquotaICMSDiferido = 0;
    V_AliquotaAdRemICMS = 0;
    V_IndiceMistura = 0;
    V_AliquotaDestino = 0;
    V_MotivoReducaoAdRem = 9;
    // 2.
    const QString regiao = RegiaoUFCliente(Nota().FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
    const QString situacao = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    // Situation codes are compared by their ending, so "015" is handled as "15" whatever stands
    // before it.
    const QString final = Final(situacao);
    // 3. The group of any product sharing the item's material.
    auto Q = std::make_unique<data::Query>(&Data_Base());
    // The typed product leads to its material, and the material to the products whose group is
    // searched, so a sibling product's group can supply the rates. Destination region and the full
    // situation code must match as well. Only the first row returned is used.
    Q->SQL().SetText(QStringLiteral(
        "SELECT NVL(I.ADREMICMSRET, 0) ADREMICMSRET, NVL(I.REDUCAO, 0) REDUCAO, I.ALIQUOTA,\n"
        "       NVL(I.MOTREDADREM, 9) MOTREDADREM, NVL(I.ICMS_DIFERIDO, 0) ALIQUOTA_ICMS_DIFERIDO_RET,\n"
        "       NVL(I.ALIQUOTA_DESTINO, 0) ALIQUOTA_DESTINO, NVL(P.INDICE_MISTURA, 0) INDICE_MISTURA, P.CODIGO_PRODUTO_ANP\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I, VELDA_VEN.PRODUTO P, VELDA_VEN.PRODUTO PR, VELDA_MAT.MATERIAL MA\n"
        " WHERE P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        "   AND PR.CODIGO_MATERIAL = MA.CODIGO_MATERIAL AND MA.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"
        "   AND PR.CODIGO_PRODUTO = :produto AND I.DESTINO = :regiao AND I.CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
    Q->ParamByName(QStringLiteral("produto"))->SetAsString(Campo("CODIGO_PRODUTO")->AsString());
    Q->ParamByName(QStringLiteral("regiao"))->SetAsString(regiao);
    Q->ParamByName(QStringLiteral("situacao"))->SetAsString(situacao);
    Q->Open();
    // Stays null when no row is found, and situation 15 then stores that null as the item's ANP
    // code.
    QVariant anp;
    if (!Q->IsEmpty()) {
        V_AliquotaAdRemICMSRetidoAnteriormente = Q->FieldByName(QStringLiteral("ADREMICMSRET"))->AsFloat();
        V_AliquotaReducaoAdRemICMS = Q->FieldByName(QStringLiteral("REDUCAO"))->AsFloat();
        V_MotivoReducaoAdRem = Q->FieldByName(QStringLiteral("MOTREDADREM"))->AsInteger();
        V_AliquotaICMSDiferido = Q->FieldByName(QStringLiteral("ALIQUOTA_ICMS_DIFERIDO_RET"))->AsFloat();
        V_AliquotaAdRemICMS = Q->FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat();
        V_AliquotaDestino = Q->FieldByName(QStringLiteral("ALIQUOTA_DESTINO"))->AsFloat();
        V_IndiceMistura = Q->FieldByName(QStringLiteral("INDICE_MISTURA"))->AsFloat();
        anp = Q->FieldByName(QStringLiteral("CODIGO_PRODUTO_ANP"))->Value();
    }
    // 4.
    ExibeTributacaoMonofasica(TributacaoMonofasicaProduto(QStringLiteral("P"), Valor("SEQUENCIAL_PRODUTO")) == 1);
    // 5.
    auto zera = [this](std::initializer_list<const char*> colunas) {
        for (const char* c : colunas) Define(c, 0);
    };
    // The two field groups are cleared separately because 15 fills the first, tax being withheld
    // now, and 61 fills the second, tax withheld earlier.
    const auto retencao = {"QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN"};
    const auto retido = {"QBCMONORET", "ADREMICMSRET", "VICMSMONORET"};
    // An item that is not monophasic loses its monophasic amounts, but ICMS is left alone because
    // there it holds an ordinary percentage.
    if (!CSTMonofasico(situacao)) {
        zera(retencao);
        zera(retido);
        zera({"VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        Define("MOTREDADREM", 9);
    } else if (final == QLatin1String("02")) {
        Define("ICMS", V_AliquotaAdRemICMS);
        zera(retencao);
        zera(retido);
        zera({"VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
        Define("MOTREDADREM", 9);
    } else if (final == QLatin1String("15")) {
        // ICMS receives the reduced rate and ADREMICMSRETEN the full one. With a rate of 1.5 and a
        // reduction of 20 percent these are 1.2 and 1.5. Four decimals are kept because these are
        // amounts per unit, multiplied by large quantities later.
        Define("ICMS", ArredondaDecimais(4, V_AliquotaAdRemICMS - V_AliquotaAdRemICMS * V_AliquotaReducaoAdRemICMS / 100));
        Define("ADREMICMSRETEN", ArredondaDecimais(4, V_AliquotaAdRemICMS));
        Define("REDUCAO_BASE_ICMS", V_AliquotaReducaoAdRemICMS);
        Define("MOTREDADREM", V_MotivoReducaoAdRem);
        Define("PERCENTUAL_INDICE_MISTURA", V_IndiceMistura);
        Define("PERCENTUAL_DESTINO", V_AliquotaDestino);
        Campo("CODIGO_PRODUTO_ANP")->SetValue(anp);
        zera(retido);
        zera({"VICMSMONOOP", "VICMSMONODIF"});
    } else if (final == QLatin1String("53")) {
        // The rate is stored unreduced and the deferral percentage beside it.
        // CalculaICMSMonofasico applies the deferral to the amount, not to the rate.
        Define("ICMS", V_AliquotaAdRemICMS);
        Define("REDUCAO_BASE_ICMS", V_AliquotaReducaoAdRemICMS);
        Define("ICMS_DIFERIDO", V_AliquotaICMSDiferido);
        Define("MOTREDADREM", 9);
        zera(retencao);
        zera(retido);
        zera({"VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    } else if (final == QLatin1String("61")) {
        // The tax was withheld at an earlier stage, so the own rate is zero and only the
        // previously withheld rate is filled. The retido group must not be zeroed here, as that
        // would wipe the rate just written.
        Define("ICMS", 0);
        Define("ADREMICMSRET", V_AliquotaAdRemICMSRetidoAnteriormente);
        Define("MOTREDADREM", 9);
        zera(retencao);
        zera({"VICMSMONOOP", "VICMSMONODIF", "PERCENTUAL_INDICE_MISTURA", "PERCENTUAL_DESTINO"});
    }
}

// Two separate conditions apply: the caller's flag, taken from the product, shows the panel, while
// the item's tax situation chooses the captions. The captions can therefore change with the panel
// hidden.
void TF_Nota_Avulsa_Detalhe_Item::ExibeTributacaoMonofasica(bool exibe) {
    DBT_CST->SetWidth(238);
    Pn_TributacaoMonofasica->SetVisible(exibe);
    const QString cst = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    const bool monofasica = SituacaoMonofasica(cst);
    Label_Aliquota_ICMS->SetCaption(monofasica ? QStringLiteral("Valor ad rem") : QStringLiteral("Alíquota"));
    // An ad-rem rate is money per unit and not a percentage, so the percent sign is blanked.
    Label_Percentual_ICMS->SetCaption(monofasica ? QString() : QStringLiteral("%"));
    Label_Base_ICMS->SetCaption(monofasica ? QStringLiteral("Base ICMS Monofásico") : QStringLiteral("Base Cálculo"));
    Label_Valor_ICMS->SetCaption(monofasica ? QStringLiteral("Valor ICMS") : QStringLiteral("Valor Imposto"));
    // The field rules take the situation as a number, so an ending of "02" is passed as 2. An
    // ending that is not numeric is passed as 0.
    if (exibe) HabilitaCamposMonofasicos(cst.right(2).toInt());
}

// Converts the sold quantity into the unit the product is taxed in. Both units are put in upper
// case first, so the comparison does not depend on how they were typed.
double TF_Nota_Avulsa_Detalhe_Item::QuantidadeTributavel() {
    const QString unidade = Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper();
    const QString tributavel = UnidadeTributavelProduto(Valor("SEQUENCIAL_PRODUTO")).toUpper();
    const double quantidade = Valor("QUANTIDADE");
    if (tributavel == QLatin1String("TON") && unidade == QLatin1String("KG")) return quantidade > 0 ? quantidade / 1000 : 0;
    if (tributavel == QLatin1String("G") && unidade == QLatin1String("KG")) return quantidade > 0 ? quantidade * 1000 : 0;
    // No conversion is known from cubic metres to kilograms: the base is typed by hand.
    if (tributavel == QLatin1String("KG") && unidade == QLatin1String("MC")) return 0;
    // The same unit, or any other pair, taxes the quantity itself.
    return quantidade;
}

// Recomputes base and amounts from the fields as they stand, so typed rates are respected. Nothing
// is written when the situation is not monophasic or no product is chosen. Later steps read fields
// written by earlier ones, so the order within each branch matters.
void TF_Nota_Avulsa_Detalhe_Item::CalculaICMSMonofasico() {
    const QString situacao = Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString();
    if (!CSTMonofasico(situacao) || Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty()) return;
    const QString final = Final(situacao);
    ExibeTributacaoMonofasica(TributacaoMonofasicaProduto(QStringLiteral("P"), Valor("SEQUENCIAL_PRODUTO")) == 1);
    const double q = QuantidadeTributavel();
    // With the box ticked, the branches for 02, 15 and 53 keep the typed base and calculate the
    // tax from it.
    const bool manual = chkLiberadaBaseICMS->Checked();
    auto R2 = [](double v) { return RedondaValores(2, v); };
    if (final == QLatin1String("02")) {
        if (!manual) Define("BASE_CALCULO_ICMS", q);
        Define("VALOR_ICMS_NFE", R2(Valor("ICMS") * Valor("BASE_CALCULO_ICMS")));
    } else if (final == QLatin1String("15")) {
        const double mistura = Valor("PERCENTUAL_INDICE_MISTURA");
        // The mixture share is taken out of the own base: 1000 units with 25 percent leave 750.
        if (!manual) Define("BASE_CALCULO_ICMS", R2(q - q * mistura / 100));
        Define("VALOR_ICMS_NFE", R2(Valor("ICMS") * Valor("BASE_CALCULO_ICMS")));
        // Works back from the base in the field so that it also fits a typed one: 750 / 0.75 *
        // 0.25 = 250. A mixture of 100 percent or more gives 0, which avoids dividing by zero.
        Define("QBCMONORETEN", mistura >= 100 ? 0 : R2(Valor("BASE_CALCULO_ICMS") / (1 - mistura / 100) * (mistura / 100)));
        Define("VICMSMONORETEN", R2(Valor("ADREMICMSRETEN") * Valor("QBCMONORETEN")));
        const double destino = Valor("PERCENTUAL_DESTINO");
        const qint64 anp = Campo("CODIGO_PRODUTO_ANP")->AsLargeInt();
        // Only these three product codes have the withheld tax limited to the destination's share;
        // for others the full amount written above stands.
        if (destino > 0 && (anp == 420102004 || anp == 420102005 || anp == 420105001)) {
            // Up to 2 the share is a fraction, above 2 a percentage.
            const double divisor = destino > 2 ? 100 : 1;
            // With 250 units at 1.5 the withheld tax is 375, and a share of 60 or of 0.6 both turn
            // it into 225. The full amount is rewritten on each run just before, so the share is
            // not applied twice.
            Define("VICMSMONORETEN", R2(Valor("VICMSMONORETEN") * destino / divisor));
        }
    } else if (final == QLatin1String("53")) {
        if (!manual) Define("BASE_CALCULO_ICMS", q);
        // The full tax is written first because the deferred part and the net amount are both
        // derived from it. With 1000 units at 1.2 and 10 percent deferred, these are 1200, 120 and
        // 1080.
        Define("VICMSMONOOP", R2(Valor("ICMS") * Valor("BASE_CALCULO_ICMS")));
        Define("VICMSMONODIF", Valor("ICMS_DIFERIDO") > 0 ? R2(Valor("ICMS_DIFERIDO") / 100 * Valor("VICMSMONOOP")) : 0);
        Define("VALOR_ICMS_NFE", R2(Valor("VICMSMONOOP") - Valor("VICMSMONODIF")));
    } else if (final == QLatin1String("61")) {
        // Own base and tax are zeroed even if the manual box is ticked, because the quantity here
        // goes into the previously withheld base.
        Define("BASE_CALCULO_ICMS", 0);
        Define("VALOR_ICMS_NFE", 0);
        Define("QBCMONORET", q);
        Define("VICMSMONORET", R2(Valor("ADREMICMSRET") * Valor("QBCMONORET")));
    }
}
