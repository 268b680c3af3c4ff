/*
 * Tests loaded designer data against rules that depend on how the game uses it, and reports the
 * first break with its file and the path inside it. Functions that take loaded values hold the
 * rules; the ones that take a folder load a file, run those rules and return either the fault or
 * the names the file uses. Repeated icons and colours are gathered as a list of notes instead and
 * do not fail a file. The layout check also reads the settings and upgrades, because some rules
 * span several files.
 */
#include "scenes/SceneDataChecks.h"

#include <algorithm>
#include <string>

#include "core/GameDirector.h"
#include "core/Settings.h"
#include "core/UpgradeData.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/data/LoadAndCheck.h"
#include "platform/services/Log.h"
#include "presentation/CameraPlacementProfile.h"
#include "presentation/SoundEffectLibrary.h"
#include "scenes/SceneLayout.h"
#include "scenes/TemplateData.h"

namespace {

// The templates the scene copies by name, beside the coin.
constexpr const char* kRequiredBursts[] = {"CoinTrail",  "BoardSpinSparks",  "FieldSparkles", "CollisionBurst",
                                           "MergeBurst", "CoinSuccessBurst", "EntryBurst",    "CelebrationBurst",
                                           "TapBurst"};

// The price at level 0 before any discount: what a new player pays first.
std::int64_t FirstPrice(const UpgradeData& upgrade) {
    // An empty list counts as 2^40, a price meant to be out of reach, so the tutorial sum fails
    // instead of front() reading an empty list. Three such prices still fit easily in 64 bits.
    if (upgrade.useCostList) return upgrade.costList.empty() ? std::int64_t{1} << 40 : upgrade.costList.front();
    return upgrade.cost;
}

// A list that the game cycles through by coin level: any length but none.
template <typename T>
std::optional<DataError> CheckCycledByCoinLevel(const std::vector<T>& entries, const std::string& file,
                                                const std::string& at, const char* what) {
    if (entries.empty())
        return DataError{file, at, "expected at least one " + std::string(what) + "; coin levels take them in turn"};
    return std::nullopt;
}

// Each entry equal to an earlier one, as a note at its path.
template <typename T>
std::vector<DataError> RepeatsOf(const std::vector<T>& entries, const std::string& file, const std::string& at,
                                 const char* what) {
    std::vector<DataError> notes;
    // Compares each entry with those before it and stops at the first match, so an entry gets one
    // note at most. For A, B, A, A the notes are at 2 and 3, and both point to 0.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (entries[i] != entries[j]) continue;
            notes.push_back({file, at + "/" + std::to_string(i),
                             "the same " + std::string(what) + " as " + at + "/" + std::to_string(j) +
                                 ": two coin levels look alike"});
            break;
        }
    }
    return notes;
}

// The complete set: an upgrade file must hold each of these keys once and no other.
constexpr KeyForInt kUpgradeKeys[] = {KeyForInt::SpeedUpgrade, KeyForInt::IncomeUpgrade, KeyForInt::ShieldUpgrade,
                                      KeyForInt::AddCoinLevel, KeyForInt::MergeCoinsLevel};

std::optional<DataError> CheckUpgradeKeys(const std::vector<UpgradeData>& upgrades, const std::string& file) {
    // This loop refuses foreign and repeated keys and the next one refuses missing keys, so a list
    // that passes has exactly one entry for each key, in any order.
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const KeyForInt key = upgrades[i].upgradeKey;
        const std::string at = "/upgrades/" + std::to_string(i) + "/upgradeKey";
        if (std::find(std::begin(kUpgradeKeys), std::end(kUpgradeKeys), key) == std::end(kUpgradeKeys))
            return DataError{file, at, "expected an upgrade key, found " + std::string(NameOf(key))};
        // Looks at earlier entries only, so the fault is placed at the later of the two and names
        // the first.
        for (std::size_t j = 0; j < i; ++j)
            if (upgrades[j].upgradeKey == key)
                return DataError{file, at, std::string(NameOf(key)) + " is already at /upgrades/" + std::to_string(j)};
    }
    for (KeyForInt key : kUpgradeKeys) {
        auto has = [key](const UpgradeData& upgrade) { return upgrade.upgradeKey == key; };
        if (std::none_of(upgrades.begin(), upgrades.end(), has))
            return DataError{file, "/upgrades", "missing the upgrade " + std::string(NameOf(key))};
    }
    return std::nullopt;
}

// The fewest levels an upgrade must offer before a new player can play on:
// the tutorial buys an income field, then a coin, and the merge tutorial
// comes with the first slot of three coins. Each landed coin raises the
// add-coin level, so a maximum below three ends the coins before a merge
// can happen. Speed and shield do nothing in the game; any maximum is fine.
struct LevelsNeeded {
    KeyForInt key;
    // The smallest maximum that is accepted; negative maximums are let through before this counts.
    std::int32_t fewest;
    // Goes at the end of the fault's text, after a colon, so it should read as a clause.
    const char* why;
};
constexpr LevelsNeeded kLevelsNeeded[] = {
    {KeyForInt::AddCoinLevel, 3, "each landed coin takes a level and the first merge needs three coins"},
    {KeyForInt::MergeCoinsLevel, 1, "the merge tutorial buys one merge"},
};

