/*
 * Plays clips through a headless engine and checks the mixed samples, the recorded plays and what
 * the game sees of a source. Two clocks run independently here: RunFrame advances game time, which
 * decides IsPlaying, while Render pulls audio from the stream, so a test has to move both. A
 * change made on a source reaches the mix once a frame has run. What is rendered next still begins
 * with sound mixed earlier, so tests render and discard the latency, and often a fade, before they
 * measure. Constant-level clips make the expected peaks plain arithmetic.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

constexpr int outputRate = 48000;  // the headless device's rate
// The twelfth root of two, the frequency ratio of one equal-tempered semitone: twelve such steps
// double the frequency.
constexpr float semitoneUp = 1.0594631f;

std::vector<float> Constant(std::size_t samples, float value) { return std::vector<float>(samples, value); }

// The phase starts at zero, so the first sample is exactly 0. The sample count is cut to a whole
// number: 0.5 s at 44100 Hz gives 22050.
std::vector<float> Sine(float hz, float seconds, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
    }
    return samples;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// A headless engine whose mixer has "Master/FX" and "MasterVol" on Master,
// as the game sets it up; the test pulls the mix the way a device would.
class AudioSourceTest : public ::testing::Test {
protected:
    // The parameter sits on the master group, so it also scales whatever reaches master through
    // fx. The members below are initialised before this body runs, which is why audio can be used
    // here.
    AudioSourceTest() { audio.mixer().ExposeVolume("MasterVol", audio.mixer().master()); }

    // Tests keep the returned reference while they add further clips, and sources hold its
    // address, so a clip must stay in place once it is added.
    const AudioClip& AddClip(std::string name, const std::vector<float>& samples, int channels = 1,
                             int rate = outputRate) {
        return audio.clips().Add(AudioClip::FromFloat(std::move(name), rate, channels, samples));
    }

    // The scene owns the source; the reference is good until its object is destroyed. The caller
    // still has to call Play.
    AudioSource& MakeSource(std::string name, const AudioClip& clip, bool loop = false) {
        auto& source = headless.scene().Create(std::move(name)).AddComponent<AudioSource>();
        source.clip = &clip;
        source.loop = loop;
        source.output = &fx;
        return source;
    }

    // Interleaved stereo.
    std::vector<float> Render(std::size_t frames) {
        // Left samples are at 2 * frame and right ones at 2 * frame + 1. Successive calls continue
        // where the last one ended, so a call whose result is dropped skips ahead in the mix.
        std::vector<float> out(frames * 2);
        audio.stream().Render(out);
        return out;
    }

    // The order of these members matters: audio refers into headless, and fx and late are both
    // obtained through audio.
    HeadlessEngine headless;
    AudioService& audio = headless.engine().audio();
    AudioMixerGroup& fx = audio.mixer().AddGroup(audio.mixer().master(), "FX");
    // The mix leaves the limiter this many frames after it was made.
    const std::size_t late = audio.stream().latencyFrames();
};

}  // namespace

TEST_F(AudioSourceTest, MasterVolAtMinus80SilencesTheMixAndClearingItRestoresIt) {
    AudioSource& source = MakeSource("beeper", AddClip("level", Constant(4800, 0.5f)), /*loop=*/true);
    source.volume = 0.8f;
    source.Play();
    headless.RunFrame();
    // 0.5 in the clip times volume 0.8 is 0.4. The buffer may begin with silence from the latency;
    // a peak needs just one frame at full level.
    EXPECT_NEAR(Peak(Render(480)), 0.4f, 1e-5f);

    audio.mixer().SetParameter("MasterVol", -80.0f);
    headless.RunFrame();
    Render(480);  // the change ramps over one buffer
    Render(late);
    // Exactly zero, not merely quiet: -80 dB as a plain factor is 0.0001 and would leave 0.00004.
    // The bottom of the range therefore counts as silence.
    EXPECT_EQ(Peak(Render(480)), 0.0f);

    // The play is recorded with the group volume in force at this call. Clearing the parameter
    // first would record 1 instead of the 0 expected at the end.
    source.Play();
    audio.mixer().ClearParameter("MasterVol");
    headless.RunFrame();
    Render(480 + late);
    EXPECT_NEAR(Peak(Render(480)), 0.4f, 1e-5f);

    const auto& plays = headless.audioRecorder().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].source, "beeper");
    EXPECT_EQ(plays[0].clip, "level");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(plays[0].pitch, 1.0f);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].group, "Master/FX");
    EXPECT_FLOAT_EQ(plays[0].groupVolume, 1.0f);
    EXPECT_EQ(plays[1].groupVolume, 0.0f) << "played while MasterVol was at -80 dB";
}

