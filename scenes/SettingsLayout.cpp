/*
 * Builds the gear button and two hidden panels as object trees, and connects their controls to a
 * SettingsUI and an AdminUI component, which hold the behaviour. BuildSettingsPanels makes the
 * gear and the settings panel, then hands its SettingsUI to BuildAdminPanel, so that the two
 * components end up pointing at each other. The helpers above them each build one control and
 * return its component, for the caller to store and attach listeners to. Manager pointers are
 * copied from the director and the parts during the build, so those must be filled in beforehand;
 * replacing one later does not reach the panels.
 */
#include "scenes/SettingsLayout.h"

#include <string>

#include "core/AdminManager.h"
#include "core/GameDirector.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "scenes/GameSceneParts.h"
#include "scenes/PanelParts.h"
#include "settings/AdminUI.h"
#include "settings/SettingsUI.h"

namespace {

constexpr math::Vec4 kFieldFace{1.0f, 1.0f, 1.0f, 0.92f};
constexpr math::Vec4 kResetFace{0.86f, 0.3f, 0.26f, 1.0f};
// Shared by every row of the administrator panel, whose 900 units leave 70 on each side. A toggle
// row holds a 600 caption and a 100 box (60 between them), the level row a 400 caption and a 340
// box (20 between them).
constexpr float kRowWidth = 760.0f;

// A round switch with two sprites over each other, one shown at a time.
Button& IconSwitch(Scene& scene, const std::string& name, Object& panel, float y, const std::string& onSprite,
                   const std::string& offSprite, Object*& onImage, Object*& offImage) {
    Button& button = CaptionedButton(scene, name, panel, {.anchor = {0.5f, 1.0f}, .position = {0.0f, y}, .size = {220.0f, 220.0f}},
                                     kQuietFace, "");
    const Placement icon{.size = {150.0f, 150.0f}};
    // Both sprites take the same placement, and neither is chosen here. The pointers go straight
    // into the caller's fields through the reference parameters, so the component owning those
    // fields must exist before this call and decides which sprite shows.
    onImage = &SpriteElement(scene, onSprite, button.object(), icon, onSprite);
    offImage = &SpriteElement(scene, offSprite, button.object(), icon, offSprite);
    return button;
}

// A labelled on/off box in one row of the administrator panel.
Toggle& LabelledToggle(Scene& scene, const std::string& name, Object& panel, float y, const std::string& caption) {
    Object& row = Element(scene, name, panel, {.anchor = {0.5f, 1.0f}, .position = {0.0f, y}, .size = {kRowWidth, 100.0f}});
    Text(scene, "Caption", row, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .size = {600.0f, 90.0f}}, 50.0f,
         TextAlignment::Left)
        .text = caption;
    Object& box = Element(scene, "Box", row, {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f}, .size = {100.0f, 100.0f}});
    Image& face = box.AddComponent<Image>();
    face.colour = kQuietFace;
    face.cornerRadius = 24.0f;
    // The Toggle sits on the box, not on the row, and is told which child is its tick through
    // `checkmark`. The tick's 64 units leave an 18 unit border of the box's face around it.
    Toggle& toggle = box.AddComponent<Toggle>();
    Object& check = Element(scene, "Checkmark", box, {.size = {64.0f, 64.0f}});
    Picture(check, kGold).cornerRadius = 16.0f;
    toggle.checkmark = &check;
    return toggle;
}

// The row for typing a level number: a caption at the left and a numeric field at the right, whose
// text goes into a separate label inside the box, 20 units in from each side.
TextField& LevelField(Scene& scene, Object& panel, float y) {
    Object& row = Element(scene, "LevelRow", panel, {.anchor = {0.5f, 1.0f}, .position = {0.0f, y}, .size = {kRowWidth, 110.0f}});
    Text(scene, "Caption", row, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f}, .size = {400.0f, 90.0f}}, 50.0f,
         TextAlignment::Left)
        .text = "Level";
    Object& box = Element(scene, "LevelInput", row, {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f}, .size = {340.0f, 110.0f}});
    Image& face = box.AddComponent<Image>();
    face.colour = kFieldFace;
    face.cornerRadius = 24.0f;
    TextField& field = box.AddComponent<TextField>();
    field.isNumeric = true;
    field.textLabel = &Text(scene, "LevelText", box, {.size = {300.0f, 100.0f}}, 60.0f, TextAlignment::Centre, kPressInk);
    return field;
}

