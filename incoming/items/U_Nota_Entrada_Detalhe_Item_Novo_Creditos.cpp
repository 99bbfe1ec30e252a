// The credit flags of the "Estoque" group, the category's credit switches and the release boxes that let
// the clerk type a tax base or amount instead of having it computed.

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::TextoAparado;
using item_campos::NotaRegistro;

namespace {

// Released: light yellow with black text; locked: button face with grey text.
constexpr ui::TColor kCorLiberado = ui::TColor(0x00AEFFFF);
constexpr ui::TColor kFonteBloqueada = ui::clGray;

// Switches the lock and its colours together, so an edit never looks open while it is read-only.
// An absent edit is ignored.
void AparenciaLiberacao(ui::Control* edit, bool liberado) {
    if (!edit) return;
    edit->SetReadOnly(!liberado);
    edit->SetColor(liberado ? kCorLiberado : ui::clBtnFace);
    edit->SetFontColor(liberado ? ui::clBlack : kFonteBloqueada);
}

// Locks an amount whose release was refused because the situation code, or the base and rate, is
// missing.
void Bloqueia(ui::Control* edit) {
    if (!edit) return;
    edit->SetReadOnly(true);
    edit->SetColor(ui::clBtnFace);
    edit->SetFontColor(kFonteBloqueada);
}

// Lifts only the lock and leaves the colours alone; the handler calls it before the situation
// checks, which are given the same edit.
void Libera(ui::Control* edit) {
    if (edit) edit->SetReadOnly(false);
}

void Foca(ui::Control* edit) {
    if (edit && edit->CanFocus()) edit->SetFocus();
}

// Stores the flag as 1 or 0. A row without the column is passed over, so the same handler can
// serve queries that lack some of the flags.
void Marca(data::Query* q, const QString& campo, bool marcado) {
    data::Field* f = q ? q->FindField(campo) : nullptr;
    if (f) f->SetValue(marcado ? 1 : 0);
}

// The box is unchecked by code (which runs its click handler).
void Desmarca(ui::DBCheckBox* box) {
    // Unticking runs chkLiberadoICMSClick again, nested in the current call. The test ends that
    // recursion: in the nested call the box is already unticked, so nothing further is triggered.
    if (box && box->Checked()) box->SetChecked(false);
}

struct CategoriaImposto {
    double transferencia = 0;
    double regimeEspecial = 0;
};

// Reads the two switches of the note's category. A null or unknown category finds no row and keeps
// the zeros of the struct, the same answer as a category whose switches are empty.
CategoriaImposto LeCategoriaImposto(const QVariant& categoria) {
    CategoriaImposto c;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(NOTA_TRANSFERENCIA_ICMS, 0) NOTA_TRANSFERENCIA_ICMS, NVL(POSSUI_REGIME_ESPECIAL, 0) "
        "POSSUI_REGIME_ESPECIAL\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria"));
    q.ParamByName(QStringLiteral("categoria"))->SetValue(categoria);
    q.Open();
    if (q.IsEmpty()) return c;
    c.transferencia = q.FieldByName(QStringLiteral("NOTA_TRANSFERENCIA_ICMS"))->AsFloat();
    c.regimeEspecial = q.FieldByName(QStringLiteral("POSSUI_REGIME_ESPECIAL"))->AsFloat();
    return c;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::LigaCreditos() {
    auto liga = [this](ui::Control* c, void (TF_Nota_Entrada_Detalhe_Item_Novo::*handler)(ui::Component&)) {
        c->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
    };
    liga(cbIcms, &TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick);
    liga(cbIpi, &TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick);
    liga(cbPis, &TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick);
    liga(cbCofins, &TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick);
    // All release boxes share one handler, which tells them apart by their data field. A new box
    // therefore needs a branch there as well as a place in this list.
    for (ui::Control* box : std::initializer_list<ui::Control*>{
             chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadaValorDesoneracao, chkLiberadoIPI,
             chkLiberadoPIS, chkLiberadoCOFINS, chkLiberadoISS})
        liga(box, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick);
}

