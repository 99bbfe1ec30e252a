// TF_Nota_Entrada_Detalhe_Novo: the totals at the foot of the note. The note total, the item sums the
// header carries, the apportionment of the note's discount and expenses over the items with its rounding
// difference, and the note's weights.

#include <exception>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"

namespace {

// Returns the note dataset owned by the form F_Nota_Entrada_Novo. Each read or write of the header
// here goes through it, so F_Nota_Entrada_Novo must exist before any of these methods runs.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// A null field reads as 0, which lets the sums and comparisons below skip null checks. The price
// is that a caller can't tell an empty field from a typed zero.
double Valor(data::Dataset& ds, const char* nome) {
    data::Field* f = ds.FieldByName(QLatin1String(nome));
    return f->IsNull() ? 0.0 : f->AsFloat();
}

double ValorNota(const char* nome) {
    return Valor(Nota(), nome);
}

bool NotaEmEdicao() {
    return Nota().State() == data::dsEdit || Nota().State() == data::dsInsert;
}

// Does nothing when the note is already being edited or inserted, so it can be called before any
// write without disturbing a note still in insert.
void EditaNota() {
    if (!NotaEmEdicao()) Nota().Edit();
}

// Runs one statement on a query of its own, so an open cursor such as Q_Item_Entrada keeps its row
// while the loop around it writes. Parameters are bound by name, so a name used twice in the SQL
// needs one entry.
void Executa(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(QLatin1String(nome))->SetValue(valor);
    q.ExecSQL();
}

}  // namespace

// Rebuilds VALOR_TOTAL from the header fields alone, without reading the items. The component
// argument is unused, which is why other handlers pass nullptr. With v_nf_importacao_cat108 set,
// the stored total is left untouched.
void TF_Nota_Entrada_Detalhe_Novo::Valor_Total(ui::Component*) {
    if (v_nf_importacao_cat108) return;
    // A failure reaches the user and leaves the total as it was: a 0 would pass for a computed total.
    try {
        EditaNota();
        // Added as the decimals they stand for: 918 + 64,18 is stored as 982,18.
        double total = 0;
        for (const char* campo : {"TOTAL_PRODUTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_IPI",
                                  "VICMSMONORETEN", "SUBSTITUICAO_ICMS", "VALOR_SERVICO"})
            total = hostdb::decimal::add(total, ValorNota(campo));
        // The discount is the one part subtracted: products 1000, freight 50, IPI 30 and discount
        // 80 give 1000. The field is written only after the last step, so an exception on the way
        // leaves the old total in place.
        total = hostdb::decimal::sub(total, ValorNota("DESCONTOS"));
        Nota().FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(total);
    } catch (const rtl::EAbort&) {
        // An abort passes on to the caller without a message. This clause must stay ahead of the
        // std::exception one, which would otherwise report it if EAbort derives from that class.
        throw;
    } catch (const std::exception& e) {
        ui::Application::Instance().HandleException(e);
    }
}

// Copies five item sums into the header. Valor_Total reads three of them, FRETE, SUBSTITUICAO_ICMS
// and VICMSMONORETEN; the other two don't enter the total.
void TF_Nota_Entrada_Detalhe_Novo::AtualizaValorNota() {
    data::Query q(&Data_Base());
    // A SUM without GROUP BY returns one row even when the note has no items, and NVL turns its
    // null into 0. A note without items therefore gets zeros in these fields instead of keeping
    // old sums.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(VALOR_ICMS_ST), 0) SUBSTITUICAO_ICMS, NVL(SUM(VALOR_FRETE), 0) FRETE,\n"
        "       NVL(SUM(VALOR_IMPOSTO_IMPORTACAO), 0) VALOR_IMPOSTO_IMPORTACAO,\n"
        "       NVL(SUM(QBCMONORETEN), 0) QBCMONORETEN, NVL(SUM(VICMSMONORETEN), 0) VICMSMONORETEN\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"));
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.Open();
    EditaNota();
    for (const char* campo :
         {"SUBSTITUICAO_ICMS", "FRETE", "VALOR_IMPOSTO_IMPORTACAO", "QBCMONORETEN", "VICMSMONORETEN"})
        Nota().FieldByName(QLatin1String(campo))->SetAsFloat(Valor(q, campo));
    Grava();
    // Grava may leave the note out of edit state, so it is put back for the edits that follow. If
    // it is still in edit, this does nothing.
    EditaNota();
}

