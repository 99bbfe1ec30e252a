// Typed texts written into numeric, flag and date fields: converted as typed, or refused naming the
// field; and the characters each kind of field can hold.

#include <gtest/gtest.h>

#include <QDate>

#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"

using namespace data;

namespace {

// Every test starts with the dataset in edit on one posted row holding QUANTIDADE 5, VALOR 2.5 and
// ATIVO true; the other fields are never set, so PRECO reads as an empty text. The refusal cases
// rely on these exact values to show that nothing was stored.
class FieldTexts : public ::testing::Test {
  protected:
    void SetUp() override {
        M.FieldDefs().Add("QUANTIDADE", ftInteger);
        M.FieldDefs().Add("VALOR", ftFloat);
        M.FieldDefs().Add("PRECO", ftCurrency);
        M.FieldDefs().Add("ATIVO", ftBoolean);
        M.FieldDefs().Add("DATA", ftDate);
        M.FieldDefs().Add("HORA", ftTime);
        M.FieldDefs().Add("EMISSAO", ftDateTime);
        M.FieldDefs().Add("NOME", ftString, 20);
        M.CreateDataSet();
        M.Append();
        M.FieldByName("QUANTIDADE")->SetAsInteger(5);
        M.FieldByName("VALOR")->SetAsFloat(2.5);
        M.FieldByName("ATIVO")->SetAsBoolean(true);
        M.Post();
        // Put back into edit after the post, so the tests can write to fields at once and a
        // refused post has an edit state to stay in.
        M.Edit();
    }
    MemoryDataset M{"Q_Item"};
};

TEST_F(FieldTexts, ATextThatIsNotTheFieldsKindIsRefusedNamingTheFieldAndNothingIsStored) {
    struct Case {
        const char* field;
        const char* text;
        const char* message;
        // The field's text after the refusal, which is the fixture's value as AsString writes it:
        // 2.5 comes back as "2,5".
        const char* kept;
    };
    const Case cases[] = {
        {"QUANTIDADE", "12,7", "'12,7' não é um número inteiro válido para o campo 'QUANTIDADE'", "5"},
        {"QUANTIDADE", "12,5", "'12,5' não é um número inteiro válido para o campo 'QUANTIDADE'", "5"},
        {"QUANTIDADE", "1.000", "'1.000' não é um número inteiro válido para o campo 'QUANTIDADE'", "5"},
        {"VALOR", "abc", "'abc' não é um número válido para o campo 'VALOR'", "2,5"},
        {"VALOR", "1.234,5", "'1.234,5' não é um número válido para o campo 'VALOR'", "2,5"},
        {"PRECO", "R$ 1", "'R$ 1' não é um número válido para o campo 'PRECO'", ""},
        {"ATIVO", "talvez", "'talvez' não é um valor lógico válido para o campo 'ATIVO'", "True"},
    };
    for (const Case& c : cases) {
        Field* f = M.FieldByName(c.field);
        // ADD_FAILURE does not stop the test, so a text wrongly taken is reported and the
        // remaining cases still run. An exception of another type is not caught here and fails the
        // test.
        try {
            f->SetText(c.text);
            ADD_FAILURE() << c.field << " took " << c.text;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
        // Checked after the try block, so the stored value is compared whether or not the text was
        // refused.
        EXPECT_EQ(f->AsString().toStdString(), c.kept) << c.field << " " << c.text;
    }
}

TEST_F(FieldTexts, TheLabelNamesTheFieldWhenItHasOne) {
    Field* f = M.FieldByName("QUANTIDADE");
    f->SetDisplayLabel("Quantidade");
    try {
        // SetAsString refuses the text just as SetText does, and the message now carries the label
        // in place of the field name.
        f->SetAsString("7,5");
        ADD_FAILURE() << "7,5 taken";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message().toStdString(), "'7,5' não é um número inteiro válido para o campo 'Quantidade'");
    }
}

TEST_F(FieldTexts, NumbersTypedAsTheFieldHoldsThemAreTaken) {
    // Spaces around the number are ignored.
    M.FieldByName("QUANTIDADE")->SetText(" 42 ");
    EXPECT_EQ(M.FieldByName("QUANTIDADE")->AsInteger(), 42);
    M.FieldByName("QUANTIDADE")->SetText("-3");
    EXPECT_EQ(M.FieldByName("QUANTIDADE")->AsInteger(), -3);
    // The comma is the decimal mark; the same number with a thousands point, "1.234,5", is
    // refused.
    M.FieldByName("VALOR")->SetText("1234,5");
    EXPECT_DOUBLE_EQ(M.FieldByName("VALOR")->AsFloat(), 1234.5);
    // The exponent is taken too: -1,5 times 1000 gives -1500.
    M.FieldByName("VALOR")->SetText("-1,5E3");
    EXPECT_DOUBLE_EQ(M.FieldByName("VALOR")->AsFloat(), -1500);
    M.FieldByName("PRECO")->SetText("12,50");
    EXPECT_DOUBLE_EQ(M.FieldByName("PRECO")->AsFloat(), 12.5);
    // An empty text clears the field to null, not to zero.
    M.FieldByName("QUANTIDADE")->SetText("");
    EXPECT_TRUE(M.FieldByName("QUANTIDADE")->IsNull());
    // A number, not a text, still goes into a whole-number field rounded as the classic Round does.
    M.FieldByName("QUANTIDADE")->SetAsFloat(12.5);
    // A half goes to the even neighbour, so 12.5 gives 12 and not 13, while the typed text "12,5"
    // is refused.
    EXPECT_EQ(M.FieldByName("QUANTIDADE")->AsInteger(), 12);
}

TEST_F(FieldTexts, EachKindOfFieldHoldsItsOwnCharacters) {
    struct Case {
        const char* field;
        const char* valid;
        const char* invalid;
    };
    const Case cases[] = {
        {"QUANTIDADE", "0123456789+-", ",.Ee /:a"},
        {"VALOR", "0123456789+-,Ee", ". /:aR$"},
        {"PRECO", "0123456789+-,Ee", ". R$"},
        {"DATA", "0123456789/", ":- .a"},
        {"HORA", "0123456789:", "/ .a"},
        {"EMISSAO", "0123456789/: ", ",.-a"},
        {"NOME", "aZ09 .,/-$çã", ""},
    };
    for (const Case& c : cases) {
        const Field* f = M.FieldByName(c.field);
        // Decoded from UTF-8 first, since ç and ã take two bytes each and must be tried as single
        // characters. Each character is judged alone, not as part of a whole number or date.
        for (QChar ch : QString::fromUtf8(c.valid))
            EXPECT_TRUE(f->IsValidChar(ch)) << c.field << " '" << ch.toLatin1() << "'";
        for (QChar ch : QString::fromUtf8(c.invalid))
            EXPECT_FALSE(f->IsValidChar(ch)) << c.field << " '" << ch.toLatin1() << "'";
    }
}

TEST_F(FieldTexts, ATextItsFieldRefusesStaysPendingSoThePostRefusesItToo) {
    DataSource ds(&M, "DS_Item");
    FieldDataLink link;
    link.SetFieldName("QUANTIDADE");
    link.SetDataSource(&ds);
    QString typed = "12,7";
    // The text is captured by reference, so changing it later changes what the next update writes.
    link.OnUpdateData = [&] { link.Field()->SetText(typed); };
    link.Modified();
    EXPECT_THROW(link.UpdateRecord(), rtl::EConvertError);
    EXPECT_TRUE(link.IsModified());
    // The post makes the link write its pending text again, so the same refusal comes out of Post
    // and the row stays in edit for correction.
    EXPECT_THROW(M.Post(), rtl::EConvertError);
    EXPECT_EQ(M.State(), dsEdit);
    typed = "13";
    // No UpdateRecord call is needed: Post runs the handler, which now writes 13, and the accepted
    // text clears the modified mark.
    M.Post();
    EXPECT_EQ(M.FieldByName("QUANTIDADE")->AsInteger(), 13);
    EXPECT_FALSE(link.IsModified());
}

}  // namespace
