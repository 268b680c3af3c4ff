/*
 * Looks up a fixed pattern for the feedback type, counts the steps in use and passes just those to
 * the browser, which returns at once while the phone vibrates.
 */
#include "platform/backends/web/VibrationHapticDevice.h"

#include <emscripten/emscripten.h>

#include <array>

namespace {

// Milliseconds on, off, on, ...; unused steps are 0.
using Pattern = std::array<int, 5>;

// Success, for example, is 15 ms on, 60 off and 25 on, with the last two steps left at 0. A value
// outside the enum gives all zeros.
Pattern PatternOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {8};
        case HapticType::ImpactLight:
            return {12};
        case HapticType::ImpactMedium:
            return {20};
        case HapticType::ImpactHeavy:
            return {35};
        case HapticType::Success:
            return {15, 60, 25};
        case HapticType::Warning:
            return {25, 80, 25};
        case HapticType::Failure:
            return {30, 60, 30, 60, 30};
    }
    return {};
}

EM_JS(void, Vibrate, (const int* steps, int count), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
    const pattern = [];
    for (let i = 0; i < count; ++i) pattern.push(HEAP32[(steps >> 2) + i]);
    try {
        navigator.vibrate(pattern);
    } catch (e) {
    }
});

}  // namespace

void VibrationHapticDevice::Trigger(HapticType type) {
    const Pattern pattern = PatternOf(type);
    // The first 0 ends the pattern, so a step inside one can't be 0. Failure uses all five steps,
    // and there the size test ends the count.
    int count = 0;
    while (count < static_cast<int>(pattern.size()) && pattern[static_cast<size_t>(count)] > 0) ++count;
    Vibrate(pattern.data(), count);
}
