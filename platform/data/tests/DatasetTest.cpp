// The dataset behaviour the screens rely on, on in-memory rows.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/data/ReloadRecord.h"
#include "platform/rtl/Exceptions.h"

using namespace data;

namespace {

// Three clients: 1 ANA, 2 bruno, 3 CARLA (one of them with a date), in this order.
class ClientRows : public ::testing::Test {
  protected:
    // Every test starts from the state left here: browse mode, on ANA (RecNo 1), with no handler
    // attached yet, so the events of these posts reach nobody. The definitions go in before
    // CreateDataSet, which makes the fields from them.
    void SetUp() override {
        M.FieldDefs().Add("CODIGO", ftFloat);
        M.FieldDefs().Add("NOME", ftString, 20);
        M.FieldDefs().Add("DATA", ftDateTime);
        M.CreateDataSet();
        add(1, "ANA", QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
        add(2, "bruno", QDateTime(QDate(2024, 3, 6), QTime(14, 30, 5)));
        // An invalid QDateTime is stored as Null. CARLA is therefore the row that "DATA IS NULL"
        // and a Locate with an empty key must find.
        add(3, "CARLA", QDateTime());
        M.First();
    }
    // Goes through Append and Post, so it fires the dataset's events and leaves the dataset on the
    // record it added.
    void add(double codigo, const QString& nome, const QDateTime& data) {
        M.Append();
        M.FieldByName("CODIGO")->SetAsFloat(codigo);
        M.FieldByName("NOME")->SetAsString(nome);
        M.FieldByName("DATA")->SetAsDateTime(data);
        M.Post();
    }
    // Walks the rows the filter lets through and comes back by bookmark. It moves the dataset, so
    // scroll handlers run, and a pending edit would be posted by the First().
    QStringList names() {
        QStringList out;
        const TBookmark mark = M.GetBookmark();
        for (M.First(); !M.Eof(); M.Next()) out << M.FieldByName("NOME")->AsString();
        // With no visible row the bookmark is Null, and going to an invalid bookmark raises. The
        // check lets names() return an empty list, as the filter case without matches needs.
        if (M.BookmarkValid(mark)) M.GotoBookmark(mark);
        return out;
    }
    // Records every event of the dataset into log.
    void trace() {
        // Each handler keeps the pointer to its name, not a copy of the text, so rec must be given
        // string literals. A test that later assigns one of these events replaces the recording
        // and has to write to log itself.
        auto rec = [this](const char* name) { return [this, name](Dataset&) { log << name; }; };
        M.BeforeOpen = rec("BeforeOpen");
        M.AfterOpen = rec("AfterOpen");
        M.BeforeInsert = rec("BeforeInsert");
        M.AfterInsert = rec("AfterInsert");
        M.OnNewRecord = rec("OnNewRecord");
        M.BeforeEdit = rec("BeforeEdit");
        M.AfterEdit = rec("AfterEdit");
        M.BeforePost = rec("BeforePost");
        M.AfterPost = rec("AfterPost");
        M.BeforeCancel = rec("BeforeCancel");
        M.AfterCancel = rec("AfterCancel");
        M.BeforeDelete = rec("BeforeDelete");
        M.AfterDelete = rec("AfterDelete");
        M.BeforeScroll = rec("BeforeScroll");
        M.AfterScroll = rec("AfterScroll");
        M.BeforeClose = rec("BeforeClose");
        M.AfterClose = rec("AfterClose");
    }
    // The name given here is the prefix of the error texts compared below ("M_Cliente: ...").
    MemoryDataset M{"M_Cliente"};
    QStringList log;
};

// Pointers are compared, so a name in another case must give the very same field object. FindField
// answers a missing name with nullptr, where FieldByName raises.
TEST_F(ClientRows, FieldNamesAreCaseInsensitiveAndAMissingOneRaisesFieldNotFound) {
    EXPECT_EQ(M.FieldByName("nome"), M.FieldByName("NOME"));
    EXPECT_EQ(M.FindField("Nome"), M.FieldByName("NOME"));
    EXPECT_EQ(M.FindField("SITUACAO"), nullptr);
    // Caught by hand rather than with EXPECT_THROW because the text of the message is checked too;
    // FAIL covers the path where nothing is raised.
    try {
        M.FieldByName("SITUACAO");
        FAIL() << "no error";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "M_Cliente: Campo 'SITUACAO' não encontrado");
    }
}

// The typed reads give 0 and "" for Null, which a stored 0 or empty text could give as well.
// IsNull and the invalid QVariant are what tell the two apart.
TEST_F(ClientRows, AnEmptyOrClosedDatasetReadsItsFieldsAsNull) {
    MemoryDataset empty("M");
    empty.FieldDefs().Add("VALOR", ftFloat);
    empty.FieldDefs().Add("NOME", ftString, 10);
    empty.CreateDataSet();
    EXPECT_TRUE(empty.IsEmpty());
    // Eof and Bof hold together on an empty dataset, so a "First, until Eof, Next" loop never
    // enters its body.
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.FieldByName("VALOR")->IsNull());
    EXPECT_FALSE(empty.FieldByName("VALOR")->Value().isValid());
    EXPECT_EQ(empty.FieldByName("VALOR")->AsFloat(), 0.0);
    EXPECT_EQ(empty.FieldByName("NOME")->AsString(), "");
    EXPECT_EQ(empty.RecordCount(), 0);
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_EQ(empty.GetBookmark().IsNull(), true);
}

// Moves off the first row beforehand: an Open that read the rows again would land on ANA and show
// here.
TEST_F(ClientRows, OpenOnAnOpenDatasetKeepsRowsAndPosition) {
    M.Next();
    M.Open();
    EXPECT_EQ(M.RecordCount(), 3);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "bruno");
}

TEST_F(ClientRows, NavigationSetsBofEofAndRecNo) {
    EXPECT_TRUE(M.Bof());
    EXPECT_FALSE(M.Eof());
    EXPECT_EQ(M.RecNo(), 1);
    M.Next();
    M.Next();
    // Standing on the last record is not yet Eof. If it were, a loop that runs until Eof would
    // skip the last row.
    EXPECT_EQ(M.RecNo(), 3);
    EXPECT_FALSE(M.Eof());
    M.Next();  // past the last: Eof, still on the last record
    EXPECT_TRUE(M.Eof());
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "CARLA");
    M.Prior();
    EXPECT_FALSE(M.Eof());
    EXPECT_EQ(M.RecNo(), 2);
    // MoveBy returns the signed number of records really moved. From record 2, -5 stops at the
    // first after one step and gives -1; from record 1, +10 stops at the last after two and gives
    // 2.
    EXPECT_EQ(M.MoveBy(-5), -1);
    EXPECT_TRUE(M.Bof());
    EXPECT_EQ(M.MoveBy(10), 2);
    EXPECT_TRUE(M.Eof());
    M.SetRecNo(2);
    EXPECT_EQ(M.FieldByName("CODIGO")->AsInteger(), 2);
    // Last sets Eof at once, while stepping onto the last record with Next does not.
    M.Last();
    EXPECT_TRUE(M.Eof());
    EXPECT_EQ(M.RecNo(), 3);
}

// The expected list splits as Insert 5, Post 2, Edit 2, Cancel 2, Delete 4 and Next 2. For an
// insert and a delete the scroll pair is interleaved with the operation's own events. DIRCE goes
// in before ANA and is the record deleted, so ANA becomes current and the final Next still has
// bruno to move to.
TEST_F(ClientRows, EventOrderOfInsertPostEditCancelDeleteAndScroll) {
    trace();
    M.Insert();
    M.FieldByName("NOME")->SetAsString("DIRCE");
    M.Post();
    M.Edit();
    M.Cancel();
    M.Delete();
    M.Next();
    EXPECT_EQ(log, QStringList({"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
                                "BeforePost", "AfterPost", "BeforeEdit", "AfterEdit", "BeforeCancel",
                                "AfterCancel", "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll",
                                "BeforeScroll", "AfterScroll"}));
}

