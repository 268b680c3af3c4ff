#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/ScriptPlayer.h"
#include "apps/coinboard-sim/SimScript.h"
#include "core/AdminManager.h"
#include "core/UpgradeEvents.h"
#include "platform/scene/Object.h"
#include "platform/ui/TextField.h"
#include "settings/AdminUI.h"
#include "shop_ui/StartUI.h"
#include "tests/scenes/GameSession.h"

namespace {

// The game scene played by a script as coinboard-sim plays it: before each
// frame after the first, the player acts with the seconds simulated so far.
struct ScriptedGame {
    explicit ScriptedGame(bool adminMode = false) {
        session.store().SetInt("KEY_INT_CoinCount", 5000);  // every purchase is affordable
        session.data.adminSwitch.isInAdminMode = adminMode;
        session.Start();
    }

    void Play(const std::string& script, float seconds) {
        auto parsed = ParseScript(script);
        ASSERT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(parsed)) << std::get<std::string>(parsed);
        ScriptPlayer player(screen, std::get<std::vector<ScriptAction>>(std::move(parsed)), messages.get());
        const float dt = session.headless.frameSeconds();
        for (std::int64_t frame = session.headless.clock().frameCount(); frame * dt < seconds; ++frame) {
            player.Act(static_cast<float>(frame) * dt);
            session.headless.RunFrame();
        }
    }

    std::string Messages() const {
        std::string text(static_cast<std::size_t>(std::ftell(messages.get())), '\0');
        std::rewind(messages.get());
        text.resize(std::fread(text.data(), 1, text.size(), messages.get()));
        return text;
    }

    GameSession session;
    GameScreen screen{session.headless};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> messages{std::tmpfile(), &std::fclose};
};

}  // namespace

// Regression: a touch replaced the one before it in the same frame, so only
// the last of several presses due at once was delivered.
TEST(ScriptPlayer, PressesDueInOneFrameGoOutOnSuccessiveFrames) {
    ScriptedGame game;
    std::vector<std::int64_t> purchaseFrames;
    const HookSubscription watch = UpgradeEvents::AddCoinLevel.Subscribe(
        [&] { purchaseFrames.push_back(game.session.headless.clock().frameCount()); });

    game.Play("0.5 income\n1.2 addcoin\n3.0 addcoin\n3.0 addcoin\n3.0 addcoin\n", 4.0f);

    ASSERT_EQ(purchaseFrames.size(), 4u) << game.Messages();
    EXPECT_EQ(purchaseFrames[2], purchaseFrames[1] + 1);
    EXPECT_EQ(purchaseFrames[3], purchaseFrames[2] + 1);
    EXPECT_EQ(game.Messages(), "");
}

// Regression: the touch went to the hidden control's centre all the same,
// where it pressed what lay there (here the board, which hid the start screen).
TEST(ScriptPlayer, APressOfAControlATouchWouldNotReachIsSkippedWithItsLine) {
    ScriptedGame game;
    game.Play("# the discovery card is not shown\n1.0 continue\n", 1.5f);

    EXPECT_EQ(game.Messages(), "coinboard-sim: script line 2: \"continue\" is hidden; skipped\n");
    EXPECT_TRUE(game.session.parts().startUI->object().activeSelf()) << "the start screen was touched";
}

TEST(ScriptPlayer, TypingReplacesTheFieldsTextKeyByKeyAndEndsTheEdit) {
    ScriptedGame game(/*adminMode=*/true);
    AdminManager& admin = *game.session.director().adminManager;
    game.Play("1.0 settings\n1.5 admin\n", 2.0f);
    TextField& field = *game.session.Find<AdminUI>("AdminPanel").levelInputText;
    ASSERT_TRUE(field.IsFocused()) << game.Messages();  // the panel gives it the focus as it opens
    field.SetText("42");

    game.Play("2.5 type level-input -5\n", 3.0f);

    EXPECT_EQ(field.text(), "-5");
    EXPECT_FALSE(field.IsFocused());
    // On the way, "" and "-" are no level; "-5" and the end of the edit store level 1.
    EXPECT_TRUE(game.session.headless.log().Contains("Invalid level"));
    EXPECT_EQ(admin.adminSpecifiedLevel(), 1);
    EXPECT_EQ(game.Messages(), "");
}
