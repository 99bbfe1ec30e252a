// List screens of both generations on VELDA_FIN.BANCO: rights from VELDA.PKG_VELDA, the button
// states, title-click ordering through the marker lines, refreshing one row and the audit rows.

#include <QDir>
#include <functional>
#include <memory>

#include "core/C_Consult_Form5.h"
#include "core/C_DetailGrid2.h"
#include "core/C_DetailGrid5.h"
#include "core/C_DetailGrid7.h"
#include "core/C_EntryGrid2.h"
#include "core/C_EntryGrid5.h"
#include "core/C_Single_Form.h"
#include "core/C_Single_Form5.h"
#include "core/U_FiltroGlobal.h"
#include "core/U_FiltroGlobal2.h"
#include "core/U_Listagem.h"
#include "core/U_OrdenaTitulo.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/ui/DBCtrls.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/GridDBGrid.h"

namespace {

// The fixed order by code makes the opening list predictable: 1, 104, 237. The two marker comments
// stand on lines of their own because the ordering tests compare the statement text exactly, and
// what follows the ORDER BY marker is the part a title click replaces.
const QString SqlBancos = QStringLiteral(
    "SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY CODIGO_BANCO\n");

// Both list classes share these statements. The parameters with the OLD_ prefix carry the key as
// it was read, so a record whose CODIGO_BANCO is edited from 1 to 2 is still found in the table
// under 1.
void UpdateBancos(data::UpdateSQL& u) {
    u.InsertSQL().SetText(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)"));
    u.ModifySQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
    u.DeleteSQL().SetText(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO"));
}

// A bank record form: the name bound to the list's data source.
class TF_BancoDetalhe : public TF_DetailGrid5 {
public:
    // The edit is bound to the data source passed in, not to a query of the form's own, so it
    // shows and changes the list's current row. The data source has to be there before this form
    // is made.
    TF_BancoDetalhe(ui::Component* owner, data::DataSource* ds) : TF_DetailGrid5(owner, QStringLiteral("F_BancoDetalhe")) {
        SetCaption(QStringLiteral("Banco"));
        DBEdit1 = new ui::DBEdit(this, QStringLiteral("DBEdit1"), this);
        DBEdit1->SetBounds(8, 60, 200, 21);
        DBEdit1->Bind(ds, QStringLiteral("NOME"));
    }
    ui::DBEdit* DBEdit1;
};

// A small bank list of the "5" generation, as a derived screen writes it.
class TF_Bancos5 : public TF_EntryGrid5 {
public:
    TF_Bancos5() : TF_EntryGrid5(nullptr, QStringLiteral("F_Bancos5")) {
        SetCaption(QStringLiteral("Bancos"));
        // The base class constructor has already made MainTable and UPD_MainTable, so only their
        // statements are filled in here. Nothing is opened yet, which lets a test put in another
        // select between creating the form and showing it.
        MainTable->SQL().SetText(SqlBancos);
        UpdateBancos(*UPD_MainTable);
        DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
        DBGrid1->SetAlign(ui::alClient);
        DBGrid1->SetDataSource(DS_MainTable);
        DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { CliqueTitulo(c); };
        // The print button lists the grid that this reference points to. With a null reference
        // nothing is printed, as NoGridReferenceNoListing checks.
        Grid = DBGrid1;
        // The lambda captures the form and reads Detalhe when the button is clicked. That matters
        // because Detalhe is still null while this constructor runs and is set only in FormCreate.
        B_Novo->OnClick = [this](ui::Component&) { Detalhe->NovoRegistro(MainTable); };
    }
    // The base part runs first, then the record form is made on DS_MainTable. The handlers for
    // new, change and delete all use Detalhe without a null check, so they may run only after
    // this.
    void FormCreate(ui::Component& s) override {
        TF_EntryGrid5::FormCreate(s);
        Detalhe = CriaForm<TF_BancoDetalhe>(this, DS_MainTable);
    }
    void B_AlteraClick(ui::Component&) override { Detalhe->AlteraRegistro(MainTable); }
    // The audit text is built before the delete, while the row is still the current one;
    // afterwards the fields would belong to a neighbouring row or to none. The audit row comes
    // last, so an exception from the delete leaves no entry behind.
    void B_ExcluiClick(ui::Component&) override {
        Log_Velda = QStringLiteral("Banco ") + MainTable->FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString();
        Detalhe->ExcluiRegistro(MainTable, true, 0);
        GravaLogAuditoria(Log_Velda, QStringLiteral("delete"), Name());
    }
    ui::DBGrid* DBGrid1;
    TF_BancoDetalhe* Detalhe = nullptr;
};

// The same list in the older generation, on a query of its own.
class TF_Bancos2 : public TF_EntryGrid2 {
public:
    explicit TF_Bancos2(const QString& sql) : TF_EntryGrid2(nullptr, QStringLiteral("F_Bancos2")), Q(&Data_Base(), "Q") {
        SetCaption(QStringLiteral("Bancos"));
        Q.SQL().SetText(sql);
        // With cached updates a posted change stays in the query until it is applied through the
        // update object. That is why a refresh of one row has to be checked for leaving no pending
        // change.
        Q.SetCachedUpdates(true);
        UpdateBancos(U);
        Q.SetUpdateObject(&U);
        DBGrid1 = new ui::DBGrid(this, QStringLiteral("DBGrid1"), this);
        DBGrid1->SetAlign(ui::alClient);
        DBGrid1->SetDataSource(&DS);
        DBGrid1->OnTitleClick = [this](ui::DBGridColumn* c) { OnCliqueTitulo(c); };
    }
    // The base class works through its MainTable pointer, so it is pointed at this form's own
    // query here, after the base FormCreate and before the form is shown.
    void FormCreate(ui::Component& s) override {
        TF_EntryGrid2::FormCreate(s);
        MainTable = &Q;
    }
    data::Query Q;
    data::UpdateSQL U;
    // Declared after Q because its initializer takes the address of Q. Members are destroyed in
    // reverse order, so the data source goes before the query it refers to.
    data::DataSource DS{&Q};
    ui::DBGrid* DBGrid1;
};

// The three banks are chosen so that the two orders differ: by code they read BANCO DO BRASIL,
// CAIXA, BRADESCO, by name BANCO DO BRASIL, BRADESCO, CAIXA. A title click on NOME therefore
// visibly changes a list that opened in code order.
class ListaTeste : public SessaoTeste {
protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (104, 'CAIXA')"));
        Direitos(0, 0, 0);
        conexao->commit();
    }
    // The arguments are variants so that a test can also pass Null. A value of 1 forbids the
    // action, while 0, Null and other numbers such as 2 or 5 allow it.
    void Direitos(const QVariant& ins, const QVariant& upd, const QVariant& del) {
        hostdb::routines::setScreenRights(*conexao, ins, upd, del);
    }
    // The rows the list reads (also another user's change meanwhile), committed as the clerk finds them.
    void Sql(const QString& sql) {
        // The qualified name is needed: this function hides the one in the base class, and a plain
        // call to Sql would call itself without end.
        SessaoTeste::Sql(sql);
        conexao->commit();
    }
    // Walks the dataset from the first row to the end, so it moves the current row. A test that
    // cares about the position has to read it or locate the row again around this call.
    static QStringList Nomes(data::Dataset& d) {
        QStringList nomes;
        for (d.First(); !d.Eof(); d.Next()) nomes << d.FieldByName(QStringLiteral("NOME"))->AsString();
        return nomes;
    }
    // Looks a column up by its field name and returns null when the grid has none for it. The grid
    // must have its columns by then, so the tests call this after ShowForm.
    static ui::DBGridColumn* Coluna(ui::DBGrid* g, const QString& campo) {
        for (int i = 0; i < g->Columns.Count(); ++i)
            if (g->Columns[i]->FieldName() == campo) return g->Columns[i];
        return nullptr;
    }
};

// The expected state of one toolbar button and of the menu item that goes with it. The first three
// also depend on a right; printing depends on the rows alone.
struct EstadoBotoes {
    bool novo, altera, exclui, imprime;
};

}  // namespace

