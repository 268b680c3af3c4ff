#pragma once
// A zone beside the board. Each time a slot passes through it while it is
// active, it pays the slot's whole value into the wallet, shows a money
// pop-up and gives its model a short spin. A slot that is still one of the
// last two slots that passed does not pay again, so on a board of three or
// more slots every pass pays. The pop-up shows when the scene has effects.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class EntryPoint;
class Transform;

class IncomeField : public Component {
public:
    Transform* model = nullptr;  // scene reference: the visible model, spun on each payment

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnBeforeFirstFrame() override;
    void OnTriggerContactBegin(Collider& other) override;

private:
    void ProcessEntryField(EntryPoint& entry);

    // Compared, never followed: they only tell slot colliders apart.
    const Collider* _lastEntryCollider = nullptr;
    const Collider* _secondLastEntryCollider = nullptr;
    math::Vec3 _startRotation{0.0f};  // the model's world Euler angles, degrees
};
