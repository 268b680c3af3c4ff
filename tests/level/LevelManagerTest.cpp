/*
 * Starts whole game sessions over prepared data and checks which level LevelManager opens, what an
 * advance does to it and what a clean-up leaves behind. A Sources value describes the settings of
 * one case, and LevelSession writes them into the store and the session data before the test calls
 * Start. The tests then read levelNo from the running manager and, after an advance, the saved
 * number as well. Each case gets a session of its own, so a stored level cannot leak into the next
 * one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "level/LevelManager.h"
#include "tests/scenes/GameSession.h"

namespace {

// The three sources of the starting level, each left out when empty.
struct Sources {
    // Empty means the key is not written at all, which is a different case from a stored 0,
    // although both start at level 1.
    std::optional<int> stored;          // the highest level reached
    bool adminMode = false;
    bool loadAdminLevel = false;        // stored administrator flag
    int adminLevel = 0;                 // stored administrator level
    bool keepLoadingAdminLevel = false;
    bool overrideMode = false;
    bool overrideLevelNo = false;
    int profileLevel = 0;
    bool alwaysSameLevel = false;
};

// A game started over a store and data set up from `sources`.
struct LevelSession {
    // Only fills the store and the data; the test has to call Start afterwards, since the starting
    // level is worked out from what is already there. The flags are stored as the integers 0 and
    // 1.
    explicit LevelSession(const Sources& sources) {
        KeyValueStore& store = session.store();
        if (sources.stored) store.SetInt("KEY_INT_HighestLevelReached", *sources.stored);
        store.SetInt("KEY_BOOL_LoadAdminSpecifiedLevel", sources.loadAdminLevel ? 1 : 0);
        store.SetInt("KEY_INT_AdminSpecifiedLevel", sources.adminLevel);
        store.SetInt("KEY_BOOL_KeepLoadingAdminSpecifiedLevel", sources.keepLoadingAdminLevel ? 1 : 0);
        session.data.adminSwitch.isInAdminMode = sources.adminMode;
        session.data.overrideSwitch.isInOverrideMode = sources.overrideMode;
        // at() throws if there is no profile named "Default", so a renamed profile fails here and
        // not as a wrong level later.
        OverrideProfile& profile = session.data.overrideProfiles.profiles.at("Default");
        profile.overrideLevelNo = sources.overrideLevelNo;
        profile.levelNo = sources.profileLevel;
        profile.alwaysSameLevel = sources.alwaysSameLevel;
    }
    // Built before the constructor body runs, although it is declared below it, so the body can
    // already use its store. The fresh snapshot gives the session an empty store.
    GameSession session{std::make_shared<StoreSnapshot>()};
    LevelManager& level() { return session.Find<LevelManager>("LevelManager"); }
};

}  // namespace

TEST(LevelManager, TheStartingLevelComesFromTheFirstSourceThatApplies) {
    struct Case {
        Sources sources;
        int expected;
        const char* what;
    };
    // The administrator's level needs both its mode and its load flag, and the override needs both
    // its mode and its level switch; a source lacking either is passed over. A stored level is
    // raised to at least 1, so -4 starts at 1, while a profile level of 0 is taken as it is.
    const Case cases[] = {
        {{}, 1, "empty store"},
        {{.stored = 0}, 1, "stored 0"},
        {{.stored = 1}, 1, "stored 1"},
        {{.stored = -4}, 1, "stored below 1"},
        {{.stored = 7}, 7, "stored 7"},
        {{.stored = 7, .adminMode = true, .loadAdminLevel = true, .adminLevel = 12}, 12, "administrator's level"},
        {{.stored = 7, .adminMode = true, .loadAdminLevel = true, .adminLevel = 12, .overrideMode = true,
          .overrideLevelNo = true, .profileLevel = 3},
         12, "administrator before override"},
        {{.stored = 7, .adminMode = true, .loadAdminLevel = false, .adminLevel = 12, .overrideMode = true,
          .overrideLevelNo = true, .profileLevel = 3},
         3, "load flag clear: the override decides"},
        {{.stored = 7, .adminMode = true, .loadAdminLevel = false, .adminLevel = 12}, 7, "load flag clear: the store decides"},
        {{.stored = 7, .adminMode = false, .loadAdminLevel = true, .adminLevel = 12}, 7, "administrator mode off"},
        {{.stored = 7, .overrideMode = true, .overrideLevelNo = true, .profileLevel = 0}, 0, "an override may go below 1"},
        {{.stored = 7, .overrideMode = false, .overrideLevelNo = true, .profileLevel = 3}, 7, "override mode off"},
        {{.stored = 7, .overrideMode = true, .overrideLevelNo = false, .profileLevel = 3}, 7, "level not overridden"},
    };
    for (const Case& c : cases) {
        LevelSession game(c.sources);
        game.session.Start();
        EXPECT_EQ(game.level().levelNo, c.expected) << c.what;
    }
}

TEST(LevelManager, AnAdvanceStoresTheNextLevelUnlessADebugSettingHoldsIt) {
    struct Case {
        Sources sources;
        int expectedLevel;
        int expectedStored;
        const char* what;
    };
    // The number saved is the new current level, not the highest seen: with 9 stored and an
    // override to 3, the game starts at 3, advances to 4 and saves 4 over the 9. A held level
    // leaves the store untouched. At the largest int there is no next number, so both values stay
    // where they are instead of overflowing.
    const Case cases[] = {
        {{.stored = 4}, 5, 5, "plain advance"},
        {{.stored = 9, .overrideMode = true, .overrideLevelNo = true, .profileLevel = 3, .alwaysSameLevel = true},
         3, 9, "override holds the level"},
        {{.stored = 9, .overrideMode = true, .overrideLevelNo = true, .profileLevel = 3}, 4, 4,
         "override level alone advances, below what was stored"},
        {{.stored = 9, .overrideMode = true, .overrideLevelNo = false, .alwaysSameLevel = true}, 10, 10,
         "always-same-level needs the level override"},
        {{.stored = 9, .adminMode = true, .keepLoadingAdminLevel = true}, 9, 9, "administrator keeps the level"},
        {{.stored = 9, .adminMode = false, .keepLoadingAdminLevel = true}, 10, 10, "administrator mode off"},
        {{.stored = std::numeric_limits<int>::max()}, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max(), "the last level stays the last"},
    };
    for (const Case& c : cases) {
        LevelSession game(c.sources);
        game.session.Start();
        game.level().IncrementLevel();
        EXPECT_EQ(game.level().levelNo, c.expectedLevel) << c.what;
        // Checked apart from levelNo, because an advance could change the running level and still
        // fail to save it.
        EXPECT_EQ(game.session.SavedInt("KEY_INT_HighestLevelReached"), c.expectedStored) << c.what;
    }
}

// A started session has a manager but no level built yet, so the clean-up must cope with having
// nothing to remove.
TEST(LevelManager, CleaningUpWithNoBuiltLevelRemovesNothing) {
    LevelSession game({});
    game.session.Start();
    const std::size_t objects = game.session.headless.scene().objects().size();
    game.level().CleanUpLevel();
    // Removals that wait for the frame to run would not show in the count before this.
    game.session.headless.RunFrame();
    EXPECT_EQ(game.session.headless.scene().objects().size(), objects);
}
