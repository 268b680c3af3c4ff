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

TEST(ParticleSystem, InRandomColourModeEachParticleStartsFromOneOfTheGradientsColours) {
    const math::Vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const math::Vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    Burst b;
    b.system.burstCount = 200;
    b.system.startColor = {0.0f, 0.0f, 1.0f, 1.0f};  // not used in this mode
    b.system.endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    b.system.randomStartColor = RandomGradientColor{{{red, 0.5f}, {green, 1.0f}}};
    b.system.Play();
    int reds = 0;
    int greens = 0;
    for (const Particle& p : b.system.particles()) {
        const math::Vec4 born = b.system.ColorOf(p);
        reds += born == red ? 1 : 0;
        greens += born == green ? 1 : 0;
    }
    EXPECT_EQ(reds + greens, 200) << "every particle is born with a colour of the gradient";
    EXPECT_NEAR(reds, 100, 25);

    b.headless.RunSeconds(0.25f);  // half a life: each goes from its own colour to the end colour
    for (const Particle& p : b.system.particles()) {
        const math::Vec4 half = b.system.ColorOf(p);
        EXPECT_NEAR(half.r + half.g, 0.5f, 0.02f);
        EXPECT_NEAR(half.a, 0.5f, 0.02f);
    }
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

// While the engine builds no draw list a system shows nothing, yet it must
// stop playing on the very frame a drawn one does (whoever waits for it sees
// the same game). A stream capped at 5 living particles that live 0.6 s and
// emit for 1 s is born in batches at 0 s and 0.6 s, so it ends near 1.25 s;
// a system that forgot its unseen particles would go on emitting until 1 s.
TEST(ParticleSystem, ASystemNobodyDrawsShowsNothingAndStopsPlayingOnTheFrameADrawnOneDoes) {
    struct Case {
        const char* name;
        bool cappedStream;
        int drawnUntil;  // frames with a draw list, then none...
        int drawnFrom;   // ...and again from this frame on
    };
    const auto configure = [](Burst& b, bool cappedStream) {
        b.system.duration = cappedStream ? 1.0f : 0.2f;
        if (!cappedStream) return;
        b.system.burstCount = 0;
        b.system.emissionRate = 100.0f;
        b.system.maxParticles = 5;
        b.system.lifetime = {0.6f, 0.6f};
    };
    // The frame in which the system stops playing.
    const auto stopFrame = [&](const Case& c, bool& showedUnseen) {
        Burst b;
        configure(b, c.cappedStream);
        const auto drawn = [&](int frame) { return frame < c.drawnUntil || frame >= c.drawnFrom; };
        // No case emits after its first frame without a draw list, so nothing shows from then on.
        bool undrawnYet = false;
        for (int frame = 0; frame < 200; ++frame) {
            b.headless.engine().SetRenderingEnabled(drawn(frame));
            undrawnYet |= !drawn(frame);
            if (frame == 0) {
                b.system.Play();
            } else {
                b.headless.RunFrame();
            }
            if (undrawnYet) showedUnseen |= !b.system.particles().empty();
            if (!b.system.IsPlaying()) return frame;
        }
        return -1;
    };
    for (const Case c : {Case{"burst never drawn", false, 0, 1000}, Case{"burst drawn at first", false, 10, 1000},
                         Case{"burst drawn from frame 10", false, 0, 10},
                         Case{"capped stream never drawn", true, 0, 1000}}) {
        bool ignored = false;
        const int drawnStop = stopFrame({c.name, c.cappedStream, 1000, 0}, ignored);
        ASSERT_GT(drawnStop, 0) << c.name;
        bool showedUnseen = false;
        EXPECT_EQ(stopFrame(c, showedUnseen), drawnStop) << c.name;
        EXPECT_FALSE(showedUnseen) << c.name << ": a particle emitted while nothing drew was shown";
    }
}
