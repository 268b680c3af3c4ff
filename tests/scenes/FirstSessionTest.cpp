// A new player's first session on the real game scene, played through the
// pointer like a player: the income and add-coin tutorials, coins that land
// or are knocked off by the real physics, income as slots pass the field,
// three coins of one level, the merge tutorial and a merge, the discovery
// card and its prize; then a second start on the same store.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardManager.h"
#include "board/Coin.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/Persistence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr float kDegrees = 57.29578f;

// A player's finger on the game screen of one session.
class Player {
public:
    explicit Player(GameSession& session) : _session(session) {}

    void Press(const RectTransform& control) { Touch(Centre(control)); }
    void Press(KeyForInt shopButton) {
        Press(*RectTransform::Of(_session.director().upgradeUI->GetButtonWithKey(shopButton)->object()));
    }
    // A tap on the board, off the UI: it speeds the board up.
    void TapBoard() { Touch({540.0f, 1250.0f}); }

    // Runs frames until `done` holds, tapping the board every 0.2 s when
    // `tapping`; false if `seconds` of frames pass first.
    bool RunUntil(const std::function<bool()>& done, float seconds, bool tapping = false) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            if (tapping && frame % 12 == 0) TapBoard();
            _session.headless.RunFrame();
        }
        return done();
    }

private:
    static math::Vec2 Centre(const RectTransform& control) {
        math::Vec2 sum{0.0f};
        for (math::Vec2 corner : control.ScreenCorners()) sum += corner;
        return sum * 0.25f;
    }
    void Touch(math::Vec2 at) {
        _session.headless.PressPointer(at);
        _session.headless.ReleasePointer(at);
        _session.headless.RunFrame();
    }

    GameSession& _session;
};

// The compass angle (degrees, 0 at +z, 90 at +x) of a world point about the board's centre.
float CompassAngle(math::Vec3 world) { return std::atan2(world.x, world.z) * kDegrees; }

// Degrees the board still turns before `world` reaches the landing spot.
float TurnToLanding(GameSession& session, math::Vec3 world) {
    const float landing = CompassAngle(session.headless.scene().Find("LandingSpot")->transform().position());
    float turn = std::fmod(landing - CompassAngle(world), 360.0f);
    return turn < 0.0f ? turn + 360.0f : turn;
}

// True while the board, at its base speed, is `from` to `to` degrees short
// of bringing `thing` to the landing spot: a coin bought now flies there in
// 0.2 s (6 degrees) and meets it, and not what passed before it.
bool IsComingToLanding(GameSession& session, const Transform& thing, float from, float to) {
    if (session.director().boardManager->tapSpeed() > 0.0f) return false;
    const float turn = TurnToLanding(session, thing.position());
    return turn > from && turn < to;
}

std::vector<std::int32_t> Levels(const EntryPoint& slot) {
    std::vector<std::int32_t> levels;
    for (const Coin* coin : slot.coins()) levels.push_back(coin->CoinLevel());
    return levels;
}

std::int32_t Money(GameSession& session) { return session.director().coinCountManager->coinCount(); }

bool IsPressable(GameSession& session, KeyForInt shopButton) {
    return session.director().upgradeUI->GetButtonWithKey(shopButton)->button->IsInteractable();
}

}  // namespace

