// Filter builders over a small list query: criteria rows bound as parameters (quotes, reversed date
// pairs, IN lists, no rows), and the expression builder's wrapping, ordering and refusal of anything
// but a condition.

#include <QDir>
#include <vector>

#include "core/U_FiltroGlobal.h"
#include "core/U_FiltroGlobal2.h"
#include "core/U_OrdenaTitulo.h"
#include "core/tests/SessaoTeste.h"

namespace {

using ui::testing::UserClick;

// Offers a list over three rows chosen for their edge cases: a plain name, a name with a quote,
// and a row without a date.
class FiltroTest : public SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("CREATE TABLE VELDA.TESTE_FILTRO (ID NUMBER(10), NOME VARCHAR2(40), DT DATE)");
        Sql("INSERT INTO VELDA.TESTE_FILTRO VALUES (1, 'ALFA', TO_DATE('10/01/2024','DD/MM/YYYY'))");
        Sql("INSERT INTO VELDA.TESTE_FILTRO VALUES (2, 'D''AVILA', TO_DATE('15/06/2024','DD/MM/YYYY'))");
        Sql("INSERT INTO VELDA.TESTE_FILTRO VALUES (3, 'BETA', NULL)");
        // Committed so that no transaction stays open and a rollback during a test would keep the
        // rows.
        conexao->commit();
        lista = std::make_unique<data::Query>(&Data_Base(), "MainTable");
        // The marker lines tell the criteria grid where it may write: what stands between them is
        // the filter to replace, here WHERE ID > 0, and what follows the second is the ordering to
        // keep.
        lista->SQL().Assign({"SELECT ID, NOME, DT FROM VELDA.TESTE_FILTRO", MarcadorWhere, "WHERE ID > 0",
                             MarcadorOrderBy, "ORDER BY ID"});
        lista->Open();
    }
    void TearDown() override {
        // The query goes before the session it was opened on.
        lista.reset();
        SessaoTeste::TearDown();
    }
    // Walks the list from its first row, so the result does not depend on where the cursor was;
    // afterwards it stands at the end.
    QList<int> Ids() {
        QList<int> r;
        for (lista->First(); !lista->Eof(); lista->Next()) r << lista->FieldByName("ID")->AsInteger();
        return r;
    }
    // Writes a picture of the form to the output folder for a look; nothing is compared with it.
    static void Salva(ui::Form& f, const QString& nome) {
        f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(nome + QStringLiteral(".png")));
    }
    std::unique_ptr<data::Query> lista;
};

// The values of a criterion are, in order, connector, field, operator, first value and second
// value.
struct CasoCriterio {
    const char* nome;
    std::vector<CriterioFiltro> criterios;
    QList<int> ids;
};