// Adds up the credited tax of type 1 for the given note, which need not be the one on screen. A
// zero or negative sequence returns 0 without a query.
double TF_Nota_Entrada_Detalhe_Novo::ValorNotaTransferenciaICMS(double sequencialNotaEntrada) {
    if (sequencialNotaEntrada <= 0) return 0;
    data::Query q(&Data_Base());
    // The NVL on CODIGO_TIPO_TRIBUTACAO keeps rows where it is null: they compare as 0 <> 2 and
    // count. A bare null <> 2 is not true in SQL and would drop them.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(IMPOSTO_CREDITADO), 0) FROM VELDA_MAT.TRIBUTACAO_ENTRADA\n"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :nota AND CODIGO_TIPO_IMPOSTO = 1\n"
        "   AND NVL(CODIGO_TIPO_TRIBUTACAO, 0) <> 2 AND IMPOSTO_CREDITADO > 0"));
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(sequencialNotaEntrada);
    q.Open();
    return q.IsEmpty() ? 0.0 : q.Fields(0)->AsFloat();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Enter(ui::Component&) {
    // Taken before the field is cleared below, since RecalculaImpostoItens compares against it and
    // restores it if the user declines. With 1000 in the field, old_total_produtos stays 1000
    // while the field shows 0.
    old_total_produtos = ValorNota("TOTAL_PRODUTOS");
    // The clearing below applies only when solicitarBoletimOcorrencia is 1, and a linked report
    // blocks it with a warning. Otherwise the field keeps its value on entry.
    if (solicitarBoletimOcorrencia != 1) return;
    if (PossuiBoletimOcorrencia()) {
        ui::MessageDlg(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de "
                                      "Ocorrencia vinculado na Nota de Entrada "),
                       ui::mtWarning, {ui::mbOK});
        return;
    }
    EditaNota();
    Nota().FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(0);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit7Exit(ui::Component&) {
    // Outside edit and insert nothing can have been typed, so the total and the items are left
    // alone.
    if (!NotaEmEdicao()) return;
    if (ValorNota("TOTAL_PRODUTOS") > 0) Valor_Total(nullptr);
    // Must be set before RecalculaImpostoItens, which decides from the old_ and new_ members and
    // not from the field. The same order holds in the exit handlers for expenses and discount.
    new_total_produtos = ValorNota("TOTAL_PRODUTOS");
    RecalculaImpostoItens();
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Enter(ui::Component&) {
    // Keeps the value from before typing, both for the comparison on exit and for putting it back
    // if the user answers no.
    old_despesas_acessorias = ValorNota("DESPESAS_ACESSORIAS");
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit9Exit(ui::Component&) {
    if (!NotaEmEdicao()) return;
    new_despesas_acessorias = ValorNota("DESPESAS_ACESSORIAS");
    if (ValorNota("TOTAL_PRODUTOS") > 0) Valor_Total(nullptr);
    RecalculaImpostoItens();
}

// The discount takes part in the total and in the apportionment, so leaving the field refreshes
// VALOR_TOTAL first and then checks whether the items must be recalculated.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit8Exit(ui::Component&) {
    if (!NotaEmEdicao()) return;
    new_descontos = ValorNota("DESCONTOS");
    // The item discount edits of the item screen follow new_descontos <= 0 once that screen exists.
    if (ValorNota("TOTAL_PRODUTOS") > 0) Valor_Total(nullptr);
    RecalculaImpostoItens();
}

// For fields that change only the note total: no old or new value is kept and the items are not
// recalculated.
void TF_Nota_Entrada_Detalhe_Novo::DBEditTotaisExit(ui::Component&) {
    if (!NotaEmEdicao()) return;
    Valor_Total(nullptr);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit10Enter(ui::Component&) {
    Valor_Total(nullptr);
}

// Decides whether a changed header amount must be spread over the items again. It ends in one of
// three ways: no action, a run of RecalculaRateioItens, or the old amounts put back in the header.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaImpostoItens() {
    // Expenses are spread over products plus services, so with both at zero there is no base to
    // spread them on. The abort also stops the exit handler that called this.
    if (new_despesas_acessorias > 0 && new_total_produtos == 0 && ValorNota("VALOR_SERVICO") == 0) {
        ui::MessageDlg(QStringLiteral("Para informar despesas acessórias o campo Valor Produtos deve ser maior que zero!"),
                       ui::mtError, {ui::mbOK});
        DBEdit7->SetFocus();
        rtl::Abort();
    }
    // Compared at two decimals, so binary residue doesn't count as a change: 100.001 against
    // 100.00 is equal and nothing is recalculated.
    if (ComparaDecimais(2, new_total_produtos, old_total_produtos) == 0 &&
        ComparaDecimais(2, new_descontos, old_descontos) == 0 &&
        ComparaDecimais(2, new_despesas_acessorias, old_despesas_acessorias) == 0)
        return;
    // With no discount or expenses before or now, a new product total has nothing to apportion.
    // The old values matter too: expenses going from 50 to 0 must pass this test, so that the
    // items lose their share of the 50.
    if (new_descontos <= 0 && old_descontos <= 0 && new_despesas_acessorias <= 0 && old_despesas_acessorias <= 0)
        return;

    data::Query q(&Data_Base());
    // COUNT of the column skips nulls, so QTDE is 0 for a note without items and also when no item
    // has the flag filled. MAIOR becomes 1 as soon as one item was changed by hand, provided no
    // higher value is stored.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(MAX(NVL(TRIBUTACAO_ALTERADA_MANUAL, 0)), 0) MAIOR, COUNT(TRIBUTACAO_ALTERADA_MANUAL) QTDE\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.Open();
    if (Valor(q, "QTDE") == 0) return;
    // No item is marked as changed by hand, so nothing would be lost and the user isn't asked.
    if (Valor(q, "MAIOR") != 1) {
        RecalculaRateioItens();
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Existem tributações que foram alteradas manualmente, devido a essa alteração as "
                                      "tributações serão reprocessadas e as alterações manuais serão perdidas, deseja "
                                      "continuar?"),
                       ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
        RecalculaRateioItens();
        return;
    }
    EditaNota();
    // On a refusal the three header amounts return to their old values. The new_ members follow,
    // so that the next exit handler finds no difference and doesn't ask again.
    Nota().FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsFloat(old_total_produtos);
    Nota().FieldByName(QStringLiteral("DESCONTOS"))->SetAsFloat(old_descontos);
    Nota().FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsFloat(old_despesas_acessorias);
    new_total_produtos = old_total_produtos;
    new_descontos = old_descontos;
    new_despesas_acessorias = old_despesas_acessorias;
}

