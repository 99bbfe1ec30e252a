// The credit flags of the "Estoque" group, the category's credit switches and the release boxes that let
// the clerk type a tax base or amount instead of having it computed.

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// Released: light yellow with black text; locked: button face with grey text.
constexpr ui::TColor kCorLiberado = ui::TColor(0x00AEFFFF);
constexpr ui::TColor kFonteBloqueada = ui::clGray;

// Read-only state and colours change together here, so the clerk sees from the colour whether the
// field takes typing. A null control is ignored, because callers pass the result of a lookup by
// name.
void AparenciaLiberacao(ui::Control* edit, bool liberado) {
    if (!edit) return;
    edit->SetReadOnly(!liberado);
    edit->SetColor(liberado ? kCorLiberado : ui::clBtnFace);
    edit->SetFontColor(liberado ? ui::clBlack : kFonteBloqueada);
}

// Gives the same result as AparenciaLiberacao with false. The click handler uses it where it
// refuses a release.
void Bloqueia(ui::Control* edit) {
    if (!edit) return;
    edit->SetReadOnly(true);
    edit->SetColor(ui::clBtnFace);
    edit->SetFontColor(kFonteBloqueada);
}

// Lifts the read-only state and leaves the colours as they were, unlike AparenciaLiberacao.
void Libera(ui::Control* edit) {
    if (edit) edit->SetReadOnly(false);
}

// A control that cannot take the focus at the moment is skipped and the focus stays where it is.
void Foca(ui::Control* edit) {
    if (edit && edit->CanFocus()) edit->SetFocus();
}

