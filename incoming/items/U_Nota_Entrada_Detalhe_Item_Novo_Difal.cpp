// The item's interstate rate difference (DIFAL): the rate difference, base and amount the database
// computes by the form of calculation, the automatic "DIF (+)" mark, the split between the states of
// origin and destination of the tab "DIFAL" and whether a CT-e carries DIFAL.

#include "core/U_DataModule_Library.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::TextoAparado;
using item_campos::NotaRegistro;

namespace {

int SolicitaBoletim() {
    return F_Nota_Entrada_Detalhe_Novo ? F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia : 0;
}

}  // namespace

// Only the first character of the trimmed status is compared, in upper case: C, F, O or R means
// closed. An empty status, as on a note just begun, counts as open.
bool TF_Nota_Entrada_Detalhe_Item_Novo::NotaEntradaFechada() {
    const QString situacao = TextoAparado(NotaRegistro(), "SITUACAO");
    if (situacao.isEmpty()) return false;
    return QStringLiteral("CFOR").contains(situacao.at(0));
}

// The guard before field writes throughout this class: it tolerates a missing or closed table and
// demands edit or insert state, without which the dataset can't take a value.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ItemEmEdicao() {
    return MainTable && MainTable->Active() &&
           (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert);
}

// With the boletim on, the form already stored on the item is used as it is. Otherwise it is
// derived again from note and item, and written back only while the item is being edited, so a
// call on an item merely being browsed still returns the form.
QString TF_Nota_Entrada_Detalhe_Item_Novo::FormaCalculoDifal() {
    if (SolicitaBoletim() == 1) return TextoAparado(MainTable, "FORMA_CALCULO_DIFAL");
    const data::Query* nota = NotaRegistro();
    const data::Field* entrada = nota ? nota->FindField(QStringLiteral("DATA_ENTRADA")) : nullptr;
    const QString forma = RetornaFormaCalculoDifal(
        TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"), TextoAparado(nota, "UF_CLIENTE_FORNECEDOR"), TextoAparado(nota, "UF_EMPRESA"),
        Numero(nota, "CODIGO_FORNECEDOR"), Numero(MainTable, "CODIGO_MATERIAL"),
        Numero(nota, "SEQUENCIAL_CATEGORIA_ENTRADA"), Numero(nota, "NATUREZA_ESTABELECIMENTO"),
        Numero(nota, "ENQUADRAMENTO"), Numero(MainTable, "ID_CLASSIFICACAO_FISCAL"),
        Numero(MainTable, "CODIGO_NATUREZA_OPERACAO"), entrada ? entrada->AsDateTime() : QDateTime());
    if (ItemEmEdicao()) MainTable->FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->SetAsString(forma);
    return forma;
}

// Base and amount are stored together from one computation, so the pair stays consistent. An item
// without goods value, or under monophasic taxation, keeps the figures it had.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalItem() {
    if (!MainTable || !MainTable->Active()) return;
    // Comes before the remaining guards because it also stores the form of calculation, which an
    // item in edit receives even when no amount is computed below.
    const QString forma = FormaCalculoDifal();
    if (Numero(MainTable, "VALOR_MERCADORIA") <= 0 || V_TributacaoMonofasica || !ItemEmEdicao()) return;
    auto* libera = Find<ui::DBCheckBox>(QStringLiteral("chkLiberaBaseDifAliquota"));
    // The checkbox is preferred to the field when the form has one. The current base is passed
    // along with this flag, then replaced by the base that comes back.
    const int liberaBase = libera ? (libera->Checked() ? 1 : 0) : (Numero(MainTable, "LIBERA_BASE_DIF_ALIQUOTA") == 1);
    double valor = 0, base = 0;
    CalculaBaseValorDifal(forma, Numero(MainTable, "BASE_CALCULO_ICMS"), Numero(MainTable, "DIFERENCIAL_ALIQUOTA"),
                          Numero(MainTable, "ALIQUOTA_ESTADO_ORIGEM"), Numero(MainTable, "ALIQUOTA_ICMS_INTERNO"),
                          liberaBase, Numero(MainTable, "BASE_DIFERENCIAL_ALIQUOTA"), valor, base);
    MainTable->FieldByName(QStringLiteral("VALOR_DIFERENCIAL_ALIQUOTA"))->SetAsFloat(valor);
    MainTable->FieldByName(QStringLiteral("BASE_DIFERENCIAL_ALIQUOTA"))->SetAsFloat(base);
}

