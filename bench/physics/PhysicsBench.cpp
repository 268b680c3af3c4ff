// The physics layer's step against raw Bullet on the same scene, in the same run.
//
// The scene: a board turning at 90 degrees per second (kinematic) carrying 8
// solid slot boxes on a rim of radius 3, a waiting trigger coin at (3, 0, 0)
// (kinematic), 8 static trigger fields at radius 3.5, a static floor and 20
// dynamic coins (thin boxes, never asleep) that are dropped again from above
// the board every 3 seconds, in turn.
//
// Ours runs what the engine runs in one fixed step: the physics-step
// callbacks (the board turns, coins are dropped), Simulate, ReportContactBegins
// and WriteBackDynamicBodies. Raw Bullet gets the same bodies through plain
// calls and does the same job: kinematic bodies moved by setWorldTransform,
// triggers put in the sensor collision group so that Bullet pairs them with
// kinematic and static bodies too (its default groups never do), one
// stepSimulation, and a scan of the contact manifolds that counts the slots
// entering the waiting coin. Short rounds alternate between the two so drift
// on a shared machine hits both alike; the figures are the median round and
// the median ratio of a round of ours to the round of raw Bullet beside it.
//
// Allocations per step count the global operator new and Bullet's own
// allocator over 3 000 steps after a warm-up of 1 500.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/physics/Physics.h"
#include "tests/alloc/AllocationCounter.h"

namespace {

// Bullet allocates through its own hooks, not operator new.
void* BulletAllocate(std::size_t size) {
    allocation_counter::Count();
    return std::malloc(size);
}

void BulletFree(void* p) { std::free(p); }

constexpr float kStep = 0.02f;
constexpr float kBoardDegreesPerSecond = 90.0f;
constexpr int kSlots = 8;
constexpr int kFields = 8;
constexpr int kCoins = 20;
constexpr int kDropPeriod = 150;  // steps between two drops of one coin (3 s)
constexpr int kWarmUpSteps = 400;
constexpr int kStepsPerRound = 50;
constexpr int kRounds = 121;
const math::Vec3 kCoinSize{0.6f, 0.1f, 0.6f};

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

math::Vec3 SlotPosition(int i, float boardDegrees) {
    const float angle = glm::radians(boardDegrees + 45.0f * static_cast<float>(i) + 22.5f);
    // Turning about +y by a positive angle takes +x towards -z.
    return {3.0f * std::cos(angle), 0.0f, -3.0f * std::sin(angle)};
}

math::Vec3 FieldPosition(int i) {
    const float angle = glm::radians(22.5f + 45.0f * static_cast<float>(i));  // none at the waiting coin
    return {3.5f * std::cos(angle), 0.0f, 3.5f * std::sin(angle)};
}

// Where coin `i` is dropped for the `k`-th time: above the board, anywhere within radius 4.
math::Vec3 DropPoint(int i, int k) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ static_cast<std::uint32_t>(k) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    const float angle = static_cast<float>(h & 0xffffu) / 65536.0f * 6.2831853f;
    const float radius = 4.0f * std::sqrt(static_cast<float>((h >> 16) & 0xffffu) / 65536.0f);
    return {radius * std::cos(angle), 2.0f + static_cast<float>(i % 5), radius * std::sin(angle)};
}

// True when coin `i` is due to be dropped again at step `step`.
bool IsDropStep(int i, int step) { return step > 0 && (step + i * 7) % kDropPeriod == 0; }

// ---- ours

class Turner : public Component {
public:
    void OnPhysicsStep(float step) override { transform().Rotate({0.0f, kBoardDegreesPerSecond * step, 0.0f}); }
};

class Dropper : public Component {
public:
    std::vector<Rigidbody*> coins;
    void OnPhysicsStep(float) override {
        ++_step;
        for (int i = 0; i < static_cast<int>(coins.size()); ++i) {
            if (!IsDropStep(i, _step)) continue;
            Rigidbody& coin = *coins[static_cast<std::size_t>(i)];
            coin.transform().SetPosition(DropPoint(i, ++_drops));
            coin.transform().SetRotation(math::Identity);
            coin.SetVelocity(math::Vec3(0.0f));
            coin.SetAngularVelocity(math::Vec3(0.0f));
        }
    }

private:
    int _step = 0;
    int _drops = 0;
};

class EntryCounter : public Component {
public:
    int entries = 0;
    void OnTriggerContactBegin(Collider&) override { ++entries; }
};

