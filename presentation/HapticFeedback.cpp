/*
 * Sends haptic requests to the engine through one gate, which drops them while the switch is off.
 * The gate uses a flag held in static members and filled either from the store at first use or by
 * SetIsOn, so repeated feedback does not read the store each time.
 */
#include "presentation/HapticFeedback.h"

#include "platform/engine/Engine.h"

namespace {

constexpr const char* kHapticOffKey = "HapticOff";

void Trigger(HapticType type, bool on) {
    if (on) Engine::Current().haptics().Trigger(type);
}

}  // namespace

void HapticFeedback::ImpactLight() { Trigger(HapticType::ImpactLight, HapticOn()); }
void HapticFeedback::ImpactMedium() { Trigger(HapticType::ImpactMedium, HapticOn()); }
void HapticFeedback::ImpactHeavy() { Trigger(HapticType::ImpactHeavy, HapticOn()); }
void HapticFeedback::Success() { Trigger(HapticType::Success, HapticOn()); }
void HapticFeedback::Failure() { Trigger(HapticType::Failure, HapticOn()); }
void HapticFeedback::Warning() { Trigger(HapticType::Warning, HapticOn()); }
void HapticFeedback::Selection() { Trigger(HapticType::Selection, HapticOn()); }

bool HapticFeedback::isOn() {
    HapticOn();  // the first use of the class loads the flag, whichever operation it is
    // This can differ from the flag that feedback obeys if the key is written other than through
    // SetIsOn.
    return Engine::Current().store().GetInt(kHapticOffKey, 0) == 0;
}

void HapticFeedback::SetIsOn(bool value) {
    KeyValueStore& store = Engine::Current().store();
    store.SetInt(kHapticOffKey, value ? 0 : 1);
    store.Save();
    // Marks the flag as loaded, so a first use through SetIsOn needs no later read of the store.
    _loaded = true;
    _hapticOn = value;
}

bool HapticFeedback::HapticOn() {
    if (!_loaded) {
        _loaded = true;
        _hapticOn = Engine::Current().store().GetInt(kHapticOffKey, 0) == 0;
    }
    return _hapticOn;
}