// Waits until material, fiscal classification, operation and CST are all filled in, since the form
// of calculation is chosen from them. Until then the present DIFAL figures stay.
void TF_Nota_Entrada_Detalhe_Item_Novo::RecalculaDifalItem() {
    if (NotaEntradaFechada() || !ItemEmEdicao()) return;
    for (const char* campo :
         {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (TextoAparado(MainTable, campo).isEmpty()) return;
    CalculaDifalItem();
}

// The internal rate goes first and the origin rate second. The credit mark is refreshed afterwards
// because it depends on the difference just stored.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaDiferencialAliquota() {
    if (NotaEntradaFechada() || !ItemEmEdicao()) return;
    MainTable->FieldByName(QStringLiteral("DIFERENCIAL_ALIQUOTA"))
        ->SetAsFloat(CalculaDiferencialAliquota(Numero(MainTable, "ALIQUOTA_ICMS_INTERNO"),
                                                Numero(MainTable, "ALIQUOTA_ESTADO_ORIGEM")));
    MarcaCreditoDifal();
}

// Any positive setting means yes; a company without a parameter row, or with NULL there, means no.
bool TF_Nota_Entrada_Detalhe_Item_Novo::MarcaAutoDifalEmpresa(double empresa) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(MARCAR_AUTO_NOTA_ENTRADA_DIFAL ,0) MARCAR FROM VELDA_MAT.PARAMETRO_MATERIAIS\n"
        " WHERE CODIGO_EMPRESA = :codigo_empresa"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsFloat(empresa);
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("MARCAR"))->AsFloat() > 0;
}

// Works in both directions: a difference that falls to zero also removes a mark set by hand, and
// so does a company that doesn't use the automatic mark.
void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaCreditoDifal() {
    if (NotaEntradaFechada() || !ItemEmEdicao()) return;
    const bool marca =
        MarcaAutoDifalEmpresa(Numero(NotaRegistro(), "CODIGO_EMPRESA")) && Numero(MainTable, "DIFERENCIAL_ALIQUOTA") > 0;
    if (auto* caixa = Find<ui::DBCheckBox>(QStringLiteral("cbxDifAliquota"))) {
        // Its click handler follows the change.
        caixa->SetChecked(marca);
        return;
    }
    // Without the checkbox no click event will come, so the handler is called here, and only when
    // the stored mark really differs. That avoids running Valor_Unitario for nothing.
    if ((Numero(MainTable, "CREDITA_DIFERENCIAL_ALIQUOTA") == 1) != marca) cbxDifAliquotaClick(marca);
}

// The mark is stored before Valor_Unitario runs, so that the calculation finds the new value on
// the item.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbxDifAliquotaClick(bool marcado) {
    if (!ItemEmEdicao()) return;
    MainTable->FieldByName(QStringLiteral("CREDITA_DIFERENCIAL_ALIQUOTA"))->SetAsInteger(marcado ? 1 : 0);
    Valor_Unitario(*this);
}

// Unticking locks the base and, if the entry can take focus, replaces a typed base with the
// calculated one. The recalculation reads the same checkbox, so it already runs with the release
// off. Ticking leaves the figures alone.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberaBaseDifAliquotaClick() {
    if (!ItemEmEdicao()) return;
    auto* caixa = Find<ui::DBCheckBox>(QStringLiteral("chkLiberaBaseDifAliquota"));
    auto* base = Find<ui::Control>(QStringLiteral("DBEditBASEDIFERENCIAL"));
    if (!caixa || !base) return;
    if (!caixa->Checked() || !base->CanFocus()) base->SetReadOnly(true);
    if (!caixa->Checked() && base->CanFocus()) CalculaDifalItem();
    HabilitaEdicaoPorCheckBox(base, caixa);
}

