// TF_Nota_Entrada_Detalhe_Item_Novo: the IPI, PIS/COFINS and ISS of an item. The credit rate the register
// stores with the item, and the PIS/COFINS bases without ICMS for suppliers with a court injunction.

#include <QScopedValueRollback>
#include <exception>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::ValorNota;

namespace {

}  // namespace

// Finds the rate registered for an operation nature and a kind of tax. The result is a percentage
// as stored, for example 7.6, and the caller divides it by 100.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaObservacaoImposto(int TipoImposto, double NaturezaOperacao,
                                                                         double Empresa) {
    try {
        data::Query q(&Data_Base());
        // A row without a company stands for all of them: nvl replaces the missing company with
        // the one asked for, so the comparison holds. A row with a company matches that company
        // alone.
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
        // No row gives a rate of zero, and the handler below gives the same for a failed query, so
        // callers get a number in both cases.
        return q.IsEmpty() ? 0.0 : Numero(q, "ALIQUOTA");
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns the credit rate as a fraction, ready to multiply by a base. It combines the presumed
// credit of the item's fiscal classification with the rate from BuscaAliquotaObservacaoImposto.
double TF_Nota_Entrada_Detalhe_Item_Novo::BuscaAliquotaPisCofins(data::Dataset& QueryItem, int Imposto) {
    try {
        double credito_presumido = 0;
        // This inner try limits a failure to the presumed credit: it falls back to zero and the
        // plain rate is still worked out. The outer one covers everything else and returns zero.
        try {
            // The product's classification when the product has one, else the material's own.
            data::Query q(&Data_Base());
            // The left joins keep the material's row even when it has no product or no
            // classification, and nvl turns a missing percentage into zero.
            q.SQL().SetText(QStringLiteral(
                "select p.id_classificacao_fiscal classe_produto,\n"
                "       nvl(cfp.credito_presumido_pis_cofins, 0) presumido_produto,\n"
                "       nvl(cfm.credito_presumido_pis_cofins, 0) presumido_material\n"
                "  from velda_mat.material m\n"
                "  left join velda_ven.produto p on p.sequencial_produto = m.sequencial_produto\n"
                "  left join velda_fis.classificacao_fiscal cfp on cfp.id_classificacao_fiscal = p.id_classificacao_fiscal\n"
                "  left join velda_fis.classificacao_fiscal cfm on cfm.id_classificacao_fiscal = m.id_classificacao_fiscal\n"
                " where m.codigo_material = :codigo_material"));
            q.ParamByName(QStringLiteral("codigo_material"))->SetAsFloat(Numero(QueryItem, "CODIGO_MATERIAL"));
            q.Open();
            // The choice depends on whether the product has a classification, not on its
            // percentage. A classified product with 0 gives 0, even if the material's own
            // classification has 60.
            if (!q.IsEmpty())
                credito_presumido = q.FieldByName(QStringLiteral("CLASSE_PRODUTO"))->IsNull()
                                        ? Numero(q, "PRESUMIDO_MATERIAL")
                                        : Numero(q, "PRESUMIDO_PRODUTO");
        } catch (const std::exception&) {
            credito_presumido = 0;
        }
        const double presumido = credito_presumido / 100;
        // The row's company when it carries one, else the note's.
        data::Field* empresaItem = QueryItem.FindField(QStringLiteral("CODIGO_EMPRESA"));
        const double empresa =
            empresaItem && !empresaItem->IsNull() ? empresaItem->AsFloat() : ValorNota("CODIGO_EMPRESA").toDouble();
        const double aliquota =
            BuscaAliquotaObservacaoImposto(Imposto, Numero(QueryItem, "CODIGO_NATUREZA_OPERACAO"), empresa);
        // With a presumed credit of 60 and a rate of 7.6, presumido is 0.6 and the result 0.6 *
        // 7.6 / 100 = 0.0456. Without presumed credit it is 7.6 / 100 = 0.076.
        return presumido > 0 ? presumido * aliquota / 100 : aliquota / 100;
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns the supplier's injunction flag, with zero for a null flag or an unknown supplier.
// DeduzIcmsFecpBasePisCofins goes on only when it is exactly 1.
int TF_Nota_Entrada_Detalhe_Item_Novo::PossuiLiminarExclusaoIcms(double Fornecedor) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("select nvl(f.liminar_excluir_icms_base_pis,0) liminar\n"
                                   "  from velda_mat.fornecedor f\n"
                                   " where f.codigo_fornecedor = :codigo_fornecedor"));
    q.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsFloat(Fornecedor);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("LIMINAR"))->AsInteger();
}

// Recomputes the PIS and COFINS bases from the amounts passed in, less ICMS and FECP where the
// flags say so. It writes to the item row but does not put it into edit state or post it; that is
// left to the caller.
void TF_Nota_Entrada_Detalhe_Item_Novo::DeduzIcmsFecpBasePisCofins(double Frete, double Desconto, double Despesas,
                                                                    double ValorMercadoria) {
    if (!MainTable) return;
    // Without the injunction the method ends here and both bases keep their present values, so it
    // can be called for any supplier.
    if (PossuiLiminarExclusaoIcms(ValorNota("CODIGO_FORNECEDOR").toDouble()) != 1) return;
    data::Query& i = *MainTable;
    // The four flags start at zero, meaning no deduction. If the company query returns no row they
    // stay that way and the bases are the gross value.
    int icmsPis = 0, icmsCofins = 0, fecpPis = 0, fecpCofins = 0;
    // An exception on the item replaces the company's settings completely; the two sources are not
    // mixed. DBEdit51Exit copies these item flags from the tax situation.
    if (Numero(i, "POSSUI_EXCECAO_BASE_PIS_COFINS") == 1) {
        icmsPis = int(Numero(i, "DEDUZ_ICMS_BASE_PIS"));
        icmsCofins = int(Numero(i, "DEDUZ_ICMS_BASE_COFINS"));
        fecpPis = int(Numero(i, "DEDUZ_FECP_BASE_PIS"));
        fecpCofins = int(Numero(i, "DEDUZ_FECP_BASE_COFINS"));
    } else {
        data::Query e(&Data_Base());
        e.SQL().SetText(QStringLiteral(
            "select nvl(e.deduz_icms_pis,0) deduz_icms_pis, nvl(e.deduz_icms_cofins,0) deduz_icms_cofins,\n"
            "       nvl(e.deduz_fecp_base_pis,0) deduz_fecp_base_pis, nvl(e.deduz_fecp_base_cofins,0) deduz_fecp_base_cofins\n"
            "  from velda_fis.empresa e\n"
            " where e.codigo_empresa = :codigo_empresa"));
        e.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(ValorNota("CODIGO_EMPRESA"));
        e.Open();
        if (!e.IsEmpty()) {
            icmsPis = int(Numero(e, "DEDUZ_ICMS_PIS"));
            icmsCofins = int(Numero(e, "DEDUZ_ICMS_COFINS"));
            fecpPis = int(Numero(e, "DEDUZ_FECP_BASE_PIS"));
            fecpCofins = int(Numero(e, "DEDUZ_FECP_BASE_COFINS"));
        }
    }
    namespace dec = hostdb::decimal;
    // Merchandise plus expenses, minus discount, plus freight. For 1000, 50, 30 and 20 this gives
    // 1000 + 50 - 30 + 20 = 1040. The decimal helpers are used in place of plain floating-point
    // operators.
    const double bruto = dec::add(dec::sub(dec::add(ValorMercadoria, Despesas), Desconto), Frete);
    const double icms = Numero(i, "VALOR_ICMS_DESTACADO_NFE");
    const double fecp = Numero(i, "DIFAL_VALOR_COMBATE_POBREZA");
    // Takes off the amounts whose flag is 1 and does not go below zero. From 1040, with ICMS 180
    // and FECP 20, both flags give 840 and the ICMS flag alone gives 860.
    auto base = [&](int deduzIcms, int deduzFecp) {
        const double b = dec::sub(dec::sub(bruto, deduzIcms == 1 ? icms : 0), deduzFecp == 1 ? fecp : 0);
        return b < 0 ? 0.0 : b;
    };
    // PIS and COFINS have separate flags, so the two bases can differ for the same item.
    i.FieldByName(QStringLiteral("BASE_CALCULO_PIS"))->SetAsFloat(base(icmsPis, fecpPis));
    i.FieldByName(QStringLiteral("BASE_CALCULO_COFINS"))->SetAsFloat(base(icmsCofins, fecpCofins));
}

namespace {

bool Marcado(const ui::DBCheckBox* c) {
    // A box that does not exist counts as not ticked, so the calculation that depends on it goes
    // ahead.
    return c && c->Checked();
}

// The company's country as the register holds it.
int PaisEmpresa() {
    // Without the register form or its open configuration the country is 0. The exits below then
    // treat a failed check as they do for other countries and stop.
    if (!F_Nota_Entrada_Novo || !F_Nota_Entrada_Novo->Q_ConfigVelda.Active()) return 0;
    data::Field* f = F_Nota_Entrada_Novo->Q_ConfigVelda.FindField(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    return f ? f->AsInteger() : 0;
}

// The page that holds the control comes forward.
void MostraPagina(ui::Control* c) {
    // Climbs from the control's parent to the nearest tab sheet, activates it and stops there;
    // pages further out are not switched. Callers do this before Foca, since a control on a hidden
    // page cannot take the focus.
    for (ui::Control* p = c ? c->Parent() : nullptr; p; p = p->Parent())
        if (auto* aba = dynamic_cast<ui::TabSheet*>(p)) {
            if (ui::PageControl* pc = aba->GetPageControl()) pc->SetActivePage(aba);
            return;
        }
}

void Foca(ui::Control* c) {
    if (c && c->CanFocus()) c->SetFocus();
}

void DescricaoCampo(data::Query& i, const char* campo, const QVariant& valor) {
    // Writes a description only if the item row has that column; a missing one is ignored.
    if (data::Field* f = i.FindField(QLatin1String(campo))) f->SetValue(valor);
}

// One row per edit handled by ValorImpostoEnter and ValorImpostoExit: which column it changes,
// where the old and new values are kept, and what has to follow a change. A further edit of this
// kind needs a row here, not handlers of its own.
struct EntradaValor {
    const char* edit;
    const char* campo;
    // Pointers to members, so the table names the form's fields without holding a form. They are
    // applied with this->* when the handler runs.
    double TF_Nota_Entrada_Detalhe_Item_Novo::*antigo;
    double TF_Nota_Entrada_Detalhe_Item_Novo::*novo;
    // Releases cleared on a change, and the amounts recomputed unless released.
    std::initializer_list<const char*> liberacoes;
    // The taxes to recompute on exit. Each one still depends on its release box, which is tested
    // at that moment.
    bool ipi, pis, cofins, iss;
    // True where leaving the edit must also run Valor_Unitario. In the table this is set for the
    // IPI, PIS and COFINS rates, and not for the bases or the ISS.
    bool custo;
};

using F = TF_Nota_Entrada_Detalhe_Item_Novo;
// Example: in DBEdit53 the PIS rate goes from 1.65 to 2.10. The exit sees the difference, clears
// chkLiberadoPIS, asks for PIS to be recomputed and then runs Valor_Unitario, because custo is
// true in that row.
const EntradaValor kEntradas[] = {
    {"DBEdit5", "IPI", &F::aliq_IPI_Old, &F::aliq_IPI_New, {"chkLiberadoIPI"}, true, false, false, false, true},
    {"DBEdit47", "BASE_CALCULO_IPI", &F::base_ipi_old, &F::base_ipi_New, {"chkLiberadoIPI"}, true, false, false,
     false, false},
    {"DBEdit52", "BASE_CALCULO_PIS", &F::base_pis_cofins_old, &F::base_pis_cofins_new,
     {"chkLiberadoPIS", "chkLiberadoCOFINS"}, false, true, true, false, false},
    {"Edt_BaseCalculoCofins", "BASE_CALCULO_COFINS", &F::Base_Calculo_Cofins_old, &F::Base_Calculo_Cofins_new,
     {"chkLiberadoCOFINS"}, false, true, true, false, false},
    {"DBEdit53", "ALIQUOTA_PERCENTUAL_PIS", &F::aliq_pis_old, &F::aliq_pis_new, {"chkLiberadoPIS"}, false, true,
     false, false, true},
    {"DBEdit54", "ALIQUOTA_PERCENTUAL_COFINS", &F::aliq_cofins_old, &F::aliq_cofins_new, {"chkLiberadoCOFINS"},
     false, false, true, false, true},
    {"DBEdit58", "BASE_CALCULO_ISS", &F::base_iss_old, &F::base_iss_new, {"chkLiberadoISS"}, false, false, false,
     true, false},
    {"DBEdit59", "ALIQUOTA_ISS", &F::aliq_iss_old, &F::aliq_iss_new, {"chkLiberadoISS"}, false, false, false, true,
     false},
};

// Finds the row by the edit's exact name and gives null for an unknown one, which the callers
// treat as nothing to do. The pointer stays valid because the table is static.
const EntradaValor* Entrada(const QString& edit) {
    for (const EntradaValor& e : kEntradas)
        if (edit == QLatin1String(e.edit)) return &e;
    return nullptr;
}

}  // namespace

// Connects the edits and lookup buttons of this part. Controls are found by name and a missing one
// is skipped, so a wrong name shows up as a handler that does not run and not as an error.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaIpiPisCofins() {
    for (const EntradaValor& e : kEntradas) {
        auto* edit = Controle<ui::Control>(e.edit);
        if (!edit) continue;
        const QString nome = QLatin1String(e.edit);
        // The name is captured by value, so the handler can find its table row again long after
        // this loop has ended.
        edit->OnEnter = [this, nome](ui::Component&) { ValorImpostoEnter(nome); };
        edit->OnExit = [this, nome](ui::Component& s) { ValorImpostoExit(nome, s); };
    }
    // Wires edits that have handlers of their own. A null pointer leaves that event alone, as for
    // DBEdit49 and DBEdit50, whose exits compare no earlier value.
    auto liga = [this](const char* nome, void (F::*entra)(ui::Component&), void (F::*sai)(ui::Component&)) {
        if (auto* e = Controle<ui::Control>(nome)) {
            if (entra) e->OnEnter = [this, entra](ui::Component& s) { (this->*entra)(s); };
            if (sai) e->OnExit = [this, sai](ui::Component& s) { (this->*sai)(s); };
        }
    };
    liga("DBEdit15", &F::DBEdit15Enter, &F::DBEdit15Exit);
    liga("DBEdit38", &F::DBEdit38Enter, &F::DBEdit38Exit);
    liga("DBEdit51", &F::DBEdit51Enter, &F::DBEdit51Exit);
    liga("DBEdit49", nullptr, &F::DBEdit49Exit);
    liga("DBEdit50", nullptr, &F::DBEdit50Exit);
    // The lookups, and F3 in their edits while the button is enabled.
    const struct {
        const char *botao, *edit;
        void (F::*clique)(ui::Component&);
    } pesquisas[] = {{"SpeedButton11", "DBEdit38", &F::SpeedButton11Click},
                     {"b_base_credito", "DBEdit49", &F::b_base_creditoClick},
                     {"b_tipo_credito", "DBEdit50", &F::b_tipo_creditoClick},
                     {"b_sit_pis_cofins", "DBEdit51", &F::b_sit_pis_cofinsClick}};
    for (const auto& p : pesquisas) {
        auto* botao = Controle<ui::Control>(p.botao);
        if (!botao) continue;
        // The method pointer is copied into the lambda. The array is local to this function, so a
        // reference to its entry would dangle by the time of the click.
        botao->OnClick = [this, c = p.clique](ui::Component& s) { (this->*c)(s); };
        if (auto* edit = Controle<ui::Control>(p.edit))
            edit->OnKeyDown = [this, botao, c = p.clique](ui::Control&, int& key, ui::TShiftState) {
                // 114 is the key code of F3. The button's state is read at the moment of the key
                // press, so a disabled lookup stays closed.
                if (key == 114 && botao->Enabled()) (this->*c)(*botao);
            };
    }
}

// Remembers the value on entry, and ValorImpostoExit compares with it. Without this step the exit
// would compare with a value from an earlier visit or another item.
void TF_Nota_Entrada_Detalhe_Item_Novo::ValorImpostoEnter(const QString& edit) {
    const EntradaValor* e = Entrada(edit);
    if (!e || !MainTable) return;
    this->*(e->antigo) = Numero(*MainTable, e->campo);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ValorImpostoExit(const QString& edit, ui::Component& sender) {
    const EntradaValor* e = Entrada(edit);
    if (!e || !MainTable) return;
    this->*(e->novo) = Numero(*MainTable, e->campo);
    // A changed value withdraws the releases listed for the edit, since they were given for the
    // former amount. If the value is the same, the boxes stay as they are.
    if (this->*(e->novo) != this->*(e->antigo))
        for (const char* nome : e->liberacoes)
            if (ui::DBCheckBox* caixa = Controle<ui::DBCheckBox>(nome)) {
                // Unticking is used where there is a tick to remove. A box that is already clear
                // has no state to change, so the shared click handler is called directly and its
                // work is still done.
                if (caixa->Checked())
                    caixa->SetChecked(false);
                else
                    chkLiberadoICMSClick(*caixa);
            }
    // True when the table asks for the tax and its box is not ticked. It is evaluated after the
    // boxes were cleared above, so a changed value is recomputed even if it had been released
    // before.
    auto livre = [this](bool pede, const char* caixa) { return pede && !Marcado(Controle<ui::DBCheckBox>(caixa)); };
    // The arguments are positional flags: here the fifth stands for IPI, the eighth for PIS, the
    // ninth for COFINS and the tenth for ISS. Check the position carefully when changing a call,
    // as the compiler will not notice two swapped flags.
    VerificaSituacaoItem(false, false, false, false, livre(e->ipi, "chkLiberadoIPI"), false, false,
                         livre(e->pis, "chkLiberadoPIS"), livre(e->cofins, "chkLiberadoCOFINS"),
                         livre(e->iss, "chkLiberadoISS"), false);
    // Comes last, after the taxes have been recomputed, because the edits marked with custo affect
    // the unit cost.
    if (e->custo) Valor_Unitario(sender);
}

// Keeps the IPI amount on entry for the comparison in DBEdit15Exit. Without a dataset it is zero.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Enter(ui::Component&) {
    valor_ipi_Old = MainTable ? Numero(*MainTable, "VALOR_IPI") : 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit15Exit(ui::Component& sender) {
    auto* edit = DBEdit15;
    // An edit that is disabled or read-only cannot have been changed by the user, so nothing is
    // recomputed when it is left.
    if (!edit || !edit->Enabled() || edit->ReadOnly() || !MainTable) return;
    // Total and unit value are worked out before VALOR_IPI is read, so the comparison uses the
    // amount as it stands after those two steps.
    Valor_Total(sender);
    Valor_Unitario(sender);
    valor_ipi_New = Numero(*MainTable, "VALOR_IPI");
    const bool mudou = valor_ipi_New != valor_ipi_Old;
    // An IPI amount may enter the ICMS base.
    if (mudou)
        for (const char* nome : {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI"})
            if (ui::DBCheckBox* caixa = Controle<ui::DBCheckBox>(nome)) {
                if (caixa->Checked())
                    caixa->SetChecked(false);
                else
                    chkLiberadoICMSClick(*caixa);
            }
    // Asks for a recalculation where the release is not ticked. After a change the three boxes
    // have just been cleared, so ICMS base, ICMS and IPI are normally all included.
    auto solto = [this](const char* caixa) { return !Marcado(Controle<ui::DBCheckBox>(caixa)); };
    VerificaSituacaoItem(false, solto("chkLiberadaBaseICMS"), solto("chkLiberadoICMS"), mudou, solto("chkLiberadoIPI"),
                         false, false, false, false, false, false);
}

// Keeps the IPI situation on entry; DBEdit38Exit needs it to tell a new code from one that was
// only passed through.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Enter(ui::Component&) {
    sitTribIPIOld = MainTable ? MainTable->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString() : QString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit38Exit(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    auto* edit = DBEdit38;
    sitTribIPINew = i.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString();
    // An emptied code clears its description and ends the exit, without validation, recalculation
    // or any change to the release box.
    if (edit && edit->Text().isEmpty()) {
        DescricaoCampo(i, "DESCRICAO_SITUACAO_IPI", QVariant());
        return;
    }
    auto* liberaIpi = chkLiberadoIPI;
    if (sitTribIPINew != sitTribIPIOld && liberaIpi) {
        // The flag is true only while the release box is handled and returns to its former value
        // at the end of this block, even after an exception. Code reached through the click
        // handler can see from it that this exit checks the code itself.
        const QScopedValueRollback<bool> conferido(CstConferidoNaSaida, true);
        if (liberaIpi->Checked())
            liberaIpi->SetChecked(false);
        else
            chkLiberadoICMSClick(*liberaIpi);
    }
    // The validation runs in every case, and a failure stops the exit unless the company's country
    // code is 5860. When it stops, the page comes forward, the edit takes the focus, and neither
    // the description nor the taxes are updated.
    if (!ValidaCSTIPIEntrada(sitTribIPINew, false, DBEdit5, DBEdit48,
                             liberaIpi) &&
        PaisEmpresa() != 5860) {
        MostraPagina(edit);
        Foca(edit);
        return;
    }
    DescricaoCampo(i, "DESCRICAO_SITUACAO_IPI",
                   BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA_IPI"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_SITUACAO_IPI"), sitTribIPINew));
    // Read again from the row, so if the code was altered during the steps above, the comparison
    // below uses the current one.
    sitTribIPINew = i.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString();
    VerificaSituacaoItem(false, false, false, sitTribIPINew != sitTribIPIOld, !Marcado(liberaIpi), false, false, false,
                         false, false, false);
}

// Keeps the PIS situation on entry. It stands for COFINS as well, since the lookup writes the same
// code to both columns.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Enter(ui::Component&) {
    sit_trib_pis_cofins_old =
        MainTable ? MainTable->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->AsString() : QString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit51Exit(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    auto* edit = DBEdit51;
    // Leaves before the new code is read and before anything is released or recomputed; only the
    // description is cleared.
    if (edit && edit->Text().isEmpty()) {
        DescricaoCampo(i, "DESCRICAO_SITUACAO_PIS_COFINS", QVariant());
        return;
    }
    sit_trib_pis_cofins_new = i.FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->AsString();
    const bool mudou = sit_trib_pis_cofins_new != sit_trib_pis_cofins_old;
    auto* liberaPis = chkLiberadoPIS;
    auto* liberaCofins = chkLiberadoCOFINS;
    if (mudou) {
        const QScopedValueRollback<bool> conferido(CstConferidoNaSaida, true);
        // One situation covers both taxes, so a new code withdraws both releases, within the same
        // flag as in DBEdit38Exit.
        for (ui::DBCheckBox* caixa : {liberaPis, liberaCofins})
            if (caixa) {
                if (caixa->Checked())
                    caixa->SetChecked(false);
                else
                    chkLiberadoICMSClick(*caixa);
            }
    }
    // Works like the IPI check: a failed validation returns to the edit and ends the method, so
    // the defaults of a rejected code are not copied into the item.
    if (!ValidaCSTPisCofinsEntrada(sit_trib_pis_cofins_new, false, DBEdit53,
                                   DBEdit56, DBEdit54,
                                   DBEdit57, liberaPis, liberaCofins) &&
        PaisEmpresa() != 5860) {
        MostraPagina(edit);
        Foca(edit);
        return;
    }
    // The extra condition limits the description to situations with OPERACAO = 'E', the same
    // restriction as in the lookup list.
    DescricaoCampo(i, "DESCRICAO_SITUACAO_PIS_COFINS",
                   BuscaValorCampo(QStringLiteral("VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"),
                                   QStringLiteral("Descricao"), QStringLiteral("CODIGO_SITUACAO_PIS_COFINS"),
                                   sit_trib_pis_cofins_new, QStringLiteral(" OPERACAO = 'E' ")));
    data::Query* nota = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->Q_Nota_Entrada : nullptr;
    // The situation's settings are copied only while the note is open, has a row and its SITUACAO
    // does not begin with F. Otherwise the item keeps its flags and rates, and just the call at
    // the end follows.
    if (nota && nota->Active() && !nota->IsEmpty() &&
        !nota->FieldByName(QStringLiteral("SITUACAO"))->AsString().startsWith(QLatin1Char('F'))) {
        data::Query q(&Data_Base());
        // The rates depend on the company: with incidencia_trib_pis_cofins equal to 1 or null the
        // non-cumulative rates are returned, with other values the cumulative ones. The two tables
        // are joined by fixing one row in each.
        q.SQL().SetText(QStringLiteral(
            "select nvl(cst.codigo_tipo_tributacao,0) codigo_tipo_tributacao, nvl(cst.incide_custo_medio,0) incide_custo_medio,\n"
            "       nvl(cst.possui_excecao_base_pis_cofins,0) possui_excecao_base_pis_cofins,\n"
            "       nvl(cst.deduz_icms_base_pis,0) deduz_icms_base_pis, nvl(cst.deduz_icms_base_cofins,0) deduz_icms_base_cofins,\n"
            "       nvl(cst.deduz_fecp_base_pis,0) deduz_fecp_base_pis, nvl(cst.deduz_fecp_base_cofins,0) deduz_fecp_base_cofins,\n"
            "       decode(nvl(e.incidencia_trib_pis_cofins,1), 1, cst.aliq_pis_nao_cumulativo, cst.aliq_pis_cumulativo) aliq_pis_default,\n"
            "       decode(nvl(e.incidencia_trib_pis_cofins,1), 1, cst.aliq_cofins_nao_cumulativo, cst.aliq_cofins_cumulativo) aliq_cofins_default\n"
            "  from velda_fis.situacao_tributaria_pis_cofins cst, velda_fis.empresa e\n"
            " where cst.codigo_situacao_pis_cofins = :codigo_situacao_pis_cofins\n"
            "   and e.codigo_empresa = :codigo_empresa"));
        q.ParamByName(QStringLiteral("codigo_situacao_pis_cofins"))->SetAsString(sit_trib_pis_cofins_new);
        q.ParamByName(QStringLiteral("codigo_empresa"))->SetValue(ValorNota("CODIGO_EMPRESA"));
        q.Open();
        if (!q.IsEmpty()) {
            // Credit needs both conditions at once. A situation with tax type 1 but without
            // incidence on the average cost gives no credit.
            const bool credita =
                Numero(q, "CODIGO_TIPO_TRIBUTACAO") == 1 && Numero(q, "INCIDE_CUSTO_MEDIO") == 1;
            for (const char* nome : {"cbPis", "cbCofins"}) {
                if (auto* caixa = Controle<ui::DBCheckBox>(nome)) {
                    caixa->SetChecked(credita);  // its click handler writes the flag and the unit cost
                    // The two boxes follow from the situation, so they are locked against manual
                    // changes once it has been applied.
                    caixa->SetEnabled(false);
                }
            }
            // Covers the case where a box is missing or already had the right state. The
            // comparison avoids writing a value that is already there.
            for (const char* campo : {"CREDITA_PIS", "CREDITA_COFINS"})
                if (i.FieldByName(QLatin1String(campo))->AsInteger() != (credita ? 1 : 0))
                    i.FieldByName(QLatin1String(campo))->SetAsInteger(credita ? 1 : 0);
            // The column names are the same in the query and in the item row, so one loop copies
            // all five. DeduzIcmsFecpBasePisCofins reads them later to decide what to take off the
            // bases.
            for (const char* campo : {"POSSUI_EXCECAO_BASE_PIS_COFINS", "DEDUZ_ICMS_BASE_PIS", "DEDUZ_ICMS_BASE_COFINS",
                                      "DEDUZ_FECP_BASE_PIS", "DEDUZ_FECP_BASE_COFINS"})
                i.FieldByName(QLatin1String(campo))->SetAsInteger(int(Numero(q, campo)));
            // Default rates go in only with a new situation. Passing through the edit with the
            // same code leaves rates that were typed by hand.
            if (mudou) {
                i.FieldByName(QStringLiteral("ALIQUOTA_PERCENTUAL_PIS"))->SetAsFloat(Numero(q, "ALIQ_PIS_DEFAULT"));
                i.FieldByName(QStringLiteral("ALIQUOTA_PERCENTUAL_COFINS"))
                    ->SetAsFloat(Numero(q, "ALIQ_COFINS_DEFAULT"));
            }
        }
    }
    // Runs after the defaults were copied, so the recalculation works with the new flags and
    // rates. The sixth argument reports the changed situation, the eighth and ninth ask for PIS
    // and COFINS unless released.
    VerificaSituacaoItem(false, false, false, false, false, mudou, false, !Marcado(liberaPis), !Marcado(liberaCofins),
                         false, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit49Exit(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    auto* edit = DBEdit49;
    // An empty code is allowed: the description is cleared and the check against the operation
    // nature is skipped.
    if (edit && edit->Text().isEmpty()) {
        DescricaoCampo(i, "DESCRICAO_BASE_CREDITO", QVariant());
        return;
    }
    // The base must suit the item's operation nature. If not, the focus returns to the edit and
    // Abort ends the whole action by exception, where the tax situation exits simply return.
    if (!ValidaBaseCreditoPisCofins(nullptr, Numero(i, "CODIGO_NATUREZA_OPERACAO"),
                                    Numero(i, "CODIGO_BASE_CREDITO"))) {
        Foca(edit);
        rtl::Abort();
    }
    DescricaoCampo(i, "DESCRICAO_BASE_CREDITO",
                   BuscaValorCampo(QStringLiteral("VELDA_FIS.BASE_CREDITO_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_BASE_CREDITO"), i.FieldByName(QStringLiteral("CODIGO_BASE_CREDITO"))->Value()));
}

// The counterpart of DBEdit49Exit for the credit type, with the same order: empty code, check
// against the operation nature, then the description.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit50Exit(ui::Component&) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    auto* edit = DBEdit50;
    if (edit && edit->Text().isEmpty()) {
        DescricaoCampo(i, "DESCRICAO_TIPO_CREDITO", QVariant());
        return;
    }
    if (!ValidaTipoCreditoPisCofins(nullptr, Numero(i, "CODIGO_NATUREZA_OPERACAO"),
                                    Numero(i, "CODIGO_TIPO_CREDITO"))) {
        Foca(edit);
        rtl::Abort();
    }
    DescricaoCampo(i, "DESCRICAO_TIPO_CREDITO",
                   BuscaValorCampo(QStringLiteral("VELDA_FIS.TIPO_CREDITO_PIS_COFINS"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("CODIGO_TIPO_CREDITO"), i.FieldByName(QStringLiteral("CODIGO_TIPO_CREDITO"))->Value()));
}

namespace {

// The button's lookup: the edit takes the focus, the chosen code goes to the fields and the edit's exit runs.
void Pesquisa(F& tela, const char* edit, const QString& sql, const ValoresPesquisa& valores, int coluna,
              std::initializer_list<const char*> campos, void (F::*sai)(ui::Component&)) {
    auto* e = tela.Controle<ui::Control>(edit);
    // Done before the search opens. Entering the edit runs its OnEnter where there is one, which
    // stores the old code, so the exit called below can recognise the chosen code as a change.
    Foca(e);
    if (!F_PesquisaGlobal2 || !tela.MainTable) return;
    QVariant codigo;
    // coluna is the position of the code in the select list, and the last argument is the other of
    // the first two columns: 1 gives 2, and 2 gives 1. The SQL must therefore keep code and
    // description in those two places.
    F_PesquisaGlobal2->Open(sql, valores, coluna, codigo, pgWordSearch, 1, coluna == 1 ? 2 : 1);
    // Nothing chosen: the row stays unchanged and the exit handler does not run.
    if (codigo.isNull() || !codigo.isValid()) return;
    // The same code may go to several columns, as b_sit_pis_cofinsClick does for PIS and COFINS.
    // All are written before the exit runs, so it sees a consistent row.
    for (const char* campo : campos) tela.MainTable->FieldByName(QLatin1String(campo))->SetValue(codigo);
    if (e) (tela.*sai)(*e);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton11Click(ui::Component&) {
    // The description comes first in this list and the code second, hence the 2 as code column.
    Pesquisa(*this, "DBEdit38",
             QStringLiteral("SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO_IPI \"Código\"\n"
                            "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                            " WHERE OPERACAO = 'E'\n"
                            " ORDER BY DESCRICAO"),
             {}, 2, {"SITUACAO_TRIBUTARIA_IPI"}, &F::DBEdit38Exit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_base_creditoClick(ui::Component&) {
    // Offers the credit bases linked to the item's operation nature, which is bound as a
    // parameter. Without a dataset a null goes in, but Pesquisa returns before using it.
    Pesquisa(*this, "DBEdit49",
             QStringLiteral("SELECT t.codigo_base_credito \"Código\", t.descricao \"Descrição\"\n"
                            "  FROM VELDA_FIS.BASE_CREDITO_PIS_COFINS t, VELDA_FIS.BASE_CREDITO_CFOP c\n"
                            " WHERE c.codigo_base_credito = t.codigo_base_credito\n"
                            "   AND c.codigo_natureza_operacao = :codigo_natureza_operacao\n"
                            " ORDER BY t.codigo_base_credito"),
             {{QStringLiteral("codigo_natureza_operacao"),
               MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value() : QVariant()}},
             1, {"CODIGO_BASE_CREDITO"}, &F::DBEdit49Exit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_tipo_creditoClick(ui::Component&) {
    // Built like the credit base lookup, with the links between credit types and operation
    // natures. The chosen code then passes through DBEdit50Exit, which validates it again.
    Pesquisa(*this, "DBEdit50",
             QStringLiteral("SELECT t.codigo_tipo_credito \"Código\", t.descricao \"Descrição\"\n"
                            "  FROM VELDA_FIS.TIPO_CREDITO_PIS_COFINS t, VELDA_FIS.TIPO_CREDITO_CFOP c\n"
                            " WHERE c.codigo_tipo_credito = t.codigo_tipo_credito\n"
                            "   AND c.codigo_natureza_operacao = :codigo_natureza_operacao\n"
                            " ORDER BY t.codigo_tipo_credito"),
             {{QStringLiteral("codigo_natureza_operacao"),
               MainTable ? MainTable->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->Value() : QVariant()}},
             1, {"CODIGO_TIPO_CREDITO"}, &F::DBEdit50Exit);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_sit_pis_cofinsClick(ui::Component&) {
    // Fills the situation of both taxes with one choice, which keeps PIS and COFINS on the same
    // code, and then lets DBEdit51Exit apply the defaults.
    Pesquisa(*this, "DBEdit51",
             QStringLiteral("SELECT cst.codigo_situacao_pis_cofins \"Código\", cst.descricao \"Descrição\"\n"
                            "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS cst\n"
                            " WHERE cst.operacao = 'E'\n"
                            " ORDER BY 1"),
             {}, 1, {"SITUACAO_TRIBUTARIA_PIS", "SITUACAO_TRIBUTARIA_COFINS"}, &F::DBEdit51Exit);
}
