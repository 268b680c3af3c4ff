/*
 * Checks which haptic types the feedback calls send to the headless recorder, and how the on/off
 * switch is kept. The switch is stored inverted, as a "HapticOff" number, and the setter also
 * updates the state that the feedback calls obey. Reading the switch goes to the store, so the two
 * can disagree when something else writes there.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/HapticFeedback.h"

namespace {

// Every feedback operation once, in the order of the HapticType list.
void TriggerAll() {
    HapticFeedback::Selection();
    HapticFeedback::ImpactLight();
    HapticFeedback::ImpactMedium();
    HapticFeedback::ImpactHeavy();
    HapticFeedback::Success();
    HapticFeedback::Warning();
    HapticFeedback::Failure();
}

const std::vector<HapticType> kAllTypes = {HapticType::Selection,    HapticType::ImpactLight, HapticType::ImpactMedium,
                                           HapticType::ImpactHeavy, HapticType::Success,     HapticType::Warning,
                                           HapticType::Failure};

}  // namespace

TEST(HapticFeedback, EachKindTriggersItsStandardTypeAndTheSwitchSilencesAllAndIsStored) {
    HeadlessEngine headless;
    EXPECT_TRUE(HapticFeedback::isOn()) << "no stored value reads as on";

    HapticFeedback::SetIsOn(true);
    TriggerAll();
    EXPECT_EQ(headless.hapticRecorder().triggers(), kAllTypes);
    // The fallback of -1 tells a written 0 apart from a missing entry.
    EXPECT_EQ(headless.engine().store().GetInt("HapticOff", -1), 0);

    HapticFeedback::SetIsOn(false);
    TriggerAll();
    // The recorder keeps its earlier entries, so an unchanged total means that the second round
    // added nothing.
    EXPECT_EQ(headless.hapticRecorder().triggers().size(), kAllTypes.size()) << "silent while off";
    EXPECT_EQ(headless.engine().store().GetInt("HapticOff", -1), 1);
    EXPECT_FALSE(HapticFeedback::isOn());

    HapticFeedback::SetIsOn(true);
    HapticFeedback::Success();
    EXPECT_EQ(headless.hapticRecorder().triggers().back(), HapticType::Success);
}

TEST(HapticFeedback, AStoreWrittenBehindItsBackChangesWhatIsOnReadsButNotWhetherFeedbackPlays) {
    HeadlessEngine headless;
    HapticFeedback::SetIsOn(true);
    // Written straight to the store, past the setter: the getter now says off, while the warning
    // below still plays.
    headless.engine().store().SetInt("HapticOff", 1);
    EXPECT_FALSE(HapticFeedback::isOn());
    HapticFeedback::Warning();
    EXPECT_EQ(headless.hapticRecorder().triggers().size(), 1u) << "still obeys the last write through the switch";
}