// Splits the DIFAL by destination share after filling in missing percentages. Form "U" and the
// other forms differ in how the base is built and in whether the poverty fund is taken out of the
// amount before the split. The exits after the editing check store the form of calculation.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaDifalPartilha() {
    if (!ItemEmEdicao()) return;
    data::Query& item = *MainTable;
    auto define = [&item](const char* campo, double v) { item.FieldByName(QLatin1String(campo))->SetAsFloat(v); };
    const QString forma = FormaCalculoDifal();
    // A share of 0 is read as not filled in and becomes 100, which gives the whole difference to
    // the destination. The defaults are written to the item first, because the percentages are
    // read back from it below.
    if (Numero(&item, "DIFAL_PERCENTUAL_PARTILHA") == 0) define("DIFAL_PERCENTUAL_PARTILHA", 100);
    if (item.FieldByName(QStringLiteral("DIFAL_PERCENTUAL_POBREZA"))->IsNull() ||
        Numero(&item, "DIFAL_PERCENTUAL_POBREZA") < 0)
        define("DIFAL_PERCENTUAL_POBREZA", 0);
    const double dest = Numero(&item, "DIFAL_ALIQUOTA_ICMS_DESTINO");
    const double inter = Numero(&item, "DIFAL_ALIQUOTA_INTERESTADUAL");
    const double part = Numero(&item, "DIFAL_PERCENTUAL_PARTILHA");
    auto guardaForma = [&] { item.FieldByName(QStringLiteral("FORMA_CALCULO_DIFAL"))->SetAsString(forma); };
    auto zera = [&] {
        for (const char* campo : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                                  "DIFAL_VALOR_COMBATE_POBREZA"})
            define(campo, 0);
    };
    // A rate or share that isn't positive zeroes the four results, so no earlier split remains.
    // Only a missing destination rate is reported and gets the focus; the other two cases pass
    // silently.
    if (dest <= 0 || inter <= 0 || part <= 0) {
        zera();
        if (dest <= 0) {
            ui::MessageDlg(QStringLiteral("A Alíquota UF Término não foi informada.\rPor Favor Verifique!"),
                           ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
            if (auto* e = Find<ui::Control>(QStringLiteral("edtDifaAliquotaUFDestino")); e && e->CanFocus())
                e->SetFocus();
        }
        guardaForma();
        return;
    }
    // Unlike the case above, an item without goods value keeps its earlier results.
    if (Numero(&item, "VALOR_MERCADORIA") <= 0) {
        guardaForma();
        return;
    }
    const double base = Numero(&item, "BASE_CALCULO_ICMS");
    const double red = Numero(&item, "DIFAL_ALIQUOTA_REDUCAO_DESTINO");
    const double fcpPercentual = Numero(&item, "DIFAL_PERCENTUAL_POBREZA");
    const double dif = CalculaDiferencialAliquota(dest, inter);
    const double dbBase = CalculaBaseDifal(forma, base, dif, inter, dest, 0, 0);
    const double dbValor = CalculaValorDifal(forma, base, dbBase, dif, dest, inter);
    // The ICMS due to the origin state, subtracted in both branches below: a base of 1000 at 12%
    // gives 120.
    const double origem = RedondaValores(2, base * inter / 100);

    if (forma == QLatin1String("U")) {
        define("DIFAL_BASE_ICMS_DESTINO", dbBase);
        double r = dbBase;
        double total = dbValor;
        // The reduction shrinks the base, not the tax. With dbBase 1000, a reduction of 10, a
        // destination rate of 18 and 120 for the origin, r is 900 and the total is 162 - 120 = 42.
        // The stored destination base remains the unreduced 1000.
        if (red > 0) {
            r = Redonda(2, dbBase - red * dbBase / 100);
            total = RedondaValores(2, dest / 100 * r) - origem;
        }
        // A share of 60 divides a total of 42 into 25.20 for the destination and 16.80 for the
        // origin. The fund is computed on the reduced base and isn't taken out of this total.
        define("DIFAL_VALOR_ICMS_DESTINO", RedondaValores(2, part / 100 * total));
        define("DIFAL_VALOR_ICMS_INICIO", RedondaValores(2, total * (100 - part) / 100));
        define("DIFAL_VALOR_COMBATE_POBREZA", fcpPercentual <= 0 ? 0.0 : RedondaValores(2, fcpPercentual / 100 * r));
    } else {
        double total = 0;
        // With neither reduction nor fund, the base and amount already computed are used directly;
        // the gross-up is needed only when one of them is present.
        if (red <= 0 && fcpPercentual <= 0) {
            define("DIFAL_BASE_ICMS_DESTINO", dbBase);
            total = dbValor;
        } else {
            // Takes the origin tax out of the base and grosses up by destination rate plus fund.
            // For a base of 1000, rates of 12 and 18 and a fund of 2: g is 880, j is 0.20, L is
            // 880 / 0.80 = 1100, and the total is 220 - 120 = 100.
            double g = RedondaValores(2, base - origem);
            if (red > 0) g = RedondaValores(2, g - red * g / 100);
            double j = (fcpPercentual + dest) / 100;
            // If only the fund pushes the sum to 100% or more, it is left out of the gross-up: 99
            // plus 2 falls back to 0.99, which keeps the divisor above zero.
            if (j >= 1 && dest < 100) j = dest / 100;
            // Rates that take the whole base leave nothing to gross up.
            if (j >= 1) {
                zera();
                guardaForma();
                return;
            }
            const double L = RedondaValores(2, g / (1 - j));
            define("DIFAL_BASE_ICMS_DESTINO", L);
            total = RedondaValores(2, j * L) - origem;
        }
        // The fund is taken on the original ICMS base, not on the grossed-up one, and leaves the
        // total before the split. Continuing with a total of 100: the fund is 20, and a share of
        // 60 gives the destination 48.
        const double fcp = fcpPercentual <= 0 ? 0.0 : RedondaValores(2, fcpPercentual / 100 * base);
        define("DIFAL_VALOR_COMBATE_POBREZA", fcp);
        const double destino = RedondaValores(2, (total - fcp) * part / 100);
        define("DIFAL_VALOR_ICMS_DESTINO", destino);
        // Taken as the remainder, not from its own percentage, so that fund, destination and
        // origin add up to the total despite rounding: 100 - 20 - 48 = 32.
        define("DIFAL_VALOR_ICMS_INICIO", RedondaValores(2, total - fcp - destino));
    }
    guardaForma();
}