// Binds the current note and fetches its items afresh. Updates made through Executa use other
// queries, so they reach Q_Item_Entrada only after this reopening.
void TF_Nota_Entrada_Detalhe_Novo::ReabreItens() {
    Q_Item_Entrada.Close();
    Q_Item_Entrada.ParamByName(QStringLiteral("sequencial_nota_entrada"))
        ->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    Q_Item_Entrada.Open();
}

// Spreads the header discount and expenses over the items one by one, corrects the rounding
// difference, regenerates the taxation and takes the new amounts as the next baseline. Hand-made
// tax changes are overwritten, which is why RecalculaImpostoItens asks first.
void TF_Nota_Entrada_Detalhe_Novo::RecalculaRateioItens() {
    const QVariant nota = Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value();
    ReabreItens();
    data::Query d(&Data_Base());
    d.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(NVL(VALOR_DESCONTO_ITEM, 0)), 0) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
    d.ParamByName(QStringLiteral("nota"))->SetValue(nota);
    d.Open();
    // The header discount is spread only when the items carry no discount of their own. If they
    // sum to 10 in VALOR_DESCONTO_ITEM, 0 is passed here, so the discount isn't counted a second
    // time.
    const double descontoRateio = d.Fields(0)->AsFloat() == 0 ? ValorNota("DESCONTOS") : 0.0;
    d.Close();

    Q_Item_Entrada.First();
    while (!Q_Item_Entrada.Eof()) {
        data::Query& i = Q_Item_Entrada;
        // These locals start from the stored item, go through the calculation below, and whatever
        // they hold afterwards is what the update writes.
        double despesas = Valor(i, "DESPESAS_ACESSORIAS");
        double aliquota = Valor(i, "ICMS"), reducao = Valor(i, "REDUCAO_ICMS"), base = Valor(i, "BASE_CALCULO_ICMS");
        double valorIcms = Valor(i, "VALOR_ICMS_NFE");
        // IPI enters the ICMS base only for items whose DESTACA_IPI_BASE_CALCULO_ICMS is 1; for
        // the others 0 is passed.
        const double ipiBase = Valor(i, "DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? Valor(i, "VALOR_IPI") : 0.0;
        double descontoItem = 0;
        const double item = Valor(i, "SEQUENCIAL_ITEM_ENTRADA");
        // The base for the shares is products plus services: 900 and 100 give 1000. It matches the
        // sum that AjustaDiferencaRateio later compares with the items' VALOR_TOTAL.
        CalculaValoresItemEntrada(aliquota, reducao, base, descontoRateio, Valor(i, "VALOR_MERCADORIA"),
                                  ValorNota("TOTAL_PRODUTOS") + ValorNota("VALOR_SERVICO"),
                                  ValorNota("DESPESAS_ACESSORIAS"), Valor(i, "VALOR_FRETE"), ipiBase,
                                  int(Valor(i, "CODIGO_TIPO_TRIBUTACAO")), 0, descontoItem, despesas, valorIcms, 1, 1,
                                  nota.toDouble(), item, int(Valor(i, "NAO_CONSIDERA_DESCONTO")), 0, 0, QVariant(), 0,
                                  0);
        // Stores the new shares, with the same expense in DESPESAS_ACESSORIAS and ACRESCIMO_NOTA.
        // The manual flag and the LIBERADO_ flags return to 0, because they referred to the values
        // being replaced.
        Executa(QStringLiteral(
                    "BEGIN\n"
                    "  UPDATE VELDA_MAT.ITEM_ENTRADA SET DESPESAS_ACESSORIAS = :despesas_acessorias,\n"
                    "         ACRESCIMO_NOTA = :despesas_acessorias, ICMS = :icms, REDUCAO_ICMS = :reducao_icms,\n"
                    "         BASE_CALCULO_ICMS = :base_calculo_icms, VALOR_ICMS_NFE = :valor_icms_nfe,\n"
                    "         TRIBUTACAO_ALTERADA_MANUAL = :tributacao_alterada_manual, DESCONTO_NOTA = :desconto_nota,\n"
                    "         LIBERADO_VALOR_ICMS_NFE = 0, LIBERADO_VALOR_IPI_NFE = 0, LIBERADO_VALOR_PIS_NFE = 0,\n"
                    "         LIBERADO_VALOR_COFINS_NFE = 0, LIBERADO_VALOR_ISS = 0\n"
                    "   WHERE SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada;\n"
                    "  COMMIT;\n"
                    "END;"),
                {{"despesas_acessorias", despesas},
                 {"icms", aliquota},
                 {"reducao_icms", reducao},
                 {"base_calculo_icms", base},
                 {"valor_icms_nfe", valorIcms},
                 {"tributacao_alterada_manual", 0},
                 {"desconto_nota", descontoItem},
                 {"sequencial_item_entrada", item}});
        // The package receives old and new amounts together. The old ones come from the row
        // fetched before the update above, so Q_Item_Entrada must not be reopened or refreshed
        // between the two statements.
        Executa(QStringLiteral("BEGIN\n"
                               "  VELDA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC(:item, :desconto_antigo,\n"
                               "    :despesas_antigo, :desconto_novo, :despesas_novo);\n"
                               "  COMMIT;\n"
                               "END;"),
                {{"item", item},
                 {"desconto_antigo", Valor(i, "DESCONTO_NOTA")},
                 {"despesas_antigo", Valor(i, "DESPESAS_ACESSORIAS")},
                 {"desconto_novo", descontoItem},
                 {"despesas_novo", despesas}});
        Q_Item_Entrada.Next();
    }
    // Runs after the loop because it needs the shares of all the items to be stored before it sums
    // them.
    AjustaDiferencaRateio(ValorNota("DESCONTOS"), ValorNota("DESPESAS_ACESSORIAS"), nota.toDouble());
    ReabreItens();
    // Taxation is generated from the reopened items, once the rounding difference is in place;
    // generated earlier it would miss that correction.
    b_gera_tributacaoClick(*this);
    // The applied amounts become the baseline, so leaving a field again without a change ends at
    // the comparison in RecalculaImpostoItens.
    old_total_produtos = new_total_produtos;
    old_descontos = new_descontos;
    old_despesas_acessorias = new_despesas_acessorias;
}

