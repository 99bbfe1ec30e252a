// TF_Nota_Entrada_Detalhe_Item_Novo: quantities, the purchase unit and its conversion, the item discount
// coupled with the note's discount, the quantity in the product's taxable unit, and the colours of the
// material lookup.

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;

// Asks the database for the factor that turns the purchase unit into the stock unit of this
// material, multiplies the typed quantity by it and keeps the result in both Qtde_Conv and
// QUANTIDADE_UND. With 3 in QUANTIDADE_CONVERSAO and a factor of 12, both become 36. MainTable is
// dereferenced without a test, so the caller must have checked it, as DBEdit13Exit does.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaQuantidadeEstoque() {
    data::Query& i = *MainTable;
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "select velda_mat.f_fator_conversao_compra(:cod_material,:unidade) FATOR_CONVERSAO from dual"));
    q.ParamByName(QStringLiteral("cod_material"))
        ->SetAsInteger(i.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsInteger());
    q.ParamByName(QStringLiteral("unidade"))
        ->SetAsString(i.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString());
    q.Open();
    Qtde_Conv = Numero(i, "QUANTIDADE_CONVERSAO") * Numero(q, "FATOR_CONVERSAO");
    i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(Qtde_Conv);
}

// Adds this item's discount to those of the note's other items and opens or closes the note's own
// discount entry by the result. If the others hold 10.00 and 5.00 and this item has 2.50, the
// total is 17.50 and DBEdit8 is disabled. Returns false, with nothing changed, when either note
// form is absent.
bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada, double desconto_item,
                                                                 const QString& gravar_valor) {
    if (!F_Nota_Entrada_Detalhe_Novo || !F_Nota_Entrada_Novo) return false;
    data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    // The sum runs on the note's own connection when it has one, so it is read through the same
    // session as the note.
    data::Query q(nota.GetDatabase() ? nota.GetDatabase() : &Data_Base());
    // The item being edited is left out of the sum because its current discount arrives as a
    // parameter, which may differ from the stored one. A sequence of 0 stands for an item without
    // a stored row, and then every row of the note counts.
    q.SQL().SetText(QStringLiteral(
        "SELECT SUM(coalesce(i.valor_desconto_item,0)) desconto\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA i\n"
        " WHERE i.sequencial_nota_entrada = :sequencial_nota_entrada\n"
        "   AND ((i.sequencial_item_entrada <> :sequencial_item_entrada) OR (:sequencial_item_entrada = 0))"));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsFloat(sequencial_item_entrada);
    q.Open();
    const double total = hostdb::decimal::add(Numero(q, "DESCONTO"), desconto_item);
    // Cents decide: a sum of item discounts that cancels out leaves the note's own discount free.
    const bool livre = ComparaDecimais(2, total, 0) == 0;
    ui::DBEdit* descontoNota = F_Nota_Entrada_Detalhe_Novo->DBEdit8;
    descontoNota->SetEnabled(livre);
    descontoNota->SetColor(livre ? ui::clWindow : ui::clMenu);
    // With "S" the total also goes into the note's DESCONTOS. With another value, just the state
    // and colour of the entry change.
    if (gravar_valor == QLatin1String("S")) {
        data::Field* descontos = descontoNota->Field();
        if (!descontos) descontos = nota.FieldByName(QStringLiteral("DESCONTOS"));
        data::Dataset* dono = descontos->DataSet();
        // The note's dataset must be in edit or insert state before its field is written. One that
        // is already there is left alone, so a pending edit goes on.
        if (dono && dono->State() != data::dsEdit && dono->State() != data::dsInsert) dono->Edit();
        descontos->SetAsFloat(total);
    }
    return true;
}

