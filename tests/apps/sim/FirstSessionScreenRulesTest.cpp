// The screen rules through a new player's first five minutes on the real
// game scene: readable text, no texts over each other, the start screen
// gone at the first tap, and a discovery card that takes every touch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/apps/sim/FirstSessionMoments.h"
#include "tests/apps/sim/UiDumpRules.h"

namespace {

// One session per test program run: every rule reads the same moments.
const std::map<std::string, UiDump>& Moments() {
    static const std::map<std::string, UiDump> moments = PlayFirstSession();
    return moments;
}

const UiDump& At(const char* moment) {
    const auto found = Moments().find(moment);
    if (found == Moments().end()) throw std::runtime_error(std::string("the session never came to the ") + moment);
    return found->second;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += "  " + fault + "\n";
    return text;
}

// The moments where every text on the screen is meant to be read.
constexpr const char* kReadingMoments[] = {kFirstScreen, kAfterFirstTap, kFirstPurchase, kCoinLanded, kMoneyPopup,
                                            kMergeOffer,  kDiscoveryCard, kFiveMinutes,    kSettingsPanel};

}  // namespace

TEST(FirstSessionScreen, EveryTextThePlayerMustReadIsAtLeast36ReferencePixelsHigh) {
    for (const char* moment : kReadingMoments) {
        const std::vector<std::string> faults = ui_rules::TextsTooSmall(At(moment));
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << Lines(faults);
    }
}

TEST(FirstSessionScreen, NoTwoVisibleTextsOverlap) {
    for (const char* moment : kReadingMoments) {
        const std::vector<std::string> faults = ui_rules::OverlappingTexts(At(moment));
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << Lines(faults);
    }
}

TEST(FirstSessionScreen, EveryTextContrastsWithWhatIsBehindIt) {
    for (const char* moment : kReadingMoments) {
        const std::vector<std::string> faults = ui_rules::LowContrastTexts(At(moment));
        EXPECT_TRUE(faults.empty()) << moment << ":\n" << Lines(faults);
    }
}

TEST(FirstSessionScreen, TheStartScreenIsGoneAfterTheFirstTapOnTheBoard) {
    EXPECT_TRUE(ui_rules::IsShown(At(kFirstScreen), "StartScreen")) << "shown before the tap";
    EXPECT_FALSE(ui_rules::IsShown(At(kAfterFirstTap), "StartScreen"));
}

TEST(FirstSessionScreen, NothingUnderTheDiscoveryCardTakesATouch) {
    const UiDump& card = At(kDiscoveryCard);
    ASSERT_TRUE(ui_rules::IsShown(card, "Info/DiscoveryCard"));
    const std::vector<std::string> faults = ui_rules::TouchesNotTakenBy(card, "Info");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}
