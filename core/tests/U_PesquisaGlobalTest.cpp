// Lookup dialogs on a small table: searches bound as parameters, default operators by generation,
// one row found choosing it, Cancel, the report dialog's selection and active filter.

#include <QDir>
#include <functional>
#include <vector>

#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_PesquisaGlobal5Report.h"
#include "core/U_OrdenaTitulo.h"
#include "core/tests/SessaoTeste.h"

namespace {

using ui::testing::UserClick;
using ui::testing::UserType;

// Four rows picked so that each search has a known answer: "ALFR" begins one name, "AL" begins
// two, "L" occurs in three, "E" occurs only in the two inactive ones, and D'AVILA carries a quote.
// Changing a name or an ATIVO value shifts the ids and counts expected throughout the tests below.
class PesquisaTest : public SessaoTeste {
protected:
    void SetUp() override {
        // The base SetUp has to come first, because the statements below run on the session it
        // prepares.
        SessaoTeste::SetUp();
        Sql("CREATE TABLE VELDA.TESTE_PESQUISA (ID NUMBER(10), NOME VARCHAR2(40), ATIVO NUMBER(1))");
        Sql("INSERT INTO VELDA.TESTE_PESQUISA VALUES (1, 'ALFA', 1)");
        // The doubled quote is SQL's escape, so the stored name is D'AVILA with a single one.
        Sql("INSERT INTO VELDA.TESTE_PESQUISA VALUES (2, 'D''AVILA', 1)");
        Sql("INSERT INTO VELDA.TESTE_PESQUISA VALUES (3, 'BETA', 0)");
        Sql("INSERT INTO VELDA.TESTE_PESQUISA VALUES (4, 'ALFREDO', 0)");
        conexao->commit();
    }
    // Writes a picture of the form under the test output directory. Nothing compares the picture,
    // so a change in looks does not fail a test.
    static void Salva(ui::Form& f, const QString& nome) {
        f.RenderToPng(QDir(ui::testing::OutputDir()).filePath(nome + QStringLiteral(".png")));
    }
};

// Holds neither WHERE nor ORDER BY, so any such line found later in the query's text was put there
// by the dialog.
const QString SqlTeste = QStringLiteral("SELECT ID, NOME FROM VELDA.TESTE_PESQUISA");

// The handlers only take effect inside Open, which runs the dialog modally. They copy the
// operator's text out while the dialog is up, and the comparison waits until both have closed.
TEST_F(PesquisaTest, DefaultOperatorOneDependsOnTheGeneration) {
    TF_PesquisaGlobal2 g2;
    TF_PesquisaGlobal5 g5;
    QString op2, op5;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        op2 = g2.ComboBox2->Text();
        return ui::mrCancel;
    });
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        op5 = g5.ComboBox2->Text();
        return ui::mrCancel;
    });
    QVariant r;
    // After pgWordSearch come the operator and the one-based column to search, here NOME. The same
    // operator 1 reads "Contendo" in generation 2 and "Iniciado" in generation 5, so callers
    // cannot move from one to the other without checking that number.
    g2.Open(SqlTeste, 1, r, pgWordSearch, 1, 2);
    g5.Open(SqlTeste, 1, r, QString(), pgWordSearch, 1, 2);
    EXPECT_EQ(op2, "Contendo");
    EXPECT_EQ(op5, "Iniciado");
}

TEST_F(PesquisaTest, Generation5SearchFindingOneRowClosesWithIt) {
    TF_PesquisaGlobal5 f;
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        EXPECT_FALSE(f.B_Localiza->Enabled());  // nothing typed yet
        // Typed in lower case on purpose: the search must still reach ALFREDO, the only name that
        // begins this way.
        UserType(*f.Word_Search, "alfr");
        EXPECT_TRUE(f.B_Localiza->Enabled());
        Salva(f, "TF_PesquisaGlobal5");
        UserClick(*f.B_Localiza);
        return ui::mrNone;  // the single row closed the dialog
    });
    QVariant r;
    // The 1 after the select is the one-based column handed back, so r receives the ID. The query
    // is closed by the time Open returns, which leaves r as the place to read the choice from.
    f.Open(SqlTeste, 1, r, QStringLiteral("NOME"), pgWordSearch, 1, 2);
    EXPECT_EQ(r.toInt(), 4);
    EXPECT_FALSE(f.Query->Active());
}