TEST_F(FiltroTest, CriteriaGridFiltersWithBoundValues) {
    // Text is trimmed but its case counts: " D'AVILA " finds row 2 and "d'avila" finds nothing. A
    // reversed date pair is not swapped, so it matches no row, and row 3 without a date is outside
    // either range. "1, 3" is split into two values. In the last but one case the prefix AL gives
    // row 1 and ID from 3 gives row 3.
    const std::vector<CasoCriterio> casos{
        {"quote found as typed", {{"E", "NOME", "IGUAL", "d'avila", ""}}, {}},
        {"quote, same case", {{"E", "NOME", "IGUAL", " D'AVILA ", ""}}, {2}},
        {"reversed dates", {{"E", "DT", "ENTRE", "31/12/2024", "01/01/2024"}}, {}},
        {"dates in order", {{"E", "DT", "ENTRE", "01/01/2024", "31/12/2024"}}, {1, 2}},
        {"contains", {{"E", "NOME", "CONTENDO", "ET", ""}}, {3}},
        {"in list", {{"E", "ID", "DENTRO", "1, 3", ""}}, {1, 3}},
        {"null", {{"E", "DT", "NULO", "", ""}}, {3}},
        {"or", {{"E", "NOME", "INICIADO", "AL", ""}, {"OU", "ID", "MAIOR IGUAL", "3", ""}}, {1, 3}},
        {"no rows", {}, {1, 2, 3}},
    };
    // All cases share the same list, so each filter must replace the one left by the case before
    // it. The final case has no criteria and must bring back all three rows.
    for (const CasoCriterio& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TF_FiltroGlobal2 f;
        for (const CriterioFiltro& c : caso.criterios) {
            f.Q_Criterio->Append();
            f.Q_Criterio->FieldByName("CONECTOR")->SetAsString(c.Conector);
            f.Q_Criterio->FieldByName("CAMPO")->SetAsString(c.Campo);
            f.Q_Criterio->FieldByName("OPERADOR")->SetAsString(c.Operador);
            f.Q_Criterio->FieldByName("VALOR1")->SetAsString(c.Valor1);
            f.Q_Criterio->FieldByName("VALOR2")->SetAsString(c.Valor2);
            f.Q_Criterio->Post();
        }
        // The button itself closes the dialog, so the handler gives no result of its own.
        dialogs.OnModal("TF_FiltroGlobal2", [&](ui::Form&) {
            UserClick(*f.SpeedButton2);
            return ui::mrNone;
        });
        f.Filtro(lista.get());
        EXPECT_TRUE(f.OK);
        EXPECT_EQ(Ids(), caso.ids);
        const QStringList linhas = lista->SQL().Lines();
        // The ordering has to remain the last two lines, after the new condition.
        EXPECT_EQ(linhas.mid(linhas.size() - 2), (QStringList{MarcadorOrderBy, "ORDER BY ID"}));
        EXPECT_FALSE(linhas.contains("WHERE ID > 0"));  // the earlier filter is gone
        // The name is bound as a parameter, so it must not turn up in the statement's text.
        EXPECT_FALSE(lista->SQL().Text().contains("AVILA"));
        EXPECT_TRUE(dialogs.Texts().isEmpty());
    }
}

