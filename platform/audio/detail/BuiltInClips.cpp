#include "platform/audio/detail/BuiltInClips.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/detail/ClipSynth.h"

namespace {

using Envelope = ClipSynth::Envelope;
using Glide = ClipSynth::Glide;
using Room = ClipSynth::Room;

constexpr int kRate = 48000;

// Hz of the notes used below (equal temperament, A4 = 440 Hz).
constexpr float A3 = 220.0f, D4 = 293.66f, C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, C6 = 1046.50f,
                E6 = 1318.51f, G6 = 1567.98f, B6 = 1975.53f, C7 = 2093.00f, E7 = 2637.02f, G7 = 3135.96f,
                C8 = 4186.01f;

// One partial of a struck or plucked body: its frequency as a multiple of
// the fundamental, its share of the loudness and how fast it dies.
struct Partial {
    float ratio;
    float amplitude;
    float decay;
};

// Adds one tone per partial, all with the same start, attack and pan. For E6 at amplitude 0.8, the
// bell partial {2.76, 0.28, 0.22} becomes a tone of about 3639 Hz at 0.224 that loses a factor e
// every 0.22 s.
void Strike(ClipSynth& synth, float start, float hz, float amplitude, float attack, std::span<const Partial> partials,
            float pan = 0.0f) {
    for (const Partial& partial : partials) {
        synth.AddTone({start, amplitude * partial.amplitude, attack, partial.decay}, hz * partial.ratio, pan);
    }
}

// A thin metal disc: inharmonic partials, the lowest two a hair apart so
// that they beat, which is what makes a coin shimmer rather than beep.
constexpr std::array<Partial, 7> kCoinMetal{{{1.0f, 1.0f, 0.16f},
                                             {1.006f, 0.5f, 0.15f},
                                             {1.59f, 0.7f, 0.11f},
                                             {2.14f, 0.55f, 0.08f},
                                             {2.65f, 0.35f, 0.06f},
                                             {3.42f, 0.25f, 0.04f},
                                             {4.17f, 0.15f, 0.03f}}};

// A small bell: a strong fundamental, an octave and the bell's minor-third
// and fifth-ish inharmonic partials.
constexpr std::array<Partial, 6> kBell{{{1.0f, 1.0f, 0.55f},
                                        {1.003f, 0.4f, 0.5f},
                                        {2.0f, 0.3f, 0.3f},
                                        {2.76f, 0.28f, 0.22f},
                                        {4.07f, 0.12f, 0.12f},
                                        {5.4f, 0.08f, 0.08f}}};

void Click(ClipSynth& synth) {
    // A soft button pop: a falling blip over a little body, a breath of noise on top.
    synth.AddGlidingTone({0.0f, 1.0f, 0.0008f, 0.02f}, Glide{1400.0f, 600.0f, 0.03f});
    synth.AddTone({0.0f, 0.35f, 0.001f, 0.02f}, 300.0f);
    synth.AddTone({0.0f, 0.25f, 0.0005f, 0.006f}, 2800.0f);
    synth.AddNoise({0.0f, 0.5f, 0.0003f, 0.003f}, Glide{4500.0f, 4500.0f, 0.0f}, 1.2f);
    synth.AddRoom(Room{0.2f, 0.25f, 0.15f});
}

void Tick(ClipSynth& synth) {
    // Plays at every payment, so it stays small and soft: a bright ping with a
    // wooden hint under it and a tick of noise, in a very small box.
    synth.AddTone({0.0f, 0.6f, 0.0003f, 0.006f}, 2900.0f);
    synth.AddTone({0.0f, 0.3f, 0.0003f, 0.004f}, 4350.0f);
    synth.AddTone({0.0f, 0.25f, 0.0005f, 0.01f}, 1250.0f);
    synth.AddNoise({0.0f, 0.7f, 0.0002f, 0.0015f}, Glide{6000.0f, 6000.0f, 0.0f}, 1.5f);
    synth.AddRoom(Room{0.12f, 0.2f, 0.12f});
}

void Impact(ClipSynth& synth) {
    // A coin thrown against the obstacle: a heavy thud with a falling pitch,
    // the coin's own rattle as it bounces off, and the room answering.
    synth.AddGlidingTone({0.0f, 1.0f, 0.0015f, 0.11f}, Glide{170.0f, 48.0f, 0.22f});
    synth.AddTone({0.0f, 0.35f, 0.001f, 0.03f}, 260.0f);
    synth.AddNoise({0.0f, 0.8f, 0.0008f, 0.035f}, Glide{900.0f, 250.0f, 0.08f}, 0.8f);
    synth.AddNoise({0.0f, 0.25f, 0.0005f, 0.008f}, Glide{3500.0f, 3500.0f, 0.0f}, 1.0f);
    Strike(synth, 0.004f, 1900.0f, 0.12f, 0.0005f, kCoinMetal, -0.3f);
    Strike(synth, 0.07f, 2300.0f, 0.06f, 0.0005f, kCoinMetal, 0.3f);
    synth.AddRoom(Room{0.45f, 0.5f, 0.2f});
}

void Chime(ClipSynth& synth) {
    // Two bell notes rising a fifth, ringing on in the room.
    Strike(synth, 0.0f, E6, 0.8f, 0.002f, kBell, -0.25f);
    Strike(synth, 0.1f, B6, 1.0f, 0.002f, kBell, 0.25f);
    synth.AddNoise({0.0f, 0.15f, 0.0003f, 0.002f}, Glide{7000.0f, 7000.0f, 0.0f}, 1.5f);
    synth.AddRoom(Room{0.7f, 0.7f, 0.25f});
}

void LevelComplete(ClipSynth& synth) {
    static constexpr std::array<Partial, 4> shortNote{
        {{1.0f, 1.0f, 0.18f}, {2.0f, 0.35f, 0.11f}, {3.0f, 0.18f, 0.07f}, {4.0f, 0.08f, 0.05f}}};
    static constexpr std::array<Partial, 4> heldNote{
        {{1.0f, 1.0f, 0.6f}, {2.0f, 0.35f, 0.36f}, {3.0f, 0.18f, 0.24f}, {4.0f, 0.08f, 0.18f}}};
    Strike(synth, 0.00f, C5, 1.0f, 0.004f, shortNote, -0.35f);
    Strike(synth, 0.13f, E5, 1.0f, 0.004f, shortNote, 0.35f);
    Strike(synth, 0.26f, G5, 1.0f, 0.004f, shortNote, -0.2f);
    // The closing chord, each note twice, a few cents apart on either side,
    // so that it rings wide.
    constexpr float detune = 1.0017f;
    for (float hz : {C5, E5, G5, C6}) {
        const float amplitude = hz == C6 ? 0.9f : 0.55f;
        Strike(synth, 0.39f, hz / detune, amplitude, 0.004f, heldNote, -0.6f);
        Strike(synth, 0.39f, hz * detune, amplitude, 0.004f, heldNote, 0.6f);
    }
    synth.AddTone({0.39f, 0.15f, 0.004f, 0.3f}, C7, 0.3f);
    synth.AddTone({0.45f, 0.08f, 0.004f, 0.25f}, G7, -0.3f);
    synth.AddRoom(Room{1.0f, 0.8f, 0.25f});
}

void Fanfare(ClipSynth& synth) {
    // The discovery: a quick bright run up G-C-E-G into a wide chord an
    // octave up, a shimmer of sparkle over it and a long tail.
    static constexpr std::array<Partial, 5> brassy{
        {{1.0f, 1.0f, 0.2f}, {2.0f, 0.5f, 0.14f}, {3.0f, 0.3f, 0.1f}, {4.0f, 0.15f, 0.07f}, {5.0f, 0.08f, 0.05f}}};
    // The chord's lower partials twice, a few cents apart on either side, so
    // it rings wide; its upper ones once, in the middle.
    static constexpr std::array<Partial, 2> heldLow{{{1.0f, 1.0f, 0.7f}, {2.0f, 0.4f, 0.4f}}};
    static constexpr std::array<Partial, 2> heldHigh{{{3.0f, 0.2f, 0.25f}, {4.0f, 0.1f, 0.18f}}};
    constexpr float run[] = {G5, C6, E6, G6};
    for (int i = 0; i < 4; ++i) {
        const auto step = static_cast<float>(i);
        Strike(synth, 0.08f * step, run[i], 0.8f, 0.003f, brassy, -0.45f + 0.3f * step);
    }
    constexpr float detune = 1.002f;
    for (float hz : {C6, E6, G6, C7}) {
        const float amplitude = hz == C7 ? 0.7f : 0.45f;
        Strike(synth, 0.34f, hz / detune, amplitude, 0.006f, heldLow, -0.7f);
        Strike(synth, 0.34f, hz * detune, amplitude, 0.006f, heldLow, 0.7f);
        Strike(synth, 0.34f, hz, 1.4f * amplitude, 0.006f, heldHigh);
    }
    synth.AddTone({0.34f, 0.12f, 0.01f, 0.35f}, C8, 0.4f);
    synth.AddTone({0.42f, 0.08f, 0.01f, 0.3f}, G7 * 2.0f, -0.4f);
    synth.AddNoise({0.3f, 0.12f, 0.06f, 0.25f}, Glide{7000.0f, 10000.0f, 0.5f}, 2.0f, 0.3f);
    synth.AddRoom(Room{1.1f, 0.8f, 0.28f});
}

void Whoosh(ClipSynth& synth) {
    // Air rushing past: two bands of noise sweeping up, one on each side,
    // with a sparkle at the top as the coins become one.
    synth.AddNoise({0.0f, 1.0f, 0.2f, 0.11f}, Glide{350.0f, 2600.0f, 0.32f}, 1.4f, -0.4f);
    synth.AddNoise({0.02f, 0.8f, 0.2f, 0.1f}, Glide{420.0f, 3000.0f, 0.3f}, 1.4f, 0.4f);
    synth.AddNoise({0.0f, 0.5f, 0.22f, 0.09f}, Glide{800.0f, 5200.0f, 0.32f}, 2.0f);
    synth.AddTone({0.2f, 0.12f, 0.01f, 0.08f}, 1760.0f, 0.3f);
    synth.AddTone({0.25f, 0.08f, 0.01f, 0.07f}, E7, -0.3f);
    synth.AddRoom(Room{0.5f, 0.6f, 0.2f});
}

void Clink(ClipSynth& synth) {
    // A coin dropped on a coin: the strike's tap of noise, the metal's
    // shimmer, a smaller bounce and a last touch.
    Strike(synth, 0.0f, 2350.0f, 1.0f, 0.0003f, kCoinMetal);
    Strike(synth, 0.06f, 2780.0f, 0.35f, 0.0003f, kCoinMetal, 0.2f);
    Strike(synth, 0.095f, 2600.0f, 0.12f, 0.0003f, kCoinMetal, -0.2f);
    synth.AddNoise({0.0f, 0.6f, 0.0002f, 0.0015f}, Glide{7000.0f, 7000.0f, 0.0f}, 1.2f);
    synth.AddNoise({0.0f, 0.3f, 0.0002f, 0.0006f}, Glide{3000.0f, 3000.0f, 0.0f}, 0.8f);
    synth.AddRoom(Room{0.35f, 0.35f, 0.18f});
}

void Knock(ClipSynth& synth) {
    // A coin landing on wood: the board's hollow body (pitched where a phone's
    // speaker still plays it, with a deeper hint below for headphones), a
    // thump of noise and a faint ring of the coin itself.
    synth.AddGlidingTone({0.0f, 1.0f, 0.0008f, 0.04f}, Glide{440.0f, 370.0f, 0.02f});
    synth.AddTone({0.0f, 0.35f, 0.0008f, 0.05f}, 210.0f);
    synth.AddTone({0.0f, 0.55f, 0.0005f, 0.03f}, 980.0f);
    synth.AddTone({0.0f, 0.3f, 0.0005f, 0.015f}, 1730.0f);
    synth.AddTone({0.0f, 0.15f, 0.0005f, 0.008f}, 2030.0f);
    synth.AddNoise({0.0f, 0.9f, 0.0003f, 0.008f}, Glide{900.0f, 900.0f, 0.0f}, 0.7f);
    synth.AddNoise({0.0f, 0.3f, 0.0002f, 0.002f}, Glide{3500.0f, 3500.0f, 0.0f}, 1.0f);
    synth.AddTone({0.002f, 0.08f, 0.0005f, 0.04f}, 3100.0f, 0.2f);
    synth.AddTone({0.002f, 0.05f, 0.0005f, 0.03f}, 4900.0f, -0.2f);
    synth.AddRoom(Room{0.3f, 0.3f, 0.15f});
}

void Pop(ClipSynth& synth) {
    // Money arriving at the counter: a round bloop rising an octave with a
    // small coin ting on top.
    synth.AddGlidingTone({0.0f, 1.0f, 0.002f, 0.03f}, Glide{420.0f, 880.0f, 0.025f});
    synth.AddTone({0.01f, 0.2f, 0.001f, 0.02f}, 1760.0f);
    synth.AddTone({0.012f, 0.12f, 0.0005f, 0.05f}, 3520.0f, 0.3f);
    synth.AddNoise({0.0f, 0.25f, 0.0003f, 0.002f}, Glide{2500.0f, 2500.0f, 0.0f}, 1.0f);
    synth.AddRoom(Room{0.25f, 0.3f, 0.15f});
}

void Denied(ClipSynth& synth) {
    // Not now: two soft hollow notes falling a fourth, like a muffled
    // "uh-uh", over a small thud; no high end, so it never scolds. The
    // second and third partials carry it on a phone's small speaker.
    static constexpr std::array<Partial, 4> hollow{
        {{1.0f, 1.0f, 0.06f}, {2.0f, 0.5f, 0.05f}, {3.0f, 0.4f, 0.04f}, {5.0f, 0.12f, 0.025f}}};
    Strike(synth, 0.0f, D4, 0.8f, 0.004f, hollow);
    Strike(synth, 0.11f, A3, 1.0f, 0.004f, hollow);
    synth.AddGlidingTone({0.0f, 0.5f, 0.002f, 0.04f}, Glide{120.0f, 70.0f, 0.05f});
    synth.AddNoise({0.0f, 0.3f, 0.001f, 0.01f}, Glide{600.0f, 600.0f, 0.0f}, 0.7f);
    synth.AddRoom(Room{0.2f, 0.3f, 0.12f});
}

void Tap(ClipSynth& synth) {
    // A finger on the board: a soft wooden tock, shorter and lower than the
    // payment tick so that the two never blur.
    synth.AddTone({0.0f, 0.8f, 0.0005f, 0.012f}, 820.0f);
    synth.AddGlidingTone({0.0f, 0.3f, 0.0005f, 0.008f}, Glide{1600.0f, 1100.0f, 0.01f});
    synth.AddNoise({0.0f, 0.45f, 0.0003f, 0.003f}, Glide{2200.0f, 2200.0f, 0.0f}, 0.9f);
    synth.AddRoom(Room{0.15f, 0.2f, 0.15f});
}

// How each clip is made: its composition, its length and channels (known
// before it is made) and the level its loudest sample is scaled to.
struct BuiltIn {
    std::string_view name;
    void (*compose)(ClipSynth&);
    float seconds;
    int channels;
    float peak;
};

constexpr BuiltIn builtIns[] = {
    {"click", Click, 0.18f, 2, 0.7f},
    {"tick", Tick, 0.12f, 1, 0.45f},
    {"impact", Impact, 0.65f, 2, 0.85f},
    {"chime", Chime, 1.2f, 2, 0.6f},
    {"level_complete", LevelComplete, 1.95f, 2, 0.75f},
    {"fanfare", Fanfare, 1.9f, 2, 0.75f},
    {"whoosh", Whoosh, 0.75f, 2, 0.6f},
    {"clink", Clink, 0.5f, 2, 0.6f},
    {"knock", Knock, 0.35f, 2, 0.75f},
    {"pop", Pop, 0.25f, 2, 0.55f},
    {"denied", Denied, 0.35f, 2, 0.6f},
    {"tap", Tap, 0.15f, 2, 0.45f},
};

AudioClip Describe(const BuiltIn& builtIn) {
    const std::size_t frames = ClipSynth::FrameCount(builtIn.seconds, kRate);
    return AudioClip::MadeOnFirstUse(std::string(builtIn.name), kRate, builtIn.channels, frames, [&builtIn] {
        ClipSynth synth(builtIn.seconds, kRate, builtIn.channels);
        builtIn.compose(synth);
        return synth.FinishSamples(builtIn.peak);
    });
}

// Each built-in once per process; its samples are made on its first play.
const std::vector<AudioClip>& Clips() {
    static const std::vector<AudioClip> clips = [] {
        std::vector<AudioClip> all;
        all.reserve(std::size(builtIns));
        for (const BuiltIn& builtIn : builtIns) all.push_back(Describe(builtIn));
        return all;
    }();
    return clips;
}

}  // namespace

const AudioClip* FindBuiltInClip(std::string_view name) {
    for (std::size_t i = 0; i < std::size(builtIns); ++i) {
        if (builtIns[i].name == name) return &Clips()[i];
    }
    return nullptr;
}

std::span<const std::string_view> BuiltInClipNames() {
    static constexpr std::array<std::string_view, std::size(builtIns)> names = [] {
        std::array<std::string_view, std::size(builtIns)> all{};
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = builtIns[i].name;
        return all;
    }();
    return names;
}
