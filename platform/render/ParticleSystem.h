#pragma once
// Camera-facing billboards thrown out from the object's world placement:
// a burst when played, and a steady stream while the emission lasts. Each
// particle lives in world space from its birth, so moving the system moves
// where new particles start, not the ones already out. Colour and size go
// from their start to their end value over each particle's life.
// Particles run on game time: they slow and stop with the clock.
// Draws come from a generator of the system's own, so particles never
// change the sequence of the engine's shared random generator.
//
// While the engine builds no draw list nobody can see particles, so none is
// placed or moved: the system keeps its clock and draws the lifetime of every
// particle it emits, from a generator of lifetimes alone, but keeps only each
// one's age and lifetime. It so emits, counts towards maxParticles and stops
// playing exactly as a drawn one would. Particles out when drawing stops
// become such unseen ones; when drawing resumes, the unseen ones live out
// their (short) lives unseen and only particles emitted from then on show: a
// stream fills in again within one lifetime, and replaying a burst nobody saw
// would cost what was saved.
#include <optional>
#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RandomGradientColor.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/services/Random.h"

struct Particle {
    math::Vec3 position;  // world
    math::Vec3 velocity;  // world units per second
    float age = 0.0f;     // seconds
    float lifetime = 1.0f;
    float spin = 0.0f;    // billboard turn, degrees per second
    float angle = 0.0f;   // billboard turn now, degrees
    math::Vec4 startColor{1.0f};  // drawn at birth in random-colour mode
};

class ParticleSystem : public Component {
public:
    // Takes the storage for maxParticles when the system is made, so that an
    // object built inactive (part of a template, waiting to be shown) does
    // not allocate when play first activates it.
    ParticleSystem();

    int burstCount = 20;        // particles at the start of each cycle
    float emissionRate = 0.0f;  // particles per second while emitting
    float duration = 1.0f;      // seconds one emission cycle lasts
    bool looping = false;       // cycles repeat until Stop()
    int maxParticles = 256;     // more are not emitted while this many live

    math::Vec2 lifetime{0.5f, 1.0f};  // seconds, drawn uniformly per particle
    math::Vec2 speed{2.0f, 4.0f};     // world units per second at birth
    float coneAngle = 35.0f;          // spread about the local up axis, degrees; 180 throws every way
    float spawnRadius = 0.0f;         // birth points within this distance of the object
    math::Vec3 acceleration{0.0f, -6.0f, 0.0f};  // world, units per second squared
    float drag = 0.0f;                // fraction of speed lost per second
    math::Vec2 spinRange{0.0f, 0.0f}; // degrees per second, drawn per particle

    math::Vec2 size{0.25f, 0.0f};     // world units at birth and at death
    math::Vec4 startColor{1.0f};
    // Random-colour mode: each particle is born with a colour drawn from this
    // setting in place of startColor, and goes to endColor from there.
    std::optional<RandomGradientColor> randomStartColor;
    math::Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    TexturePtr texture;               // optional; a soft round dot without one
    bool additive = false;            // light adds up (sparks) instead of covering

    // Starts again from nothing: living particles go, a new burst comes out
    // and the emission cycle restarts. Replaying while playing restarts too.
    void Play();
    // Ends the emission; particles already out live out their lives.
    void Stop();
    // From Play() until Stop(), or until the emission has ended and the
    // last particle has died.
    bool IsPlaying() const { return _playing; }

    // The living particles that can be seen (none while the engine builds
    // no draw list). Valid until the next frame step or Play().
    std::span<const Particle> particles() const { return _particles; }
    // Colour and size of a particle at its age.
    math::Vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    void OnCreate() override;
    void OnFrame() override;
    // Joins and leaves the renderer's list.
    void OnEnabledInHierarchy() override;
    void OnDisabledInHierarchy() override;

private:
    // A particle emitted while nothing draws: only what decides when it dies.
    struct UnseenParticle {
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    float DrawLifetime();
    void Emit(int count);
    void Advance(float seconds);
    // Turns the particles out into unseen ones.
    void HideParticles();
    int LivingCount() const { return static_cast<int>(_particles.size() + _unseen.size()); }
    void ReserveParticles();

    std::vector<Particle> _particles;
    std::vector<UnseenParticle> _unseen;
    Random _random;          // where and how each particle flies
    Random _lifetimeRandom;  // how long each one lives, drawn or not
    bool _playing = false;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _pendingEmission = 0.0f;  // fractional particles owed to the steady stream
};