// Pitch is checked three ways: by how long the sound lasts in the mix, by its measured frequency,
// and by how many game frames IsPlaying stays true.
TEST_F(AudioSourceTest, PitchResamplesTheClipToAShorterOrLongerHigherOrLowerSound) {
    struct Case {
        const char* name;
        int clipRate;
        float pitch;
    };
    const Case cases[] = {
        {"unpitched", 48000, 1.0f},     {"one semitone up", 48000, semitoneUp},
        {"one semitone down", 48000, 1.0f / semitoneUp}, {"an octave up", 48000, 2.0f},
        {"44.1 kHz clip", 44100, 1.0f},
    };
    constexpr float clipSeconds = 0.5f;
    constexpr float clipHz = 440.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip& clip = AddClip(c.name, Sine(clipHz, clipSeconds, c.clipRate), 1, c.clipRate);
        AudioSource& source = MakeSource(c.name, clip);
        source.pitch = c.pitch;
        source.Play();
        headless.RunFrame();
        // 1.25 s, well past the longest case: a semitone down stretches 0.5 s to about 0.53 s.
        // Nothing of one case is left to sound in the next.
        const std::vector<float> out = Render(60000);

        // Ends up as one past the last frame that is not silent. Silence at the front is counted
        // too, hence the latency in the expected length: an octave up gives 0.5 * 48000 / 2 =
        // 12000 frames plus late. The tolerance of 2 allows for sine samples at the ends that are
        // zero themselves.
        std::size_t sounding = 0;
        for (std::size_t frame = 0; frame < out.size() / 2; ++frame) {
            if (out[2 * frame] != 0.0f) sounding = frame + 1;
        }
        EXPECT_NEAR(static_cast<double>(sounding), clipSeconds * outputRate / c.pitch + late, 2.0);
        // Frequency from the first to the last upward zero crossing.
        std::size_t first = 0, last = 0;
        int rises = 0;
        for (std::size_t frame = 1; frame < sounding; ++frame) {
            // A rise is a negative sample followed by one at or above zero; any other pair is
            // skipped.
            if (out[2 * frame - 2] >= 0.0f || out[2 * frame] < 0.0f) continue;
            if (rises++ == 0) first = frame;
            last = frame;
        }
        // Between the first and last of n rises lie n - 1 whole periods. The 0.2% tolerance is far
        // finer than a semitone (about 6%), and a 44.1 kHz clip stepped through without rate
        // conversion would measure about 479 Hz instead of 440.
        const double hz = (rises - 1) / (static_cast<double>(last - first) / outputRate);
        EXPECT_NEAR(hz, clipHz * c.pitch, clipHz * c.pitch * 0.002);

        // Starts at 1 because one frame has already run since Play. At 60 frames a second the
        // unpitched clip takes 30 frames and the octave up 15. The bound of 100 keeps a source
        // that never ends from hanging the test.
        int frames = 1;
        while (source.IsPlaying() && frames < 100) {
            headless.RunFrame();
            ++frames;
        }
        EXPECT_NEAR(frames, std::ceil(clipSeconds / c.pitch * 60.0f), 1.0) << "the game sees it end when it is heard to";
    }
}

TEST_F(AudioSourceTest, SourcePlayedAgainIsCutOffAndStartsFromTheBeginning) {
    // A rising ramp makes the value tell the position in the clip, so a play that resumed midway
    // would show up as wrong samples.
    std::vector<float> ramp(48000);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.9f * static_cast<float>(i) / 48000.0f;
    AudioSource& source = MakeSource("pooled", AddClip("ramp", ramp));
    source.Play();
    headless.RunFrame();
    Render(4800);

    source.Play();
    headless.RunFrame();
    const std::vector<float> out = Render(960);
    // The cut-off sound fades out within 5 ms (240 frames); after that only
    // the new play is heard, from the clip's first sample on.
    EXPECT_GT(out[2 * late], 0.05f) << "the cut-off sound fades rather than clicks";
    for (std::size_t frame = 240 + late; frame < 960; ++frame)
        ASSERT_NEAR(out[2 * frame], ramp[frame - late], 1e-6f) << frame;
    EXPECT_EQ(headless.audioRecorder().plays().size(), 2u);
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingPastTheEndOfItsClipAndAPlainOneStops) {
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "single");
        AudioSource& source = MakeSource("s", AddClip(loop ? "a" : "b", Constant(2400, 0.5f)), loop);  // 0.05 s
        source.Play();
        headless.RunFrames(9);  // 0.15 s
        EXPECT_EQ(source.IsPlaying(), loop);
        // The same 0.15 s in audio time, since running frames does not pull the mix. The single
        // play's 2400 frames are over by then.
        Render(7200);
        EXPECT_EQ(Peak(Render(480)), loop ? 0.5f : 0.0f);
        // Without this the looping source would still sound in the second pass, where silence is
        // expected. Its fade is swallowed by that pass's long render.
        source.Stop();
        headless.RunFrame();
    }
}

