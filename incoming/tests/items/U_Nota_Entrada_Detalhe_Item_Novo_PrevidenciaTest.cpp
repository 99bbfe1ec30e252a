// The item's social-security withholdings over the header's item row: the tax type's rates by the
// supplier's contribution, the refusal of a type the note's category may not use, the database's
// computation, released values kept, and totals that may go negative.

#include <memory>

#include "core/U_PesquisaGlobal5.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/tests/RegistroEntradaTeste.h"
#include "platform/data/Field.h"

using namespace ui::testing;

namespace {

// Drives the item screen's withholding handlers directly, without showing the window. ItemDaNota
// puts a stored row of the header form's Q_Item_Entrada in edit and hands it to the screen as
// MainTable; a test then sets fields, calls a handler and reads the results from the same fields.
// ItemDaNota has to run before Campo, which reaches the row through MainTable.
class PrevidenciaItem : public RegistroEntradaDemo {
  protected:
    void SetUp() override {
        RegistroEntradaDemo::SetUp();
        AbreRegistroTodasSituacoes(registro);
        // The screen is reached through its global pointer. One is created here only when none
        // exists yet, and proprio then records that this fixture owns it.
        if (!F_Nota_Entrada_Detalhe_Item_Novo) {
            proprio = std::make_unique<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr);
            F_Nota_Entrada_Detalhe_Item_Novo = proprio.get();
        }
        item = F_Nota_Entrada_Detalhe_Item_Novo;
    }
    void TearDown() override {
        // Only a screen created by SetUp is destroyed. The global is cleared first so that it
        // never points to a destroyed form, and this happens before the base class takes down its
        // own part.
        if (proprio) {
            F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
            proprio.reset();
        }
        RegistroEntradaDemo::TearDown();
    }
    // Runs one statement and commits it at once, so that a case's setup is not left pending in a
    // transaction.
    void Sql(const QString& sql) {
        data::Query q(&Data_Base());
        q.SQL().SetText(sql);
        q.ExecSQL();
        conexao->commit();
    }
    // The note's first item row in edit, as the item screen holds it.
    data::Query& ItemDaNota(int nota) {
        data::Query& n = registro->Q_Nota_Entrada;
        // Closed and reopened so that a SITUACAO just changed through Sql is read again; the
        // cursor then has to stand on the requested note.
        n.Close();
        n.Open();
        EXPECT_TRUE(n.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota));
        data::Query& i = F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada;
        i.Close();
        // The parameter is set while the query is closed, so Open fetches the rows of this note.
        i.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetAsInteger(nota);
        i.Open();
        // Borrowed, not owned: the query belongs to the header form, and the screen works on that
        // same row.
        item->MainTable = &i;
        i.Edit();
        return i;
    }
    data::Field* Campo(const char* nome) { return item->MainTable->FieldByName(QLatin1String(nome)); }
    // Not an owner; it may point to a screen that existed before the test or to the one held by
    // proprio.
    TF_Nota_Entrada_Detalhe_Item_Novo* item = nullptr;
    std::unique_ptr<TF_Nota_Entrada_Detalhe_Item_Novo> proprio;
};

