/*
 * Forwards each trigger to the currently attached device and names the types for logs.
 */
#include "platform/services/Haptics.h"

std::string_view DescribeHapticType(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "selection";
        case HapticType::ImpactLight: return "light impact";
        case HapticType::ImpactMedium: return "medium impact";
        case HapticType::ImpactHeavy: return "heavy impact";
        case HapticType::Success: return "success";
        case HapticType::Warning: return "warning";
        case HapticType::Failure: return "failure";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

void Haptics::DetachDevice(HapticDevice& device) {
    // A device that was already replaced can detach late without removing its successor.
    if (_device == &device) _device = nullptr;
}

void Haptics::Trigger(HapticType type) {
    if (_device != nullptr) _device->Trigger(type);
}
