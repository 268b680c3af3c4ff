#pragma once
// Leans a coin in a slot back towards the board's hub, so its face and
// number turn up to the camera instead of showing the edge. It sits between
// the coin and its mesh and is only a look: the coin's own transform and
// collider are never touched.
//
// The lean follows the mesh's settle: a mesh at 90 degrees about x (lying
// flat, in the launcher or in flight) has no lean, one at 0 (settled in a
// slot) has the full lean, so a landing coin turns in one smooth move. A
// coin whose parent is no slot never leans. The lean turns about a point
// `pivotDepth` below the coin's centre, its resting edge, so the coin keeps
// standing in the groove.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Transform;

class CoinLean : public Component {
public:
    // Template references and look.
    Transform* mesh = nullptr;   // the coin mesh, a child of this object
    float leanDegrees = 0.0f;    // back from upright, for a settled coin in a slot
    float pivotDepth = 0.0f;     // world units below the coin's centre

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnFrame() override;
    void OnEnabledInHierarchy() override;

private:
    bool IsInSlot();
    // 1 for a settled mesh, 0 for a flat one.
    float Settled();
    void Lean(float degrees);

    const Transform* _checkedParent = nullptr;  // the coin's parent when last looked at
    bool _inSlot = false;
    float _degrees = 0.0f;
    math::Vec2 _meshTurnSeen{0.0f, 1.0f};  // |x| and |w| of the mesh's rotation when _settled was worked out
    float _settled = 1.0f;                 // of an unturned mesh
};
