// TF_Nota_Entrada_Detalhe_Item_Novo: the IPI, PIS/COFINS and ISS of an item. The credit rate the register
// stores with the item, and the PIS/COFINS bases without ICMS for suppliers with a court injunction.

#include <exception>

#include "core/U_DataModule_Library.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace {

// A missing column and a null value both read as zero, so optional columns can be summed without a
// check, but a caller cannot tell an absent value from a stored 0.
double ValorCampo(data::Dataset& ds, const char* nome) {
    data::Field* f = ds.FindField(QLatin1String(nome));
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

QVariant CampoNota(const char* nome) {
    if (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Novo->Q_Nota_Entrada.Active()) return QVariant();
    data::Field* f = F_Nota_Entrada_Novo->Q_Nota_Entrada.FindField(QLatin1String(nome));
    return f ? f->Value() : QVariant();
}

}  // namespace

// The rate comes back as a percentage, and BuscaAliquotaPisCofins does the division by 100. An
// entry with a null company matches whichever company is asked for, because nvl replaces it with
// the parameter itself.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaObservacaoImposto(int TipoImposto, double NaturezaOperacao,
                                                                         double Empresa) {
    try {
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "select obs.aliquota\n"
            "  from velda_mat.observacao_imposto obs\n"
            " where obs.sequencial_natureza_operacao = :sequencial_natureza_operacao\n"
            "   and obs.codigo_tipo_imposto = :codigo_tipo_imposto\n"
            "   and nvl(obs.codigo_empresa, :codigo_empresa) = :codigo_empresa"));
        q.ParamByName(QStringLiteral("sequencial_natureza_operacao"))->SetAsFloat(NaturezaOperacao);
        q.ParamByName(QStringLiteral("codigo_tipo_imposto"))->SetAsInteger(TipoImposto);
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(Empresa);
        q.Open();
        // No matching entry and a null rate both give 0.
        return q.IsEmpty() ? 0.0 : ValorCampo(q, "ALIQUOTA");
    } catch (const std::exception&) {
        // A database failure also ends as rate 0, so the caller sees the same result as when
        // nothing is registered.
        return 0;
    }
}

// Returns a fraction, not a percentage. The rate for the operation nature is reduced by the
// presumed credit of the fiscal classification when there is one. With a rate of 8 and a presumed
// credit of 50, the result is 0.5 * 8 / 100 = 0.04; without presumed credit it is 0.08.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(data::Dataset& QueryItem, int Imposto) {
    try {
        double credito_presumido = 0;
        // This inner block keeps a failed classification lookup from losing the whole rate: the
        // calculation goes on as if there were no presumed credit.
        try {
            // The product's classification when the product has one, else the material's own.
            data::Query q(&Data_Base());
            // The left joins keep the material's row even when it has no product or no
            // classification, and the nvl calls then give 0.
            q.SQL().SetText(QStringLiteral(
                "select p.id_classificacao_fiscal classe_produto,\n"
                "       nvl(cfp.credito_presumido_pis_cofins, 0) presumido_produto,\n"
                "       nvl(cfm.credito_presumido_pis_cofins, 0) presumido_material\n"
                "  from velda_mat.material m\n"
                "  left join velda_ven.produto p on p.sequencial_produto = m.sequencial_produto\n"
                "  left join velda_fis.classificacao_fiscal cfp on cfp.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
                "  left join velda_fis.classificacao_fiscal cfm on cfm.id_classificacao_fiscal = m.id_classificacao_fiscal\n"
                " where m.codigo_material = :codigo_material"));
            q.ParamByName(QStringLiteral("codigo_material"))->SetAsFloat(ValorCampo(QueryItem, "CODIGO_MATERIAL"));
            q.Open();
            // The test is on the product's classification id, not on its percentage. A classified
            // product with presumed credit 0 therefore stays at 0 and does not fall back to the
            // material's percentage.
            if (!q.IsEmpty())
                credito_presumido = q.FieldByName(QStringLiteral("CLASSE_PRODUTO"))->IsNull()
                                        ? ValorCampo(q, "PRESUMIDO_MATERIAL")
                                        : ValorCampo(q, "PRESUMIDO_PRODUTO");
        } catch (const std::exception&) {
            credito_presumido = 0;
        }
        const double presumido = credito_presumido / 100;
        // The row's company when it carries one, else the note's.
        data::Field* empresaItem = QueryItem.FindField(QStringLiteral("CODIGO_EMPRESA"));
        // When neither the row nor the note gives a company, this is 0, and among the entries
        // without a company the rate lookup still finds a match.
        const double empresa =
            empresaItem && !empresaItem->IsNull() ? empresaItem->AsFloat() : CampoNota("CODIGO_EMPRESA").toDouble();
        const double aliquota =
            BuscaAliquotaObservacaoImposto(Imposto, ValorCampo(QueryItem, "CODIGO_NATUREZA_OPERACAO"), empresa);
        // A presumed credit of zero means that none applies, so the full rate is used; multiplying
        // by it would wipe out the credit.
        return presumido > 0 ? presumido * aliquota / 100 : aliquota / 100;
    } catch (const std::exception&) {
        return 0;
    }
}