// Puts the cents lost or gained by rounding on a single item. A discount of 10.00 over three equal
// items gives 3.33 each, 9.99 in all; the missing 0.01 goes to the first item, which ends at 3.34.
void TF_Nota_Entrada_Detalhe_Novo::AjustaDiferencaRateio(double desconto, double despesas, double nota) {
    data::Query q(&Data_Base());
    // Both differences repeat on every row and only the first row is used, ordered by largest
    // VALOR_TOTAL and then lowest sequence. No row comes back unless the items add up to products
    // plus services. With 600 entered of a note of 1000, the open part is thus not mistaken for a
    // rounding difference.
    q.SQL().SetText(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, I.CODIGO_ALMOXARIFADO,\n"
        "       :desconto - (SELECT NVL(SUM(DESCONTO_NOTA), 0) FROM VELDA_MAT.ITEM_ENTRADA\n"
        "                     WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) DIFERENCA_DESCONTO,\n"
        "       :despesas - (SELECT NVL(SUM(ACRESCIMO_NOTA), 0) FROM VELDA_MAT.ITEM_ENTRADA\n"
        "                     WHERE SEQUENCIAL_NOTA_ENTRADA = :nota) DIFERENCA_DESPESAS\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA I\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota\n"
        "   AND (NVL(:desconto, 0) > 0 OR NVL(:despesas, 0) > 0)\n"
        "   AND NVL(N.TOTAL_PRODUTOS, 0) + NVL(N.VALOR_SERVICO, 0) =\n"
        "       (SELECT NVL(SUM(VALOR_TOTAL), 0) FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota)\n"
        " ORDER BY I.VALOR_TOTAL DESC, I.SEQUENCIAL_ITEM_ENTRADA"));
    q.ParamByName(QStringLiteral("desconto"))->SetAsFloat(desconto);
    q.ParamByName(QStringLiteral("despesas"))->SetAsFloat(despesas);
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    q.Open();
    if (!q.IsEmpty()) {
        // Rounding to cents drops the residue of the subtraction, so the update runs only for a
        // real difference. The result may be negative: shares of 10.01 against 10.00 give -0.01,
        // and adding it lowers the item.
        const double difDesconto = ArredondaDecimais(2, Valor(q, "DIFERENCA_DESCONTO"));
        const double difDespesas = ArredondaDecimais(2, Valor(q, "DIFERENCA_DESPESAS"));
        if (difDesconto != 0 || difDespesas != 0) {
            const QVariant item = q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
            // ACRESCIMO_NOTA and DESPESAS_ACESSORIAS move by the same amount, keeping the two
            // equal as the per-item update left them.
            Executa(QStringLiteral("BEGIN\n"
                                   "  UPDATE VELDA_MAT.ITEM_ENTRADA\n"
                                   "     SET DESCONTO_NOTA = NVL(DESCONTO_NOTA, 0) + :dif_desconto,\n"
                                   "         ACRESCIMO_NOTA = NVL(ACRESCIMO_NOTA, 0) + :dif_despesas,\n"
                                   "         DESPESAS_ACESSORIAS = NVL(DESPESAS_ACESSORIAS, 0) + :dif_despesas\n"
                                   "   WHERE SEQUENCIAL_ITEM_ENTRADA = :item;\n"
                                   "  COMMIT;\n"
                                   "END;"),
                    {{"dif_desconto", difDesconto}, {"dif_despesas", difDespesas}, {"item", item}});

            // The adjusted item's cost lines: the highest one takes what they now miss.
            data::Query c(&Data_Base());
            // Reads the item after the update above, so its cost already includes the corrected
            // cents. An item of 100.00 with expenses 5.00 and discount 3.34 costs 101.66; cost
            // lines summing to 101.67 give -0.01. Lines are matched by note, material and
            // warehouse, and MAX picks the one to correct.
            c.SQL().SetText(QStringLiteral(
                "SELECT (NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) - NVL(I.DESCONTO_NOTA, 0)\n"
                "        + NVL(I.VALOR_ICMS_ST_RETIDO, 0)) - SUM(NVL(O.VALOR, 0)) DIFERENCA,\n"
                "       MAX(O.ID_OBJETO_CUSTO_ITEM_ENTRADA) ID_OBJETO_CUSTO_ITEM_ENTRADA\n"
                "  FROM VELDA_MAT.ITEM_ENTRADA I\n"
                "  JOIN VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O ON O.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
                "   AND O.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND O.CODIGO_ALMOXARIFADO = I.CODIGO_ALMOXARIFADO\n"
                " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :item\n"
                " GROUP BY I.VALOR_TOTAL, I.DESPESAS_ACESSORIAS, I.DESCONTO_NOTA, I.VALOR_ICMS_ST_RETIDO\n"
                "HAVING NVL(I.VALOR_TOTAL, 0) + NVL(I.DESPESAS_ACESSORIAS, 0) - NVL(I.DESCONTO_NOTA, 0)\n"
                "       <> SUM(NVL(O.VALOR, 0))"));
            c.ParamByName(QStringLiteral("item"))->SetValue(item);
            c.Open();
            // No row means the item has no cost lines or they already agree. A difference that
            // rounds to 0.00 is skipped as well.
            if (!c.IsEmpty() && ArredondaDecimais(2, Valor(c, "DIFERENCA")) != 0)
                Executa(QStringLiteral("BEGIN\n"
                                       "  UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = NVL(VALOR, 0) + :diferenca\n"
                                       "   WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :id;\n"
                                       "  COMMIT;\n"
                                       "END;"),
                        {{"diferenca", ArredondaDecimais(2, Valor(c, "DIFERENCA"))},
                         {"id", c.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->Value()}});
        }
    }

    // Stands apart from the correction above: the unit prices are recomputed whenever the note has
    // a discount, even if there was no rounding difference.
    if (ValorNota("DESCONTOS") > 0) {
        data::Query u(&Data_Base());
        // The DECODE guards the division: a null or zero QUANTIDADE_UND divides by 1. If the
        // function returns 120, a quantity of 12 gives 10 and a quantity of 0 gives 120.
        u.SQL().SetText(QStringLiteral(
            "SELECT SEQUENCIAL_ITEM_ENTRADA,\n"
            "       VELDA_MAT.CALCULA_VALOR_UNITARIO(SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, :descontos, :produtos)\n"
            "       / DECODE(NVL(QUANTIDADE_UND, 0), 0, 1, QUANTIDADE_UND) VALOR_UNITARIO_CORRIGIDO\n"
            "  FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"));
        u.ParamByName(QStringLiteral("descontos"))->SetAsFloat(ValorNota("DESCONTOS"));
        u.ParamByName(QStringLiteral("produtos"))->SetAsFloat(ValorNota("TOTAL_PRODUTOS"));
        u.ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
        u.Open();
        for (u.First(); !u.Eof(); u.Next())
            Executa(QStringLiteral("BEGIN\n"
                                   "  UPDATE VELDA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = :valor\n"
                                   "   WHERE SEQUENCIAL_ITEM_ENTRADA = :item;\n"
                                   "  COMMIT;\n"
                                   "END;"),
                    {{"valor", Valor(u, "VALOR_UNITARIO_CORRIGIDO")},
                     {"item", u.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value()}});
    }
}

