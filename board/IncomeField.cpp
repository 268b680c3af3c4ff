/*
 * Turns the contact of a slot collider into a payment and a spin of the model. The trigger handler
 * filters contacts by the last two remembered colliders and by tag, then hands the slot to
 * ProcessEntryField, which pays through the GameDirector instance and queues the tweens. The
 * rotation saved before the first frame is the base of each tween.
 */
#include "board/IncomeField.h"

#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/IEffects.h"
#include "core/SceneReference.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"
#include "platform/scene/RequiredReferences.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* kEntryTag = "Entry";
constexpr float kSettleSeconds = 0.2f;

}  // namespace

void IncomeField::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("IncomeField.model", model);
}

// Read before any payment can turn the model, so the saved angles are those of rest.
void IncomeField::OnBeforeFirstFrame() { _startRotation = model->eulerAngles(); }

void IncomeField::OnTriggerContactBegin(Collider& other) {
    if (&other == _secondLastEntryCollider || &other == _lastEntryCollider) return;
    if (!other.object().CompareTag(kEntryTag)) return;
    // The memory shifts before the slot's value is read, so a slot worth nothing takes a place
    // too. After A, B and C pass, it holds B and C, and A can pay again.
    _secondLastEntryCollider = _lastEntryCollider;
    _lastEntryCollider = &other;
    ProcessEntryField(
        Referenced(other.object().GetComponentInParent<EntryPoint>(), "IncomeField", "the slot of an Entry collider"));
}

void IncomeField::ProcessEntryField(EntryPoint& entry) {
    Transform& spun = *model;
    const std::int32_t value = entry.PointValue();
    // A slot worth nothing earns nothing; it only stops a running spin and eases the model back to
    // rest.
    if (value <= 0) {
        tween::Kill(spun);
        tween::RotateTo(spun, _startRotation, kSettleSeconds).Ease(Ease::InCirc);
        return;
    }
    GameDirector& director = Referenced(GameDirector::instance(), "IncomeField", "GameDirector::instance");
    Referenced(director.coinCountManager, "GameDirector", "coinCountManager").EarnCoins(value, MoneySource::Income);
    if (director.fxManager != nullptr) director.fxManager->PlayMoneyEarnFX(transform().position(), value);
    // Tweens left from an earlier payment would fight the new ones over the same rotation. The
    // targets are absolute, so an interrupted spin adds no drift.
    tween::Kill(spun);
    tween::RotateTo(spun, _startRotation + math::Vec3(0.0f, 15.0f, 0.0f), 0.1f).Ease(Ease::InCirc);
    tween::RotateTo(spun, _startRotation + math::Vec3(0.0f, 120.0f, 0.0f), 0.7f).Ease(Ease::OutCirc).Delay(0.1f);
    tween::RotateTo(spun, _startRotation, 0.7f).Ease(Ease::InCirc).Delay(0.7f);
}
