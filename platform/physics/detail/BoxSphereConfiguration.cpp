#include "platform/physics/detail/BoxSphereConfiguration.h"

#include <algorithm>
#include <cstddef>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace physics::detail {

namespace {

// Manifolds and tests kept in the pools before Bullet allocates each one on
// its own. Bullet's default keeps 4 096, and its pools are made and written
// through page by page when the world is: over a quarter of a short sim's
// start. A board has a few dozen overlapping pairs at most (16 in an hour of
// play).
constexpr int kPooled = 256;

// A pool element fits the largest test, rounded up as Bullet's default rounds it.
int LargestTestSize() {
    const std::size_t largest = std::max({sizeof(btBoxBoxCollisionAlgorithm), sizeof(btSphereSphereCollisionAlgorithm),
                                          sizeof(btSphereBoxCollisionAlgorithm), sizeof(btEmptyAlgorithm)});
    return (static_cast<int>(largest) + 16) & ~15;
}

}  // namespace

BoxSphereConfiguration::BoxSphereConfiguration()
    : _manifolds(sizeof(btPersistentManifold), kPooled), _algorithms(LargestTestSize(), kPooled) {
    _boxSphere.m_swapped = true;
}

btCollisionAlgorithmCreateFunc* BoxSphereConfiguration::getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                                         int proxyType1) {
    const bool sphere0 = proxyType0 == SPHERE_SHAPE_PROXYTYPE;
    const bool sphere1 = proxyType1 == SPHERE_SHAPE_PROXYTYPE;
    const bool box0 = proxyType0 == BOX_SHAPE_PROXYTYPE;
    const bool box1 = proxyType1 == BOX_SHAPE_PROXYTYPE;
    if (box0 && box1) return &_boxBox;
    if (sphere0 && sphere1) return &_sphereSphere;
    if (sphere0 && box1) return &_sphereBox;
    if (box0 && sphere1) return &_boxSphere;
    return &_none;
}

btCollisionAlgorithmCreateFunc* BoxSphereConfiguration::getClosestPointsAlgorithmCreateFunc(int proxyType0,
                                                                                            int proxyType1) {
    return getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace physics::detail
