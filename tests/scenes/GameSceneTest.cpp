/*
 * Checks the real game scene, and the loading of its data, against the shipped files. Tests of the
 * running scene start a GameSession and look at its director, its screen boxes and the upgrade
 * hooks, which belong to the process and so can carry subscribers from one scene to the next. The
 * GameData tests need no engine: they load a temporary copy of the shipped folder with one file
 * rewritten, and compare the fault or the resolved references with what that change calls for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "core/CoinCountManager.h"
#include "core/UpgradeEvents.h"
#include "level/LevelManager.h"
#include "platform/ui/RectTransform.h"
#include "tests/scenes/GameSession.h"

namespace {

// The hooks are reached through the class, not through a session, so the sum can be taken before,
// between and after scenes. It tells how many subscribers there are, not which hook holds them.
std::size_t HandlersOnEveryHook() {
    return UpgradeEvents::UpgradedSpeed.handlerCount() + UpgradeEvents::UpgradedIncome.handlerCount() +
           UpgradeEvents::UpgradedShield.handlerCount() + UpgradeEvents::AddCoinLevel.handlerCount() +
           UpgradeEvents::MergeCoinsLevel.handlerCount();
}

// A copy of the shipped data with one file's text replaced.
struct DataCopy {
    // The process id keeps test programs running side by side out of each other's folders; within
    // one process, copies alive together need different names. Clearing the folder first removes
    // what an interrupted run with the same id may have left, so the copy starts from the shipped
    // files alone.
    explicit DataCopy(const std::string& name) {
        folder = std::filesystem::temp_directory_path() / ("coinboard-data-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::copy(ShippedDataFolder(), folder, std::filesystem::copy_options::recursive);
    }
    ~DataCopy() { std::filesystem::remove_all(folder); }
    // Replaces the file's whole content. The stream is a temporary that closes at the end of the
    // statement, so the text is on disk before a following Load reads it.
    void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }
    std::filesystem::path folder;
};

// Keeps the keys in the order given, repeats included, because a key's position becomes the index
// in the fault's path: the sixth key is reported as /upgrades/5.
std::string UpgradesWithKeys(std::initializer_list<const char*> keys) {
    std::string text = R"({"upgrades": [)";
    // Empty for the first entry and a comma from then on, since JSON allows no comma before the
    // first element or after the last.
    const char* separator = "";
    for (const char* key : keys) {
        text += separator;
        text += R"({"upgradeKey": ")" + std::string(key) + R"(", "upgradeName": "x", "maxLevel": 1, "cost": 1,
            "costIncrease": 1, "upgradeIcon": "", "beginnerLevel": 0, "beginnerCostIncrease": 0,
            "costDecrease": 0, "useCostList": false, "costList": []})";
        separator = ",";
    }
    return text + "]}";
}

// The shipped file's text with its first `from` replaced by `to`.
std::string ShippedWith(const std::string& file, const std::string& from, const std::string& to) {
    std::ifstream in(std::filesystem::path(ShippedDataFolder()) / file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find(from);
    // Without this, an edit to the shipped file that removed the text would leave a case testing
    // unchanged data.
    if (at == std::string::npos) throw std::runtime_error(file + " has no \"" + from + "\"");
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(GameScene, TheShippedDataStartsWithAdministratorAndOverrideModesOff) {
    GameSession session;
    EXPECT_FALSE(session.data.adminSwitch.isInAdminMode);
    EXPECT_FALSE(session.data.overrideSwitch.isInOverrideMode);
    ASSERT_NE(session.data.overrideSwitch.overrideProfile, nullptr);
}

TEST(GameScene, TheTesterDataSetSwitchesBothModesOnWithItsSampleProfile) {
    // Loaded without a GameSession, whose constructor reads the shipped folder itself rather than
    // the tester folder inside it.
    GameData data;
    const std::optional<DataError> fault =
        data.Load(DataFolder(std::filesystem::path(ShippedDataFolder()) / kTesterDataFolder));
    ASSERT_FALSE(fault.has_value()) << fault->Text();
    EXPECT_TRUE(data.adminSwitch.isInAdminMode);
    ASSERT_NE(data.overrideSwitch.ActiveProfile(), nullptr);
    EXPECT_TRUE(data.overrideSwitch.ActiveProfile()->overrideCoinCount);
}

namespace {

// Starts inside out, so the first corner added replaces both limits. Corners (10, 20) and (110,
// 60) give exactly those as low and high.
struct ScreenBox {
    math::Vec2 low{1e9f};
    math::Vec2 high{-1e9f};
};

ScreenBox BoxOf(GameSession& session, const char* name) {
    const Object* object = session.headless.scene().Find(name);
    if (object == nullptr) throw std::runtime_error(std::string("no ") + name);
    ScreenBox box;
    // Taking the minimum and maximum of the corners makes their order irrelevant, and a turned
    // element gets the upright box around it.
    for (math::Vec2 corner : RectTransform::Of(*object)->ScreenCorners()) {
        box.low = glm::min(box.low, corner);
        box.high = glm::max(box.high, corner);
    }
    return box;
}

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    // Strict comparisons let neighbours share an edge: a box ending at x = 100 doesn't overlap one
    // that begins at x = 100.
    return a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y && b.low.y < a.high.y;
}

bool Inside(const ScreenBox& inner, const ScreenBox& outer) {
    // Edges count as inside here, so a box that touches the outer one's border, or equals it,
    // passes.
    return glm::all(glm::greaterThanEqual(inner.low, outer.low)) && glm::all(glm::lessThanEqual(inner.high, outer.high));
}

}  // namespace

TEST(GameScene, PromptsThatShowTogetherKeepApartAndTheSettingsPanelHoldsItsButtons) {
    for (const bool adminMode : {false, true}) {
        SCOPED_TRACE(adminMode ? "administrator mode" : "player");
        GameSession session;
        // The mode has to be set before Start(), which builds the scene from this data; hence a
        // new session for each mode.
        session.data.adminSwitch.isInAdminMode = adminMode;
        session.Start();
        // The merge tutorial's text shows over the tap-to-speed hint, both above the shop.
        const char* prompts[] = {"TutorialText", "TapToSpeedText", "ShopPanel"};
        // With b below a, the pairs are (1, 0), (2, 0) and (2, 1): no element meets itself and no
        // pair comes twice.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < a; ++b)
                EXPECT_FALSE(Overlap(BoxOf(session, prompts[a]), BoxOf(session, prompts[b])))
                    << prompts[a] << " over " << prompts[b];
        const ScreenBox panel = BoxOf(session, "SettingsPanel");
        EXPECT_TRUE(Inside(BoxOf(session, "SoundButton"), panel));
        // The administrator's button is looked up in this mode alone, as BoxOf throws for a name
        // the scene doesn't have.
        if (adminMode) {
            EXPECT_TRUE(Inside(BoxOf(session, "AdminButton"), panel));
            EXPECT_FALSE(Overlap(BoxOf(session, "AdminButton"), BoxOf(session, "SoundButton")));
        }
    }
}

TEST(GameScene, TheDirectorReachesEveryManagerAndScreenOfTheScene) {
    GameSession session;
    session.Start();
    const GameDirector& director = session.director();
    // Pointers of unrelated types convert to const void*, which lets one loop check them.
    const void* references[] = {director.settings,        director.overrideSwitch,   director.dragInputController,
                                director.levelManager,    director.timeScaleManager, director.coinCountManager,
                                director.adminManager,    director.upgradeManager,   director.progressUI,
                                director.startUI,         director.coinCountUI};
    for (const void* reference : references) EXPECT_NE(reference, nullptr);
    EXPECT_EQ(director.levelManager->LevelNumber(), 1);
    // A clean start logs nothing, so each line found fails the test and shows its text.
    for (const std::string& line : session.headless.log().lines()) ADD_FAILURE() << "logged: " << line;
}

TEST(GameScene, LoadingItAgainInOneProcessNeverReachesTheFirstScene) {
    GameSession session;
    session.Start();
    // The count with one scene loaded is the yardstick: subscribers left behind by that scene
    // would push the later count above it.
    const std::size_t perScene = HandlersOnEveryHook();

    session.engine().LoadScene(kGameSceneIndex);
    session.headless.RunFrame();
    // The second director may be built at the first one's address, so the
    // instance is compared with the director of the scene now loaded.
    EXPECT_EQ(GameDirector::instance(), &session.Find<GameDirector>("GameDirector"));
    EXPECT_EQ(HandlersOnEveryHook(), perScene) << "the first scene's subscribers left the hooks";

    // A purchase in the second scene raises its hook: a call into the first would be a use after free.
    session.Find<CoinCountManager>("CoinCountManager").SetCoinCount(1000);
    // Read before the click, so the sum expected below uses the price that was due then, whatever
    // the purchase does to the next one.
    const std::int32_t price = session.data.Upgrade(KeyForInt::MergeCoinsLevel).GetPrice();
    session.director().ClickedUpgradeButton(session.data.Upgrade(KeyForInt::MergeCoinsLevel));
    EXPECT_EQ(session.Find<CoinCountManager>("CoinCountManager").coinCount(), 1000 - price);
}

TEST(GameScene, NothingOfItStaysOnTheHooksOnceItsEngineHasGone) {
    {
        // The inner block ends the session's life, and its engine's with it, before the hooks are
        // counted.
        GameSession session;
        session.Start();
    }
    EXPECT_EQ(HandlersOnEveryHook(), 0u);
    EXPECT_EQ(GameDirector::instance(), nullptr);
}

TEST(GameData, AFaultStopsTheLoadWithItsFileAndPlace) {
    struct Case {
        const char* file;
        std::string text;
        std::string expected;  // the start of the fault's text
    };
    // Each text replaces one whole file, and the paths count from zero. IncomeUpgrade, second and
    // again sixth in its list, is reported at 5 as already at 1. The shipped maxLevel of 4 is the
    // top of the range 1 to 4, so -1 and 5 miss it on either side. Renaming the slot at index 1
    // gives it the name of the one at index 0.
    const Case cases[] = {
        {"upgrades.json", UpgradesWithKeys({"SpeedUpgrade", "IncomeUpgrade", "ShieldUpgrade", "AddCoinLevel"}),
         "upgrades.json: /upgrades: missing the upgrade MergeCoinsLevel"},
        {"upgrades.json",
         UpgradesWithKeys({"SpeedUpgrade", "IncomeUpgrade", "ShieldUpgrade", "AddCoinLevel", "MergeCoinsLevel",
                           "IncomeUpgrade"}),
         "upgrades.json: /upgrades/5/upgradeKey: IncomeUpgrade is already at /upgrades/1"},
        {"upgrades.json", UpgradesWithKeys({"CoinCount"}),
         "upgrades.json: /upgrades/0/upgradeKey: expected an upgrade key, found CoinCount"},
        {"override-switch.json", R"({"isInOverrideMode": false, "overrideProfile": "Nowhere"})",
         "override-switch.json: /overrideProfile: no override-profiles asset named \"Nowhere\""},
        {"settings.json", R"({"difficulty": 1, "iconSprites": [], "speed": 2})", "settings.json: /speed: unknown key"},
        // Data that would strand a new player.
        {"scene-layout.json", ShippedWith("scene-layout.json", "\"startAngle\": -15", "\"startAngle\": 147.5"),
         "scene-layout.json: /board/startAngle: the obstacle reaches the landing spot before any slot"},
        {"upgrades.json", ShippedWith("upgrades.json", "\"maxLevel\": 4", "\"maxLevel\": -1"),
         "upgrades.json: /upgrades/0/maxLevel: expected 1 to 4, the number of income fields"},
        {"upgrades.json", ShippedWith("upgrades.json", "\"maxLevel\": 4", "\"maxLevel\": 5"),
         "upgrades.json: /upgrades/0/maxLevel: expected 1 to 4"},
        {"upgrades.json", ShippedWith("upgrades.json", "\"cost\": 35", "\"cost\": 97"),
         "upgrades.json: /upgrades: the first income purchase and two first coins cost 101, more than"},
        {"scene-layout.json", ShippedWith("scene-layout.json", "\"name\": \"SlotAmber\"", "\"name\": \"SlotRuby\""),
         "scene-layout.json: /slots/1/name: the name \"SlotRuby\" is already at /slots/0"},
        {"sounds.json", ShippedWith("sounds.json", "\"clip\": \"tick\"", "\"clip\": \"tock\""), "sounds.json: /soundEffects/4"},
        {"templates.json", ShippedWith("templates.json", "\"MergeBurst\"", "\"MergeBursts\""),
         "templates.json: /particleBursts: missing the template \"MergeBurst\""},
        // Names of the level data.
        {"settings.json", ShippedWith("settings.json", "\"Campaign\"", "\"Nowhere\""),
         "settings.json: /levelAssigner: no level assigner is named \"Nowhere\""},
        {"override-profiles.json", R"({"profiles": {"Default": {}, "Odd": {"segmentSequence": "Nowhere"}}})",
         "override-profiles.json: /profiles/Odd/segmentSequence: no segment sequence is named \"Nowhere\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each case its own folder, fault0, fault1 and so on, and the copy is
        // deleted at the end of the round, so no change reaches the next case.
        DataCopy copy("fault" + std::to_string(n++));
        copy.Write(c.file, c.text);
        GameData data;
        std::optional<DataError> fault = data.Load(DataFolder(copy.folder));
        // Ends the whole test when a case loads without a fault, since the next line reads the
        // fault. A wrong text only fails its case, and the loop goes on.
        ASSERT_TRUE(fault.has_value()) << c.expected;
        EXPECT_TRUE(fault->Text().starts_with(c.expected)) << fault->Text();
    }
}

TEST(GameData, TheSettingsAssignerAndAProfilesSequenceAreFoundInTheLevelData) {
    DataCopy copy("level-names");
    // Default names no sequence while Straight names one, which covers both an absent and a
    // present key.
    copy.Write("override-profiles.json", R"({"profiles": {"Default": {}, "Straight": {"segmentSequence": "Straight"}}})");
    GameData data;
    const std::optional<DataError> fault = data.Load(DataFolder(copy.folder));
    ASSERT_FALSE(fault.has_value()) << fault->Text();
    EXPECT_EQ(data.settings.levelAssigner, data.levels.FindAssigner("Campaign"));
    // Makes sure the sequence exists, as the comparison below would also hold between two null
    // pointers.
    ASSERT_NE(data.levels.FindSequence("Straight"), nullptr);
    EXPECT_EQ(data.overrideProfiles.profiles.at("Straight").segmentSequence, data.levels.FindSequence("Straight"));
    // A profile that leaves the sequence out is no fault; its pointer stays null.
    EXPECT_EQ(data.overrideProfiles.profiles.at("Default").segmentSequence, nullptr);
}