namespace {

// Common path of the four credit boxes: the flag is written to the item first, and Valor_Unitario
// runs afterwards with the new flag in the row. Clicks that come while the item is not being
// edited change nothing.
void CliqueCredito(TF_Nota_Entrada_Detalhe_Item_Novo& tela, ui::Component& sender, const char* campo) {
    if (!detalhe::EmEdicao(tela.MainTable)) return;
    auto* box = dynamic_cast<ui::CheckBox*>(&sender);
    Marca(tela.MainTable, QLatin1String(campo), box && box->Checked());
    tela.Valor_Unitario(sender);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick(ui::Component& Sender) {
    CliqueCredito(*this, Sender, "CREDITA_ICMS");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick(ui::Component& Sender) {
    CliqueCredito(*this, Sender, "CREDITA_IPI");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick(ui::Component& Sender) {
    CliqueCredito(*this, Sender, "CREDITA_PIS");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick(ui::Component& Sender) {
    CliqueCredito(*this, Sender, "CREDITA_COFINS");
}

// Hands back the category's ICMS and IPI credit switches. Both outputs are zeroed first, so no
// current note or an unknown category reads as no credit.
void TF_Nota_Entrada_Detalhe_Item_Novo::LeCreditoCategoria(int& CreditaICMS, int& CreditaIPI) {
    CreditaICMS = 0;
    CreditaIPI = 0;
    const data::Query* nota = NotaRegistro();
    if (!nota) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        " select nvl(credita_ipi,0)credita_ipi,nvl(credita_icms,0)credita_icms "
        " from velda_mat.categoria_nota_entrada where sequencial_categoria_nota_ent = :categoria"));
    q.ParamByName(QStringLiteral("categoria"))
        ->SetValue(nota->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    q.Open();
    if (q.IsEmpty()) return;
    CreditaICMS = q.FieldByName(QStringLiteral("CREDITA_ICMS"))->AsInteger();
    CreditaIPI = q.FieldByName(QStringLiteral("CREDITA_IPI"))->AsInteger();
}

// Handles a release box by its data field: store the flag, refuse it when the tax lacks what it
// needs, then either open the amount for typing or recompute it. A change made by code does not
// recompute, and most paths end with VerificaImpostoEntradaAutomatico.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(ui::Component& Sender) {
    if (!detalhe::EmEdicao(MainTable)) return;
    auto* box = dynamic_cast<ui::DBCheckBox*>(&Sender);
    // Upper case lets the field be compared whatever case the box was given. A sender that is not
    // a data box gives an empty name and matches no branch, which is why the branches can use box
    // without testing it.
    const QString campo = box ? box->DataField().toUpper() : QString();
    const bool marcado = box && box->Checked();
    // The box has the focus when the clerk clicks it. When code unticks another box the focus is
    // elsewhere, so that nested click stores its flag without a second recalculation.
    const bool usuario = ActiveControl() == &Sender;
    const QString icms = TextoAparado(MainTable, "CODIGO_SITUACAO_TRIBUTARIA");
    const QString ipi = TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_IPI");
    const QString pisCofins = TextoAparado(MainTable, "SITUACAO_TRIBUTARIA_PIS");
    // Only the flags named are set.
    struct Recalculo {
        bool base = false, valor = false, baseIpi = false, valorIpi = false, basePisCofins = false,
             baseIss = false, valorPis = false, valorCofins = false, valorIss = false,
             valorDesoneracao = false;
    };
    auto recalcula = [&](const Recalculo& r) {
        // These flags are plain bools passed by position, so two swapped ones would still compile;
        // the named fields above keep that risk in this one call.
        verifica_situacao(icms, ipi, pisCofins, false, r.base, r.valor, r.baseIpi, r.valorIpi,
                          r.basePisCofins, r.baseIss, r.valorPis, r.valorCofins, r.valorIss,
                          r.valorDesoneracao);
    };

    if (campo == QLatin1String("TRIBUTACAO_ALTERADA_MANUAL")) {
        Marca(MainTable, campo, marcado);
        ui::Control* base = DBEdit43;
        AparenciaLiberacao(base, marcado);
        if (marcado) Foca(base);
        if (usuario) {
            // The release of the ICMS amount is withdrawn before the amount is recomputed from the
            // base. Its nested click clears that flag in the row.
            Desmarca(chkLiberadoICMS);
            Recalculo r;
            r.valor = true;
            // While the base is released only the ICMS amount is recomputed, as computing the base
            // would overwrite what the clerk types. Once unticked, the base and the PIS and COFINS
            // figures are computed again too.
            r.base = r.basePisCofins = r.valorPis = r.valorCofins = !marcado;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERADO_VALOR_ICMS_NFE1")) {
        Marca(MainTable, campo, marcado);
        ui::Control* valor = DBEdit44;
        // Without an ICMS situation code the amount cannot be released. The flag stored just above
        // is taken back and the edit locked.
        if (icms.isEmpty()) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(valor);
            return;
        }
        Libera(valor);
        const data::Query* nota = NotaRegistro();
        const QVariant categoria =
            nota ? nota->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value() : QVariant();
        // With no current note the category is an invalid value, which finds no row, so both
        // switches reach the check as 0.
        const CategoriaImposto c = LeCategoriaImposto(categoria);
        ValidaCSTICMSEntrada(icms, false, DBEdit4, c.transferencia, valor, box, categoria.toString(),
                             c.regimeEspecial);
        // The box is read again instead of using marcado, because the check above was given the
        // box and may have changed it.
        if (box->Checked()) {
            Foca(valor);
        } else if (usuario) {
            Recalculo r;
            r.valor = true;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERADO_VALOR_IPI_NFE1")) {
        Marca(MainTable, campo, marcado);
        if (ipi.isEmpty()) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(DBEdit5);
            return;
        }
        Libera(DBEdit5);
        ui::Control* valor = DBEdit48;
        if (!CstConferidoNaSaida) ValidaCSTIPIEntrada(ipi, false, DBEdit5, valor, box);
        if (box->Checked()) {
            if (valor && valor->CanFocus()) {
                valor->SetFocus();
                // This return keeps the closing call at the end of the method from running the
                // same verification twice.
                VerificaImpostoEntradaAutomatico();
                return;
            }
        } else if (usuario) {
            Recalculo r;
            r.valorIpi = true;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERADO_VALOR_ISS1")) {
        Marca(MainTable, campo, marcado);
        ui::Control* valor = DBEdit60;
        // ISS goes by its figures and not by a situation code: base and rate must both be above
        // zero. A base of 1000 with a rate of 0 is refused.
        if (Numero(MainTable, "BASE_CALCULO_ISS") <= 0 || Numero(MainTable, "ALIQUOTA_ISS") <= 0) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(valor);
            return;
        }
        Libera(valor);
        HabilitaEdicaoPorValores(DBEdit58, DBEdit59, valor, box);
        if (box->Checked()) {
            if (valor && valor->CanFocus()) {
                valor->SetFocus();
                VerificaImpostoEntradaAutomatico();
                return;
            }
        } else if (usuario) {
            Recalculo r;
            r.valorIss = true;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERADO_VALOR_PIS_NFE1") ||
               campo == QLatin1String("LIBERADO_VALOR_COFINS_NFE1")) {
        ui::DBCheckBox* pis = chkLiberadoPIS;
        ui::DBCheckBox* cofins = chkLiberadoCOFINS;
        // PIS and COFINS share one situation code and one check, so both flags are stored from
        // their boxes whichever of the two was clicked.
        Marca(MainTable, QStringLiteral("LIBERADO_VALOR_PIS_NFE1"), pis && pis->Checked());
        Marca(MainTable, QStringLiteral("LIBERADO_VALOR_COFINS_NFE1"), cofins && cofins->Checked());
        ui::Control* valorPis = DBEdit56;
        ui::Control* valorCofins = DBEdit57;
        // A missing code takes both releases back, not just the one clicked.
        if (pisCofins.isEmpty()) {
            Desmarca(pis);
            Desmarca(cofins);
            Marca(MainTable, QStringLiteral("LIBERADO_VALOR_PIS_NFE1"), false);
            Marca(MainTable, QStringLiteral("LIBERADO_VALOR_COFINS_NFE1"), false);
            Bloqueia(valorPis);
            Bloqueia(valorCofins);
            return;
        }
        Libera(valorPis);
        Libera(valorCofins);
        if (!CstConferidoNaSaida)
            ValidaCSTPisCofinsEntrada(pisCofins, false, DBEdit53, valorPis, DBEdit54, valorCofins, pis, cofins);
        const bool ehPis = campo == QLatin1String("LIBERADO_VALOR_PIS_NFE1");
        if (box->Checked()) {
            Foca(ehPis ? valorPis : valorCofins);
        } else if (usuario) {
            Recalculo r;
            // Only the tax whose box was unticked is computed again, so an amount typed for the
            // other one stays.
            r.valorPis = ehPis;
            r.valorCofins = !ehPis;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERA_VALOR_DESONERACAO1")) {
        Marca(MainTable, campo, marcado);
        ui::Control* valor = Edt_ValorDesoneracao;
        AparenciaLiberacao(valor, marcado);
        if (icms.isEmpty()) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(valor);
            return;
        }
        Libera(valor);
        if (marcado) {
            Foca(valor);
        } else if (usuario) {
            Recalculo r;
            r.valorDesoneracao = true;
            recalcula(r);
        }
        // Set last so that it prevails over the unlock above: the edit is enabled and open only
        // while the box is still ticked, and otherwise disabled, read-only and grey.
        if (valor) {
            valor->SetEnabled(box->Checked());
            AparenciaLiberacao(valor, box->Checked());
        }
    }
    VerificaImpostoEntradaAutomatico();
}

// filled in by its own topic; neutral answer until then