TEST_F(FiltroTest, CriteriaGridRefusesBadDatesAndBadCriteria) {
    struct Caso {
        const char* nome;
        QStringList sql;  // empty: the list's own
        CriterioFiltro criterio;
        QString mensagem;
    };
    const std::vector<Caso> casos{
        {"not a date", {}, {"E", "DT", "IGUAL", "32/13/2024", ""}, "Data Inválida!\nFormato válido : DD/MM/AAAA"},
        // Without marker lines the condition lands after the list's own WHERE: the test statement fails.
        {"statement breaks", {"SELECT ID, NOME, DT FROM VELDA.TESTE_FILTRO WHERE ID > 0"}, {"E", "ID", "IGUAL", "1", ""},
         "Erro no Critério de Seleção!"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Forgets the messages of the previous case, as the check below expects exactly one.
        dialogs.ClearCalls();
        // The list is closed while its statement is changed and opened again, so the dialog starts
        // from an open list.
        if (!caso.sql.isEmpty()) {
            lista->Close();
            lista->SQL().Assign(caso.sql);
            lista->Open();
        }
        const QString antes = lista->SQL().Text();
        TF_FiltroGlobal2 f;
        f.Q_Criterio->Append();
        f.Q_Criterio->FieldByName("CAMPO")->SetAsString(caso.criterio.Campo);
        f.Q_Criterio->FieldByName("OPERADOR")->SetAsString(caso.criterio.Operador);
        f.Q_Criterio->FieldByName("VALOR1")->SetAsString(caso.criterio.Valor1);
        f.Q_Criterio->Post();
        bool aberto = false;
        dialogs.OnModal("TF_FiltroGlobal2", [&](ui::Form&) {
            UserClick(*f.SpeedButton2);
            // No modal result after the click means the refusal kept the dialog open. The handler
            // then cancels, which ends it.
            aberto = f.ModalResult() == ui::mrNone;
            return ui::mrCancel;
        });
        f.Filtro(lista.get());
        EXPECT_TRUE(aberto);
        EXPECT_FALSE(f.OK);
        EXPECT_EQ(dialogs.Texts(), QStringList{caso.mensagem});
        // A refused filter must leave the list as it was, with the same text and still open.
        EXPECT_EQ(lista->SQL().Text(), antes);
        EXPECT_TRUE(lista->Active());
    }
}

// The rules act as soon as the operator is set, before the row is posted. A new row starts with E,
// IGUAL and the first field. ENTRE unlocks the second value; NULO empties both values and locks
// the first one, as it compares with nothing.
TEST_F(FiltroTest, NewCriterionAndOperatorRules) {
    TF_FiltroGlobal2 f;
    dialogs.OnModal("TF_FiltroGlobal2", [&](ui::Form&) {
        UserClick(*f.nbInsert);
        EXPECT_EQ(f.Q_Criterio->FieldByName("CONECTOR")->AsString(), "E");
        EXPECT_EQ(f.Q_Criterio->FieldByName("OPERADOR")->AsString(), "IGUAL");
        EXPECT_EQ(f.Q_Criterio->FieldByName("CAMPO")->AsString(), "ID");
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        f.Q_Criterio->FieldByName("VALOR1")->SetAsString("1");
        f.Q_Criterio->FieldByName("OPERADOR")->SetAsString("ENTRE");
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        f.Q_Criterio->FieldByName("VALOR2")->SetAsString("2");
        f.Q_Criterio->FieldByName("OPERADOR")->SetAsString("NULO");
        EXPECT_TRUE(f.Q_Criterio->FieldByName("VALOR1")->IsNull());
        EXPECT_TRUE(f.Q_Criterio->FieldByName("VALOR2")->IsNull());
        EXPECT_TRUE(f.DBEdit1->ReadOnly());
        Salva(f, "TF_FiltroGlobal2");
        return ui::mrCancel;
    });
    f.Filtro(lista.get());
    EXPECT_FALSE(f.OK);
    // Cancelling leaves the list unfiltered, although a criterion had been entered.
    EXPECT_EQ(Ids(), (QList<int>{1, 2, 3}));
}

// Adds the expression builder, which wraps a base statement given to it and returns the resulting
// SQL as text.
class FiltroGlobalTest : public FiltroTest {
protected:
    void SetUp() override {
        FiltroTest::SetUp();
        f = std::make_unique<TF_FiltroGlobal>();
        f->SQL_MAINTABLE = base;
    }
    void TearDown() override {
        // The form goes first, while the list handed to it and the session still exist.
        f.reset();
        FiltroTest::TearDown();
    }
    const QString base = "SELECT ID, NOME, DT FROM VELDA.TESTE_FILTRO";
    std::unique_ptr<TF_FiltroGlobal> f;
};

TEST_F(FiltroGlobalTest, WrappingOfTheInitialSql) {
    struct Caso {
        const char* nome;
        QString memo, extra;
        QStringList ordem;
        QString esperado;
    };
    // A memo of blanks counts as empty. When both conditions are present each gets its own
    // parentheses, so an OR inside one cannot reach into the other. In the ordering, the field
    // marked desc is quoted with desc outside the quotes, and ID goes in as it stands.
    const std::vector<Caso> casos{
        {"nothing", "", "", {}, "SELECT * FROM ( " + base + ") X"},
        {"extra only", "  ", "ID > 1", {}, "SELECT * FROM ( " + base + ") X where (ID > 1)"},
        {"both", "ID < 3", "ID > 1", {}, "SELECT * FROM ( " + base + ") X where (ID < 3) AND (ID > 1)"},
        {"descending", "", "", {"NOME desc", "ID"},
         "SELECT * FROM ( " + base + ") X/* Clausula ORDER BY */ order by \"NOME\" desc,ID"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        f->MemoWhere->SetText(caso.memo);
        f->CONDICAO_EXTRA = caso.extra;
        f->ListFieldOrderSelect->SetItems(caso.ordem);
        // With true the text is built without showing the dialog, so no answer is registered for
        // it.
        EXPECT_EQ(f->Filtro(lista.get(), true), caso.esperado);
        // A field chosen for the ordering leaves the available ones: with two of the three chosen,
        // one remains.
        EXPECT_EQ(f->ListFieldOrder->Items().size(), 3 - caso.ordem.size());
    }
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(FiltroGlobalTest, PromptedValuesAreBoundAndTheResultRuns) {
    // The answers are used in the order the buttons ask for them: one for B_Igual, two for
    // B_Periodo, one for B_Maior. The last, 31 February, is not a date.
    dialogs.AnswerInput("D'AVILA");
    dialogs.AnswerInput("01/01/2024");
    dialogs.AnswerInput("30/06/2024");
    dialogs.AnswerInput("31/02/2024");
    QString memo;
    dialogs.OnModal("TF_FiltroGlobal", [&](ui::Form&) {
        f->ListFieldWhere->SetItemIndex(f->ListFieldWhere->Items().indexOf("NOME"));
        UserClick(*f->B_Igual);
        UserClick(*f->B_E);
        f->ListFieldWhere->SetItemIndex(f->ListFieldWhere->Items().indexOf("DT"));
        UserClick(*f->B_Periodo);
        UserClick(*f->B_Maior);  // not a date: nothing appended
        memo = f->MemoWhere->Text();
        Salva(*f, "TF_FiltroGlobal");
        UserClick(*f->B_OK);
        return ui::mrNone;
    });
    const QString sql = f->Filtro(lista.get(), false);
    // Each accepted value has become a numbered parameter; the refused date took no number, so the
    // count stays at three.
    EXPECT_EQ(memo, " \"NOME\" = :FILTRO_1 AND  \"DT\" BETWEEN :FILTRO_2 AND :FILTRO_3");
    EXPECT_EQ(dialogs.Texts(), QStringList{"Data Inválida!\nEstilo válido : DD/MM/AAAA"});
    ASSERT_EQ(f->ParametersCount, 3);
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    // Each entry holds the value, then the parameter's name, then its data type. A caller has to
    // set them like this before opening the returned statement.
    for (const QVariantList& p : f->ParametersValues) {
        q.ParamByName(p[1].toString())->SetDataType(data::TFieldType(p[2].toInt()));
        q.ParamByName(p[1].toString())->SetValue(p[0]);
    }
    q.Open();
    // Only row 2 meets both conditions: the name with the quote, and 15/06/2024 inside 01/01 to
    // 30/06.
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 2);
}

TEST_F(FiltroGlobalTest, OrderingListsAndButtonsWithoutAField) {
    dialogs.OnModal("TF_FiltroGlobal", [&](ui::Form&) {
        ui::testing::UserSelectTab(*f->PageControl1, *f->TabSheet2);
        f->ListFieldOrder->SetItemIndex(f->ListFieldOrder->Items().indexOf("NOME"));
        // ckDesc is a toggle: this click turns it on for NOME and the next one turns it off, so ID
        // and later DT are added without desc.
        UserClick(*f->ckDesc);
        UserClick(*f->B_Adiciona);
        f->ListFieldOrder->SetItemIndex(f->ListFieldOrder->Items().indexOf("ID"));
        UserClick(*f->ckDesc);
        UserClick(*f->B_Adiciona);
        f->ListFieldOrderSelect->SetItemIndex(1);
        // Removing ID puts it back among the available fields, where the check below finds it
        // alone.
        UserClick(*f->B_Remove);
        f->ListFieldOrder->SetItemIndex(f->ListFieldOrder->Items().indexOf("DT"));
        UserClick(*f->B_Adiciona);
        EXPECT_EQ(f->ListFieldOrderSelect->Items(), (QStringList{"NOME desc", "DT"}));
        EXPECT_EQ(f->ListFieldOrder->Items(), QStringList{"ID"});
        // No field chosen: the comparison shows a message, the like buttons raise.
        ui::testing::UserSelectTab(*f->PageControl1, *f->TabSheet1);
        UserClick(*f->B_Igual);
        UserClick(*f->B_Contendo);
        // Parentheses and OR need no field: they are appended to the memo's text even after the
        // two refused buttons.
        UserClick(*f->B_AbreParenteses);
        UserClick(*f->B_OU);
        UserClick(*f->B_FechaParenteses);
        EXPECT_EQ(f->MemoWhere->Text(), "ID > 1 (  OR  ) ");
        // Brings back the text the memo had when the dialog opened, so the returned statement
        // holds ID > 1 without the appended pieces.
        UserClick(*f->B_Restaurar);
        UserClick(*f->B_OK);
        return ui::mrNone;
    });
    f->MemoWhere->SetText("ID > 1");
    EXPECT_EQ(f->Filtro(lista.get(), false),
              "SELECT * FROM ( " + base + ") X where (ID > 1)/* Clausula ORDER BY */ order by \"NOME\" desc,DT");
    EXPECT_EQ(dialogs.Texts(), (QStringList{"Selecione um campo disponível!", "Nenhum campo foi selecionado !"}));
}

TEST_F(FiltroGlobalTest, AnythingButAConditionIsInvalidCriteria) {
    // The condition is placed between the parentheses of the wrapping statement. The first and
    // third texts close them early to add a second statement or a UNION, the comment would swallow
    // the closing one, and the fourth leaves a literal open. The last is well formed but names a
    // column that does not exist.
    const QStringList recusados{
        "1 = 1) X; DELETE FROM VELDA.TESTE_FILTRO WHERE (1 = 1",
        "1 = 1 -- ",
        "ID = 1) UNION SELECT 1, USER, SYSDATE FROM DUAL WHERE (1 = 1",
        "NOME = 'A",
        "NADA = 1",
    };
    for (const QString& memo : recusados) {
        SCOPED_TRACE(memo.toStdString());
        dialogs.ClearCalls();
        f->MemoWhere->SetText(memo);
        bool aberto = false;
        dialogs.OnModal("TF_FiltroGlobal", [&](ui::Form&) {
            UserClick(*f->B_OK);
            aberto = f->ModalResult() == ui::mrNone;
            return ui::mrCancel;
        });
        // After the refusal and the cancel, the call returns the list's own statement unchanged.
        EXPECT_EQ(f->Filtro(lista.get(), false), lista->SQL().Text());
        EXPECT_TRUE(aberto);
        ASSERT_EQ(dialogs.Texts().size(), 1);
        EXPECT_TRUE(dialogs.Texts()[0].startsWith(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
    }
    // All three rows are still there, so the DELETE in the first text never ran.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.TESTE_FILTRO").toInt(), 3);
}

// Signs inside a quoted literal do not count, so ;)-- between quotes is accepted, as are a doubled
// quote and nested parentheses. Outside literals, an unmatched parenthesis, a semicolon, a comment
// or an unfinished literal makes the condition unfit for wrapping.
TEST(CondicaoFechada, OnlyAClosedCondition) {
    EXPECT_TRUE(CondicaoFechada("(A = 'x;)--' OR B IN (SELECT C FROM D)) AND \"E\" = 1"));
    EXPECT_TRUE(CondicaoFechada("NOME = 'D''AVILA'"));
    for (const char* c : {"A = 1)", "(A = 1", "A = 1; B", "A = 1 /* x */", "A = 'x"})
        EXPECT_FALSE(CondicaoFechada(c)) << c;
}

}  // namespace
