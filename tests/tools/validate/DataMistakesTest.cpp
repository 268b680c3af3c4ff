// The validator and the loaders that read each file must agree: every
// mistake below is refused by both, with its file and path, and every
// designer liberty below passes both and plays without a failing step.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "level/LevelBuilderData.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"
#include "tools/validate/AssetKinds.h"
#include "tools/validate/EconomyRules.h"
#include "tools/validate/TuningPlan.h"
#include "tools/validate/Validator.h"

namespace fs = std::filesystem;

namespace {

using Loader = std::optional<DataError> (*)(const DataFolder& data);

// The loaded levels are dropped with the temporary; just the fault, if there is one, comes back.
// Like the other loaders here it is a plain function, so its address fits the Loader column of the
// table.
std::optional<DataError> LoadLevels(const DataFolder& data) { return LevelBuilderData().Load(data); }

// Load gives either a rule book or an error, and a missing error has to become nullopt to match
// the other loaders.
std::optional<DataError> LoadEconomyRules(const DataFolder& data) {
    LoadResult<EconomyRuleBook> rules = data.Load<EconomyRuleBook>("economy-rules.json");
    if (!rules) return rules.error();
    return std::nullopt;
}

// The tuner reads tuning.json itself; this is the validator's whole check of it.
std::optional<DataError> LoadTuningPlan(const DataFolder& data) {
    // The variant holds a DataError when the file is refused and the names it uses when it is
    // accepted, so get_if gives null for a good file.
    std::variant<DataError, NameUses> checked = CheckTuningFile(data, "tuning.json");
    if (auto* fault = std::get_if<DataError>(&checked)) return *fault;
    return std::nullopt;
}

// Set replaces a value or adds a key that is not there yet, and Erase takes out a key or an array
// element. FolderInstead makes a path that exists but cannot be read as a file, a different fault
// from the missing file DeleteFile leaves.
enum class Edit { Set, Erase, DeleteFile, FolderInstead };

struct Change {
    const char* file;  // in the data folder
    Edit edit;
    const char* pointer = "";  // JSON pointer, for Set and Erase
    const char* value = "";    // JSON text, for Set
};

// A copy of the shipped data set (without the tester's) for one case,
// removed afterwards.
class DataCopy {
public:
    // The case's name is part of the folder name, as in coinboard-mistakes-4242-NoSounds, so cases
    // need different names, and the process id separates test processes that run at once.
    explicit DataCopy(const std::string& name)
        : _root(fs::temp_directory_path() / ("coinboard-mistakes-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(_root);
        fs::copy(COINBOARD_DATA_DIR, _root, fs::copy_options::recursive);
        // With the tester's folder gone, a fault or warning found in the copy can come only from
        // the shipped set or from the case's change.
        fs::remove_all(_root / kTesterDataFolder);
    }
    ~DataCopy() { fs::remove_all(_root); }

    // Makes the one change of a case on disk. The two file edits return early, before anything is
    // parsed, since no JSON document is left to edit.
    void Apply(const Change& change) const {
        const fs::path path = _root / change.file;
        if (change.edit == Edit::DeleteFile || change.edit == Edit::FolderInstead) {
            // The file has to go before the folder is made, because a folder cannot be created
            // under a name that a file still holds.
            fs::remove(path);
            if (change.edit == Edit::FolderInstead) fs::create_directory(path);
            return;
        }
        nlohmann::json document = nlohmann::json::parse(std::ifstream(path));
        const nlohmann::json::json_pointer at(change.pointer);
        if (change.edit == Edit::Set) {
            // The value is JSON text, so a string needs its own quotes inside the literal, as in
            // R"("None")". Text that does not parse throws and fails the case instead of writing
            // something else.
            document[at] = nlohmann::json::parse(change.value);
        } else {
            // An element is erased through its parent, which wants a number for an array and a
            // name for an object. For /upgrades/2 the parent is /upgrades and the last part "2"
            // becomes index 2; the elements after it move down by one.
            nlohmann::json& parent = document[at.parent_pointer()];
            if (parent.is_array()) {
                parent.erase(std::stoul(at.back()));
            } else {
                parent.erase(at.back());
            }
        }
        // The temporary stream closes at the end of the statement, so the validator and the loader
        // that run next read the finished file.
        std::ofstream(path) << document.dump(2);
    }

    DataFolder folder() const { return DataFolder(_root); }

private:
    fs::path _root;
};

// Puts each fault on a line of its own, so one search covers them all and a failed check can print
// the whole list.
std::string Faults(const ValidationReport& report) {
    std::string text;
    for (const DataError& fault : report.faults) text += fault.Text() + "\n";
    return text;
}

// One row of the refusal table. The expected text is searched for and not compared whole, so it
// may stop before a part that does not matter: "expected 1 to" leaves out the upper limit.
struct Mistake {
    const char* name;
    Change change;
    Loader loader;         // the load that reads the file
    const char* expected;  // part of the fault's text, from both
};

// Named in test output by its name, not its bytes.
void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }

// A row's name also becomes its test name and its folder name, so it must be unique and made of
// letters, digits or underscores. Each row has a single change, which ties the fault to it. Rows
// that set a path ending in Probe write a whole entry under that name, and the fault must then
// give the path down to the wrong value, such as /sequences/Probe/plans.
const Mistake kMistakes[] = {
    {"CameraLibraryWithoutTheSceneProfile",
     {"camera-profiles.json", Edit::Set, "/cameraPlacementProfiles/0/profileKey", R"("None")"}, &LoadLikeTheGame,
     "camera-profiles.json: /cameraPlacementProfiles: missing a profile with profileKey \"FollowPlayer\""},
    {"EmptyCameraLibrary", {"camera-profiles.json", Edit::Set, "/cameraPlacementProfiles", "[]"}, &LoadLikeTheGame,
     "missing a profile with profileKey \"FollowPlayer\""},
    {"IncomeWithoutALevel", {"upgrades.json", Edit::Set, "/upgrades/0/maxLevel", "0"}, &LoadLikeTheGame,
     "upgrades.json: /upgrades/0/maxLevel: expected 1 to"},
    {"AddCoinEndingBeforeAMerge", {"upgrades.json", Edit::Set, "/upgrades/1/maxLevel", "2"}, &LoadLikeTheGame,
     "upgrades.json: /upgrades/1/maxLevel: expected at least 3"},
    {"MergeWithoutALevel", {"upgrades.json", Edit::Set, "/upgrades/2/maxLevel", "0"}, &LoadLikeTheGame,
     "upgrades.json: /upgrades/2/maxLevel: expected at least 1"},
    {"NoMergeUpgrade", {"upgrades.json", Edit::Erase, "/upgrades/2"}, &LoadLikeTheGame,
     "upgrades.json: /upgrades: missing the upgrade MergeCoinsLevel"},
    {"NoSounds", {"sounds.json", Edit::DeleteFile}, &LoadLikeTheGame, "sounds.json: cannot be read"},
    {"NoUpgrades", {"upgrades.json", Edit::DeleteFile}, &LoadLikeTheGame, "upgrades.json: cannot be read"},
    {"NoStartup", {"startup.json", Edit::DeleteFile}, &LoadLikeTheGame, "startup.json: cannot be read"},
    {"FolderForSettings", {"settings.json", Edit::FolderInstead}, &LoadLikeTheGame,
     "settings.json: expected a file, found a folder"},
    {"NoIcons", {"settings.json", Edit::Set, "/iconSprites", "[]"}, &LoadLikeTheGame,
     "settings.json: /iconSprites: expected at least one icon"},
    {"NoCoinColours", {"templates.json", Edit::Set, "/coin/levelColours", "[]"}, &LoadLikeTheGame,
     "templates.json: /coin/levelColours: expected at least one colour"},
    {"UnknownAdminKey", {"admin-switch.json", Edit::Set, "/isAdmin", "true"}, &LoadLikeTheGame,
     "admin-switch.json: /isAdmin: unknown key"},
    {"VictoryWithAString", {"victory.json", Edit::Set, "/levelNumbersToTarget", R"("five")"}, &LoadLikeTheGame,
     "victory.json: /levelNumbersToTarget"},
    {"SwitchToAnAbsentProfile", {"override-switch.json", Edit::Set, "/overrideProfile", R"("Nobody")"},
     &LoadLikeTheGame, "override-switch.json: /overrideProfile: no override-profiles asset named \"Nobody\""},
    {"ProfileForcingLevelsWithoutASequence",
     {"override-profiles.json", Edit::Set, "/profiles/Default/overrideLevelGenerationSettings", "true"},
     &LoadLikeTheGame, "override-profiles.json: /profiles/Default/segmentSequence"},
    {"SceneWithoutSlots", {"scene-layout.json", Edit::Set, "/slots", "[]"}, &LoadLikeTheGame,
     "scene-layout.json: /slots"},
    {"BurstRangeHighToLow", {"templates.json", Edit::Set, "/particleBursts/MergeBurst/speedMin", "50"},
     &LoadLikeTheGame, "templates.json: /particleBursts/MergeBurst/speedMax: expected at least speedMin"},
    {"StartupWithAString", {"startup.json", Edit::Set, "/gameSceneIndex", R"("one")"}, &LoadLikeTheGame,
     "startup.json: /gameSceneIndex"},
    {"NegativeSequenceWeight",
     {"levels/sequences.json", Edit::Set, "/sequences/Probe",
      R"({"kind": "SegmentPlanArray", "plans": [{"selectionMethod": "RandomSegmentPrefab",
          "randomSegmentPrefabOptions": [{"segmentPrefab": "Road", "weight": -2}]}]})"},
     &LoadLevels, "levels/sequences.json: /sequences/Probe/plans/0/randomSegmentPrefabOptions/0/weight"},
    {"CountRangeHighToLow",
     {"levels/sequences.json", Edit::Set, "/sequences/Probe",
      R"({"kind": "RandomSegmentSequence", "randomSegmentPlanCountRange": {"min": 5, "max": 2},
          "randomSegmentPlanOptions": [{"segmentPlan": {"segmentPrefab": "Road"}}]})"},
     &LoadLevels, "levels/sequences.json: /sequences/Probe/randomSegmentPlanCountRange: expected min at most max"},
    {"EmptyPlanArray", {"levels/sequences.json", Edit::Set, "/sequences/Probe", R"({"kind": "SegmentPlanArray", "plans": []})"},
     &LoadLevels,
     "levels/sequences.json: /sequences/Probe/plans: expected at least one plan"},
    {"RandomRunThatCanBeEmpty",
     {"levels/sequences.json", Edit::Set, "/sequences/Probe",
      R"({"kind": "RandomSegmentSequence", "randomSegmentPlanCountRange": {"min": 0, "max": 2},
          "randomSegmentPlanOptions": [{"segmentPlan": {"segmentPrefab": "Road"}}]})"},
     &LoadLevels, "levels/sequences.json: /sequences/Probe: can make a level of no segments"},
    {"SegmentLengthHighToLow",
     {"levels/segments.json", Edit::Set, "/templates/Road/lengthDeterminer",
      R"({"determinationMethod": "RandomRange", "randomRangeMinValue": 20, "randomRangeMaxValue": 10})"},
     &LoadLevels, "levels/segments.json: /templates/Road/lengthDeterminer/randomRangeMaxValue"},
    {"TierWithANegativeWeight",
     {"levels/assigners.json", Edit::Set, "/assigners/Probe",
      R"({"kind": "TieredLevelAssigner", "segmentSequencesMatches": [{"selectionMethod": "Random",
          "randomSegmentSequenceOptions": [{"segmentSequence": "Probe", "weight": -1}]}]})"},
     &LoadLevels, "levels/assigners.json: /assigners/Probe/segmentSequencesMatches/0/randomSegmentSequenceOptions/0/weight"},
    {"LoopWithoutSequences", {"levels/assigners.json", Edit::Set, "/assigners/Probe",
                              R"({"kind": "LoopingLevelAssigner", "tutorialSegmentSequences": ["Probe"]})"},
     &LoadLevels, "levels/assigners.json: /assigners/Probe: expected loopingSegmentSequences"},
    {"ThemeWithAnUnknownKey", {"levels/themes.json", Edit::Set, "/themes/Probe", R"({"colour": "red"})"}, &LoadLevels,
     "levels/themes.json: /themes/Probe/colour: unknown key"},
    {"TuningBoundsHighToLow", {"tuning.json", Edit::Set, "/fields/0/min", "1000"}, &LoadTuningPlan,
     "tuning.json: /fields/0/max: expected at least min"},
    {"TuningNothing", {"tuning.json", Edit::Set, "/fields", "[]"}, &LoadTuningPlan,
     "tuning.json: /fields: expected at least one field to tune"},
    {"TuningWithAMisspeltBound", {"tuning.json", Edit::Set, "/fields/0/maximum", "20"}, &LoadTuningPlan,
     "tuning.json: /fields/0/maximum: unknown key"},
    {"EconomyShareAboveOne",
     {"economy-rules.json", Edit::Set, "/strategies/cheapest/boughtCoinsLostAtMost", "2"}, &LoadEconomyRules,
     "economy-rules.json: /strategies/cheapest/boughtCoinsLostAtMost"},
};