// The split has to come first, since it sets the poverty fund amount that the second call takes to
// the PIS/COFINS bases.
void TF_Nota_Entrada_Detalhe_Item_Novo::BtnCalcularDifalClick() {
    CalculaDifalPartilha();
    edtDifaValorCombatePobrezaExit();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::edtDifaValorCombatePobrezaExit() {
    if (!MainTable || !MainTable->Active()) return;
    // The PIS/COFINS bases drop the poverty fund where the supplier's injunction says so.
    const data::Query* nota = NotaRegistro();
    const double fornecedor = nota ? nota->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat() : 0;
    // Without a note the supplier is 0. Nothing is recalculated unless the injunction applies and
    // the item has ICMS highlighted on the NF-e.
    if (PossuiLiminarExclusaoIcms(fornecedor) != 1 || Numero(MainTable, "VALOR_ICMS_DESTACADO_NFE") <= 0) return;
    // The PIS and COFINS flags are passed separately, each on only while the user hasn't released
    // that tax's amount for manual entry.
    verifica_situacao(TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA"), TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI"),
                      TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS"), false, false, false, false, false, true, false,
                      Numero(MainTable, "LIBERADO_VALOR_PIS_NFE1") != 1,
                      Numero(MainTable, "LIBERADO_VALOR_COFINS_NFE1") != 1, false, false);
}