// A new record needs only its right, while change, delete and print also need a row to work on.
// The menu items must match the buttons, or a forbidden action could still be reached through the
// menu.
TEST_F(ListaTeste, Generation5ButtonsFollowTheRightsAndTheRows) {
    struct Caso {
        const char* nome;
        QVariant ins, upd, del;
        bool vazia;
        EstadoBotoes esperado;
    };
    // The values 2 and 5 pin down that the screen compares with 1 instead of treating every
    // nonzero value as a refusal. In the empty cases change, delete and print go off even with all
    // rights at 0, and new stays on until its own right is 1.
    const Caso casos[] = {
        {"everything allowed", 0, 0, 0, false, {true, true, true, true}},
        {"Null is allowed", QVariant(), QVariant(), QVariant(), false, {true, true, true, true}},
        {"insert forbidden", 1, 0, 0, false, {false, true, true, true}},
        {"delete forbidden", 0, 0, 1, false, {true, true, false, true}},
        {"only 1 forbids", 2, 0, 5, false, {true, true, true, true}},
        {"no rows", 0, 0, 0, true, {true, false, false, false}},
        {"no rows, insert forbidden", 1, 1, 1, true, {false, false, false, false}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The rights have to be in place before ShowForm, because the screen asks for them while
        // it is being shown.
        Direitos(caso.ins, caso.upd, caso.del);
        std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
        // Replacing the select between creation and showing gives an open query with the same
        // columns and no rows, while the three banks stay in the table.
        if (caso.vazia) f->MainTable->SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO WHERE 1 = 0"));
        f->ShowForm();
        const EstadoBotoes e = caso.esperado;
        EXPECT_EQ(f->B_Novo->Enabled(), e.novo);
        EXPECT_EQ(f->B_Altera->Enabled(), e.altera);
        EXPECT_EQ(f->B_Exclui->Enabled(), e.exclui);
        EXPECT_EQ(f->B_Print->Enabled(), e.imprime);
        EXPECT_EQ(f->Novo1->Enabled(), e.novo);
        EXPECT_EQ(f->Altera1->Enabled(), e.altera);
        EXPECT_EQ(f->Exclui1->Enabled(), e.exclui);
        EXPECT_EQ(f->Imprime1->Enabled(), e.imprime);
        f->Close();
    }
}

TEST_F(ListaTeste, Generation5DeletingTheLastRowDisablesChangeDeleteAndPrint) {
    // Only bank 1 is left, so the one delete below empties the list.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO <> 1"));
    std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
    f->ShowForm();
    ASSERT_TRUE(f->B_Exclui->Enabled());
    // The answer is queued before the click because the question is asked and answered inside it.
    dialogs.Answer(ui::mrYes);
    ASSERT_TRUE(ui::testing::UserClick(*f->B_Exclui));
    // Counting in the table shows that the delete was really written and did not just vanish from
    // the grid.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO")).toInt(), 0);
    EXPECT_FALSE(f->B_Altera->Enabled());
    EXPECT_FALSE(f->B_Exclui->Enabled());
    EXPECT_FALSE(f->B_Print->Enabled());
    EXPECT_TRUE(f->B_Novo->Enabled());
}

TEST_F(ListaTeste, AFailingRightsQueryLeavesTheListClosed) {
    std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
    Data_Base().SetHandle(nullptr);  // no session: the rights query fails
    // FormShow is called directly with the form as its own sender, so that the exception reaches
    // the test. MainTable must still be closed afterwards: no rows are shown when the rights could
    // not be read.
    EXPECT_ANY_THROW(f->FormShow(*f));
    EXPECT_FALSE(f->MainTable->Active());
}

TEST_F(ListaTeste, Generation2CaptionsChangeAsVisualizaWhenUpdatesAreForbidden) {
    struct Caso {
        int ins, upd, del;
        const char* altera;
        bool novo, exclui;
    };
    // In this generation a forbidden update does not disable the button; it stays enabled and its
    // caption turns to Visualiza. The third case forbids the update alone, which shows that the
    // caption follows that right and that new and delete do not.
    for (const Caso& c : {Caso{0, 0, 0, "&Altera", true, true}, Caso{1, 1, 1, "&Visualiza", false, false},
                          Caso{0, 1, 0, "&Visualiza", true, true}}) {
        SCOPED_TRACE(c.altera);
        Direitos(c.ins, c.upd, c.del);
        std::unique_ptr<TF_Bancos2> f(CriaForm<TF_Bancos2>(SqlBancos));
        f->ShowForm();
        EXPECT_EQ(f->B_Altera->Caption(), QString::fromLatin1(c.altera));
        EXPECT_TRUE(f->B_Altera->Enabled());
        EXPECT_EQ(f->B_Novo->Enabled(), c.novo);
        EXPECT_EQ(f->Novo1->Enabled(), c.novo);
        EXPECT_EQ(f->B_Exclui->Enabled(), c.exclui);
        EXPECT_EQ(f->Exclui1->Enabled(), c.exclui);
        EXPECT_TRUE(f->Q.Active());
        // Showing the form stores the untouched select and the query it belongs to. Both have to
        // be known before a filter or an order rewrites the statement.
        EXPECT_EQ(f->SQL_INICIAL_Filtro, SqlBancos);
        EXPECT_EQ(f->MainTableFiltro, &f->Q);
    }
}

TEST_F(ListaTeste, Generation2TitleClicksToggleTheDirectionAndWrapAQueryWithoutMarkers) {
    // Without an ORDER BY marker there is no place to cut, so the first click has to wrap the
    // whole select to be able to order it.
    const QString semMarcas = QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO\n");
    std::unique_ptr<TF_Bancos2> f(CriaForm<TF_Bancos2>(semMarcas));
    f->ShowForm();
    // The columns are built again with each opening.
    auto clica = [&] { f->DBGrid1->OnTitleClick(Coluna(f->DBGrid1, QStringLiteral("NOME"))); };

    clica();
    // The line break that ended the select stays inside the parentheses, which is why the closing
    // one starts a new line. The wrapper also brings the marker, so the next click has a place to
    // cut.
    EXPECT_EQ(f->Q.SQL().Text(), QStringLiteral("SELECT * FROM (SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO\n) X\n"
                                                "/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */\n"));
    EXPECT_EQ(Nomes(f->Q), (QStringList{"BANCO DO BRASIL", "BRADESCO", "CAIXA"}));
    EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME\""));

    clica();
    // The second click on the same column turns ASC into DESC, both in the clause and in the
    // comment after it. Only the part from the marker on is new; the count below checks that the
    // select was not wrapped a second time.
    EXPECT_TRUE(f->Q.SQL().Text().endsWith(QStringLiteral("ORDER BY \"NOME\" DESC /* ORDER DESC */\n")));
    EXPECT_EQ(Nomes(f->Q), (QStringList{"CAIXA", "BRADESCO", "BANCO DO BRASIL"}));
    EXPECT_EQ(f->Q.SQL().Text().count(QStringLiteral("SELECT * FROM (")), 1);

    clica();
    EXPECT_TRUE(f->Q.SQL().Text().endsWith(QStringLiteral("ORDER BY \"NOME\" ASC /* ORDER ASC */\n")));
    EXPECT_EQ(Nomes(f->Q).first(), QStringLiteral("BANCO DO BRASIL"));
    // The handlers must leave the normal mouse cursor behind once the list has been read again.
    EXPECT_EQ(ui::Application::Instance().ScreenCursor(), ui::crDefault);
}

