#include "board/CoinLean.h"

#include <algorithm>
#include <cmath>

#include "board/EntryPoint.h"
#include "platform/scene/Object.h"
#include "platform/scene/RequiredReferences.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kFlatMesh = 90.0f;  // degrees about x of a mesh lying flat

// The mesh's turn about its x axis, 0 (settled) to 90 (flat), from the
// sizes of its rotation's x and w.
float MeshTurn(math::Vec2 xw) { return glm::degrees(2.0f * std::atan2(xw.x, xw.y)); }

}  // namespace

void CoinLean::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("CoinLean.mesh", mesh);
}

void CoinLean::OnFrame() {
    const float settled = Settled();
    Lean(IsInSlot() ? leanDegrees * settled : 0.0f);
}

void CoinLean::OnEnabledInHierarchy() { OnFrame(); }

bool CoinLean::IsInSlot() {
    const Transform* coin = transform().parent();
    const Transform* parent = coin != nullptr ? coin->parent() : nullptr;
    if (parent != _checkedParent) {
        _checkedParent = parent;
        _inSlot = parent != nullptr && parent->object().GetComponent<EntryPoint>() != nullptr;
    }
    return _inSlot;
}

// Most frames the mesh has not turned, so the settle is worked out again only when it has.
float CoinLean::Settled() {
    const math::Quat q = mesh->localRotation();
    const math::Vec2 xw{std::abs(q.x), std::abs(q.w)};
    if (xw != _meshTurnSeen) {
        _meshTurnSeen = xw;
        _settled = 1.0f - std::clamp(MeshTurn(xw) / kFlatMesh, 0.0f, 1.0f);
    }
    return _settled;
}

// Turns about the pivot: the offset keeps the pivot where it is.
void CoinLean::Lean(float degrees) {
    if (degrees == _degrees) return;
    _degrees = degrees;
    const math::Quat turn = math::EulerToQuat({degrees, 0.0f, 0.0f});
    const math::Vec3 pivot{0.0f, -pivotDepth, 0.0f};
    transform().SetLocalRotation(turn);
    transform().SetLocalPosition(pivot - turn * pivot);
}
