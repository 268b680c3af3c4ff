/*
 * Builds all the copies up front, then plays them round a ring in which _index marks the next one.
 * Both Play overloads go through PlayNext and differ only in the rotation they hand it.
 */
#include "presentation/ParticleSystemPool.h"

#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

// A size below 1 becomes 1, so PlayNext has a copy to index and its remainder is never taken by
// zero.
ParticleSystemPool::ParticleSystemPool(int poolSize, std::string_view particleSystemTemplate, Transform& parent)
    : _poolSize(poolSize < 1 ? 1 : poolSize) {
    Scene& scene = parent.object().scene();
    const TemplateLibrary& templates = scene.engine().templates();
    for (int i = 0; i < _poolSize; ++i) {
        ParticleSystem& system = templates.Copy<ParticleSystem>(particleSystemTemplate, scene, &parent);
        system.object().SetActive(false);
        _particleSystems.push_back(&system);
    }
}

void ParticleSystemPool::Play(math::Vec3 position) { PlayNext(position, math::Identity); }

void ParticleSystemPool::Play(math::Vec3 position, math::Vec3 rotation) {
    PlayNext(position, math::EulerToQuat(rotation));
}

void ParticleSystemPool::PlayNext(math::Vec3 position, math::Quat rotation) {
    ParticleSystem& system = *_particleSystems[static_cast<std::size_t>(_index)];
    // The copies start inactive, so the object is switched on before it is placed and played.
    system.object().SetActive(true);
    system.transform().SetPosition(position);
    system.transform().SetRotation(rotation);
    system.Play();
    // With four copies the index runs 0, 1, 2, 3, 0.
    _index = (_index + 1) % _poolSize;
}
