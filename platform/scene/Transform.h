#pragma once
// Placement of an object: local position, rotation and scale relative to
// its parent, and the world placement that follows from the chain of parents.
// World values are computed when first asked for after a change of this
// transform or of one above it, and kept until the next such change; they
// are the same values a walk up the chain would give. The world rotation and
// scale are kept apart from the matrix: a collider's pose needs its own
// rotation and scale but only its parent's matrix.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Math.h"

class Object;

class Transform {
public:
    explicit Transform(Object& object) : _object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return *_object; }

    math::Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(math::Vec3 position) {
        _localPosition = position;
        WorldChanged();
    }
    math::Quat localRotation() const { return _localRotation; }
    void SetLocalRotation(math::Quat rotation) {
        _localRotation = glm::normalize(rotation);
        WorldChanged();
    }
    math::Vec3 localScale() const { return _localScale; }
    void SetLocalScale(math::Vec3 scale) {
        _localScale = scale;
        WorldChanged();
    }
    // Degrees, each in [0, 360).
    math::Vec3 localEulerAngles() const { return math::QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(math::Vec3 degrees) {
        _localRotation = math::EulerToQuat(degrees);
        WorldChanged();
    }

    math::Vec3 position() const;
    void SetPosition(math::Vec3 position);
    math::Quat rotation() const { return World().rotation; }
    void SetRotation(math::Quat rotation);
    math::Vec3 eulerAngles() const { return math::QuatToEuler(rotation()); }
    void SetEulerAngles(math::Vec3 degrees) { SetRotation(math::EulerToQuat(degrees)); }
    // World scale as the product of the chain's scales (exact without skew).
    math::Vec3 lossyScale() const { return World().lossyScale; }

    math::Vec3 forward() const { return rotation() * math::Forward; }
    math::Vec3 up() const { return rotation() * math::Up; }
    math::Vec3 right() const { return rotation() * math::Right; }

    math::Mat4 localToWorld() const { return Matrix(); }
    // Moves on whenever the world placement may have changed since this was
    // last read. Kept with world values read at the same time, it tells
    // whether they still hold without working them out again.
    std::uint64_t worldVersion() const {
        World();  // a stale placement would not count the next change
        return _worldVersion;
    }
    math::Mat4 worldToLocal() const;
    math::Vec3 TransformPoint(math::Vec3 local) const;
    math::Vec3 InverseTransformPoint(math::Vec3 world) const;
    math::Vec3 TransformDirection(math::Vec3 local) const { return rotation() * local; }
    math::Vec3 InverseTransformDirection(math::Vec3 world) const {
        return glm::inverse(rotation()) * world;
    }

    // Turns so that forward points at `target` with `up` as near to up as possible.
    void LookAt(math::Vec3 target, math::Vec3 up = math::Up);
    // Turns by Euler angles in degrees, about the local axes.
    void Rotate(math::Vec3 degrees) { SetLocalRotation(_localRotation * math::EulerToQuat(degrees)); }

    Transform* parent() const { return _parent; }
    // Re-parents (null: the scene root). With keepWorldPlacement the world
    // position, rotation and scale stay as they were; otherwise the local ones do.
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    bool IsChildOf(const Transform& ancestor) const;

    // Valid until the children change.
    std::span<Transform* const> children() const { return _children; }
    // Room for `count` children, so that parenting up to that many grows nothing.
    void ReserveChildren(std::size_t count) { _children.reserve(count); }
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
    int siblingIndex() const;

private:
    friend class Scene;
    void Detach();

    // The world rotation and scale as the chain of parents gives them.
    struct WorldPlacement {
        math::Quat rotation = math::Identity;
        math::Vec3 lossyScale{1.0f};
    };
    const WorldPlacement& World() const {
        if (_worldStale) UpdateWorld();
        return _world;
    }
    void UpdateWorld() const;
    const math::Mat4& Matrix() const {
        if (_matrixStale) UpdateMatrix();
        return _localToWorld;
    }
    void UpdateMatrix() const;
    // After a change of the local placement or the parent. Each kind of world
    // value is worked out only after its parent's, so one that is stale has
    // only stale ones below it: the walk stops at the first transform it
    // meets with both kinds stale.
    void WorldChanged() {
        if (!_worldStale || !_matrixStale) MarkStale();
    }
    void MarkStale();

    Object* _object;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    math::Vec3 _localPosition{0.0f};
    math::Quat _localRotation = math::Identity;
    math::Vec3 _localScale{1.0f};
    mutable WorldPlacement _world;
    mutable math::Mat4 _localToWorld{1.0f};
    mutable math::Mat4 _worldToLocal{1.0f};
    std::uint64_t _worldVersion = 1;  // moves on as the world placement goes stale
    mutable bool _worldStale = true;
    mutable bool _matrixStale = true;
    mutable bool _inverseStale = true;  // never fresh while _matrixStale
};