// Adds nothing to the base class; it gives the tests their suite name and the type of their
// parameter.
class DataMistakes : public testing::TestWithParam<Mistake> {};

}  // namespace

TEST_P(DataMistakes, AreRefusedByTheValidatorAndByTheLoaderThatReadsTheFile) {
    const Mistake& mistake = GetParam();
    DataCopy data(mistake.name);
    data.Apply(mistake.change);

    // The validator gets the game's own loader in all rows, even where the row names another
    // loader for its file, so it has to find level, economy and tuning mistakes as well.
    const ValidationReport report = Validator(AssetKinds(), &LoadLikeTheGame).Check(data.folder());
    // Searches all the faults, because the validator reports a list and one change may cause more
    // than one. A loader returns at most one fault, so there the expected one must be the one it
    // stops at.
    EXPECT_NE(Faults(report).find(mistake.expected), std::string::npos) << Faults(report);

    const std::optional<DataError> refused = mistake.loader(data.folder());
    // An accepted file ends the case here, before the empty optional would be dereferenced.
    ASSERT_TRUE(refused) << "the loader took it";
    EXPECT_NE(refused->Text().find(mistake.expected), std::string::npos) << refused->Text();
}

namespace {

// One row of the table of allowed changes. It needs no loader of its own, because the test loads
// all these rows as GameData.
struct Liberty {
    const char* name;
    Change change;
    const char* warning = "";  // the validator's one warning; "" for none
};

// GoogleTest finds this overload through the type of its argument, so it has to stay in the same
// namespace as Liberty.
void PrintTo(const Liberty& liberty, std::ostream* out) { *out << liberty.name; }

// Ends each warning with a line break, which is why the expected text in the table ends with one
// too. The texts are compared whole, so a second warning fails a row that lists one.
std::string Warnings(const ValidationReport& report) {
    std::string text;
    for (const DataError& warning : report.warnings) text += warning.Text() + "\n";
    return text;
}

// What the designers may write and the game plays.
const Liberty kLiberties[] = {
    {"ThreeIconsOneTwice", {"settings.json", Edit::Set, "/iconSprites", R"(["Coin1", "Coin2", "Coin1"])"},
     "settings.json: /iconSprites/2: the same icon as /iconSprites/0: two coin levels look alike\n"},
    {"ThreeCoinColours",
     {"templates.json", Edit::Set, "/coin/levelColours",
      R"([{"r": 0.9, "g": 0.5, "b": 0.3}, {"r": 0.7, "g": 0.7, "b": 0.75}, {"r": 1.0, "g": 0.8, "b": 0.2}])"}},
    {"ProfileWithThePlayerFieldsInUse",
     {"override-profiles.json", Edit::Set, "/profiles/Default",
      R"({"skipEndUI": true, "overridePlayerModel": true, "playerModel": "PineTree",
          "overridePlayerMovementProfile": true, "playerMovementProfile": "Sprinter"})"}},
    {"CoinsWithoutAMaximum", {"upgrades.json", Edit::Set, "/upgrades/1/maxLevel", "-1"}},
    {"SpeedWithoutLevels", {"upgrades.json", Edit::Set, "/upgrades/3/maxLevel", "0"}},
};

// A separate fixture from DataMistakes, because a suite has one parameter type and these rows
// carry a Liberty.
class DataLiberties : public testing::TestWithParam<Liberty> {};

// Looks for failures by the start of a log line; "scene: " farther along in a line does not count.
bool HasFailedStep(const Log& log) {
    for (const std::string& line : log.lines())
        if (line.starts_with("scene: ")) return true;
    return false;
}

}  // namespace

