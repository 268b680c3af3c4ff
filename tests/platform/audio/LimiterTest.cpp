/*
 * Feeds the limiter and the voice mixer signals far above full scale and checks that what comes
 * out stays under the ceiling. Process works in place on interleaved stereo and carries its delay
 * and gain from one call to the next, so the tests look at its output a fixed number of frames
 * late. Quiet signals must come through bit for bit, and the gain must return to one after a loud
 * moment. The last test checks the same ceiling at the end of a full mix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/detail/Limiter.h"
#include "platform/audio/detail/VoiceMixer.h"

namespace {

constexpr int kLimiterRate = 48000;

float LoudestOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Deterministic noise in [-1, 1].
float NoiseAt(std::uint32_t& state) {
    // The unsigned product wraps, which is well defined. Dropping the low 8 bits leaves 24, which
    // a float holds exactly; divided by 2 to the 23rd they lie in [0, 2), so the result stops just
    // short of 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

}  // namespace

TEST(Limiter, NoSignalHoweverLoudOrSuddenLeavesAboveTheCeiling) {
    struct Case {
        const char* name;
        float (*sample)(std::size_t frame, std::uint32_t& noise);
    };
    const Case cases[] = {
        {"a sudden step to 8 times full scale",
         [](std::size_t frame, std::uint32_t&) { return frame < 1000 ? 0.0f : 8.0f; }},
        {"lone single-sample spikes in silence",
         [](std::size_t frame, std::uint32_t&) { return frame % 997 == 0 ? -30.0f : 0.0f; }},
        {"a loud low sine",
         [](std::size_t frame, std::uint32_t&) {
             const float seconds = static_cast<float>(frame) / kLimiterRate;
             return 3.0f * std::sin(2.0f * std::numbers::pi_v<float> * 60.0f * seconds);
         }},
        {"noise bursts that come and go",
         [](std::size_t frame, std::uint32_t& noise) {
             // 700 loud frames, then 1400 quiet ones, so the gain has to fall and recover again
             // and again.
             return (frame / 700) % 3 == 0 ? 20.0f * NoiseAt(noise) : 0.2f * NoiseAt(noise);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One limiter serves all the blocks of a case, and frame runs on across them. The step at
        // frame 1000 thus falls inside the fourth block, which covers frames 518 to 1541.
        Limiter limiter(kLimiterRate);
        std::uint32_t noise = 7;
        std::size_t frame = 0;
        float peak = 0.0f;
        // Odd block sizes, as devices ask for them.
        for (std::size_t block : {1u, 37u, 480u, 1024u, 4096u, 333u}) {
            std::vector<float> stereo(2 * block);
            for (std::size_t i = 0; i < block; ++i, ++frame) {
                stereo[2 * i] = c.sample(frame, noise);
                // The right side is quieter and inverted, so the left one decides how far the gain
                // must fall.
                stereo[2 * i + 1] = -0.5f * stereo[2 * i];
            }
            limiter.Process(stereo);
            peak = std::max(peak, LoudestOf(stereo));
        }
        // The small factor allows for float rounding only.
        EXPECT_LE(peak, Limiter::ceiling * 1.00001f);
        EXPECT_GT(peak, 0.5f * Limiter::ceiling) << "it limits, it does not silence";
    }
}

TEST(Limiter, AMixBelowTheCeilingPassesUnchangedOnlyLate) {
    Limiter limiter(kLimiterRate);
    std::vector<float> stereo(2 * 4800);
    for (std::size_t i = 0; i < stereo.size(); ++i) {
        stereo[i] = 0.85f * std::sin(static_cast<float>(i) * 0.01f);
    }
    const std::vector<float> dry = stereo;
    limiter.Process(stereo);
    const std::size_t late = limiter.lookaheadFrames();
    EXPECT_EQ(late, 72u) << "1.5 ms at 48 kHz";
    // The first 72 frames, 144 values, are what the empty delay puts out before the input arrives.
    for (std::size_t i = 0; i < 2 * late; ++i) ASSERT_EQ(stereo[i], 0.0f) << i;
    for (std::size_t i = 2 * late; i < stereo.size(); ++i) ASSERT_EQ(stereo[i], dry[i - 2 * late]) << i;
}

TEST(Limiter, AfterALoudMomentTheGainComesBackToOne) {
    Limiter limiter(kLimiterRate);
    std::vector<float> stereo(2 * 48000, 0.5f);
    // Samples 2000 to 2099 are both channels of 50 frames, from frame 1000 on.
    for (std::size_t i = 2000; i < 2100; ++i) stereo[i] = 4.0f;
    limiter.Process(stereo);
    // The delay moves the first quiet sample after the burst to this index. Its input was 0.5, so
    // a lower value shows that the gain has not yet recovered.
    EXPECT_LT(stereo[2100 + 2 * limiter.lookaheadFrames()], 0.5f) << "held down just after";
    // An exact comparison, so the gain has to reach one and not merely come near it.
    EXPECT_EQ(stereo.back(), 0.5f) << "a second later the quiet mix passes unchanged again";
}

TEST(VoiceMixer, SixtyFourFullScaleVoicesAtOnceStayBelowFullScale) {
    std::vector<float> square(4800);
    // 40 samples up and 40 down, a full-scale square wave of 600 Hz.
    for (std::size_t i = 0; i < square.size(); ++i) square[i] = (i / 40) % 2 == 0 ? 1.0f : -1.0f;
    const AudioClip clip = AudioClip::FromFloat("square", kLimiterRate, 1, square);
    MixState state;
    for (std::size_t i = 0; i < state.voices.size(); ++i) {
        // The clip is held by pointer and has to outlive the mixing below. The varying factor runs
        // from 1.00 to 1.63, so the voices differ from one another.
        state.voices[i] = VoiceState{&clip, i + 1, 1.0f, 1.0f + 0.01f * static_cast<float>(i), 0.0f, true, true};
    }
    VoiceMixer mixer(kLimiterRate);
    mixer.Apply(state);
    std::vector<float> out(2 * 480);
    float peak = 0.0f;
    // 100 blocks of 480 frames make one second of sound.
    for (int block = 0; block < 100; ++block) {
        mixer.Render(out);
        peak = std::max(peak, LoudestOf(out));
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_LE(peak, Limiter::ceiling * 1.00001f);
    // Keeps the test from passing on a mix that is nearly silent.
    EXPECT_GT(peak, 0.8f);
}