TEST_F(PesquisaTest, Generation5SearchWithSeveralRowsStaysOnTheFirst) {
    TF_PesquisaGlobal5 f;
    int linhas = 0;
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        UserType(*f.Word_Search, "AL");
        UserClick(*f.B_Localiza);
        linhas = f.Query->RecordCount();
        // Two names begin with "AL", so the search must not decide for the user: the modal result
        // is still unset, and the handler's own mrOk does the choosing.
        EXPECT_EQ(f.ModalResult(), ui::mrNone);
        return ui::mrOk;
    });
    QVariant r;
    // Result column 2 returns NOME instead of the ID, and the order by NOME puts ALFA ahead of
    // ALFREDO.
    f.Open(SqlTeste, 2, r, QStringLiteral("NOME"), pgWordSearch, 1, 2);
    EXPECT_EQ(linhas, 2);
    EXPECT_EQ(r.toString(), "ALFA");  // ordered by NOME, first row
}

TEST_F(PesquisaTest, QuoteInTheSearchValueIsSearchedLiterally) {
    TF_PesquisaGlobal2 f;
    QString sql;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        f.ComboBox2->SetItemIndex(3);  // "="
        UserType(*f.Word_Search, "d'avila");
        UserClick(*f.B_Pesquisa);
        // Text and row count are taken while the dialog is open. The text must name the parameter
        // where the typed value would otherwise stand.
        sql = f.Query->SQL().Text();
        EXPECT_EQ(f.Query->RecordCount(), 1);
        Salva(f, "TF_PesquisaGlobal2");
        return ui::mrOk;
    });
    QVariant r;
    f.Open(SqlTeste, 1, r, pgWordSearch, 1, 2);
    EXPECT_EQ(r.toInt(), 2);
    EXPECT_FALSE(sql.contains("AVILA"));
    EXPECT_TRUE(sql.contains("WHERE Upper(\"NOME\") = :VALOR_PESQUISA")) << sql.toStdString();
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// Orders by title, then searches twice. The second condition has to take the place of the first:
// if both stayed, no name would satisfy BETA and "L" together, and the order chosen before the
// searches must still apply.
TEST_F(PesquisaTest, SecondSearchReplacesTheFirstAndTheTitleOrderStays) {
    TF_PesquisaGlobal2 f;
    QStringList linhas;
    QList<int> ids;
    dialogs.OnModal("TF_PesquisaGlobal2", [&](ui::Form&) {
        f.DBGrid1->OnTitleClick(f.DBGrid1->Columns[1]);  // NOME
        UserType(*f.Word_Search, "BETA");
        UserClick(*f.B_Pesquisa);
        f.Word_Search->SetText("L");
        UserClick(*f.B_Pesquisa);
        linhas = f.Query->SQL().Lines();
        for (f.Query->First(); !f.Query->Eof(); f.Query->Next()) ids << f.Query->Fields(0)->AsInteger();
        return ui::mrCancel;
    });
    // Starts with a value so that the null after Cancel can only come from Open clearing it.
    QVariant r = 99;
    f.Open(SqlTeste, 1, r, pgWordSearch, 1, 2);
    EXPECT_TRUE(r.isNull());
    int condicoes = 0;
    // Each matching line adds 1, so the total is the number of conditions in the text; a search
    // that piled up would give 2.
    for (const QString& l : linhas) condicoes += l.startsWith("WHERE ");
    EXPECT_EQ(condicoes, 1) << linhas.join("\n").toStdString();
    EXPECT_EQ(linhas.last(), "ORDER BY \"NOME\"");
    // ALFA, ALFREDO, D'AVILA. In ID order the list would be 1, 2, 4, so this sequence also shows
    // that the ordering took effect.
    EXPECT_EQ(ids, (QList<int>{1, 4, 2}));  // contains "L", by name
}

