// The hint-style controller: the hint shown, where, and how often.

#include "platform/ui/Hints.h"

#include <gtest/gtest.h>

// One controller goes through two shows and a hide, each check resting on the calls before it.
TEST(HintStyleController, KeepsTheHintShownUntilHiddenAndCountsEachShow) {
    ui::HintStyleController dicas(nullptr, "cxHintStyleController1");
    EXPECT_EQ(dicas.Shown(), "");
    dicas.ShowHint(120, 80, "Base");
    EXPECT_EQ(dicas.Shown(), "Base");
    EXPECT_EQ(dicas.Position(), QPoint(120, 80));
    // Replaces "Base" with no HideHint between, and still counts as a second show.
    dicas.ShowHint(130, 90, "Outra");
    EXPECT_EQ(dicas.Shown(), "Outra");
    EXPECT_EQ(dicas.ShowCount(), 2);
    dicas.HideHint();
    EXPECT_EQ(dicas.Shown(), "");
    // Hiding clears the text but not the tally.
    EXPECT_EQ(dicas.ShowCount(), 2);
}