BoxCollider& AddBox(Object& object, math::Vec3 size, bool isTrigger) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(isTrigger);
    return box;
}

class OurBoard {
public:
    explicit OurBoard(bool withCoins) : _headless(nullptr, kStep) {
        Scene& scene = _headless.scene();
        Object& board = scene.Create("board");
        board.AddComponent<Turner>();
        board.AddComponent<Rigidbody>().SetKinematic(true);
        for (int i = 0; i < kSlots; ++i) {
            Object& slot = scene.Create("slot", &board.transform());
            slot.transform().SetLocalPosition(SlotPosition(i, 0.0f));
            AddBox(slot, math::Vec3(0.6f), false);
        }
        Object& waiting = scene.Create("waiting coin");
        waiting.transform().SetPosition({3.0f, 0.0f, 0.0f});
        waiting.AddComponent<Rigidbody>().SetKinematic(true);
        AddBox(waiting, kCoinSize, true);
        _entries = &waiting.AddComponent<EntryCounter>();
        for (int i = 0; i < kFields; ++i) {
            Object& field = scene.Create("field");
            field.transform().SetPosition(FieldPosition(i));
            AddBox(field, math::Vec3(1.0f), true);
        }
        Object& floor = scene.Create("floor");
        floor.transform().SetPosition({0.0f, -2.5f, 0.0f});
        AddBox(floor, {20.0f, 1.0f, 20.0f}, false);
        auto& dropper = scene.Create("dropper").AddComponent<Dropper>();
        for (int i = 0; withCoins && i < kCoins; ++i) {
            Object& coin = scene.Create("coin");
            coin.transform().SetPosition(DropPoint(i, 0));
            dropper.coins.push_back(&coin.AddComponent<Rigidbody>());
            AddBox(coin, kCoinSize, false);
        }
        _headless.RunFrame();  // before-first-frame steps, so physics-step callbacks run
    }

    // What the engine runs in one fixed step.
    void Step() {
        Engine& engine = _headless.engine();
        engine.scene().RunPhysicsSteps(kStep);
        engine.physics().Simulate(kStep);
        engine.physics().ReportContactBegins();
        engine.physics().WriteBackDynamicBodies();
    }

    int entries() const { return _entries->entries; }

private:
    HeadlessEngine _headless;
    EntryCounter* _entries = nullptr;
};

// ---- raw Bullet

class RawBoard {
public:
    explicit RawBoard(bool withCoins) {
        constexpr int kinematic = btCollisionObject::CF_KINEMATIC_OBJECT;
        constexpr int trigger = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        _world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        for (int i = 0; i < kSlots; ++i) {
            _slots.push_back(Add(math::Vec3(0.6f), SlotPosition(i, 0.0f), 0.0f, kinematic));
            _slots.back()->setUserIndex(i);
        }
        _waiting = Add(kCoinSize, {3.0f, 0.0f, 0.0f}, 0.0f, kinematic | trigger);
        for (int i = 0; i < kFields; ++i) Add(math::Vec3(1.0f), FieldPosition(i), 0.0f, trigger);
        Add({20.0f, 1.0f, 20.0f}, {0.0f, -2.5f, 0.0f}, 0.0f, 0);
        for (int i = 0; withCoins && i < kCoins; ++i) _coins.push_back(Add(kCoinSize, DropPoint(i, 0), 1.0f, 0));
    }

    ~RawBoard() {
        for (auto& body : _bodies) _world.removeRigidBody(body.get());
    }

    void Step() {
        ++_step;
        _boardDegrees += kBoardDegreesPerSecond * kStep;
        const btQuaternion turn(btVector3(0.0f, 1.0f, 0.0f), glm::radians(_boardDegrees));
        for (int i = 0; i < kSlots; ++i) {
            const math::Vec3 p = SlotPosition(i, _boardDegrees);
            _slots[static_cast<std::size_t>(i)]->setWorldTransform(btTransform(turn, btVector3(p.x, p.y, p.z)));
        }
        for (int i = 0; i < static_cast<int>(_coins.size()); ++i) {
            if (!IsDropStep(i, _step)) continue;
            const math::Vec3 p = DropPoint(i, ++_drops);
            btRigidBody& coin = *_coins[static_cast<std::size_t>(i)];
            const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            coin.setWorldTransform(pose);
            coin.setInterpolationWorldTransform(pose);
            coin.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            coin.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
        _world.stepSimulation(kStep, 0);
        CountEntries();
    }

    int entries() const { return _entries; }

private:
    void CountEntries() {
        bool overlapping[kSlots] = {};
        for (int i = 0; i < _dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = nullptr;
            if (manifold.getBody0() == _waiting) other = manifold.getBody1();
            if (manifold.getBody1() == _waiting) other = manifold.getBody0();
            if (other == nullptr || other->getUserIndex() < 0) continue;
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                if (manifold.getContactPoint(p).getDistance() < 0.0f) overlapping[other->getUserIndex()] = true;
            }
        }
        for (int i = 0; i < kSlots; ++i) {
            if (overlapping[i] && !_overlapping[i]) ++_entries;
            _overlapping[i] = overlapping[i];
        }
    }

