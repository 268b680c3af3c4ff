/*
 * Checks which source, pitch, group and loop setting the audio manager gives a requested effect,
 * and how the sound switch mutes the mixer. Most tests build an AudioScene, request effects by key
 * and read the recorded plays in order. The manager plays the Positive effect when it is created,
 * so a library that holds it starts with one recorded play; without it the record starts empty.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/presentation/AudioScene.h"

TEST(AudioManager, OrdinarySoundsTakeTheRingInTurnSoTheSixthCutsOffTheFirst) {
    AudioScene scene({Simple(SoundEffectKey::Positive, "chime"), Simple(SoundEffectKey::Tick, "tick")});
    // Positive at creation took source 0.
    for (int i = 0; i < 6; ++i) scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    // Seven plays: the one at creation, then six ticks on sources 1, 2, 3, 4, 0 and 1. The fifth
    // tick is the sixth sound overall and is the one that returns to source 0.
    const std::vector<std::string> expected = {"Audio Source 0", "Audio Source 1", "Audio Source 2", "Audio Source 3",
                                               "Audio Source 4", "Audio Source 0", "Audio Source 1"};
    EXPECT_EQ(scene.SourcesPlayed(), expected);
    for (const AudioPlay& play : scene.plays()) EXPECT_EQ(play.group, "Master/FX");
}

TEST(AudioManager, ARingOfThreeWrapsAfterThree) {
    // With no Positive effect in the library nothing plays at creation, so the first tick gets
    // source 0.
    AudioScene scene({Simple(SoundEffectKey::Tick, "tick")}, /*storedSoundOff=*/-1, /*audioSourceCount=*/3);
    for (int i = 0; i < 4; ++i) scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    const std::vector<std::string> expected = {"Audio Source 0", "Audio Source 1", "Audio Source 2",
                                               "Audio Source 0"};
    EXPECT_EQ(scene.SourcesPlayed(), expected);
}

TEST(AudioManager, ARingOfNoSourcesIsTakenAsOneInsteadOfDividingByZero) {
    AudioScene scene({Simple(SoundEffectKey::Tick, "tick")}, /*storedSoundOff=*/-1, /*audioSourceCount=*/0);
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    const std::vector<std::string> expected = {"Audio Source 0", "Audio Source 0"};
    EXPECT_EQ(scene.SourcesPlayed(), expected);
    EXPECT_TRUE(scene.headless.log().Contains("audioSourceCount 0 is taken as 1"));
}

TEST(AudioManager, AMixerWithoutTheFXGroupIsLoggedAndTheSoundsPlayIntoMaster) {
    // Assembled by hand because AudioScene adds the very FX group that has to be absent here.
    HeadlessEngine headless;
    SoundEffectLibrary library;
    library.Build({{Simple(SoundEffectKey::Positive, "chime")}}, "sounds.json", headless.engine().audio().clips());
    {
        // The manager is created when this scope closes, not at AddComponent: the chime is
        // recorded without a frame being run, and it needs the mixer and library assigned inside
        // the block.
        Scene::AssemblyScope assembly(headless.scene());
        AudioManager& manager = headless.scene().Create("audio").AddComponent<AudioManager>();
        manager.mixer = &headless.engine().audio().mixer();
        manager.soundEffectLibrary = &library;
    }
    EXPECT_TRUE(headless.log().Contains("the mixer has no group Master/FX"));
    // A fatal check, because the next line indexes the first play.
    ASSERT_EQ(headless.audioRecorder().plays().size(), 1u);
    EXPECT_EQ(headless.audioRecorder().plays()[0].group, "Master");
}

TEST(AudioManager, LoopingAndNeverInterruptedEffectsPlayOnTheirOwnSourceAndStopByKey) {
    // Either flag alone earns an effect its own source: this one loops, the next must not be
    // interrupted.
    SoundEffectData looping = Simple(SoundEffectKey::Gust, "whoosh");
    looping.loop = true;
    SoundEffectData whole = Advanced(SoundEffectKey::LevelComplete, {"level_complete"});
    whole.neverInterrupt = true;
    AudioScene scene({looping, whole, Simple(SoundEffectKey::Tick, "tick")});
    for (int i = 0; i < 2; ++i) {
        scene.manager->PlaySoundEffect(SoundEffectKey::Gust);
        scene.manager->PlaySoundEffect(SoundEffectKey::LevelComplete);
    }
    const std::vector<std::string> expected = {
        "Dedicated Audio Source for Gust Sound FX", "Dedicated Audio Source for LevelComplete Sound FX",
        "Dedicated Audio Source for Gust Sound FX", "Dedicated Audio Source for LevelComplete Sound FX"};
    EXPECT_EQ(scene.SourcesPlayed(), expected) << "played again, each restarts on its own source";

    // The four dedicated plays above did not advance the ring, so this tick still lands on source
    // 0.
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    scene.manager->StopSoundEffect(SoundEffectKey::Tick);
    EXPECT_TRUE(scene.SourceNamed("Audio Source 0").IsPlaying()) << "a pooled sound cannot be stopped by key";
    scene.manager->StopSoundEffect(SoundEffectKey::Gust);
    EXPECT_FALSE(scene.SourceNamed("Dedicated Audio Source for Gust Sound FX").IsPlaying());
    EXPECT_TRUE(scene.SourceNamed("Dedicated Audio Source for LevelComplete Sound FX").IsPlaying());
}