std::optional<DataError> CheckUpgradeLevels(const std::vector<UpgradeData>& upgrades, const std::string& file) {
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        for (const LevelsNeeded& needed : kLevelsNeeded) {
            const std::int32_t maxLevel = upgrades[i].maxLevel;
            // Skips rows for other keys and maximums that are fine. For AddCoinLevel a maximum of
            // 2 is a fault, while 3 and -1 pass.
            if (upgrades[i].upgradeKey != needed.key || maxLevel < 0 || maxLevel >= needed.fewest) continue;
            return DataError{file, "/upgrades/" + std::to_string(i) + "/maxLevel",
                             "expected at least " + std::to_string(needed.fewest) +
                                 " (or a negative number, for no maximum), found " + std::to_string(maxLevel) + ": " +
                                 needed.why};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> CheckSettings(const Settings& settings, std::string_view fileName) {
    return CheckCycledByCoinLevel(settings.iconSprites, std::string(fileName), "/iconSprites", "icon");
}

std::optional<DataError> CheckUpgrades(const std::vector<UpgradeData>& upgrades, std::string_view fileName) {
    const std::string file(fileName);
    // Keys are checked first, so the level check runs on a list known to hold each upgrade once.
    if (auto fault = CheckUpgradeKeys(upgrades, file)) return fault;
    return CheckUpgradeLevels(upgrades, file);
}

std::optional<DataError> CheckCameraProfiles(const CameraPlacementProfileLibrary& library,
                                             std::string_view fileName) {
    const std::vector<CameraPlacementProfile>& profiles = library.cameraPlacementProfiles;
    // One match is enough. If several profiles share the key they pass here, and CameraForward
    // takes the first.
    auto selected = [](const CameraPlacementProfile& profile) { return profile.profileKey == kSceneCameraProfile; };
    if (std::none_of(profiles.begin(), profiles.end(), selected))
        return DataError{std::string(fileName), "/cameraPlacementProfiles",
                         "missing a profile with profileKey \"" + std::string(NameOf(kSceneCameraProfile)) +
                             "\", which the game scene places its camera by"};
    return std::nullopt;
}

std::optional<DataError> CheckTemplates(const TemplateLibraryData& templates, std::string_view fileName) {
    const std::string file(fileName);
    // The world builder takes the first level material for a new coin, so a list without colours
    // is refused before anything else.
    if (auto fault = CheckCycledByCoinLevel(templates.coin.levelColours, file, "/coin/levelColours", "colour"))
        return fault;
    // These names are looked up while the game runs, so a missing one is reported here with its
    // name.
    for (const char* name : kRequiredBursts)
        if (!templates.particleBursts.contains(name))
            return DataError{file, "/particleBursts", "missing the template \"" + std::string(name) + "\""};
    // Covers every burst in the file, including those the game does not require. Equal ends are
    // allowed: a lifetime from 0.5 to 0.5 is simply constant.
    for (const auto& [name, burst] : templates.particleBursts) {
        const std::string at = "/particleBursts/" + name;
        if (burst.lifetimeMax < burst.lifetimeMin)
            return DataError{file, at + "/lifetimeMax", "expected at least lifetimeMin"};
        if (burst.speedMax < burst.speedMin) return DataError{file, at + "/speedMax", "expected at least speedMin"};
    }
    return std::nullopt;
}

std::optional<DataError> CheckUpgradesAgainstScene(const std::vector<UpgradeData>& upgrades,
                                                   std::size_t incomeFieldCount, std::string_view upgradesFile) {
    const std::string file(upgradesFile);
    const UpgradeData* income = nullptr;
    const UpgradeData* addCoin = nullptr;
    std::size_t incomeIndex = 0;
    // Finds the two upgrades the tutorial buys and remembers where the income one is, for the
    // fault's path. If a key were repeated the last entry would count.
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (upgrades[i].upgradeKey == KeyForInt::IncomeUpgrade) {
            income = &upgrades[i];
            incomeIndex = i;
        }
        if (upgrades[i].upgradeKey == KeyForInt::AddCoinLevel) addCoin = &upgrades[i];
    }
    if (income == nullptr || addCoin == nullptr) return std::nullopt;  // the upgrade file's own check reports it
    // Each income level opens a field, so the maximum may not exceed their number: with six
    // fields, 1 to 6 pass. A negative maximum, which means no limit elsewhere, is refused here.
    // The test for less than 1 must stay first, because the cast would turn -1 into a huge number.
    const std::string at = "/upgrades/" + std::to_string(incomeIndex) + "/maxLevel";
    // At least 1: the tutorial's first purchase is an income field, and it
    // locks every other button until that purchase.
    if (income->maxLevel < 1 || static_cast<std::size_t>(income->maxLevel) > incomeFieldCount)
        return DataError{file, at,
                         "expected 1 to " + std::to_string(incomeFieldCount) +
                             ", the number of income fields in scene-layout.json, found " +
                             std::to_string(income->maxLevel)};
    // Both coins count at the level 0 price. An income price of 100 and a coin price of 50 make
    // 200, and a sum equal to the start money still passes.
    const std::int64_t tutorial = FirstPrice(*income) + 2 * FirstPrice(*addCoin);
    if (tutorial > GameDirector::kFirstTimeMoney)
        return DataError{file, "/upgrades",
                         "the first income purchase and two first coins cost " + std::to_string(tutorial) +
                             ", more than the first-start money of " + std::to_string(GameDirector::kFirstTimeMoney) +
                             ": a new player could be stranded in the tutorial"};
    return std::nullopt;
}

std::variant<DataError, NameUses> CheckSettingsFile(const DataFolder& data, std::string_view fileName) {
    LoadResult<Settings> settings = data.Load<Settings>(fileName);
    if (!settings) return settings.error();
    if (auto fault = CheckSettings(settings.value(), fileName)) return *fault;
    return settings.names();
}

std::vector<DataError> NoteRepeatedIcons(const DataFolder& data, std::string_view fileName) {
    LoadResult<Settings> settings = data.Load<Settings>(fileName);
    // A file that cannot be loaded gives no notes; CheckSettingsFile is where that error is
    // returned.
    if (!settings) return {};
    return RepeatsOf(settings.value().iconSprites, std::string(fileName), "/iconSprites", "icon");
}

std::vector<DataError> NoteRepeatedColours(const DataFolder& data, std::string_view fileName) {
    LoadResult<TemplateLibraryData> templates = data.Load<TemplateLibraryData>(fileName);
    if (!templates) return {};
    // Compares the converted colour values, so two entries count as the same when they come out as
    // equal numbers.
    std::vector<math::Vec4> colours;
    for (const ColourData& colour : templates.value().coin.levelColours) colours.push_back(colour.vec());
    return RepeatsOf(colours, std::string(fileName), "/coin/levelColours", "colour");
}

std::variant<DataError, NameUses> CheckUpgradesFile(const DataFolder& data, std::string_view fileName) {
    // Unwraps the list, since CheckUpgrades takes the upgrades themselves and not the library
    // around them.
    return LoadAndCheck<UpgradeLibrary>(data, fileName, [](const UpgradeLibrary& library, std::string_view file) {
        return CheckUpgrades(library.upgrades, file);
    });
}

std::variant<DataError, NameUses> CheckCameraProfilesFile(const DataFolder& data, std::string_view fileName) {
    return LoadAndCheck<CameraPlacementProfileLibrary>(data, fileName, &CheckCameraProfiles);
}

std::variant<DataError, NameUses> CheckSceneLayoutFile(const DataFolder& data, std::string_view fileName) {
    LoadResult<SceneLayout> layout = data.Load<SceneLayout>(fileName);
    if (!layout) return layout.error();
    LoadResult<Settings> settings = data.Load<Settings>("settings.json");
    // Settings that cannot be loaded do not fail the layout; the check goes on with a difficulty
    // of 1.
    const float difficulty = settings ? settings.value().difficulty : 1.0f;
    if (auto fault = CheckSceneLayout(layout.value(), fileName, difficulty)) return *fault;
    // Runs only if the upgrades load, so a broken upgrade file is not blamed on the layout. A
    // fault found here names upgrades.json, although it was the layout's field count that was
    // compared.
    if (LoadResult<UpgradeLibrary> upgrades = data.Load<UpgradeLibrary>("upgrades.json")) {
        if (auto fault = CheckUpgradesAgainstScene(upgrades.value().upgrades, layout.value().incomeFields.size(),
                                                   "upgrades.json"))
            return *fault;
    }
    return layout.names();
}

std::variant<DataError, NameUses> CheckTemplatesFile(const DataFolder& data, std::string_view fileName) {
    return LoadAndCheck<TemplateLibraryData>(data, fileName, &CheckTemplates);
}

std::variant<DataError, NameUses> CheckSoundsFile(const DataFolder& data, std::string_view fileName) {
    LoadResult<SoundEffectLibraryData> sounds = data.Load<SoundEffectLibraryData>(fileName);
    if (!sounds) return sounds.error();
    // The log must be declared before the clip library that is built on it, so that it is
    // destroyed after it.
    Log log(false);
    const AudioClipLibrary clips(log);
    // A temporary library: Build is run for the fault it may return, and the result is dropped.
    SoundEffectLibrary library;
    if (auto fault = library.Build(sounds.value(), fileName, clips)) return *fault;
    const std::vector<SoundEffectData>& effects = sounds.value().soundEffects;
    // Build judges the entries that are there, while this loop looks for played keys that have
    // none. Extra effects with other keys pass.
    for (SoundEffectKey key : kPlayedSoundEffectKeys) {
        auto plays = [key](const SoundEffectData& effect) { return effect.soundEffectKey == key; };
        if (std::none_of(effects.begin(), effects.end(), plays))
            return DataError{std::string(fileName), "/soundEffects",
                             "missing the sound effect \"" + std::string(NameOf(key)) +
                                 "\", which the game plays (it would stay silent)"};
    }
    return sounds.names();
}
