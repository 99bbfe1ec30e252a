// TF_Nota_Entrada_Detalhe_Item_Novo: quantities, the purchase unit and its conversion, the item discount
// coupled with the note's discount, the quantity in the product's taxable unit, and the colours of the
// material lookup.

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridDBGrid.h"

namespace {

// Null and missing columns read as 0, so a missing conversion factor makes the stock quantity 0.
double ValorCampo(data::Dataset& ds, const char* nome) {
    data::Field* f = ds.FindField(QLatin1String(nome));
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

}  // namespace

// Converts the quantity in the purchase unit to the stock unit with the database's factor for this
// material and unit. For example, 10 boxes with a factor of 12 give 120. The result stays in
// Qtde_Conv and in QUANTIDADE_UND, which quantidadeTributavel reads, so this must run first.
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
    Qtde_Conv = ValorCampo(i, "QUANTIDADE_CONVERSAO") * ValorCampo(q, "FATOR_CONVERSAO");
    i.FieldByName(QStringLiteral("QUANTIDADE_UND"))->SetAsFloat(Qtde_Conv);
}

// Adds up the item discounts of the note and locks the note's own discount field while that sum is
// not zero. Passing "S" also writes the sum to the note. Returns false, with nothing changed, when
// either form is not there.
bool TF_Nota_Entrada_Detalhe_Item_Novo::configurarCampoDesconto(double sequencial_item_entrada, double desconto_item,
                                                                 const QString& gravar_valor) {
    if (!F_Nota_Entrada_Detalhe_Novo || !F_Nota_Entrada_Novo) return false;
    data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    // Prefers the note's own connection, so the sum is read through the same one as the note.
    data::Query q(nota.GetDatabase() ? nota.GetDatabase() : &Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT SUM(coalesce(i.valor_desconto_item,0)) desconto\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA i\n"
        " WHERE i.sequencial_nota_entrada = :sequencial_nota_entrada\n"
        "   AND ((i.sequencial_item_entrada <> :sequencial_item_entrada) OR (:sequencial_item_entrada = 0))"));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    // Leaves out the stored discount of the item being edited, because its current value arrives
    // in desconto_item and would count twice. With 0, for an item not yet stored, all stored items
    // are summed.
    q.ParamByName(QStringLiteral("sequencial_item_entrada"))->SetAsFloat(sequencial_item_entrada);
    q.Open();
    // Example: other items with 15.00 and this one with 5.00 give 20.00, which locks the note's
    // field.
    const double total = ValorCampo(q, "DESCONTO") + desconto_item;
    // Cents decide: a sum of item discounts that cancels out leaves the note's own discount free.
    const bool livre = ComparaDecimais(2, total, 0) == 0;
    ui::DBEdit* descontoNota = F_Nota_Entrada_Detalhe_Novo->DBEdit8;
    descontoNota->SetEnabled(livre);
    descontoNota->SetColor(livre ? ui::clWindow : ui::clMenu);
    // Without "S" only the field's state and colour change, which suits a plain refresh of the
    // screen.
    if (gravar_valor == QLatin1String("S")) {
        data::Field* descontos = descontoNota->Field();
        if (!descontos) descontos = nota.FieldByName(QStringLiteral("DESCONTOS"));
        data::Dataset* dono = descontos->DataSet();
        // The dataset must be in edit or insert before the field is assigned; a note already being
        // edited is left in its state. Nothing is posted here.
        if (dono && dono->State() != data::dsEdit && dono->State() != data::dsInsert) dono->Edit();
        descontos->SetAsFloat(total);
    }
    return true;
}

// Gives the stock quantity in the product's taxable unit. Only the pairs listed below are
// converted; for any other pair the quantity comes back unchanged.
double TF_Nota_Entrada_Detalhe_Item_Novo::quantidadeTributavel(double codigo_material) {
    data::Query& i = *MainTable;
    const QString U = i.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))->AsString().toUpper();
    double produto = 0;
    {
        data::Query p(&Data_Base());
        p.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO WHERE CODIGO_MATERIAL = "
                                       ":codigo_material ORDER BY SEQUENCIAL_PRODUTO"));
        p.ParamByName(QStringLiteral("codigo_material"))->SetAsFloat(codigo_material);
        p.Open();
        // With several products for one material, the lowest sequence number wins; with none, the
        // unit is looked up for product 0.
        if (!p.IsEmpty()) produto = ValorCampo(p, "SEQUENCIAL_PRODUTO");
    }
    const QString T = UnidadeTributavelProduto(produto);
    const double Q = ValorCampo(i, "QUANTIDADE_UND");
    // Equal units: the stock quantity already is the taxable quantity.
    if (U == T) return Q;
    // Example: 2500 KG become 2.5 TON. In the three listed pairs a zero or negative quantity gives
    // 0.
    if (T == QLatin1String("TON") && U == QLatin1String("KG")) return Q > 0 ? Q / 1000 : 0;
    if (T == QLatin1String("G") && U == QLatin1String("KG")) return Q > 0 ? Q * 1000 : 0;
    // MC to KG keeps the number as it is; this branch differs from the final return only in
    // turning negative quantities into 0.
    if (T == QLatin1String("KG") && U == QLatin1String("MC")) return Q > 0 ? Q : 0;
    return Q;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::CorGridPesquisa(ui::DBGridDrawArgs& args) {
    // The column and its grid are tested first because either pointer may be null.
    const bool focado = args.Column && args.Column->Grid() && args.Column->Grid()->Focused();
    // Selection comes before status: a blocked material on the selected row of a focused grid is
    // drawn in white, and in red once the grid loses focus. Other rows keep the colour they came
    // with.
    if ((args.State & ui::gdSelected) && focado)
        args.Canvas.Font.Color = ui::clWhite;
    else if (args.FieldValue(QStringLiteral("Situação")).toString() == QLatin1String("Bloqueado"))
        args.Canvas.Font.Color = ui::clRed;
}
