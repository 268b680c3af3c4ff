#pragma once
// The headless haptic device: it keeps every trigger, in order.
#include <vector>

#include "platform/services/Haptics.h"

class HapticRecorder : public HapticDevice {
public:
    void Trigger(HapticType type) override { _triggers.push_back(type); }

    // Oldest first. Valid until the next trigger.
    const std::vector<HapticType>& triggers() const { return _triggers; }

private:
    std::vector<HapticType> _triggers;
};
