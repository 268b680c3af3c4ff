/*
 * Makes short sounds by layering tones and noise, and hands them out by name. Each maker follows
 * the same path: a ClipSynth of fixed length and channel count, layers added to it, then Finish,
 * which names the clip and scales it. Since Finish scales the sum to a given peak, the amplitudes
 * within a maker only set the balance between its layers. The lookup table holds functions rather
 * than clips, so a sound is made when its name is first asked for.
 */
#include "platform/audio/detail/BuiltInClips.h"

#include <array>
#include <span>

#include "platform/audio/detail/ClipSynth.h"

namespace {

using Envelope = ClipSynth::Envelope;
using Glide = ClipSynth::Glide;

// Hz of the notes used below (equal temperament, A4 = 440 Hz).
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, C6 = 1046.50f, E6 = 1318.51f, B6 = 1975.53f,
                C7 = 2093.00f, E7 = 2637.02f, G7 = 3135.96f;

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

AudioClip Click(int rate) {
    ClipSynth synth(0.07f, rate, 1);
    synth.AddGlidingTone({0.0f, 1.0f, 0.0008f, 0.018f}, Glide{1500.0f, 620.0f, 0.035f});
    synth.AddTone({0.0f, 0.35f, 0.0005f, 0.006f}, 3100.0f);
    // A glide of zero seconds holds the filter's centre still, because GlideHz then returns toHz
    // at once.
    synth.AddNoise({0.0f, 0.5f, 0.0003f, 0.004f}, Glide{4500.0f, 4500.0f, 0.0f}, 1.2f);
    return synth.Finish("click", 0.7f);
}

AudioClip Tick(int rate) {
    ClipSynth synth(0.04f, rate, 1);
    synth.AddTone({0.0f, 1.0f, 0.0003f, 0.0045f}, 4400.0f);
    synth.AddTone({0.0f, 0.45f, 0.0003f, 0.003f}, 6900.0f);
    synth.AddNoise({0.0f, 0.6f, 0.0002f, 0.0018f}, Glide{9000.0f, 9000.0f, 0.0f}, 2.0f);
    return synth.Finish("tick", 0.5f);
}

AudioClip Impact(int rate) {
    ClipSynth synth(0.45f, rate, 1);
    synth.AddGlidingTone({0.0f, 1.0f, 0.0015f, 0.11f}, Glide{170.0f, 48.0f, 0.22f});
    synth.AddTone({0.0f, 0.35f, 0.001f, 0.03f}, 260.0f);
    synth.AddNoise({0.0f, 0.8f, 0.0008f, 0.035f}, Glide{900.0f, 250.0f, 0.08f}, 0.8f);
    synth.AddNoise({0.0f, 0.25f, 0.0005f, 0.008f}, Glide{3500.0f, 3500.0f, 0.0f}, 1.0f);
    return synth.Finish("impact", 0.85f);
}

AudioClip Chime(int rate) {
    static constexpr std::array<Partial, 5> bell{
        {{1.0f, 1.0f, 0.5f}, {2.0f, 0.3f, 0.3f}, {2.76f, 0.28f, 0.22f}, {4.07f, 0.12f, 0.12f}, {5.4f, 0.08f, 0.08f}}};
    ClipSynth synth(1.2f, rate, 1);
    Strike(synth, 0.0f, E6, 0.8f, 0.002f, bell);
    Strike(synth, 0.1f, B6, 1.0f, 0.002f, bell);
    return synth.Finish("chime", 0.6f);
}

AudioClip LevelComplete(int rate) {
    static constexpr std::array<Partial, 4> shortNote{
        {{1.0f, 1.0f, 0.18f}, {2.0f, 0.35f, 0.11f}, {3.0f, 0.18f, 0.07f}, {4.0f, 0.08f, 0.05f}}};
    static constexpr std::array<Partial, 4> heldNote{
        {{1.0f, 1.0f, 0.6f}, {2.0f, 0.35f, 0.36f}, {3.0f, 0.18f, 0.24f}, {4.0f, 0.08f, 0.18f}}};
    ClipSynth synth(1.8f, rate, 2);
    Strike(synth, 0.00f, C5, 1.0f, 0.004f, shortNote, -0.35f);
    Strike(synth, 0.13f, E5, 1.0f, 0.004f, shortNote, 0.35f);
    Strike(synth, 0.26f, G5, 1.0f, 0.004f, shortNote, -0.2f);
    // The closing chord, each note twice, a few cents apart on either side,
    // so that it rings wide.
    constexpr float detune = 1.0017f;
    // With this detune the C5 pair sits near 522.4 and 524.1 Hz, about 3 cents either side of the
    // note.
    for (float hz : {C5, E5, G5, C6}) {
        // The exact float comparison works because hz is a copy of the same constant.
        const float amplitude = hz == C6 ? 0.9f : 0.55f;
        Strike(synth, 0.39f, hz / detune, amplitude, 0.004f, heldNote, -0.6f);
        Strike(synth, 0.39f, hz * detune, amplitude, 0.004f, heldNote, 0.6f);
    }
    synth.AddTone({0.39f, 0.15f, 0.004f, 0.3f}, C7, 0.3f);
    synth.AddTone({0.45f, 0.08f, 0.004f, 0.25f}, G7, -0.3f);
    return synth.Finish("level_complete", 0.75f);
}

AudioClip Whoosh(int rate) {
    ClipSynth synth(0.55f, rate, 1);
    // The glide's time counts from the layer's start, like the attack. The swell peaks at 0.2 s,
    // when the centre has reached about 1226 Hz and is still rising.
    synth.AddNoise({0.0f, 1.0f, 0.2f, 0.11f}, Glide{350.0f, 2600.0f, 0.32f}, 1.4f);
    synth.AddNoise({0.0f, 0.5f, 0.22f, 0.09f}, Glide{800.0f, 5200.0f, 0.32f}, 2.0f);
    synth.AddTone({0.2f, 0.12f, 0.01f, 0.08f}, 1760.0f);
    synth.AddTone({0.25f, 0.08f, 0.01f, 0.07f}, E7);
    return synth.Finish("whoosh", 0.6f);
}

AudioClip Clink(int rate) {
    // Inharmonic partials: thin metal rings without a clear pitch of its own.
    static constexpr std::array<Partial, 5> metal{{{1.0f, 1.0f, 0.14f},
                                                   {1.53f, 0.7f, 0.1f},
                                                   {2.07f, 0.55f, 0.07f},
                                                   {2.79f, 0.4f, 0.05f},
                                                   {3.61f, 0.25f, 0.035f}}};
    ClipSynth synth(0.45f, rate, 1);
    // AddTone does not limit its frequency, so partials have to stay below half the sample rate.
    // The highest here is 3020 * 3.61, about 10.9 kHz, against 24 kHz.
    Strike(synth, 0.0f, E7, 1.0f, 0.0003f, metal);
    Strike(synth, 0.055f, 3020.0f, 0.35f, 0.0003f, metal);  // the small bounce
    synth.AddNoise({0.0f, 0.4f, 0.0002f, 0.0012f}, Glide{8500.0f, 8500.0f, 0.0f}, 1.5f);
    return synth.Finish("clink", 0.55f);
}

AudioClip Knock(int rate) {
    ClipSynth synth(0.22f, rate, 1);
    synth.AddGlidingTone({0.0f, 1.0f, 0.0008f, 0.038f}, Glide{440.0f, 360.0f, 0.03f});
    synth.AddTone({0.0f, 0.5f, 0.0005f, 0.022f}, 980.0f);
    synth.AddTone({0.0f, 0.28f, 0.0005f, 0.012f}, 1730.0f);
    synth.AddNoise({0.0f, 0.7f, 0.0003f, 0.006f}, Glide{1600.0f, 1600.0f, 0.0f}, 0.9f);
    return synth.Finish("knock", 0.8f);
}

// Each maker gets its own instantiation and with it its own static clip. The language runs such an
// initialiser once even if several threads arrive together; the others wait until the clip is
// ready.
template <AudioClip (*Make)(int)>
const AudioClip* Once() {
    static const AudioClip clip = Make(48000);
    return &clip;
}

struct BuiltIn {
    std::string_view name;
    const AudioClip* (*find)();
};

// The lookup goes by these names, not by those passed to Finish, so a renamed sound needs both
// changed.
constexpr BuiltIn builtIns[] = {
    {"click", Once<Click>},   {"tick", Once<Tick>},     {"impact", Once<Impact>},
    {"chime", Once<Chime>},   {"level_complete", Once<LevelComplete>},
    {"whoosh", Once<Whoosh>}, {"clink", Once<Clink>},   {"knock", Once<Knock>},
};

}  // namespace

// Compares names exactly, including case. The first match for a sound also synthesises it on the
// calling thread.
const AudioClip* FindBuiltInClip(std::string_view name) {
    for (const BuiltIn& builtIn : builtIns) {
        if (builtIn.name == name) return builtIn.find();
    }
    return nullptr;
}
