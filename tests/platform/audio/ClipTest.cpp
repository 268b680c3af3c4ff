/*
 * Checks the clips the game can play: how the built-in ones sound, when a clip's samples are made
 * and what the clip library accepts. Mono and Fingerprint reduce a clip to numbers that Likeness
 * can compare, which lets a test say that two sounds are too close. Other tests measure loudness
 * and fading directly on the samples, or count how often a clip's maker runs with a sounding
 * device and with the recording one. Stereo samples are interleaved throughout, left before right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/detail/BuiltInClips.h"
#include "platform/audio/detail/ClipSynth.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

// Left and right averaged.
std::vector<float> Mono(const AudioClip& clip) {
    // One value per frame, not per sample, so lengths and times taken from the result need only
    // the sample rate.
    std::vector<float> mono(clip.frameCount());
    const auto samples = clip.samples();
    for (std::size_t frame = 0; frame < mono.size(); ++frame) {
        mono[frame] = clip.channels() == 1 ? samples[frame] : 0.5f * (samples[2 * frame] + samples[2 * frame + 1]);
    }
    return mono;
}

// What the ear tells sounds apart by, coarsely: energy in 24 bands from
// 60 Hz to 12 kHz (log spaced), and the loudness over 24 slices of 25 ms;
// each part scaled to unit length.
using Print = std::array<double, 48>;

// The first 24 entries hold the spectrum and the last 24 the loudness curve. No entry is negative,
// which keeps Likeness at 0 or above. The clip needs some sound in it, since each part is divided
// by its own length.
Print Fingerprint(const AudioClip& clip) {
    const std::vector<float> mono = Mono(clip);
    Print print{};
    for (int band = 0; band < 24; ++band) {
        // Equal steps in pitch: band 0 is 60 Hz and band 23 is 60 times 200, which is 12000 Hz.
        const double hz = 60.0 * std::pow(200.0, band / 23.0);
        // Goertzel: the power of one frequency over the whole clip.
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / clip.sampleRate());
        double previous = 0.0, older = 0.0;
        for (float sample : mono) {
            const double next = sample + coefficient * previous - older;
            older = previous;
            previous = next;
        }
        // Rounding can push the power of a nearly absent frequency slightly below zero, and its
        // square root would then be NaN and spoil the whole print.
        print[band] = std::sqrt(std::max(0.0, previous * previous + older * older - coefficient * previous * older));
    }
    // At 48 kHz a slice is 1200 frames, so the 24 slices cover the first 0.6 s; the loudness of
    // anything later is not compared.
    const std::size_t slice = static_cast<std::size_t>(clip.sampleRate() / 40);
    for (std::size_t i = 0; i < 24; ++i) {
        double energy = 0.0;
        // The upper bound stops at the end of a short clip, which leaves its remaining slices at
        // 0.
        for (std::size_t frame = i * slice; frame < std::min(mono.size(), (i + 1) * slice); ++frame) {
            energy += mono[frame] * mono[frame];
        }
        print[24 + i] = std::sqrt(energy);
    }
    // The two parts are scaled apart so that they weigh the same and a clip's overall volume drops
    // out.
    for (std::size_t part : {0u, 24u}) {
        double length = 0.0;
        for (std::size_t i = part; i < part + 24; ++i) length += print[i] * print[i];
        for (std::size_t i = part; i < part + 24; ++i) print[i] /= std::sqrt(length);
    }
    return print;
}

// 1 for the same spectrum and loudness curve, 0 for nothing in common.
double Likeness(const Print& a, const Print& b) {
    double dot = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) dot += a[i] * b[i];
    // Each part adds at most 1 to the sum, hence the division by 2. Two clips with the same
    // spectrum but no loud slice in common score 0.5.
    return dot / 2.0;
}

}  // namespace

TEST(BuiltInClips, EachStartsAndEndsInSilenceAndPeaksBelowFullScale) {
    HeadlessEngine headless;
    for (std::string_view name : BuiltInClipNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClip* clip = headless.engine().audio().clips().Find(name);
        ASSERT_NE(clip, nullptr);
        const auto samples = clip->samples();
        float peak = 0.0f;
        for (float sample : samples) peak = std::max(peak, std::abs(sample));
        EXPECT_GT(peak, 0.4f);
        EXPECT_LE(peak, 0.9f) << "room for a few sounds at once";
        EXPECT_LT(std::abs(samples.front()), 1e-3f) << "a sound that starts loud clicks";
        EXPECT_LT(std::abs(samples.back()), 1e-3f) << "a sound that stops loud clicks";
        EXPECT_GT(clip->lengthSeconds(), 0.02);
        EXPECT_LT(clip->lengthSeconds(), 2.0);
        // Loud enough to be heard over its loudest 20 ms, not a faint click.
        const std::size_t window = static_cast<std::size_t>(clip->sampleRate() / 50) * clip->channels();
        double loudest = 0.0;
        // Windows overlap by half, so a burst that falls across the edge of one is caught better
        // by the next.
        for (std::size_t start = 0; start + window <= samples.size(); start += window / 2) {
            double energy = 0.0;
            for (std::size_t i = start; i < start + window; ++i) energy += samples[i] * samples[i];
            loudest = std::max(loudest, std::sqrt(energy / static_cast<double>(window)));
        }
        EXPECT_GT(loudest, 0.05);
    }
}

TEST(BuiltInClips, EachRingsOnInARoomRatherThanStoppingDead) {
    // Even the shortest sound stays above -60 dB of its peak for 90 ms: a
    // dry tick or click dies in a few milliseconds and sounds like a fault.
    HeadlessEngine headless;
    for (std::string_view name : BuiltInClipNames()) {
        SCOPED_TRACE(std::string(name));
        const AudioClip& clip = *headless.engine().audio().clips().Find(name);
        const std::vector<float> mono = Mono(clip);
        float peak = 0.0f;
        for (float sample : mono) peak = std::max(peak, std::abs(sample));
        std::size_t first = mono.size(), last = 0;
        for (std::size_t i = 0; i < mono.size(); ++i) {
            // The threshold is a thousandth of the clip's own peak, which is -60 dB, so quiet and
            // loud clips are held to the same rule.
            if (std::abs(mono[i]) < 1e-3f * peak) continue;
            first = std::min(first, i);
            last = i;
        }
        // Measured from the first to the last sample above the threshold; silent gaps between them
        // do not shorten it, while silence padded on at the end does not help.
        EXPECT_GE(static_cast<double>(last - first) / clip.sampleRate(), 0.09);
    }
}

TEST(ClipSynth, NoiseAndRoomGiveTheSameSamplesEveryTime) {
    // Seeded noise: the sim and the tests hear the same sound in every run.
    const auto make = [] {
        // A new synth each time, so the second clip cannot owe its likeness to anything left over
        // from the first.
        ClipSynth synth(0.3f, 48000, 2);
        synth.AddNoise({0.0f, 1.0f, 0.001f, 0.02f}, ClipSynth::Glide{500.0f, 4000.0f, 0.1f}, 1.0f, 0.3f);
        synth.AddRoom(ClipSynth::Room{0.3f, 0.4f, 0.3f});
        return synth.Finish("noise", 0.5f);
    };
    const AudioClip first = make();
    const AudioClip second = make();
    ASSERT_EQ(first.samples().size(), second.samples().size());
    // Exact equality, without tolerance: the same steps from the same seed must give the same
    // bits.
    EXPECT_TRUE(std::equal(first.samples().begin(), first.samples().end(), second.samples().begin()));
    const auto samples = first.samples();
    double sideDifference = 0.0;
    // Sums the distance between left and right over all frames. A room that fed both sides the
    // same echo would leave it at 0.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) sideDifference += std::abs(samples[i] - samples[i + 1]);
    EXPECT_GT(sideDifference, 1.0) << "the room echoes the two sides apart";
}

namespace {

// A device that makes sound: it pulls the mix on a thread of its own.
class SoundingDevice : public AudioDevice {
public:
    int sampleRate() const override { return 48000; }
    // Nothing to record; the tests using this device look only at how often the clip was made.
    void OnPlay(const AudioPlay&) override {}
};

}  // namespace

TEST(AudioClip, AClipMadeOnFirstUseIsMadeOnceByItsFirstPlayNotWhenFound) {
    HeadlessEngine headless;
    SoundingDevice device;
    // Attached before the first play, because having a device that pulls the mix is what makes
    // Play prepare the samples at once.
    headless.engine().audio().AttachDevice(device);
    int made = 0;
    const AudioClip& clip = headless.engine().audio().clips().Add(
        AudioClip::MadeOnFirstUse("later", 48000, 1, 480, [&made] {
            ++made;
            return std::vector<float>(480, 0.25f);
        }));
    // The same address, not a copy: the library owns the clip and the reference stays good for the
    // source below.
    EXPECT_EQ(headless.engine().audio().clips().Find("later"), &clip);
    EXPECT_EQ(clip.frameCount(), 480u);
    EXPECT_EQ(made, 0) << "finding it and asking its length make nothing";

    auto& source = headless.scene().Create("s").AddComponent<AudioSource>();
    source.clip = &clip;
    source.Play();
    EXPECT_EQ(made, 1) << "made on the game thread as the play begins";
    source.Play();
    // Playing again and mixing a frame must both use the samples already made.
    headless.RunFrame();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip.samples()[479], 0.25f);
    // The device is declared after the engine and so is destroyed first; it has to be detached
    // before the engine is left with a device that is gone.
    headless.engine().audio().DetachDevice(device);
}

TEST(AudioClip, AClipPlayedToARecorderIsMadeOnlyWhenItsSamplesAreRead) {
    HeadlessEngine headless;  // its device records the plays and pulls no mix
    int made = 0;
    const AudioClip& clip = headless.engine().audio().clips().Add(
        AudioClip::MadeOnFirstUse("unheard", 48000, 1, 480, [&made] {
            ++made;
            return std::vector<float>(480, 0.25f);
        }));
    auto& source = headless.scene().Create("s").AddComponent<AudioSource>();
    source.clip = &clip;
    source.Play();
    headless.RunFrame();
    EXPECT_EQ(made, 0) << "a run nobody listens to makes no clip";
    ASSERT_EQ(headless.audioRecorder().plays().size(), 1u);
    // The play is still recorded by name, so a test can check which sounds were played without
    // paying for their samples.
    EXPECT_EQ(headless.audioRecorder().plays().back().clip, "unheard");
    // Reading the samples is what runs the maker here, since no mix has asked for them.
    EXPECT_EQ(clip.samples()[0], 0.25f);
    EXPECT_EQ(made, 1);
}

// Prints are taken once per clip and each pair is compared once. A new built-in clip has to stay
// below a likeness of 0.8 with each of the others, so one that merely changes the volume of an
// existing clip fails.
TEST(BuiltInClips, NoTwoSoundAlike) {
    HeadlessEngine headless;
    const auto names = BuiltInClipNames();
    std::vector<Print> prints;
    for (std::string_view name : names) prints.push_back(Fingerprint(*headless.engine().audio().clips().Find(name)));
    for (std::size_t a = 0; a < prints.size(); ++a) {
        for (std::size_t b = a + 1; b < prints.size(); ++b) {
            EXPECT_LT(Likeness(prints[a], prints[b]), 0.8) << names[a] << " and " << names[b];
        }
    }
}

TEST(AudioClip, MalformedSamplesAreRefusedNamingTheClip) {
    // Three silent samples are valid for a mono clip, so in the cases using them the rate or the
    // channel count alone is at fault. For two channels they make one and a half frames.
    const std::vector<float> three(3, 0.0f);
    struct Case {
        const char* what;
        int rate;
        int channels;
        std::vector<float> samples;
    };
    const Case cases[] = {
        {"rate", 1000, 1, three},
        {"channels", 48000, 3, three},
        {"no samples", 48000, 1, {}},
        {"half a stereo frame", 48000, 2, three},
        {"not a number", 44100, 1, {0.0f, std::nanf(""), 0.0f}},
        {"infinite", 44100, 1, {0.0f, INFINITY}},
    };
    for (const Case& c : cases) {
        try {
            AudioClip::FromFloat("bad", c.rate, c.channels, c.samples);
            // Reached only if nothing was thrown. The try block is written out because the message
            // is checked too: it must name the clip so that a bad sound can be found.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("audio clip 'bad'"), std::string::npos) << error.what();
        }
    }
}

TEST(AudioClip, Int16SamplesBecomeFloatsOfTheSameLevel) {
    // Dividing by 32768 maps the lowest value to exactly -1, while the highest, 32767, stays just
    // under 1. Six samples in two channels make three frames.
    const std::int16_t samples[] = {-32768, 0, 16384, 32767, -16384, 8192};
    const AudioClip clip = AudioClip::FromInt16("pcm", 44100, 2, samples);
    EXPECT_EQ(clip.frameCount(), 3u);
    const float expected[] = {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f, -0.5f, 0.25f};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(clip.samples()[i], expected[i]);
}

TEST(AudioClipLibrary, ANameTakenKeepsItsFirstClipBuiltInNamesIncluded) {
    HeadlessEngine headless;
    AudioClipLibrary& clips = headless.engine().audio().clips();
    const float one[] = {1.0f};
    const float two[] = {1.0f, 1.0f};
    for (const char* name : {"mine", "click"}) {
        SCOPED_TRACE(name);
        // Adds "mine" on the first pass but leaves "click" alone, which the engine already
        // provides; from here on both names are taken.
        if (!clips.Find(name)) clips.Add(AudioClip::FromFloat(name, 48000, 1, one));
        const AudioClip* first = clips.Find(name);
        // The second clip is two frames long, so its length would give it away if it had replaced
        // the first. The caller gets back the clip that was kept, not the one it passed in.
        const AudioClip& kept = clips.Add(AudioClip::FromFloat(name, 48000, 1, two));
        EXPECT_EQ(&kept, first) << "a source or the device may be playing the first";
        EXPECT_EQ(clips.Find(name), first);
        EXPECT_NE(first->frameCount(), 2u);
    }
    EXPECT_TRUE(headless.log().Contains("audio: a clip named 'mine' exists already; kept the first"));
    EXPECT_TRUE(headless.log().Contains("audio: 'click' is a built-in clip; kept it"));
    EXPECT_EQ(clips.Find("nothing"), nullptr);
}
