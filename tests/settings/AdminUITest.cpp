/*
 * Drives the administrator panel inside a whole headless game and checks what reaches the panel's
 * fields, the managers and the store. Each session gets administrator mode and its stored values
 * before Start, then goes through the gear to the panel by taps on the screen. Typed text is
 * queued on the text entry and takes effect when a frame runs, so a check follows a frame. Closing
 * the panel or resetting progress restarts the level, which is where the chosen settings show
 * their effect. The last test also edits a camera profile, on a copy of the shipped file in a
 * temporary folder.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/AdminManager.h"
#include "core/CoinCountManager.h"
#include "core/Persistence.h"
#include "level/LevelManager.h"
#include "platform/backends/headless/ScreenKeyboardRecorder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "presentation/CameraPlacementManager.h"
#include "presentation/CameraProfileFile.h"
#include "settings/AdminUI.h"
#include "settings/SettingsUI.h"
#include "shop_ui/RectPlacement.h"
#include "tests/scenes/GameSession.h"

namespace {

// The tap goes to the screen position of the object's pivot and not to the object itself, so the
// object must have a rect and be where a finger could reach it.
void Tap(GameSession& session, const Object& object) {
    session.headless.Tap(RectPlacement::PivotOnScreen(*RectTransform::Of(object)));
}
// The name must exist in the scene, since the result of Find is used directly.
void Tap(GameSession& session, const char* name) { Tap(session, *session.headless.scene().Find(name)); }

// The 0.3 seconds pass between the two taps because the second button is reached through what the
// first one opens.
void OpenAdminPanel(GameSession& session) {
    Tap(session, "SettingsButton");
    session.headless.RunSeconds(0.3f);
    Tap(session, "AdminButton");
}

// A game in administrator mode with its administrator panel open, reached
// through the gear and the administrator button.
struct AdminSession {
    // The level 4 is stored before Start so that the panel opens with a known number in its field;
    // the closing test deletes that one digit and types another.
    AdminSession() {
        session.data.adminSwitch.isInAdminMode = true;
        session.store().SetInt("KEY_INT_AdminSpecifiedLevel", 4);
        session.Start();
        Tap(session, "SettingsButton");
        session.headless.RunSeconds(0.3f);
        Tap(session, "AdminButton");
    }
    AdminUI& admin() { return session.Find<AdminUI>("AdminPanel"); }
    AdminManager& manager() { return *session.director().adminManager; }
    TextEntry& keyboard() { return session.engine().ui().textEntry(); }
    // Counts over the whole session's log, so a caller has to compare the count before and after a
    // step.
    long InvalidLines() {
        const auto& lines = session.headless.log().lines();
        return std::count(lines.begin(), lines.end(), "Invalid level");
    }
    GameSession session;
};

}  // namespace

// Each case runs in the same session, one after the other, and starts from a stored level of 4.
// Typing is checked twice, after the text arrives and after the edit ends, because unreadable text
// leaves the 4 alone at first and becomes level 1 at the end.
TEST(AdminUI, TypedLevelsAndTheLevelToggleStoreOnlyWholeDecimalNumbers) {
    enum class Via { Typing, Toggle };
    struct Case {
        Via via;
        std::string text;                      // typed, or shown in the field before the toggle goes on
        std::optional<std::int32_t> stored;    // after the edit or toggle; none: the earlier 4 stays
        std::int32_t storedAfterEnd;           // after the edit ends (typing only)
    };
    // Numbers below 1 are raised to 1, so "-5" stores 1. 2147483647 is the largest 32-bit value
    // and is kept; 2147483648 is one too many and counts as unreadable, so the 4 stays until the
    // edit ends and 1 is stored.
    const Case cases[] = {
        {Via::Typing, "7", 7, 7},
        {Via::Typing, "1", 1, 1},
        {Via::Typing, "0", 1, 1},
        {Via::Typing, "-5", 1, 1},
        {Via::Typing, "+12", 12, 12},
        {Via::Typing, "2147483647", 2147483647, 2147483647},
        {Via::Typing, "-2147483648", 1, 1},
        {Via::Typing, "2147483648", std::nullopt, 1},
        {Via::Typing, "999999999999", std::nullopt, 1},
        {Via::Typing, "abc", std::nullopt, 1},
        {Via::Typing, " 7", std::nullopt, 1},
        {Via::Typing, "7 ", std::nullopt, 1},
        {Via::Typing, "+-3", std::nullopt, 1},
        {Via::Typing, "-", std::nullopt, 1},
        {Via::Typing, "\xd9\xa3", std::nullopt, 1},      // an Arabic-Indic three
        {Via::Typing, "\xef\xbc\x97", std::nullopt, 1},  // a full-width seven
        {Via::Toggle, "5", std::nullopt, 4},  // a positive number asks for nothing more
        {Via::Toggle, "0", 1, 1},
        {Via::Toggle, "abc", 1, 1},
        {Via::Toggle, "", 1, 1},
    };
    AdminSession rig;
    TextField& field = *rig.admin().levelInputText;
    Toggle& toggle = *rig.admin().levelToggle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The level is set to 4 after the toggle and the field are reset, so nothing those two
        // store can leak into the case. The log is counted last, which leaves out lines that the
        // reset itself may have caused.
        toggle.SetOn(false);
        field.SetText("");
        rig.manager().SetAdminSpecifiedLevel(4);
        const long invalidBefore = rig.InvalidLines();
        if (c.via == Via::Typing) {
            field.Focus();
            // The whole text arrives in one frame as a single edit, which is why unreadable text
            // is expected to log exactly one line, not one per character.
            rig.keyboard().QueueText(c.text);
            rig.session.headless.RunFrame();
            EXPECT_EQ(rig.manager().adminSpecifiedLevel(), c.stored.value_or(4));
            EXPECT_EQ(rig.InvalidLines() - invalidBefore, c.stored ? 0 : 1);
            // Submitting ends the edit. For "abc" the level goes from 4 to 1 here, while "7" was
            // stored already and stays.
            rig.keyboard().QueueSubmit();
            rig.session.headless.RunFrame();
            EXPECT_EQ(rig.manager().adminSpecifiedLevel(), c.storedAfterEnd);
            EXPECT_EQ(field.text(), c.text);  // left as typed
        } else {
            // The toggle was switched off above, so this tap switches it on, with the text already
            // in the field.
            field.SetText(c.text);
            Tap(rig.session, toggle.object());
            EXPECT_TRUE(rig.manager().loadAdminSpecifiedLevel());
            EXPECT_EQ(rig.manager().adminSpecifiedLevel(), c.stored.value_or(4));
            // The field is rewritten to "1" where the level had to be forced to 1: "0", "abc" and
            // the empty text. With "5" nothing is stored, so the field keeps "5" while the stored
            // level is still 4.
            EXPECT_EQ(field.text(), c.stored == 1 && c.text != "1" ? "1" : c.text);
        }
        // The manager and the store must agree after every case, whichever way the level came in.
        EXPECT_EQ(rig.session.store().GetInt("KEY_INT_AdminSpecifiedLevel"), rig.manager().adminSpecifiedLevel());
    }
}

// The key for loading the chosen level is left out of the store, so the level toggle must show off
// while the two toggles with a stored 1 show on.
TEST(AdminUI, ShowsTheStoredSettingsAndStopsTheClockWhileOpen) {
    GameSession session;
    session.data.adminSwitch.isInAdminMode = true;
    session.store().SetInt("KEY_INT_AdminSpecifiedLevel", 9);
    session.store().SetInt("KEY_BOOL_KeepLoadingAdminSpecifiedLevel", 1);
    session.store().SetInt("KEY_BOOL_DisableRewardedAds", 1);
    session.Start();
    Tap(session, "SettingsButton");
    session.headless.RunSeconds(0.3f);
    Tap(session, "AdminButton");
    AdminUI& admin = session.Find<AdminUI>("AdminPanel");
    EXPECT_TRUE(admin.isVisible());
    // The game's clock stands still from here on, yet the tap further down must still work.
    EXPECT_EQ(session.engine().clock().timeScale(), 0.0f);
    EXPECT_EQ(admin.levelInputText->text(), "9");
    EXPECT_TRUE(admin.levelInputText->IsFocused());
    EXPECT_FALSE(admin.levelToggle->IsOn());
    EXPECT_TRUE(admin.keepLoadingLevelToggle->IsOn());
    EXPECT_TRUE(admin.disableRewardedAdsToggle->IsOn());
    Tap(session, admin.keepLoadingLevelToggle->object());
    // The fallback of 1 tells a stored 0 from a missing key: had the tap removed the key or
    // written nothing, this would read 1.
    EXPECT_EQ(session.store().GetInt("KEY_BOOL_KeepLoadingAdminSpecifiedLevel", 1), 0);
}

TEST(AdminUI, OpeningThePanelBringsUpAScreenKeyboardOfDigitsOverTheLevelFieldAndClosingItTakesItDown) {
    // Declared before the session so that it is destroyed after it; the text entry refers to it
    // until it is detached at the end.
    ScreenKeyboardRecorder keyboard;
    GameSession session;
    session.data.adminSwitch.isInAdminMode = true;
    session.store().SetInt("KEY_INT_AdminSpecifiedLevel", 6);
    session.Start();
    // Attached before the panel opens, because opening is what focuses the level field and brings
    // the keyboard up.
    session.engine().ui().textEntry().AttachKeyboard(keyboard);
    OpenAdminPanel(session);
    const TextField& field = *session.Find<AdminUI>("AdminPanel").levelInputText;
    ASSERT_TRUE(keyboard.isShown());
    EXPECT_EQ(keyboard.field().text, "6");
    EXPECT_TRUE(keyboard.field().isNumeric);
    // Corner 0 is compared as the bottom left and corner 2, diagonally across, as the top right.
    const auto corners = RectTransform::Of(field.object())->ScreenCorners();
    EXPECT_EQ(keyboard.field().bottomLeft, corners[0]);
    EXPECT_EQ(keyboard.field().topRight, corners[2]);
    Tap(session, "CloseButton");
    EXPECT_FALSE(keyboard.isShown());
    session.engine().ui().textEntry().DetachKeyboard(keyboard);
}

// The toggle goes on while the field shows 4, which is positive and so stays. The edit then turns
// "4" into "7", and closing must restart at 7 without a submit.
TEST(AdminUI, ClosingRestartsAtTheChosenLevelWithTheClockRunningAndBothPanelsClosed) {
    AdminSession rig;
    Tap(rig.session, rig.admin().levelToggle->object());
    TextField& field = *rig.admin().levelInputText;
    field.Focus();
    // Both inputs are queued for the same frame and handled in order: the 4 goes first, then the 7
    // is added. Without the deletion the field would hold two digits.
    rig.keyboard().QueueDeleteBackward();
    rig.keyboard().QueueText("7");
    rig.session.headless.RunFrame();
    Tap(rig.session, "CloseButton");
    EXPECT_EQ(rig.session.director().levelManager->LevelNumber(), 7);
    EXPECT_EQ(rig.session.engine().clock().timeScale(), 1.0f);
    EXPECT_FALSE(rig.admin().isVisible());
    EXPECT_FALSE(rig.session.Find<SettingsUI>("SettingsPanel").isShown());
    rig.session.headless.RunFrame();
    EXPECT_EQ(rig.session.SavedInt("KEY_INT_AdminSpecifiedLevel"), 7);
    EXPECT_EQ(rig.session.SavedInt("KEY_BOOL_LoadAdminSpecifiedLevel"), 1);
}

// The store starts with progress to be wiped (highest level 5, tutorial done) and with a discovery
// level of 3, which the reset has to leave alone.
TEST(AdminUI, AProgressResetRestartsAtLevelOneWithNoMoneyAndKeepsTheRest) {
    GameSession session;
    session.data.adminSwitch.isInAdminMode = true;
    session.store().SetInt("KEY_INT_HighestLevelReached", 5);
    session.store().SetInt("KEY_BOOL_HasCompletedInputTutorial", 1);
    session.store().SetInt("KEY_INT_DiscoveryLevel", 3);
    session.Start();
    ASSERT_EQ(session.director().levelManager->LevelNumber(), 5);
    // Gives the reset something to take away; otherwise a count of 0 afterwards would prove
    // nothing.
    session.director().coinCountManager->EarnCoins(100);
    Tap(session, "SettingsButton");
    session.headless.RunSeconds(0.3f);
    Tap(session, "AdminButton");
    Tap(session, "ResetProgressButton");
    session.headless.RunFrame();
    EXPECT_EQ(session.director().levelManager->LevelNumber(), 1);
    EXPECT_EQ(session.director().coinCountManager->coinCount(), 0);
    EXPECT_EQ(session.SavedInt("KEY_INT_HighestLevelReached"), 0);  // level 1 is the minimum, not a stored 1
    EXPECT_EQ(session.SavedInt("KEY_BOOL_HasCompletedInputTutorial"), 0);
    EXPECT_EQ(session.SavedInt("KEY_INT_DiscoveryLevel"), 3);
    EXPECT_FALSE(session.Find<AdminUI>("AdminPanel").isVisible());
}

// Parsing does not raise small numbers to 1, so "-0" gives 0 here although a typed "0" is stored
// as 1. Signs and leading zeros are accepted, but a sign needs a digit after it and no other
// character may follow.
TEST(AdminUI, ParseLevelTakesExactlyAWhole32BitDecimal) {
    EXPECT_EQ(AdminUI::ParseLevel("42"), 42);
    EXPECT_EQ(AdminUI::ParseLevel("-0"), 0);
    EXPECT_EQ(AdminUI::ParseLevel("007"), 7);
    EXPECT_EQ(AdminUI::ParseLevel("+"), std::nullopt);
    EXPECT_EQ(AdminUI::ParseLevel("0x10"), std::nullopt);
    EXPECT_EQ(AdminUI::ParseLevel("1e3"), std::nullopt);
    // The length of 2 keeps the zero character in the string. Built from the literal alone it
    // would end at "5" and parse as a valid level.
    EXPECT_EQ(AdminUI::ParseLevel(std::string("5\0", 2)), std::nullopt);
}

// Opening fills the fields and toggles from the store, and that filling must not be taken for an
// edit by the player. All three values differ from those of an empty store, so an overwrite would
// show.
TEST(AdminUI, OpeningAndClosingThePanelKeepsTheStoredSettingsAndTheChosenLevel) {
    GameSession session;
    session.data.adminSwitch.isInAdminMode = true;
    session.store().SetInt("KEY_BOOL_LoadAdminSpecifiedLevel", 1);
    session.store().SetInt("KEY_INT_AdminSpecifiedLevel", 12);
    session.store().SetInt("KEY_BOOL_KeepLoadingAdminSpecifiedLevel", 1);
    session.Start();
    ASSERT_EQ(session.director().levelManager->LevelNumber(), 12);
    OpenAdminPanel(session);
    AdminUI& admin = session.Find<AdminUI>("AdminPanel");
    EXPECT_TRUE(admin.levelToggle->IsOn());
    EXPECT_EQ(admin.levelInputText->text(), "12");
    Tap(session, "CloseButton");
    session.headless.RunFrame();
    EXPECT_EQ(session.director().levelManager->LevelNumber(), 12);
    EXPECT_EQ(session.SavedInt("KEY_BOOL_LoadAdminSpecifiedLevel"), 1);
    EXPECT_EQ(session.SavedInt("KEY_INT_AdminSpecifiedLevel"), 12);
    EXPECT_EQ(session.SavedInt("KEY_BOOL_KeepLoadingAdminSpecifiedLevel"), 1);
}

TEST(AdminUI, OpeningThePanelOnANewStoreWritesNothingAndTypingStillStores) {
    GameSession session;
    session.data.adminSwitch.isInAdminMode = true;
    session.Start();
    OpenAdminPanel(session);
    session.headless.RunFrame();
    // The panel shows values for these keys, but showing a default must not store it; a missing
    // key has to stay missing.
    for (const char* key : {"KEY_BOOL_LoadAdminSpecifiedLevel", "KEY_INT_AdminSpecifiedLevel",
                            "KEY_BOOL_KeepLoadingAdminSpecifiedLevel", "KEY_BOOL_DisableRewardedAds"})
        EXPECT_FALSE(session.IsSaved(key)) << key;
    session.engine().ui().textEntry().QueueDeleteBackward();  // the "0" shown
    session.engine().ui().textEntry().QueueText("3");
    session.headless.RunFrame();
    EXPECT_EQ(session.SavedInt("KEY_INT_AdminSpecifiedLevel"), 3);
}

TEST(AdminUI, WithTheCameraSwitchOnADragMovesTheCameraAndItsProfileIsWrittenBack) {
    // The process id keeps test processes that run at the same time out of each other's folder. A
    // folder left behind under the same id is cleared first.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("coinboard-admin-camera-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The game writes the edited profile back to its file, so it works on a copy and the shipped
    // data stays as it is.
    std::filesystem::copy_file(ShippedDataFolder() + "/camera-profiles.json", folder / "camera-profiles.json");
    {
        // The session lives in this inner block so that it is gone before its folder is removed.
        GameSession session;
        session.data.adminSwitch.isInAdminMode = true;
        session.data.cameraProfilesFile = std::make_unique<CameraProfileFile>(DataFolder(folder));
        session.Start();
        CameraPlacementManager& camera = *session.parts().cameraPlacementManager;
        // Taken before the edit starts, as the point from which the drag's movement is measured.
        const math::Vec3 before = camera.transform().position();
        OpenAdminPanel(session);
        AdminUI& admin = session.Find<AdminUI>("AdminPanel");
        Tap(session, admin.cameraEditToggle->object());
        EXPECT_TRUE(camera.isEditingProfile());
        Tap(session, "CloseButton");
        session.headless.RunSeconds(0.5f);

        // Up the screen by a tenth of its height, from the middle of the board.
        const math::Vec2 screen = session.engine().input().screenSize();
        // Press, move and release each get their own position or frame, so the game sees a drag.
        // The pointer goes from 0.4 to 0.5 of the height, which is the tenth that should give 1.2
        // units.
        session.headless.PressPointer({screen.x * 0.5f, screen.y * 0.4f});
        session.headless.RunFrame();
        session.headless.MovePointer({screen.x * 0.5f, screen.y * 0.5f});
        session.headless.RunFrame();
        session.headless.ReleasePointer({screen.x * 0.5f, screen.y * 0.5f});
        session.headless.RunSeconds(0.5f);
        const math::Vec3 forward = camera.transform().forward();
        EXPECT_LT(glm::length(camera.transform().position() - (before + forward * 1.2f)), 1e-3f)
            << "a tenth of the screen's height moves it 1.2 units along its view";

        // Read through a new DataFolder, so the comparison is with the file on disk and not with
        // the profile the session holds in memory.
        const CameraPlacementProfileLibrary written =
            DataFolder(folder).Load<CameraPlacementProfileLibrary>("camera-profiles.json").value();
        EXPECT_LT(glm::length(written.cameraPlacementProfiles[0].position - camera.transform().position()), 1e-3f);

        // The same toggle has to switch editing off again after the panel was closed and reopened.
        OpenAdminPanel(session);
        Tap(session, admin.cameraEditToggle->object());
        EXPECT_FALSE(camera.isEditingProfile());
    }
    std::filesystem::remove_all(folder);
}
