/*
 * Cooling down means that the game time since the last stamp is strictly below cooldownDuration.
 */
#include "presentation/CooldownCounter.h"

#include "platform/engine/Engine.h"

void CooldownCounter::StartCooldown() { _lastCooldownStartTime = Engine::Current().clock().time(); }

bool CooldownCounter::IsInCooldown() const {
    return Engine::Current().clock().time() - _lastCooldownStartTime < cooldownDuration;
}