// Goes through three stages, each of which needs the one before: the validator finds no fault, the
// game's data loads, and the game scene then runs on that data.
TEST_P(DataLiberties, PassTheValidatorAndTheLoaderAndPlay) {
    const Liberty& liberty = GetParam();
    DataCopy data(liberty.name);
    data.Apply(liberty.change);

    const ValidationReport report = Validator(AssetKinds(), &LoadLikeTheGame).Check(data.folder());
    EXPECT_TRUE(report.faults.empty()) << Faults(report);
    EXPECT_EQ(Warnings(report), liberty.warning);
    // Declared before the engine so that it is destroyed after it, and the scene registered with
    // it never outlives its data.
    GameData game;
    const std::optional<DataError> fault = game.Load(data.folder());
    // Playing data that was refused would prove nothing, so a fault ends the case here and prints
    // its text.
    ASSERT_FALSE(fault) << fault->Text();

    HeadlessEngine headless;
    RegisterGameScene(headless.engine(), game);
    // The scene must be registered before its index can be loaded.
    headless.engine().LoadScene(kGameSceneIndex);
    // Five seconds of game time give the scene's steps a chance to meet the changed values;
    // loading alone would not run them.
    headless.RunSeconds(5.0f);
    EXPECT_FALSE(HasFailedStep(headless.engine().log()));
}

