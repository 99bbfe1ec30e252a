/*
 * Checks the edit masks, whose text has up to three fields split by semicolons: the mask, whether
 * literals are saved, and the blank character. The tests split such a text, show stored values
 * through it, turn edited text back into the stored value and translate the mask into Qt's input
 * mask language.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Mask.h"

using namespace rtl;

namespace {

TEST(Mask, Parts) {
    EXPECT_EQ(MaskGetMask("99.999.999/9999-99;0;_"), "99.999.999/9999-99");
    // A second field of 0 leaves the literals out of the stored value; 1, or no such field, keeps
    // them.
    EXPECT_FALSE(MaskGetMaskSave("99.999.999/9999-99;0;_"));
    EXPECT_TRUE(MaskGetMaskSave("aaa 9a99;1;_"));
    EXPECT_TRUE(MaskGetMaskSave("LLL 0A00"));
    EXPECT_EQ(MaskGetMaskBlank("999.999.999-99;0;*"), u'*');
    EXPECT_EQ(MaskGetMaskBlank("LLL 0A00"), u'_');
    EXPECT_EQ(MaskGetMask("9999999\\.99\\.9999;0;_"), "9999999\\.99\\.9999");
}

TEST(Mask, StoredValuesShownThroughTheMask) {
    struct Case {
        const char* mask;
        const char* value;
        const char* shown;
    };
    // Values fill the mask from the left, so 1234 gives 123.4 and blanks in the open places. A
    // leading ! fills from the right: 5032024 has seven digits for eight places, so the day
    // becomes a blank and 5. Where literals are saved, a value without them, such as ABC1D23, is
    // still shown with its blank.
    const Case cases[] = {
        {"99.999.999/9999-99;0;_", "12345678000195", "12.345.678/0001-95"},
        {"999.999.999-99;0;_", "12345678909", "123.456.789-09"},
        {"999.999.999-99;0;_", "1234", "123.4  .   -  "},
        {"!99/99/0000;0;", "05032024", "05/03/2024"},
        {"!99/99/0000;0;", "5032024", " 5/03/2024"},
        {"9999999\\.99\\.9999\\.9\\.99\\.9999;0;_", "00012345620248260100", "0001234.56.2024.8.26.0100"},
        {"0000000 0;0;_", "12345678", "1234567 8"},
        {"LLL 0A00;1;_", "ABC 1D23", "ABC 1D23"},
        {"LLL 0A00;1;_", "ABC1D23", "ABC 1D23"},
        {"LLL 0A00", "ABC", "ABC     "},
        {"99/99/0000;1;_", "05/03/2024", "05/03/2024"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatMaskText(c.mask, c.value).toStdString(), c.shown) << c.mask;
}

TEST(Mask, EditTextBackToTheStoredValue) {
    EXPECT_EQ(MaskTextToValue("99.999.999/9999-99;0;_", "12.345.678/0001-95"), "12345678000195");
    // Open places come back as blanks and are not dropped: six digits and eight blanks keep the
    // fourteen places of the mask.
    EXPECT_EQ(MaskTextToValue("99.999.999/9999-99;0;_", "12.345.6__/____-__"), "123456        ");
    EXPECT_EQ(MaskTextToValue("LLL 0A00;1;_", "ABC 1D2_"), "ABC 1D2 ");
    EXPECT_TRUE(MaskTextComplete("LLL 0A00;1;_", "ABC 1D23"));
    // The gap falls on the 0, a required digit; a 9 may stay open, as the next check shows.
    EXPECT_FALSE(MaskTextComplete("LLL 0A00;1;_", "ABC _D23"));
    EXPECT_TRUE(MaskTextComplete("99/99/9999;0;_", "__/__/____"));  // only optional positions
    EXPECT_FALSE(MaskTextComplete("!99/99/0000;0;_", "01/02/20__"));
}

TEST(Mask, QtInputMask) {
    // Qt's 0 is an optional digit and its 9 a required one, the reverse of this mask language, so
    // the two swap.
    EXPECT_EQ(MaskToQtInputMask("99.999.999/9999-99;0;_"), "00.000.000/0000-00;_");
    EXPECT_EQ(MaskToQtInputMask("LLL 0A00"), "AAA 9N99;_");
    EXPECT_EQ(MaskToQtInputMask(">lll 9a99;0;_"), ">aaa 0n00;_");
    EXPECT_EQ(MaskToQtInputMask("!99/99/0000;0;"), "00/00/9999;_");
    EXPECT_EQ(MaskToQtInputMask("9999999\\.99\\.9999;0;_"), "0000000.00.0000;_");
    // The A stays escaped because a bare A is a letter place in Qt, whereas the escaped dots above
    // need no backslash there.
    EXPECT_EQ(MaskToQtInputMask("\\A-000;0;*"), "\\A-999;*");
}

}  // namespace
