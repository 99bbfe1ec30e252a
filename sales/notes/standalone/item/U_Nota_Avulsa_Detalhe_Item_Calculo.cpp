// Item detail of a typed note: quantity, price, discount and total recalculation.

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/item/U_Nota_Avulsa_Detalhe_Item.h"

// Recalculates an item's money fields in one of two directions: the total from quantity or weight
// and price, or the price from a typed total. Recalcula picks the direction by
// v_lancar_item_valor_total. Both directions settle the discount by campoDesconto, take a share of
// the note's accessory expenses, and share the members valorTotalProdutosNota, v_base_cheia and
// V_CSTTributacaoMonofasica. Results are written with Define and read back with Valor by later
// steps, so the order of the steps matters. The four situation codes matched here, compared as
// whole text, skip the ordinary ICMS step and can lead to CalculaICMSMonofasico.
bool TF_Nota_Avulsa_Detalhe_Item::SituacaoMonofasica(const QString& cst) {
    return cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053") ||
           cst == QLatin1String("061");
}

// Gives the two-decimal amounts of items sold by weight. Decimals after the third never count:
// 10.2349 becomes 10234 thousandths, whose last digit 4 drops, giving 10.23.
double TF_Nota_Avulsa_Detalhe_Item::Truncar(double valor) {
    // Half up on the third decimal only, of the decimal value (10.235 is 10.24 though its double is
    // 10.23499...); a negative value is cut toward zero.
    if (valor < 0) return TruncaDecimais(2, valor);
    qint64 milesimos = 0;
    // A value that cannot be expressed in thousandths comes back as it was, unrounded.
    if (!hostdb::decimal::scaled(valor, 3, hostdb::decimal::Rounding::TowardZero, milesimos)) return valor;
    const qint64 centavos = milesimos / 10 + (milesimos % 10 >= 5 ? 1 : 0);
    return double(centavos) / 100;
}

void TF_Nota_Avulsa_Detalhe_Item::Recalcula() {
    if (v_lancar_item_valor_total == 1)
        Valor_Unitario();
    else
        Valor_Total();
}

