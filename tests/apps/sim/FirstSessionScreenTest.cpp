// The screen rules that today's game keeps through a new player's first
// five minutes (the others are in FirstSessionScreenRulesTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/sim/FirstSessionMoments.h"
#include "tests/apps/sim/UiDumpRules.h"

TEST(FirstSessionScreen, NoTwoVisibleTextsOverlap) {
    for (const char* moment : kMoments) {
        const std::vector<std::string> faults = ui_rules::OverlappingTexts(FirstSessionAt(moment));
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << ui_rules::Lines(faults);
    }
}