// The caller's own parameters: bound with its values, kept through searches and reordering, gone
// at the next opening, never read as SQL.
TEST_F(PesquisaTest, CallersParametersAreBoundAndKeptThroughSearchAndOrder) {
    // Both selects bring their own WHERE, so the dialog's search condition has to be combined with
    // the caller's and not replace it.
    const QString porAtivo = QStringLiteral("SELECT ID, NOME FROM VELDA.TESTE_PESQUISA WHERE ATIVO = :ATIVO");
    const QString porNome = QStringLiteral("SELECT ID, NOME FROM VELDA.TESTE_PESQUISA WHERE NOME = :NOME");
    using Abre = std::function<void(const QString&, const ValoresPesquisa&, QVariant&)>;
    // Both dialogs live outside the loop and are opened several times each. That reuse is what
    // would reveal a parameter left over from an earlier opening, and the lambdas in the table
    // hold references to them.
    TF_PesquisaGlobal2 g2;
    TF_PesquisaGlobal5 g5;
    // Lets one loop body drive both generations: the Open signatures and the search button's name
    // differ, while the rest is reached through the common base.
    struct Caso {
        const char* nome;
        QString classe;
        Abre abre;
        ui::SpeedButton* pesquisa;
        TF_PesquisaBase* dialogo;
        QList<int> inativos;  // as the dialog first lists them
    };
    const Caso casos[] = {
        {"generation 2", QStringLiteral("TF_PesquisaGlobal2"),
         [&](const QString& sql, const ValoresPesquisa& v, QVariant& r) { g2.Open(sql, v, 1, r, pgWordSearch, 1, 2); },
         g2.B_Pesquisa, &g2, {3, 4}},
        {"generation 5, by name", QStringLiteral("TF_PesquisaGlobal5"),
         [&](const QString& sql, const ValoresPesquisa& v, QVariant& r) {
             // Operator 3 is "Contendo" in this generation, matching the 1 passed to generation 2.
             // The order by NOME lists ALFREDO (4) before BETA (3), hence the reversed ids
             // expected for this case.
             g5.Open(sql, v, 1, r, QStringLiteral("NOME"), pgWordSearch, 3, 2);
         },
         g5.B_Localiza, &g5, {4, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TF_PesquisaBase& f = *c.dialogo;
        // Gives an empty list for a closed query as well as for one without rows. Walking the rows
        // leaves the cursor past the last one.
        auto ids = [&f] {
            QList<int> r;
            if (f.Query->Active())
                for (f.Query->First(); !f.Query->Eof(); f.Query->Next()) r << f.Query->Fields(0)->AsInteger();
            return r;
        };
        QList<int> abertos, achados, ordenados;
        dialogs.OnModal(c.classe, [&](ui::Form&) {
            abertos = ids();
            UserType(*f.Word_Search, "E");  // "Contendo": BETA and ALFREDO, not the active ones
            UserClick(*c.pesquisa);
            achados = ids();
            f.DBGrid1->OnTitleClick(f.DBGrid1->Columns[0]);
            ordenados = ids();
            // The ids() call just above ran to the end, so the cursor is brought back to the row
            // that mrOk is to return, ID 3.
            f.Query->First();
            return ui::mrOk;
        });
        QVariant r;
        c.abre(porAtivo, {{QStringLiteral("ATIVO"), 0}}, r);
        EXPECT_EQ(abertos, c.inativos);
        EXPECT_EQ(achados, c.inativos);
        EXPECT_EQ(ordenados, (QList<int>{3, 4}));
        EXPECT_EQ(r.toInt(), 3);

        // Opened again without the value: nothing of the last caller's is left bound.
        dialogs.OnModal(c.classe, [&](ui::Form&) {
            abertos = ids();
            return ui::mrCancel;
        });
        // Had the 0 of the previous opening stayed bound, rows 3 and 4 would be listed again.
        c.abre(porAtivo, {}, r);
        EXPECT_TRUE(abertos.isEmpty());
        EXPECT_TRUE(r.isNull());

        // A value with quotes is only a value: it finds its own row, and SQL in it finds nothing.
        for (const auto& [valor, esperado] :
             {std::pair{QStringLiteral("D'AVILA"), QList<int>{2}}, std::pair{QStringLiteral("X' OR 'A' = 'A"), QList<int>{}}}) {
            dialogs.OnModal(c.classe, [&](ui::Form&) {
                abertos = ids();
                return ui::mrCancel;
            });
            // Pasted into the text, the second value would turn the condition into NOME = 'X' OR
            // 'A' = 'A' and list all four rows. Bound, it is compared as one whole string and
            // matches no name.
            c.abre(porNome, {{QStringLiteral("NOME"), valor}}, r);
            EXPECT_EQ(abertos, esperado) << valor.toStdString();
        }
        EXPECT_TRUE(dialogs.Texts().isEmpty());

        // The search's own parameter and names the select does not hold are refused before showing.
        EXPECT_THROW(c.abre(porAtivo, {{QStringLiteral("valor_pesquisa"), 1}}, r), std::exception);
        EXPECT_THROW(c.abre(porAtivo, {{QStringLiteral("CODIGO"), 1}}, r), std::exception);
        EXPECT_EQ(dialogs.Pending(), 0);
    }
}

// Each action's handler returns mrNone, so the dialog can only close through the key or
// double-click being tried.
TEST_F(PesquisaTest, KeysAndDoubleClickChooseAsTheButtonsDo) {
    struct Caso {
        const char* nome;
        std::function<void(TF_PesquisaGlobal5&)> acao;
        // Zero stands for "nothing chosen": the ids start at 1, and a null QVariant converts to 0.
        int esperado;
    };
    const std::vector<Caso> casos{
        {"Enter in the search edit searches", [](TF_PesquisaGlobal5& f) {
             UserType(*f.Word_Search, "BET");
             ui::testing::PressKey(*f.Word_Search, Qt::Key_Return);
         }, 3},
        {"Enter in the grid chooses", [](TF_PesquisaGlobal5& f) {
             f.Query->Last();
             ui::testing::UserFocus(*f.DBGrid1);
             ui::testing::PressKey(*f.DBGrid1, Qt::Key_Return);
         }, 4},  // ordered by ID: the last row
        {"double-click chooses", [](TF_PesquisaGlobal5& f) {
             f.Query->First();
             ui::testing::UserDblClick(*f.DBGrid1);
         }, 1},
        {"Esc cancels", [](TF_PesquisaGlobal5& f) {
             ui::testing::UserFocus(*f.DBGrid1);
             ui::testing::PressKey(*f.DBGrid1, Qt::Key_Escape);
         }, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new dialog for each case, so the word typed or the row reached in one cannot influence
        // the next.
        TF_PesquisaGlobal5 f;
        dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
            caso.acao(f);
            return ui::mrNone;
        });
        QVariant r;
        // The select asks for ID DESC but the order argument says ID, and the argument wins. That
        // is why First lands on 1 and Last on 4; with the select's own order the two would be
        // swapped.
        f.Open("SELECT ID, NOME FROM VELDA.TESTE_PESQUISA ORDER BY ID DESC", 1, r, QStringLiteral("ID"), pgWordSearch, 1,
               2);
        EXPECT_EQ(r.toInt(), caso.esperado);
        EXPECT_EQ(r.isNull(), caso.esperado == 0);
    }
}

TEST_F(PesquisaTest, Generation5TitleClickReplacesTheInitialOrder) {
    TF_PesquisaGlobal5 f;
    QStringList linhas;
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        f.DBGrid1->OnTitleClick(f.DBGrid1->Columns[1]);
        linhas = f.Query->SQL().Lines();
        return ui::mrOk;
    });
    QVariant r;
    // The blanks around the column name are deliberate: the initial order has to accept them.
    f.Open(SqlTeste, 1, r, QStringLiteral(" ID "), pgSingle, 1, 1);
    // mid(3) runs to the end of the text, so an order by ID left behind would make the lists
    // differ.
    EXPECT_EQ(linhas.mid(3), (QStringList{MarcadorWhere, MarcadorOrderBy, "ORDER BY \"NOME\""}));
    EXPECT_EQ(r.toInt(), 1);  // ALFA first by name
}