TEST_F(ListaTeste, OrdenaColunaMarcadorCutsAtTheMarkerOrWrapsAndAlwaysOrdersAscending) {
    struct Caso {
        QString sql, esperado;
    };
    const Caso casos[] = {
        {SqlBancos, QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO\n/* Clausula WHERE */\n"
                                   "/* Clausula ORDER BY */\nORDER BY \"NOME\"\n")},
        {QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO\n"),
         QStringLiteral("SELECT * FROM (SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO\n) X\n"
                        "/* Clausula ORDER BY */\nORDER BY \"NOME\"\n")},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TF_Bancos2> f(CriaForm<TF_Bancos2>(c.sql));
        // Replaces the handler that the form's constructor set. The grid pointer is copied into
        // the lambda, so the handler does not depend on the local variable f.
        f->DBGrid1->OnTitleClick = [g = f->DBGrid1](ui::DBGridColumn* col) { OrdenaColunaMarcador(g, col); };
        f->ShowForm();
        // The second click must give the very same text. There is no toggling here, and the
        // wrapped select from the first click already holds the marker, so it is cut there and not
        // wrapped again.
        for (int vez = 0; vez < 2; ++vez) {
            f->DBGrid1->OnTitleClick(Coluna(f->DBGrid1, QStringLiteral("NOME")));
            EXPECT_EQ(f->Q.SQL().Text(), c.esperado);
            EXPECT_EQ(Nomes(f->Q).first(), QStringLiteral("BANCO DO BRASIL"));
        }
        // The remembered order is just the quoted field name, with no direction, as with the other
        // title click of this generation.
        EXPECT_EQ(f->ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NOME\""));
    }
}

