#include "platform/physics/detail/BoxSphereConfiguration.h"

#include <algorithm>
#include <cstddef>

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace physics::detail {

namespace {

// As many manifolds and tests as Bullet's default configuration keeps in its
// pools before it allocates each one on its own.
constexpr int kPooled = 4096;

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