TEST_F(PesquisaTest, Generation5ReturnsRowidWithoutShowingIt) {
    TF_PesquisaGlobal5 f;
    QStringList campos;
    bool visivel = true;
    dialogs.OnModal("TF_PesquisaGlobal5", [&](ui::Form&) {
        campos = f.ComboBox1->Items();
        visivel = f.Query->FieldByName("ROWID")->Visible();
        EXPECT_EQ(f.ComboBox1->Text(), "NOME");
        UserType(*f.Word_Search, "BETA");
        UserClick(*f.B_Localiza);
        return ui::mrNone;
    });
    QVariant r;
    // ROWID is the result column yet stays out of the search list. The default search column 3
    // still counts it, which makes NOME the selected field although the list shows just two
    // entries.
    f.Open("SELECT ROWID, ID, NOME FROM VELDA.TESTE_PESQUISA", 1, r, QString(), pgWordSearch, 1, 3);
    EXPECT_EQ(campos, (QStringList{"ID", "NOME"}));
    EXPECT_FALSE(visivel);
    EXPECT_EQ(r, Valor("SELECT ROWID FROM VELDA.TESTE_PESQUISA WHERE ID = 3"));
}

TEST_F(PesquisaTest, CancelGivesNullInEveryGeneration) {
    TF_PesquisaGlobal g1;
    TF_PesquisaGlobal2 g2;
    TF_PesquisaGlobal5 g5;
    dialogs.OnEveryModal("TF_PesquisaGlobal", [](ui::Form&) { return ui::mrCancel; });
    dialogs.OnEveryModal("TF_PesquisaGlobal2", [](ui::Form&) { return ui::mrCancel; });
    dialogs.OnEveryModal("TF_PesquisaGlobal5", [](ui::Form&) { return ui::mrCancel; });
    // Non-null starting values, so each null checked below is the work of the cancelled Open.
    QVariant r1 = 1, r2 = 1, r5 = 1;
    // This generation takes its select through the Query itself, with a :WordSearch parameter that
    // the dialog fills in, instead of receiving the text in Open.
    g1.Query->SQL().SetText(SqlTeste + " WHERE NOME LIKE :WordSearch");
    g1.Open(r1);
    g2.Open(SqlTeste, 1, r2, pgSingle, 1, 1);
    g5.Open(SqlTeste, 1, r5, QString(), pgSingle, 1, 1);
    EXPECT_TRUE(r1.isNull());
    EXPECT_TRUE(r2.isNull());
    EXPECT_TRUE(r5.isNull());
    EXPECT_FALSE(g2.Panel_Pesquisa->Visible());
    EXPECT_FALSE(g1.Query->Active());
}