TEST_F(ClientRows, EventOrderOfOpenCloseAndScrollingAtTheEnds) {
    trace();
    M.Close();
    M.Open();  // an empty in-memory table: no scroll after open
    // The values follow the order of the fields: CODIGO 7, NOME "X", DATA Null.
    M.AppendRecord({7, "X", QVariant()});
    // The events of closing, opening and appending are dropped here, so the comparison covers the
    // two moves and the last Close.
    log.clear();
    // The current record stays the same on this move, but reaching Eof counts as a scroll and the
    // pair fires. The second Next changes nothing and is silent.
    M.Next();  // from the only record to Eof: one scroll
    M.Next();  // at Eof: nothing
    M.Close();
    EXPECT_EQ(log, QStringList({"BeforeScroll", "AfterScroll", "BeforeClose", "AfterClose"}));
}

// On bruno (2), Insert gives BETA position 2 and pushes bruno to 3. Append ignores the current
// position: from BETA at 2 the new record still goes to 5.
TEST_F(ClientRows, InsertPutsTheRecordBeforeTheCurrentOneAndAppendAtTheEnd) {
    M.Next();  // bruno
    M.Insert();
    M.FieldByName("NOME")->SetAsString("BETA");
    M.Post();
    EXPECT_EQ(M.RecNo(), 2);
    M.Append();
    M.FieldByName("NOME")->SetAsString("ZECA");
    M.Post();
    EXPECT_EQ(M.RecNo(), 5);
    EXPECT_EQ(names(), QStringList({"ANA", "BETA", "bruno", "CARLA", "ZECA"}));
}

// The abort leaves Post as an exception, and the typed values stay in the record so the user can
// correct them and post again. OldValue still gives the stored 1 while the field shows 10, as
// nothing was written.
TEST_F(ClientRows, ABeforePostAbortKeepsTheRecordInEditWithTheTypedValues) {
    M.BeforePost = [](Dataset& ds) {
        if (ds.FieldByName("NOME")->AsString().isEmpty()) rtl::Abort();
    };
    M.Edit();
    M.FieldByName("CODIGO")->SetAsFloat(10);
    M.FieldByName("NOME")->Clear();
    EXPECT_THROW(M.Post(), rtl::EAbort);
    EXPECT_EQ(M.State(), dsEdit);
    EXPECT_EQ(M.FieldByName("CODIGO")->AsFloat(), 10.0);
    EXPECT_TRUE(M.FieldByName("NOME")->IsNull());
    EXPECT_EQ(M.FieldByName("CODIGO")->OldValue().toDouble(), 1.0);
    // The same handler runs again on the second Post and now lets it through, because the name is
    // filled.
    M.FieldByName("NOME")->SetAsString("ANA MARIA");
    M.Post();
    EXPECT_EQ(M.State(), dsBrowse);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA MARIA");
}

// Unlike an abort in BeforePost, which keeps the record in edit, an error while the new record is
// being prepared takes the insert back: browse mode and the three rows as before.
TEST_F(ClientRows, AFailingNewRecordHandlerCancelsTheInsert) {
    M.OnNewRecord = [](Dataset&) { throw rtl::Exception("sem tabela"); };
    EXPECT_THROW(M.Append(), rtl::Exception);
    EXPECT_EQ(M.State(), dsBrowse);
    EXPECT_EQ(M.RecordCount(), 3);
}

// The required check comes after BeforePost, so a handler can still fill the field in time. A
// refused post leaves the record in insert mode, and the message names the field by its display
// label instead of NOME.
TEST_F(ClientRows, ARequiredFieldLeftNullRefusesThePostAfterBeforePost) {
    M.FieldByName("NOME")->SetRequired(true);
    M.FieldByName("NOME")->SetDisplayLabel("Nome do cliente");
    bool beforePostRan = false;
    M.BeforePost = [&](Dataset&) { beforePostRan = true; };
    M.Append();
    M.FieldByName("CODIGO")->SetAsFloat(4);
    try {
        M.Post();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "O campo 'Nome do cliente' deve ser preenchido");
    }
    EXPECT_TRUE(beforePostRan);
    EXPECT_EQ(M.State(), dsInsert);
}

// The modified mark decides what a move does with a new record. Values written by OnNewRecord
// leave it off, so the first First() drops the record (3 rows); one value set afterwards turns it
// on, and the second First() posts it (4 rows).
TEST_F(ClientRows, ValuesSetInNewRecordDoNotCountAsModifiedSoScrollingCancelsTheInsert) {
    M.OnNewRecord = [](Dataset& ds) { ds.FieldByName("NOME")->SetAsString("PADRAO"); };
    M.Append();
    EXPECT_FALSE(M.Modified());
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "PADRAO");
    M.First();  // leaves insert mode: nothing was typed, so the record is dropped
    EXPECT_EQ(M.RecordCount(), 3);
    M.Append();
    M.FieldByName("CODIGO")->SetAsFloat(9);
    M.First();  // typed: posted
    EXPECT_EQ(M.RecordCount(), 4);
}

// While OnValidate runs, reading the field already gives the new value. If the handler raises, the
// old value comes back and OnChange does not run: "X" leaves ANA and 0 changes, "Y" is kept and
// counts 1.
TEST_F(ClientRows, OnValidateSeesTheNewValueAndCanRefuseIt) {
    QString seen;
    int changes = 0;
    Field* nome = M.FieldByName("NOME");
    nome->OnValidate = [&](Field& f) {
        seen = f.AsString();
        if (seen == "X") throw rtl::Exception("inválido");
    };
    nome->OnChange = [&](Field&) { ++changes; };
    M.Edit();
    EXPECT_THROW(nome->SetAsString("X"), rtl::Exception);
    EXPECT_EQ(seen, "X");
    EXPECT_EQ(nome->AsString(), "ANA");
    EXPECT_EQ(changes, 0);
    nome->SetAsString("Y");
    EXPECT_EQ(nome->AsString(), "Y");
    EXPECT_EQ(changes, 1);
}

TEST_F(ClientRows, WritingAFieldOutsideEditModeOrAReadOnlyFieldRaises) {
    EXPECT_THROW(M.FieldByName("NOME")->SetAsString("X"), rtl::EDatabaseError);
    M.FieldByName("CODIGO")->SetReadOnly(true);
    // In edit mode the next error can come only from the read-only mark, not from the dataset's
    // state.
    M.Edit();
    EXPECT_THROW(M.FieldByName("CODIGO")->SetAsFloat(5), rtl::EDatabaseError);
}

// During an edit OldValue and CurValue both give the stored ANA, and NewValue gives the typed
// ANITA. A record being inserted has nothing stored, so its OldValue is an invalid QVariant.
TEST_F(ClientRows, OldValueIsTheStoredValueWhileEditingAndNullWhileInserting) {
    M.Edit();
    M.FieldByName("NOME")->SetAsString("ANITA");
    EXPECT_EQ(M.FieldByName("NOME")->OldValue().toString(), "ANA");
    EXPECT_EQ(M.FieldByName("NOME")->NewValue().toString(), "ANITA");
    EXPECT_EQ(M.FieldByName("NOME")->CurValue().toString(), "ANA");
    M.Cancel();
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA");
    M.Insert();
    EXPECT_FALSE(M.FieldByName("NOME")->OldValue().isValid());
}

// From bruno, the first delete lands on CARLA, which takes its place. CARLA is then the last, so
// deleting it falls back to ANA, and deleting ANA empties the dataset. A delete with no record
// left raises instead of doing nothing.
TEST_F(ClientRows, DeleteMovesToTheNextRecordOrToThePreviousAfterTheLast) {
    M.Next();
    M.Delete();
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "CARLA");
    M.Delete();
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA");
    M.Delete();
    EXPECT_TRUE(M.IsEmpty());
    try {
        M.Delete();
        FAIL();
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "M_Cliente: Não é possível realizar esta operação em um conjunto de dados vazio");
    }
}

// With no record to edit, Edit starts a new one. Code that calls Edit and expects dsEdit must
// allow for dsInsert too.
TEST_F(ClientRows, EditOnAnEmptyDatasetInserts) {
    M.EmptyTable();
    M.Edit();
    EXPECT_EQ(M.State(), dsInsert);
}