// Tax type 886 gives a principal rate of 3.5 when the supplier's switch is 1, and 11 when it is 0
// or null. On a base of 1000 that withholds 35 or 110. The 15, 20 and 25 year rates stay 4, 3 and
// 2 in all three cases.
TEST_F(PrevidenciaItem, TheTaxTypeGivesTheCprbRateOnlyToSuppliersPayingOnGrossRevenue) {
    struct Caso {
        const char* nome;
        // Kept as text because it is spliced into the UPDATE without quotes, so "NULL" becomes a
        // real SQL null.
        const char* contribuicao;  // the supplier's PREVIDENCIA_SOBRE_RECEITA_BRU
        double aliquota;
    };
    const Caso casos[] = {
        {"on gross revenue", "1", 3.5}, {"on the payroll", "0", 11}, {"not informed", "NULL", 11}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral(
                "UPDATE VELDA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = %1 WHERE CODIGO_FORNECEDOR "
                "= 28860")
                .arg(QLatin1String(c.contribuicao)));
        ItemDaNota(28860);
        Campo("CODIGO_TIPO_IMPOSTO")->SetAsInteger(886);
        Campo("PREV_BASE_CALCULO")->SetAsFloat(1000);
        item->edtTipoImpostoExit(*item);
        EXPECT_EQ(Campo("DESCRICAO_TIPO_IMPOSTO")->AsString(), QStringLiteral("INSS RETIDO CESSAO MAO OBRA"));
        EXPECT_DOUBLE_EQ(Campo("PREV_ALIQUOTA")->AsFloat(), c.aliquota);
        EXPECT_DOUBLE_EQ(Campo("PREV_ALIQUOTA_15_ANOS")->AsFloat(), 4);
        EXPECT_DOUBLE_EQ(Campo("PREV_ALIQUOTA_20_ANOS")->AsFloat(), 3);
        EXPECT_DOUBLE_EQ(Campo("PREV_ALIQUOTA_25_ANOS")->AsFloat(), 2);
        // Empty bases and deductions become 0; the principal is recomputed on the base.
        EXPECT_FALSE(Campo("PREV_RETENCAO_SUBCONTRATADO")->IsNull());
        EXPECT_DOUBLE_EQ(Campo("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 1000 * c.aliquota / 100);
        // Drops the case's edits, so that they are not carried into the next case.
        item->MainTable->Cancel();
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(PrevidenciaItem, ATypeRestrictedToOtherCategoriesIsNotFoundAndKeepsItsCode) {
    ItemDaNota(28860);
    Campo("CODIGO_TIPO_IMPOSTO")->SetAsInteger(887);
    // An earlier description is put in so that the check below shows the refusal clearing it, not
    // merely leaving an empty field empty.
    Campo("DESCRICAO_TIPO_IMPOSTO")->SetAsString(QStringLiteral("anterior"));
    item->edtTipoImpostoExit(*item);
    EXPECT_EQ(dialogs.Texts(),
              QStringList{QStringLiteral("Código tipo imposto informado não foi encontrado.\r "
                                         "Verifique o cadastro de Tipo Imposto!")});
    EXPECT_EQ(dialogs.LastMessage()->type, ui::mtWarning);
    EXPECT_EQ(Campo("CODIGO_TIPO_IMPOSTO")->AsInteger(), 887);
    EXPECT_TRUE(Campo("DESCRICAO_TIPO_IMPOSTO")->AsString().isEmpty());
    // Allowed once the note's category is listed for it.
    Sql("INSERT INTO VELDA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO) "
        "VALUES (18000, 887)");
    dialogs.ClearCalls();
    // The code is not typed again: the same 887 is now accepted purely because of the inserted
    // category row, so the exit has to query the table each time.
    item->edtTipoImpostoExit(*item);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Campo("DESCRICAO_TIPO_IMPOSTO")->AsString(), QStringLiteral("INSS RETIDO PRODUTOR RURAL"));
    EXPECT_EQ(Campo("PERMITIR_ALIQUOTAS_DIVERSAS")->AsInteger(), 1);

    // The service class: a known code names it, an unknown one is refused with the code kept.
    Campo("CODIGO_TIPO_SERVICO")->SetAsString(QStringLiteral("100000001"));
    item->edtTipoServicoExit(*item);
    EXPECT_EQ(Campo("DESCRICAO_TIPO_SERVICO")->AsString(),
              QStringLiteral("Limpeza, conservação ou zeladoria"));
    Campo("CODIGO_TIPO_SERVICO")->SetAsString(QStringLiteral("999999999"));
    item->edtTipoServicoExit(*item);
    // value(0) gives an empty string when no message was shown, so a missing refusal fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(dialogs.Texts().value(0), QStringLiteral("Código tipo serviço informado não foi encontrado."));
    EXPECT_TRUE(Campo("DESCRICAO_TIPO_SERVICO")->AsString().isEmpty());
    EXPECT_EQ(Campo("CODIGO_TIPO_SERVICO")->AsString(), QStringLiteral("999999999"));
}

TEST_F(PrevidenciaItem, TheWithholdingsAreComputedAReleasedValueSurvivesAndTotalsMayGoNegative) {
    ItemDaNota(28860);
    struct Valor {
        const char* campo;
        double valor;
    };
    for (const Valor v :
         {Valor{"PREV_BASE_CALCULO", 1234.56}, Valor{"PREV_ALIQUOTA", 11},
          Valor{"PREV_RETENCAO_SUBCONTRATADO", 40}, Valor{"PREV_VALOR_PROCESSO_PRINCIPAL", 120},
          Valor{"PREV_BASE_15_ANOS", 500.5}, Valor{"PREV_ALIQUOTA_15_ANOS", 4},
          Valor{"PREV_BASE_20_ANOS", 300}, Valor{"PREV_ALIQUOTA_20_ANOS", 3}, Valor{"PREV_BASE_25_ANOS", 0.5},
          Valor{"PREV_ALIQUOTA_25_ANOS", 1}, Valor{"PREV_VALOR_PROCESSO_ADICIONAL", 10}})
        Campo(v.campo)->SetAsFloat(v.valor);
    item->CalculaRetencoesPrevidencia();
    // 1234.56 x 11% = 135.8016; 500.5 x 4% = 20.02, 300 x 3% = 9, 0.5 x 1% = 0.005 to 0.01.
    EXPECT_DOUBLE_EQ(Campo("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 135.80);
    // 20.02 + 9 + 0.01 = 29.03, the three additional withholdings together.
    EXPECT_DOUBLE_EQ(Campo("PREV_RETENCAO_ADICIONAL")->AsFloat(), 29.03);
    // 135.80 - 40 - 120 = -24.20: the total is not cut off at zero. A tolerance is used because
    // subtracting decimal amounts held as doubles can leave a tiny remainder.
    EXPECT_NEAR(Campo("PREV_TOTAL_PRINCIPAL")->AsFloat(), 135.80 - 40 - 120, 1e-9) << "negative";
    EXPECT_NEAR(Campo("PREV_TOTAL_ADICIONAL")->AsFloat(), 19.03, 1e-9);
    // -24.20 + 19.03 = -5.17, so a negative principal total lowers the grand total.
    EXPECT_NEAR(Campo("PREV_TOTAL_GERAL")->AsFloat(), 135.80 - 40 - 120 + 19.03, 1e-9);

    // Released: the typed principal stays through a recalculation, the totals follow it.
    Campo("LIBERA_RETENCAO_PRINCIPAL")->SetAsInteger(1);
    Campo("PREV_RETENCAO_PRINCIPAL")->SetAsFloat(200);
    // The new base would compute 100 x 11% = 11. The released 200 has to stay instead, and its
    // total becomes 200 - 40 - 120 = 40.
    Campo("PREV_BASE_CALCULO")->SetAsFloat(100);
    item->CalculaRetencoesPrevidencia();
    EXPECT_DOUBLE_EQ(Campo("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 200);
    EXPECT_NEAR(Campo("PREV_TOTAL_PRINCIPAL")->AsFloat(), 40, 1e-9);
    // Released no more: the computed value is back.
    Campo("LIBERA_RETENCAO_PRINCIPAL")->SetAsInteger(0);
    item->CalculaRetencoesPrevidencia();
    EXPECT_DOUBLE_EQ(Campo("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 11);
}

TEST_F(PrevidenciaItem, TheSwitchProposesAnEmptyBaseAndDoesNothingOnAClosedNote) {
    struct Caso {
        const char* nome;
        const char* situacao;
        int naoConsideraDesconto;
        // A baseAntes of 0 counts as empty and lets the proposal in; 700 counts as typed and is
        // kept.
        double baseAntes, baseDepois;
    };
    // Goods 1000, expenses 50, the note's discount 30.
    const Caso casos[] = {
        {"the discount deducted", "A", 0, 0, 1020},
        {"the discount not considered", "A", 1, 0, 1050},
        {"a base already typed", "A", 0, 700, 700},
        {"awaiting analysis: proposed, nothing enabled", "O", 0, 0, 1020},
        {"a closed note", "F", 0, 0, 0},
    };
    // The proposal is goods plus expenses less the note's discount: 1000 + 50 - 30 = 1020, or 1050
    // when NAO_CONSIDERA_DESCONTO is 1. Status "O" still gets the proposal, while "F" leaves the
    // base at 0.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sql(QStringLiteral(
                "UPDATE VELDA_MAT.NOTA_ENTRADA SET SITUACAO = '%1' WHERE SEQUENCIAL_NOTA_ENTRADA = 28860")
                .arg(QLatin1String(c.situacao)));
        ItemDaNota(28860);
        Campo("VALOR_MERCADORIA")->SetAsFloat(1000);
        Campo("DESPESAS_ACESSORIAS")->SetAsFloat(50);
        Campo("DESCONTO_NOTA")->SetAsFloat(30);
        Campo("NAO_CONSIDERA_DESCONTO")->SetAsInteger(c.naoConsideraDesconto);
        Campo("PREV_BASE_CALCULO")->SetAsFloat(c.baseAntes);
        Campo("PREV_POSSUI_CONTRIBUICAO")->SetAsInteger(1);
        item->chkPossuiContribuicaoClick(*item);
        EXPECT_DOUBLE_EQ(Campo("PREV_BASE_CALCULO")->AsFloat(), c.baseDepois);
        // The proposal does not recalculate.
        EXPECT_TRUE(Campo("PREV_RETENCAO_PRINCIPAL")->IsNull());
        item->MainTable->Cancel();
    }
}

TEST_F(PrevidenciaItem, DetalhesBringsTheProcessTotalOfItsKindAndRecalculates) {
    auto pesquisa = std::make_unique<TF_PesquisaGlobal5>(nullptr);
    // The global borrows the local form, so it has to be cleared before the test ends and pesquisa
    // destroys it.
    F_PesquisaGlobal5 = pesquisa.get();
    // The diesel item's processes: principal 80 and 40, additional 35.50.
    ItemDaNota(28650);
    // Both process values start at 0, so the 120 and 35.5 checked later can only have come from
    // the links.
    Campo("PREV_VALOR_PROCESSO_PRINCIPAL")->SetAsFloat(0);
    Campo("PREV_VALOR_PROCESSO_ADICIONAL")->SetAsFloat(0);
    Campo("PREV_BASE_CALCULO")->SetAsFloat(1500);
    Campo("PREV_ALIQUOTA")->SetAsFloat(11);
    // The dialog lists the item's rows of the link's kind.
    QList<int> linhas;
    // Answers each showing of the dialog, counting its rows while the form still exists. It closes
    // with mrCancel, and the process total is brought over all the same.
    dialogs.OnEveryModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Processos"), [&](ui::Form& f) {
        linhas << static_cast<TF_Nota_Entrada_Detalhe_Item_Processos&>(f).qryItemProcesso.RecordCount();
        return int(ui::mrCancel);
    });
    item->lblPrevProcessoPrincipalClick(*item);
    EXPECT_DOUBLE_EQ(Campo("PREV_VALOR_PROCESSO_PRINCIPAL")->AsFloat(), 120);
    // 1500 x 11% = 165, and less the processes' 80 + 40 the principal total is 45.
    EXPECT_DOUBLE_EQ(Campo("PREV_RETENCAO_PRINCIPAL")->AsFloat(), 165);
    EXPECT_NEAR(Campo("PREV_TOTAL_PRINCIPAL")->AsFloat(), 45, 1e-9);
    item->lblPrevProcessoAdicionalClick(*item);
    EXPECT_DOUBLE_EQ(Campo("PREV_VALOR_PROCESSO_ADICIONAL")->AsFloat(), 35.5);
    // No additional withholding stands against the 35.50, so this total goes negative and the
    // grand total is 45 - 35.5 = 9.5.
    EXPECT_NEAR(Campo("PREV_TOTAL_ADICIONAL")->AsFloat(), -35.5, 1e-9);
    EXPECT_NEAR(Campo("PREV_TOTAL_GERAL")->AsFloat(), 9.5, 1e-9);
    // Two principal rows on the first link, one additional row on the second. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(linhas, (QList<int>{2, 1}));
    F_PesquisaGlobal5 = nullptr;
}

TEST(PrevidenciaProcesso, TheKindGivesTheLetterAndAnyOtherKeepsIt) {
    struct Caso {
        int tipo;
        const char *antes, *depois;
    };
    // For kinds 0 and 1 the starting letter differs from the expected one, so the change is
    // visible. Kinds 2 and -1 match neither, and the letter passed in has to come back untouched.
    for (const Caso c : {Caso{0, "A", "P"}, Caso{1, "P", "A"}, Caso{2, "P", "P"}, Caso{-1, "A", "A"}}) {
        QString letra = QLatin1String(c.antes);
        TF_Nota_Entrada_Detalhe_Item_Novo::TipoProcessoPrevidencia(c.tipo, letra);
        EXPECT_EQ(letra, QLatin1String(c.depois)) << c.tipo;
    }
}

}  // namespace