TEST_F(AudioSourceTest, StopSilencesTheSourceAtTheEndOfTheFrame) {
    AudioSource& source = MakeSource("s", AddClip("hum", Constant(4800, 0.5f)), /*loop=*/true);
    source.Play();
    headless.RunFrame();
    EXPECT_EQ(Peak(Render(480)), 0.5f);

    source.Stop();
    // The game sees the stop at once, before a frame has run; the sound follows after the frame
    // and a short fade.
    EXPECT_FALSE(source.IsPlaying());
    headless.RunFrame();
    Render(240 + late);  // the fade
    EXPECT_EQ(Peak(Render(480)), 0.0f);
}

// Fills the mix to its limit of 64 sources, sees one more refused, then frees a place by
// destroying a source.
TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAndGivesUpItsPlaceInTheMix) {
    const AudioClip& hum = AddClip("hum", Constant(4800, 0.5f));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 64; ++i) {
        sources.push_back(&MakeSource("s" + std::to_string(i), hum, /*loop=*/true));
        // Quiet enough that 64 sources add up to 64 * 0.5 * 0.01 = 0.32, so the sum stays well
        // under full level and one missing source is a measurable 0.005.
        sources.back()->volume = 0.01f;
        sources.back()->Play();
    }
    headless.RunFrame();
    // Plays of one clip in one frame start spread out: wait for the last.
    const auto spreadFrames = static_cast<std::size_t>(
        AudioService::sameClipSpreadSeconds * (AudioService::sameClipSpreadSteps - 1) * outputRate);
    Render(late + spreadFrames);
    EXPECT_NEAR(Peak(Render(480)), 64 * 0.005f, 1e-4f);
    AudioSource& extra = MakeSource("extra", hum, /*loop=*/true);
    extra.Play();
    // The limit is applied in Play itself, not when the frame ends, and the refusal is logged with
    // the source's name.
    EXPECT_FALSE(extra.IsPlaying());
    EXPECT_TRUE(headless.log().Contains("audio: 64 sources are in the mix already; 'extra' stays silent"));

    headless.scene().Destroy(sources[0]->object());
    headless.RunFrame();
    // Skips the destroyed source's fade and the latency, so that the peak holds the 63 sources
    // left.
    Render(240 + late);
    EXPECT_NEAR(Peak(Render(480)), 63 * 0.005f, 1e-4f) << "the destroyed source is not heard";

    extra.Play();
    headless.RunFrame();
    EXPECT_TRUE(extra.IsPlaying());
    // The 63 quiet sources give 0.315 and the extra one, at full volume, adds 0.5. As the only
    // play of the clip in its frame it starts undelayed.
    EXPECT_NEAR(Peak(Render(480)), 63 * 0.005f + 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, PlayWithoutAClipStopsTheSourceAndSaysSo) {
    AudioSource& source = MakeSource("s", AddClip("hum", Constant(4800, 0.5f)), /*loop=*/true);
    source.Play();
    // The first play is still waiting for its frame. The second Play must cancel it, or the hum
    // would be heard below.
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(headless.log().Contains("audio: source 's' has no clip; nothing plays"));
    headless.RunFrame();
    EXPECT_EQ(Peak(Render(480)), 0.0f);
}

