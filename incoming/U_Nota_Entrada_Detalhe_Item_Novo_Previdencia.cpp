// The item's social-security withholdings (EFD-Reinf): the tax type and service class, the principal
// and additional withholdings the database computes, and the totals net of the subcontracted deduction
// and of the values not withheld because of processes.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Control.h"
#include "platform/ui/Dialogs.h"

namespace {

// Computed values may be written only while the row is being edited or inserted; a null query
// counts as not editable.
bool EmEdicao(const data::Query* q) {
    return q && (q->State() == data::dsEdit || q->State() == data::dsInsert);
}

// Nulls and columns the query does not carry count as zero, so the sums below work with either
// item query.
double Numero(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Writes a column the row carries; the derived totals exist only in the header's item query.
void Define(data::Query& q, const char* campo, const QVariant& valor) {
    // A column that is missing is skipped without an error, which lets the same code serve queries
    // with different column lists.
    if (data::Field* f = q.FindField(QLatin1String(campo))) f->SetValue(valor);
}

// The control of that name on the screen, focused when it can be.
void Foca(ui::Component& tela, const char* nome) {
    // The search goes by object name, so renaming the control on the form makes this do nothing,
    // without an error.
    if (auto* c = tela.findChild<ui::Control*>(QLatin1String(nome)))
        if (c->CanFocus()) c->SetFocus();
}

}  // namespace

// Sends the row's bases and rates to the package procedure, takes back the principal and
// additional withholdings, and then refreshes the totals. The arithmetic stays in the database;
// this method only moves values, so bases and rates must already be in the row when it is called.
void TF_Nota_Entrada_Detalhe_Item_Novo::CalculaRetencoesPrevidencia() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    data::Query P(&Data_Base());
    P.SQL().SetText(QStringLiteral(
        "BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA(:p_prev_base_calculo, :p_prev_aliquota,\n"
        "  :p_valor_principal, :p_prev_base_15_anos, :p_prev_aliquota_15_anos, :p_prev_base_20_anos,\n"
        "  :p_prev_aliquota_20_anos, :p_prev_base_25_anos, :p_prev_aliquota_25_anos, :p_valor_adicional); END;"));
    // Pairs each input parameter of the block with the item column that feeds it. A parameter
    // added to the block needs a line here, unless it is an output like the two below.
    const struct {
        const char* parametro;
        const char* campo;
    } entradas[] = {{"p_prev_base_calculo", "PREV_BASE_CALCULO"},     {"p_prev_aliquota", "PREV_ALIQUOTA"},
                    {"p_prev_base_15_anos", "PREV_BASE_15_ANOS"},     {"p_prev_aliquota_15_anos", "PREV_ALIQUOTA_15_ANOS"},
                    {"p_prev_base_20_anos", "PREV_BASE_20_ANOS"},     {"p_prev_aliquota_20_anos", "PREV_ALIQUOTA_20_ANOS"},
                    {"p_prev_base_25_anos", "PREV_BASE_25_ANOS"},     {"p_prev_aliquota_25_anos", "PREV_ALIQUOTA_25_ANOS"}};
    for (const auto& e : entradas) P.ParamByName(QLatin1String(e.parametro))->SetAsFloat(Numero(item, e.campo));
    data::Param* principal = P.ParamByName(QStringLiteral("p_valor_principal"));
    data::Param* adicional = P.ParamByName(QStringLiteral("p_valor_adicional"));
    // Both results are declared input/output and start at 0, and they hold the computed values
    // only after ExecSQL.
    for (data::Param* p : {principal, adicional}) {
        p->SetParamType(data::ptInputOutput);
        p->SetAsFloat(0);
    }
    P.ExecSQL();
    // Outside edit or insert the results are dropped and the totals are not touched, so merely
    // viewing an item does not alter its row.
    if (!EmEdicao(&item)) return;
    // A released value is the one the user typed.
    if (Numero(item, "LIBERA_RETENCAO_PRINCIPAL") != 1)
        Define(item, "PREV_RETENCAO_PRINCIPAL", principal->AsFloat());
    // The two release flags are independent: a typed principal can stand beside a computed
    // additional value.
    if (Numero(item, "LIBERA_RETENCAO_ADICIONAL") != 1)
        Define(item, "PREV_RETENCAO_ADICIONAL", adicional->AsFloat());
    // This comes last because the totals are read back from the withholding columns, so they
    // follow typed values as well as computed ones.
    AtualizaTotaisPrevidencia();
}

