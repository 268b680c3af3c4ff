#include "board/CoinLean.h"

#include <algorithm>
#include <cmath>

#include "board/EntryPoint.h"
#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kFlatMesh = 90.0f;  // degrees about x of a mesh lying flat

// The mesh's turn about its x axis, 0 (settled) to 90 (flat).
float MeshTurn(const Transform& mesh) {
    const math::Quat q = mesh.localRotation();
    return glm::degrees(2.0f * std::atan2(std::abs(q.x), std::abs(q.w)));
}

}  // namespace

void CoinLean::OnFrame() {
    const float settled = 1.0f - std::clamp(MeshTurn(Referenced(mesh, "CoinLean", "mesh")) / kFlatMesh, 0.0f, 1.0f);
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

// Turns about the pivot: the offset keeps the pivot where it is.
void CoinLean::Lean(float degrees) {
    if (degrees == _degrees) return;
    _degrees = degrees;
    const math::Quat turn = math::EulerToQuat({degrees, 0.0f, 0.0f});
    const math::Vec3 pivot{0.0f, -pivotDepth, 0.0f};
    transform().SetLocalRotation(turn);
    transform().SetLocalPosition(pivot - turn * pivot);
}
