// The item's ICMS relief: when its entries are open, and the relieved amount, NF-e reason and fiscal
// books' adjustment code that follow from the invoicing method, SUFRAMA and public-body notes, the
// company's fiscal benefits per CST and the CST's tax type.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"

using item_campos::Numero;
using item_campos::NotaRegistro;
using item_campos::NumeroNota;
using item_campos::TextoAparado;

namespace {

QString TextoAparadoNota(const char* campo) { return TextoAparado(NotaRegistro(), campo); }

// Null has two causes here, no note at hand or no such field, so callers have to test the pointer
// before reading a value, as the SUFRAMA date check in CalculaDesoneracao does.
const data::Field* CampoNota(const char* campo) {
    const data::Query* nota = NotaRegistro();
    return nota ? nota->FindField(QLatin1String(campo)) : nullptr;
}

// With no detail form in existence the answer is 0, which HabilitaDesoneracao treats the same as a
// form that doesn't ask for the boletim.
int SolicitaBoletim() {
    return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia : 0;
}

// The match is on the exact three-character text: "061" counts, "61" or "061 " doesn't, so the
// caller trims the field first.
bool ClasseMonofasica(const QString& cst) {
    return cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053") ||
           cst == QLatin1String("061");
}

void Habilita(ui::Control* c, bool habilita) {
    if (!c) return;
    c->SetEnabled(habilita);
    c->SetColor(habilita ? ui::clWindow : ui::clSilver);
}

}  // namespace

// A company without a row and a company with a NULL setting both give 0. Callers compare the
// result with 1, so either case means that no benefit is required.
int TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaExigeBeneficioFiscal(double empresa) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(EXIGE_BENEFICIO_FISCAL_ICMS, 0) EXIGE FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("EXIGE"))->AsInteger();
}

// Only the existence of a row matters; the benefit code itself is not read. The CST has to be in
// the form in which the table stores it, because the comparison is exact.
bool TF_Nota_Entrada_Detalhe_Item_Novo::EmpresaPossuiBeneficioCST(const QString& cst, double empresa) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_BENEFICIO FROM VELDA_FIS.EMPRESA_BENEFICIO_ICMS\n"
        " WHERE CODIGO_EMPRESA = :empresa AND CODIGO_SITUACAO_TRIBUTARIA = :cst"));
    q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q.ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    q.Open();
    return !q.IsEmpty();
}

// Returns an empty string when the state and entry category have no adjustment of purpose 'ID'.
// CalculaDesoneracao then stores that empty text wherever its rule asks for a code.
QString TF_Nota_Entrada_Detalhe_Item_Novo::BuscaCodigoAjusteDesoneracao(const QString& uf, double categoria) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT CODIGO_AJUSTE FROM VELDA_MAT.CATEGORIA_AJUSTES_EFD\n"
        " WHERE UF = :uf AND FINALIDADE = 'ID' AND SEQUENCIAL_CATEGORIA_ENTRADA = :categoria"));
    q.ParamByName(QStringLiteral("uf"))->SetAsString(uf);
    q.ParamByName(QStringLiteral("categoria"))->SetAsFloat(categoria);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("CODIGO_AJUSTE"))->AsString();
}

// The rate entry opens by special regime alone, or by boletim together with a reason already on
// the item or a company that requires the benefit. The amount entry follows the release checkbox
// instead. The benefit query runs only when the boletim is on and the item has no reason, since
// the conditions short-circuit.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaDesoneracao(ui::Control* aliquota, ui::Control* valor,
                                                            ui::DBCheckBox* libera, double possuiRegimeEspecial) {
    if (!MainTable || !MainTable->Active()) return;
    // The monophasic rules keep these entries closed.
    if (ClasseMonofasica(MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString().trimmed()))
        return;
    const bool boletim = SolicitaBoletim() == 1;
    const bool comMotivo = !MainTable->FieldByName(QStringLiteral("MOTIVO_DESONERACAO_ICMS"))->AsString().trimmed().isEmpty();
    const bool regimeEspecial = possuiRegimeEspecial == 1;
    const bool abreAliquota =
        (boletim && (comMotivo || EmpresaExigeBeneficioFiscal(NumeroNota("CODIGO_EMPRESA")) == 1)) || regimeEspecial;
    Habilita(aliquota, abreAliquota);
    Habilita(valor, libera && libera->Checked());
    if (libera) libera->SetEnabled(abreAliquota);
    // Relief figures are wiped only when boletim, reason and special regime are all absent. An
    // item that has a reason keeps its figures even though its rate entry is closed. The editing
    // test comes first because the fields are written right after it.
    if (!boletim && !comMotivo && !regimeEspecial && ItemEmEdicao()) {
        for (const char* campo : {"VALOR_DESONERACAO", "ALIQUOTA_DESONERACAO", "LIBERA_VALOR_DESONERACAO1"})
            MainTable->FieldByName(QLatin1String(campo))->SetAsFloat(0);
    }
}