TEST_F(PesquisaTest, FirstGenerationBindsTheWordAndKeepsTheChosenRow) {
    TF_PesquisaGlobal f;
    f.Query->SQL().SetText(SqlTeste + " WHERE NOME LIKE :WordSearch ORDER BY ID");
    // Counted from one, so 2 is NOME.
    f.ResultField = 2;
    f.WordSearch = true;
    int todas = 0;
    dialogs.OnModal("TF_PesquisaGlobal", [&](ui::Form&) {
        todas = f.Query->RecordCount();  // the first opening lists every row
        f.RadioButton2->SetChecked(true);
        // The LIKE tests NOME as stored, so to find BETA the blanks must be dropped and the word
        // bound in upper case.
        UserType(*f.Word_Search, " be ");
        UserClick(*f.B_Pesquisa);
        Salva(f, "TF_PesquisaGlobal");
        return ui::mrOk;
    });
    QVariant r;
    f.Open(r);
    EXPECT_EQ(todas, 4);
    EXPECT_EQ(r.toString(), "BETA");
    // The ID is read after the dialog has closed: the whole chosen row stays available, not just
    // the result column.
    EXPECT_EQ(f.GetResults(1).toInt(), 3);
}

TEST(PesquisaSemSessao, DialogsAreBuiltBeforeTheDataModule) {
    // The test means something only while no data module exists, so it stops here if one does. It
    // uses no session fixture for the same reason.
    ASSERT_EQ(DataModule_Library, nullptr);
    TF_PesquisaGlobal g1;
    TF_PesquisaGlobal2 g2;
    TF_PesquisaGlobal5 g5;
    TF_PesquisaGlobal5Report r;
    EXPECT_EQ(g5.Query->GetDatabase(), nullptr);
}

// Each call receives the previous call's output: no order gives ASC, ASC gives DESC, DESC gives
// ASC again. The trailing comment in the SQL carries the current direction, and the condition must
// come through each pass.
TEST(OrdenaColunaSQL, TogglesAndKeepsTheCondition) {
    const QString campo = "\"NOME\"";
    const QString a = SqlOrdenaColuna("select * from t where id > 1", campo);
    EXPECT_EQ(a, "select * from t  where id > 1 order by \"NOME\" ASC /* ORDER ASC */");
    const QString b = SqlOrdenaColuna(a, campo);
    EXPECT_TRUE(b.endsWith(" where id > 1 order by \"NOME\" DESC /* ORDER DESC */")) << b.toStdString();
    EXPECT_TRUE(SqlOrdenaColuna(b, campo).endsWith("order by \"NOME\" ASC /* ORDER ASC */"));
}