TEST(AudioManager, ASimpleLoopKeepsPlayingUntilStoppedAndAnAdvancedLoopPlaysOnce) {
    // Both effects use the same clip and the same loop flag, so the difference in the outcome
    // comes from their kind.
    SoundEffectData simple = Simple(SoundEffectKey::Gust, "tick");
    simple.loop = true;
    SoundEffectData advanced = Advanced(SoundEffectKey::Splash, {"tick"});
    advanced.loop = true;
    AudioScene scene({simple, advanced});
    scene.headless.RunFrame();
    scene.manager->PlaySoundEffect(SoundEffectKey::Gust);
    scene.manager->PlaySoundEffect(SoundEffectKey::Splash);
    const double clipSeconds = scene.headless.engine().audio().clips().Find("tick")->lengthSeconds();
    // Three clip lengths and a little more: a single play has long ended by then, so a source that
    // is still playing must be looping.
    scene.headless.RunSeconds(static_cast<float>(clipSeconds) * 3.0f + 0.1f);
    EXPECT_TRUE(scene.SourceNamed("Dedicated Audio Source for Gust Sound FX").IsPlaying());
    EXPECT_FALSE(scene.SourceNamed("Dedicated Audio Source for Splash Sound FX").IsPlaying());
    EXPECT_TRUE(scene.plays()[0].loop);
    EXPECT_FALSE(scene.plays()[1].loop);
    scene.manager->StopSoundEffect(SoundEffectKey::Gust);
    EXPECT_FALSE(scene.SourceNamed("Dedicated Audio Source for Gust Sound FX").IsPlaying());
}

TEST(AudioManager, APitchLevelPlaysOnThePooledRingAtItsSemitonesWhateverTheEffectsOwnPitch) {
    struct Case {
        int level;
        float pitch;
    };
    // The pitch is 2 to the power of level / 12. Level 1 gives 1.0594631, level -1 its inverse
    // 0.9438743, and level 12, an octave, gives 2.
    const Case cases[] = {{0, 1.0f}, {1, 1.0594631f}, {2, 1.1224622f}, {-1, 0.9438743f}, {12, 2.0f}};
    SoundEffectData effect = Simple(SoundEffectKey::Button, "click");
    effect.neverInterrupt = true;  // asks for a dedicated source, which the pitch request does not use
    // Were these settings used, the pitch would fall between 0.2 and 0.8, clear of every value in
    // the table.
    effect.pitch = 0.5f;
    effect.randomizePitch = true;
    effect.randomizationAmount = 0.3f;
    AudioScene scene({effect});
    for (const Case& c : cases) {
        scene.manager->PlaySoundEffect(SoundEffectKey::Button, c.level);
        EXPECT_NEAR(scene.plays().back().pitch, c.pitch, 1e-5f) << c.level;
        // rfind from position 0 can match only at the start of the name. "Dedicated Audio Source
        // for ..." also contains the phrase, but further in, and so fails.
        EXPECT_EQ(scene.plays().back().source.rfind("Audio Source ", 0), 0u) << c.level;
    }
}

TEST(AudioManager, RandomisedPitchStaysWithinTheAmountEitherSideAndVaries) {
    SoundEffectData effect = Advanced(SoundEffectKey::Coin, {"clink", "knock"});
    effect.pitch = 1.2f;
    effect.randomizePitch = true;
    effect.randomizationAmount = 0.1f;
    AudioScene scene({effect});
    // Both start beyond the possible range, so the first play replaces them.
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        scene.manager->PlaySoundEffect(SoundEffectKey::Coin);
        lowest = std::min(lowest, scene.plays().back().pitch);
        highest = std::max(highest, scene.plays().back().pitch);
    }
    // 1.2 with an amount of 0.1 either way gives 1.1 to 1.3; the small margins absorb float
    // rounding.
    EXPECT_GE(lowest, 1.1f - 1e-6f);
    EXPECT_LE(highest, 1.3f + 1e-6f);
    // The full range is 0.2 wide, so 200 draws must cover more than half of it. A constant pitch
    // would give 0.
    EXPECT_GT(highest - lowest, 0.1f) << "the draws spread over the range";
}

