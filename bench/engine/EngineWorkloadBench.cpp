// The engine workload we compare with other engines, with these parameters:
// - a parent turning at 90 degrees per second carrying 8 kinematic trigger
//   boxes (0.6 units) on a rim of radius 3;
// - a kinematic trigger box at (3, 0, 0), the waiting box;
// - 4 kinematic trigger boxes (1 unit) at radius 3.5;
// - 20 dynamic bodies (spheres and thin boxes), awake, falling onto a static
//   floor and put back above the board when they fall below y = -4 or after
//   2 to 4 seconds;
// - 1 000 objects, each with its own looping back-and-forth position animation;
// - physics at 50 Hz, frames at 60 Hz of game time, headless.
// After 600 warm-up frames, 6 000 frames are timed. Prints the mean frame
// time and the trigger entries of the rim boxes at the waiting box per turn
// of the board (8 when every pass is seen once).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/engine/FrameStepFigures.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/engine/FrameStep.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kBoardDegreesPerSecond = 90.0f;
constexpr int kWarmUpFrames = 600;
constexpr int kTimedFrames = 6000;

class Turner : public Component {
public:
    void OnPhysicsStep(float step) override { transform().Rotate({0.0f, kBoardDegreesPerSecond * step, 0.0f}); }
};

// Counts the rim boxes (tagged "Entry") that begin touching its object.
class EntryCounter : public Component {
public:
    int entries = 0;
    void OnTriggerContactBegin(Collider& other) override {
        if (other.object().CompareTag("Entry")) ++entries;
    }
};

// Puts its body back above the middle of the board when it falls below
// y = -4 or its 2 to 4 seconds are up.
class Recycler : public Component {
public:
    Rigidbody* body = nullptr;

    void OnPhysicsStep(float step) override {
        _left -= step;
        if (_left > 0.0f && transform().position().y >= -4.0f) return;
        Random& random = engine().random();
        _left = random.Range(2.0f, 4.0f);
        const float angle = random.Range(0.0f, 6.2831853f);
        const float radius = random.Range(0.0f, 1.5f);
        transform().SetPosition({radius * std::cos(angle), random.Range(2.0f, 4.0f), radius * std::sin(angle)});
        transform().SetRotation(math::EulerToQuat({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f}));
        body->SetVelocity(math::Vec3(0.0f));
        body->SetAngularVelocity(math::Vec3(0.0f));
    }

private:
    float _left = 0.0f;
};

BoxCollider& AddTriggerBox(Object& object, float size) {
    object.AddComponent<Rigidbody>().SetKinematic(true);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(math::Vec3(size));
    box.SetTrigger(true);
    return box;
}

EntryCounter& BuildWorkload(Scene& scene) {
    Object& board = scene.Create("board");
    board.AddComponent<Turner>();
    board.AddComponent<Rigidbody>().SetKinematic(true);
    for (int i = 0; i < 8; ++i) {
        Object& slot = scene.Create("slot", &board.transform());
        slot.SetTag("Entry");
        const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(i));
        slot.transform().SetLocalPosition({3.0f * std::cos(angle), 0.0f, 3.0f * std::sin(angle)});
        auto& box = slot.AddComponent<BoxCollider>();
        box.SetSize(math::Vec3(0.6f));
        box.SetTrigger(true);
    }
    Object& waiting = scene.Create("waiting box");
    waiting.transform().SetPosition({3.0f, 0.0f, 0.0f});
    AddTriggerBox(waiting, 0.6f);
    auto& entries = waiting.AddComponent<EntryCounter>();
    for (int i = 0; i < 4; ++i) {
        Object& field = scene.Create("field");
        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        field.transform().SetPosition({3.5f * std::cos(angle), 0.0f, 3.5f * std::sin(angle)});
        AddTriggerBox(field, 1.0f);
    }
    Object& floor = scene.Create("floor");
    floor.transform().SetPosition({0.0f, -2.5f, 0.0f});
    floor.AddComponent<BoxCollider>().SetSize({12.0f, 1.0f, 12.0f});
    for (int i = 0; i < 20; ++i) {
        Object& piece = scene.Create(i % 2 == 0 ? "ball" : "coin");
        auto& body = piece.AddComponent<Rigidbody>();
        if (i % 2 == 0) {
            piece.AddComponent<SphereCollider>().SetRadius(0.3f);
        } else {
            piece.AddComponent<BoxCollider>().SetSize({0.6f, 0.1f, 0.6f});
        }
        piece.AddComponent<Recycler>().body = &body;
    }
    for (int i = 0; i < 1000; ++i) {
        Object& dancer = scene.Create("dancer");
        const math::Vec3 start(static_cast<float>(i % 40) - 20.0f, -10.0f, static_cast<float>(i / 40) - 12.0f);
        dancer.transform().SetLocalPosition(start);
        tween::LocalMoveTo(dancer.transform(), start + math::Vec3(0.0f, 1.0f, 0.0f), 0.5f + 0.001f * static_cast<float>(i))
            .Loops(-1, LoopMode::BackAndForth);
    }
    return entries;
}

}  // namespace

int main() {
    HeadlessEngine headless;  // 60 frames of game time per second; the clock's step is 0.02 s (50 Hz)
    headless.engine().random().Seed(7);
    EntryCounter& entries = BuildWorkload(headless.scene());
    headless.RunFrames(kWarmUpFrames);

    const int entriesBefore = entries.entries;
    const auto begin = std::chrono::steady_clock::now();
    headless.RunFrames(kTimedFrames);
    const auto end = std::chrono::steady_clock::now();

    const double frameUs = std::chrono::duration<double, std::micro>(end - begin).count() / kTimedFrames;
    const double turns = kTimedFrames * headless.frameSeconds() * kBoardDegreesPerSecond / 360.0;
    std::printf("figure engine_workload_frame_us %.2f us\n", frameUs);
    std::printf("figure engine_workload_entries_per_turn %.3f count\n", (entries.entries - entriesBefore) / turns);

    // The same workload again, timed by step (which costs clock reads of its own).
    FrameStepTimes steps;
    headless.engine().AttachFrameStepTimes(&steps);
    headless.RunFrames(kTimedFrames);
    headless.engine().AttachFrameStepTimes(nullptr);
    PrintFrameStepFigures(steps, "engine_workload_frame_step_us_");
    return 0;
}
