#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QList>

#include "platform/rtl/Espera.h"

TEST(Espera, ReplacedWaitRecordsEachCallAndIsPutBackAtScopeEnd) {
    QList<int> esperas;
    {
        rtl::EsperaSubstituida gravador([&](int ms) { esperas << ms; });
        rtl::Espera(5000);
        rtl::Espera(1500);
        // Nothing to wait for: the function is not called.
        rtl::Espera(0);
        rtl::Espera(-3);
        EXPECT_EQ(esperas, (QList<int>{5000, 1500}));
        {
            QList<int> internas;
            rtl::EsperaSubstituida outro([&](int ms) { internas << ms; });
            rtl::Espera(7);
            EXPECT_EQ(internas, QList<int>{7});
        }
        rtl::Espera(20);
    }
    EXPECT_EQ(esperas, (QList<int>{5000, 1500, 20}));
    // Back to the real sleep: a short wait takes at least its time and is not recorded.
    QElapsedTimer relogio;
    relogio.start();
    rtl::Espera(5);
    EXPECT_GE(relogio.elapsed(), 4);
    EXPECT_EQ(esperas.size(), 3);
}

TEST(Espera, EmptyReplacementRestoresTheSleep) {
    QList<int> esperas;
    const rtl::FuncaoEspera original = rtl::SubstituiEspera([&](int ms) { esperas << ms; });
    rtl::Espera(10);
    const rtl::FuncaoEspera gravador = rtl::SubstituiEspera(nullptr);
    ASSERT_TRUE(gravador);
    rtl::Espera(1);
    EXPECT_EQ(esperas, QList<int>{10});
    rtl::SubstituiEspera(original);
}
