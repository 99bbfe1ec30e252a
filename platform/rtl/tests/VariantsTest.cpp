/*
 * Checks how QVariant values are classed as null, text or number and how they convert to text,
 * numbers and dates. Conversions use the decimal comma and day-first dates, and dates and numbers
 * convert into each other as a count of days. Null becomes empty text but raises when a number or
 * date is wanted.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Variants.h"

using namespace rtl;

namespace {

TEST(Variants, NullIsAnInvalidOrValuelessVariant) {
    EXPECT_TRUE(VarIsNull(Null));
    // A variant that has a type but no value counts as null, not only an invalid one.
    EXPECT_TRUE(VarIsNull(QVariant(QMetaType::fromType<double>())));
    EXPECT_FALSE(VarIsNull(QVariant(QString())));  // an empty text is a value
    EXPECT_FALSE(VarIsNull(QVariant(0)));
    EXPECT_TRUE(VarIsEmpty(QVariant()));
    EXPECT_TRUE(VarIsStr(QVariant(QString("x"))));
    EXPECT_TRUE(VarIsNumeric(QVariant(1.5)));
    EXPECT_FALSE(VarIsNumeric(QVariant(QString("1"))));
}

TEST(Variants, TextOfEachKind) {
    EXPECT_EQ(VarToStr(Null), "");
    EXPECT_EQ(VarToStrDef(Null, "-"), "-");
    // The default replaces null only; an empty text is returned as it is.
    EXPECT_EQ(VarToStrDef(QVariant(QString("")), "-"), "");
    EXPECT_EQ(VarToStr(1.5), "1,5");
    EXPECT_EQ(VarToStr(1234567.0), "1234567");
    EXPECT_EQ(VarToStr(qint64(42)), "42");
    EXPECT_EQ(VarToStr(true), "True");
    // A time of midnight is left out of the text, so a date with no time and one at 00:00 look the
    // same.
    EXPECT_EQ(VarToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), "05/03/2024");
    EXPECT_EQ(VarToStr(QDateTime(QDate(2024, 3, 5), QTime(8, 1, 2))), "05/03/2024 08:01:02");
    EXPECT_EQ(VarToStr(QDate(2024, 3, 5)), "05/03/2024");
    EXPECT_EQ(VarToStr(QString("abc")), "abc");
}

TEST(Variants, NumbersAndDates) {
    EXPECT_EQ(VarToFloat(QString("1,5")), 1.5);
    EXPECT_EQ(VarToFloat(7), 7.0);
    // As a number true is -1, matching BoolToStr, although its text is True.
    EXPECT_EQ(VarToFloat(true), -1.0);
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(VarToFloat(QDate(1900, 1, 1)), 2.0);
    // Ties go to the even number, 2.5 to 2 and 3.5 to 4. Text may have decimals and is rounded as
    // well: 2,6 becomes 3.
    EXPECT_EQ(VarToInt(2.5), 2);
    EXPECT_EQ(VarToInt(3.5), 4);
    EXPECT_EQ(VarToInt(QString("12")), 12);
    EXPECT_EQ(VarToInt(QString("2,6")), 3);
    EXPECT_EQ(VarToDateTime(QString("05/03/2024 10:00")), QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_EQ(VarToDateTime(QDate(2024, 3, 5)), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // The whole part counts days and the fraction is the time, so .5 is noon.
    EXPECT_EQ(VarToDateTime(45356.5), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
}

TEST(Variants, NullOrBadTextCannotBeANumberOrDate) {
    try {
        VarToFloat(Null);
        FAIL();
    } catch (const EVariantTypeCastError& e) {
        // The message names the source type and the target type but not the value that failed.
        EXPECT_EQ(e.Message(), "Não foi possível converter o valor do tipo (Null) para o tipo (Double)");
    }
    try {
        VarToInt(QString("x"));
        FAIL();
    } catch (const EVariantTypeCastError& e) {
        EXPECT_EQ(e.Message(), "Não foi possível converter o valor do tipo (String) para o tipo (Integer)");
    }
    // The dot is no decimal separator here, so this text is refused and not read as 15 or 1.5.
    EXPECT_THROW(VarToFloat(QString("1.5")), EVariantTypeCastError);
    EXPECT_THROW(VarToInt(Null), EVariantTypeCastError);
    EXPECT_THROW(VarToDateTime(Null), EVariantTypeCastError);
    EXPECT_THROW(VarToDateTime(QString("31/02/2024")), EVariantError);
}

}  // namespace
