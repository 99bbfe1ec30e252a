// Numbers typed into data-aware edits: the keys a field cannot hold are refused as they are typed, and
// a text that still is not the field's kind (pasted) is refused on leaving, naming the field, with
// nothing stored and the focus kept in the edit.

#include <QClipboard>
#include <QGuiApplication>

#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Testing.h"

// Test messages show texts as texts.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace ui;

// An order item as the clerk fills it in.
class DBEditNumbersTest : public ui::testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        Application::Instance().OnException = [this](const std::exception& e) {
            handled << QString::fromUtf8(e.what());
        };
        Q.FieldDefs().Add("QUANTIDADE", data::ftInteger);
        Q.FieldDefs().Add("VALOR", data::ftFloat);
        Q.FieldDefs().Add("PRECO", data::ftCurrency);
        Q.FieldDefs().Add("ENTREGA", data::ftDate);
        Q.FieldDefs().Add("OBSERVACAO", data::ftString, 20);
        Q.CreateDataSet();
        Q.Append();
        Q.FieldByName("QUANTIDADE")->SetAsInteger(5);
        Q.Post();
        form = new Form(nullptr, "F_Item");
        edit = new DBEdit(form, "DBEdit1", form);
        other = new Edit(form, "Edit9", form);
        other->SetTop(100);
    }
    void TearDown() override {
        form->Free();
        UiTest::TearDown();
    }
    // The clerk enters the edit, selects what it shows and types over it.
    void TypeInto(const QString& field, const QString& text) {
        edit->Bind(&DS, field);
        form->ShowForm();
        ui::testing::UserFocus(*edit);
        edit->SelectAll();
        ui::testing::UserType(*edit, text);
    }
    // The clerk pastes over what the edit shows.
    void PasteInto(const QString& field, const QString& text) {
        edit->Bind(&DS, field);
        if (!form->Showing()) form->ShowForm();
        ui::testing::UserFocus(*edit);
        edit->SelectAll();
        QGuiApplication::clipboard()->setText(text);
        ui::testing::PressKey(*edit, Qt::Key_V, Qt::ControlModifier);
    }
    data::MemoryDataset Q{"Q_Item"};
    data::DataSource DS{&Q, "DS_Item"};
    Form* form = nullptr;
    DBEdit* edit = nullptr;
    Edit* other = nullptr;
    QStringList handled;
};

struct TypedCase {
    const char* field;
    const char* typed;
    const char* entered;  // what the edit holds after the keys
    const char* stored;   // the field's text after leaving
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.field << " <- " << c.typed;
}

class KeysTheFieldCannotHold : public DBEditNumbersTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(KeysTheFieldCannotHold, AreRefusedAsTheyAreTyped) {
    const TypedCase& c = GetParam();
    TypeInto(c.field, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->Text(), QString::fromUtf8(c.entered));
    ui::testing::UserFocus(*other);
    EXPECT_TRUE(handled.isEmpty()) << handled.join('\n').toStdString();
    EXPECT_EQ(form->ActiveControl(), other);
    EXPECT_EQ(Q.FieldByName(c.field)->AsString(), QString::fromUtf8(c.stored));
}

INSTANTIATE_TEST_SUITE_P(DBEdit, KeysTheFieldCannotHold,
                         ::testing::Values(TypedCase{"VALOR", "1.234,5", "1234,5", "1234,5"},
                                           TypedCase{"VALOR", "-1,5E3", "-1,5E3", "-1500"},
                                           TypedCase{"PRECO", "R$ 12,50", "12,50", "12,5"},
                                           TypedCase{"QUANTIDADE", "12,7", "127", "127"},
                                           TypedCase{"QUANTIDADE", "1 a2", "12", "12"},
                                           TypedCase{"ENTREGA", "10/01/2026 x", "10/01/2026", "10/01/2026"},
                                           TypedCase{"OBSERVACAO", "Lote 1.234, R$ 5", "Lote 1.234, R$ 5",
                                                     "Lote 1.234, R$ 5"}));

TEST_F(DBEditNumbersTest, AThousandsMarkTypedIntoAValueIsLeftOutAndTheValueShowsFormatted) {
    Q.FieldByName("VALOR")->SetDisplayFormat("#,##0.00");
    TypeInto("VALOR", "1.234,5");
    EXPECT_EQ(edit->Text(), "1234,5");
    ui::testing::UserFocus(*other);
    EXPECT_TRUE(handled.isEmpty());
    EXPECT_EQ(edit->Text(), "1.234,50");
    Q.Post();
    EXPECT_DOUBLE_EQ(Q.FieldByName("VALOR")->AsFloat(), 1234.5);
}

TEST_F(DBEditNumbersTest, ADecimalPastedIntoAQuantityIsRefusedNamingTheFieldAndTheFocusStays) {
    for (const char* pasted : {"12,7", "12,5"}) {
        handled.clear();
        PasteInto("QUANTIDADE", pasted);
        EXPECT_EQ(edit->Text(), pasted);
        ui::testing::UserFocus(*other);
        ASSERT_EQ(handled.size(), 1);
        EXPECT_EQ(handled[0],
                  QStringLiteral("'%1' não é um número inteiro válido para o campo 'QUANTIDADE'").arg(pasted));
        EXPECT_EQ(form->ActiveControl(), edit);
        EXPECT_EQ(Q.FieldByName("QUANTIDADE")->AsInteger(), 5);
        Q.Cancel();
    }
}

TEST_F(DBEditNumbersTest, LettersPastedIntoAValueAreRefusedNamingTheField) {
    PasteInto("VALOR", "abc");
    ui::testing::UserFocus(*other);
    ASSERT_EQ(handled.size(), 1);
    EXPECT_EQ(handled[0], "'abc' não é um número válido para o campo 'VALOR'");
    EXPECT_EQ(form->ActiveControl(), edit);
    EXPECT_TRUE(Q.FieldByName("VALOR")->IsNull());
    // Nor does the row post with it.
    EXPECT_THROW(Q.Post(), rtl::EConvertError);
}

}  // namespace
