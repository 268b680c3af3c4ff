/*
 * Looks for faults in designer data that loads properly but doesn't fit the game, and reports the
 * first one found with its file and path. The functions ending in File load one file, run the
 * checks on its values and return either the fault or the names the file uses. The value checks
 * can also be called on data already in memory and return nullopt when they find nothing. The
 * scene layout is checked together with settings.json and upgrades.json, since its difficulty and
 * its number of income fields tie it to both.
 */
#include "scenes/SceneDataChecks.h"

#include <algorithm>
#include <string>

#include "board/Coin.h"
#include "core/GameDirector.h"
#include "core/Settings.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/services/Log.h"
#include "presentation/SoundEffectLibrary.h"
#include "scenes/SceneLayout.h"
#include "scenes/TemplateData.h"
#include "shop_ui/UpgradeData.h"

namespace {

// The templates the scene copies by name, beside the coin.
constexpr const char* kRequiredBursts[] = {"CoinTrail",  "BoardSpinSparks",  "FieldSparkles", "CollisionBurst",
                                           "MergeBurst", "CoinSuccessBurst", "EntryBurst",    "CelebrationBurst"};

// The price at level 0 before any discount: what a new player pays first.
std::int64_t FirstPrice(const UpgradeData& upgrade) {
    // An empty cost list has no first price, so 2^40 (about 1.1 trillion) stands in as a price no
    // new player could pay. It leaves plenty of room in 64 bits for the tutorial sum to triple it.
    if (upgrade.useCostList) return upgrade.costList.empty() ? std::int64_t{1} << 40 : upgrade.costList.front();
    return upgrade.cost;
}

// One entry per coin level, each unlike the others; `what` names an entry in faults.
template <typename T>
std::optional<DataError> CheckOnePerCoinLevel(const std::vector<T>& entries, const std::string& file,
                                              const std::string& at, const char* what) {
    if (entries.size() != static_cast<std::size_t>(Coin::kHighestLevel))
        return DataError{file, at,
                         "expected one " + std::string(what) + " per coin level, " +
                             std::to_string(Coin::kHighestLevel) + ", found " + std::to_string(entries.size())};
    // Compares each entry with all earlier ones, so the later of two equal entries is reported.
    // Paths count from 0 and levels from 1: if entry 3 repeats entry 1, the fault is at /3 and
    // says that level 4 matches level 2.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (entries[i] == entries[j])
                return DataError{file, at + "/" + std::to_string(i),
                                 "level " + std::to_string(i + 1) + " has the same " + what + " as level " +
                                     std::to_string(j + 1) + " (/" + std::to_string(j) + ")"};
    return std::nullopt;
}

}  // namespace

std::optional<DataError> CheckSettings(const Settings& settings, std::string_view fileName) {
    return CheckOnePerCoinLevel(settings.iconSprites, std::string(fileName), "/iconSprites", "icon");
}

