/*
 * Checks what reaches the publisher's event log when levels start, end or fail. One test calls the
 * reporting functions directly with extreme numbers, the other starts a whole game session and
 * counts the reports its set-up makes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Analytics.h"
#include "tests/scenes/GameSession.h"

TEST(Analytics, PassesOnlyTheLevelNumberWidenedWithItsSignAndMagnitude) {
    HeadlessEngine headless;
    // The largest and smallest int must come out unchanged as wider numbers, and -3 must keep its
    // sign.
    Analytics::LevelStarted(std::numeric_limits<int>::max());
    Analytics::LevelCompleted(-3, 999);
    Analytics::LevelFailed(std::numeric_limits<int>::min(), 5);
    const auto& events = headless.publisherRecorder().events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PublisherEventKind::LevelStarted);
    EXPECT_EQ(events[0].levelNo, 2147483647LL);
    EXPECT_EQ(events[1].kind, PublisherEventKind::LevelCompleted);
    EXPECT_EQ(events[1].levelNo, -3LL);
    EXPECT_EQ(events[2].kind, PublisherEventKind::LevelFailed);
    EXPECT_EQ(events[2].levelNo, -2147483648LL);
}

TEST(Analytics, EachLevelSetUpReportsALevelStartWithTheLevelNumber) {
    GameSession session;
    session.data.overrideSwitch.isInOverrideMode = true;
    session.data.overrideProfiles.profiles.at("Default").overrideLevelNo = true;
    session.data.overrideProfiles.profiles.at("Default").levelNo = 8;
    session.Start();
    // A reference to the recorder's own list, so the size check after ten more frames would notice
    // any event added later.
    const auto& events = session.headless.publisherRecorder().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, PublisherEventKind::LevelStarted);
    EXPECT_EQ(events[0].levelNo, 8);
    session.headless.RunFrames(10);
    EXPECT_EQ(events.size(), 1u) << "nothing more until the next set-up";
}