// A bookmark stands for a record and not for a position: after AAA is inserted in front, bruno's
// bookmark still finds it, now at RecNo 3 instead of 2. Once its record is deleted a bookmark is
// invalid, and going to it raises.
TEST_F(ClientRows, BookmarksFollowTheirRecordAcrossInsertsAndDeletes) {
    M.Next();
    const TBookmark bruno = M.GetBookmark();
    M.Last();
    const TBookmark carla = M.GetBookmark();
    M.First();
    M.Insert();
    M.FieldByName("NOME")->SetAsString("AAA");
    M.Post();
    EXPECT_TRUE(M.BookmarkValid(bruno));
    M.GotoBookmark(bruno);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "bruno");
    EXPECT_EQ(M.RecNo(), 3);
    // Negative because bruno comes before CARLA in the dataset.
    EXPECT_LT(M.CompareBookmarks(bruno, carla), 0);
    M.GotoBookmark(carla);
    M.Delete();
    EXPECT_FALSE(M.BookmarkValid(carla));
    EXPECT_THROW(M.GotoBookmark(carla), rtl::EDatabaseError);
    // FreeBookmark sets its argument to Null, so it is given a copy; bruno itself is const.
    TBookmark b = bruno;
    M.FreeBookmark(b);
    EXPECT_TRUE(b.IsNull());
}

// One search, run with the dataset on bruno, the middle row. A miss must leave it there, and a hit
// on ANA proves that the search covers rows before the current one.
struct LocateCase {
    const char* fields;
    QVariant values;
    // 0 means no option: the whole value must match, letter case included.
    TLocateOptions options;
    bool found;
    const char* name;  // current record afterwards
};

// Called by gtest when it reports a failing case; without it the struct would be printed as raw
// bytes.
void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << c.fields << " -> " << c.name;
}

class LocateCases : public ClientRows, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(LocateCases, FindsTheFirstMatchOrStaysPut) {
    const LocateCase& c = GetParam();
    M.Next();  // on bruno
    EXPECT_EQ(M.Locate(c.fields, c.values, c.options), c.found);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), c.name);
}

// A key over several fields takes a list of values in the order of the names, and one record must
// match all of them: 1 with "CARLA" finds nothing, though each value exists in some row. "AN"
// needs loPartialKey to match ANA, and an empty QVariant matches the Null date.
INSTANTIATE_TEST_SUITE_P(
    Dataset, LocateCases,
    ::testing::Values(LocateCase{"CODIGO", 3, 0, true, "CARLA"},
                      LocateCase{"codigo", QString("3"), 0, true, "CARLA"},  // text key on a number field
                      LocateCase{"NOME", QString("carla"), 0, false, "bruno"},
                      LocateCase{"NOME", QString("carla"), loCaseInsensitive, true, "CARLA"},
                      LocateCase{"NOME", QString("AN"), 0, false, "bruno"},
                      LocateCase{"NOME", QString("AN"), loPartialKey, true, "ANA"},
                      LocateCase{"CODIGO;NOME", QVariantList{1, "ANA"}, 0, true, "ANA"},
                      LocateCase{"CODIGO;NOME", QVariantList{1, "CARLA"}, 0, false, "bruno"},
                      LocateCase{"DATA", QDateTime(QDate(2024, 3, 5), QTime(0, 0)), 0, true, "ANA"},
                      LocateCase{"DATA", QVariant(), 0, true, "CARLA"}));

// The shape of Lookup's answer follows the names asked for: one field gives its value, several
// separated by ";" give a list, and no matching record gives an invalid QVariant. RecNo is still 1
// at the end, after the Locate that raised as well.
TEST_F(ClientRows, LocateRaisesForAMissingFieldAndLookupDoesNotMove) {
    EXPECT_THROW(M.Locate("SITUACAO", 1), rtl::EDatabaseError);
    EXPECT_EQ(M.Lookup("CODIGO", 2, "NOME").toString(), "bruno");
    EXPECT_EQ(M.Lookup("CODIGO", 2, "NOME;CODIGO").toList(), QVariantList({"bruno", 2.0}));
    EXPECT_FALSE(M.Lookup("CODIGO", 9, "NOME").isValid());
    EXPECT_EQ(M.RecNo(), 1);
}

TEST_F(ClientRows, FieldValuesReadAndWriteSeveralFieldsAtOnce) {
    EXPECT_EQ(M.FieldValues("NOME").toString(), "ANA");
    // Spaces around the separator are ignored. CODIGO comes back as 1.0 because it is a float
    // field.
    EXPECT_EQ(M.FieldValues("codigo; nome").toList(), QVariantList({1.0, "ANA"}));
    M.Edit();
    M.SetFieldValues("CODIGO;NOME", QVariantList{7, "ANA LUCIA"});
    M.Post();
    EXPECT_EQ(M.FieldByName("CODIGO")->AsInteger(), 7);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA LUCIA");
    // One unknown name makes the whole read raise; there is no partial list.
    EXPECT_THROW(M.FieldValues("NOME;SITUACAO"), rtl::EDatabaseError);
}

// Leaving the record through Locate saves it, as any other move does: first the post, then the
// scroll. A BeforePost handler that raises would therefore come out of a Locate call.
TEST_F(ClientRows, LocatePostsAPendingEditAndRunsTheScrollEvents) {
    trace();
    M.Edit();
    M.FieldByName("NOME")->SetAsString("ANA PAULA");
    // Drops the events of Edit, leaving those that Locate causes.
    log.clear();
    ASSERT_TRUE(M.Locate("CODIGO", 2));
    EXPECT_EQ(log, QStringList({"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}));
    EXPECT_EQ(M.Lookup("CODIGO", 1, "NOME").toString(), "ANA PAULA");
}

// The key typed into the record being edited finds the record it names once the edit is posted.
TEST_F(ClientRows, LocateByAValueOfTheRecordBeingEditedPostsItAndFindsIt) {
    M.Last();
    M.Edit();
    M.FieldByName("CODIGO")->SetAsFloat(9);
    // The stored code is still 3 when the call is made and 9 is only typed. A search over the
    // stored rows alone would miss it, so the result shows that the post comes first.
    ASSERT_TRUE(M.Locate("CODIGO", M.FieldByName("CODIGO")->Value()));
    EXPECT_EQ(M.State(), dsBrowse);
    EXPECT_EQ(M.RecNo(), 3);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "CARLA");
    // A value kept from a record stays what it was after the dataset moves on.
    const QVariant kept = M.FieldByName("NOME")->Value();
    M.First();
    EXPECT_EQ(kept.toString(), "CARLA");
    EXPECT_EQ(M.FieldByName("NOME")->Value().toString(), "ANA");
}

// A filter expression, its options and the names that must stay visible, in dataset order.
struct FilterCase {
    const char* filter;
    TFilterOptions options;
    QStringList names;
};

void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.filter;
}

class FilterCases : public ClientRows, public ::testing::WithParamInterface<FilterCase> {};

// RecordCount follows the filter: it counts visible rows while the filter is on, and switching it
// off brings back all three.
TEST_P(FilterCases, ShowOnlyTheMatchingRecords) {
    const FilterCase& c = GetParam();
    M.SetFilter(c.filter);
    M.SetFilterOptions(c.options);
    M.SetFiltered(true);
    EXPECT_EQ(names(), c.names);
    EXPECT_EQ(M.RecordCount(), c.names.size());
    M.SetFiltered(false);
    EXPECT_EQ(M.RecordCount(), 3);
}

// Dates in an expression are written day/month/year. '05/03/2024' is 5 March at midnight, equal to
// ANA's date, so ">" leaves ANA out and keeps bruno (6 March, 14:30:05). NOT applies to the
// comparison after it, a trailing * matches any ending, and letter case counts unless
// foCaseInsensitive is given.
INSTANTIATE_TEST_SUITE_P(
    Dataset, FilterCases,
    ::testing::Values(FilterCase{" CODIGO = 2 ", 0, {"bruno"}},
                      FilterCase{"CODIGO >= 2 AND NOME <> 'CARLA'", 0, {"bruno"}},
                      FilterCase{"CODIGO = 1 OR (CODIGO = 3)", 0, {"ANA", "CARLA"}},
                      FilterCase{"NOT CODIGO = 1", 0, {"bruno", "CARLA"}},
                      FilterCase{"NOME = 'BRUNO'", 0, {}},
                      FilterCase{"NOME = 'BRUNO'", foCaseInsensitive, {"bruno"}},
                      FilterCase{"NOME = 'C*'", 0, {"CARLA"}}, FilterCase{"DATA IS NULL", 0, {"CARLA"}},
                      FilterCase{"DATA IS NOT NULL AND DATA > '05/03/2024'", 0, {"bruno"}}));

// With CODIGO < 3, ANA and bruno are visible. Posting 5 into ANA hides it and makes bruno current.
// The appended 0 passes the filter and shows; the inserted 9 is stored without appearing. Without
// the filter there are 5 rows: the first three and the two new ones.
TEST_F(ClientRows, APostedRecordThatNoLongerPassesTheFilterLeavesTheView) {
    M.SetFilter("CODIGO < 3");
    M.SetFiltered(true);
    M.Edit();
    M.FieldByName("CODIGO")->SetAsFloat(5);
    M.Post();
    EXPECT_EQ(names(), QStringList({"bruno"}));
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "bruno");
    M.Append();
    M.FieldByName("CODIGO")->SetAsFloat(0);
    M.FieldByName("NOME")->SetAsString("ZERO");
    M.Post();
    M.Insert();
    M.FieldByName("CODIGO")->SetAsFloat(9);
    M.Post();
    EXPECT_EQ(names(), QStringList({"bruno", "ZERO"}));
    M.SetFiltered(false);
    EXPECT_EQ(M.RecordCount(), 5);
}

