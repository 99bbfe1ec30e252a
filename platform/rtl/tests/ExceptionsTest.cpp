/*
 * Checks the text, code and class name that the exceptions carry.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"

TEST(Exceptions, AbortIsSilentWithItsClassicText) {
    try {
        rtl::Abort();
        FAIL();
    } catch (const rtl::EAbort& e) {
        EXPECT_EQ(e.Message(), "Operation aborted");
        EXPECT_STREQ(e.what(), "Operation aborted");
    }
}

TEST(Exceptions, EngineErrorKeepsOracleCode) {
    rtl::EDBEngineError e(20001, QString::fromUtf8("ORA-20001: Atenção"));
    EXPECT_EQ(e.ErrorCode(), 20001);
    EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("ORA-20001: Atenção"));
    // Through a base reference ClassName still names the derived class, so a handler of
    // EDatabaseError can tell them apart.
    const rtl::EDatabaseError& base = e;
    EXPECT_EQ(base.ClassName(), "EDBEngineError");
}