class PesquisaReportTest : public PesquisaTest {
protected:
    void SetUp() override {
        PesquisaTest::SetUp();
        // Built once the session is up and released in TearDown before the session goes. Left to
        // the fixture's destructor, the dialog would outlive the session.
        dialogo = std::make_unique<TF_PesquisaGlobal5Report>();
    }
    void TearDown() override {
        dialogo.reset();
        PesquisaTest::TearDown();
    }
    std::unique_ptr<TF_PesquisaGlobal5Report> dialogo;
};

TEST_F(PesquisaReportTest, SelectAllReturnsEveryValueInRowOrder) {
    TF_PesquisaGlobal5Report& f = *dialogo;
    // The literal 0 named SEL is the tick column of a multiple selection. It is not offered as a
    // search field, and the ids come back in the select's order: D'AVILA, BETA, ALFREDO, ALFA.
    f.parametrosPesquisa.Sql = "SELECT 0 SEL, ID, NOME FROM VELDA.TESTE_PESQUISA ORDER BY NOME DESC";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogs.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form&) {
        EXPECT_TRUE(f.pnlMultiplasSelecao->Visible());
        EXPECT_FALSE(f.pnlAtivo->Visible());
        EXPECT_EQ(f.ComboBox1->Items(), (QStringList{"ID", "NOME"}));
        UserClick(*f.btnSelecionarTodos);
        Salva(f, "TF_PesquisaGlobal5Report");
        return ui::mrOk;
    });
    std::unique_ptr<QStringList> r = f.Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{"2", "3", "4", "1"}));  // by name, descending
    // Since Open empties the parameters, a caller has to fill them again before each opening.
    EXPECT_TRUE(f.parametrosPesquisa.Sql.isEmpty());  // reset after the result was read
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.TESTE_PESQUISA").toInt(), 4);
}

TEST_F(PesquisaReportTest, InvertedSelectionKeepsOnlyTheRowsLeftOut) {
    TF_PesquisaGlobal5Report& f = *dialogo;
    f.parametrosPesquisa.Sql = "SELECT 0 SEL, ID, NOME FROM VELDA.TESTE_PESQUISA ORDER BY ID";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogs.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form&) {
        f.Query->First();
        f.Query->Edit();
        f.Query->FieldByName("SEL")->SetAsInteger(1);
        // Posting stores the tick on row 1 before the inversion goes through the rows, which then
        // leaves 2, 3 and 4 ticked.
        f.Query->Post();
        UserClick(*f.btnInverterSelecao);
        return ui::mrOk;
    });
    std::unique_ptr<QStringList> r = f.Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (QStringList{"2", "3", "4"}));
}

TEST_F(PesquisaReportTest, ActiveFilterAndCancel) {
    TF_PesquisaGlobal5Report& f = *dialogo;
    f.parametrosPesquisa.Sql = "SELECT ID, NOME, ATIVO FROM VELDA.TESTE_PESQUISA ORDER BY ID";
    QList<int> ativos, inativos;
    auto ids = [&] {
        QList<int> r;
        for (f.Query->First(); !f.Query->Eof(); f.Query->Next()) r << f.Query->Fields(0)->AsInteger();
        return r;
    };
    // The dialog starts with active rows only and each click flips one box, so the order of clicks
    // matters: active, both, inactive, neither. The last state is the one that brings up the
    // message checked below.
    dialogs.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form&) {
        EXPECT_TRUE(f.pnlAtivo->Visible());  // found by name in the select
        ativos = ids();
        UserClick(*f.chkInativos);  // both
        // Inactive rows in red; the current (first) row white on the selection colour.
        EXPECT_EQ(f.DBGrid1->CellCanvas(0, 1).Brush.Color, ui::TColor(6956042));
        EXPECT_EQ(f.DBGrid1->CellCanvas(1, 1).Font.Color, ui::clBlack);
        // Grid rows count from zero, so this is ID 3, the first inactive one.
        EXPECT_EQ(f.DBGrid1->CellCanvas(2, 1).Font.Color, ui::clRed);
        UserClick(*f.chkAtivos);    // inactive only
        inativos = ids();
        UserClick(*f.chkInativos);  // neither
        return ui::mrCancel;
    });
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_EQ(ativos, (QList<int>{1, 2}));
    EXPECT_EQ(inativos, (QList<int>{3, 4}));
    EXPECT_EQ(dialogs.Texts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
    EXPECT_TRUE(f.parametrosPesquisa.nomeCampoAtivo.isEmpty());
}

