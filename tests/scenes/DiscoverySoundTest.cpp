// The sounds of a discovery in the real game scene: the card's fanfare as it
// shows, its Continue button's click, and one pop for each prize image as it
// reaches the money counter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "core/GameDirector.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "tests/scenes/GameSession.h"

namespace {

std::ptrdiff_t PlaysOf(GameSession& session, std::string_view clip) {
    const auto& plays = session.headless.audioRecorder().plays();
    return std::count_if(plays.begin(), plays.end(), [clip](const AudioPlay& play) { return play.clip == clip; });
}

math::Vec2 CentreOf(const RectTransform& control) {
    math::Vec2 sum{0.0f};
    for (math::Vec2 corner : control.ScreenCorners()) sum += corner;
    return sum * 0.25f;
}

}  // namespace

TEST(DiscoverySound, TheCardShowsWithAFanfareContinueClicksAndEachPrizeImagePopsOnArrival) {
    GameSession session;
    session.Start();
    InfoUI& info = *session.parts().infoUI;

    info.ShowDiscoveryPopup(2);  // as a merge into the first level-2 coin does
    session.headless.RunSeconds(0.9f);
    EXPECT_EQ(PlaysOf(session, "fanfare"), 0) << "the card shows after a second";
    session.headless.RunSeconds(0.2f);
    EXPECT_EQ(PlaysOf(session, "fanfare"), 1);
    session.headless.RunSeconds(0.5f);  // the button has grown

    const std::ptrdiff_t clicks = PlaysOf(session, "click");
    const math::Vec2 at = CentreOf(*RectTransform::Of(*info.discoveryButton));
    session.headless.PressPointer(at);
    session.headless.ReleasePointer(at);
    session.headless.RunFrame();
    EXPECT_EQ(PlaysOf(session, "click"), clicks + 1);

    EXPECT_EQ(PlaysOf(session, "pop"), 0);
    session.headless.RunSeconds(3.0f);  // the card shrinks, then ten images fly to the counter
    EXPECT_EQ(PlaysOf(session, "pop"), 10);
}
