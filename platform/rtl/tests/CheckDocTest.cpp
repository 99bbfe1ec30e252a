/*
 * Checks the CPF and CNPJ validators against numbers they must accept, with or without
 * punctuation, and numbers they must refuse.
 */
#include <gtest/gtest.h>

#include "platform/rtl/CheckDoc.h"

using namespace rtl;

namespace {

TEST(CheckDoc, CpfCheckDigits) {
    for (const char* good : {"123.456.789-09", "12345678909", "529.982.247-25"})
        EXPECT_TRUE(TCheckCPF().Check(good)) << good;
    // In order: wrong last digit, swapped check digits, ten digits, twelve digits, nothing,
    // blanks, then a letter in place of a digit and after valid ones.
    for (const char* bad : {"123.456.789-08", "123.456.789-90", "1234567890", "123456789091", "", "   ",
                            "123.456.789-0X", "12345678909a"})
        EXPECT_FALSE(TCheckCPF().Check(bad)) << bad;
}

TEST(CheckDoc, CnpjCheckDigits) {
    for (const char* good : {"11.222.333/0001-81", "11222333000181", "04.252.011/0001-10"})
        EXPECT_TRUE(TCheckCGC().Check(good)) << good;
    for (const char* bad : {"11.222.333/0001-82", "11.222.333/0001-18", "1122233300018", "",
                            "99.999.999/9999-99", "11.222.333/0001-8A"})
        EXPECT_FALSE(TCheckCGC().Check(bad)) << bad;
}

}  // namespace
