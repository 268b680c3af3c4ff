/*
 * Drives a toggle and a drop-down through simulated taps in a headless scene, then checks what
 * they show and what they report. Each test taps screen points, which equal canvas units on the
 * reference screen, and listeners collect the reported values in vectors. A user's change should
 * show and report, while a change made from code should show without a report. The drop-down tests
 * share a scene whose button lies under the open list, so a tap that falls through a row is
 * counted.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiScene.h"

using ::testing::ElementsAre;

TEST(Toggle, EachClickFlipsItReportsTheStateAndShowsTheCheckmarkWhileASetFromCodeReportsNothing) {
    UiScene ui;
    Toggle& toggle = ui.Add<Toggle>("sound", {0, 0}, {100, 100});
    Object& checkmark = ui.AddPanel("checkmark", {10, 10}, {80, 80}, &toggle.object());
    toggle.checkmark = &checkmark;
    std::vector<bool> states;
    toggle.onChange.AddListener([&](bool on) { states.push_back(on); });

    // (5, 5) is on the toggle but outside the checkmark, which spans 10 to 90 on both axes.
    ui.headless.Tap({5, 5});
    ui.headless.Tap({50, 50});  // on the checkmark: still the toggle
    EXPECT_THAT(states, ElementsAre(true, false));
    EXPECT_FALSE(checkmark.activeSelf());
    toggle.SetOn(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(checkmark.activeSelf());
    EXPECT_THAT(states, ElementsAre(true, false)) << "a state shown by code is not reported back";
    ui.headless.Tap({5, 5});
    EXPECT_THAT(states, ElementsAre(true, false, false)) << "the next click flips the state shown";
}

namespace {

// A drop-down of three options, 100 high at y 1000..1100, so its rows lie
// at 900..1000, 800..900 and 700..800; a button under the second row.
struct DropdownScene : UiScene {
    // The members below are initialised before this body runs, so the references are already bound
    // when the listeners are attached. SetOptions comes after captionLabel is set, and the first
    // test expects the caption to read "easy" without any tap.
    DropdownScene() {
        dropdown.captionLabel = &caption;
        dropdown.SetOptions({"easy", "normal", "hard"});
        dropdown.onChange.AddListener([this](int value) { values.push_back(value); });
        below.onPress.AddListener([this] { ++belowPresses; });
    }

    Dropdown& dropdown = Add<Dropdown>("difficulty", {0, 1000}, {400, 100});
    // The caption sits on the drop-down's own object, so it adds no separate touch area.
    Label& caption = dropdown.object().AddComponent<Label>();
    Button& below = Add<Button>("below", {0, 800}, {400, 100});
    std::vector<int> values;
    int belowPresses = 0;
};

}  // namespace

TEST(Dropdown, ClickOpensTheListAndAnOptionChosenOnItsRowClosesIt) {
    DropdownScene ui;
    EXPECT_EQ(ui.caption.text, "easy");
    ui.headless.Tap({200, 1050});
    EXPECT_TRUE(ui.dropdown.IsOpen());
    EXPECT_TRUE(ui.ui().IsPointerOverUI());

    // y 750 lies in the third row, 700 to 800, hence index 2 and "hard".
    ui.headless.Tap({200, 750});
    EXPECT_FALSE(ui.dropdown.IsOpen());
    EXPECT_THAT(ui.values, ElementsAre(2));
    EXPECT_EQ(ui.caption.text, "hard");

    ui.headless.Tap({200, 1050});
    ui.headless.Tap({200, 850});  // the second row covers the button
    EXPECT_THAT(ui.values, ElementsAre(2, 1));
    EXPECT_EQ(ui.belowPresses, 0);
}

TEST(Dropdown, PressOutsideTheOpenListOnlyClosesIt) {
    DropdownScene ui;
    ui.headless.Tap({200, 1050});
    // y 500 is below the lowest row, which ends at 700, and on no other element.
    ui.headless.Tap({200, 500});
    EXPECT_FALSE(ui.dropdown.IsOpen());
    EXPECT_TRUE(ui.values.empty());
    ui.headless.Tap({200, 850});
    EXPECT_EQ(ui.belowPresses, 1) << "with the list closed the button is reachable again";
}

TEST(Dropdown, ChoosingTheShownOptionAgainReportsNothing) {
    DropdownScene ui;
    ui.headless.Tap({200, 1050});
    ui.headless.Tap({200, 950});  // "easy", already shown
    EXPECT_FALSE(ui.dropdown.IsOpen());
    EXPECT_TRUE(ui.values.empty());
}

TEST(Dropdown, ValuesAndOptionsSetFromCodeAreShownWithoutAReport) {
    DropdownScene ui;
    ui.dropdown.SetValue(1);
    EXPECT_EQ(ui.caption.text, "normal");
    // Index 7 is past the end of three options, so the value ends at the last index, 2, and a line
    // is logged.
    ui.dropdown.SetValue(7);
    EXPECT_EQ(ui.dropdown.value(), 2);
    EXPECT_TRUE(ui.headless.log().Contains("ui: drop-down 'difficulty' has no option 7"));
    // The value was 2; with one option left it has to drop to 0, again without a report.
    ui.dropdown.SetOptions({"only"});
    EXPECT_EQ(ui.dropdown.value(), 0);
    EXPECT_EQ(ui.caption.text, "only");
    EXPECT_TRUE(ui.values.empty());
    // The value is still 0 after this, so tapping the second row is a real change to 1 and reports
    // once.
    ui.dropdown.SetOptions({"easy", "normal", "hard"});
    ui.headless.Tap({200, 1050});
    ui.headless.Tap({200, 850});
    EXPECT_THAT(ui.values, ElementsAre(1)) << "the player's choice still reports";
}
