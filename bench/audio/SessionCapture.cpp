// What a player hears in the first five minutes: the game scene from an
// empty store, played by the sim's autoplayer for 300 s of 60 Hz frames,
// its mix rendered after every frame as a 48 kHz sound device would pull
// it. Figures:
//   sound_silent_share  share of stereo frames quieter than -60 dBFS on both sides
//   sound_peak          loudest sample of the capture
//   sound_clip_build_ms   CPU time to make every built-in clip once (each is
//                         made on its first play, not at start)
//   sound_slowest_clip_ms the longest of those, paid in the frame of its first play
// With a folder argument it also writes capture.wav and one WAV per
// built-in clip there, to be listened to.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "bench/audio/WavFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/detail/BuiltInClips.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kSeconds = 300;
constexpr int kOutputRate = 48000;  // the headless device's rate
constexpr std::size_t kFramesPerVideoFrame = kOutputRate / kFramesPerSecond;
constexpr float kSilence = 0.001f;  // -60 dBFS

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct ClipCost {
    double totalMs = 0.0;
    double slowestMs = 0.0;
    std::string_view slowest;
};

// Makes each built-in clip (each is made on its first play).
ClipCost MakeClips(AudioClipLibrary& clips) {
    ClipCost cost;
    for (std::string_view name : BuiltInClipNames()) {
        const double start = CpuMilliseconds();
        clips.Find(name)->Make();
        const double ms = CpuMilliseconds() - start;
        std::printf("# clip %s made in %.2f ms\n", std::string(name).c_str(), ms);
        cost.totalMs += ms;
        if (ms > cost.slowestMs) cost = ClipCost{cost.totalMs, ms, name};
    }
    return cost;
}

std::vector<float> Capture(GameData& data) {
    HeadlessEngine headless;
    headless.engine().SetRenderingEnabled(false);
    headless.audioRecorder().StopKeeping();
    RegisterGameScene(headless.engine(), data);
    headless.engine().LoadScene(kGameSceneIndex);
    std::vector<float> mix;
    mix.reserve(static_cast<std::size_t>(kSeconds) * kOutputRate * 2);
    std::vector<float> block(kFramesPerVideoFrame * 2);
    headless.RunFrame();
    GameScreen screen(headless);
    Autoplayer player(screen);
    for (int frame = 1; frame < kSeconds * kFramesPerSecond; ++frame) {
        player.Act(static_cast<float>(frame) / kFramesPerSecond);
        headless.RunFrame();
        headless.engine().audio().stream().Render(block);
        mix.insert(mix.end(), block.begin(), block.end());
    }
    return mix;
}

}  // namespace

int main(int argc, char** argv) {
    Log log(false);
    AudioClipLibrary clips(log);
    const ClipCost cost = MakeClips(clips);

    GameData data;
    if (auto fault = data.Load(DataFolder(COINBOARD_DATA_DIR))) {
        std::fprintf(stderr, "%s\n", fault->Text().c_str());
        return 1;
    }
    const std::vector<float> mix = Capture(data);
    std::size_t silent = 0;
    float peak = 0.0f;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        const float loudest = std::max(std::abs(mix[i]), std::abs(mix[i + 1]));
        if (loudest < kSilence) ++silent;
        peak = std::max(peak, loudest);
    }
    std::printf("figure sound_silent_share %.1f %%\n", 100.0 * static_cast<double>(silent) / (mix.size() / 2.0));
    std::printf("figure sound_peak %.2f dBFS\n", peak > 0.0f ? 20.0 * std::log10(peak) : -200.0);
    std::printf("figure sound_clip_build_ms %.2f ms\n", cost.totalMs);
    std::printf("figure sound_slowest_clip_ms %.2f ms\n", cost.slowestMs);
    std::printf("# slowest clip: %s\n", std::string(cost.slowest).c_str());

    if (argc > 1) {
        const std::string folder = argv[1];
        bool written = WriteWav(folder + "/capture.wav", kOutputRate, 2, mix);
        for (std::string_view name : BuiltInClipNames()) {
            const AudioClip& clip = *clips.Find(name);
            written = WriteWav(folder + "/" + std::string(name) + ".wav", clip.sampleRate(), clip.channels(),
                               clip.samples()) && written;
        }
        if (!written) {
            std::fprintf(stderr, "could not write the WAV files in %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
