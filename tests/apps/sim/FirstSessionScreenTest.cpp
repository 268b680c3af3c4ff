// What the screen of a new player's first five minutes must show, read from
// its UI dumps: the start screen until the first tap, and a discovery card
// the player can close. The rules of FirstSessionScreenRulesTest.cpp read
// the same moments.
#include <gtest/gtest.h>

#include "tests/apps/sim/FirstSessionMoments.h"
#include "tests/apps/sim/UiDumpRules.h"

TEST(FirstSessionScreen, TheStartScreenShowsBeforeTheFirstTap) {
    const UiDump& first = FirstSessionAt(kFirstScreen);
    EXPECT_TRUE(ui_rules::IsShown(first, "StartScreen"));
    const UiElement* hint = first.Find("StartScreen/TapToPlay");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(ui_rules::MustRead(*hint));
}

TEST(FirstSessionScreen, TheDiscoveryCardShowsItsCoinAndAContinueButtonThatTakesTouches) {
    const UiDump& card = FirstSessionAt(kDiscoveryCard);
    const UiElement* title = card.Find("InfoLayer/Info/DiscoveryCard/DiscoveryTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Coin Level 2");
    EXPECT_TRUE(ui_rules::MustRead(*title));
    const UiElement* button = card.Find("InfoLayer/Info/ContinueButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->takesTouches);
    EXPECT_FALSE(button->covered);
}