// Ticking every row of a long filtered list posts each of them: a post must not run the filter over
// every record again.
TEST(DatasetFilter, APostRunsTheFilterOnThePostedRecordOnly) {
    MemoryDataset m("M_Pedido");
    m.FieldDefs().Add("PEDIDO", ftInteger);
    m.FieldDefs().Add("SELECIONA", ftInteger);
    m.CreateDataSet();
    for (int i = 1; i <= 1000; ++i) m.AppendRecord({i, 0});
    int calls = 0;
    // Even numbers pass, so 500 of the 1000 rows are visible. The loop writes SELECIONA, which the
    // filter does not read, so no row leaves the view while it runs.
    m.OnFilterRecord = [&](Dataset& ds, bool& accept) {
        ++calls;
        accept = ds.FieldByName("PEDIDO")->AsInteger() % 2 == 0;
    };
    m.SetFiltered(true);
    EXPECT_EQ(m.RecordCount(), 500);
    // Forgets the calls made when the filter was switched on, since only those made by the loop
    // are limited.
    calls = 0;
    m.DisableControls();
    for (m.First(); !m.Eof(); m.Next()) {
        m.Edit();
        m.FieldByName("SELECIONA")->SetAsInteger(1);
        m.Post();
    }
    m.EnableControls();
    // Allows two filter calls for each of the 500 posts, 1000 in all. Filtering all 1000 rows
    // again at each post would take about 500,000.
    EXPECT_LE(calls, 500 * 2);
    EXPECT_EQ(m.RecordCount(), 500);
    // Row 1000 is the last visible one, so its tick shows that the loop got to the end despite the
    // posts on the way.
    EXPECT_EQ(m.Lookup("PEDIDO", 1000, "SELECIONA").toInt(), 1);
}

// A row must pass both. The expression keeps ANA and bruno, the handler then refuses ANA, and
// bruno remains.
TEST_F(ClientRows, FilterExpressionAndOnFilterRecordBothApply) {
    M.SetFilter("CODIGO < 3");
    M.OnFilterRecord = [](Dataset& ds, bool& accept) {
        accept = ds.FieldByName("NOME")->AsString() != "ANA";
    };
    M.SetFiltered(true);
    EXPECT_EQ(names(), QStringList({"bruno"}));
    // With the filter on, a bad expression raises from SetFilter itself, for a syntax error as for
    // an unknown field.
    EXPECT_THROW(M.SetFilter("CODIGO = = 1"), rtl::EDatabaseError);
    EXPECT_THROW(M.SetFilter("SITUACAO = 1"), rtl::EDatabaseError);
}

// DisplayText is what a control shows and Text is what it offers for editing. For a number, Text
// uses the edit format and falls back to the display format when there is none: 1234.5 reads
// "1.234,50" in both until the edit format "0.00" makes Text "1234,50".
TEST_F(ClientRows, FieldTextsFollowTheSessionFormats) {
    Field* codigo = M.FieldByName("CODIGO");
    Field* data = M.FieldByName("DATA");
    M.Edit();
    codigo->SetAsFloat(1234.5);
    EXPECT_EQ(codigo->AsString(), "1234,5");
    EXPECT_EQ(codigo->DisplayText(), "1234,5");
    codigo->SetDisplayFormat("###,##0.00");
    EXPECT_EQ(codigo->DisplayText(), "1.234,50");
    EXPECT_EQ(codigo->Text(), "1.234,50");
    codigo->SetEditFormat("0.00");
    EXPECT_EQ(codigo->Text(), "1234,50");
    // Text is read with the decimal comma of the session, so "7,25" gives 7.25. Text that is no
    // number raises, while an empty text clears the field.
    codigo->SetAsString("7,25");
    EXPECT_EQ(codigo->AsFloat(), 7.25);
    EXPECT_THROW(codigo->SetAsString("7.x"), rtl::EConvertError);
    codigo->SetAsString("");
    EXPECT_TRUE(codigo->IsNull());
    // Date-times leave the time out at midnight.
    EXPECT_EQ(data->DisplayText(), "05/03/2024");
    data->SetAsString("06/03/2024 14:30:05");
    EXPECT_EQ(data->AsString(), "06/03/2024 14:30:05");
    data->SetDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(data->DisplayText(), "06/03/2024 14:30");
    // A date-time's Text does not take over the display format, unlike a number's. The seconds
    // hidden from the display are still in the text being edited.
    EXPECT_EQ(data->Text(), "06/03/2024 14:30:05");
    // An empty text is Null; texts are cut at the field's size.
    M.FieldByName("NOME")->SetAsString("");
    EXPECT_TRUE(M.FieldByName("NOME")->IsNull());
    // SetText, the way a control writes, is checked apart from SetAsString; both turn an empty
    // text into Null.
    M.FieldByName("NOME")->SetText("");
    EXPECT_TRUE(M.FieldByName("NOME")->IsNull());
    M.FieldByName("NOME")->SetAsString(QString(30, u'x'));
    // The size of 20 comes from the definition in SetUp; the 10 characters past it are dropped
    // without an error.
    EXPECT_EQ(M.FieldByName("NOME")->AsString().size(), 20);
}

// displayText is true when DisplayText asks and false when Text asks. The handlers call AsString
// and SetAsString, which do not go through OnGetText and OnSetText, so they do not call themselves
// again.
TEST_F(ClientRows, OnGetTextAndOnSetTextReplaceTheTexts) {
    Field* nome = M.FieldByName("NOME");
    nome->OnGetText = [](Field& f, QString& text, bool displayText) {
        text = (displayText ? "[" : "(") + f.AsString() + (displayText ? "]" : ")");
    };
    nome->OnSetText = [](Field& f, const QString& text) { f.SetAsString(text.toUpper()); };
    EXPECT_EQ(nome->DisplayText(), "[ANA]");
    EXPECT_EQ(nome->Text(), "(ANA)");
    M.Edit();
    nome->SetText("bia");
    EXPECT_EQ(nome->AsString(), "BIA");
}

