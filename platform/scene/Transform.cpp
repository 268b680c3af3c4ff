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
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
}

math::Quat Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(math::Quat rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

math::Vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

math::Mat4 Transform::localToWorld() const {
    math::Mat4 local = glm::translate(math::Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                       glm::scale(math::Mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorld() * local : local;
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
    for (const Transform* t = this; t != nullptr; t = t->_parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    if (parent != nullptr && parent->IsChildOf(*this)) return;  // would make a cycle
    const math::Vec3 worldPosition = position();
    const math::Quat worldRotation = rotation();
    const math::Vec3 worldScale = lossyScale();
    Detach();
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (keepWorldPlacement) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const math::Vec3 parentScale = _parent ? _parent->lossyScale() : math::Vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            const float p = parentScale[axis];
            _localScale[axis] = std::abs(p) > 1e-12f ? worldScale[axis] / p : worldScale[axis];
        }
    }
    _object->scene().OnParentChanged(*_object);
}

void Transform::Detach() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
}

int Transform::siblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}
