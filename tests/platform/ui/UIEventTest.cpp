/*
 * Checks that listeners may remove and add others while the event is being invoked.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UIEvent.h"

using ::testing::ElementsAre;

TEST(UIEvent, ListenersChangedDuringACallTakeEffectSafely) {
    UIEvent<int> event;
    std::vector<int> calls;
    UIEvent<int>::ListenerId second = 0;
    event.AddListener([&](int v) {
        calls.push_back(10 + v);
        event.RemoveListener(second);                               // not called after its removal
        event.AddListener([&](int w) { calls.push_back(30 + w); });  // first called next time
    });
    second = event.AddListener([&](int v) { calls.push_back(20 + v); });

    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre(11));
    calls.clear();
    // The first listener gives 12 and the one added during the previous call gives 32. The one
    // added now waits, so there is no second 32.
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre(12, 32));
}