// Converts QUANTIDADE_UND from the item's unit to the taxable unit of the material's product. 1500
// KG becomes 1.5 for TON, and 2 KG becomes 2000 for G. A pair of units without a rule here returns
// the quantity unchanged.
double TF_Nota_Entrada_Detalhe_Item_Novo::quantidadeTributavel(double codigo_material) {
    data::Query& i = *MainTable;
    // Upper case lets a unit stored as "kg" match the literals below.
    const QString U = i.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString().toUpper();
    double produto = 0;
    {
        data::Query p(&Data_Base());
        p.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO WHERE CODIGO_MATERIAL = "
                                       ":codigo_material ORDER BY SEQUENCIAL_PRODUTO"));
        p.ParamByName(QStringLiteral("codigo_material"))->SetAsFloat(codigo_material);
        p.Open();
        // A material may have several products: the ordering makes the one with the lowest
        // sequence decide. Without a product, 0 goes on to UnidadeTributavelProduto.
        if (!p.IsEmpty()) produto = Numero(p, "SEQUENCIAL_PRODUTO");
    }
    const QString T = UnidadeTributavelProduto(produto);
    const double Q = Numero(i, "QUANTIDADE_UND");
    // Equal units: the stock quantity already is the taxable quantity.
    if (U == T) return Q;
    // In these three unit pairs a zero or negative quantity gives 0, while the equal-unit and
    // fallback returns pass it on as it is.
    if (T == QLatin1String("TON") && U == QLatin1String("KG")) return Q > 0 ? Q / 1000 : 0;
    if (T == QLatin1String("G") && U == QLatin1String("KG")) return Q > 0 ? Q * 1000 : 0;
    if (T == QLatin1String("KG") && U == QLatin1String("MC")) return Q > 0 ? Q : 0;
    return Q;
}

// White goes to the selected row while the grid has focus, and it wins over red. A blocked row
// that is selected in an unfocused grid is therefore still drawn red, and other rows keep the font
// colour they came with.
void TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(ui::DBGridDrawArgs& args) {
    const bool focado = args.Column && args.Column->Grid() && args.Column->Grid()->Focused();
    if ((args.State & ui::gdSelected) && focado)
        args.Canvas.Font.Color = ui::clWhite;
    else if (args.FieldValue(QStringLiteral("Situação")).toString() == QLatin1String("Bloqueado"))
        args.Canvas.Font.Color = ui::clRed;
}

namespace {

// An exit acts only on an edit the clerk may change.
bool Editavel(const ui::Control* c) {
    // A missing control counts as not editable, so the exit handlers can test and return in one
    // step.
    return c && c->Enabled() && !c->ReadOnly();
}

// A missing box reads as not ticked, which the exits below treat as a value that may be
// recomputed.
bool Marcado(const ui::DBCheckBox* c) {
    return c && c->Checked();
}

}  // namespace

// Connects the entries to their handlers by control name. Each pair works together: the enter
// handler stores the value before the edit, and the exit handler compares with it to learn whether
// the bases must follow.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaQuantidades() {
    auto liga = [this](const char* nome, void (TF_Nota_Entrada_Detalhe_Item_Novo::*entra)(ui::Component&),
                       void (TF_Nota_Entrada_Detalhe_Item_Novo::*sai)(ui::Component&)) {
        // A name without a control is skipped silently, so a renamed control loses its
        // recalculation without any error.
        if (auto* e = Controle<ui::Control>(nome)) {
            if (entra) e->OnEnter = [this, entra](ui::Component& s) { (this->*entra)(s); };
            if (sai) e->OnExit = [this, sai](ui::Component& s) { (this->*sai)(s); };
        }
    };
    using T = TF_Nota_Entrada_Detalhe_Item_Novo;
    liga("DBEdit3", &T::DBEdit3Enter, &T::DBEdit3Exit);
    liga("DBEdit12", &T::DBEdit12Enter, &T::DBEdit12Exit);
    liga("DBEdit17", &T::DBEdit17Enter, &T::DBEdit17Exit);
    liga("DBEdit14", &T::DBEdit14Enter, &T::DBEdit14Exit);
    liga("DBEdit46", &T::DBEdit46Enter, &T::DBEdit46Exit);
    liga("DBEdit13", &T::DBEdit13Enter, &T::DBEdit13Exit);
    // Leaving the unit list and picking from it both run the quantity exit, because the conversion
    // factor depends on the unit as well as on the material.
    if (auto* unidade = DBLookupComboBox1) {
        unidade->OnExit = [this](ui::Component& s) { DBEdit13Exit(s); };
        // Picking a unit closes the list.
        unidade->OnSelect = [this](ui::Component& s) { DBEdit13Exit(s); };
        unidade->OnKeyUp = [this](ui::Control& s, int&, ui::TShiftState) { DBLookupComboBox1KeyUp(s); };
    }
    if (auto* c = cbNaoConsideraDesconto)
        c->OnClick = [this](ui::Component& s) { cbNaoConsideraDescontoClick(s); };
}