// Can be called on its own after a withholding or deduction changes, since it uses only what the
// row holds. It does not test for edit mode, so that is left to the caller.
void TF_Nota_Entrada_Detalhe_Item_Novo::AtualizaTotaisPrevidencia() {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    // Example: a principal of 1100 with 200 withheld by subcontractors and 100 under a process
    // gives 800. There is no floor at zero, so larger deductions give a negative total.
    const double principal = Numero(item, "PREV_RETENCAO_PRINCIPAL") - Numero(item, "PREV_RETENCAO_SUBCONTRATADO") -
                             Numero(item, "PREV_VALOR_PROCESSO_PRINCIPAL");
    Define(item, "PREV_TOTAL_PRINCIPAL", principal);
    // The subcontracted deduction applies to the principal alone; the additional part is reduced
    // only by its own process value.
    const double adicional = Numero(item, "PREV_RETENCAO_ADICIONAL") - Numero(item, "PREV_VALOR_PROCESSO_ADICIONAL");
    Define(item, "PREV_TOTAL_ADICIONAL", adicional);
    // The general total reads the two columns just written, so it must come after them. In a query
    // without those columns they read as 0.
    Define(item, "PREV_TOTAL_GERAL", Numero(item, "PREV_TOTAL_PRINCIPAL") + Numero(item, "PREV_TOTAL_ADICIONAL"));
}

// Only 0 and 1 are translated. Any other type leaves letra as the caller passed it, so the caller
// should set it beforehand.
void TF_Nota_Entrada_Detalhe_Item_Novo::TipoProcessoPrevidencia(int tipo, QString& letra) {
    if (tipo == 0)
        letra = QStringLiteral("P");
    else if (tipo == 1)
        letra = QStringLiteral("A");
}

