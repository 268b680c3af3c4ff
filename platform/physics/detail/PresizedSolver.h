#pragma once
// Bullet's contact solver with its work arrays sized up front. Bullet grows
// some of them to exactly the largest number of bodies or contacts seen so
// far, so every new high (a bigger pile of coins) costs an allocation in the
// middle of play; with room for this many from the start, a board's steady
// play allocates nothing.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace physics::detail {

class PresizedSolver : public btSequentialImpulseConstraintSolver {
public:
    static constexpr int bodies = 256;
    static constexpr int contacts = 1024;

    PresizedSolver() {
        m_tmpSolverBodyPool.reserve(bodies);
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
        m_orderTmpConstraintPool.reserve(2 * contacts);
        m_orderFrictionConstraintPool.reserve(2 * contacts);
    }
};

}  // namespace physics::detail
