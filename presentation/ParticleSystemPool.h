#pragma once
// A fixed ring of copies of one particle-system template, played in strict
// turn: a play reuses the next copy even if its last burst is still going,
// so bursts never create objects. The copies are children of the given
// parent, owned by the scene, and inactive until their first play.
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

class ParticleSystem;
class Scene;
class Transform;

class ParticleSystemPool {
public:
    // `poolSize` copies (at least 1) of the template registered as `particleSystemTemplate`.
    ParticleSystemPool(int poolSize, std::string_view particleSystemTemplate, Transform& parent);

    // Places the next copy at `position`, upright, and plays it.
    void Play(math::Vec3 position);
    // The same, turned by Euler angles in degrees.
    void Play(math::Vec3 position, math::Vec3 rotation);

    // The copy the next play uses, in 0 ... poolSize - 1.
    int index() const { return _index; }

private:
    void PlayNext(math::Vec3 position, math::Quat rotation);

    int _poolSize;
    std::vector<ParticleSystem*> _particleSystems;  // alive as long as the scene
    int _index = 0;
};
