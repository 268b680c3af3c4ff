#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace {

// A burst of 10 particles that live exactly 0.5 s, thrown straight along
// the system's up axis at 2 units per second, with no gravity.
struct Burst {
    HeadlessEngine headless;
    Object& object = headless.scene().Create("burst");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    Burst() {
        system.burstCount = 10;
        system.lifetime = {0.5f, 0.5f};
        system.speed = {2.0f, 2.0f};
        system.coneAngle = 0.0f;
        system.acceleration = math::Vec3(0.0f);
    }
};

}  // namespace

// As an effect pool uses it: placed, turned, played.
TEST(ParticleSystem, ABurstStartsAtThePlacedPositionAndFliesAlongTheTurnedUpAxis) {
    Burst b;
    b.object.transform().SetPosition({3.0f, 1.0f, 0.0f});
    b.object.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // up now points along +z
    b.system.Play();
    ASSERT_EQ(b.system.particles().size(), 10u);
    for (const Particle& p : b.system.particles()) EXPECT_EQ(p.position, math::Vec3(3.0f, 1.0f, 0.0f));

    b.object.transform().SetPosition({-5.0f, 0.0f, 0.0f});  // particles already out stay in world space
    b.headless.RunSeconds(0.25f);
    for (const Particle& p : b.system.particles()) {
        EXPECT_NEAR(p.position.x, 3.0f, 1e-4f);
        EXPECT_NEAR(p.position.z, 0.5f, 1e-3f);
    }
}

// The emission lasts 0.2 s; the particles outlive it.
TEST(ParticleSystem, IsPlayingUntilTheLastParticleOfTheBurstDies) {
    Burst b;
    b.system.duration = 0.2f;
    EXPECT_FALSE(b.system.IsPlaying());
    b.system.Play();
    b.headless.RunSeconds(0.45f);
    EXPECT_TRUE(b.system.IsPlaying());
    EXPECT_EQ(b.system.particles().size(), 10u);
    b.headless.RunSeconds(0.1f);
    EXPECT_FALSE(b.system.IsPlaying());
    EXPECT_TRUE(b.system.particles().empty());
}

TEST(ParticleSystem, ReplayingWhilePlayingRestartsTheBurstAtTheNewPlace) {
    Burst b;
    b.system.Play();
    b.headless.RunSeconds(0.3f);
    b.object.transform().SetPosition({0.0f, 5.0f, 0.0f});
    b.system.Play();
    ASSERT_EQ(b.system.particles().size(), 10u) << "the old particles go, a whole new burst comes";
    for (const Particle& p : b.system.particles()) {
        EXPECT_EQ(p.age, 0.0f);
        EXPECT_EQ(p.position, math::Vec3(0.0f, 5.0f, 0.0f));
    }
    b.headless.RunSeconds(0.45f);
    EXPECT_TRUE(b.system.IsPlaying()) << "the restarted burst runs its whole life";
}

TEST(ParticleSystem, StopEndsPlayingAtOnceWhileParticlesLiveOut) {
    Burst b;
    b.system.emissionRate = 100.0f;
    b.system.duration = 5.0f;
    b.system.Play();
    b.headless.RunSeconds(0.1f);
    b.system.Stop();
    EXPECT_FALSE(b.system.IsPlaying());
    const size_t out = b.system.particles().size();
    b.headless.RunSeconds(0.1f);
    EXPECT_LT(b.system.particles().size(), out + 1) << "no more are emitted";
    EXPECT_FALSE(b.system.particles().empty());
    b.headless.RunSeconds(0.5f);
    EXPECT_TRUE(b.system.particles().empty());
}

TEST(ParticleSystem, AContinuousStreamEmitsAtItsRateForItsDurationOrWithoutEndWhenLooping) {
    struct Case {
        bool looping;
        float seconds;
        size_t expected;  // particles emitted in all, none dying (they live long)
    };
    for (const Case c : {Case{false, 2.0f, 10u}, Case{true, 2.0f, 20u}}) {
        Burst b;
        b.system.burstCount = 0;
        b.system.emissionRate = 10.0f;
        b.system.duration = 1.0f;
        b.system.looping = c.looping;
        b.system.lifetime = {10.0f, 10.0f};
        b.system.Play();
        b.headless.RunSeconds(c.seconds);
        EXPECT_NEAR(static_cast<float>(b.system.particles().size()), static_cast<float>(c.expected), 1.0f)
            << (c.looping ? "looping" : "once");
        EXPECT_TRUE(b.system.IsPlaying());
    }
}

TEST(ParticleSystem, ColourAndSizeGoFromStartToEndOverEachLife) {
    Burst b;
    b.system.size = {1.0f, 0.0f};
    b.system.startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    b.system.endColor = {0.0f, 0.0f, 1.0f, 0.0f};
    b.system.Play();
    const Particle& born = b.system.particles()[0];
    EXPECT_EQ(b.system.SizeOf(born), 1.0f);
    EXPECT_EQ(b.system.ColorOf(born), b.system.startColor);
    b.headless.RunSeconds(0.25f);
    const Particle& half = b.system.particles()[0];
    EXPECT_NEAR(b.system.SizeOf(half), 0.5f, 0.02f);
    EXPECT_NEAR(b.system.ColorOf(half).a, 0.5f, 0.02f);
    EXPECT_NEAR(b.system.ColorOf(half).b, 0.5f, 0.02f);
}

TEST(ParticleSystem, ParticlesStopWithTheGameClockAndLeaveTheSharedRandomAlone) {
    Burst b;
    b.system.coneAngle = 180.0f;
    b.system.speed = {1.0f, 3.0f};
    const RandomState before = b.headless.engine().random().state();
    b.headless.clock().SetTimeScale(0.0f);
    b.system.Play();
    b.headless.RunSeconds(1.0f);
    EXPECT_EQ(b.system.particles().size(), 10u) << "no time passed for them";
    EXPECT_EQ(b.system.particles()[0].age, 0.0f);
    EXPECT_EQ(b.headless.engine().random().state(), before) << "effects must not change the game's random draws";
}
