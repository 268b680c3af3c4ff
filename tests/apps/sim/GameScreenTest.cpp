#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "apps/coinboard-sim/GameScreen.h"
#include "platform/scene/Object.h"
#include "platform/ui/Control.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"
#include "tests/scenes/GameSession.h"

// A control added to the game scene without a name here could not be
// pressed by a script, and --list-controls would not show it.
TEST(GameScreen, NamesEveryControlOfTheGameSceneOnce) {
    GameSession session;
    session.data.adminSwitch.isInAdminMode = true;
    session.Start();
    GameScreen screen(session.headless);

    std::set<const Object*> named;
    for (const ScreenControl& control : GameScreen::Controls()) {
        const RectTransform* rect = screen.Control(control.name);
        ASSERT_NE(rect, nullptr) << control.name;
        EXPECT_NE(rect->object().GetComponent<Control>(), nullptr) << control.name << " is no control";
        EXPECT_EQ(rect->object().GetComponent<TextField>() != nullptr, control.isTextField) << control.name;
        EXPECT_TRUE(named.insert(&rect->object()).second) << control.name << " names a control named before";
    }
    for (const auto& object : session.headless.scene().objects()) {
        if (object->GetComponent<Control>() == nullptr) continue;
        EXPECT_TRUE(named.contains(object.get())) << object->name() << " has no name for scripts";
    }
}

TEST(GameScreen, SaysWhyATouchWouldNotPressAControlNow) {
    GameSession session;
    session.Start();
    session.headless.RunSeconds(0.5f);  // the shop has faded in; the tutorial points at the income field
    GameScreen screen(session.headless);
    const struct {
        std::string_view control;
        std::optional<std::string_view> why;
    } cases[] = {
        {"income", std::nullopt},
        {"addcoin", "not interactable"},  // the tutorial's step is the income field's
        {"continue", "hidden"},
        {"close", "hidden"},
    };
    for (const auto& control : cases)
        EXPECT_EQ(screen.WhyNotPressable(*screen.Control(control.control)), control.why) << control.control;
}