std::optional<DataError> CheckTemplates(const TemplateLibraryData& templates, std::string_view fileName) {
    const std::string file(fileName);
    std::vector<math::Vec4> colours;
    // Compares the converted colour values, the form in which they are used, so two spellings of
    // one colour would count as equal.
    for (const ColourData& colour : templates.coin.levelColours) colours.push_back(colour.vec());
    if (auto fault = CheckOnePerCoinLevel(colours, file, "/coin/levelColours", "colour")) return fault;
    for (const char* name : kRequiredBursts)
        if (!templates.particleBursts.contains(name))
            return DataError{file, "/particleBursts", "missing the template \"" + std::string(name) + "\""};
    for (const auto& [name, burst] : templates.particleBursts) {
        const std::string at = "/particleBursts/" + name;
        // Equal bounds pass and give a fixed value: a minimum and maximum of 0.5 are accepted.
        // SetUp hands these pairs to the particle system as ranges, lower bound first.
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
    // If a key appears twice, the last entry counts. The index is kept for the income upgrade
    // alone, because its path goes into the fault.
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (upgrades[i].upgradeKey == KeyForInt::IncomeUpgrade) {
            income = &upgrades[i];
            incomeIndex = i;
        }
        if (upgrades[i].upgradeKey == KeyForInt::AddCoinLevel) addCoin = &upgrades[i];
    }
    if (income == nullptr || addCoin == nullptr) return std::nullopt;  // the upgrade file's own check reports it
    const std::string at = "/upgrades/" + std::to_string(incomeIndex) + "/maxLevel";
    // A negative level is caught while still signed, before the cast to an unsigned size. The
    // field count itself is allowed: four fields accept 0 to 4.
    if (income->maxLevel < 0 || static_cast<std::size_t>(income->maxLevel) > incomeFieldCount)
        return DataError{file, at,
                         "expected 0 to " + std::to_string(incomeFieldCount) +
                             ", the number of income fields in scene-layout.json, found " +
                             std::to_string(income->maxLevel)};
    // Both coins are counted at the level 0 price. With income at 100 and a coin at 50 the sum is
    // 200, and a sum exactly equal to the starting money passes.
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

std::variant<DataError, NameUses> CheckSceneLayoutFile(const DataFolder& data, std::string_view fileName) {
    LoadResult<SceneLayout> layout = data.Load<SceneLayout>(fileName);
    if (!layout) return layout.error();
    LoadResult<Settings> settings = data.Load<Settings>("settings.json");
    // Settings that fail to load don't fail the layout: the check goes on with a difficulty of
    // 1.0, and CheckSettingsFile reports the settings' own fault.
    const float difficulty = settings ? settings.value().difficulty : 1.0f;
    if (auto fault = CheckSceneLayout(layout.value(), fileName, difficulty)) return *fault;
    // Upgrades that fail to load skip this comparison in the same way. A fault found here names
    // upgrades.json, although the layout is the file being checked.
    if (LoadResult<UpgradeLibrary> upgrades = data.Load<UpgradeLibrary>("upgrades.json")) {
        if (auto fault = CheckUpgradesAgainstScene(upgrades.value().upgrades, layout.value().incomeFields.size(),
                                                   "upgrades.json"))
            return *fault;
    }
    // Returns the names used by the layout; those of the two helper files are not included.
    return layout.names();
}

std::variant<DataError, NameUses> CheckTemplatesFile(const DataFolder& data, std::string_view fileName) {
    LoadResult<TemplateLibraryData> templates = data.Load<TemplateLibraryData>(fileName);
    if (!templates) return templates.error();
    if (auto fault = CheckTemplates(templates.value(), fileName)) return *fault;
    return templates.names();
}

std::variant<DataError, NameUses> CheckSoundsFile(const DataFolder& data, std::string_view fileName) {
    LoadResult<SoundEffectLibraryData> sounds = data.Load<SoundEffectLibraryData>(fileName);
    if (!sounds) return sounds.error();
    Log log(false);
    // The clips and the library are temporary: the library is built just to learn whether Build
    // finds a fault, and both are dropped on return.
    const AudioClipLibrary clips(log);
    SoundEffectLibrary library;
    if (auto fault = library.Build(sounds.value(), fileName, clips)) return *fault;
    const std::vector<SoundEffectData>& effects = sounds.value().soundEffects;
    // Build judges the entries that are present, while this loop looks for absent ones. Keys
    // outside kPlayedSoundEffectKeys may be missing without a fault.
    for (SoundEffectKey key : kPlayedSoundEffectKeys) {
        auto plays = [key](const SoundEffectData& effect) { return effect.soundEffectKey == key; };
        if (std::none_of(effects.begin(), effects.end(), plays))
            return DataError{std::string(fileName), "/soundEffects",
                             "missing the sound effect \"" + std::string(NameOf(key)) +
                                 "\", which the game plays (it would stay silent)"};
    }
    return sounds.names();
}
