#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/HumanPlayer.h"
#include "apps/coinboard-sim/SimStats.h"
#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/Persistence.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "scenes/GameSceneParts.h"
#include "tests/scenes/GameSession.h"

namespace {

// One touch as the engine got it: the frame it came before and where.
struct SeenTouch {
    std::int64_t frame;
    math::Vec2 position;
    bool operator==(const SeenTouch&) const = default;
};

// What the game is after a run: a player that drew from the game's
// generator, or touched differently, leaves another.
struct GameState {
    std::int32_t money;
    RandomState random;
    math::Quat boardRotation;
    std::vector<std::vector<std::int32_t>> stacks;  // coin levels, slot by slot
    bool operator==(const GameState&) const = default;
};

GameState StateOf(GameSession& session) {
    GameDirector& director = session.director();
    GameState state{director.coinCountManager->coinCount(), session.engine().random().state(),
                    GameSceneParts::Of(director).boardManager->transform().rotation(), {}};
    for (const EntryPoint* slot : GameSceneParts::Of(director).boardManager->entryPoints) {
        std::vector<std::int32_t>& stack = state.stacks.emplace_back();
        for (const Coin* coin : slot->coins()) stack.push_back(coin->CoinLevel());
    }
    return state;
}

// The game played as coinboard-sim plays it: the game's generator seeded
// with the run's seed, and before each frame after the first the player
// acts with the seconds simulated so far. Returns the touches it made.
std::vector<SeenTouch> Play(GameSession& session, float seconds, const std::function<void(float)>& player) {
    std::vector<SeenTouch> touches;
    const float dt = session.headless.frameSeconds();
    for (std::int64_t frame = session.headless.clock().frameCount(); static_cast<float>(frame) * dt < seconds;
         ++frame) {
        player(static_cast<float>(frame) * dt);
        for (const Input::Event& event : session.engine().input().queued())
            if (event.kind == Input::EventKind::Down) touches.push_back({frame, event.position});
        session.headless.RunFrame();
    }
    return touches;
}

struct HumanRun {
    std::vector<SeenTouch> touches;
    GameState state;
};

// As coinboard-sim starts it: the game's generator seeded with the run's
// seed, and nothing drawn.
void StartAsTheSim(GameSession& session, std::int32_t seed) {
    session.engine().random().Seed(seed);
    session.engine().SetRenderingEnabled(false);
    session.Start();
}

HumanRun PlayHuman(std::int32_t seed, float seconds) {
    GameSession session;
    StartAsTheSim(session, seed);
    GameScreen screen(session.headless);
    HumanPlayer human(screen, seed);
    auto touches = Play(session, seconds, [&](float now) { human.Act(now); });
    return {std::move(touches), StateOf(session)};
}

}  // namespace

TEST(HumanPlayer, OneSeedIsOnePersonEveryTimeAndAnotherSeedAnother) {
    const HumanRun first = PlayHuman(3, 12.0f);
    const HumanRun again = PlayHuman(3, 12.0f);
    const HumanRun other = PlayHuman(4, 12.0f);
    EXPECT_EQ(first.touches, again.touches);
    EXPECT_EQ(first.state, again.state);
    EXPECT_NE(first.touches, other.touches);
}

// The person's draws come from a generator of its own: the game, given the
// same touches at the same frames by a plain replay, draws and ends the same.
TEST(HumanPlayer, LeavesTheGamesGeneratorToTheGame) {
    const HumanRun played = PlayHuman(5, 12.0f);
    ASSERT_GT(played.touches.size(), 10u);

    GameSession session;
    StartAsTheSim(session, 5);
    std::size_t next = 0;
    Play(session, 12.0f, [&](float) {
        const std::int64_t frame = session.headless.clock().frameCount();
        for (; next < played.touches.size() && played.touches[next].frame == frame; ++next) {
            session.engine().input().Queue(Input::EventKind::Down, played.touches[next].position);
            session.engine().input().Queue(Input::EventKind::Up, played.touches[next].position);
        }
    });
    EXPECT_EQ(StateOf(session), played.state);
}

// A new player goes through the income, add-coin and merge tutorials, buys
// coins, and reads the discovery card of the first merge away.
TEST(HumanPlayer, FollowsTheTutorialsToAMergeAndClosesItsDiscoveryCard) {
    GameSession session;
    StartAsTheSim(session, 5);
    GameScreen screen(session.headless);
    HumanPlayer human(screen, 5);  // this person's first merge comes early
    Play(session, 25.0f, [&](float now) { human.Act(now); });

    for (const char* tutorial : {"IncomeUpgrade", "AddCoinLevel", "MergeCoinsLevel"})
        EXPECT_EQ(session.SavedInt(tutorial), 1) << tutorial << " tutorial completed";
    EXPECT_GE(Persistence::GetInt(KeyForInt::AddCoinLevel), 5) << "coins landed";
    EXPECT_GE(Persistence::GetInt(KeyForInt::DiscoveryLevel), 2);
    EXPECT_EQ(screen.WhyNotPressable(*screen.Control("continue")), "hidden") << "the card was read and closed";
}

// With seven of the eight slots full (of coins that make no group of
// three), a coin bought without minding the slots is mostly lost; the
// autoplayer waits for the one slot with room.
TEST(HumanPlayer, LosesCoinsToFullSlotsThatTheAutoplayerKeeps) {
    for (const bool isHuman : {true, false}) {
        GameSession session;
        for (const char* tutorial : {"IncomeUpgrade", "AddCoinLevel", "MergeCoinsLevel"})
            session.store().SetInt(tutorial, 1);
        session.store().SetInt("KEY_INT_CoinCount", 2000);
        // Full stacks that cannot merge: two coins of each level, 1, 1, 2, 2, ...
        for (std::size_t s = 0; s + 1 < session.data.layout.slots.size(); ++s) {
            const SlotLayout& slot = session.data.layout.slots[s];
            session.store().SetInt(slot.name + "CoinCount", slot.maxCoinCount);
            for (int i = 0; i < slot.maxCoinCount; ++i)
                session.store().SetInt(slot.name + "coinLevel" + std::to_string(i), i / 2 + 1);
        }
        StartAsTheSim(session, 2);
        SimStats stats;
        stats.Begin();
        GameScreen screen(session.headless);
        HumanPlayer human(screen, 2);
        Autoplayer autoplayer(screen, AutoplayStrategy::Cheapest, 2);
        Play(session, 20.0f, [&](float now) {
            if (isHuman)
                human.Act(now);
            else
                autoplayer.Act(now);
        });

        const char* player = isHuman ? "human" : "autoplayer";
        EXPECT_GE(Persistence::GetInt(KeyForInt::AddCoinLevel), 1) << player << " landed coins";
        if (isHuman)
            EXPECT_GE(stats.coinsLost(), 3) << player;
        else
            EXPECT_EQ(stats.coinsLost(), 0) << player;
    }
}