// What a grid reads for the rows it shows, without moving the current record.
TEST_F(ClientRows, VisibleRecordsReadWithoutMoving) {
    // The handler reads the field it is given without knowing about rows. While another row is
    // asked for, that field must give this row's value: "bruno" here, with the dataset on CARLA.
    M.FieldByName("NOME")->OnGetText = [](Field& f, QString& text, bool) { text = f.AsString().toLower(); };
    M.SetFilter("CODIGO > 1");
    M.SetFiltered(true);
    M.Last();
    EXPECT_EQ(M.DisplayTextAt(1, M.FieldByName("NOME")), "bruno");
    EXPECT_EQ(M.ValueAt(2, M.FieldByName("CODIGO")).toDouble(), 3.0);
    // Positions count visible rows from 1. The filter leaves two, so 3 is past the end and gives
    // an invalid QVariant rather than an error.
    EXPECT_EQ(M.ValueAt(3, M.FieldByName("CODIGO")), QVariant());
    EXPECT_EQ(M.RecNo(), 2);
    M.Edit();
    M.FieldByName("NOME")->SetAsString("CARLOTA");
    EXPECT_EQ(M.DisplayTextAt(2, M.FieldByName("NOME")), "carlota");  // the row being edited shows the typing
    EXPECT_EQ(M.DisplayTextAt(1, M.FieldByName("NOME")), "bruno");
}

// InsertRecNo is the position at which the new record shows, and 0 when none is being inserted.
// Inserting on bruno gives 2; appending after three rows gives 4.
TEST_F(ClientRows, PositionsOfTheRecordBeingInsertedAndOfBookmarks) {
    M.Next();
    const TBookmark bruno = M.GetBookmark();
    EXPECT_EQ(M.InsertRecNo(), 0);
    M.Insert();  // shows before bruno
    EXPECT_EQ(M.InsertRecNo(), 2);
    M.Cancel();
    M.Append();
    EXPECT_EQ(M.InsertRecNo(), 4);
    M.Cancel();
    EXPECT_EQ(M.RecNoOfBookmark(bruno), 2);
    // Positions of bookmarks are those of the filtered view. Without ANA, bruno is 1; hidden by
    // the next filter it is 0, the same answer as for a Null bookmark.
    M.SetFilter("CODIGO <> 1");
    M.SetFiltered(true);
    EXPECT_EQ(M.RecNoOfBookmark(bruno), 1);
    M.SetFilter("CODIGO <> 2");
    EXPECT_EQ(M.RecNoOfBookmark(bruno), 0);
    EXPECT_EQ(M.RecNoOfBookmark(TBookmark()), 0);
}

// With cached updates a post keeps the original row beside the new one, so OldValue still gives
// ANA after it. CancelUpdates takes back three kinds of change here: ANA's name returns, DIRCE
// goes, and bruno reappears in its old place.
TEST_F(ClientRows, CachedUpdatesKeepStatusesUntilCancelBringsTheRowsBack) {
    M.SetCachedUpdates(true);
    EXPECT_FALSE(M.UpdatesPending());
    M.Edit();
    M.FieldByName("NOME")->SetAsString("ANA MARIA");
    M.Post();
    EXPECT_EQ(M.UpdateStatus(), usModified);
    EXPECT_EQ(M.FieldByName("NOME")->OldValue().toString(), "ANA");
    M.Append();
    M.FieldByName("NOME")->SetAsString("DIRCE");
    M.Post();
    EXPECT_EQ(M.UpdateStatus(), usInserted);
    M.First();
    M.Next();
    M.Delete();  // bruno hidden, still in the cache
    EXPECT_EQ(names(), QStringList({"ANA MARIA", "CARLA", "DIRCE"}));
    EXPECT_TRUE(M.UpdatesPending());
    M.CancelUpdates();
    EXPECT_FALSE(M.UpdatesPending());
    EXPECT_EQ(names(), QStringList({"ANA", "bruno", "CARLA"}));
}

// After CommitUpdates the posted row is the original: OldValue gives the new name, and the
// CancelUpdates that follows has nothing to take back.
TEST_F(ClientRows, CommitUpdatesMakesTheChangesTheNewOriginal) {
    M.SetCachedUpdates(true);
    M.Edit();
    M.FieldByName("NOME")->SetAsString("ANA MARIA");
    M.Post();
    M.ApplyUpdates();
    M.CommitUpdates();
    EXPECT_EQ(M.UpdateStatus(), usUnmodified);
    EXPECT_EQ(M.FieldByName("NOME")->OldValue().toString(), "ANA MARIA");
    M.CancelUpdates();
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA MARIA");
}

// SetShownValue works in browse mode and changes the original row along with the current one. That
// is why the status does not change, OldValue gives the shown text, and CancelUpdates keeps it.
TEST_F(ClientRows, AShownValueIsNoChangeOfTheRecordAndSurvivesItsOwnChanges) {
    M.SetCachedUpdates(true);
    // An unchanged record stays unchanged.
    M.SetShownValue(*M.FieldByName("NOME"), "ANA (2)");
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA (2)");
    EXPECT_EQ(M.UpdateStatus(), usUnmodified);
    EXPECT_FALSE(M.UpdatesPending());
    // A record with its own change keeps it, and cancelling the change keeps the shown value.
    M.Next();
    M.Edit();
    M.FieldByName("CODIGO")->SetAsFloat(20);
    M.Post();
    M.SetShownValue(*M.FieldByName("NOME"), "bruno (1)");
    // The status comes from the change of CODIGO, which the shown value neither hides nor clears.
    EXPECT_EQ(M.UpdateStatus(), usModified);
    EXPECT_EQ(M.FieldByName("NOME")->OldValue().toString(), "bruno (1)");
    M.CancelUpdates();
    EXPECT_FALSE(M.UpdatesPending());
    EXPECT_EQ(names(), QStringList({"ANA (2)", "bruno (1)", "CARLA"}));
    // Not while the record is being edited.
    M.Edit();
    EXPECT_THROW(M.SetShownValue(*M.FieldByName("NOME"), "X"), std::exception);
    M.Cancel();
}

TEST_F(ClientRows, AReloadedRecordTakesTheSourcesRowAndStaysUnchanged) {
    M.SetCachedUpdates(true);
    M.Next();
    MemoryDataset lida("M_Lida");
    // The fields are in another order than in the dataset being reloaded, and one of them exists
    // only here, so the copy has to go by name and pass over EXTRA.
    lida.FieldDefs().Add("NOME", ftString, 20);
    lida.FieldDefs().Add("CODIGO", ftFloat);
    lida.FieldDefs().Add("EXTRA", ftString, 5);
    lida.CreateDataSet();
    lida.AppendRecord({"BRUNO SOUZA", 22, "x"});
    ReloadRecord(M, lida);
    // Same-named fields take the row; the others stay; nothing is pending for the record.
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "BRUNO SOUZA");
    EXPECT_EQ(M.FieldByName("CODIGO")->AsFloat(), 22);
    EXPECT_EQ(M.FieldByName("DATA")->AsDateTime(), QDateTime(QDate(2024, 3, 6), QTime(14, 30, 5)));
    EXPECT_EQ(M.UpdateStatus(), usUnmodified);
    EXPECT_FALSE(M.UpdatesPending());
    // Nothing is pending for the record, so cancelling must not bring back the name it had before
    // the reload.
    M.CancelUpdates();
    EXPECT_EQ(names(), QStringList({"ANA", "BRUNO SOUZA", "CARLA"}));
    // An empty source changes nothing; an edited record is refused.
    lida.EmptyTable();
    ReloadRecord(M, lida);
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "BRUNO SOUZA");
    M.Edit();
    // The source is still empty here, and with a record in edit the call raises all the same: the
    // state is refused even when there would be nothing to copy.
    EXPECT_THROW(ReloadRecord(M, lida), std::exception);
    M.Cancel();
}