// An unknown supplier or a null flag counts as no injunction. Unlike the rate lookups above, this
// method catches nothing, so a database error reaches the caller.
int TF_Nota_Entrada_Detalhe_Item_Novo::PossuiLiminarExclusaoIcms(double Fornecedor) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("select nvl(f.liminar_excluir_icms_base_pis,0) liminar\n"
                                   "  from velda_mat.fornecedor f\n"
                                   " where f.codigo_fornecedor = :codigo_fornecedor"));
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(Fornecedor);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("LIMINAR"))->AsInteger();
}

// Rewrites both bases of the current item from the amounts passed in, but only for a supplier
// whose injunction flag is exactly 1; otherwise the row is left as it was. The method does not put
// the row into edit mode itself.
void TF_Nota_Entrada_Detalhe_Item_Novo::DeduzIcmsFecpBasePisCofins(double Frete, double Desconto, double Despesas,
                                                                    double ValorMercadoria) {
    if (!MainTable) return;
    if (PossuiLiminarExclusaoIcms(CampoNota("CODIGO_FORNECEDOR").toDouble()) != 1) return;
    data::Query& i = *MainTable;
    // The flags start at zero, so a company that is not found deducts nothing and both bases get
    // the gross amount.
    int icmsPis = 0, icmsCofins = 0, fecpPis = 0, fecpCofins = 0;
    // An item with its own exception uses only its own four flags; they replace the company's
    // settings and are not combined with them.
    if (ValorCampo(i, "POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = int(ValorCampo(i, "DEDUZ_ICMS_BASE_PIS"));
        icmsCofins = int(ValorCampo(i, "DEDUZ_ICMS_BASE_COFINS"));
        fecpPis = int(ValorCampo(i, "DEDUZ_FECP_BASE_PIS"));
        fecpCofins = int(ValorCampo(i, "DEDUZ_FECP_BASE_COFINS"));
    } else {
        data::Query e(&Data_Base());
        e.SQL().SetText(QStringLiteral(
            "select nvl(e.deduz_icms_pis,0) deduz_icms_pis, nvl(e.deduz_icms_cofins,0) deduz_icms_cofins,\n"
            "       nvl(e.deduz_fecp_base_pis,0) deduz_fecp_base_pis, nvl(e.deduz_fecp_base_cofins,0) deduz_fecp_base_cofins\n"
            "  from velda_fis.empresa e\n"
            " where e.codigo_empresa = :codigo_empresa"));
        e.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(CampoNota("CODIGO_EMPRESA"));
        e.Open();
        if (!e.IsEmpty()) {
            icmsPis = int(ValorCampo(e, "DEDUZ_ICMS_PIS"));
            icmsCofins = int(ValorCampo(e, "DEDUZ_ICMS_COFINS"));
            fecpPis = int(ValorCampo(e, "DEDUZ_FECP_BASE_PIS"));
            fecpCofins = int(ValorCampo(e, "DEDUZ_FECP_BASE_COFINS"));
        }
    }
    const double bruto = ValorMercadoria + Despesas - Desconto + Frete;
    const double icms = ValorCampo(i, "VALOR_ICMS_DESTACADO_NFE");
    const double fecp = ValorCampo(i, "DIFAL_VALOR_COMBATE_POBREZA");
    // PIS and COFINS share this formula but have separate flags, so their bases can differ. With a
    // gross of 1000, ICMS of 180 and FECP of 20, deducting both gives 800 and deducting ICMS alone
    // gives 820. A negative result becomes 0.
    auto base = [&](int deduzIcms, int deduzFecp) {
        const double b = bruto - (deduzIcms == 1 ? icms : 0) - (deduzFecp == 1 ? fecp : 0);
        return b < 0 ? 0.0 : b;
    };
    i.FieldByName(QStringLiteral("BASE_CALCULO_PIS"))->SetAsFloat(base(icmsPis, fecpPis));
    i.FieldByName(QStringLiteral("BASE_CALCULO_COFINS"))->SetAsFloat(base(icmsCofins, fecpCofins));
}