TEST_F(PesquisaReportTest, SingleRowIsChosenAsSoonAsItShows) {
    TF_PesquisaGlobal5Report& f = *dialogo;
    f.parametrosPesquisa.Sql = "SELECT 0 SEL, ID, NOME FROM VELDA.TESTE_PESQUISA WHERE ID = 3";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    f.parametrosPesquisa.ResultField = 2;  // NOME, SEL counting as 0
    // No handler: the search run on showing finds one row and closes the dialog by itself.
    std::unique_ptr<QStringList> r = f.Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{"BETA"});
}

TEST_F(PesquisaReportTest, DoubleClickSelectsTheRowAndChoosesIt) {
    TF_PesquisaGlobal5Report& f = *dialogo;
    f.parametrosPesquisa.Sql = "SELECT 0 SEL, ID, NOME FROM VELDA.TESTE_PESQUISA ORDER BY ID";
    f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    dialogs.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form&) {
        f.Query->Locate("ID", 4);
        ui::testing::UserDblClick(*f.DBGrid1);
        // The double-click alone must both tick row 4 and close the dialog; the handler supplies
        // no result.
        return ui::mrNone;
    });
    std::unique_ptr<QStringList> r = f.Open();
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, QStringList{"4"});
}

TEST_F(PesquisaReportTest, FewColumnsShareTheGridWidth) {
    struct Caso {
        const char* sql;
        bool multipla;
        int colunas;  // data columns shown
    };
    for (const Caso& c : {Caso{"SELECT ID, NOME FROM VELDA.TESTE_PESQUISA", false, 2},
                          Caso{"SELECT 0 SEL, ID, NOME FROM VELDA.TESTE_PESQUISA", true, 2},
                          Caso{"SELECT ID FROM VELDA.TESTE_PESQUISA", false, 1}}) {
        SCOPED_TRACE(c.sql);
        TF_PesquisaGlobal5Report& f = *dialogo;
        f.parametrosPesquisa.Sql = c.sql;
        f.parametrosPesquisa.utilizaMultiplasSelecao = c.multipla;
        // The last case has a single column, so the default field must be the first. All the
        // parameters are set on each pass because the previous Open cleared them.
        f.parametrosPesquisa.DefaultField = 1;
        dialogs.OnModal("TF_PesquisaGlobal5Report", [&](ui::Form&) {
            // The tick column keeps its own width, and the data columns share what remains.
            const int livre = f.DBGrid1->Width() - (c.multipla ? f.grdColunSelecionado->Width() : 0);
            int soma = 0, vistas = 0;
            for (ui::DBGridColumn* coluna : f.grdColunas) {
                if (!coluna->Visible()) continue;
                ++vistas;
                soma += coluna->Width();
                EXPECT_EQ(coluna->Width(), livre / c.colunas);
            }
            EXPECT_EQ(vistas, c.colunas);
            // Integer division loses less than one pixel per column. With 601 free and two
            // columns, each gets 300, and the sum of 600 is still above 599.
            EXPECT_GT(soma, livre - c.colunas);  // the grid is filled, not left half empty
            return ui::mrCancel;
        });
        EXPECT_EQ(f.Open(), nullptr);
    }
}

// A select the database rejects must end in a null list, not an exception reaching the caller, and
// the parameters are cleared just as after a normal opening.
TEST_F(PesquisaReportTest, FailingSelectGivesNoList) {
    TF_PesquisaGlobal5Report& f = *dialogo;
    f.parametrosPesquisa.Sql = "SELECT NADA FROM VELDA.TABELA_INEXISTENTE";
    EXPECT_EQ(f.Open(), nullptr);
    EXPECT_TRUE(f.parametrosPesquisa.Sql.isEmpty());
}

}  // namespace
