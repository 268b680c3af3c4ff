#pragma once
// The engine's haptic feedback: one trigger operation taking one of the
// seven standard feedback types. The attached device does the feeling: the
// desktop one writes a log line, the headless one keeps every trigger, a
// phone's vibrates. With no device attached a trigger does nothing, as on a
// device without haptics.
#include <string_view>

enum class HapticType {
    Selection,     // selection change
    ImpactLight,
    ImpactMedium,
    ImpactHeavy,
    Success,       // notifications
    Warning,
    Failure,
};

// "selection", "light impact", ..., "failure": for logs and messages.
std::string_view DescribeHapticType(HapticType type);

class HapticDevice {
public:
    virtual ~HapticDevice() = default;
    // Game thread.
    virtual void Trigger(HapticType type) = 0;
};

class Haptics {
public:
    // One device at a time, not owned: it detaches before it goes.
    void AttachDevice(HapticDevice& device) { _device = &device; }
    void DetachDevice(HapticDevice& device);

    void Trigger(HapticType type);

private:
    HapticDevice* _device = nullptr;
};