// A null query, a missing column and a value made of blanks all come back empty, so the isEmpty
// tests on the situation codes below treat them alike as "no code".
QString Texto(const data::Query* q, const char* campo) {
    const data::Field* f = q ? q->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Null and missing columns read as 0, which lets the ISS branch test "not filled in" and "zero"
// with one comparison.
double Numero(const data::Query* q, const char* campo) {
    const data::Field* f = q ? q->FindField(QLatin1String(campo)) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Stores 1 or 0 in the current row. A column that the query leaves out is passed over silently. It
// does not check the dataset state, so callers first make sure that the row is in edit or insert.
void Marca(data::Query* q, const QString& campo, bool marcado) {
    data::Field* f = q ? q->FindField(campo) : nullptr;
    if (f) f->SetValue(marcado ? 1 : 0);
}

// The box is unchecked by code (which runs its click handler).
void Desmarca(ui::DBCheckBox* box) {
    // The test on Checked is what ends the recursion: the click handler calls this on its own box,
    // the nested click finds the box already unchecked and goes no deeper.
    if (box && box->Checked()) box->SetChecked(false);
}

// The register's current note, or null when the register screen does not exist, its query is
// closed or it has no rows. The pointer refers to the register's own dataset, so it must not be
// kept beyond the call or freed.
const data::Query* NotaAtual() {
    if (!F_Nota_Entrada_Novo) return nullptr;
    const data::Query& q = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    return q.Active() && !q.IsEmpty() ? &q : nullptr;
}

// Both values stay 0 when the category has no row, the same answer as a category with neither
// switch set.
struct CategoriaImposto {
    double transferencia = 0;
    double regimeEspecial = 0;
};

// Runs one query per call. With no current note the caller passes a null category; in SQL an
// equality with null matches no row, so the result is the all-zero default.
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

// Connects the boxes to their handlers by control name. The controls must exist by then: a name
// that is not found is skipped without an error, and that box would then change without running
// its handler.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaCreditos() {
    auto liga = [this](const char* nome, void (TF_Nota_Entrada_Detalhe_Item_Novo::*handler)(ui::Component&)) {
        // The inner lambda copies the member pointer and the screen pointer, since it runs long
        // after this method has returned.
        if (auto* c = Find<ui::Control>(QLatin1String(nome)))
            c->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
    };
    liga("cbIcms", &TF_Nota_Entrada_Detalhe_Item_Novo::cbIcmsClick);
    liga("cbIpi", &TF_Nota_Entrada_Detalhe_Item_Novo::cbIpiClick);
    liga("cbPis", &TF_Nota_Entrada_Detalhe_Item_Novo::cbPisClick);
    liga("cbCofins", &TF_Nota_Entrada_Detalhe_Item_Novo::cbCofinsClick);
    // These seven boxes share one handler, which tells them apart by the column each is bound to,
    // not by the control name.
    for (const char* box : {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadaValorDesoneracao", "chkLiberadoIPI",
                            "chkLiberadoPIS", "chkLiberadoCOFINS", "chkLiberadoISS"})
        liga(box, &TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick);
}

namespace {

// Common body of the four credit clicks. The flag is written to the row before Valor_Unitario
// runs, so that whatever is derived from the row there already meets the new value. Outside edit
// or insert nothing happens, so a box that changes while the user just browses rows does not touch
// the data.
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

// Both results are zeroed first, so the early returns for no current note or an unknown category
// leave 0 and 0 rather than the caller's old values. A null switch in the table also becomes 0,
// through nvl.
void TF_Nota_Entrada_Detalhe_Item_Novo::LeCreditoCategoria(int& CreditaICMS, int& CreditaIPI) {
    CreditaICMS = 0;
    CreditaIPI = 0;
    const data::Query* nota = NotaAtual();
    if (!nota) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral(" select nvl(credita_ipi,0)credita_ipi,nvl(credita_icms,0)credita_icms "
                       " from velda_mat.categoria_nota_entrada where sequencial_categoria_nota_ent = :categoria"));
    q.ParamByName(QStringLiteral("categoria"))
        ->SetValue(nota->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    q.Open();
    if (q.IsEmpty()) return;
    CreditaICMS = q.FieldByName(QStringLiteral("CREDITA_ICMS"))->AsInteger();
    CreditaIPI = q.FieldByName(QStringLiteral("CREDITA_IPI"))->AsInteger();
}

// Shared click of the release boxes. The column bound to the box picks the branch. The branch
// stores the flag, opens or locks the amount field and, when the user takes a release back, asks
// verifica_situacao to redo the value that had been typed. Unchecking a box by code re-enters this
// method, so each branch has to cope with a nested call.
void TF_Nota_Entrada_Detalhe_Item_Novo::chkLiberadoICMSClick(ui::Component& Sender) {
    if (!detalhe::EmEdicao(MainTable)) return;
    auto* box = dynamic_cast<ui::DBCheckBox*>(&Sender);
    const QString campo = box ? box->DataField().toUpper() : QString();
    const bool marcado = box && box->Checked();
    // True when the clicked box itself holds the focus, that is, when the user clicked it. A box
    // unchecked by code runs the same handler without the focus, so it asks for no recomputation
    // of its own. The value has to be taken here, before a branch moves the focus to an edit
    // field.
    const bool usuario = ActiveControl() == &Sender;
    const QString icms = Texto(MainTable, "CODIGO_SITUACAO_TRIBUTARIA");
    const QString ipi = Texto(MainTable, "SITUACAO_TRIBUTARIA_IPI");
    const QString pisCofins = Texto(MainTable, "SITUACAO_TRIBUTARIA_PIS");
    auto edit = [this](const char* nome) { return Find<ui::Control>(QLatin1String(nome)); };
    auto caixa = [this](const char* nome) { return Find<ui::DBCheckBox>(QLatin1String(nome)); };
    // Only the flags named are set.
    struct Recalculo {
        // Named flags in place of ten positional booleans, where two swapped arguments would
        // compile unnoticed. All start false, so a branch switches on just what it wants redone.
        bool base = false, valor = false, baseIpi = false, valorIpi = false, basePisCofins = false, baseIss = false,
             valorPis = false, valorCofins = false, valorIss = false, valorDesoneracao = false;
    };
    // Passes on the situation codes as they were read at the start of the click, together with the
    // chosen flags.
    auto recalcula = [&](const Recalculo& r) {
        verifica_situacao(icms, ipi, pisCofins, false, r.base, r.valor, r.baseIpi, r.valorIpi, r.basePisCofins,
                          r.baseIss, r.valorPis, r.valorCofins, r.valorIss, r.valorDesoneracao);
    };

    if (campo == QLatin1String("TRIBUTACAO_ALTERADA_MANUAL")) {
        Marca(MainTable, campo, marcado);
        ui::Control* base = edit("DBEdit43");
        AparenciaLiberacao(base, marcado);
        if (marcado) Foca(base);
        if (usuario) {
            // A typed amount belongs to the former base, so its release is withdrawn. This runs
            // the handler again for the ICMS amount box, which stores 0 in its own column; the
            // focus is not on that box, so the one request for recomputation is the one made
            // below.
            Desmarca(caixa("chkLiberadoICMS"));
            Recalculo r;
            // The amount is asked for in both cases, the rest just when the release is withdrawn.
            // Checking the box gives "atualiza_valor_imposto" alone, so the base about to be typed
            // is kept. Unchecking it adds atualiza_base, atualiza_base_pis_cofins,
            // atualiza_valor_pis and atualiza_valor_cofins, since the PIS/COFINS base is redone
            // along with the ICMS one.
            r.valor = true;
            r.base = r.basePisCofins = r.valorPis = r.valorCofins = !marcado;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERADO_VALOR_ICMS_NFE1")) {
        Marca(MainTable, campo, marcado);
        ui::Control* valor = edit("DBEdit44");
        // Without an ICMS situation code the release is refused. Desmarca re-enters the handler,
        // which stores 0 and locks the field; the two calls after it put the same state in place
        // even when the box was already unchecked and no nested click ran.
        if (icms.isEmpty()) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(valor);
            return;
        }
        Libera(valor);
        const data::Query* nota = NotaAtual();
        // Without a current note the category is a null value: LeCategoriaImposto then gives zeros
        // and the text passed below is empty.
        const QVariant categoria =
            nota ? nota->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value() : QVariant();
        const CategoriaImposto c = LeCategoriaImposto(categoria);
        ValidaCSTICMSEntrada(icms, false, edit("DBEdit4"), c.transferencia, valor, box, categoria.toString(),
                             c.regimeEspecial);
        // The box was handed to the validation above, so its state is read again here instead of
        // relying on marcado, which dates from the start of the click.
        if (box->Checked()) {
            Foca(valor);
        } else if (usuario) {
            // The base is not requested: this release covers the amount, and a base typed under
            // its own release must survive.
            Recalculo r;
            r.valor = true;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERADO_VALOR_IPI_NFE1")) {
        Marca(MainTable, campo, marcado);
        if (ipi.isEmpty()) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(edit("DBEdit5"));
            return;
        }
        Libera(edit("DBEdit5"));
        ui::Control* valor = edit("DBEdit48");
        ValidaCSTIPIEntrada(ipi, false, edit("DBEdit5"), valor, box);
        if (box->Checked()) {
            // The early return does not skip the closing check, it makes the call itself. When the
            // field cannot take the focus, control falls through to the same call at the end of
            // the method, so it runs once on either path.
            if (valor && valor->CanFocus()) {
                valor->SetFocus();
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
        ui::Control* valor = edit("DBEdit60");
        // An ISS amount may be typed only over a positive base and a positive rate. With a base of
        // 200 and a rate of 0 or null, the box is unchecked again, 0 is stored and the field is
        // locked.
        if (Numero(MainTable, "BASE_CALCULO_ISS") <= 0 || Numero(MainTable, "ALIQUOTA_ISS") <= 0) {
            Desmarca(box);
            Marca(MainTable, campo, false);
            Bloqueia(valor);
            return;
        }
        Libera(valor);
        HabilitaEdicaoPorValores(edit("DBEdit58"), edit("DBEdit59"), valor, box);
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
        // PIS and COFINS share one situation code, so a click on either box stores the state of
        // both and validates both. A box that was not found counts as unchecked.
        ui::DBCheckBox* pis = caixa("chkLiberadoPIS");
        ui::DBCheckBox* cofins = caixa("chkLiberadoCOFINS");
        Marca(MainTable, QStringLiteral("LIBERADO_VALOR_PIS_NFE1"), pis && pis->Checked());
        Marca(MainTable, QStringLiteral("LIBERADO_VALOR_COFINS_NFE1"), cofins && cofins->Checked());
        ui::Control* valorPis = edit("DBEdit56");
        ui::Control* valorCofins = edit("DBEdit57");
        if (pisCofins.isEmpty()) {
            // With both boxes checked this nests twice: unchecking PIS runs the handler for PIS,
            // which unchecks COFINS, which runs it for COFINS. That innermost call finds both
            // unchecked, stores the zeros, locks both fields and returns; the outer calls then
            // repeat harmless writes of the same values.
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
        ValidaCSTPisCofinsEntrada(pisCofins, false, edit("DBEdit53"), valorPis, edit("DBEdit54"), valorCofins, pis,
                                  cofins);
        // Though both taxes were validated, just the clicked one gets the focus or the
        // recomputation. Unchecking COFINS asks for atualiza_valor_cofins and leaves the PIS
        // amount alone.
        const bool ehPis = campo == QLatin1String("LIBERADO_VALOR_PIS_NFE1");
        if (box->Checked()) {
            Foca(ehPis ? valorPis : valorCofins);
        } else if (usuario) {
            Recalculo r;
            r.valorPis = ehPis;
            r.valorCofins = !ehPis;
            recalcula(r);
        }
    } else if (campo == QLatin1String("LIBERA_VALOR_DESONERACAO1")) {
        Marca(MainTable, campo, marcado);
        ui::Control* valor = edit("Edt_ValorDesoneracao");
        AparenciaLiberacao(valor, marcado);
        // The exemption amount depends on the ICMS situation code, so an empty code refuses this
        // release as it does the ICMS amount.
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
        // Libera above made the field writable whatever the box says. This last step brings it
        // back in line with the box: unchecked means disabled, read-only and grey.
        if (valor) {
            valor->SetEnabled(box->Checked());
            AparenciaLiberacao(valor, box->Checked());
        }
    }
    // Reached by the branches that ran to their end. The refusals for a missing code, base or rate
    // have returned before this point.
    VerificaImpostoEntradaAutomatico();
}

namespace {

// One entry of the tax pages: 'E' edit, 'C' check box (1/0), 'L' list, 'B' button, 'T' text, 'G' starts a
// group box on the page (caption) whose entries follow until the next group.
struct Entrada {
    // Selects the control class in the switch of CriaCreditos. A letter without a case there would
    // still use up a cell but create nothing.
    char tipo;
    // The name under which LigaCreditos and the click handler look the control up. Renaming an
    // entry here without changing those lookups fails silently, because they tolerate a control
    // that is not found.
    const char* nome;
    // Column of the item row. It is null for 'B' and 'G', whose cases never bind to the data
    // source.
    const char* campo;
    const char* rotulo;
};

struct Pagina {
    const char* nome;
    const char* titulo;
    // An initializer_list refers to its elements and does not own them. They live as long as the
    // local table in CriaCreditos, so a Pagina must not be copied out and used after that method
    // returns.
    std::initializer_list<Entrada> entradas;
};

}  // namespace

// Builds the stock credit boxes and the tax pages from two tables, binding the data-aware controls
// to DS_Item so that they follow the current item row. PageControl1 must already exist, since it
// is used without a test and becomes the parent of the pages.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaCreditos() {
    // One known control stands for the whole set: if cbIcms exists, the rest is taken as created
    // and a second call changes nothing.
    if (Find<ui::Control>(QStringLiteral("cbIcms"))) return;
    SetClientWidth(780);
    SetClientHeight(580);
    PageControl1->SetHeight(470);

    auto* estoque = new ui::GroupBox(this, QStringLiteral("gbEstoque"), this);
    estoque->SetCaption(QStringLiteral("Estoque"));
    estoque->SetBounds(170, 44, 560, 56);
    const Entrada caixas[] = {{'C', "cbIcms", "CREDITA_ICMS", "ICMS (-)"},
                              {'C', "CBICMSST", "CREDITA_ICMS_ST", "ICMS ST (+)"},
                              {'C', "cbIpi", "CREDITA_IPI", "IPI (-)"},
                              {'C', "cbPis", "CREDITA_PIS", "PIS (-)"},
                              {'C', "cbCofins", "CREDITA_COFINS", "COFINS (-)"}};
    // Five boxes, each 100 wide in steps of 108, start at 10, 118, 226, 334 and 442. The last ends
    // at 542, inside the 560 of the group; a sixth would need a wider group.
    int x = 10;
    for (const Entrada& c : caixas) {
        auto* box = new ui::DBCheckBox(this, QLatin1String(c.nome), estoque);
        box->SetCaption(QString::fromUtf8(c.rotulo));
        // The texts "1" and "0" match the numbers that Marca writes, so the bound box and the
        // click handlers agree on the stored value.
        box->SetValueChecked(QStringLiteral("1"));
        box->SetValueUnchecked(QStringLiteral("0"));
        box->Bind(&DS_Item, QLatin1String(c.campo));
        box->SetBounds(x, 26, 100, 17);
        x += 108;
    }

    // The order of entries is the layout: cells fill from left to right, three to a row. The IVA
    // page binds its code, rate, base and amount to the same columns as the ICMS page, so a change
    // on one page is a change to the other's data.
    const Pagina paginas[] = {
        {"TS_Icms", "ICMS",
         {{'E', "DBEdit20", "CODIGO_SITUACAO_TRIBUTARIA", "CST"},
          {'E', "DBEdit4", "ICMS", "Alíquota"},
          {'E', "DBEdit43", "BASE_CALCULO_ICMS", "Base Cálculo"},
          {'C', "chkLiberadaBaseICMS", "TRIBUTACAO_ALTERADA_MANUAL", "Alterar o valor da base de cálculo"},
          {'E', "DBEdit44", "VALOR_ICMS_NFE", "Valor ICMS"},
          {'C', "chkLiberadoICMS", "LIBERADO_VALOR_ICMS_NFE1", "Alterar o valor do imposto"},
          {'E', "Edt_ValorDesoneracao", "VALOR_DESONERACAO", "Valor Desoneração"},
          {'C', "chkLiberadaValorDesoneracao", "LIBERA_VALOR_DESONERACAO1", "Alterar o valor da Desoneração"},
          {'E', "edtIcmsDiferido", "ICMS_DIFERIDO", "ICMS Diferido"},
          {'E', "Edt_ValorIcmsDestacadoNfe", "VALOR_ICMS_DESTACADO_NFE", "ICMS Destacado Nota"},
          {'C', "ckbBaseICMSPauta", "MODALIDADE_ICMS", "Base ICMS Calculada com Pauta"},
          {'G', "GPObsIcms", nullptr, "Observação dos Livros"},
          {'C', "dbCheckImprimeObsLivros", "IMPRIME_OBS_LIVROS", "Imprime na OBS. dos Livros"},
          {'E', "DBEditCSTOBS", "IMPRIME_OBS_CST_ICMS_NOTA", "CST Nota"},
          {'B', "b_cst_obsicms", nullptr, "..."},
          {'T', "DBText20ObsCst", "DESC_CST_OBS_ICMS", ""},
          {'E', "DBEditObsAliq", "IMPRIME_OBS_ALIQUOTA_ICMS", "Alíquota"},
          {'E', "DBEditObsAliqRed", "IMPRIME_OBS_ALIQUOTA_REDUCAO", "Alíquota Redução"},
          {'E', "DBEditObsBase", "IMPRIME_OBS_BASE_CALCULO_ICMS", "Base Cálculo"},
          {'E', "DBEditObsValor", "IMPRIME_OBS_VALOR_ICMS", "Valor"}}},
        {"TS_IcmsSt", "ICMS ST",
         {{'G', "gbAproveitamentoICMSST", nullptr, "Aproveitamento de Crédito"},
          {'E', "DbEdtBaseCalculoAproveitamentoICMSST", "BASE_CALCULO_ICMS_ST", "Base Cálculo"},
          {'E', "DbEdtAliquotaAproveitamentoICMSST", "ALIQUOTA_ICMS_ST", "Alíquota %"},
          {'E', "DbEdtAliquotaRedAproveitamentoICMSST", "ALIQUOTA_REDUCAO_ICMS_ST", "Redução %"},
          {'E', "DbEdtValorAproveitamentoICMSST", "VALOR_ICMS_ST", "Valor"},
          {'G', "gbSAproveitamentoICMSST", nullptr, "Sem Aproveitamento de Crédito"},
          {'L', "DBLCBFormatoICMSST", "FORMATO_ICMS_ST_RETIDO", "Formato"},
          {'E', "DbEdtBaseCalculoSAproveitamentoICMSST", "BASE_CALCULO_ICMS_ST_RETIDO", "Base Cálculo"},
          {'E', "DbEdtAliquotaSAproveitamentoICMSST", "ALIQUOTA_ICMS_ST_RETIDO", "Alíquota %"},
          {'E', "DbEdtAliquotaRedSAproveitamentoICMSST", "ALIQUOTA_RED_ICMS_ST_RETIDO", "Redução %"},
          {'E', "DbEdtValorSAproveitamentoICMSST", "VALOR_ICMS_ST_RETIDO", "Valor"},
          {'C', "ckbBaseICMSSTPauta", "MODALIDADE_ICMS_ST", "Base ICMS ST Calculada com Pauta"}}},
        {"TS_Ipi", "IPI",
         {{'E', "DBEdit38", "SITUACAO_TRIBUTARIA_IPI", "CST IPI"},
          {'E', "DBEdit5", "IPI", "Alíquota"},
          {'E', "DBEdit47", "BASE_CALCULO_IPI", "Base Cálculo"},
          {'E', "DBEdit48", "VALOR_IPI_NFE", "Valor IPI"},
          {'C', "chkLiberadoIPI", "LIBERADO_VALOR_IPI_NFE1", "Alterar o valor do imposto"}}},
        {"TS_PisCofins", "PIS/COFINS",
         {{'E', "DBEdit51", "SITUACAO_TRIBUTARIA_PIS", "CST PIS/COFINS"},
          {'E', "DBEdit52", "BASE_CALCULO_PIS", "Base PIS"},
          {'E', "DBEdit53", "ALIQUOTA_PERCENTUAL_PIS", "Alíquota PIS"},
          {'E', "DBEdit56", "VALOR_PIS_NFE", "Valor PIS"},
          {'C', "chkLiberadoPIS", "LIBERADO_VALOR_PIS_NFE1", "Alterar o valor do imposto"},
          {'E', "Edt_BaseCalculoCofins", "BASE_CALCULO_COFINS", "Base COFINS"},
          {'E', "DBEdit54", "ALIQUOTA_PERCENTUAL_COFINS", "Alíquota COFINS"},
          {'E', "DBEdit57", "VALOR_COFINS_NFE", "Valor COFINS"},
          {'C', "chkLiberadoCOFINS", "LIBERADO_VALOR_COFINS_NFE1", "Alterar o valor do imposto"}}},
        {"TS_Iss", "ISS",
         {{'E', "DBEdit58", "BASE_CALCULO_ISS", "Base Cálculo"},
          {'E', "DBEdit59", "ALIQUOTA_ISS", "Alíquota"},
          {'E', "DBEdit60", "VALOR_ISS", "Valor ISS"},
          {'C', "chkLiberadoISS", "LIBERADO_VALOR_ISS1", "Alterar o valor do imposto"}}},
        {"TS_Iva", "IVA",
         {{'E', "DBEditRubro", "CODIGO_SITUACAO_TRIBUTARIA", "Rubro"},
          {'B', "B_Rubro", nullptr, "..."},
          {'T', "DBTextRubro", "DESCRICAO_SITUACAO_TRIBUTARIA", ""},
          {'E', "DBEditAliquotaIVA", "ICMS", "Alíquota"},
          {'E', "DBEditBaseIVA", "BASE_CALCULO_ICMS", "Base Cálculo"},
          {'E', "DBEditImpostoIVA", "VALOR_ICMS_NFE", "Valor Imposto"},
          {'E', "DBEditInciso", "IVA_INCISO", "Inciso"},
          {'E', "DBEditCasilla", "IVA_CAIXA", "Casilla"}}},
    };
    // Three columns of 245 plus the left margin of 8 take 743, which fits the client width of 780
    // set above.
    constexpr int kColuna = 245, kLinha = 46, kColunas = 3;
    for (const Pagina& p : paginas) {
        auto* aba = new ui::TabSheet(this, QLatin1String(p.nome), PageControl1);
        aba->SetCaption(QString::fromUtf8(p.titulo));
        ui::Control* pai = aba;
        // celula counts the cells used in the current parent, which is the page or the open group.
        // topo is the height on the page at which the next loose row or group starts.
        int celula = 0, topo = 8, esquerda = 8, linhasGrupo = 0;
        ui::GroupBox* grupo = nullptr;
        // Ends the open group: fits its height to its rows, moves topo below it and returns to
        // placing on the page. The division rounds up: the 8 entries of GPObsIcms give (8 + 2) / 3
        // = 3 rows and a height of 24 + 3 * 46 = 162. With no group open it does nothing.
        auto fechaGrupo = [&] {
            if (!grupo) return;
            linhasGrupo = (celula + kColunas - 1) / kColunas;
            grupo->SetHeight(24 + linhasGrupo * kLinha);
            topo = grupo->Top() + grupo->Height() + 8;
            grupo = nullptr;
            pai = aba;
            celula = 0;
            esquerda = 8;
        };
        for (const Entrada& e : p.entradas) {
            if (e.tipo == 'G') {
                fechaGrupo();
                // Makes room for the loose cells placed before a group. fechaGrupo has just reset
                // celula if a group was open, so this counts only cells lying directly on the
                // page. On the ICMS page 11 entries take 4 rows, and the group starts at 8 + 4 *
                // 46 = 192.
                if (celula) topo += ((celula + kColunas - 1) / kColunas) * kLinha;
                celula = 0;
                grupo = new ui::GroupBox(this, QLatin1String(e.nome), aba);
                grupo->SetCaption(QString::fromUtf8(e.rotulo));
                // The height of 60 is provisional; fechaGrupo replaces it once the number of
                // entries is known.
                grupo->SetBounds(8, topo, kColunas * kColuna + 8, 60);
                pai = grupo;
                esquerda = 8;
                continue;
            }
            // Positions are relative to the parent: inside a group the rows start at 20, below the
            // caption, and on the page they start at topo. The fourth entry of the ICMS page has
            // celula 3, so it goes to column 0, row 1, at x 8 and y 8 + 46 = 54.
            const int base = grupo ? 20 : topo;
            const int cx = esquerda + (celula % kColunas) * kColuna;
            const int cy = base + (celula / kColunas) * kLinha;
            ++celula;
            const QString nome = QLatin1String(e.nome);
            switch (e.tipo) {
                case 'E': {
                    auto* l = new ui::Label(this, QStringLiteral("lbl") + nome, pai);
                    l->SetCaption(QString::fromUtf8(e.rotulo));
                    l->SetBounds(cx, cy, kColuna - 10, 15);
                    // The edit sits 16 below its label in the same cell; label and field together
                    // take 37 of the 46 a row offers.
                    auto* edit = new ui::DBEdit(this, nome, pai);
                    edit->Bind(&DS_Item, QLatin1String(e.campo));
                    edit->SetBounds(cx, cy + 16, kColuna - 14, 21);
                    break;
                }
                case 'C': {
                    auto* box = new ui::DBCheckBox(this, nome, pai);
                    box->SetCaption(QString::fromUtf8(e.rotulo));
                    box->SetValueChecked(QStringLiteral("1"));
                    box->SetValueUnchecked(QStringLiteral("0"));
                    box->Bind(&DS_Item, QLatin1String(e.campo));
                    // Check boxes carry their own caption and have no label above, so they are
                    // lowered by 18 to line up with the edits beside them.
                    box->SetBounds(cx, cy + 18, kColuna - 6, 17);
                    break;
                }
                case 'L': {
                    auto* l = new ui::Label(this, QStringLiteral("lbl") + nome, pai);
                    l->SetCaption(QString::fromUtf8(e.rotulo));
                    l->SetBounds(cx, cy, kColuna - 10, 15);
                    auto* lista = new ui::DBLookupComboBox(this, nome, pai);
                    lista->Bind(&DS_Item, QLatin1String(e.campo));
                    lista->SetBounds(cx, cy + 16, kColuna - 14, 21);
                    break;
                }
                case 'B': {
                    auto* b = new ui::Button(this, nome, pai);
                    b->SetCaption(QString::fromUtf8(e.rotulo));
                    b->SetBounds(cx, cy + 16, 30, 21);
                    break;
                }
                case 'T': {
                    auto* t = new ui::DBText(this, nome, pai);
                    t->Bind(&DS_Item, QLatin1String(e.campo));
                    t->SetBounds(cx, cy + 18, kColuna - 10, 15);
                    break;
                }
            }
        }
        // Closes a group that runs to the end of the page. Without this call it would keep the
        // provisional height of 60, and its second row, which starts at 66, would be cut off.
        fechaGrupo();
    }
    // The list-price bases are shown, never typed.
    for (const char* nome : {"ckbBaseICMSPauta", "ckbBaseICMSSTPauta"})
        Find<ui::DBCheckBox>(QLatin1String(nome))->SetReadOnly(true);
}

// filled in by its own topic; neutral answer until then
void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const QString&, const QString&, const QString&, bool, bool atualiza_base, bool atualiza_valor_imposto,
    bool atualiza_base_ipi, bool atualiza_valor_ipi, bool atualiza_base_pis_cofins, bool atualiza_base_iss,
    bool atualiza_valor_pis, bool atualiza_valor_cofins, bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    QStringList chaves;
    // Pairs each flag with its name in parameter order. A flag added to the signature needs an
    // entry here too, or it will not show in Chamadas.
    const std::pair<bool, const char*> nomes[] = {{atualiza_base, "atualiza_base"},
                                                  {atualiza_valor_imposto, "atualiza_valor_imposto"},
                                                  {atualiza_base_ipi, "atualiza_base_ipi"},
                                                  {atualiza_valor_ipi, "atualiza_valor_ipi"},
                                                  {atualiza_base_pis_cofins, "atualiza_base_pis_cofins"},
                                                  {atualiza_base_iss, "atualiza_base_iss"},
                                                  {atualiza_valor_pis, "atualiza_valor_pis"},
                                                  {atualiza_valor_cofins, "atualiza_valor_cofins"},
                                                  {atualiza_valor_iss, "atualiza_valor_iss"},
                                                  {atualiza_valor_desoneracao, "atualiza_valor_desoneracao"}};
    for (const auto& [ligado, nome] : nomes)
        if (ligado) chaves << QLatin1String(nome);
    // Adds one line per call with the names of the flags that are set: withdrawing the IPI release
    // gives "verifica_situacao atualiza_valor_ipi". With no flag set, trimmed removes the trailing
    // blank and leaves "verifica_situacao". The situation codes are not recorded.
    Chamadas << (QStringLiteral("verifica_situacao ") + chaves.join(QLatin1Char(' '))).trimmed();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico() {}

void TF_Nota_Entrada_Detalhe_Item_Novo::Valor_Total(ui::Component&) {}