// Computes the note's net and gross weight from its items. The note must already be in edit or
// insert state, since the fields are set without calling EditaNota first.
void TF_Nota_Entrada_Detalhe_Novo::PesoNota() {
    data::Query q(&Data_Base());
    // For KG items the quantity is the net weight. Otherwise, with APURACAO_QUANTIDADE_EXPEDIDA
    // null or 0, boxes (or the quantity if boxes are null) are multiplied by the product's net
    // weight: 10 boxes of 2.5 give 25. In the remaining case the quantity is taken as weight. The
    // LEFT JOIN keeps products without packaging, whose E.PESO counts as 0, while an item without
    // a product row adds nothing.
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(SUM(LIQUIDO), 0) PESO_LIQUIDO, NVL(SUM(LIQUIDO + TARA), 0) PESO_BRUTO FROM (\n"
        "  SELECT CASE WHEN I.UNIDADE_MEDIDA = 'KG' THEN I.QUANTIDADE\n"
        "              WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0\n"
        "                   THEN NVL(I.QUANTIDADE_CAIXA, I.QUANTIDADE) * NVL(P.PESO_LIQUIDO, 0)\n"
        "              ELSE I.QUANTIDADE END LIQUIDO,\n"
        "         NVL(P.QUANTIDADE_EMBALAGEM, 1) * NVL(P.EMBALAGEM_INDIVIDUAL, 0) + NVL(E.PESO, 0)\n"
        "           + NVL(P.EMBALAGEM_COLETIVA, 0) TARA\n"
        "    FROM VELDA_MAT.ITEM_ENTRADA I\n"
        "    JOIN VELDA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
        "    LEFT JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM\n"
        "   WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota)"));
    q.ParamByName(QStringLiteral("nota"))->SetValue(Nota().FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q.Open();
    Nota().FieldByName(QStringLiteral("PESO_LIQUIDO"))->SetAsFloat(Valor(q, "PESO_LIQUIDO"));
    Nota().FieldByName(QStringLiteral("PESO_BRUTO"))->SetAsFloat(Valor(q, "PESO_BRUTO"));
}

