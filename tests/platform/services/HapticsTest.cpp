/*
 * Checks that a trigger reaches a device only while it is attached: of three triggers, before,
 * during and after, the recorder keeps the second.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HapticRecorder.h"
#include "platform/services/Haptics.h"

TEST(Haptics, WithoutADeviceATriggerDoesNothing) {
    Haptics haptics;
    HapticRecorder recorder;
    haptics.Trigger(HapticType::Success);
    haptics.AttachDevice(recorder);
    haptics.Trigger(HapticType::Failure);
    haptics.DetachDevice(recorder);
    haptics.Trigger(HapticType::Warning);
    EXPECT_EQ(recorder.triggers(), std::vector<HapticType>{HapticType::Failure});
}