TEST_F(ClientRows, CalculatedAndLookupFieldsFollowTheRecord) {
    MemoryDataset cidades("M_Cidade");
    cidades.FieldDefs().Add("ID", ftInteger);
    cidades.FieldDefs().Add("NOME", ftString, 30);
    cidades.CreateDataSet();
    cidades.AppendRecord({1, "Chapecó"});
    cidades.AppendRecord({2, "Concórdia"});

    MemoryDataset m("M_Item");
    m.FieldDefs().Add("QTDE", ftFloat);
    m.FieldDefs().Add("PRECO", ftFloat);
    m.FieldDefs().Add("CIDADE", ftInteger);
    // Both kinds of extra field are added before CreateDataSet and come after the three defined
    // ones: five fields, TOTAL at index 3.
    Field* total = m.AddField("TOTAL", ftFloat, 0, fkCalculated);
    Field* cidade = m.AddField("NOME_CIDADE", ftString, 30, fkLookup);
    // The value of CIDADE in the item is searched for in ID of the city list, and NOME of the row
    // found becomes this field's value.
    cidade->LookupDataSet = &cidades;
    cidade->KeyFields = "CIDADE";
    cidade->LookupKeyFields = "ID";
    cidade->LookupResultField = "NOME";
    m.OnCalcFields = [](Dataset& ds) {
        // Runs in browse mode too, when a record is read. Writing a calculated field is allowed
        // inside this handler without an Edit.
        ds.FieldByName("TOTAL")->SetAsFloat(ds.FieldByName("QTDE")->AsFloat() *
                                            ds.FieldByName("PRECO")->AsFloat());
    };
    m.CreateDataSet();
    EXPECT_EQ(m.FieldCount(), 5);
    EXPECT_EQ(total->Index(), 3);
    m.Append();
    m.FieldByName("QTDE")->SetAsFloat(2);
    m.FieldByName("PRECO")->SetAsFloat(3.5);
    m.FieldByName("CIDADE")->SetAsInteger(2);
    EXPECT_EQ(total->AsFloat(), 7.0);  // recalculated while typing
    EXPECT_EQ(cidade->AsString(), "Concórdia");
    m.Post();
    // The three values fill QTDE, PRECO and CIDADE. The calculated and lookup fields take none and
    // are worked out: 1 * 1 = 1, and city 1.
    m.AppendRecord({1, 1, 1});
    m.First();
    EXPECT_EQ(total->AsFloat(), 7.0);
    m.Next();
    EXPECT_EQ(total->AsFloat(), 1.0);
    EXPECT_EQ(cidade->AsString(), "Chapecó");
    EXPECT_THROW(total->SetAsFloat(3), rtl::EDatabaseError);  // only OnCalcFields writes it
}

// Large objects are judged changed by their modified mark, set by any write in edit or insert mode.
TEST(DatasetFields, ABlobIsMarkedModifiedByAWriteUntilPostOrCancel) {
    MemoryDataset m("M_Preferencia");
    m.FieldDefs().Add("FORM", ftString, 30);
    m.FieldDefs().Add("PREFERENCIA", ftBlob);
    m.CreateDataSet();
    m.AppendRecord({"F_Pedido", QByteArray("[A]")});
    Field* pref = m.FieldByName("PREFERENCIA");
    m.Edit();
    EXPECT_FALSE(pref->Modified());
    pref->SetValue(QByteArray("[A]"));  // the same bytes still count as a write
    EXPECT_TRUE(pref->Modified());
    EXPECT_TRUE(m.Modified());
    m.Cancel();
    EXPECT_FALSE(pref->Modified());
    m.Edit();
    // Text written to a large object is kept as its bytes, line break included.
    pref->SetAsString("[B]\nChecked=True");
    EXPECT_EQ(pref->AsBytes(), QByteArray("[B]\nChecked=True"));
    m.Post();
    EXPECT_FALSE(pref->Modified());
}

// A field made with AddField is the same object through CreateDataSet and Close, so a pointer kept
// by a screen stays good. While the dataset is closed it reads Null, and its name stays taken:
// adding it again raises.
TEST(DatasetFields, PersistentFieldsOutliveCloseAndDynamicOnesDoNot) {
    MemoryDataset m("M");
    Field* valor = m.AddField("VALOR", ftFloat);
    valor->SetDisplayFormat("0.00");
    m.CreateDataSet();
    EXPECT_EQ(m.FieldByName("VALOR"), valor);
    m.Close();
    EXPECT_EQ(m.FieldByName("valor"), valor);
    EXPECT_TRUE(valor->IsNull());
    EXPECT_THROW(m.AddField("VALOR", ftFloat), rtl::EDatabaseError);
}

// ---- Data sources and the links of controls --------------------------------------------------

TEST_F(ClientRows, FieldLinkWritesItsPendingTextBeforeThePostAndShowsChanges) {
    DataSource ds(&M, "DS_Cliente");
    FieldDataLink link;
    QString shown;
    QString typed;
    // GetField gives nullptr while the link has no field to show, so the handler asks before
    // reading the text.
    link.OnDataChange = [&] { shown = link.GetField() ? link.GetField()->Text() : QString(); };
    link.OnUpdateData = [&] { link.GetField()->SetText(typed); };
    link.SetDataSource(&ds);
    // Naming the field on an open dataset already reports the data, so "ANA" is shown before any
    // move.
    link.SetFieldName("NOME");
    EXPECT_EQ(shown, "ANA");
    // The user types: the link puts the dataset into edit and the text waits for the post.
    ASSERT_TRUE(link.Edit());
    EXPECT_EQ(M.State(), dsEdit);
    typed = "ANA CLARA";
    // Marks the text as waiting without writing it. Post calls OnUpdateData first, which puts "ANA
    // CLARA" into the field, and then stores the record.
    link.Modified();
    M.Post();
    EXPECT_EQ(M.FieldByName("NOME")->AsString(), "ANA CLARA");
    M.Next();
    EXPECT_EQ(shown, "bruno");
    // A change made in code reaches the control.
    M.Edit();
    M.FieldByName("NOME")->SetAsString("BRUNO");
    EXPECT_EQ(shown, "BRUNO");
    // Taking the edit back is a change of the data as well: the control goes back to "bruno"
    // without a move.
    M.Cancel();
    EXPECT_EQ(shown, "bruno");
}

// Reading a dataset again with its controls disabled (a detail following its master) makes new
// fields: the controls find them again when enabled.
TEST_F(ClientRows, FieldLinksFindTheFieldsAgainAfterAReopenWithControlsDisabled) {
    DataSource ds(&M, "DS_Cliente");
    FieldDataLink nome, codigo;
    QString shown;
    nome.OnDataChange = [&] { shown = nome.GetField() ? nome.GetField()->Text() : QString("(nenhum)"); };
    nome.SetDataSource(&ds);
    nome.SetFieldName("NOME");
    codigo.SetDataSource(&ds);
    codigo.SetFieldName("CODIGO");
    // Closing destroys the fields the two links hold. They hear nothing until EnableControls and
    // then look their fields up again by name.
    M.DisableControls();
    M.Close();
    M.FieldDefs().Clear();
    M.FieldDefs().Add("CODIGO", ftFloat);
    M.CreateDataSet();
    M.AppendRecord({7});
    M.EnableControls();
    // NOME is not among the new definitions, so this link has no field and its control is told to
    // show nothing, while the link on CODIGO finds the new field.
    EXPECT_EQ(nome.GetField(), nullptr);
    EXPECT_EQ(shown, "(nenhum)");
    EXPECT_EQ(codigo.GetField(), M.FieldByName("CODIGO"));
    EXPECT_EQ(codigo.GetField()->AsInteger(), 7);
}

// Edit answers false instead of raising when the control may not edit, and the dataset stays in
// browse mode. AutoEdit is switched on again before the second half, so the refusal there is due
// to the read-only field.
TEST_F(ClientRows, FieldLinkDoesNotEditWithoutAutoEditOrOnAReadOnlyField) {
    DataSource ds(&M);
    FieldDataLink link;
    link.SetDataSource(&ds);
    link.SetFieldName("NOME");
    ds.SetAutoEdit(false);
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(M.State(), dsBrowse);
    ds.SetAutoEdit(true);
    M.FieldByName("NOME")->SetReadOnly(true);
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(M.State(), dsBrowse);
}