// Rows are placed by negative offsets from the panel's top, 130 apart, and the buttons by positive
// offsets from its bottom, so a change of the panel's height moves the two groups apart or
// together.
AdminUI& BuildAdminPanel(Scene& scene, Object& canvas, GameDirector& director, const GameSceneParts& parts,
                         SettingsUI& settings) {
    PanelGroup& group = HiddenPanel(scene, "AdminPanel", canvas, {.size = {900.0f, 1430.0f}}, kPanelFace);
    Object& panel = group.object();
    AdminUI& admin = panel.AddComponent<AdminUI>();
    admin.gameDirector = &director;
    admin.adminManager = director.adminManager;
    admin.timeScaleManager = parts.timeScaleManager;
    admin.coinCountManager = director.coinCountManager;
    admin.settingsUI = &settings;
    admin.cameraPlacementManager = parts.cameraPlacementManager;
    admin.canvasGroup = &group;
    // The link back from the manager. Without a manager the panel is still built in full, and only
    // this link is left out.
    if (director.adminManager != nullptr) director.adminManager->adminUI = &admin;
    Text(scene, "Title", panel, {.anchor = {0.5f, 1.0f}, .position = {0.0f, -90.0f}, .size = {800.0f, 100.0f}}, 76.0f,
         TextAlignment::Centre, kGold)
        .text = "Administrator";
    admin.levelToggle = &LabelledToggle(scene, "LevelToggle", panel, -230.0f, "Load chosen level");
    admin.levelInputText = &LevelField(scene, panel, -360.0f);
    admin.keepLoadingLevelToggle = &LabelledToggle(scene, "KeepLoadingLevelToggle", panel, -490.0f, "Keep loading it");
    admin.disableRewardedAdsToggle = &LabelledToggle(scene, "DisableRewardedAdsToggle", panel, -620.0f, "No rewarded ads");
    admin.cameraEditToggle = &LabelledToggle(scene, "CameraEditToggle", panel, -750.0f, "Edit camera (drag)");
    // The listeners drop the new value they are passed, so a handler has to read it from the
    // control's pointer in AdminUI; all those pointers are set before the first listener is added.
    // `admin` is captured by reference and lives on the panel that holds these controls.
    admin.levelToggle->onChange.AddListener([&admin](bool) { admin.ChangedLevelToggle(); });
    admin.keepLoadingLevelToggle->onChange.AddListener([&admin](bool) { admin.ChangedKeepLoadingLevelToggle(); });
    admin.disableRewardedAdsToggle->onChange.AddListener([&admin](bool) { admin.ChangedDisableRewardedAdsToggle(); });
    admin.levelInputText->onChange.AddListener([&admin](const std::string&) { admin.EditedLevelInputText(); });
    admin.levelInputText->onEndEdit.AddListener([&admin](const std::string&) { admin.EndedEditingLevelInputText(); });
    admin.cameraEditToggle->onChange.AddListener([&admin](bool) { admin.ChangedCameraEditToggle(); });

    // One placement serves all three buttons, with only its height changed. Close stands 170 below
    // its neighbour instead of 150, which sets it a little apart.
    const Placement wide{.anchor = {0.5f, 0.0f}, .size = {640.0f, 120.0f}};
    Placement at = wide;
    at.position.y = 460.0f;
    CaptionedButton(scene, "ResetProgressButton", panel, at, kResetFace, "Reset Progress", kWhite)
        .onPress.AddListener([&admin] { admin.PressResetProgressButton(); });
    at.position.y = 310.0f;
    CaptionedButton(scene, "DebugCohortButton", panel, at, kQuietFace, "Debug Cohort", kWhite)
        .onPress.AddListener([&admin] { admin.PressDebugCohortButton(); });
    at.position.y = 140.0f;
    CaptionedButton(scene, "CloseButton", panel, at, kPressFace, "Close")
        .onPress.AddListener([&admin] { admin.PressCloseButton(); });
    return admin;
}

}  // namespace

SettingsUI& BuildSettingsPanels(Scene& scene, Object& canvas, GameDirector& director, const GameSceneParts& parts) {
    // Half of what the 150 unit button leaves of the header row goes above it, which centres the
    // gear in the row.
    Button& gear = CaptionedButton(scene, "SettingsButton", canvas,
                                   {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f},
                                    .position = {-30.0f, -(kHeaderRowTop + 0.5f * (kHeaderRowHeight - 150.0f))},
                                    .size = {150.0f, 150.0f}},
                                   kQuietFace, "");
    SpriteElement(scene, "Gear", gear.object(), {.size = {110.0f, 110.0f}}, "Gear");

    // The vibration switch stays hidden (vibration is forced off at every
    // start), so the panel fits the sound switch and, in administrator mode,
    // the administrator button below it.
    const bool adminMode = director.adminManager != nullptr && director.adminManager->isInAdminMode();
    // The mode is read once, here, so switching it later does not resize the panel. The top edge
    // lies 10 below the header, and the right edge lines up with the gear's.
    PanelGroup& group = HiddenPanel(scene, "SettingsPanel", canvas,
                                    {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-30.0f, -(kHeaderHeight + 10.0f)},
                                     .size = {300.0f, adminMode ? 440.0f : 280.0f}},
                                    kPanelFace);
    Object& panel = group.object();
    SettingsUI& settings = panel.AddComponent<SettingsUI>();
    settings.audioManager = director.audioManager;
    settings.adminManager = director.adminManager;
    settings.canvasGroup = &group;
    IconSwitch(scene, "SoundButton", panel, -140.0f, "SoundOn", "SoundOff", settings.soundOnImage, settings.soundOffImage)
        .onPress.AddListener([&settings] { settings.PressSoundButton(); });
    // At this height the switch would reach past the bottom of the panel in either size, so
    // showing it again needs a taller panel and a new place for the administrator button.
    Button& haptic = IconSwitch(scene, "HapticButton", panel, -400.0f, "VibrationOn", "VibrationOff",
                                settings.hapticOnImage, settings.hapticOffImage);
    haptic.onPress.AddListener([&settings] { settings.PressHapticButton(); });
    settings.hapticButton = &haptic.object();
    // Built in both modes and handed to SettingsUI, but only the 440 panel has room for it beneath
    // the sound switch.
    Button& adminButton = CaptionedButton(scene, "AdminButton", panel,
                                          {.anchor = {0.5f, 0.0f}, .position = {0.0f, 110.0f}, .size = {220.0f, 110.0f}},
                                          kPressFace, "Admin");
    adminButton.onPress.AddListener([&settings] { settings.PressAdminButton(); });
    settings.adminButton = &adminButton.object();
    // The gear stands outside the panel whose SettingsUI it calls, so that panel must live as long
    // as the gear does.
    gear.onPress.AddListener([&settings] { settings.PressSettingsButton(); });

    settings.adminUI = &BuildAdminPanel(scene, canvas, director, parts, settings);
    return settings;
}
