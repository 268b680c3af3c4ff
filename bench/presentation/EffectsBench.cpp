// Effects benchmarks:
// 1. Heap allocations per frame while every frame brings a coin settling, a
//    collision, a merge, an upgrade and a money pop-up, after a warm-up that
//    fills the pop-up pool; counted by replacing the global operator new.
//    The headless recorders are detached, so only the game and engine count.
// 2. Nanoseconds per bundle of the four calls without a pop-up, against a peer
//    that makes the same engine calls directly (sources played in turn,
//    particle systems placed and played, haptics triggered) without the
//    managers' lookups. Rounds alternate; the median round of each counts.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GameDirector.h"
#include "platform/audio/Audio.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "presentation/AudioManager.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/FXManager.h"
#include "presentation/HapticFeedback.h"
#include "presentation/MoneyFx.h"
#include "presentation/SoundEffectLibrary.h"
#include "presentation/TimeScaleManager.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr int kWarmUpFrames = 600;
constexpr int kCountedFrames = 6000;
constexpr int kBundlesPerRound = 2000;
constexpr int kRounds = 9;

using Clock = std::chrono::steady_clock;

SoundEffectData Simple(SoundEffectKey key, const char* clip) {
    SoundEffectData data;
    data.soundEffectKey = key;
    data.clip = clip;
    data.randomizePitch = true;
    return data;
}

// The effects manager of the game scene, with its sound library, camera rig and templates.
struct EffectsScene {
    EffectsScene() {
        headless.engine().audio().DetachDevice(headless.audioRecorder());
        headless.engine().haptics().DetachDevice(headless.hapticRecorder());
        AudioMixer& mixer = headless.engine().audio().mixer();
        mixer.AddGroup(mixer.master(), "FX");
        mixer.ExposeVolume("MasterVol", mixer.master());
        // The clip store passed here is the one PeerBundle searches by name, so the clip names
        // there have to match these.
        library.Build({{Simple(SoundEffectKey::Positive, "chime"), Simple(SoundEffectKey::Button, "click"),
                        Simple(SoundEffectKey::Tick, "tick"), Simple(SoundEffectKey::Impact, "impact"),
                        Simple(SoundEffectKey::Merge, "chime"), Simple(SoundEffectKey::Coin, "clink"),
                        Simple(SoundEffectKey::CoinWood, "knock")}},
                      "sounds.json", headless.engine().audio().clips());
        profiles.cameraPlacementProfiles.push_back({.profileKey = CameraPlacementProfileKey::FollowPlayer});
        TemplateLibrary& templates = headless.engine().templates();
        // The names given to Register are the ones the FXManager fields are set to below; a rename
        // has to be made in both places.
        templates.Register("burst", [](Scene& scene, Transform* parent) -> Object& {
            Object& burst = scene.Create("burst", parent);
            burst.AddComponent<ParticleSystem>();
            return burst;
        });
        templates.Register("money pop-up", [](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create("money pop-up", parent);
            MoneyFx& popUp = root.AddComponent<MoneyFx>();
            popUp.duration = 1.0f;
            // The label sits on a child of the pop-up's root, so each copy made from the template
            // carries its own text object.
            popUp.moneyText = &scene.Create("text", &root.transform()).AddComponent<Label>();
            return root;
        });
        HapticFeedback::SetIsOn(true);

        Scene& scene = headless.scene();
        // The scope stays open until the constructor returns, so every object below is created and
        // has its fields wired before it closes.
        Scene::AssemblyScope assembly(scene);
        audio = &scene.Create("audio").AddComponent<AudioManager>();
        audio->mixer = &mixer;
        audio->soundEffectLibrary = &library;
        CameraPlacementManager& camera = scene.Create("camera rig").AddComponent<CameraPlacementManager>();
        camera.cameraPlacementProfilesLibrary = &profiles;
        scene.Create("director").AddComponent<GameDirector>().cameraPlacementManager = &camera;
        fx = &scene.Create("fx").AddComponent<FXManager>();
        fx->audioManager = audio;
        fx->timeScaleManager = &scene.Create("time").AddComponent<TimeScaleManager>();
        // All four effects share one template, so differences between particle set-ups play no
        // part in the figures.
        fx->collisionPS = fx->mergePS = fx->coinSuccessPS = fx->entryPS = "burst";
        fx->moneyFx = "money pop-up";
        // One source for each of the four calls in a bundle, so that within a bundle no peer call
        // takes over the source of another.
        for (int i = 0; i < 4; ++i) {
            peerSources.push_back(&scene.Create("peer source").AddComponent<AudioSource>());
            peerSystems.push_back(&scene.Create("peer burst").AddComponent<ParticleSystem>());
        }
    }

