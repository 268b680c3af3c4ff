/*
 * Works out world position, rotation and scale from local values on demand, and edits the parent
 * and child links they depend on. World setters convert their argument into the parent's space and
 * pass it to the local setters, which mark cached values here and below as stale. The next read
 * recomputes them from the parent's, refreshing stale ancestors on the way. Re-parenting ends by
 * telling the scene, since a new parent can change which components are active.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

math::Vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(math::Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(math::Quat rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

void Transform::UpdateWorld() const {
    if (_parent) {
        // Going through World() refreshes the parent first, so a fresh placement never sits below
        // a stale one; the early stop in WorldChanged relies on that.
        const WorldPlacement& parent = _parent->World();
        _world.rotation = parent.rotation * _localRotation;
        _world.lossyScale = parent.lossyScale * _localScale;
    } else {
        _world = {_localRotation, _localScale};
    }
    _worldStale = false;
}

void Transform::UpdateMatrix() const {
    // Translation * rotation * scale, written out column by column instead of
    // as two matrix products: the same entries for a fraction of the work.
    math::Mat4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = math::Vec4(_localPosition, 1.0f);
    _localToWorld = _parent ? _parent->Matrix() * local : local;
    _matrixStale = false;
}

void Transform::MarkStale() {
    _worldStale = true;
    _matrixStale = true;
    ++_worldVersion;
    _inverseStale = true;
    for (Transform* child : _children) child->WorldChanged();
}

math::Mat4 Transform::worldToLocal() const {
    const math::Mat4& toWorld = Matrix();
    if (_inverseStale) {
        _worldToLocal = glm::inverse(toWorld);
        _inverseStale = false;
    }
    return _worldToLocal;
}

math::Vec3 Transform::TransformPoint(math::Vec3 local) const {
    return math::Vec3(localToWorld() * math::Vec4(local, 1.0f));
}

math::Vec3 Transform::InverseTransformPoint(math::Vec3 world) const {
    return math::Vec3(worldToLocal() * math::Vec4(world, 1.0f));
}

void Transform::LookAt(math::Vec3 target, math::Vec3 up) {
    SetRotation(math::LookRotation(target - position(), up));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; that is how SetParent refuses to
    // parent it to itself.
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before Detach, while the old parent still defines these values.
    const math::Vec3 worldPosition = position();
    const math::Quat worldRotation = rotation();
    const math::Vec3 worldScale = lossyScale();
    Detach();
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    WorldChanged();
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const math::Vec3 parentScale = _parent ? _parent->lossyScale() : math::Vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            const float p = parentScale[axis];
            // World scale 6 under parent scale 2 gives local 3; a parent scale near zero cannot be
            // divided by, so the world value is stored unchanged.
            _localScale[axis] = std::abs(p) > 1e-12f ? worldScale[axis] / p : worldScale[axis];
        }
        WorldChanged();
    }
    // Comes last because creation, enabled and disabled steps can run inside this call and read
    // the new placement.
    _object->scene().OnParentChanged(*_object);
}

// Keeps the local values and the order of the remaining siblings; telling the scene is left to
// SetParent.
void Transform::Detach() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    WorldChanged();
}

int Transform::siblingIndex() const {
    // A root gives 0, the same as a first child.
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}
