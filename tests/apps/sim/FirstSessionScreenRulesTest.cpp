// The screen rules through a new player's first five minutes on the real
// game scene: readable text (height, contrast), no texts over each other,
// the start screen gone at the first tap, and a discovery card that takes
// every touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/sim/FirstSessionMoments.h"
#include "tests/apps/sim/UiDumpRules.h"

TEST(FirstSessionScreenRules, EveryTextThePlayerMustReadIsAtLeast36ReferencePixelsHigh) {
    for (const char* moment : kMoments) {
        const std::vector<std::string> faults = ui_rules::TextsTooSmall(FirstSessionAt(moment));
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << ui_rules::Lines(faults);
    }
}

TEST(FirstSessionScreenRules, NoTwoVisibleTextsOverlap) {
    for (const char* moment : kMoments) {
        const std::vector<std::string> faults = ui_rules::OverlappingTexts(FirstSessionAt(moment));
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << ui_rules::Lines(faults);
    }
}

TEST(FirstSessionScreenRules, EveryTextContrastsWithWhatIsBehindIt) {
    for (const char* moment : kMoments) {
        if (moment == kFirstScreen) continue;  // the start screen dims what is under it on purpose
        std::vector<std::string> faults = ui_rules::LowContrastTexts(FirstSessionAt(moment));
        // The discovery card's backdrop dims what is under it on purpose too; the card's own lines must read.
        if (moment == kDiscoveryCard) {
            std::erase_if(faults, [](const std::string& fault) { return !fault.starts_with("InfoLayer/Info/"); });
        }
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << ui_rules::Lines(faults);
    }
}

TEST(FirstSessionScreenRules, TheStartScreenIsGoneAfterTheFirstTapOnTheBoard) {
    EXPECT_FALSE(ui_rules::IsShown(FirstSessionAt(kAfterFirstTap), "StartScreen"));
}

TEST(FirstSessionScreenRules, NothingUnderTheDiscoveryCardTakesATouch) {
    const UiDump& card = FirstSessionAt(kDiscoveryCard);
    ASSERT_TRUE(ui_rules::IsShown(card, "InfoLayer/Info/DiscoveryCard"));
    const std::vector<std::string> faults = ui_rules::TouchesNotTakenBy(card, "InfoLayer/Info");
    EXPECT_TRUE(faults.empty()) << ui_rules::Lines(faults);
}