// Works out three candidate amounts, then lets the invoicing method choose which one is stored,
// with which reason and with or without the adjustment code. An invoicing method outside the five
// tested at the end leaves the item as it was.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDesoneracao() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const double R = Numero(&item, "ALIQUOTA_DESONERACAO");
    const double B = Numero(&item, "BASE_CALCULO_ICMS");
    const double V = Numero(&item, "VALOR_MERCADORIA");
    const double Q = Numero(&item, "REDUCAO_ICMS");
    // The relief taken directly on the ICMS base: a rate of 18 on a base of 1000 gives 180.
    const double F1 = R / 100 * B;
    // A full relief leaves nothing to gross up.
    const double F2 = R >= 100 ? 0.0 : V / (1 - R / 100) * R / 100;
    // The same gross-up, with the rate lowered by the base reduction. For 820, a rate of 18 and a
    // reduction of 50, it is (1 - 0.09) * 1000 - 820 = 90. A reduction of 0 gives 0, and a
    // reduction of 100 gives the same result as F2.
    const double F3 = R >= 100 ? 0.0 : (1 - R / 100 * (1 - Q / 100)) * V / (1 - R / 100) - V;

    const QString metodo = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString().trimmed();
    QString codigoAjuste = item.FieldByName(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"))->AsString();
    // A code already on the item takes precedence; the category table is consulted only when that
    // field is blank.
    if (codigoAjuste.trimmed().isEmpty())
        codigoAjuste = BuscaCodigoAjusteDesoneracao(TextoAparadoNota("UF_EMPRESA"), NumeroNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    const double empresa = NumeroNota("CODIGO_EMPRESA");
    // Needs three things together: a company that requires the benefit, a positive rate and a
    // benefit registered for the CST. The CST comes from V_CodigoSituacaoTributaria and not from
    // the item's field, so that member has to be current before this runs.
    const bool beneficio = EmpresaExigeBeneficioFiscal(empresa) == 1 && R > 0 &&
                           EmpresaPossuiBeneficioCST(V_CodigoSituacaoTributaria, empresa);
    const double resolucao = Numero(&item, "POSSUI_RESOLUCAO_ICMS_SEFAZ");

    // Reason and code are cleared only along with a positive amount. If the amount is already
    // zero, a reason standing on the item survives.
    auto limpa = [&] {
        if (Numero(&item, "VALOR_DESONERACAO") > 0) {
            item.FieldByName(QStringLiteral("VALOR_DESONERACAO"))->SetAsFloat(0);
            item.FieldByName(QStringLiteral("MOTIVO_DESONERACAO_ICMS"))->Clear();
            item.FieldByName(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"))->Clear();
        }
    };
    // The amount is stored even when it is zero or negative, but reason and code change only for a
    // positive one. With comCodigo false, a code already on the item stays there.
    auto grava = [&](double F, int motivo, bool comCodigo) {
        item.FieldByName(QStringLiteral("VALOR_DESONERACAO"))->SetAsFloat(F);
        if (F <= 0) return;
        item.FieldByName(QStringLiteral("MOTIVO_DESONERACAO_ICMS"))->SetAsInteger(motivo);
        if (comCodigo) item.FieldByName(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"))->SetAsString(codigoAjuste);
    };
    // Deferral is decided before reduction. V_Diferimento 1 takes F2; another nonzero value, or no
    // reduction type, clears the relief. Only with V_Diferimento 0 and a reduction type of 1 or
    // more does the reduction percentage count, and it must be positive for F3 to be stored.
    auto regraDiferimentoReducao = [&] {
        if (V_Diferimento != 0 || V_CodigoTipoReducao < 1) {
            if (V_Diferimento == 1)
                grava(F2, 9, true);
            else
                limpa();
        } else if (Q <= 0) {
            limpa();
        } else {
            grava(F3, 9, true);
        }
    };
    // METODO_M treats any nonzero resolution as present and falls back to F1 without a code when
    // there is none. The other methods need exactly 1 and otherwise leave the item untouched.
    // Without the benefit, both variants clear the relief.
    auto regraTipoTributacao = [&](bool metodoM) {
        if (!beneficio) {
            limpa();
            return;
        }
        if (metodoM) {
            if (V_CodigoTipoTributacao == 1) {
                if (resolucao == 0)
                    grava(F1, 9, false);
                else
                    regraDiferimentoReducao();
            } else if (resolucao != 0) {
                grava(F2, 9, true);
            } else {
                grava(F1, 9, false);
            }
            return;
        }
        if (resolucao != 1) return;
        if (V_CodigoTipoTributacao == 1)
            regraDiferimentoReducao();
        else
            grava(F2, 9, true);
    };
    // SUFRAMA and public-body notes take the relief on the base.
    auto notaEspecial = [&] {
        const data::Field* validade = CampoNota("DATA_VALIDADE_SUFRAMA");
        const data::Field* entrada = CampoNota("DATA_ENTRADA");
        // The validity date is inclusive and times are ignored: an entry on the very day the
        // registration expires still counts. A missing date on either side makes the registration
        // not valid.
        const bool suframaValida = !TextoAparadoNota("SUFRAMA").isEmpty() && validade && !validade->IsNull() && entrada &&
                                   !entrada->IsNull() && entrada->AsDateTime().date() <= validade->AsDateTime().date();
        const bool orgaoPublico = NumeroNota("ORGAO_PUBLICO") == 1;
        if (!suframaValida && !orgaoPublico) return false;
        // Reason 8 is used only for a public body without a valid SUFRAMA registration; when both
        // apply, reason 7 wins. Returning true skips the tax type rule even if F1 came to zero.
        grava(F1, orgaoPublico && !suframaValida ? 8 : 7, false);
        return true;
    };

    // METODO_M and METODO_H try the special note first. METODO_E never looks at it. METODO_O and
    // METODO_P skip the item as soon as the note has any SUFRAMA text, whatever its validity date.
    if (metodo == QLatin1String("METODO_M")) {
        if (!notaEspecial()) regraTipoTributacao(true);
    } else if (metodo == QLatin1String("METODO_H")) {
        if (!notaEspecial()) regraTipoTributacao(false);
    } else if (metodo == QLatin1String("METODO_E")) {
        regraTipoTributacao(false);
    } else if (metodo == QLatin1String("METODO_O") || metodo == QLatin1String("METODO_P")) {
        if (TextoAparadoNota("SUFRAMA").isEmpty()) regraTipoTributacao(false);
    }
}

// Keeps the rate as it stood on entry, so that the exit handler can tell an edit from merely
// passing through the field.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoEnter() {
    aliq_Desoneracao_Old = MainTable ? Numero(MainTable, "ALIQUOTA_DESONERACAO") : 0.0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaDesoneracaoExit() {
    if (!MainTable || !MainTable->Active()) return;
    aliq_Desoneracao_New = Numero(MainTable, "ALIQUOTA_DESONERACAO");
    const bool mudou = aliq_Desoneracao_New != aliq_Desoneracao_Old;
    auto* libera = Find<ui::DBCheckBox>(QStringLiteral("chkLiberadaValorDesoneracao"));
    if (mudou && libera) {
        // A changed rate withdraws the manual release of the amount. When the box is already
        // unticked there is no change of state to react to, so its click handler is called
        // directly.
        if (libera->Checked())
            libera->SetChecked(false);
        else
            chkLiberadoICMSClick(*libera);
    }
    // Read after the box may have been unticked above, so verifica_situacao gets the release state
    // that now applies.
    const bool liberado = libera ? libera->Checked() : Numero(MainTable, "LIBERA_VALOR_DESONERACAO1") == 1;
    const QString ipi = MainTable->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))->AsString();
    const QString pis = MainTable->FieldByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))->AsString();
    verifica_situacao(MainTable->FieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))->AsString(), ipi, pis, false,
                      false, false, false, false, false, false, false, false, false, !liberado);
    // Comes last so that the relief is computed from the item as verifica_situacao leaves it, and
    // only for a changed rate.
    if (mudou) CalculaDesoneracao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaDesoneracao() {
    if (auto* e = Find<ui::Control>(QStringLiteral("Edt_AliquotaDesoneracao"))) {
        e->OnEnter = [this](ui::Component&) { Edt_AliquotaDesoneracaoEnter(); };
        e->OnExit = [this](ui::Component&) { Edt_AliquotaDesoneracaoExit(); };
    }
}