TEST_F(ClientRows, DataSourceReportsStateAndDataChangesAndDisabledControlsHearOnce) {
    DataSource ds(&M);
    QStringList states;
    int dataChanges = 0;
    Field* changedField = nullptr;
    ds.OnStateChange = [&](DataSource& s) { states << QString::number(s.State()); };
    ds.OnDataChange = [&](DataSource&, Field* f) {
        ++dataChanges;
        changedField = f;
    };
    M.Edit();
    M.FieldByName("CODIGO")->SetAsFloat(5);
    // A change of one field names that field in the data source's event.
    EXPECT_EQ(changedField, M.FieldByName("CODIGO"));
    M.Post();
    EXPECT_EQ(states, QStringList({QString::number(dsEdit), QString::number(dsBrowse)}));

    DataLink link;
    int linkChanges = 0, activeChanges = 0;
    link.OnDataSetChanged = [&] { ++linkChanges; };
    link.OnActiveChanged = [&] { ++activeChanges; };
    link.SetDataSource(&ds);
    // Connecting to a source whose dataset is open counts as becoming active, so the first call
    // comes before anything happens to the dataset.
    EXPECT_EQ(activeChanges, 1);
    linkChanges = 0;
    dataChanges = 0;
    // The loop makes three moves that no control hears of. EnableControls then reports once to the
    // link and once to the source, however many moves there were.
    M.DisableControls();
    for (M.First(); !M.Eof(); M.Next()) {
    }
    EXPECT_TRUE(M.ControlsDisabled());
    EXPECT_EQ(linkChanges, 0);
    M.EnableControls();
    EXPECT_EQ(linkChanges, 1);
    EXPECT_EQ(dataChanges, 1);
    M.Close();
    // The second call is for the close; the first came when the link was connected.
    EXPECT_EQ(activeChanges, 2);
    EXPECT_EQ(ds.State(), dsInactive);
}

// Closed and opened again while the controls were off, the dataset has new fields: a field link told of
// the state on EnableControls already holds the new field (the old one is gone).
TEST_F(ClientRows, AFieldLinkHoldsTheNewFieldOfADatasetReopenedWhileControlsWereOff) {
    // The order inside EnableControls matters: the link must find its new field before it reports
    // the change of state. Otherwise OnEditingChanged would read a field that Close had destroyed.
    DataSource ds(&M);
    FieldDataLink link;
    link.SetDataSource(&ds);
    link.SetFieldName("CODIGO");
    Field* seen = nullptr;
    bool couldModify = false;
    link.OnEditingChanged = [&] {
        seen = link.Field();
        couldModify = link.CanModify();
    };
    M.DisableControls();
    M.Close();
    M.Open();
    // An in-memory table reopens without rows, so this Edit starts a new record. The state changes
    // while the controls are off, and the link hears of it from EnableControls.
    M.Edit();
    M.EnableControls();
    EXPECT_EQ(seen, M.FieldByName("CODIGO"));
    EXPECT_TRUE(couldModify);
    EXPECT_EQ(link.Field(), M.FieldByName("CODIGO"));
    M.Cancel();
}

