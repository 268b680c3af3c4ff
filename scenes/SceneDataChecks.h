#pragma once
// Checks of the game scene's designer data that the field lists cannot
// make: those within one file (the layout's, the templates') and those
// across files, so that no data can strand a new player. Each returns the
// first fault with the file and JSON path it concerns. The game's loader
// and the validator run the same checks.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/Data.h"
#include "presentation/CameraPlacementProfileKey.h"

struct CameraPlacementProfileLibrary;
struct Settings;
struct TemplateLibraryData;
struct UpgradeData;

// The camera profile the game scene selects, at creation and at every
// level set-up.
inline constexpr CameraPlacementProfileKey kSceneCameraProfile = CameraPlacementProfileKey::FollowPlayer;

// The discovery card has at least one icon; coin levels take them in turn.
std::optional<DataError> CheckSettings(const Settings& settings, std::string_view fileName);

// Each of the five upgrade keys exactly once, and maximum levels that let a
// new player through the tutorial to the first merge: income (checked
// against the scene, below), add coin at least 3, merge at least 1; a
// negative maximum is none.
std::optional<DataError> CheckUpgrades(const std::vector<UpgradeData>& upgrades, std::string_view fileName);

// The library holds the profile the scene selects (kSceneCameraProfile).
std::optional<DataError> CheckCameraProfiles(const CameraPlacementProfileLibrary& library, std::string_view fileName);

// At least one coin colour (coin levels take them in turn), every template
// the scene copies is there, and each burst's ranges run from low to high.
std::optional<DataError> CheckTemplates(const TemplateLibraryData& templates, std::string_view fileName);

// Against upgrades.json (`upgradesFile` names it in faults):
// - the income upgrade has a maximum level of 1 (the tutorial's first
//   purchase) to `incomeFieldCount`, so no purchase is charged for a field
//   that does not exist;
// - the first-start money covers the first income purchase and two first
//   coins, the tutorial's path, with one coin to spare for a lost one.
std::optional<DataError> CheckUpgradesAgainstScene(const std::vector<UpgradeData>& upgrades,
                                                   std::size_t incomeFieldCount, std::string_view upgradesFile);

// The validator's checks of the game scene's files, each loading its file
// and the files it is checked against from `data`: the names the file
// declares and refers to, or its first fault. Faults of those other files
// are left to their own checks.
std::variant<DataError, NameUses> CheckSettingsFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckUpgradesFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckCameraProfilesFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckSceneLayoutFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckTemplatesFile(const DataFolder& data, std::string_view fileName);
// Notes for the validator, not faults: icons or coin colours that repeat an
// earlier entry, so that two coin levels look alike. None when the file
// does not load (its check reports that).
std::vector<DataError> NoteRepeatedIcons(const DataFolder& data, std::string_view fileName);
std::vector<DataError> NoteRepeatedColours(const DataFolder& data, std::string_view fileName);
// Also that every clip the effects name is one of the engine's built-in clips,
// and that the library has an effect for every key the game plays.
std::variant<DataError, NameUses> CheckSoundsFile(const DataFolder& data, std::string_view fileName);