// This generation edits the statement line by line and adds missing markers at the end, where the
// older one wraps the select. The second click finds its own marker, so the lines stay four, the
// order stays ascending and no marker is doubled.
TEST_F(ListaTeste, Generation5TitleClicksOrderAscendingByLinesWithoutWrapping) {
    struct Caso {
        const char* nome;
        QString sql;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"markers kept", SqlBancos,
         {"SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"NOME\""}},
        {"no markers: WHERE marker added", QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO"),
         {"SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
          "ORDER BY \"NOME\""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
        f->MainTable->SQL().SetText(c.sql);
        f->ShowForm();
        for (int vez = 0; vez < 2; ++vez) {
            f->DBGrid1->OnTitleClick(Coluna(f->DBGrid1, QStringLiteral("NOME")));
            EXPECT_EQ(f->MainTable->SQL().Lines(), c.esperado);
            EXPECT_EQ(Nomes(*f->MainTable), (QStringList{"BANCO DO BRASIL", "BRADESCO", "CAIXA"}));
        }
    }
}

// In the last check the cut is at the fourth line, so A, the marker line ending in x, and B stay,
// while ORDER BY 1 is dropped. No WHERE marker is among the kept lines, so one is added ahead of
// the new ORDER BY, even though the list variant is asked for.
TEST_F(ListaTeste, DetailTitleClickAddsTheWhereMarkerWheneverNoOrderByMarkerWasFound) {
    // The list variant adds it only when the text has none; the detail variant also when only the
    // WHERE marker is there.
    const QStringList soWhere{"SELECT NOME FROM VELDA_FIN.BANCO", "/* Clausula WHERE */"};
    // The last argument picks the variant: false for the list, true for the detail. The third is
    // put behind the field name as it is, so an empty string leaves the clause without a
    // direction.
    EXPECT_EQ(SqlOrdenadoPorLinhas(soWhere, "\"NOME\"", QString(), false),
              (QStringList{"SELECT NOME FROM VELDA_FIN.BANCO", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"NOME\""}));
    EXPECT_EQ(SqlOrdenadoPorLinhas(soWhere, "\"NOME\"", QString(), true),
              (QStringList{"SELECT NOME FROM VELDA_FIN.BANCO", "/* Clausula WHERE */", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    // Only the last ORDER BY marker line counts; a quote in a field name is doubled.
    EXPECT_EQ(SqlOrdenadoPorLinhas({"A", "/* Clausula ORDER BY */ x", "B", "/* Clausula ORDER BY */", "ORDER BY 1"},
                                   CampoEntreAspas("A\"B"), " DESC", false),
              (QStringList{"A", "/* Clausula ORDER BY */ x", "B", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"A\"\"B\" DESC"}));
}

TEST_F(ListaTeste, AtualizaValueFieldsReadsTheRowAgainWithoutWritingIt) {
    std::unique_ptr<TF_Bancos2> f(CriaForm<TF_Bancos2>(SqlBancos));
    f->ShowForm();
    // The refresh works on the current row, and the field name passed to it is the key by which
    // that row is read again.
    ASSERT_TRUE(f->Q.Locate(QStringLiteral("CODIGO_BANCO"), 237));
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NOME = 'BRADESCO S.A.' WHERE CODIGO_BANCO = 237"));
    // The text is kept for comparison because the refresh puts another statement in its place
    // while it posts the new values, and has to restore it afterwards.
    const QString modificacao = f->U.ModifySQL().Text();
    f->AtualizaValueFields(QStringLiteral("CODIGO_BANCO"));
    EXPECT_EQ(f->Q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("BRADESCO S.A."));
    // A posted value in a query with cached updates would normally wait to be written. After a
    // refresh nothing may be left waiting, since the values came from the table in the first
    // place.
    EXPECT_FALSE(f->Q.UpdatesPending());
    EXPECT_EQ(f->U.ModifySQL().Text(), modificacao);

    // Deleted meanwhile: nothing changes.
    Sql(QStringLiteral("DELETE FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 237"));
    // The row is gone from the table but still in the list. The refresh finds nothing to copy, so
    // the name last read stays and no exception is raised.
    f->AtualizaValueFields(QStringLiteral("CODIGO_BANCO"));
    EXPECT_EQ(f->Q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("BRADESCO S.A."));
    EXPECT_EQ(f->U.ModifySQL().Text(), modificacao);

    // A refresh that fails halfway (the screen's own check refuses the row) still puts the
    // statement back, or the next real change would be written as a no-op.
    ASSERT_TRUE(f->Q.Locate(QStringLiteral("CODIGO_BANCO"), 104));
    Sql(QStringLiteral("UPDATE VELDA_FIN.BANCO SET NOME = 'CAIXA ECONOMICA' WHERE CODIGO_BANCO = 104"));
    // The refresh stores the values it has read by posting the row, so the screen's BeforePost
    // runs as for a user's change and can stop it.
    f->Q.BeforePost = [](data::Dataset&) { throw rtl::Exception(QStringLiteral("recusado")); };
    EXPECT_THROW(f->AtualizaValueFields(QStringLiteral("CODIGO_BANCO")), rtl::Exception);
    EXPECT_EQ(f->U.ModifySQL().Text(), modificacao);
    f->Q.BeforePost = nullptr;
    // The refused post leaves the row in edit mode. The check is removed first, then the edit is
    // dropped.
    f->Q.Cancel();
}

TEST_F(ListaTeste, DeletingFromTheListWritesTheAuditRow) {
    // The audit row is written with this setting at 0, as the last check of the test shows.
    Sql(QStringLiteral("UPDATE VELDA.CONFIG_VELDA SET ATIVA_LOG_AUDITORIA = 0"));
    // The flag is shared by all forms, so it is cleared first; otherwise a form made earlier could
    // already have set it.
    FormListaCriado = false;
    std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
    EXPECT_TRUE(FormListaCriado);
    f->ShowForm();
    ASSERT_TRUE(f->MainTable->Locate(QStringLiteral("CODIGO_BANCO"), 104));
    dialogs.Answer(ui::mrYes);
    // The delete is chosen from the menu this time, which must lead to the same handler, question
    // and audit row as the button.
    ui::testing::UserChoose(*f->Exclui1);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = 104")).toInt(), 0);
    // Joining the columns checks them in one go: the name of the form, the action, and the text
    // that B_ExcluiClick built before the delete.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FORM || '|' || ACTION || '|' || OBSERVACAO FROM VELDA.LOG_VELDA")).toString(),
              QStringLiteral("F_Bancos5|delete|Banco 104"));
}

// Only the writing of the pictures is checked; nothing compares them with earlier ones.
TEST_F(ListaTeste, ScreenshotsOfTheListForms) {
    std::unique_ptr<TF_Bancos5> f5(CriaForm<TF_Bancos5>());
    f5->ShowForm();
    EXPECT_TRUE(f5->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_EntryGrid5.png")));
    std::unique_ptr<TF_Bancos2> f2(CriaForm<TF_Bancos2>(SqlBancos));
    f2->ShowForm();
    EXPECT_TRUE(f2->RenderToPng(QDir(ui::testing::OutputDir()).filePath("TF_EntryGrid2.png")));
}

TEST_F(ListaTeste, Generation5FilterRemembersItsCriteriaWhileTheScreenIsOpen) {
    // The doubled quote stores the name D'ORO, so the filter has to cope with a quote inside a
    // value typed by the user.
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (33, 'D''ORO')"));
    std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
    f->ShowForm();
    // The handler plays the user and must be registered before the click, because the dialog opens
    // and closes within it.
    dialogs.OnModal(QStringLiteral("TF_FiltroGlobal2"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_FiltroGlobal2&>(form);
        EXPECT_TRUE(d.Q_Criterio->IsEmpty());
        d.Q_Criterio->Append();
        d.Q_Criterio->FieldByName(QStringLiteral("CONECTOR"))->SetAsString(QStringLiteral("E"));
        d.Q_Criterio->FieldByName(QStringLiteral("CAMPO"))->SetAsString(QStringLiteral("NOME"));
        d.Q_Criterio->FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QStringLiteral("IGUAL"));
        d.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("D'ORO"));
        d.Q_Criterio->Post();
        ui::testing::UserClick(*d.SpeedButton2);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*f->B_Filtro));
    EXPECT_EQ(Nomes(*f->MainTable), QStringList{QStringLiteral("D'ORO")});
    // The criteria are kept in a dataset of the list screen, so they outlive the dialog. The
    // pointer to the dialog is null again by then, so nothing can refer to a closed one.
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(f->F_FiltroGlobal2, nullptr);

    // Opened again: the remembered criterion is there; Cancel keeps it and the list as they were.
    dialogs.OnModal(QStringLiteral("TF_FiltroGlobal2"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_FiltroGlobal2&>(form);
        EXPECT_EQ(d.Q_Criterio->RecordCount(), 1);
        EXPECT_EQ(d.Q_Criterio->FieldByName(QStringLiteral("VALOR1"))->AsString().trimmed(), QStringLiteral("D'ORO"));
        // The criterion is deleted in the dialog before cancelling. The list must still have its
        // one row of criteria afterwards, so a cancelled dialog may not carry its edits over.
        d.Q_Criterio->Delete();
        ui::testing::UserClick(*d.SpeedButton1);
        return ui::mrNone;
    });
    ui::testing::UserChoose(*f->Filtro1);
    EXPECT_EQ(f->Q_Criterio_Filtro2->RecordCount(), 1);
    EXPECT_EQ(Nomes(*f->MainTable), QStringList{QStringLiteral("D'ORO")});

    // Closing the screen forgets them.
    f->Close();
    EXPECT_FALSE(f->Q_Criterio_Filtro2->Active());
}

TEST_F(ListaTeste, Generation2FilterAppliesTheBuildersSqlAndSkipsAnUnchangedOne) {
    std::unique_ptr<TF_Bancos2> f(CriaForm<TF_Bancos2>(SqlBancos));
    f->ShowForm();

    // Of the codes 1, 104 and 237 the last two pass, and they keep the code order of the select:
    // CAIXA, then BRADESCO.
    f->AplicaFiltro(QStringLiteral("CODIGO_BANCO > 100"));
    EXPECT_EQ(Nomes(f->Q), (QStringList{"CAIXA", "BRADESCO"}));
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, QStringLiteral("CODIGO_BANCO > 100"));

    // The same condition in other letters gives the same statement: nothing is remembered and the
    // list is not read again (it keeps its current row).
    f->Q.Last();
    f->AplicaFiltro(QStringLiteral("codigo_banco > 100"));
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, QStringLiteral("CODIGO_BANCO > 100"));
    // The cursor was put on the second and last row before the call. Reading the list again would
    // have started it at the first.
    EXPECT_EQ(f->Q.RecNo(), 2);

    // The user's criteria on top of the remembered extra condition.
    dialogs.OnModal(QStringLiteral("TF_FiltroGlobal"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_FiltroGlobal&>(form);
        d.MemoWhere->SetText(QStringLiteral("NOME = 'CAIXA'"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*f->B_Filtro));
    // The typed criterion and the remembered condition apply together: CAIXA has code 104, so it
    // meets both.
    EXPECT_EQ(Nomes(f->Q), QStringList{QStringLiteral("CAIXA")});
    EXPECT_EQ(f->GetCriterioFiltro(), QStringLiteral("NOME = 'CAIXA'"));
    // The main select is still returned without any filter, so the next filter is built on the
    // original and not on top of the previous one.
    EXPECT_EQ(f->GetSQLPrincipal(), SqlBancos);

    // A free condition that is no condition of the select is refused; the list stays as it was.
    dialogs.OnModal(QStringLiteral("TF_FiltroGlobal"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_FiltroGlobal&>(form);
        d.MemoWhere->SetText(QStringLiteral("1 = 1) X; DELETE FROM VELDA_FIN.BANCO; --"));
        ui::testing::UserClick(*d.B_OK);
        // The refused text leaves the dialog open after the OK click, so the test has to cancel it
        // as a user would.
        ui::testing::UserClick(*d.B_Cancela);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*f->B_Filtro));
    EXPECT_EQ(Nomes(f->Q), QStringList{QStringLiteral("CAIXA")});
    EXPECT_EQ(f->GetCriterioFiltro(), QStringLiteral("NOME = 'CAIXA'"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO")).toInt(), 3);
}

TEST_F(ListaTeste, Generation2FilterWithBoundValuesMatchesThemLiterallyAndRereadsOnlyOnAChange) {
    Sql(QStringLiteral("INSERT INTO VELDA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'D''AVILA')"));
    std::unique_ptr<TF_Bancos2> f(CriaForm<TF_Bancos2>(SqlBancos));
    f->ShowForm();
    const QString condicao = QStringLiteral("UPPER(NOME) LIKE :PESQUISA");

    // A quote in the value is part of the value, never of the statement.
    f->AplicaFiltro(condicao, {{QStringLiteral("PESQUISA"), QStringLiteral("%D'A%"), data::ftString}});
    EXPECT_EQ(Nomes(f->Q), QStringList{QStringLiteral("D'AVILA")});
    // The statement holds only the parameter name; the value travels apart from it and never
    // becomes part of the text.
    EXPECT_FALSE(f->Q.SQL().Text().contains(QStringLiteral("D'A")));
    EXPECT_EQ(f->ULTIMA_CONDICAO_EXTRA, condicao);

    struct Caso {
        const char* valor;
        QStringList nomes;
        bool relida;
    };
    // The cases share one form and build on each other, so their order matters. The first differs
    // from the D'A search before it, the second repeats the first, and the third changes the value
    // again. The pattern %BRA% finds BRASIL and BRADESCO; the last text is looked for as it stands
    // and matches no name.
    const Caso casos[] = {
        {"%BRA%", {"BANCO DO BRASIL", "BRADESCO"}, true},  // same statement, new value: read again
        {"%BRA%", {"BANCO DO BRASIL", "BRADESCO"}, false},  // nothing changed: the row stays
        {"' OR 1=1 --", {}, true},
    };
    for (const Caso& c : casos) {
        f->Q.Last();
        const int antes = f->Q.RecNo();
        f->AplicaFiltro(condicao, {{QStringLiteral("PESQUISA"), QString::fromUtf8(c.valor), data::ftString}});
        EXPECT_EQ(Nomes(f->Q), c.nomes) << c.valor;
        if (!c.relida) { EXPECT_EQ(f->Q.RecNo(), antes) << c.valor; }
    }
    // Three banks come from the fixture and one from this test, so all of them are still there.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIN.BANCO")).toInt(), 4);

    // The user's own filter on top keeps the remembered condition with its value.
    f->AplicaFiltro(condicao, {{QStringLiteral("PESQUISA"), QStringLiteral("%BRA%"), data::ftString}});
    dialogs.OnModal(QStringLiteral("TF_FiltroGlobal"), [](ui::Form& form) {
        auto& d = dynamic_cast<TF_FiltroGlobal&>(form);
        d.MemoWhere->SetText(QStringLiteral("CODIGO_BANCO > 100"));
        ui::testing::UserClick(*d.B_OK);
        return ui::mrNone;
    });
    ASSERT_TRUE(ui::testing::UserClick(*f->B_Filtro));
    // The pattern leaves banks 1 and 237, and the user's limit of 100 then removes 1.
    EXPECT_EQ(Nomes(f->Q), QStringList{QStringLiteral("BRADESCO")});

    // An empty condition shows the whole list again.
    f->AplicaFiltro(QString(), {});
    // Only the extra condition is dropped. Bank 1 is still missing because the user's limit of 100
    // remains, and the others come in the order 104, 237, 341.
    EXPECT_EQ(Nomes(f->Q), (QStringList{"CAIXA", "BRADESCO", "D'AVILA"}));  // the user's criteria stay
}

TEST_F(ListaTeste, ThePrintButtonListsTheGridTitledAfterTheScreen) {
    struct Caso {
        const char* nome;
        int largura;
        report::TOrientation orientacao;
        int colunas;
    };
    const Caso casos[] = {
        {"fits a portrait page", 200, report::TOrientation::Portrait, 2},
        {"wide: landscape", 450, report::TOrientation::Landscape, 2},
        {"too wide: the last column is left out", 800, report::TOrientation::Landscape, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
        f->ShowForm();
        // The grid has two columns of equal width, so the cases ask for 400, 900 and 1600 in all.
        // The first fits upright, the second needs the page turned, and the third does not fit
        // even then, so one column is dropped.
        for (int i = 0; i < f->DBGrid1->Columns.Count(); ++i) f->DBGrid1->Columns[i]->Width = c.largura;
        QString titulo;
        report::TOrientation orientacao{};
        // The starting value of -1 cannot be a count, so a preview that never opened would show up
        // as a failure.
        int colunas = -1;
        report::DefinePreviewPresenter([&](report::Report& r, report::PreviewWindow&) {
            auto& listagem = static_cast<TF_Listagem5&>(r);  // generation 5 always lists with it
            titulo = listagem.QRLabel1->Caption;
            orientacao = r.Page.Orientation;
            colunas = int(listagem.DetailBand1.Elements().size());
        });
        ASSERT_TRUE(ui::testing::UserClick(*f->B_Print));
        // The presenter refers to local variables of this pass, so it is taken away before they go
        // out of scope.
        report::DefinePreviewPresenter(nullptr);
        EXPECT_EQ(titulo, QStringLiteral("Listagem Bancos"));
        EXPECT_EQ(orientacao, c.orientacao);
        EXPECT_EQ(colunas, c.colunas);
    }
}

TEST_F(ListaTeste, NoGridReferenceNoListing) {
    std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
    // The button stays enabled because its state depends on the rows and not on the grid
    // reference. The click must then end quietly, with neither a preview nor a message.
    f->Grid = nullptr;
    f->ShowForm();
    bool mostrou = false;
    report::DefinePreviewPresenter([&](report::Report&, report::PreviewWindow&) { mostrou = true; });
    EXPECT_TRUE(ui::testing::UserClick(*f->B_Print));
    report::DefinePreviewPresenter(nullptr);
    EXPECT_FALSE(mostrou);
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

TEST_F(ListaTeste, TableViewTitleClickFlipsTheColumnsCurrentOrder) {
    struct Caso {
        ui::TcxDataSortOrder atual;
        const char* linha;
        QStringList nomes;
    };
    const Caso casos[] = {
        {ui::soNone, "ORDER BY \"NOME\" ASC", {"BANCO DO BRASIL", "BRADESCO", "CAIXA"}},
        {ui::soAscending, "ORDER BY \"NOME\" DESC", {"CAIXA", "BRADESCO", "BANCO DO BRASIL"}},
        {ui::soDescending, "ORDER BY \"NOME\" ASC", {"BANCO DO BRASIL", "BRADESCO", "CAIXA"}},
    };
    for (const Caso& c : casos) {
        std::unique_ptr<TF_Bancos5> f(CriaForm<TF_Bancos5>());
        auto* grade = new ui::cxGrid(f.get(), QStringLiteral("cxGrid1"));
        // The constructor argument makes the form the owner; the parent is set separately and is
        // what places the grid on the form.
        grade->SetParent(f.get());
        auto* view = new ui::GridTableView(f.get(), QStringLiteral("cxGrid1DBTableView1"));
        ui::GridColumn* nome = view->CreateColumn(QStringLiteral("cxGrid1DBTableView1NOME"));
        nome->DataBinding.FieldName = QStringLiteral("NOME");
        view->DataController.SetDataSource(f->DS_MainTable);
        grade->Levels()->Add(QStringLiteral("cxGrid1Level1"))->SetGridView(view);
        f->ShowForm();
        // The direction comes from the column's own sort order, not from the statement. It is set
        // by hand here to stand for the state before the click: ascending turns to DESC, while
        // none and descending both give ASC.
        nome->SortOrder = int(c.atual);
        f->CliqueTituloCxGrid(view, nome);
        EXPECT_EQ(f->MainTable->SQL().Lines().last(), QString::fromLatin1(c.linha));
        // SqlBancos already has a marker line. The click must replace what follows it and not add
        // a second one.
        EXPECT_EQ(f->MainTable->SQL().Lines().filter(MarcadorOrderBy).size(), 1);
        EXPECT_EQ(Nomes(*f->MainTable), c.nomes);
    }
}

namespace {
// What Enter does in a grid: move on to another column and stay in the grid, or go to the next
// control.
enum class Grade { Coluna, Proximo };
// What Enter does in a memo: go to the next control, or stay. In the table below the list forms
// move on and the record forms stay.
enum class Memo { Proximo, Fica };
}  // namespace

TEST_F(ListaTeste, EnterOnListAndRecordForms) {
    struct Caso {
        const char* forma;
        std::function<ui::Form*()> cria;
        Grade grade;
        Memo memo;
    };
    const Caso casos[] = {
        {"TF_EntryGrid2", [] { return CriaForm<TF_EntryGrid2>(); }, Grade::Proximo, Memo::Proximo},
        {"TF_EntryGrid5", [] { return CriaForm<TF_EntryGrid5>(); }, Grade::Coluna, Memo::Proximo},
        {"TF_DetailGrid2", [] { return CriaForm<TF_DetailGrid2>(); }, Grade::Coluna, Memo::Fica},
        {"TF_DetailGrid5", [] { return CriaForm<TF_DetailGrid5>(); }, Grade::Coluna, Memo::Fica},
    };
    // One query and data source serve all the cases. They are declared outside the loop so that
    // they outlive the forms whose grids refer to them.
    data::Query q(&Data_Base(), "Q");
    q.SQL().SetText(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM VELDA_FIN.BANCO"));
    q.Open();
    data::DataSource ds(&q);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        std::unique_ptr<ui::Form> f(c.cria());
        auto* memo = new ui::Memo(f.get(), QStringLiteral("Memo1"), f.get());
        memo->SetBounds(8, 60, 100, 60);
        auto* grade = new ui::DBGrid(f.get(), QStringLiteral("DBGrid1"), f.get());
        grade->SetBounds(8, 130, 300, 100);
        grade->SetDataSource(&ds);
        auto* edit = new ui::Edit(f.get(), QStringLiteral("Edit1"), f.get());
        edit->SetBounds(8, 240, 100, 21);
        // The tab order defines what the next control is: the grid after the memo, and the edit
        // after the grid.
        memo->SetTabOrder(0);
        grade->SetTabOrder(1);
        edit->SetTabOrder(2);
        f->OnShow = nullptr;  // no list query of its own here
        f->ShowForm();

        ui::testing::UserFocus(*memo);
        ui::testing::PressKey(*memo, Qt::Key_Return);
        // The cast gives both branches of the conditional a common type, as a memo pointer and a
        // grid pointer do not convert to each other.
        EXPECT_EQ(f->ActiveControl(), c.memo == Memo::Fica ? static_cast<ui::Control*>(memo) : grade);

        ui::testing::UserFocus(*grade);
        // With two columns, index 1 is the last. Enter there wraps round to 0 in the forms that
        // stay in the grid; TF_EntryGrid2 leaves for the edit instead.
        grade->SetSelectedIndex(1);
        ui::testing::PressKey(*grade, Qt::Key_Return);
        if (c.grade == Grade::Coluna) {
            EXPECT_EQ(grade->SelectedIndex(), 0);
            EXPECT_EQ(f->ActiveControl(), grade);
        } else {
            EXPECT_EQ(f->ActiveControl(), edit);
        }
        f->Close();
    }
}

TEST_F(ListaTeste, ToolBarButtonsShowTheirHintsWithTheGlyphWhereTheGenerationDrawsIt) {
    struct Caso {
        const char* forma;
        std::function<ui::Form*()> cria;
        QStringList botoes;
        ui::TButtonLayout layout;
    };
    // The layout goes with the generation: the glyph is left of the text in the older forms and
    // above it in the newer ones. TF_Single_Form belongs to the first group and TF_Single_Form5 to
    // the second.
    const Caso casos[] = {
        {"TF_EntryGrid2", [] { return CriaForm<TF_EntryGrid2>(); },
         {"B_Novo", "B_Altera", "B_Exclui", "B_Filtro", "B_Print", "B_Sair"}, ui::blGlyphLeft},
        {"TF_DetailGrid2", [] { return CriaForm<TF_DetailGrid2>(); }, {"B_Novo", "B_Grava", "B_Sair"},
         ui::blGlyphLeft},
        {"TF_EntryGrid5", [] { return CriaForm<TF_EntryGrid5>(); },
         {"B_Novo", "B_Altera", "B_Exclui", "B_Localiza", "B_Pesquisa_Principal", "B_Filtro", "B_Print", "B_Sair"},
         ui::blGlyphTop},
        {"TF_DetailGrid5", [] { return CriaForm<TF_DetailGrid5>(); }, {"B_Novo", "B_Grava", "B_Sair"},
         ui::blGlyphTop},
        {"TCF_DetailGrid7", [] { return CriaForm<TCF_DetailGrid7>(); }, {"B_Novo", "B_Grava", "B_Sair"},
         ui::blGlyphTop},
        {"TF_Single_Form", [] { return CriaForm<TF_Single_Form>(); }, {"B_Sair"}, ui::blGlyphLeft},
        {"TF_Single_Form5", [] { return CriaForm<TF_Single_Form5>(); }, {"B_Sair"}, ui::blGlyphTop},
        {"TF_Consult_Form5", [] { return CriaForm<TF_Consult_Form5>(); },
         {"B_Localiza", "b_detalhe", "b_imprime", "b_grafico"}, ui::blGlyphTop},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        std::unique_ptr<ui::Form> f(c.cria());
        for (const QString& nome : c.botoes) {
            SCOPED_TRACE(nome.toStdString());
            // The search goes by object name and is case-sensitive, so names such as b_detalhe
            // have to be spelled as the form sets them. A missing button gives null, and the
            // assertion ends the test before the pointer is used.
            auto* b = f->findChild<ui::SpeedButton*>(nome);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->Hint().isEmpty());
            EXPECT_TRUE(b->ShowHint());
            EXPECT_EQ(b->Layout(), c.layout);
        }
    }
}