    // With `popUp` a money pop-up too: only where frames run, so the pool refills.
    void Bundle(int i, bool popUp) {
        // The place moves along x from 0 to 6 and starts over: bundle 9 lands at x = 2. PeerBundle
        // uses the same formula, so both sides place their effects alike.
        const math::Vec3 at{static_cast<float>(i % 7), 0.0f, 1.0f};
        // The last argument is true for bundles 0, 3, 6 and so on, so both values of the flag are
        // exercised.
        fx->PlayCoinSuccessFx(at, {0, 90, 0}, i % 3 == 0);
        fx->PlayCollisionFX(at);
        fx->PlayMergeFx(at, {0, 45, 0});
        fx->PlayUpgradeFX();
        // The amount differs from frame to frame within a run, as in 1525 for frame 25, so the
        // pop-ups don't keep showing one fixed value.
        if (popUp) fx->PlayMoneyEarnFX(at, 1500 + i);
    }

    // The index k stands for one effect call and picks its source, clip and haptic together; the
    // arrays follow the order of the calls in Bundle, so a change there needs the same change
    // here.
    void PeerBundle(int i) {
        const math::Vec3 at{static_cast<float>(i % 7), 0.0f, 1.0f};
        const char* clips[] = {"clink", "impact", "chime", "click"};
        const HapticType haptics[] = {HapticType::Success, HapticType::Failure, HapticType::ImpactMedium,
                                      HapticType::Selection};
        for (int k = 0; k < 4; ++k) {
            AudioSource& source = *peerSources[static_cast<std::size_t>(k)];
            // The clip is found by name on each call, so the peer's time includes four lookups per
            // bundle.
            source.clip = headless.engine().audio().clips().Find(clips[k]);
            source.Play();
            // Only the first three calls take a position; the fourth matches the upgrade, which
            // gets none, and plays just a sound and a haptic.
            if (k < 3) {
                ParticleSystem& system = *peerSystems[static_cast<std::size_t>(k)];
                system.transform().SetPosition(at);
                system.Play();
            }
            headless.engine().haptics().Trigger(haptics[k]);
        }
    }

    HeadlessEngine headless;
    SoundEffectLibrary library;
    CameraPlacementProfileLibrary profiles;
    // These pointers, and those in the two vectors below, don't own anything: they refer to
    // components created in the headless scene and are good only while it lives.
    AudioManager* audio = nullptr;
    FXManager* fx = nullptr;
    std::vector<AudioSource*> peerSources;
    std::vector<ParticleSystem*> peerSystems;
};

// Times one whole round and divides by its 2000 bundles, as a single bundle is short next to the
// cost of reading the clock. The index restarts at 0 each round, so every round gets the same
// sequence of positions and flags.
template <typename Work>
double NanosecondsPerBundle(Work&& work) {
    const auto start = Clock::now();
    for (int i = 0; i < kBundlesPerRound; ++i) work(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kBundlesPerRound;
}

// Sorts its own copy. With 9 rounds, index 4 is the true middle, so a few rounds slowed by other
// load on the machine don't move the result. The vector must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    EffectsScene scene;
    // The warm-up runs exactly the work that is counted later, pop-ups included, so first-time
    // growth happens before counting starts.
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        scene.Bundle(frame, true);
        scene.headless.RunFrame();
    }
    allocation_counter::Start();
    for (int frame = 0; frame < kCountedFrames; ++frame) {
        scene.Bundle(frame, true);
        scene.headless.RunFrame();
    }
    // Stop is called before the sample vectors below exist, so their growth isn't counted. The
    // cast keeps the fraction: 30 allocations over 6000 frames give 0.005, where integer division
    // would give 0.
    const double allocsPerFrame = static_cast<double>(allocation_counter::Stop()) / kCountedFrames;

    std::vector<double> ours;
    std::vector<double> peer;
    for (int round = 0; round < kRounds; ++round) {
        // No frame runs during or between the rounds, so the time covers the calls themselves and
        // not the work that frames do for them afterwards.
        ours.push_back(NanosecondsPerBundle([&](int i) { scene.Bundle(i, false); }));
        peer.push_back(NanosecondsPerBundle([&](int i) { scene.PeerBundle(i); }));
    }
    const double oursNs = Median(ours);
    const double peerNs = Median(peer);
    std::printf("figure effects_allocs_per_frame %.3f count\n", allocsPerFrame);
    std::printf("figure effects_ns_per_bundle %.1f ns\n", oursNs);
    std::printf("figure effects_direct_engine_calls_ns_per_bundle %.1f ns\n", peerNs);
    // This is the ratio of the two medians, not a median of per-round ratios; 1.5 would mean that
    // going through the managers takes half as long again as the direct calls.
    std::printf("figure effects_vs_direct_ratio %.3f ratio\n", oursNs / peerNs);
}
