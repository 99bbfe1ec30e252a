// The string list under queries' SQL and the session's parameters.

#include <gtest/gtest.h>

#include "platform/data/Strings.h"
#include "platform/rtl/Exceptions.h"

using data::Strings;

namespace {

struct TextCase {
    const char* text;
    QStringList lines;
};

// Percent-encodes the text so that a failing case shows its line breaks: "a\r\nb" prints as
// a%0D%0Ab instead of breaking the report.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << QString::fromUtf8(c.text).toUtf8().toPercentEncoding().constData();
}

class StringsText : public ::testing::TestWithParam<TextCase> {};

TEST_P(StringsText, SplitsOnEveryKindOfLineBreak) {
    Strings s;
    s.SetText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(s.Lines(), GetParam().lines);
}

// A break closes a line and does not open one: "a\n" is one line, while the empty line inside
// "a\n\nb\n" is kept. "\r\n" counts as a single break.
INSTANTIATE_TEST_SUITE_P(Strings, StringsText,
                         ::testing::Values(TextCase{"", {}}, TextCase{"a", {"a"}}, TextCase{"a\n", {"a"}},
                                           TextCase{"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                                           TextCase{"a\n\nb\n", {"a", "", "b"}}));

struct CommaCase {
    const char* comma;
    QStringList lines;
    const char* back;  // CommaText of the lines
};

void PrintTo(const CommaCase& c, std::ostream* os) {
    *os << c.comma;
}

class StringsComma : public ::testing::TestWithParam<CommaCase> {};

TEST_P(StringsComma, ReadsAndWritesQuotedItems) {
    Strings s;
    s.SetCommaText(QString::fromUtf8(GetParam().comma));
    EXPECT_EQ(s.Lines(), GetParam().lines);
    // The text written back need not be the text read: "a b" splits at the space and returns as
    // "a,b".
    EXPECT_EQ(s.CommaText(), QString::fromUtf8(GetParam().back));
}

INSTANTIATE_TEST_SUITE_P(
    Strings, StringsComma,
    ::testing::Values(CommaCase{"NOME,CODIGO", {"NOME", "CODIGO"}, "NOME,CODIGO"},
                      CommaCase{"\"NOME desc\",CODIGO", {"NOME desc", "CODIGO"}, "\"NOME desc\",CODIGO"},
                      CommaCase{"a b", {"a", "b"}, "a,b"},
                      CommaCase{"\"x \"\"y\"\"\"", {"x \"y\""}, "\"x \"\"y\"\"\""}, CommaCase{"", {}, ""}));

TEST(Strings, NameValueLinesAreReplacedWholesaleAndReadCaseInsensitively) {
    Strings params;
    params.Add("SERVER NAME=ORCL");
    // SetText drops what the list held, so SERVER NAME is gone and reads as an empty string.
    params.SetText("USER NAME=fulano\nDEFAULT COMPANY=12\nSENHA=a=b\n");
    EXPECT_EQ(params.Count(), 3);
    EXPECT_EQ(params.Values("server name"), "");
    EXPECT_EQ(params.Values("default company"), "12");
    // The value starts after the first "=", so a later one belongs to it.
    EXPECT_EQ(params.Values("SENHA"), "a=b");
    EXPECT_EQ(params.Names(0), "USER NAME");
    // An existing name is replaced in place, a new one goes to the end, and an empty value removes
    // the line.
    params.SetValues("DEFAULT COMPANY", "3");
    params.SetValues("NOVO", "x");
    params.SetValues("USER NAME", "");
    EXPECT_EQ(params.Lines(), QStringList({"DEFAULT COMPANY=3", "SENHA=a=b", "NOVO=x"}));
    EXPECT_EQ(params.IndexOf("novo=X"), 2);
    EXPECT_EQ(params.Text(), "DEFAULT COMPANY=3\nSENHA=a=b\nNOVO=x\n");
}

TEST(Strings, EveryChangeNotifiesTheOwnerOnceAndBadIndexesRaise) {
    Strings s;
    int changes = 0;
    s.OnChange = [&] { ++changes; };
    s.Add("SELECT *");
    s.Insert(0, "-- lista");
    s.Put(1, "SELECT 1");
    s.Delete(0);
    EXPECT_EQ(changes, 4);
    // Between BeginUpdate and EndUpdate the three changes stay silent; EndUpdate then reports them
    // as one, taking the count from 4 to 5.
    s.BeginUpdate();
    s.Clear();
    s.Add("a");
    s.Add("b");
    EXPECT_EQ(changes, 4);
    s.EndUpdate();
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(s[1], "b");
    // With two items in the list, 2 is the first index past the end.
    EXPECT_THROW(s[2], rtl::Exception);
    EXPECT_THROW(s.Delete(-1), rtl::Exception);
    EXPECT_THROW(s.Insert(5, "x"), rtl::Exception);
}

}  // namespace