// Names each case after its row, giving
// EachFileKind/DataLiberties.PassTheValidatorAndTheLoaderAndPlay/ThreeIconsOneTwice, where
// GoogleTest would otherwise use the row's index. A new row in the table becomes a test without a
// change here.
INSTANTIATE_TEST_SUITE_P(EachFileKind, DataLiberties, testing::ValuesIn(kLiberties),
                         [](const testing::TestParamInfo<Liberty>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(EachFileKind, DataMistakes, testing::ValuesIn(kMistakes),
                         [](const testing::TestParamInfo<Mistake>& info) { return std::string(info.param.name); });

TEST(DataFolders, ThatAreNoFolderAreRefusedByTheValidatorAndTheGameInTheSameWords) {
    // Just a name that is never created; the process id makes it unlikely that something else has
    // it.
    const fs::path absent = fs::temp_directory_path() / ("coinboard-no-data-" + std::to_string(getpid()));
    // Three ways to have no folder: an empty path, a path where nothing exists and a path that
    // leads to a file. The last one joins two string literals, so COINBOARD_DATA_DIR has to be a
    // literal.
    for (const DataFolder& folder : {DataFolder(""), DataFolder(absent), DataFolder(COINBOARD_DATA_DIR "/settings.json")}) {
        const ValidationReport report = Validator(AssetKinds(), &LoadLikeTheGame).Check(folder);
        // Exactly one fault means that the validator stops at the folder itself and does not go on
        // to report each file in it as unreadable.
        ASSERT_EQ(report.faults.size(), 1u) << Faults(report);
        const std::optional<DataError> refused = LoadLikeTheGame(folder);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Text(), report.faults.front().Text());
    }
}
