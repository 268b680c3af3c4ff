#pragma once
// Bullet's collision configuration for the only shapes colliders have, boxes
// and spheres: two boxes meet in Bullet's box-box test and two spheres in
// its sphere-sphere test, as in Bullet's default configuration; a sphere and
// a box meet in Bullet's sphere-box test, where the default would take its
// general convex test and penetration search, which gives the same contacts
// for much more work. The default's other tests (convex hulls, meshes,
// compounds, planes) are never made, so a program that links only this one
// leaves their code out (the web page is the smaller for it). Any other
// pair of shapes meets in no test at all.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSphereSphereCollisionAlgorithm.h>
#include <LinearMath/btPoolAllocator.h>

namespace physics::detail {

class BoxSphereConfiguration final : public btCollisionConfiguration {
public:
    BoxSphereConfiguration();

    btPoolAllocator* getPersistentManifoldPool() override { return &_manifolds; }
    btPoolAllocator* getCollisionAlgorithmPool() override { return &_algorithms; }
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0, int proxyType1) override;
    // The same tests: they also answer closest-point queries.
    btCollisionAlgorithmCreateFunc* getClosestPointsAlgorithmCreateFunc(int proxyType0, int proxyType1) override;

private:
    btBoxBoxCollisionAlgorithm::CreateFunc _boxBox;
    btSphereSphereCollisionAlgorithm::CreateFunc _sphereSphere;
    btSphereBoxCollisionAlgorithm::CreateFunc _sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc _boxSphere;  // swapped
    btEmptyAlgorithm::CreateFunc _none;
    btPoolAllocator _manifolds;
    btPoolAllocator _algorithms;
};

}  // namespace physics::detail