// The source and the link are declared outside the block so that they outlive the dataset. Its
// destructor must detach it from the source, or the source would keep a pointer to an object that
// is gone.
TEST(DataSourceLifetime, ADestroyedDatasetLeavesItsSourcesInactive) {
    DataSource ds;
    DataLink link;
    link.SetDataSource(&ds);
    {
        MemoryDataset m("M");
        m.FieldDefs().Add("A", ftInteger);
        m.CreateDataSet();
        ds.SetDataSet(&m);
        EXPECT_TRUE(link.Active());
    }
    EXPECT_EQ(ds.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

// ---- Leaving a new record ------------------------------------------------------------------------

struct LeaveInsertCase {
    const char* name;
    // The way out of the insert, called while the new record is current and untouched.
    std::function<void(Dataset&)> leave;
    QStringList events;  // after the insert
};

void PrintTo(const LeaveInsertCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingAnInsert : public ClientRows, public ::testing::WithParamInterface<LeaveInsertCase> {};

// Dropping a record being inserted returns to the record the user was on, with the scroll events
// around it, as the classic datasets do: an after-scroll handler that fills the screen from the
// current row sees that row again.
TEST_P(LeavingAnInsert, FiresTheScrollEventsAroundTheReturnToTheCurrentRecord) {
    const LeaveInsertCase& c = GetParam();
    M.Next();  // bruno
    trace();
    QString seen;
    // Assigned after trace(), whose recorder it replaces, so it writes the log entry itself. It
    // also notes the name in the current row, as a screen's handler would.
    M.AfterScroll = [&](Dataset& ds) {
        log << "AfterScroll";
        seen = ds.FieldByName("NOME")->AsString();
    };
    M.Insert();
    EXPECT_EQ(seen, "");  // the new, empty record
    log.clear();
    c.leave(M);
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(M.State(), dsBrowse);
    EXPECT_EQ(M.RecordCount(), 3);
    // Scrolling away ends on ANA: the cancel goes back to bruno, then First moves on, and the last
    // AfterScroll is the one remembered. The std::string is needed because comparing two const
    // char* would compare addresses.
    EXPECT_EQ(seen, c.name == std::string("ScrollingAway") ? "ANA" : "bruno");
}

// AfterCancel comes between the two scroll events. Deleting a record still being inserted gives
// the events of a cancel and none of a delete. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Dataset, LeavingAnInsert,
    ::testing::Values(LeaveInsertCase{"Cancel",
                                      [](Dataset& ds) { ds.Cancel(); },
                                      {"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}},
                      LeaveInsertCase{"DeletingTheNewRecord",
                                      [](Dataset& ds) { ds.Delete(); },
                                      {"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll"}},
                      // Nothing typed: the move cancels the insert first, then scrolls.
                      LeaveInsertCase{"ScrollingAway",
                                      [](Dataset& ds) { ds.First(); },
                                      {"BeforeCancel", "BeforeScroll", "AfterCancel", "AfterScroll",
                                       "BeforeScroll", "AfterScroll"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The same record stays current after an edit is cancelled, so no scroll pair fires here, in
// contrast to a cancelled insert.
TEST_F(ClientRows, CancellingAnEditDoesNotScroll) {
    trace();
    M.Edit();
    M.FieldByName("NOME")->SetAsString("X");
    log.clear();
    M.Cancel();
    EXPECT_EQ(log, QStringList({"BeforeCancel", "AfterCancel"}));
}

// ---- Calculated and lookup fields read with the record -------------------------------------------

// Items whose total is computed with a rate kept outside the dataset, and the name of their city
// looked up in a list of cities.
class CalculatedItems : public ::testing::Test {
  protected:
    // The list of cities is defined but left closed, so the items are opened and filled with a
    // lookup that finds nothing yet. Opening it is left to openCities.
    void SetUp() override {
        cidades.FieldDefs().Add("ID", ftInteger);
        cidades.FieldDefs().Add("NOME", ftString, 30);
        m.FieldDefs().Add("QTDE", ftFloat);
        m.FieldDefs().Add("CIDADE", ftInteger);
        m.AddField("TOTAL", ftFloat, 0, fkCalculated);
        Field* cidade = m.AddField("NOME_CIDADE", ftString, 30, fkLookup);
        cidade->LookupDataSet = &cidades;
        cidade->KeyFields = "CIDADE";
        cidade->LookupKeyFields = "ID";
        cidade->LookupResultField = "NOME";
        m.OnCalcFields = [this](Dataset& ds) {
            ++calculations;
            ds.FieldByName("TOTAL")->SetAsFloat(ds.FieldByName("QTDE")->AsFloat() * taxa);
        };
        m.CreateDataSet();
        m.AppendRecord({2, 1});
        m.AppendRecord({3, 2});
        m.First();
    }
    void openCities() {
        cidades.CreateDataSet();
        cidades.AppendRecord({1, "Chapecó"});
        cidades.AppendRecord({2, "Concórdia"});
    }
    MemoryDataset cidades{"M_Cidade"};
    MemoryDataset m{"M_Item"};
    // The dataset cannot see this value change: totals take a new rate when a record is next read.
    // With QTDE 2 and 3, the starting rate gives 20 and 30.
    double taxa = 10;
    int calculations = 0;
};

// As the classic datasets compute them: each time a record is read into the buffer (a move, a
// post, a refresh), not once when the rows were read.
TEST_F(CalculatedItems, AreComputedAgainWhenTheRecordIsReadAgain) {
    // Each expected total shows which rate was in force when the record was read: 2 * 10 = 20,
    // then 3 * 100 = 300 after the move, and 2 * 100 = 200 on coming back, where a total kept from
    // the first read would still be 20.
    EXPECT_EQ(m.FieldByName("TOTAL")->AsFloat(), 20.0);
    taxa = 100;
    m.Next();
    EXPECT_EQ(m.FieldByName("TOTAL")->AsFloat(), 300.0);
    m.First();
    EXPECT_EQ(m.FieldByName("TOTAL")->AsFloat(), 200.0);
    // A grid reading the other rows sees them as read now.
    taxa = 1000;
    // Refresh reads the rows again, so a grid gets 3 * 1000 for the second row without moving to
    // it.
    m.Refresh();
    EXPECT_EQ(m.ValueAt(2, m.FieldByName("TOTAL")).toDouble(), 3000.0);
    EXPECT_EQ(m.DisplayTextAt(1, m.FieldByName("TOTAL")), "2000");
    // Reading the same record again without a move computes nothing.
    const int before = calculations;
    m.FieldByName("TOTAL")->AsFloat();
    m.FieldByName("TOTAL")->AsFloat();
    EXPECT_EQ(calculations, before);
}

TEST_F(CalculatedItems, ALookupFindsItsListOpenedAfterTheMainDataset) {
    EXPECT_TRUE(m.FieldByName("NOME_CIDADE")->IsNull());  // the list is not open yet
    openCities();
    // The record is read again by moving, and that is when the lookup searches the list, by now
    // open.
    m.Next();
    EXPECT_EQ(m.FieldByName("NOME_CIDADE")->AsString(), "Concórdia");
    m.First();
    EXPECT_EQ(m.FieldByName("NOME_CIDADE")->AsString(), "Chapecó");
    // Locate can search by a looked-up value, although it is stored in neither item.
    EXPECT_TRUE(m.Locate("NOME_CIDADE", "Concórdia"));
    EXPECT_EQ(m.FieldByName("QTDE")->AsFloat(), 3.0);
}

// ---- Currency ------------------------------------------------------------------------------------

struct CurrencyCase {
    // Also the name of the generated test, so it may hold no spaces or punctuation.
    const char* name;
    double value;
    double currency;
};

void PrintTo(const CurrencyCase& c, std::ostream* os) {
    *os << c.name;
}

class FieldCurrency : public ::testing::TestWithParam<CurrencyCase> {};

// A currency is a fixed-point number of ten-thousandths, as the classic currency type holds it.
TEST_P(FieldCurrency, IsTheValueInTenThousandths) {
    const CurrencyCase& c = GetParam();
    MemoryDataset m("M_Valor");
    m.FieldDefs().Add("VALOR", ftFloat);
    m.CreateDataSet();
    m.Append();
    m.FieldByName("VALOR")->SetAsFloat(c.value);
    // The value was stored as a plain float and is rounded when read as currency: 1.23456 is
    // 12345.6 ten-thousandths, which gives 12346, or 1.2346.
    EXPECT_EQ(m.FieldByName("VALOR")->AsCurrency(), c.currency);
    // Here the rounding happens on the way in, so even AsFloat gives the rounded value.
    m.FieldByName("VALOR")->SetAsCurrency(c.value);
    EXPECT_EQ(m.FieldByName("VALOR")->AsFloat(), c.currency);
    m.Post();
    EXPECT_EQ(m.FieldByName("VALOR")->AsCurrency(), c.currency);
}

// EXPECT_EQ compares the doubles exactly, and the sum shows why that matters: 0.1 + 0.2 is
// slightly more than 0.3 as a double, but 3000 ten-thousandths give 0.3 itself.
INSTANTIATE_TEST_SUITE_P(Field, FieldCurrency,
                         ::testing::Values(CurrencyCase{"FifthDecimalRoundsUp", 1.23456, 1.2346},
                                           CurrencyCase{"FifthDecimalRoundsDown", 1.23454, 1.2345},
                                           CurrencyCase{"Negative", -1.23456, -1.2346},
                                           CurrencyCase{"SumOfTenthsIsExact", 0.1 + 0.2, 0.3},
                                           CurrencyCase{"Whole", 2, 2},
                                           CurrencyCase{"Large", 12345678.90126, 12345678.9013}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Sorted memory tables ------------------------------------------------------------------------

// The import screen's items: own material code (text) and the "group quantity" mark (a text holding
// a Boolean, empty meaning false).
class ImportItems : public ::testing::Test {
  protected:
    void SetUp() override {
        m.FieldDefs().Add("ProdutoDe", ftString, 20);
        m.FieldDefs().Add("ProdutoPara", ftString, 20);
        m.FieldDefs().Add("AgruparMaterial", ftString, 20);
        m.CreateDataSet();
        m.AppendRecord({"A", "300", "True"});
        m.AppendRecord({"B", "100", QVariant()});
        m.AppendRecord({"C", "300", QVariant()});
        m.AppendRecord({"D", "200", "True"});
    }
    // Like names() above, it moves through the dataset and returns by bookmark, so a test can look
    // at the order and still go on with the same current row.
    QStringList order() {
        QStringList out;
        const TBookmark mark = m.GetBookmark();
        for (m.First(); !m.Eof(); m.Next()) out << m.FieldByName("ProdutoDe")->AsString();
        if (m.BookmarkValid(mark)) m.GotoBookmark(mark);
        return out;
    }
    MemoryDataset m{"RxMemoryData"};
};

TEST_F(ImportItems, SortedByAFieldListTheRowsStayInOrderAfterEdits) {
    // The first field decides and the second breaks ties: B (100), D (200), then the two rows of
    // 300, where C with a Null mark comes before A with "True".
    m.SetIndexFieldNames("ProdutoPara; AgruparMaterial");
    // Unmarked rows come before marked rows of the same material.
    EXPECT_EQ(order(), QStringList({"B", "D", "C", "A"}));
    EXPECT_EQ(m.IndexFieldNames(), "ProdutoPara;AgruparMaterial");
    // An edited row moves to its place and stays the current one.
    ASSERT_TRUE(m.Locate("ProdutoDe", "B"));
    m.Edit();
    m.FieldByName("ProdutoPara")->SetAsString("250");
    m.Post();
    // The post moved the row: 250 falls between D (200) and the rows of 300, so B goes from
    // position 1 to 2 and is still the current record.
    EXPECT_EQ(m.FieldByName("ProdutoDe")->AsString(), "B");
    EXPECT_EQ(m.RecNo(), 2);
    EXPECT_EQ(order(), QStringList({"D", "B", "C", "A"}));
    // A new row too, wherever it was inserted.
    m.First();
    // The insert starts at the top, but the post puts E in its sorted place: its key, 300 with no
    // mark, equals C's, so it comes after C and before A.
    m.Insert();
    m.FieldByName("ProdutoDe")->SetAsString("E");
    m.FieldByName("ProdutoPara")->SetAsString("300");
    m.Post();
    EXPECT_EQ(m.FieldByName("ProdutoDe")->AsString(), "E");
    EXPECT_EQ(order(), QStringList({"D", "B", "C", "E", "A"}));
    // Another sort replaces it; equal keys keep the order they had.
    m.SetIndexFieldNames("ProdutoPara");
    EXPECT_EQ(order(), QStringList({"D", "B", "C", "E", "A"}));
    m.Last();
    m.Edit();
    // AgruparMaterial is no longer part of the sort, so clearing A's mark does not move the row.
    m.FieldByName("AgruparMaterial")->Clear();
    m.Post();
    EXPECT_EQ(order(), QStringList({"D", "B", "C", "E", "A"}));
    // A sort over a field that does not exist raises.
    EXPECT_THROW(m.SetIndexFieldNames("Material"), rtl::EDatabaseError);
}
}  // namespace