// Runs when the user leaves the tax type field. It validates the code, copies the type's
// description and rates into the item, fills empty bases with zero and recalculates the
// withholdings.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoImpostoExit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    data::Field* codigo = item.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"));
    // A blank code is accepted without a message; only the description is cleared, while rates and
    // withholdings keep their values.
    if (codigo->IsNull() || codigo->AsString().trimmed().isEmpty()) {
        Define(item, "DESCRICAO_TIPO_IMPOSTO", QString());
        return;
    }
    data::Query& nota = F_Nota_Entrada_Novo->Q_Nota_Entrada;
    data::Query Q(&Data_Base());
    // The types for entries and social-security withholdings that the note's category may use.
    Q.SQL().SetText(QStringLiteral(
        "SELECT T.DESCRICAO, T.REINF_ALIQUOTA_PRINCIPAL, T.REINF_ALIQUOTA_CPRB, T.REINF_ALIQUOTA_15_ANOS,\n"
        "       T.REINF_ALIQUOTA_20_ANOS, T.REINF_ALIQUOTA_25_ANOS, NVL(T.PERMITIR_ALIQUOTAS_DIVERSAS, 0) "
        "PERMITIR_ALIQUOTAS_DIVERSAS,\n"
        "       (SELECT NVL(F.PREVIDENCIA_SOBRE_RECEITA_BRU, 0) FROM VELDA_MAT.FORNECEDOR F\n"
        "         WHERE F.CODIGO_FORNECEDOR = :fornecedor) PREVIDENCIA_SOBRE_RECEITA_BRU\n"
        "  FROM VELDA_FIS.TIPO_IMPOSTO T\n"
        " WHERE T.CODIGO_TIPO_IMPOSTO = :codigo\n"
        "   AND T.ENTRADA = 1 AND T.REINF_RETENCAO_PREVIDENCIARIA = 1\n"
        "   AND (NVL(T.PERMITIR_TODAS_CATEGORIAS, 1) = 1\n"
        "        OR EXISTS (SELECT 1 FROM VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA C\n"
        "                    WHERE C.CODIGO_TIPO_IMPOSTO = T.CODIGO_TIPO_IMPOSTO\n"
        "                      AND C.SEQUENCIAL_CATEGORIA_ENTRADA = :categoria))"));
    Q.ParamByName(QStringLiteral("codigo"))->SetValue(codigo->Value());
    Q.ParamByName(QStringLiteral("fornecedor"))->SetValue(nota.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
    Q.ParamByName(QStringLiteral("categoria"))
        ->SetValue(nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    Q.Open();
    // The result is also empty when the type exists but is not for entries, is not a
    // social-security withholding or is not allowed for the note's category. The message is the
    // same in all these cases.
    if (Q.IsEmpty()) {
        Define(item, "DESCRICAO_TIPO_IMPOSTO", QString());
        ui::MessageDlg(QStringLiteral("Código tipo imposto informado não foi encontrado.") + QChar(u'\r') +
                           QStringLiteral(" Verifique o cadastro de Tipo Imposto!"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        // Focus goes back to the code so the user can correct it. Returning here leaves the row's
        // previous rates in place.
        Foca(*this, "edtTipoImposto");
        return;
    }
    // Passes the raw value on, so a null rate in the register arrives in the item as null and not
    // as 0. It reads Q by reference and is valid only while Q is open on its row.
    auto valor = [&Q](const char* campo) { return Q.FieldByName(QLatin1String(campo))->Value(); };
    Define(item, "DESCRICAO_TIPO_IMPOSTO", valor("DESCRICAO"));
    Define(item, "PERMITIR_ALIQUOTAS_DIVERSAS", valor("PERMITIR_ALIQUOTAS_DIVERSAS"));
    // A supplier flagged as contributing on gross revenue gets the CPRB rate; the others get the
    // normal principal rate.
    Define(item, "PREV_ALIQUOTA",
           Q.FieldByName(QStringLiteral("PREVIDENCIA_SOBRE_RECEITA_BRU"))->AsInteger() == 1 ? valor("REINF_ALIQUOTA_CPRB")
                                                                                          : valor("REINF_ALIQUOTA_PRINCIPAL"));
    Define(item, "PREV_ALIQUOTA_15_ANOS", valor("REINF_ALIQUOTA_15_ANOS"));
    Define(item, "PREV_ALIQUOTA_20_ANOS", valor("REINF_ALIQUOTA_20_ANOS"));
    Define(item, "PREV_ALIQUOTA_25_ANOS", valor("REINF_ALIQUOTA_25_ANOS"));
    // Only nulls are replaced, so amounts already entered survive a change of tax type.
    for (const char* campo : {"PREV_BASE_CALCULO", "PREV_RETENCAO_SUBCONTRATADO", "PREV_BASE_15_ANOS",
                              "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS", "PREV_RETENCAO_ADICIONAL"})
        if (data::Field* f = item.FindField(QLatin1String(campo)); f && f->IsNull()) f->SetAsFloat(0);
    // Must stay last: the calculation reads the rates and bases from the row, not from Q.
    CalculaRetencoesPrevidencia();
}

// Runs when the user leaves the service class field and only keeps the description in step with
// the code; no value is recalculated, because the class does not enter the withholding formula.
void TF_Nota_Entrada_Detalhe_Item_Novo::edtTipoServicoExit(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    data::Query& item = *MainTable;
    const QString codigo = item.FieldByName(QStringLiteral("CODIGO_TIPO_SERVICO"))->AsString().trimmed();
    if (codigo.isEmpty()) {
        Define(item, "DESCRICAO_TIPO_SERVICO", QString());
        return;
    }
    const QVariant descricao = BuscaValorCampo(QStringLiteral("VELDA_FIS.V_REINF_CLASSIFICACAO_SERVICOS"),
                                               QStringLiteral("descricao"), QStringLiteral("codigo"), codigo);
    // The description is written before the null test below, so an unknown code never keeps the
    // description of the previous one.
    Define(item, "DESCRICAO_TIPO_SERVICO", descricao.isNull() ? QVariant(QString()) : descricao);
    if (descricao.isNull()) {
        ui::MessageDlg(QStringLiteral("Código tipo serviço informado não foi encontrado."), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        // The unknown code itself stays in the row; the user is warned and brought back to the
        // field.
        Foca(*this, "edtTipoServico");
    }
}
