// Incoming item: the one routine through which every tax entry recomputes the item's taxes and opens or
// closes the tax entries, the base-keeping rule of import and complement categories, and the credit boxes
// that follow the tax situations.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/items/U_Nota_Entrada_Validacao_Imposto.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using item_campos::NotaRegistro;
using item_campos::NumeroNota;
using item_campos::TextoNota;

namespace {

// Returns a query that is prepared but not open, so the caller can bind its parameters first. The
// caller owns it, and it is freed when the pointer goes out of scope.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

// Tax type, ST flag, reduction type and deferral flag of an ICMS situation; 0 for a missing row or column.
struct ClasseIcms {
    // In verifica_situacao, type 1 keeps the ICMS rate, substitution 1 selects the ST branch with
    // credit, a non-zero reduction opens the reduction entry, and deferral 1 keeps the deferred
    // amount.
    int tipo = 0;
    int substituicao = 0;
    int reducao = 0;
    int diferimento = 0;
};

// An unknown situation code returns the zero defaults. It is then handled as not taxed, without ST
// and without deferral, so verifica_situacao clears the matching fields of a row in edit.
ClasseIcms ClassificaIcms(const QString& cst) {
    auto Q = Consulta(QStringLiteral(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(SUBSTITUICAO_TRIBUTARIA, 0) SUBSTITUICAO,\n"
        "       NVL(CODIGO_TIPO_REDUCAO, 0) REDUCAO, NVL(DIFERIMENTO, 0) DIFERIMENTO\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :cst"));
    Q->ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q->Open();
    ClasseIcms c;
    if (Q->IsEmpty()) return c;
    c.tipo = Q->FieldByName(QStringLiteral("TIPO"))->AsInteger();
    c.substituicao = Q->FieldByName(QStringLiteral("SUBSTITUICAO"))->AsInteger();
    c.reducao = Q->FieldByName(QStringLiteral("REDUCAO"))->AsInteger();
    c.diferimento = Q->FieldByName(QStringLiteral("DIFERIMENTO"))->AsInteger();
    return c;
}

// Type 1 makes the IPI rate count. Any other result, including 0 for an unknown code, makes
// verifica_situacao clear the rate.
int TipoIpi(const QString& cst) {
    auto Q = Consulta(QStringLiteral("SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO FROM VELDA_FIS.SITUACAO_TRIBUTARIA_IPI\n"
                                     " WHERE CODIGO_SITUACAO_IPI = :cst"));
    Q->ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q->Open();
    return Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
}

// Both outputs are assigned even when the code is unknown, so the caller never keeps values from
// an earlier situation. The columns are read by position, so their order in the SELECT matters.
void ClassificaPisCofins(const QString& cst, int& tipo, int& incideCustoMedio) {
    auto Q = Consulta(QStringLiteral(
        "SELECT NVL(CODIGO_TIPO_TRIBUTACAO, 0) TIPO, NVL(INCIDE_CUSTO_MEDIO, 0) INCIDE_CUSTO_MEDIO\n"
        "  FROM VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = :cst"));
    Q->ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q->Open();
    tipo = Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
    incideCustoMedio = Q->IsEmpty() ? 0 : Q->Fields(1)->AsInteger();
}

// The codes are compared as full three-character texts, so "02" would not match "002".
bool Monofasico(const QString& cst) {
    return cst == QLatin1String("002") || cst == QLatin1String("015") || cst == QLatin1String("053") ||
           cst == QLatin1String("061");
}

// Accepts null because the controls are looked up by name: an entry that is not on the form is
// skipped.
void Habilita(ui::Control* c, bool habilita) {
    if (c) c->SetEnabled(habilita);
}

}  // namespace

// ---- Helpers of the tax entries ----

