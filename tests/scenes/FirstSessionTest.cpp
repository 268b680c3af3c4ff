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
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameSceneParts.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/StartUI.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"
#include "tests/scenes/GameSession.h"

namespace {

constexpr float kDegrees = 57.29578f;

// The instructions on the screen now: the start screen's, the tutorial's
// and the tap-to-speed hint, by their texts.
std::vector<std::string> Instructions(GameSession& session) {
    std::vector<std::string> shown;
    for (const char* name : {"TapToPlay", "TutorialText", "TapToSpeedText"}) {
        const Label& label = session.Find<Label>(name);
        if (label.object().IsActiveInHierarchy()) shown.push_back(label.text);
    }
    return shown;
}

// A player's finger on the game screen of one session. It watches every
// frame it runs for more than one instruction at a time.
class Player {
public:
    explicit Player(GameSession& session) : _session(session) {}

    // The most instructions seen at once, and when.
    std::size_t mostInstructions() const { return _most.size(); }
    const std::vector<std::string>& mostSeen() const { return _most; }

    void Press(const RectTransform& control) { Touch(Centre(control)); }
    void Press(KeyForInt shopButton) {
        Press(*RectTransform::Of(_session.parts().upgradeUI->GetButtonWithKey(shopButton)->object()));
    }
    // A tap on the board, off the UI: it speeds the board up.
    void TapBoard() { Touch({540.0f, 1250.0f}); }

    // Runs frames until `done` holds, tapping the board every 0.2 s when
    // `tapping`; false if `seconds` of frames pass first.
    // `tapping`, the hint must stay away from the first tap on.
    bool RunUntil(const std::function<bool()>& done, float seconds, bool tapping = false) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            if (tapping && frame % 12 == 0) TapBoard();
            RunFrame();
            if (tapping && _session.parts().infoUI->tapToSpeedText->activeSelf()) _hintWhileTapping = true;
        }
        return done();
    }
    bool hintCameWhileTapping() const { return _hintWhileTapping; }

private:
    static math::Vec2 Centre(const RectTransform& control) {
        math::Vec2 sum{0.0f};
        for (math::Vec2 corner : control.ScreenCorners()) sum += corner;
        return sum * 0.25f;
    }
    void Touch(math::Vec2 at) {
        _session.headless.PressPointer(at);
        _session.headless.ReleasePointer(at);
        RunFrame();
    }
    void RunFrame() {
        _session.headless.RunFrame();
        std::vector<std::string> shown = Instructions(_session);
        if (shown.size() > _most.size()) _most = std::move(shown);
    }

    GameSession& _session;
    std::vector<std::string> _most;
    bool _hintWhileTapping = false;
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
    if (session.parts().boardManager->tapSpeed() > 0.0f) return false;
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
    return session.parts().upgradeUI->GetButtonWithKey(shopButton)->button->IsInteractable();
}

}  // namespace