TEST(FirstSession, ANewPlayerGoesThroughTheTutorialsToAMergeAndADiscoveryAndASecondStartRestoresIt) {
    auto storage = std::make_shared<StoreSnapshot>();
    std::vector<std::vector<std::int32_t>> stacks;
    {
        GameSession session(storage);
        session.Start();
        Player player(session);
        GameDirector& director = session.director();
        TutorialUI& tutorial = *director.tutorialUI;
        BoardManager& board = *director.boardManager;
        session.headless.RunSeconds(0.2f);  // the shop fades in

        // The income tutorial: only the income button, 100 first-start money.
        EXPECT_EQ(Money(session), 100);
        ASSERT_TRUE(tutorial.tutorialText->object().activeSelf());
        EXPECT_EQ(tutorial.tutorialText->text, "Click To Add Income Point");
        player.Press(KeyForInt::AddCoinLevel);  // locked by the tutorial: nothing happens
        EXPECT_EQ(Money(session), 100);
        player.Press(KeyForInt::IncomeUpgrade);
        EXPECT_EQ(Persistence::GetInt(KeyForInt::IncomeUpgrade), 1);
        EXPECT_TRUE(session.headless.scene().Find("IncomeField0")->activeSelf());
        const std::int32_t afterIncome = Money(session);
        EXPECT_LT(afterIncome, 100);

        // 0.25 s later the add-coin tutorial; its coin starts the board.
        ASSERT_TRUE(player.RunUntil([&] { return tutorial.tutorialText->text == "Click To Add Coin"; }, 1.0f));
        ASSERT_TRUE(player.RunUntil([&] { return IsPressable(session, KeyForInt::AddCoinLevel); }, 0.1f));
        player.Press(KeyForInt::AddCoinLevel);
        EXPECT_LT(Money(session), afterIncome);
        EXPECT_FALSE(tutorial.tutorialText->object().activeSelf());
        ASSERT_TRUE(player.RunUntil([] { return Persistence::GetInt(KeyForInt::AddCoinLevel) == 1; }, 5.0f))
            << "the tutorial's coin landed in a slot";
        EntryPoint* first = nullptr;
        for (EntryPoint* slot : board.entryPoints)
            if (!slot->coins().empty()) first = slot;
        ASSERT_NE(first, nullptr);
        EXPECT_GT(board.rotationSpeed(), 0.0f);

        // A coin bought as the obstacle comes round is knocked off.
        const Transform& obstacle = *board.obstacleSphere;
        ASSERT_TRUE(player.RunUntil(
            [&] { return IsComingToLanding(session, obstacle, 9.0f, 14.0f) && IsPressable(session, KeyForInt::AddCoinLevel); }, 20.0f));
        player.Press(KeyForInt::AddCoinLevel);
        ASSERT_TRUE(player.RunUntil([&] { return director.missCounter() == 1; }, 5.0f)) << "the coin was lost";
        EXPECT_EQ(Persistence::GetInt(KeyForInt::AddCoinLevel), 1);

        // Two more coins into the first slot, each bought as it comes round.
        for (int landed = 2; landed <= 3; ++landed) {
            ASSERT_TRUE(player.RunUntil(
                [&] {
                    return director.coinManager->PendingPaidCoins() == 0 && IsComingToLanding(session, first->transform(), 10.0f, 20.0f) &&
                           IsPressable(session, KeyForInt::AddCoinLevel);
                },
                30.0f));
            player.Press(KeyForInt::AddCoinLevel);
            ASSERT_TRUE(player.RunUntil(
                [&] { return Persistence::GetInt(KeyForInt::AddCoinLevel) == landed; }, 5.0f))
                << "coin " << landed;
        }
        EXPECT_EQ(Levels(*first), (std::vector<std::int32_t>{1, 1, 1}));

        // The slot pays its value each time it passes the income field.
        const std::int32_t beforePass = Money(session);
        ASSERT_TRUE(player.RunUntil([&] { return Money(session) > beforePass; }, 20.0f, true));
        EXPECT_EQ(Money(session) - beforePass, 3);

        // Three of a level: the merge tutorial, then a merge into a level-2 coin.
        ASSERT_TRUE(player.RunUntil([&] { return tutorial.tutorialText->text == "Click To Merge Coins"; }, 2.0f));
        ASSERT_TRUE(tutorial.tutorialText->object().activeSelf());
        ASSERT_TRUE(player.RunUntil([&] { return IsPressable(session, KeyForInt::MergeCoinsLevel); }, 30.0f));
        player.Press(KeyForInt::MergeCoinsLevel);
        EXPECT_FALSE(tutorial.tutorialText->object().activeSelf());
        ASSERT_TRUE(player.RunUntil([&] { return Levels(*first) == std::vector<std::int32_t>{2}; }, 3.0f));

        // The discovery card for level 2, and its prize of 60 in ten images.
        RectTransform& proceed = *RectTransform::Of(*director.infoUI->discoveryButton);
        ASSERT_TRUE(player.RunUntil(
            [&] { return proceed.object().activeSelf() && proceed.transform().localScale().x >= 0.99f; }, 3.0f));
        EXPECT_EQ(director.infoUI->discoveryTitle->text, "Coin Level 2");
        EXPECT_EQ(Persistence::GetInt(KeyForInt::DiscoveryLevel), 2);
        const std::int32_t beforePrize = Money(session);
        player.Press(proceed);
        ASSERT_TRUE(player.RunUntil([&] { return Money(session) >= beforePrize + 60; }, 4.0f));
        EXPECT_FALSE(director.infoUI->discoveryTransform->activeSelf());

        for (const EntryPoint* slot : board.entryPoints) stacks.push_back(Levels(*slot));
        session.store().Save();  // as the app does when it goes
    }

    GameSession again(storage);
    again.Start();
    again.headless.RunSeconds(0.5f);
    std::vector<std::vector<std::int32_t>> restored;
    for (const EntryPoint* slot : again.director().boardManager->entryPoints) restored.push_back(Levels(*slot));
    EXPECT_EQ(restored, stacks);
    const TutorialUI& tutorial = *again.director().tutorialUI;
    EXPECT_FALSE(tutorial.tutorialText->object().activeSelf());
    EXPECT_FALSE(tutorial.handTransform->object().activeSelf());
    EXPECT_FALSE(tutorial.blockImage->activeSelf());
    EXPECT_FALSE(again.director().infoUI->discoveryTransform->activeSelf()) << "restored coins show no card";
}