TEST_F(AudioSourceTest, MonoPlaysOnBothSidesAndStereoKeepsItsSides) {
    MakeSource("mono", AddClip("mono", Constant(480, 0.5f)), true).Play();
    headless.RunFrame();
    Render(late);
    std::vector<float> out = Render(4);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], 0.5f);
    // The mono source loops, so it would go on sounding under the stereo one and spoil the exact
    // levels.
    headless.scene().Destroy(*headless.scene().Find("mono"));
    headless.RunFrame();
    Render(240 + late);  // the fade

    std::vector<float> stereo;
    // The sides differ in both sign and size, so swapping them or mixing them down to one (0.125)
    // would be noticed.
    for (int frame = 0; frame < 480; ++frame) stereo.insert(stereo.end(), {0.5f, -0.25f});
    MakeSource("stereo", AddClip("stereo", stereo, 2), true).Play();
    headless.RunFrame();
    Render(240 + late);
    out = Render(4);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], -0.25f);
}

TEST_F(AudioSourceTest, PitchAndVolumeOutOfRangeAreTakenAtTheNearerEnd) {
    struct Case {
        float pitch;
        float volume;
        float playedPitch;
        float playedVolume;
    };
    // Pitch is limited to 1/16 to 16 and volume to 0 to 1. NaN has no nearer end, as it compares
    // false with everything: its pitch becomes 1 and its volume 0.
    const Case cases[] = {
        {-1.0f, 2.0f, 1.0f / 16.0f, 1.0f},
        {0.0f, -1.0f, 1.0f / 16.0f, 0.0f},
        {1000.0f, 0.5f, 16.0f, 0.5f},
        {std::nanf(""), std::nanf(""), 1.0f, 0.0f},
    };
    // 48 samples last 768 frames even at the slowest pitch of 1/16, so a play is over within the
    // 4800 rendered below.
    const AudioClip& clip = AddClip("short", Constant(48, 0.5f));
    for (const Case& c : cases) {
        AudioSource& source = MakeSource("s", clip);
        source.pitch = c.pitch;
        source.volume = c.volume;
        source.Play();
        headless.RunFrame();
        Render(4800);  // a negative or NaN step would read outside the clip
        EXPECT_FLOAT_EQ(headless.audioRecorder().plays().back().pitch, c.playedPitch) << c.pitch;
        EXPECT_FLOAT_EQ(headless.audioRecorder().plays().back().volume, c.playedVolume) << c.volume;
    }
}

TEST_F(AudioSourceTest, PlaysOfOneClipInTheSameFrameStartAFewMillisecondsApart) {
    const AudioClip& tick = AddClip("tick-like", Constant(4800, 0.1f));
    const AudioClip& other = AddClip("other", Constant(4800, 0.05f));
    for (int i = 0; i < 3; ++i) MakeSource("tick " + std::to_string(i), tick).Play();
    MakeSource("other", other).Play();
    headless.RunFrame();

    // A live reference, not a copy: the play made at the end of the test shows up in it as well.
    const auto& plays = headless.audioRecorder().plays();
    ASSERT_EQ(plays.size(), 4u);
    const float spread = AudioService::sameClipSpreadSeconds;
    // The delay counts earlier plays of the same clip in the frame, so the other clip starts at 0
    // although three ticks came before it.
    const float expected[] = {0.0f, spread, 2.0f * spread, 0.0f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(plays[i].startDelaySeconds, expected[i]) << plays[i].source;

    // Heard as the recorder says: each tick joins the mix at its own offset.
    const std::size_t late = audio.stream().latencyFrames();
    // Rounded, because the float product can come out just under a whole number of frames and
    // truncation would then lose one.
    const auto spreadFrames = static_cast<std::size_t>(std::lround(spread * outputRate));
    const std::vector<float> out = Render(late + 3 * spreadFrames);
    struct Moment {
        std::size_t frame;
        float level;
    };
    // Levels are 0.05 from the other clip plus 0.1 for each tick that has joined. Checking the
    // frame just before a join and the join itself pins the offset to a single frame.
    const Moment moments[] = {{late, 0.15f},
                              {late + spreadFrames - 1, 0.15f},
                              {late + spreadFrames, 0.25f},
                              {late + 2 * spreadFrames - 1, 0.25f},
                              {late + 2 * spreadFrames, 0.35f}};
    for (const Moment& moment : moments) EXPECT_NEAR(out[2 * moment.frame], moment.level, 1e-6f) << moment.frame;

    MakeSource("next frame", tick).Play();
    EXPECT_FLOAT_EQ(plays.back().startDelaySeconds, 0.0f) << "a new frame starts a new spread";
}