// Unticks the release boxes so that a changed amount is taxed afresh. The exits call it before
// LeLiberacoes, since the flags must be read from the cleared boxes.
void TF_Nota_Entrada_Detalhe_Item_Novo::RetiraLiberacoes(bool comDesoneracao) {
    static const char* const caixas[] = {"chkLiberadaBaseICMS", "chkLiberadoICMS", "chkLiberadoIPI",
                                         "chkLiberadoCOFINS",   "chkLiberadoPIS",  "chkLiberadoISS",
                                         "chkLiberadaValorDesoneracao"};
    // The relief box has to stay last in the array: the count of 6 leaves it out and 7 includes
    // it.
    for (int k = 0; k < (comDesoneracao ? 7 : 6); ++k) {
        ui::DBCheckBox* caixa = Controle<ui::DBCheckBox>(caixas[k]);
        if (!caixa) continue;
        // The click handler has to run for every box found. Unticking triggers it, but a box that
        // is already clear would not change, so the handler is called directly with that box as
        // sender.
        if (caixa->Checked())
            caixa->SetChecked(false);  // its click handler runs
        else
            chkLiberadoICMSClick(*caixa);
    }
}

// Logs the flags as eleven digits in parameter order, then passes them on with the tax situations
// held by the row. A changed price with the boxes cleared logs 01111111110: no question, every
// base and value up to ISS, no relief.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaSituacaoItem(bool pergunta, bool atualiza_base,
                                                             bool atualiza_valor_imposto, bool atualiza_base_ipi,
                                                             bool atualiza_valor_ipi, bool atualiza_base_pis_cofins,
                                                             bool atualiza_base_iss, bool atualiza_valor_pis,
                                                             bool atualiza_valor_cofins, bool atualiza_valor_iss,
                                                             bool atualiza_valor_desoneracao) {
    if (!MainTable) return;
    data::Query& i = *MainTable;
    auto codigo = [&i](const char* campo) { return i.FieldByName(QLatin1String(campo))->AsString(); };
    auto b = [](bool v) { return v ? QLatin1Char('1') : QLatin1Char('0'); };
    Chamadas << QStringLiteral("verifica_situacao %1%2%3%4%5%6%7%8%9%10%11")
                    .arg(b(pergunta))
                    .arg(b(atualiza_base))
                    .arg(b(atualiza_valor_imposto))
                    .arg(b(atualiza_base_ipi))
                    .arg(b(atualiza_valor_ipi))
                    .arg(b(atualiza_base_pis_cofins))
                    .arg(b(atualiza_base_iss))
                    .arg(b(atualiza_valor_pis))
                    .arg(b(atualiza_valor_cofins))
                    .arg(b(atualiza_valor_iss))
                    .arg(b(atualiza_valor_desoneracao));
    verifica_situacao(codigo("CODIGO_SITUACAO_TRIBUTARIA"), codigo("SITUACAO_TRIBUTARIA_IPI"),
                      codigo("SITUACAO_TRIBUTARIA_PIS"), pergunta, atualiza_base, atualiza_valor_imposto,
                      atualiza_base_ipi, atualiza_valor_ipi, atualiza_base_pis_cofins, atualiza_base_iss,
                      atualiza_valor_pis, atualiza_valor_cofins, atualiza_valor_iss, atualiza_valor_desoneracao);
}

