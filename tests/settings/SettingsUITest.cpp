/*
 * Taps through the settings panel in the full game scene and checks its sounds, images, fades and
 * stored switches. The audio recorder supplies the pitches of the clicks, while SettingsUI and
 * PanelGroup tell whether the panel is open and how far it has faded. Switches are seeded before
 * Start(), and a restart is a second session over the same storage.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/HapticFeedback.h"
#include "settings/SettingsUI.h"
#include "shop_ui/RectPlacement.h"
#include "tests/scenes/GameSession.h"

namespace {

void TapOn(GameSession& session, const char* name) {
    session.headless.Tap(RectPlacement::PivotOnScreen(*RectTransform::Of(*session.headless.scene().Find(name))));
}

// Pitches of the button sounds played since `from`, oldest first.
std::vector<float> ButtonPitches(GameSession& session, std::size_t from) {
    std::vector<float> pitches;
    const auto& plays = session.headless.audioRecorder().plays();
    // `from` is the number of plays counted earlier, which is also the index of the first play
    // after that moment.
    for (std::size_t i = from; i < plays.size(); ++i)
        if (plays[i].clip == "click") pitches.push_back(plays[i].pitch);
    return pitches;
}

// Reads the object's own flag, which is no proof that its parents are active too.
bool IsActive(GameSession& session, const char* name) { return session.headless.scene().Find(name)->activeSelf(); }

}  // namespace

TEST(SettingsUI, OpeningSoundsOneStepAboveClosingAndSwitchingSoundOnTwo) {
    GameSession session;
    // Starting with the sound off makes the first tap on the sound button switch it on.
    session.store().SetInt("SoundOff", 1);
    session.Start();
    EXPECT_TRUE(IsActive(session, "SoundOff"));
    EXPECT_FALSE(IsActive(session, "SoundOn"));

    const std::size_t before = session.headless.audioRecorder().plays().size();
    TapOn(session, "SettingsButton");
    session.headless.RunSeconds(0.3f);
    TapOn(session, "SoundButton");  // on again: heard
    TapOn(session, "SoundButton");  // off: silent
    TapOn(session, "SettingsButton");
    const std::vector<float> pitches = ButtonPitches(session, before);
    // The three are opening, sound on and closing. Opening and closing are recorded although the
    // switch is off at both moments; only the tap that switches the sound off adds nothing.
    ASSERT_EQ(pitches.size(), 3u);
    // One semitone is a factor of about 1.0595 and two are about 1.1225. Comparing ratios with the
    // closing pitch keeps the test independent of the base pitch.
    const float semitone = std::pow(2.0f, 1.0f / 12.0f);
    EXPECT_NEAR(pitches[0] / pitches[2], semitone, 1e-4f);               // open over close
    EXPECT_NEAR(pitches[1] / pitches[2], semitone * semitone, 1e-4f);  // sound on over close
    EXPECT_EQ(session.store().GetInt("SoundOff", 0), 1);
    EXPECT_TRUE(IsActive(session, "SoundOff"));
}

TEST(SettingsUI, TheSoundImagesFollowTheStoredSwitchAcrossRestarts) {
    auto storage = std::make_shared<StoreSnapshot>();
    {
        GameSession session(storage);
        session.Start();
        EXPECT_TRUE(IsActive(session, "SoundOn"));
        TapOn(session, "SettingsButton");
        session.headless.RunSeconds(0.3f);
        TapOn(session, "SoundButton");
        // The next session sees only what has reached the storage, so a frame runs after the tap
        // before this one ends.
        session.headless.RunFrame();
    }
    GameSession again(storage);
    again.Start();
    EXPECT_FALSE(IsActive(again, "SoundOn"));
    EXPECT_TRUE(IsActive(again, "SoundOff"));
}

TEST(SettingsUI, TwoPressesWithinAFadeOverlapAndLeaveThePanelClosed) {
    GameSession session;
    session.Start();
    SettingsUI& settings = session.Find<SettingsUI>("SettingsPanel");
    PanelGroup& panel = session.Find<PanelGroup>("SettingsPanel");
    TapOn(session, "SettingsButton");
    // Stops partway through the opening fade, so that the second press starts the closing one
    // while the first still runs.
    session.headless.RunSeconds(0.1f);
    EXPECT_GT(panel.alpha(), 0.0f);
    TapOn(session, "SettingsButton");
    // The shown state changes with the press itself, before the closing fade has ended.
    EXPECT_FALSE(settings.isShown());
    // Long enough for both fades to end. The opening one must leave neither the alpha raised nor
    // the object active.
    session.headless.RunSeconds(0.5f);
    EXPECT_FALSE(settings.isShown());
    EXPECT_EQ(panel.alpha(), 0.0f);
    EXPECT_FALSE(panel.object().activeSelf());
}

TEST(SettingsUI, VibrationIsForcedOffAtEveryStartAndItsSwitchHidden) {
    GameSession session;
    // A stored 0 means vibration is on, so the 1 read below must have been written during the
    // start.
    session.store().SetInt("HapticOff", 0);
    session.Start();
    EXPECT_FALSE(HapticFeedback::isOn());
    EXPECT_EQ(session.store().GetInt("HapticOff", 0), 1);
    EXPECT_FALSE(IsActive(session, "HapticButton"));
}

TEST(SettingsUI, TheAdministratorButtonShowsOnlyInAdministratorMode) {
    for (bool adminMode : {false, true}) {
        GameSession session;
        session.data.adminSwitch.isInAdminMode = adminMode;
        session.Start();
        EXPECT_EQ(IsActive(session, "AdminButton"), adminMode);
    }
}
