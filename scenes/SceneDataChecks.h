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

struct Settings;
struct TemplateLibraryData;
struct UpgradeData;

// The discovery card has one icon per coin level, 1 to 16, no two the same.
std::optional<DataError> CheckSettings(const Settings& settings, std::string_view fileName);

// Every coin level, 1 to 16, has a colour of its own, every template the
// scene copies is there, and each burst's ranges run from low to high.
std::optional<DataError> CheckTemplates(const TemplateLibraryData& templates, std::string_view fileName);

// Against upgrades.json (`upgradesFile` names it in faults):
// - the income upgrade has a maximum level, at most `incomeFieldCount`, so
//   no purchase is charged for a field that does not exist;
// - the first-start money covers the first income purchase and two first
//   coins, the tutorial's path, with one coin to spare for a lost one.
std::optional<DataError> CheckUpgradesAgainstScene(const std::vector<UpgradeData>& upgrades,
                                                   std::size_t incomeFieldCount, std::string_view upgradesFile);

// The validator's checks of the game scene's files, each loading its file
// and the files it is checked against from `data`: the names the file
// declares and refers to, or its first fault. Faults of those other files
// are left to their own checks.
std::variant<DataError, NameUses> CheckSettingsFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckSceneLayoutFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckTemplatesFile(const DataFolder& data, std::string_view fileName);
// Also that every clip the effects name is one of the engine's built-in clips,
// and that the library has an effect for every key the game plays.
std::variant<DataError, NameUses> CheckSoundsFile(const DataFolder& data, std::string_view fileName);