namespace {

// The value exits' call: the bases follow a changed value; every value not released is recomputed.
struct Liberacoes {
    // True means the box is ticked. The exits pass the negated flag, so a ticked box keeps its
    // value from being recomputed.
    bool baseIcms, icms, ipi, pis, cofins, iss;
};

// The initialiser is positional and all members are bool, so its order must match the struct. A
// swapped pair would compile and release the wrong tax. PIS stands before COFINS here, unlike in
// the array of RetiraLiberacoes.
Liberacoes LeLiberacoes(const TF_Nota_Entrada_Detalhe_Item_Novo& f) {
    auto marcado = [&f](const char* nome) { return Marcado(f.Controle<ui::DBCheckBox>(nome)); };
    return {marcado("chkLiberadaBaseICMS"), marcado("chkLiberadoICMS"), marcado("chkLiberadoIPI"),
            marcado("chkLiberadoPIS"),      marcado("chkLiberadoCOFINS"), marcado("chkLiberadoISS")};
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Enter(ui::Component&) {
    verificaBoletimNotaEntrada();
    valor_unitario_Old = Numero(MainTable, "VALOR_UNITARIO_ITEM");
}

// Recomputes the totals and unit value from the typed price, then the taxes. Going from 10 to 12
// sets mudou, which clears the releases and asks for the IPI, PIS/COFINS and ISS bases. Without a
// change those bases stay, but the values not released are still recomputed.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit3Exit(ui::Component& sender) {
    if (!Editavel(DBEdit3)) return;
    valor_unitario_new = Numero(MainTable, "VALOR_UNITARIO_ITEM");
    Valor_Total_Item(sender);
    Valor_Total(sender);
    Valor_Unitario(sender);
    const bool mudou = valor_unitario_new != valor_unitario_Old;
    // Here the relief release is withdrawn too. The other exits pass false and leave that box as
    // it is.
    if (mudou) RetiraLiberacoes(true);
    const Liberacoes l = LeLiberacoes(*this);
    VerificaSituacaoItem(false, !l.baseIcms, !l.icms, mudou, !l.ipi, mudou, mudou, !l.pis, !l.cofins, !l.iss, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Enter(ui::Component&) {
    desconto_Old = Numero(MainTable, "PERCENTUAL_DESCONTO_ITEM");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit12Exit(ui::Component& sender) {
    if (!Editavel(DBEdit12)) return;
    Valor_Total_Item(sender);
    Valor_Total(sender);
    Valor_Unitario(sender);
    // The percentage is read after the three recalculations, so the comparison uses whatever they
    // left in the field.
    desconto_New = Numero(MainTable, "PERCENTUAL_DESCONTO_ITEM");
    const bool mudou = desconto_New != desconto_Old;
    if (mudou) RetiraLiberacoes(false);
    const Liberacoes l = LeLiberacoes(*this);
    VerificaSituacaoItem(false, !l.baseIcms, !l.icms, mudou, !l.ipi, mudou, mudou, !l.pis, !l.cofins, !l.iss, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Enter(ui::Component&) {
    // An empty discount reads 0, as the other entries do.
    valorDescontoOld = Numero(MainTable, "VALOR_DESCONTO_ITEM");
}

// Unlike the other exits, this one leaves the totals alone when the discount did not change,
// though the tax routine still runs.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit17Exit(ui::Component& sender) {
    if (!Editavel(DBEdit17)) return;
    valorDescontoNew = Numero(MainTable, "VALOR_DESCONTO_ITEM");
    const bool mudou = valorDescontoNew != valorDescontoOld;
    if (mudou) {
        // This has to come before the tax routine, which counts the note's discount just while
        // DBEdit8 is enabled. With 5.00 on other items and 3.00 here, DESCONTOS becomes 8.00 and
        // DBEdit8 closes, so the item discount is not shared out a second time.
        configurarCampoDesconto(Numero(*MainTable, "SEQUENCIAL_ITEM_ENTRADA"), valorDescontoNew,
                                QStringLiteral("S"));
        Valor_Total_Item(sender);
        Valor_Total(sender);
        Valor_Unitario(sender);
        RetiraLiberacoes(false);
    }
    const Liberacoes l = LeLiberacoes(*this);
    VerificaSituacaoItem(false, !l.baseIcms, !l.icms, mudou, !l.ipi, mudou, mudou, !l.pis, !l.cofins, !l.iss, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Enter(ui::Component&) {
    verificaBoletimNotaEntrada();
    valor_total_Old = Numero(MainTable, "VALOR_MERCADORIA");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit14Exit(ui::Component& sender) {
    if (!Editavel(DBEdit14)) return;
    Valor_Total(sender);
    // The unit values are derived from the typed total just when the note form has Estoque at 1.
    // Otherwise the total changes and the unit values stay.
    if (F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->Estoque == 1) {
        Valor_Unitario(sender);
        Valor_Unitario_Item(sender);
    }
    valor_total_New = Numero(MainTable, "VALOR_MERCADORIA");
    const bool mudou = valor_total_New != valor_total_Old;
    if (mudou) RetiraLiberacoes(false);
    const Liberacoes l = LeLiberacoes(*this);
    VerificaSituacaoItem(false, !l.baseIcms, !l.icms, mudou, !l.ipi, mudou, mudou, !l.pis, !l.cofins, !l.iss, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Enter(ui::Component&) {
    valor_frete_Old = Numero(MainTable, "VALOR_FRETE");
}

// Freight is part of the IPI and PIS/COFINS bases in verifica_situacao, so a changed freight asks
// for those bases again.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit46Exit(ui::Component& sender) {
    if (!Editavel(DBEdit46)) return;
    Valor_Total(sender);
    Valor_Unitario(sender);
    valor_frete_New = Numero(MainTable, "VALOR_FRETE");
    const bool mudou = valor_frete_New != valor_frete_Old;
    if (mudou) RetiraLiberacoes(false);
    const Liberacoes l = LeLiberacoes(*this);
    VerificaSituacaoItem(false, !l.baseIcms, !l.icms, mudou, !l.ipi, mudou, mudou, !l.pis, !l.cofins, !l.iss, false);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Enter(ui::Component&) {
    verificaBoletimNotaEntrada();
    auto* edit = DBEdit13;
    // A blank edit counts as 0 even if the row still holds an earlier quantity, so typing that
    // same quantity again is seen as a change.
    quantidade_Old = edit && edit->Text().trimmed().isEmpty() ? 0 : Numero(MainTable, "QUANTIDADE_CONVERSAO");
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit13Exit(ui::Component& sender) {
    // The unit list runs this too: the quantity edit decides.
    if (!Editavel(DBEdit13) || !MainTable) return;
    // The stock quantity is refreshed before the totals, so that the steps after it find the
    // converted value in the row.
    if (vCalculaQtdeEstoque) CalculaQuantidadeEstoque();
    Valor_Total_Item(sender);
    Valor_Unitario(sender);
    Valor_Total(sender);
    quantidade_new = Numero(MainTable, "QUANTIDADE_CONVERSAO");
    const bool mudou = quantidade_new != quantidade_Old;
    if (mudou) RetiraLiberacoes(false);
    const Liberacoes l = LeLiberacoes(*this);
    VerificaSituacaoItem(false, !l.baseIcms, !l.icms, mudou, !l.ipi, mudou, mudou, !l.pis, !l.cofins, !l.iss, false);
    // The tab shows for exactly one unit, compared to four decimals, and just for operation "A". A
    // quantity of 1.0001 already hides it.
    if (auto* agregado = TabSheet7)
        agregado->SetTabVisible(ComparaDecimais(4, quantidade_new, 1) == 0 &&
                                vOperacaoControlePatrimonial == QLatin1String("A"));
    // The unit list can run this again without DBEdit13Enter. After a change from 5 to 8, the next
    // run compares 8 with 8 and does not clear the releases a second time.
    quantidade_Old = quantidade_new;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBLookupComboBox1KeyUp(ui::Component& sender) {
    DBEdit13Exit(sender);
}

// Clicks raised while the form is not showing, or while the row is not being edited, are ignored.
// Otherwise the releases are cleared and every base and value except the relief is asked for,
// since the box changes the IPI and ISS bases.
void TF_Nota_Entrada_Detalhe_Item_Novo::cbNaoConsideraDescontoClick(ui::Component&) {
    if (!Showing() || !MainTable) return;
    const data::TDataSetState estado = MainTable->State();
    if (estado != data::dsEdit && estado != data::dsInsert) return;
    RetiraLiberacoes(false);
    VerificaSituacaoItem(true, true, true, true, true, true, true, true, true, true, false);
}

// ---- Filled in by their own topics; neutral until then ----