// Works from the gross value down to the taxes. Each numbered step uses fields or members set by
// earlier ones, so moving a step changes the amounts.
void TF_Nota_Avulsa_Detalhe_Item::Valor_Total() {
    data::Dataset& nota = Nota();
    // 1.
    valorTotalProdutosNota = nota.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat();
    // 2. Gross value.
    const bool agri = RamoAtividadeEmpresa(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()) == QLatin1String("AGRI");
    // The unit is compared in upper case, so "kg" counts too. An AGRI company is tested first and
    // multiplies by quantity even for KG. Only the weight branch rounds the product.
    const bool kg = Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG");
    double bruto;
    if (agri)
        bruto = Valor("QUANTIDADE") * Valor("VALOR_UNITARIO");
    else if (kg)
        bruto = Truncar(Valor("PESO") * Valor("VALOR_UNITARIO"));
    else
        bruto = Valor("QUANTIDADE") * Valor("VALOR_UNITARIO");
    // Provisional gross total; step 8 writes the field again, net of discount when NOTA_PDV is 0.
    Define("VALOR_TOTAL", bruto);
    // 3.
    V_CSTTributacaoMonofasica = SituacaoMonofasica(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    // 4. Discount by the mode last typed; nothing to divide by keeps the typed amount at 0 %.
    double desconto = 0;
    // If campoDesconto is neither VALOR nor PERC, both figures stay 0 and overwrite what the
    // fields held. On a gross value of 50, a typed amount of 5 gives 10 %, and a typed 10 % gives
    // 5.
    double percentual = 0;
    if (campoDesconto == QLatin1String("VALOR")) {
        desconto = Valor("DESCONTO_VALOR");
        percentual = (desconto <= 0 || bruto == 0) ? 0 : desconto * 100 / bruto;
    } else if (campoDesconto == QLatin1String("PERC")) {
        percentual = Valor("DESCONTO_PERCENTUAL");
        desconto = percentual <= 0 ? 0 : percentual * bruto / 100;
    }
    Define("DESCONTO_PERCENTUAL", percentual);
    Define("DESCONTO_VALOR", desconto);
    const double liquido = bruto - desconto;
    // 5. The products total less this item's discount.
    valorTotalProdutosNota = valorTotalProdutosNota + liquido - bruto;
    // Keeps the share below from dividing by zero. With a note total of 0 and an undiscounted item
    // of 50, the sum is 0 + 50 - 50 = 0, so 50 is used and the item takes 100 % of the expenses.
    if (valorTotalProdutosNota == 0) valorTotalProdutosNota = bruto;
    // 6. The item's share of the accessory expenses.
    const double participacao = (liquido == 0 || valorTotalProdutosNota == 0) ? 0 : 100 * liquido / valorTotalProdutosNota;
    // Example: note products 200, item gross 50, discount 5. The products total becomes 195, the
    // share 45 / 195 = 23.08 %, and note expenses of 39 give this item 9.00.
    const double despesas = nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat() * participacao / 100;
    // 7.
    const double ipi = Valor("IPI") != 0 ? Valor("IPI") / 100 * (bruto + despesas - desconto) : Valor("IPI_VALOR");
    // 8.
    Define("VALOR_TOTAL", nota.FieldByName(QStringLiteral("NOTA_PDV"))->AsString() == QLatin1String("0") ? bruto - desconto : bruto);
    // 9.
    const double ipiIcms = V_SomaIpiBaseCalculoIcms == 1 ? ipi : 0;
    // Full ICMS base before any reduction. Net 45 plus expenses 9 is 54; an IPI of 10 % on that,
    // 5.40, is added only when V_SomaIpiBaseCalculoIcms is 1, giving 59.40.
    const double cheia = bruto - desconto + despesas + ipiIcms;
    // Any other value of v_nota_complementar leaves the IPI fields as they are and skips the first
    // pass over ICMS, PIS and COFINS. Steps 10 and 11 can still change those three.
    if (v_nota_complementar == 0) {
        Define("BASE_CALCULO_IPI", bruto + despesas - desconto);
        Define("IPI_VALOR", ipi);
        // Kept in a member because the destination base starts from it, both below and in
        // Valor_Unitario.
        v_base_cheia = cheia;
        // A manual base is left alone, but the tax value is still computed from it. Otherwise the
        // reduction comes off: 20 % on 54 takes 10.80 and leaves 43.20.
        if (Campo("BASE_ICMS_MANUAL")->AsInteger() == 0)
            Define("BASE_CALCULO_ICMS", cheia - RedondaValores(2, Valor("REDUCAO_BASE_ICMS") * cheia / 100));
        Define("VALOR_ICMS_NFE", Valor("ICMS") * Valor("BASE_CALCULO_ICMS") / 100);
        // The PIS and COFINS bases start from the net value alone, without expenses or IPI.
        if (Campo("BASE_PIS_MANUAL")->AsInteger() == 0) Define("BASE_CALCULO_PIS", bruto - desconto);
        Define("VALOR_PIS_NFE", Valor("ALIQUOTA_PERCENTUAL_PIS") * Valor("BASE_CALCULO_PIS") / 100);
        if (Campo("BASE_COFINS_MANUAL")->AsInteger() == 0) Define("BASE_CALCULO_COFINS", bruto - desconto);
        Define("VALOR_COFINS_NFE", Valor("ALIQUOTA_PERCENTUAL_COFINS") * Valor("BASE_CALCULO_COFINS") / 100);
        // The destination base follows a changed quantity, weight or price.
        if ((Valor("BASE_CALCULO_ICMS_UF_DESTINO") > 0 || Valor("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0) &&
            (new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario)) {
            // Starts from the full base. Without a change in quantity, weight or price this block
            // is skipped and the stored destination base stays.
            Define("BASE_CALCULO_ICMS_UF_DESTINO", v_base_cheia);
            AbreEntidade();
            if (Q_Entidade.FieldByName(QStringLiteral("INDICADOR"))->AsInteger() == 1 &&
                Q_Entidade.FieldByName(QStringLiteral("CONSUMIDOR_FINAL"))->AsInteger() == 1) {
                if (Campo("PERCENTUAL_COMBATE_POBREZA")->IsNull()) Define("PERCENTUAL_COMBATE_POBREZA", 0);
                if (Campo("ALIQ_ICMS_INTERNA_UF_DESTINO")->IsNull()) Define("ALIQ_ICMS_INTERNA_UF_DESTINO", 0);
                const double interna = Valor("ALIQ_ICMS_INTERNA_UF_DESTINO");
                // Grosses the base up so that it contains the destination tax. With full base 100,
                // ICMS 12, internal rate 18 and fund 2, a is 0.20 and the base becomes (100 - 12)
                // / 0.80 = 110.
                double a = (Valor("PERCENTUAL_COMBATE_POBREZA") + interna) / 100;
                // If the fund brings the sum to 100 % or more, it is dropped and the internal rate
                // stands alone. If a is still not below 1, the full base stays, as the divisor
                // would be zero or negative.
                if (a >= 1 && interna < 100) a = interna / 100;
                if (a < 1)
                    Define("BASE_CALCULO_ICMS_UF_DESTINO",
                           (Valor("BASE_CALCULO_ICMS_UF_DESTINO") - Valor("VALOR_ICMS_NFE")) / (1 - a));
            }
        }
        // Takes off the deferred percentage: 100 deferred by 30 leaves 70. It comes after the
        // destination base, which therefore uses the ICMS before deferral.
        if (Valor("ICMS_DIFERIDO") > 0)
            Define("VALOR_ICMS_NFE", Valor("VALOR_ICMS_NFE") * (1 - Valor("ICMS_DIFERIDO") / 100));
    }
    // 10.
    if (!V_CSTTributacaoMonofasica) {
        // Replaces the unrounded ICMS of step 9 with rounded figures. A rate of 0 clears the value
        // but still writes the base unless it is manual.
        if (Valor("ICMS") != 0) {
            if (v_nota_complementar == 0 || bruto > 0) {
                const double reduzida = cheia - RedondaValores(2, Valor("REDUCAO_BASE_ICMS") * cheia / 100);
                if (Campo("BASE_ICMS_MANUAL")->AsInteger() != 0) {
                    Define("VALOR_ICMS_NFE", ArredondaMoedaNota(Valor("ICMS") * Valor("BASE_CALCULO_ICMS")) / 100);
                } else {
                    Define("BASE_CALCULO_ICMS", ArredondaMoedaNota(reduzida));
                    // The rate is applied to reduzida itself, not to the rounded base just stored.
                    Define("VALOR_ICMS_NFE", ArredondaMoedaNota(Valor("ICMS") * reduzida / 100));
                }
                // The value was computed afresh just above, so the deferral of step 9 is not taken
                // twice.
                if (Valor("ICMS_DIFERIDO") > 0)
                    Define("VALOR_ICMS_NFE", Valor("VALOR_ICMS_NFE") * (1 - Valor("ICMS_DIFERIDO") / 100));
                v_base_cheia = cheia;
            }
        } else {
            Define("VALOR_ICMS_NFE", 0);
            if (Campo("BASE_ICMS_MANUAL")->AsInteger() == 0)
                Define("BASE_CALCULO_ICMS",
                       ArredondaMoedaNota(cheia - RedondaValores(2, Valor("REDUCAO_BASE_ICMS") * cheia / 100)));
            v_base_cheia = cheia;
        }
    }
    // 11. ICMS and the poverty fund out of the PIS and COFINS bases.
    const bool grupo = v_grupo_icms_possui_excecao_base_pis_cofins == 1;
    // The ICMS group's exception replaces all four company settings together; the two sources are
    // never mixed.
    const int icmsPis = grupo ? v_grupo_icms_deduz_icms_base_pis : v_empresa_deduz_icms_pis;
    const int fecpPis = grupo ? v_grupo_icms_deduz_fecp_base_pis : v_empresa_deduz_fecp_base_pis;
    const int icmsCofins = grupo ? v_grupo_icms_deduz_icms_base_cofins : v_empresa_deduz_icms_cofins;
    const int fecpCofins = grupo ? v_grupo_icms_deduz_fecp_base_cofins : v_empresa_deduz_fecp_base_cofins;
    // Read after step 10, so the deduction uses the final ICMS, with any deferral already taken
    // off.
    const double icms = Valor("VALOR_ICMS_NFE");
    const double fecp = Valor("VALOR_COMBATE_POBREZA");
    // With both flags at 1, an ICMS of 8.10 and a fund of 0.90 deduct 9.00, so a base of 45 falls
    // to 36.
    const double dedPis = (icmsPis == 1 ? icms : 0) + (fecpPis == 1 ? fecp : 0);
    const double dedCofins = (icmsCofins == 1 ? icms : 0) + (fecpCofins == 1 ? fecp : 0);
    if (dedPis > 0) {
        // A manual base is not reduced, though the PIS value is recomputed from it either way.
        // COFINS below follows the same rule.
        if (Campo("BASE_PIS_MANUAL")->AsInteger() == 0) Define("BASE_CALCULO_PIS", Valor("BASE_CALCULO_PIS") - dedPis);
        Define("VALOR_PIS_NFE", Valor("ALIQUOTA_PERCENTUAL_PIS") * Valor("BASE_CALCULO_PIS") / 100);
    }
    if (dedCofins > 0) {
        if (Campo("BASE_COFINS_MANUAL")->AsInteger() == 0)
            Define("BASE_CALCULO_COFINS", Valor("BASE_CALCULO_COFINS") - dedCofins);
        Define("VALOR_COFINS_NFE", Valor("ALIQUOTA_PERCENTUAL_COFINS") * Valor("BASE_CALCULO_COFINS") / 100);
    }
    // 12.
    Define("DESPESAS_ACESSORIAS", despesas);
    // 13.
    if (EhProduto() && Pn_TributacaoMonofasica->Visible() && V_CSTTributacaoMonofasica &&
        !Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty())
        CalculaICMSMonofasico();
}

// Works backward from the typed VALOR_TOTAL to the unit price. It does not read the note's
// products total again: valorTotalProdutosNota is used as it stands, and takes this item's total
// only when it is 0.
void TF_Nota_Avulsa_Detalhe_Item::Valor_Unitario() {
    data::Dataset& nota = Nota();
    // 1.
    V_CSTTributacaoMonofasica = SituacaoMonofasica(Campo("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
    // 2. An ICMS transfer note keeps its prices.
    auto C = std::make_unique<data::Query>(&Data_Base());
    C->SQL().SetText(QStringLiteral("SELECT NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS FROM VELDA_VEN.CATEGORIA_PEDIDO "
                                    "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :categoria"));
    C->ParamByName(QStringLiteral("categoria"))->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    C->Open();
    // Leaves before any field is written; only V_CSTTributacaoMonofasica has been refreshed. A
    // category that is not found counts as an ordinary one.
    if (!C->IsEmpty() && C->FieldByName(QStringLiteral("NOTA_TRANSFERENCIA_ICMS"))->AsInteger() == 1) return;
    // 3. Discount on the typed total; a total of 0 leaves 0 %.
    const double total = Valor("VALOR_TOTAL");
    // Same discount rule as in Valor_Total, but measured on the typed total: an amount of 5 on 45
    // is 11.11 %.
    double desconto = 0;
    double percentual = 0;
    if (campoDesconto == QLatin1String("VALOR")) {
        desconto = Valor("DESCONTO_VALOR");
        percentual = (desconto <= 0 || total == 0) ? 0 : desconto * 100 / total;
    } else if (campoDesconto == QLatin1String("PERC")) {
        percentual = Valor("DESCONTO_PERCENTUAL");
        desconto = percentual <= 0 ? 0 : percentual * total / 100;
    }
    Define("DESCONTO_PERCENTUAL", percentual);
    Define("DESCONTO_VALOR", desconto);
    // 4.
    if (valorTotalProdutosNota == 0) valorTotalProdutosNota = total;
    const double participacao = (total == 0 || valorTotalProdutosNota == 0) ? 0 : total * 100 / valorTotalProdutosNota;
    const double despesas = nota.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->AsFloat() * participacao / 100;
    // 5.
    const double base = desconto + total - despesas;
    const bool agri = RamoAtividadeEmpresa(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger()) == QLatin1String("AGRI");
    if (Campo("CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG") && !agri) {
        // Without a weight the old price stays, which avoids a division by zero; the quantity
        // branch below does the same.
        if (Valor("PESO") != 0) Define("VALOR_UNITARIO", Truncar(base / Valor("PESO")));
    } else if (Valor("QUANTIDADE") != 0) {
        // The base adds the discount back and takes the expenses out. Total 45, discount 5 and
        // expenses 2 give 48, so a quantity of 10 yields a price of 4.80, left unrounded here.
        Define("VALOR_UNITARIO", base / Valor("QUANTIDADE"));
    }
    // 6.
    if (Valor("IPI") != 0) Define("IPI_VALOR", base * Valor("IPI") / 100);
    // The item's field holds only its share; the note's field of the same name holds the amount
    // being divided.
    Define("DESPESAS_ACESSORIAS", despesas);
    // 7.
    CalculaISS();
    // 8.
    if (Valor("BASE_CALCULO_ICMS_UF_DESTINO") > 0 &&
        (new_quantidade != old_quantidade || new_peso != old_peso || new_unitario != old_unitario)) {
        // This method does not compute v_base_cheia, so the value comes from an earlier
        // calculation such as Valor_Total.
        Define("BASE_CALCULO_ICMS_UF_DESTINO", v_base_cheia);
        // CalculaDIFAL runs after the new base is in place, and only if both the internal rate and
        // the interstate value are already above 0.
        if (Valor("ALIQ_ICMS_INTERNA_UF_DESTINO") > 0 && Valor("VALOR_ICMS_INTER_UF_DESTINO") > 0) CalculaDIFAL();
    }
    // 9.
    if (EhProduto() && Pn_TributacaoMonofasica->Visible() && V_CSTTributacaoMonofasica &&
        !Campo("SEQUENCIAL_PRODUTO")->AsString().isEmpty())
        CalculaICMSMonofasico();
}
