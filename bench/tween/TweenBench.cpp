// The animation service under load, and side by side with tweeny.
//
// 1. Update cost: 10 000 looping position animations, one pass per frame,
//    against 10 000 tweeny tweens of three floats stepped by the same frame
//    and written to the same kind of target (a transform's position). Rounds
//    alternate between the two so drift on a shared machine hits both alike;
//    the median round of each counts.
// 2. Heap allocations per whole engine frame, counted by replacing the global
//    operator new: a scene of 1 000 objects, each with a component and one
//    looping animation; and a scene where animations keep ending and being
//    made (with callbacks), which the pool must absorb.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include <tweeny/tweeny.h>

#include <benchmark/benchmark.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/tween/Tween.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

constexpr int kAnimations = 10000;
constexpr int kFramesPerRound = 120;
constexpr int kRounds = 9;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDuration = 1.0f;

using Clock = std::chrono::steady_clock;

math::Vec3 StartOf(int i) { return {static_cast<float>(i % 100), static_cast<float>(i / 100), 0.0f}; }
math::Vec3 EndOf(int i) { return StartOf(i) + math::Vec3(3.0f, -2.0f, 5.0f); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct UpdateCost {
    double oursNs;    // per animation per frame
    double theirsNs;
};

UpdateCost MeasureUpdateCost() {
    HeadlessEngine headless;
    std::vector<Transform*> ours;
    std::vector<Transform*> theirs;
    for (int i = 0; i < kAnimations; ++i) {
        ours.push_back(&headless.scene().Create("ours").transform());
        theirs.push_back(&headless.scene().Create("theirs").transform());
    }

    // Ours: the default ease (OutQuad), restarting without end.
    for (int i = 0; i < kAnimations; ++i) {
        ours[i]->SetPosition(StartOf(i));
        tween::MoveTo(*ours[i], EndOf(i), kDuration).Loops(-1, LoopMode::Restart);
    }
    TweenService& service = headless.engine().tweens();

    // Theirs: the same curve, restarted when it reaches its end.
    using Tween3 = tweeny::tween<float, float, float>;
    std::vector<Tween3> tweens;
    tweens.reserve(kAnimations);
    for (int i = 0; i < kAnimations; ++i) {
        const math::Vec3 s = StartOf(i);
        const math::Vec3 e = EndOf(i);
        tweens.push_back(tweeny::from(s.x, s.y, s.z)
                             .to(e.x, e.y, e.z)
                             .during(static_cast<std::uint32_t>(kDuration * 1000.0f))
                             .via(tweeny::easing::quadraticOut));
    }
    const float progressPerFrame = kFrame / kDuration;

    auto runOurs = [&] {
        for (int frame = 0; frame < kFramesPerRound; ++frame) service.Advance(kFrame, kFrame);
    };
    auto runTheirs = [&] {
        for (int frame = 0; frame < kFramesPerRound; ++frame) {
            for (int i = 0; i < kAnimations; ++i) {
                Tween3& t = tweens[static_cast<std::size_t>(i)];
                if (t.progress() >= 1.0f) t.seek(0.0f, true);
                const auto& v = t.step(progressPerFrame, true);
                theirs[static_cast<std::size_t>(i)]->SetPosition({v[0], v[1], v[2]});
            }
        }
    };
    auto timeRound = [](auto& run) {
        const auto begin = Clock::now();
        run();
        const auto end = Clock::now();
        return std::chrono::duration<double, std::nano>(end - begin).count() /
               (static_cast<double>(kFramesPerRound) * kAnimations);
    };

    runOurs();  // warm-up: starts every animation and touches every record
    runTheirs();
    std::vector<double> oursRounds;
    std::vector<double> theirsRounds;
    for (int round = 0; round < kRounds; ++round) {
        oursRounds.push_back(timeRound(runOurs));
        theirsRounds.push_back(timeRound(runTheirs));
    }
    benchmark::DoNotOptimize(ours.front()->position());
    benchmark::DoNotOptimize(theirs.front()->position());
    return {Median(oursRounds), Median(theirsRounds)};
}

// Counts a frame step, so every object has a component the frame visits.
class FrameCounter : public Component {
public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

double AllocationsPerFrame(HeadlessEngine& headless, int warmUpFrames, int countedFrames) {
    headless.RunFrames(warmUpFrames);
    allocation_counter::Start();
    headless.RunFrames(countedFrames);
    return static_cast<double>(allocation_counter::Stop()) / countedFrames;
}

double SteadyStateAllocationsPerFrame() {
    HeadlessEngine headless;
    for (int i = 0; i < 1000; ++i) {
        Object& object = headless.scene().Create("piece");
        object.AddComponent<FrameCounter>();
        tween::LocalMoveTo(object.transform(), StartOf(i) + math::Vec3(0.0f, 1.0f, 0.0f), 0.5f + 0.001f * i)
            .Loops(-1, LoopMode::BackAndForth);
    }
    return AllocationsPerFrame(headless, 120, 600);
}

// Every frame, each of 100 objects whose last animation ended gets a new one
// with callbacks, so records keep leaving and coming back to the pool.
class Bouncer : public Component {
public:
    int completions = 0;
    void OnFrame() override {
        if (_running) return;
        _running = true;
        tween::PunchScale(transform(), math::Vec3(0.2f), 0.1f + 0.01f * static_cast<float>(completions % 7))
            .OnUpdate([this] { ++_updates; })
            .OnComplete([this] {
                ++completions;
                _running = false;
            });
    }

private:
    bool _running = false;
    int _updates = 0;
};

double ChurnAllocationsPerFrame() {
    HeadlessEngine headless;
    for (int i = 0; i < 100; ++i) headless.scene().Create("bouncer").AddComponent<Bouncer>();
    return AllocationsPerFrame(headless, 120, 600);
}

}  // namespace

int main() {
    const UpdateCost cost = MeasureUpdateCost();
    const double steady = SteadyStateAllocationsPerFrame();
    const double churn = ChurnAllocationsPerFrame();
    std::printf("tweeny_ns_per_anim %.2f ns (for reference)\n", cost.theirsNs);
    std::printf("figure tween_ns_per_anim %.2f ns\n", cost.oursNs);
    std::printf("figure tween_vs_tweeny_ratio %.3f ratio\n", cost.oursNs / cost.theirsNs);
    std::printf("figure steady_state_allocs_per_frame %.3f count\n", steady);
    std::printf("figure tween_churn_allocs_per_frame %.3f count\n", churn);
    return 0;
}