    btRigidBody* Add(math::Vec3 size, math::Vec3 position, float mass, int flags) {
        _shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) _shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, _shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(position.x, position.y, position.z));
        _bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *_bodies.back();
        body.setCollisionFlags(body.getCollisionFlags() | flags);
        if (mass > 0.0f || (flags & btCollisionObject::CF_KINEMATIC_OBJECT)) body.setActivationState(DISABLE_DEACTIVATION);
        if (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) {
            _world.addRigidBody(&body, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
        } else {
            _world.addRigidBody(&body);
        }
        return &body;
    }

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btBoxShape>> _shapes;
    std::vector<std::unique_ptr<btRigidBody>> _bodies;
    std::vector<btRigidBody*> _slots;
    std::vector<btRigidBody*> _coins;
    btRigidBody* _waiting = nullptr;
    bool _overlapping[kSlots] = {};
    int _entries = 0;
    float _boardDegrees = 0.0f;
    int _step = 0;
    int _drops = 0;
};

// ---- measures

template <typename Board>
double TimeRound(Board& board) {
    const auto begin = Clock::now();
    for (int i = 0; i < kStepsPerRound; ++i) board.Step();
    const auto end = Clock::now();
    return std::chrono::duration<double, std::micro>(end - begin).count() / kStepsPerRound;
}

struct StepCost {
    double oursUs;
    double rawUs;
    double ratio;
    double oursEntriesPerTurn;  // at the waiting coin
    double rawEntriesPerTurn;
};

StepCost MeasureStepCost(bool withCoins) {
    OurBoard ours(withCoins);
    RawBoard raw(withCoins);
    for (int i = 0; i < kWarmUpSteps; ++i) {
        ours.Step();
        raw.Step();
    }
    std::vector<double> oursRounds;
    std::vector<double> rawRounds;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        oursRounds.push_back(TimeRound(ours));
        rawRounds.push_back(TimeRound(raw));
        ratios.push_back(oursRounds.back() / rawRounds.back());
    }
    const double turns = (kWarmUpSteps + kRounds * kStepsPerRound) * kStep * kBoardDegreesPerSecond / 360.0f;
    return {Median(oursRounds), Median(rawRounds), Median(ratios), ours.entries() / turns, raw.entries() / turns};
}

double AllocationsPerStep() {
    OurBoard ours(true);
    // Bullet's trees and work arrays grow to the scene's size in the first
    // thousand steps or so (the first drops and pile-ups); then nothing.
    for (int i = 0; i < 10 * kDropPeriod; ++i) ours.Step();
    constexpr int counted = 3000;
    allocation_counter::Start();
    for (int i = 0; i < counted; ++i) ours.Step();
    return static_cast<double>(allocation_counter::Stop()) / counted;
}

}  // namespace

int main() {
    btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
    const StepCost busy = MeasureStepCost(true);
    const StepCost idle = MeasureStepCost(false);
    const double allocations = AllocationsPerStep();
    std::printf("raw_bullet_step_us %.2f us (for reference)\n", busy.rawUs);
    std::printf("raw_bullet_idle_step_us %.2f us (for reference)\n", idle.rawUs);
    // Both sides must see each of the 8 slots enter the waiting coin once per turn, or they do different work.
    std::printf("idle_entries_per_turn ours %.2f raw %.2f (for reference)\n", idle.oursEntriesPerTurn,
                idle.rawEntriesPerTurn);
    std::printf("figure physics_step_us %.2f us\n", busy.oursUs);
    std::printf("figure physics_vs_raw_bullet_ratio %.3f ratio\n", busy.ratio);
    std::printf("figure physics_idle_step_us %.2f us\n", idle.oursUs);
    std::printf("figure physics_idle_vs_raw_bullet_ratio %.3f ratio\n", idle.ratio);
    std::printf("figure physics_allocs_per_step %.3f count\n", allocations);
    return 0;
}
