#pragma once
// The browser's haptic device: navigator.vibrate where the browser has it
// (phones, mostly), nothing elsewhere. Each feedback type is a short
// pattern: a tick for a selection, longer pulses for heavier impacts, and
// two or three pulses for the notifications.
#include "platform/services/Haptics.h"

class VibrationHapticDevice : public HapticDevice {
public:
    void Trigger(HapticType type) override;
};