int TF_Nota_Entrada_Detalhe_Item_Novo::ValorCategoria(const char* coluna) {
    // Fixed column names from this unit only.
    auto Q = Consulta(QStringLiteral("SELECT NVL(%1, 0) FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                     " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :categoria")
                          .arg(QLatin1String(coluna)));
    // The category comes from the note, not from the item. The column name is placed in the text
    // because a bind parameter cannot stand for a column. A note without a matching category
    // yields 0, the same as a flag that is off.
    Q->ParamByName(QStringLiteral("categoria"))->SetAsFloat(NumeroNota("SEQUENCIAL_CATEGORIA_ENTRADA"));
    Q->Open();
    return Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
}

// Each flag costs one query. The second runs just when the first is not 1.
bool TF_Nota_Entrada_Detalhe_Item_Novo::CategoriaTransferenciaRegime() {
    return ValorCategoria("NOTA_TRANSFERENCIA_ICMS") == 1 || ValorCategoria("POSSUI_REGIME_ESPECIAL") == 1;
}

// Decides whether verifica_situacao may write. A closed table or one in browse state counts as not
// editing.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ItemEditando() const {
    return MainTable && MainTable->Active() &&
           (MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert);
}

// A field that the query does not have reads as 0 instead of raising an error, so a 0 from here
// can also mean a missing column.
double TF_Nota_Entrada_Detalhe_Item_Novo::NumeroCampo(const char* campo) const {
    data::Field* f = MainTable ? MainTable->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsFloat() : 0;
}