TEST(AudioManager, AKeyTheLibraryLacksPlaysNothingAndLogsOneLineNamingIt) {
    AudioScene scene({Simple(SoundEffectKey::Positive, "chime")});
    // Counted after creation, so the chime played there and anything logged during setup stay out
    // of the comparison.
    const std::size_t playsBefore = scene.plays().size();
    const std::size_t linesBefore = scene.headless.log().lines().size();
    scene.manager->PlaySoundEffect(SoundEffectKey::Merge);
    // The request with a pitch level looks up the key as well, so it logs its own line.
    scene.manager->PlaySoundEffect(SoundEffectKey::Merge, 2);
    EXPECT_EQ(scene.plays().size(), playsBefore);
    ASSERT_EQ(scene.headless.log().lines().size(), linesBefore + 2) << "one line per request";
    EXPECT_NE(scene.headless.log().lines().back().find("Merge"), std::string::npos);
    scene.manager->PlaySoundEffect(SoundEffectKey::Positive);
    EXPECT_EQ(scene.plays().size(), playsBefore + 1) << "the manager still plays what it has";
}

TEST(AudioManager, EffectsUnderNoneAreNotEnteredAndALaterEffectOfAKeyReplacesAnEarlier) {
    AudioScene scene({Simple(SoundEffectKey::None, "knock"), Simple(SoundEffectKey::Tick, "tick"),
                      Simple(SoundEffectKey::Tick, "clink")});
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    scene.manager->PlaySoundEffect(SoundEffectKey::None);
    // Only the Tick request is recorded: the library did not take in the effect under None, so
    // asking for None plays nothing.
    ASSERT_EQ(scene.plays().size(), 1u);
    EXPECT_EQ(scene.plays()[0].clip, "clink");
}

TEST(AudioManager, StoredSoundOffMutesOneFrameAfterCreationSoThePositiveSoundStartsAudible) {
    AudioScene scene({Simple(SoundEffectKey::Positive, "chime"), Simple(SoundEffectKey::Tick, "tick")},
                     /*storedSoundOff=*/1);
    ASSERT_EQ(scene.plays().size(), 1u);
    EXPECT_EQ(scene.plays()[0].clip, "chime");
    EXPECT_FLOAT_EQ(scene.plays()[0].groupVolume, 1.0f) << "not yet muted at creation";
    // The switch already reads as off from the stored 1, although the mixer is not muted until the
    // next frame.
    EXPECT_FALSE(scene.manager->soundOn());
    scene.headless.RunFrame();
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    EXPECT_EQ(scene.plays().back().groupVolume, 0.0f);
}

TEST(AudioManager, TheSoundSwitchStoresAndSavesAndMutesOrRestoresTheMixerAtOnce) {
    AudioScene scene({Simple(SoundEffectKey::Tick, "tick")});
    // Lets the manager's delayed start-up step pass before the switch is used.
    scene.headless.RunFrame();
    AudioMixerGroup& master = scene.headless.engine().audio().mixer().master();
    EXPECT_TRUE(scene.manager->soundOn()) << "an absent key reads as on";

    scene.manager->SetSoundOn(false);
    // The store holds the inverse of the switch: 1 for off, 0 for on. The default of -1 would show
    // that nothing had been written.
    EXPECT_EQ(scene.headless.engine().store().GetInt("SoundOff", -1), 1);
    EXPECT_EQ(master.volumeDecibels(), -80.0f);
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    // Exactly zero, although converting -80 decibels to a factor would give 0.0001: the lowest
    // level counts as silence.
    EXPECT_EQ(scene.plays().back().groupVolume, 0.0f);

    scene.manager->SetSoundOn(true);
    EXPECT_EQ(scene.headless.engine().store().GetInt("SoundOff", -1), 0);
    EXPECT_EQ(master.volumeDecibels(), 0.0f) << "the authored level again";
    scene.manager->PlaySoundEffect(SoundEffectKey::Tick);
    EXPECT_FLOAT_EQ(scene.plays().back().groupVolume, 1.0f);
    EXPECT_TRUE(scene.manager->soundOn());
}