TEST(FirstSession, ANewPlayerGoesThroughTheTutorialsToAMergeAndADiscoveryAndASecondStartRestoresIt) {
    auto storage = std::make_shared<StoreSnapshot>();
    std::vector<std::vector<std::int32_t>> stacks;
    {
        GameSession session(storage);
        // The shipped obstacle stands just behind a slot, where few coins
        // meet it; half way between two slots it leaves a coin bought at
        // the right moment nowhere to go but off the board.
        session.data.layout.obstacle.angle = 22.5f;
        session.Start();
        Player player(session);
        GameDirector& director = session.director();
        TutorialUI& tutorial = *director.tutorialUI;
        BoardManager& board = *GameSceneParts::Of(director).boardManager;
        session.headless.RunSeconds(0.2f);  // the shop fades in

        // "Tap To Play" alone; the income tutorial waits behind it.
        EXPECT_EQ(Instructions(session), std::vector<std::string>{"Tap To Play"});
        EXPECT_TRUE(tutorial.blockImage->activeSelf());
        EXPECT_TRUE(director.startUI->IsShown());
        player.Press(KeyForInt::AddCoinLevel);  // locked by the tutorial: refused
        EXPECT_TRUE(session.IsSound(session.headless.audioRecorder().plays().back(), SoundEffectKey::Denied));
        EXPECT_TRUE(director.startUI->IsShown()) << "a press on a button does not start the game";

        // A tap on "Tap To Play", over the board, reaches it through the
        // tutorial's blocker: the start screen goes, with a burst and a tick.
        player.Press(session.Find<RectTransform>("TapToPlay"));
        EXPECT_FALSE(director.startUI->IsShown());
        EXPECT_TRUE(session.IsSound(session.headless.audioRecorder().plays().back(), SoundEffectKey::BoardTap));
        EXPECT_TRUE(session.Find<ParticleSystem>("TapBurst").IsPlaying());
        player.RunUntil([] { return false; }, 0.05f);

        // The income tutorial: only the income button, 100 first-start money.
        EXPECT_EQ(Money(session), 100);
        EXPECT_EQ(Instructions(session), std::vector<std::string>{"Click To Add Income Point"});
        player.Press(KeyForInt::AddCoinLevel);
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
        // "Miss" beside the burst, large enough to read on a phone.
        const Label& miss = session.Find<Label>("MissText");
        EXPECT_EQ(miss.text, "Miss");
        EXPECT_GE(miss.fontSize, 36.0f);
        EXPECT_GT(session.Find<PanelGroup>("MissBacking").alpha(), 0.9f);
        EXPECT_TRUE(session.Find<ParticleSystem>("CollisionBurst").IsPlaying());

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
        EXPECT_FALSE(player.hintCameWhileTapping()) << "the hint does not blink under a tapping finger";

        // Three of a level: the merge tutorial, then a merge into a level-2 coin.
        ASSERT_TRUE(player.RunUntil([&] { return tutorial.tutorialText->text == "Click To Merge Coins"; }, 2.0f));
        ASSERT_TRUE(tutorial.tutorialText->object().activeSelf());
        ASSERT_TRUE(player.RunUntil([&] { return IsPressable(session, KeyForInt::MergeCoinsLevel); }, 30.0f));
        player.Press(KeyForInt::MergeCoinsLevel);
        EXPECT_FALSE(tutorial.tutorialText->object().activeSelf());
        ASSERT_TRUE(player.RunUntil([&] { return Levels(*first) == std::vector<std::int32_t>{2}; }, 3.0f));

        // The discovery card for level 2, and its prize of 60 in ten images.
        RectTransform& proceed = *RectTransform::Of(*GameSceneParts::Of(director).infoUI->discoveryButton);
        ASSERT_TRUE(player.RunUntil(
            [&] { return proceed.object().activeSelf() && proceed.transform().localScale().x >= 0.99f; }, 3.0f));
        EXPECT_EQ(GameSceneParts::Of(director).infoUI->discoveryTitle->text, "Coin Level 2");
        EXPECT_EQ(Persistence::GetInt(KeyForInt::DiscoveryLevel), 2);
        const std::int32_t beforePrize = Money(session);
        player.Press(proceed);
        ASSERT_TRUE(player.RunUntil([&] { return Money(session) >= beforePrize + 60; }, 4.0f));
        EXPECT_FALSE(GameSceneParts::Of(director).infoUI->discoveryTransform->activeSelf());

        EXPECT_EQ(player.mostInstructions(), 1u) << "at once: " << ::testing::PrintToString(player.mostSeen());

        for (const EntryPoint* slot : board.entryPoints) stacks.push_back(Levels(*slot));
        session.store().Save();  // as the app does when it goes
    }

    GameSession again(storage);
    again.data.layout.obstacle.angle = 22.5f;
    again.Start();
    again.headless.RunSeconds(0.5f);
    std::vector<std::vector<std::int32_t>> restored;
    for (const EntryPoint* slot : again.parts().boardManager->entryPoints) restored.push_back(Levels(*slot));
    EXPECT_EQ(restored, stacks);
    const TutorialUI& tutorial = *again.director().tutorialUI;
    EXPECT_FALSE(tutorial.tutorialText->object().activeSelf());
    EXPECT_FALSE(tutorial.handTransform->object().activeSelf());
    EXPECT_FALSE(tutorial.blockImage->activeSelf());
    EXPECT_FALSE(again.parts().infoUI->discoveryTransform->activeSelf()) << "restored coins show no card";
}

TEST(FirstSession, ANewPlayerWhoBuysBeforeTappingPlaysAtFullBrightnessFromThatPurchase) {
    GameSession session;
    session.Start();
    Player player(session);
    player.RunUntil([] { return false; }, 0.2f);  // the shop fades in
    ASSERT_TRUE(session.director().startUI->IsShown());
    player.Press(KeyForInt::IncomeUpgrade);
    EXPECT_EQ(Persistence::GetInt(KeyForInt::IncomeUpgrade), 1);
    EXPECT_FALSE(session.director().startUI->IsShown());
    ASSERT_TRUE(player.RunUntil(
        [&] { return Instructions(session) == std::vector<std::string>{"Click To Add Coin"}; }, 1.0f));
    EXPECT_EQ(player.mostInstructions(), 1u) << ::testing::PrintToString(player.mostSeen());
}