// The shown text decides just whether the entry is empty. The number itself comes from the field,
// so a typed value counts once it has reached the row.
double TF_Nota_Entrada_Detalhe_Item_Novo::ValorEntrada(const QString& edit, const char* campo) const {
    // What the entry shows, else its field; an emptied entry counts as 0.
    if (auto* e = Controle<ui::DBEdit>(edit)) {
        const QString texto = e->Text().trimmed();
        if (texto.isEmpty()) return 0;
    }
    return NumeroCampo(campo);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::Liberado(const QString& caixa) const {
    auto* c = Controle<ui::CheckBox>(caixa);
    return c && c->Checked();
}

// Leaves the box unticked and makes its click handler run in both cases: by the change when it was
// ticked, by Click when it was already clear.
void TF_Nota_Entrada_Detalhe_Item_Novo::ReiniciaLiberacao(const QString& caixa) {
    auto* c = Controle<ui::CheckBox>(caixa);
    if (!c) return;
    if (c->Checked())
        c->SetChecked(false);
    else
        c->Click();
}

// The focus request is dropped when the control is missing or cannot take focus, for instance
// while it is disabled.
void TF_Nota_Entrada_Detalhe_Item_Novo::FocaEntrada(const QString& nome) {
    if (auto* c = Controle(nome); c && c->CanFocus()) c->SetFocus();
}

// ---- verifica_situacao ----

bool TF_Nota_Entrada_Detalhe_Item_Novo::BuscaBaseICMS() {
    // The nested DECODE gives 0 for an import or complement category and 1 for the rest. A note
    // that is not found also returns false. Step 10 of verifica_situacao uses this to decide
    // whether a base already filled in may be replaced.
    auto Q = Consulta(QStringLiteral(
        "SELECT DECODE(NVL(C.IMPORTACAO, 0), 1, 0, DECODE(NVL(C.NOTA_COMPLEMENTO, 0), 1, 0, 1)) BUSCA_BASE_ICMS\n"
        "  FROM VELDA_MAT.NOTA_ENTRADA N, VELDA_MAT.CATEGORIA_NOTA_ENTRADA C\n"
        " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "   AND N.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada"));
    Q->ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsFloat(NumeroCampo("SEQUENCIAL_NOTA_ENTRADA"));
    Q->Open();
    return !Q->IsEmpty() && Q->Fields(0)->AsInteger() == 1;
}

// Shorter form for callers that have no situations at hand: it takes the three codes from the row,
// then runs the full routine with pergunta false.
void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(bool atualiza_base, bool atualiza_valor_imposto,
                                                          bool atualiza_base_ipi, bool atualiza_valor_ipi,
                                                          bool atualiza_base_pis_cofins, bool atualiza_base_iss,
                                                          bool atualiza_valor_pis, bool atualiza_valor_cofins,
                                                          bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    if (!MainTable || !MainTable->Active()) return;
    auto texto = [this](const char* c) {
        data::Field* f = MainTable->FindField(QLatin1String(c));
        return f ? f->AsString() : QString();
    };
    verifica_situacao(texto("CODIGO_SITUACAO_TRIBUTARIA"), texto("SITUACAO_TRIBUTARIA_IPI"),
                      texto("SITUACAO_TRIBUTARIA_PIS"), false, atualiza_base, atualiza_valor_imposto,
                      atualiza_base_ipi, atualiza_valor_ipi, atualiza_base_pis_cofins, atualiza_base_iss,
                      atualiza_valor_pis, atualiza_valor_cofins, atualiza_valor_iss, atualiza_valor_desoneracao);
}

// The steps share the row as working memory: what grava stores, a later step reads back through
// numero. Their order therefore matters: rates are settled before ICMS, the ICMS step supplies the
// shares for the other bases, and each base comes before its value.
void TF_Nota_Entrada_Detalhe_Item_Novo::verifica_situacao(
    const QString& situacao_icms, const QString& situacao_ipi, const QString& situacao_pis_cofins, bool,
    bool atualiza_base, bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
    bool atualiza_base_pis_cofins, bool atualiza_base_iss, bool atualiza_valor_pis, bool atualiza_valor_cofins,
    bool atualiza_valor_iss, bool atualiza_valor_desoneracao) {
    if (registraVerificaSituacao_ && Visible()) {
        // While shown, one line per call from another topic's entry, as the screen's call log keeps them.
        QStringList chaves;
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
        // Trimming removes the trailing blank when no flag is set, which leaves the bare routine
        // name.
        Chamadas << (QStringLiteral("verifica_situacao ") + chaves.join(QLatin1Char(' '))).trimmed();
    }
    // 1. Nothing while the show restores the row, nor on a closed note.
    if (!executaVerificaSituacao || !MainTable || !MainTable->Active()) return;
    // Returning here leaves the V_ members and the state of the entries as the last full run set
    // them.
    if (TextoNota("SITUACAO").startsWith(QLatin1Char('F'))) return;

    const bool editando = ItemEditando();
    // A row that is only being looked at is never written.
    auto grava = [this, editando](const char* campo, const QVariant& valor) {
        // Without an edit the entries are still enabled or disabled, but no field changes. Later
        // steps then read the stored values, not new ones.
        if (!editando) return;
        if (data::Field* f = MainTable->FindField(QLatin1String(campo))) f->SetValue(valor);
    };
    auto numero = [this](const char* campo) { return NumeroCampo(campo); };

    const bool transferenciaRegime = CategoriaTransferenciaRegime();
    const bool regimeEspecial = ValorCategoria("POSSUI_REGIME_ESPECIAL") == 1;
    // For such an item aliq_New replaces the 0 that step 7 would otherwise store as the rate, and
    // the ICMS calculation is told about the case through its own flag.
    const bool cst090Digitado = transferenciaRegime && situacao_icms == QLatin1String("090");

    // 2. A typed rate survives a non-taxed CST "090" of a transfer or special-regime category.
    const double aliquotaPadrao = cst090Digitado ? aliq_New : 0;

    // 3. Classification of the three situations.
    const ClasseIcms icms = ClassificaIcms(situacao_icms);
    // The classification is kept in members as well, so it outlasts this call for the form's other
    // methods.
    V_Codigo_TipoTributacao = icms.tipo;
    V_Diferimento = icms.diferimento;
    V_CodigoTipoReducao = icms.reducao;
    V_CodigoSituacaoTributaria = situacao_icms;
    const int tipoIpi = TipoIpi(situacao_ipi);
    int tipoPisCofins = 0;
    int incideCustoMedio = 0;
    ClassificaPisCofins(situacao_pis_cofins, tipoPisCofins, incideCustoMedio);

    // 4.
    V_TributacaoMonofasica = Monofasico(situacao_icms);

    // 5. The CFOP's nature.
    QString tipoNatureza;
    // Without a CFOP the query is skipped and the nature stays empty. The DIFAL entries can then
    // open just through V_CteDifal.
    if (numero("CODIGO_NATUREZA_OPERACAO") != 0) {
        auto Q = Consulta(QStringLiteral("SELECT TIPO_NATUREZA FROM VELDA_MAT.NATUREZA_OPERACAO\n"
                                         " WHERE CODIGO_NATUREZA_OPERACAO = :cfop"));
        Q->ParamByName(QStringLiteral("cfop"))->SetAsFloat(numero("CODIGO_NATUREZA_OPERACAO"));
        Q->Open();
        if (!Q->IsEmpty()) tipoNatureza = Q->Fields(0)->AsString();
    }

    // 6. DIFAL entries.
    const bool difal = (tipoNatureza == QLatin1String("FE") && !V_TributacaoMonofasica) || V_CteDifal;
    // In automatic mode these entries keep the state they have. DBEdit45 is closed otherwise,
    // whatever the nature, while the DIFAL base and its release box below follow difal in both
    // modes.
    if (!vImpostoEntradaAutomatico) {
        Habilita(Controle(QStringLiteral("DBEdit45")), false);
        Habilita(Controle(QStringLiteral("DBEdit37")), difal);
        Habilita(Controle(QStringLiteral("Edt_AliquotaEstadoOrigem")), difal);
    }
    Habilita(Controle(QStringLiteral("DBEditBASEDIFERENCIAL")), difal);
    Habilita(Controle(QStringLiteral("CKLIBERABASEDIF")), difal);

    // 7. Reduction entry.
    if (!vImpostoEntradaAutomatico) {
        ui::Control* reducao = Controle(QStringLiteral("DBEdit16"));
        // Step 10 reads the rate and the reduction from the row, so they have to be settled here.
        // With type other than 1, the rate becomes 0, or 12 for a typed 12 on "090" in a transfer
        // category.
        if (icms.tipo != 1) {
            Habilita(reducao, false);
            grava("ICMS", aliquotaPadrao);
            grava("REDUCAO_ICMS", 0.0);
        } else if (icms.reducao != 0) {
            // The stored reduction is kept, since the entry is now open for it. A taxed situation
            // without a reduction type gets 0 instead.
            Habilita(reducao, true);
        } else {
            Habilita(reducao, false);
            grava("REDUCAO_ICMS", 0.0);
        }
    }

    // 8. ST with and without credit.
    ui::Control* grupoCom = nullptr;
    ui::Control* grupoSem = nullptr;
    // The two group boxes are found by their captions. If a caption changes, the pointer stays
    // null and that group is quietly no longer switched.
    for (ui::Component* c : Components()) {
        auto* g = dynamic_cast<ui::GroupBox*>(c);
        if (!g) continue;
        if (g->Caption().trimmed() == QStringLiteral("Aproveitamento de Crédito")) grupoCom = g;
        if (g->Caption().trimmed() == QStringLiteral("Sem Aproveitamento de Crédito")) grupoSem = g;
    }
    // These three follow the retained-ST format together. The value entry is handled apart because
    // it opens first and closes again when no format applies.
    const auto retidos = {QStringLiteral("DbEdtBaseCalculoSAproveitamentoICMSST"),
                          QStringLiteral("DbEdtAliquotaSAproveitamentoICMSST"),
                          QStringLiteral("DbEdtAliquotaRedSAproveitamentoICMSST")};
    // The two ST groups exclude each other: opening one closes the other and clears its fields, so
    // figures from an earlier situation do not stay in the row. The rate entries of the credit
    // group are left alone in automatic mode.
    if (icms.substituicao == 1) {
        Habilita(grupoCom, true);
        Habilita(Controle(QStringLiteral("DbEdtBaseCalculoAproveitamentoICMSST")), true);
        Habilita(Controle(QStringLiteral("DbEdtValorAproveitamentoICMSST")), true);
        if (!vImpostoEntradaAutomatico) {
            Habilita(Controle(QStringLiteral("DbEdtAliquotaAproveitamentoICMSST")), true);
            Habilita(Controle(QStringLiteral("DbEdtAliquotaRedAproveitamentoICMSST")), true);
        }
        Habilita(grupoSem, false);
        Habilita(Controle(QStringLiteral("DBLCBFormatoICMSST")), false);
        for (const QString& n : retidos) Habilita(Controle(n), false);
        Habilita(Controle(QStringLiteral("DbEdtValorSAproveitamentoICMSST")), false);
        // The format is stored as null, not as 0, so no format remains chosen.
        grava("FORMATO_ICMS_ST_RETIDO", QVariant());
        grava("BASE_CALCULO_ICMS_ST_RETIDO", 0.0);
        grava("ALIQUOTA_ICMS_ST_RETIDO", 0.0);
        grava("ALIQUOTA_RED_ICMS_ST_RETIDO", 0.0);
    } else {
        Habilita(grupoCom, false);
        Habilita(Controle(QStringLiteral("DbEdtBaseCalculoAproveitamentoICMSST")), false);
        Habilita(Controle(QStringLiteral("DbEdtValorAproveitamentoICMSST")), false);
        if (!vImpostoEntradaAutomatico) {
            Habilita(Controle(QStringLiteral("DbEdtAliquotaAproveitamentoICMSST")), false);
            Habilita(Controle(QStringLiteral("DbEdtAliquotaRedAproveitamentoICMSST")), false);
        }
        grava("BASE_CALCULO_ICMS_ST", 0.0);
        grava("ALIQUOTA_ICMS_ST", 0.0);
        grava("ALIQUOTA_REDUCAO_ICMS_ST", 0.0);
        Habilita(grupoSem, true);
        Habilita(Controle(QStringLiteral("DBLCBFormatoICMSST")), true);
        Habilita(Controle(QStringLiteral("DbEdtValorSAproveitamentoICMSST")), true);
        // Formats 1 and 2 open base, rate and reduced rate. With another format, or none, they
        // close along with the value entry that was opened just above.
        const double formato = numero("FORMATO_ICMS_ST_RETIDO");
        if (formato == 1 || formato == 2) {
            for (const QString& n : retidos) Habilita(Controle(n), true);
            // Without a retained ST value, an ST amount left from an earlier situation is cleared.
            if (numero("VALOR_ICMS_ST_RETIDO") == 0) grava("VALOR_ICMS_ST", 0.0);
        } else {
            for (const QString& n : retidos) Habilita(Controle(n), false);
            Habilita(Controle(QStringLiteral("DbEdtValorSAproveitamentoICMSST")), false);
        }
    }

    // 9. Deferral.
    if (auto* diferido = Controle(QStringLiteral("edtIcmsDiferido")))
        HabilitaDiferimento(situacao_icms, *diferido, icms.diferimento);
    // Has to happen before step 10, which passes ICMS_DIFERIDO to the calculation. An old deferred
    // amount would otherwise still take part.
    if (icms.diferimento != 1) grava("ICMS_DIFERIDO", 0.0);

    // 10. ICMS, with the item's shares of the note's expenses and discount.
    const bool naoConsideraDesconto = [this] {
        // The box on the screen wins over the stored field, so a click counts at once. The field
        // decides when the form has no such box.
        if (auto* c = Controle<ui::CheckBox>(QStringLiteral("cbNaoConsideraDesconto"))) return c->Checked();
        return NumeroCampo("NAO_CONSIDERA_DESCONTO") == 1;
    }();
    // Both shares stay 0 when the note has CREDITO_CIAP set. The bases of steps 11, 12 and 15 are
    // then built without expenses or note discount.
    double E = 0;
    double N = 0;
    if (NumeroNota("CREDITO_CIAP") == 0) {
        // The calculation works on local copies, and the lines after it decide which results reach
        // the row.
        double aliquota = numero("ICMS");
        double reducao = numero("REDUCAO_ICMS");
        const double baseAnterior = numero("BASE_CALCULO_ICMS");
        double base = baseAnterior;
        double valor = numero("VALOR_ICMS_NFE");
        double despesas = numero("DESPESAS_ACESSORIAS");
        double desconto = numero("DESCONTO_NOTA");
        // The minimum price applies per unit: 2.50 times a quantity of 10 gives 25.00, rounded to
        // cents. Without a positive unit price, 0 is passed.
        const double pauta = numero("VALOR_UNITARIO_PAUTA") > 0
                                 ? Redonda(2, numero("VALOR_UNITARIO_PAUTA") * numero("QUANTIDADE_CONVERSAO"))
                                 : 0;
        // IPI joins the ICMS base just when the item is marked for it.
        const double ipiBase = numero("DESTACA_IPI_BASE_CALCULO_ICMS") == 1 ? numero("VALOR_IPI") : 0;
        ui::Control* descontoNotaHeader =
            F_Nota_Entrada_Detalhe_Novo ? static_cast<ui::Control*>(F_Nota_Entrada_Detalhe_Novo->DBEdit8) : nullptr;
        // A disabled header entry means that the item discounts make up the note's discount, as
        // configurarCampoDesconto arranges. The note's DESCONTOS then counts as 0 here, so the
        // same amount is not deducted both per item and as a share.
        const double descontoNota =
            descontoNotaHeader && descontoNotaHeader->Enabled() ? NumeroNota("DESCONTOS") : 0;
        // The item discount goes in as a variant, so an empty field or a missing column stays null
        // and can be told apart from 0.
        CalculaValoresItemEntrada(
            aliquota, reducao, base, descontoNota, numero("VALOR_MERCADORIA"),
            NumeroNota("TOTAL_PRODUTOS") + NumeroNota("VALOR_SERVICO"), NumeroNota("DESPESAS_ACESSORIAS"),
            numero("VALOR_FRETE"), ipiBase, int(numero("CODIGO_TIPO_TRIBUTACAO")), 1, desconto, despesas, valor,
            atualiza_base ? 1 : 0, 1, numero("SEQUENCIAL_NOTA_ENTRADA"), numero("SEQUENCIAL_ITEM_ENTRADA"),
            naoConsideraDesconto ? 1 : 0, cst090Digitado ? 1 : 0, numero("ICMS_DIFERIDO"),
            MainTable->FindField(QStringLiteral("VALOR_DESCONTO_ITEM"))
                ? MainTable->FieldByName(QStringLiteral("VALOR_DESCONTO_ITEM"))->Value()
                : QVariant(),
            int(numero("MODALIDADE_ICMS")), pauta);
        // A single-phase situation keeps its four ICMS fields here, because step 18 has its own
        // calculation. The shares below are still stored, since the other taxes need them.
        if (!V_TributacaoMonofasica) {
            grava("ICMS", aliquota);
            grava("REDUCAO_ICMS", reducao);
            // A base already filled in survives for import and complement categories: 500.00 stays
            // 500.00, while a base of 0 takes the new result. The category is queried just when
            // there is an earlier base to protect.
            if (!(baseAnterior != 0 && !BuscaBaseICMS())) grava("BASE_CALCULO_ICMS", base);
            if (atualiza_valor_imposto) grava("VALOR_ICMS_NFE", valor);
        }
        grava("DESPESAS_ACESSORIAS", despesas);
        grava("DESCONTO_NOTA", desconto);
        grava("CODIGO_TIPO_TRIBUTACAO", icms.tipo);
        // Runs after the ICMS fields and the shares have been stored, so it finds this run's
        // figures in the row.
        RecalculaDifalItem();
        // The shares are read back from the row rather than from the locals. For a row that is
        // just being viewed, that gives the stored shares and not the ones calculated above.
        E = numero("DESPESAS_ACESSORIAS");
        N = numero("DESCONTO_NOTA");
    }

    const double mercadoria = numero("VALOR_MERCADORIA");
    const double frete = numero("VALOR_FRETE");

    // 11. IPI.
    namespace dec = hostdb::decimal;
    // With goods 100, expenses 10, discount 5 and freight 20, the base is 125, or 130 when the box
    // says to ignore the discount.
    const double G = naoConsideraDesconto ? dec::add(dec::add(mercadoria, E), frete)
                                          : dec::add(dec::sub(dec::add(mercadoria, E), N), frete);
    // The base is written before the value because the value reads it back: 10 percent on 125
    // gives 12.50. If the base was not asked for, the value is worked out on the stored one.
    if (tipoIpi == 1) {
        if (atualiza_base_ipi) grava("BASE_CALCULO_IPI", G);
        if (atualiza_valor_ipi) grava("VALOR_IPI_NFE", numero("IPI") * numero("BASE_CALCULO_IPI") / 100);
    } else {
        // Without taxed IPI, the rate is cleared whatever the flags say. The base then includes
        // VALOR_IPI on top of the usual sum, and the value becomes 0.
        grava("IPI", 0.0);
        if (atualiza_base_ipi) grava("BASE_CALCULO_IPI", G + numero("VALOR_IPI"));
        if (atualiza_valor_ipi) grava("VALOR_IPI_NFE", 0.0);
    }

    // 12. PIS/COFINS bases: the discount comes off whatever the box says.
    if (atualiza_base_pis_cofins && NumeroNota("CATEGORIA_NOTA_COMPLEMENTO") == 0) {
        // Goods 100, expenses 10, discount 5 and freight 20 give 125 for both taxes, even with the
        // box ticked. On a complement note the stored bases stay.
        grava("BASE_CALCULO_PIS", E + mercadoria - N + frete);
        grava("BASE_CALCULO_COFINS", E + mercadoria - N + frete);
    }

    // 13.
    if (numero("VALOR_ICMS_DESTACADO_NFE") > 0) DeduzIcmsFecpBasePisCofins(frete, N, E, mercadoria);

    // 14. PIS/COFINS values.
    if (tipoPisCofins == 1 || tipoPisCofins == 3) {
        // Types 1 and 3 both carry values, though MarcaCreditosPorSituacao gives the credit to
        // type 1 alone. A rate of 2 percent on a base of 125 gives 2.50.
        if (atualiza_valor_pis)
            grava("VALOR_PIS_NFE", numero("ALIQUOTA_PERCENTUAL_PIS") * numero("BASE_CALCULO_PIS") / 100);
        if (atualiza_valor_cofins) {
            // Without highlighted ICMS the COFINS base is copied from the PIS base, so both taxes
            // use the same amount. With it, COFINS keeps its own base.
            if (numero("VALOR_ICMS_DESTACADO_NFE") == 0) grava("BASE_CALCULO_COFINS", numero("BASE_CALCULO_PIS"));
            grava("VALOR_COFINS_NFE", numero("ALIQUOTA_PERCENTUAL_COFINS") * numero("BASE_CALCULO_COFINS") / 100);
        }
    } else {
        // In the remaining types the rates and values are cleared without looking at the flags, so
        // a released value does not survive a situation without tax.
        grava("ALIQUOTA_PERCENTUAL_PIS", 0.0);
        grava("ALIQUOTA_PERCENTUAL_COFINS", 0.0);
        grava("VALOR_PIS_NFE", 0.0);
        grava("VALOR_COFINS_NFE", 0.0);
    }

    // 15. ISS.
    if (atualiza_base_iss) grava("BASE_CALCULO_ISS", naoConsideraDesconto ? E + mercadoria : E + mercadoria - N);
    // Freight is not in the ISS base. Goods 100, expenses 10 and discount 5 give 105, and a rate
    // of 5 percent then gives 5.25.
    if (atualiza_valor_iss) grava("VALOR_ISS", numero("ALIQUOTA_ISS") * numero("BASE_CALCULO_ISS") / 100);

    // 16. The credit boxes follow a changed situation once.
    if (sit_trib_Old != sit_trib_New || sit_trib_pis_cofins_old != sit_trib_pis_cofins_new ||
        sitTribIPIOld != sitTribIPINew) {
        // The old values are set equal to the new ones right after, so later calls for the same
        // situation leave the credit boxes as the clerk last set them.
        MarcaCreditosPorSituacao(icms.tipo, icms.substituicao, incideCustoMedio, tipoPisCofins, tipoIpi);
        sit_trib_Old = sit_trib_New;
        sit_trib_pis_cofins_old = sit_trib_pis_cofins_new;
        sitTribIPIOld = sitTribIPINew;
    }

    // 17. Relief of a special-regime item.
    if (atualiza_valor_desoneracao && regimeEspecial && editando) {
        // A relief rate replaces the ICMS value of step 10 with the reduced one and stores the
        // relieved part beside it. This is why it comes so late. When the rate is 0, a relief
        // amount from before is cleared.
        if (numero("ALIQUOTA_DESONERACAO") > 0) {
            double valor = 0;
            double desonerado = 0;
            CalculaImpostoBaseReduzida(numero("BASE_CALCULO_ICMS"), numero("ICMS"), numero("ALIQUOTA_DESONERACAO"),
                                       valor, desonerado);
            grava("VALOR_ICMS_NFE", valor);
            grava("VALOR_DESONERACAO", desonerado);
        } else if (numero("VALOR_DESONERACAO") > 0) {
            grava("VALOR_DESONERACAO", 0.0);
        }
    }

    // 18.
    if (V_TributacaoMonofasica) CalculaICMSMonofasico();
}

// Derives the credit boxes from the classification. In automatic mode the boxes are left
// untouched, and just the remembered ICMS situation is updated.
void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaCreditosPorSituacao(int tipoIcms, int substituicao,
                                                                 int incideCustoMedio, int tipoPisCofins,
                                                                 int tipoIpi) {
    if (!vImpostoEntradaAutomatico) {
        // Each box is set and its click runs, changed or not.
        const auto marca = [this](const char* nome, bool marcado) {
            // A box that is not on the form is skipped. For one that is already right, Click runs
            // its handler, so whatever depends on the box is brought up to date as well.
            auto* c = Controle<ui::CheckBox>(QLatin1String(nome));
            if (!c) return;
            if (c->Checked() != marcado)
                c->SetChecked(marcado);
            else
                c->Click();
        };
        // ICMS and IPI need both a category that grants the credit and a situation of type 1. ST
        // depends on the situation alone.
        marca("cbIcms", V_Categoria_CreditaICMS == 1 && tipoIcms == 1);
        marca("CBICMSST", substituicao == 1);
        marca("cbIpi", V_Categoria_CreditaIPI == 1 && tipoIpi == 1);
        // PIS and COFINS share one condition: type 1 together with the average-cost flag. Type 3,
        // or type 1 without the flag, unticks both.
        marca("cbPis", tipoPisCofins == 1 && incideCustoMedio == 1);
        marca("cbCofins", tipoPisCofins == 1 && incideCustoMedio == 1);
    }
    // Marks the ICMS situation as handled even in automatic mode. The PIS/COFINS and IPI pairs are
    // set equal by verifica_situacao.
    sit_trib_Old = sit_trib_New;
}