// Only document model 57, the CT-e, goes to the database; other notes answer false without a
// query. The package function works from the note's key, so it judges the note as stored there.
bool TF_Nota_Entrada_Detalhe_Item_Novo::PossuiDifalCTe() {
    const data::Query* nota = NotaRegistro();
    if (TextoAparado(nota, "CODIGO_MODELO_DOCUMENTO") != QLatin1String("57")) return false;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE(:sequencial_nota_entrada) CALCULA FROM VELDA.DUAL"));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(Numero(nota, "SEQUENCIAL_NOTA_ENTRADA"));
    q.Open();
    return !q.IsEmpty() && q.FieldByName(QStringLiteral("CALCULA"))->AsFloat() > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemEnter() {
    aliq_estado_origem_old = Numero(MainTable, "ALIQUOTA_ESTADO_ORIGEM");
}

// An unchanged rate triggers nothing, so passing through the field leaves the figures alone. After
// a change the difference is refreshed first, because the DIFAL calculation reads it from the
// item.
void TF_Nota_Entrada_Detalhe_Item_Novo::Edt_AliquotaEstadoOrigemExit() {
    aliq_estado_origem_new = Numero(MainTable, "ALIQUOTA_ESTADO_ORIGEM");
    if (aliq_estado_origem_new == aliq_estado_origem_old) return;
    AtualizaDiferencialAliquota();
    RecalculaDifalItem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit37Enter() {
    aliq_icms_interno_old = Numero(MainTable, "ALIQUOTA_ICMS_INTERNO");
}

// Same order as for the origin rate: the stored difference must be current before base and amount
// are computed from it.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit37Exit() {
    aliq_icms_interno_new = Numero(MainTable, "ALIQUOTA_ICMS_INTERNO");
    if (aliq_icms_interno_new == aliq_icms_interno_old) return;
    AtualizaDiferencialAliquota();
    RecalculaDifalItem();
}

// No earlier value is kept for this entry, so leaving it recalculates every time, provided the
// note is open and the item is in edit.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEditBASEDIFERENCIALExit() {
    AtualizaDiferencialAliquota();
    RecalculaDifalItem();
}

// Valor_Unitario runs before the mark is checked; if the mark then changes, its click handler runs
// Valor_Unitario once more with the new mark.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit45Exit() {
    Valor_Unitario(*this);
    MarcaCreditoDifal();
}

// Controls are looked up by name and missing ones are skipped, so a form without some of these
// entries still works. The handlers capture this and must not outlive the object.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaDifal() {
    if (auto* e = Find<ui::Control>(QStringLiteral("Edt_AliquotaEstadoOrigem"))) {
        e->OnEnter = [this](ui::Component&) { Edt_AliquotaEstadoOrigemEnter(); };
        e->OnExit = [this](ui::Component&) { Edt_AliquotaEstadoOrigemExit(); };
    }
    if (auto* e = Find<ui::Control>(QStringLiteral("DBEdit37"))) {
        e->OnEnter = [this](ui::Component&) { DBEdit37Enter(); };
        e->OnExit = [this](ui::Component&) { DBEdit37Exit(); };
    }
    if (auto* e = Find<ui::Control>(QStringLiteral("DBEditBASEDIFERENCIAL")))
        e->OnExit = [this](ui::Component&) { DBEditBASEDIFERENCIALExit(); };
    if (auto* e = Find<ui::Control>(QStringLiteral("DBEdit45"))) e->OnExit = [this](ui::Component&) { DBEdit45Exit(); };
    if (auto* e = Find<ui::Control>(QStringLiteral("edtDifaValorCombatePobreza")))
        e->OnExit = [this](ui::Component&) { edtDifaValorCombatePobrezaExit(); };
    // MarcaCreditoDifal relies on this connection: when the checkbox exists it only changes the
    // tick and leaves storing the mark to the click handler.
    if (auto* b = Find<ui::DBCheckBox>(QStringLiteral("cbxDifAliquota")))
        b->OnClick = [this, b](ui::Component&) { cbxDifAliquotaClick(b->Checked()); };
    if (auto* b = Find<ui::DBCheckBox>(QStringLiteral("chkLiberaBaseDifAliquota")))
        b->OnClick = [this](ui::Component&) { chkLiberaBaseDifAliquotaClick(); };
    if (auto* b = Find<ui::Control>(QStringLiteral("b_Calcular")))
        b->OnClick = [this](ui::Component&) { BtnCalcularDifalClick(); };
}

// ---- filled in by their own topics; neutral answers until then --------------------------------------

