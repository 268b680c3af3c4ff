/*
 * Emits, moves and retires particles on the engine's clock. Play clears both particle lists and
 * emits a burst; after that, each OnFrame passes the frame's time to Advance, which ages and
 * removes particles first and emits new ones afterwards. Emit fills _particles while rendering is
 * enabled and _unseen otherwise, and LivingCount adds the two, so the limit and the end of play
 * cover both.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene/Transform.h"

namespace {

// Every system draws from its own sequence, different from its neighbours'.
std::int32_t NextSeed() {
    static std::int32_t next = 7;
    return next++;
}

}  // namespace

ParticleSystem::ParticleSystem() { ReserveParticles(); }

void ParticleSystem::OnCreate() {
    const std::int32_t seed = NextSeed();
    _random.Seed(seed);
    // Seeds count up from 7, so their complements are negative (7 gives -8) and the two generators
    // do not share a seed.
    _lifetimeRandom.Seed(~seed);
    ReserveParticles();  // again, for a maxParticles set after construction
}

void ParticleSystem::ReserveParticles() {
    // A negative maxParticles counts as 0; cast directly, it would become a huge size. Each list
    // gets the full room because either may hold every particle.
    _particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    _unseen.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Play() {
    _particles.clear();
    _unseen.clear();
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _pendingEmission = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    // IsPlaying turns false at once, yet Advance goes on moving the particles still out because it
    // also checks LivingCount.
    _playing = false;
    _emitting = false;
}

void ParticleSystem::OnFrame() { Advance(engine().clock().deltaTime()); }

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f || (!_emitting && LivingCount() == 0)) return;  // nothing out and nothing to come
    // Comes before the ageing below, so particles hidden in this step still age by it, once.
    if (!engine().IsRenderingEnabled()) HideParticles();
    for (UnseenParticle& p : _unseen) p.age += seconds;
    std::erase_if(_unseen, [](const UnseenParticle& p) { return p.age >= p.lifetime; });
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor of 0 makes a long step stop a
    // particle rather than reverse it.
    const float keep = std::max(0.0f, 1.0f - drag * seconds);
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity = p.velocity * keep + acceleration * seconds;
        p.position += p.velocity * seconds;
        p.angle += p.spin * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        _cycleTime += seconds;
        _pendingEmission += emissionRate * seconds;
        const int due = static_cast<int>(_pendingEmission);
        // The fraction carries over: at 30 per second and 0.02 s steps, 0.6 is owed and nothing
        // comes out, then 1.2 gives one particle and leaves 0.2. Particles refused by the limit
        // are not owed again.
        _pendingEmission -= static_cast<float>(due);
        Emit(due);
        if (_cycleTime >= duration) {
            if (looping) {
                // Keeps the overshoot, so 1.05 s into a 1 s cycle goes on at 0.05; the minimum
                // avoids a remainder by zero.
                _cycleTime = std::fmod(_cycleTime, std::max(duration, 1e-3f));
                Emit(burstCount);
            } else {
                _emitting = false;
            }
        }
    }
    if (!_emitting && LivingCount() == 0) _playing = false;
}

void ParticleSystem::HideParticles() {
    for (const Particle& p : _particles) _unseen.push_back({p.age, p.lifetime});
    _particles.clear();
}

// The floor keeps the age / lifetime divisions in ColorOf and SizeOf away from zero.
float ParticleSystem::DrawLifetime() { return std::max(_lifetimeRandom.Range(lifetime.x, lifetime.y), 1e-3f); }

void ParticleSystem::Emit(int count) {
    // Most frames of a steady stream owe no particle; the placement is not worth reading then.
    const int emitted = std::min(count, std::max(maxParticles, 0) - LivingCount());
    if (emitted <= 0) return;
    if (!engine().IsRenderingEnabled()) {
        // Takes one lifetime per particle, just as the drawn path does, so _lifetimeRandom stays
        // in step whether or not anything is drawn.
        for (int i = 0; i < emitted; ++i) _unseen.push_back({0.0f, DrawLifetime()});
        return;
    }
    const Transform& t = transform();
    const math::Vec3 origin = t.position();
    const math::Quat rotation = t.rotation();
    // The angle is measured from the axis to the cone's side: 90 covers the upper half of the
    // sphere, 180 all of it.
    const float spread = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < emitted; ++i) {
        // A direction uniformly spread over the cap of the cone about +y.
        const float cosTheta = 1.0f - _random.Value() * (1.0f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = glm::radians(_random.Range(0.0f, 360.0f));
        const math::Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        const math::Vec3 direction = rotation * local;
        Particle p;
        // Offset and velocity share one direction, so a particle starts out straight away from the
        // centre when its speed is positive.
        p.position = origin + direction * (spawnRadius * _random.Value());
        p.velocity = direction * _random.Range(speed.x, speed.y);
        p.lifetime = DrawLifetime();
        p.spin = _random.Range(spinRange.x, spinRange.y);
        p.angle = _random.Range(0.0f, 360.0f);
        if (randomStartColor) p.startColor = randomStartColor->Draw(_random);
        _particles.push_back(p);
    }
}

math::Vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    // Without random colours the current startColor is read, so changing it also recolours
    // particles already out.
    const math::Vec4 born = randomStartColor ? particle.startColor : startColor;
    return glm::mix(born, endColor, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return glm::mix(size.x, size.y, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::OnEnabledInHierarchy() { engine().renderer().Add(*this); }

void ParticleSystem::OnDisabledInHierarchy() { engine().renderer().Remove(*this); }
