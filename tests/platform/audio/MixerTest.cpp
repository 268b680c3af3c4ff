/*
 * Checks how mixer groups are found by path, how their decibel levels combine from parent to
 * child, and how a named parameter takes over a group's level and later gives it back. Each test
 * builds its own mixer with one group below the master, so nothing carries over between tests.
 * Where a call is refused, the tests look at what it returns and at the log line or the unchanged
 * level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/services/Log.h"

namespace {

// The members are built in this order: the mixer is given the log, and the group is made by the
// mixer. Moving one up would use another before it exists.
struct MixerWithFx {
    Log log{false};
    AudioMixer mixer{log};
    AudioMixerGroup& fx = mixer.AddGroup(mixer.master(), "FX", -6.0f);
};

// Amplitude rather than power, hence the 20: -20 dB gives 0.1 and -6 dB about 0.501.
float Gain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }

}  // namespace

TEST(AudioMixer, GroupsAreFoundByTheirFullPathOnly) {
    MixerWithFx m;
    struct Case {
        const char* path;
        AudioMixerGroup* expected;
    };
    const Case cases[] = {
        {"Master", &m.mixer.master()}, {"Master/FX", &m.fx}, {"FX", nullptr},
        {"Master/FX/", nullptr},       {"Master/Music", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(m.mixer.FindGroup(c.path), c.expected) << c.path;

    EXPECT_EQ(&m.mixer.AddGroup(m.mixer.master(), "FX", 3.0f), &m.fx) << "adding a group again finds the first";
    EXPECT_FLOAT_EQ(m.fx.volumeDecibels(), -6.0f);
    EXPECT_EQ(&m.mixer.AddGroup(m.fx, "a/b"), &m.fx) << "a name with '/' would break paths";
    EXPECT_TRUE(m.log.Contains("audio: a group name may not be empty or hold '/'"));
}

TEST(AudioMixer, GroupVolumeMultipliesDownThePath) {
    MixerWithFx m;
    AudioMixerGroup& ui = m.mixer.AddGroup(m.fx, "UI", -6.0f);
    m.mixer.ExposeVolume("MasterVol", m.mixer.master());
    m.mixer.SetParameter("MasterVol", -3.0f);

    EXPECT_EQ(ui.path(), "Master/FX/UI");
    // Decibels add where gains multiply: -3, -6 and -6 make -15 dB, a gain of about 0.178.
    EXPECT_NEAR(ui.EffectiveVolume(), Gain(-3.0f - 6.0f - 6.0f), 1e-6f);
    EXPECT_NEAR(m.fx.EffectiveVolume(), Gain(-3.0f - 6.0f), 1e-6f);
}

TEST(AudioMixer, ParameterOverridesTheGroupUntilClearedThenTheAuthoredLevelIsBack) {
    MixerWithFx m;
    m.mixer.ExposeVolume("FxVol", m.fx);

    EXPECT_TRUE(m.mixer.SetParameter("FxVol", 0.0f));
    // 0 dB replaces the authored -6 dB. Were the two added, the gain would be about 0.5.
    EXPECT_FLOAT_EQ(m.fx.EffectiveVolume(), 1.0f);
    EXPECT_TRUE(m.mixer.SetParameter("FxVol", -80.0f));
    EXPECT_EQ(m.fx.EffectiveVolume(), 0.0f) << "-80 dB is silence, not 1/10000";
    EXPECT_TRUE(m.mixer.SetParameter("FxVol", -200.0f));
    EXPECT_FLOAT_EQ(m.fx.volumeDecibels(), -80.0f);
    EXPECT_TRUE(m.mixer.SetParameter("FxVol", -79.0f));
    // Only the floor itself is silent; one decibel above it still leaves a gain of about 0.00011.
    EXPECT_GT(m.fx.EffectiveVolume(), 0.0f);

    EXPECT_TRUE(m.mixer.ClearParameter("FxVol"));
    EXPECT_NEAR(m.fx.EffectiveVolume(), Gain(-6.0f), 1e-6f);

    m.mixer.master().SetAuthoredVolume(-3.0f);
    m.mixer.ExposeVolume("MasterVol", m.mixer.master());
    m.mixer.SetParameter("MasterVol", -80.0f);
    EXPECT_EQ(m.fx.EffectiveVolume(), 0.0f);
    m.mixer.ClearParameter("MasterVol");
    EXPECT_NEAR(m.mixer.master().EffectiveVolume(), Gain(-3.0f), 1e-6f) << "cleared means authored, not 0 dB";
}

TEST(AudioMixer, UnknownParameterOrNotANumberIsRefusedAndLogged) {
    MixerWithFx m;
    m.mixer.ExposeVolume("FxVol", m.fx);

    EXPECT_FALSE(m.mixer.SetParameter("MasterVol", -80.0f));
    EXPECT_FALSE(m.mixer.ClearParameter("MasterVol"));
    EXPECT_TRUE(m.log.Contains("audio: the mixer exposes no parameter 'MasterVol'"));
    EXPECT_FALSE(m.mixer.SetParameter("FxVol", std::nanf("")));
    EXPECT_NEAR(m.fx.EffectiveVolume(), Gain(-6.0f), 1e-6f) << "a refused value changes nothing";
}

TEST(AudioMixer, ExposingAParameterAgainMovesItAndFreesTheOldGroup) {
    MixerWithFx m;
    m.mixer.ExposeVolume("Vol", m.fx);
    m.mixer.SetParameter("Vol", -80.0f);
    m.mixer.ExposeVolume("Vol", m.mixer.master());

    EXPECT_NEAR(m.fx.volumeDecibels(), -6.0f, 1e-6f) << "the old group would stay muted with nothing to clear it";
    m.mixer.SetParameter("Vol", -80.0f);
    // The group's own level is still -6 dB here; it is silent because its parent now is.
    EXPECT_EQ(m.fx.EffectiveVolume(), 0.0f);
}
