#pragma once
// The desktop haptic device: a computer cannot vibrate, so each trigger
// writes "haptics: <type>" to the log.
#include <string>

#include "platform/services/Haptics.h"
#include "platform/services/Log.h"

class LogHapticDevice : public HapticDevice {
public:
    explicit LogHapticDevice(Log& log) : _log(log) {}
    void Trigger(HapticType type) override { _log.Write("haptics: " + std::string(DescribeHapticType(type))); }

private:
    Log& _log;
};
