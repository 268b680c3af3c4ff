/*
 * Loads small JSON texts into the test records and passes the names each load collected to a
 * NameRegistry. Declared names go in through Declare and the template library through
 * UseTemplates; Resolve then checks the referenced names against both. Faults are compared as
 * text, so file, path, wording and order all count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "tests/platform/data/TestRecords.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

std::vector<std::string> Texts(const std::vector<DataError>& faults) {
    std::vector<std::string> texts;
    for (const DataError& fault : faults) texts.push_back(fault.Text());
    return texts;
}

// The maker keeps its own copy of the name, because the parameter is gone once this function
// returns while the library holds on to the maker.
void RegisterTemplate(TemplateLibrary& templates, std::string name) {
    templates.Register(name, [name](Scene& scene, Transform* parent) -> Object& { return scene.Create(name, parent); });
}

}  // namespace

TEST(NameRegistry, ReportsEachReferenceToAnUndeclaredAssetOrAnUnregisteredTemplate) {
    LoadResult<TestThemeLibrary> themes = LoadJson<TestThemeLibrary>(
        R"({"themes": {"Forest": {"coinTint": [0, 1, 0]}, "Desert": {"coinTint": [1, 1, 0]}}})", "themes.json");
    LoadResult<TestLevelPlanList> plans = LoadJson<TestLevelPlanList>(R"({"plans": [
        {"theme": "Forest", "finishLine": "Finish", "segments": ["Ramp", "Gap"]},
        {"theme": "Ocean", "finishLine": "Finish"}
    ]})",
                                                                      "levels.json");
    // Stops the test when a load failed, before names() is read from a result without a record.
    ASSERT_TRUE(themes && plans);
    TemplateLibrary templates;
    RegisterTemplate(templates, "Finish");
    RegisterTemplate(templates, "Ramp");

    NameRegistry names;
    names.UseTemplates(templates);
    EXPECT_THAT(names.Declare(themes.names().declared), IsEmpty());
    // Forest, Finish and Ramp are known, which leaves Gap in plan 0 and Ocean in plan 1, reported
    // in document order. Indexes in the paths count from 0, so segments/1 is the second segment.
    EXPECT_THAT(Texts(names.Resolve(plans.names().referenced)),
                ElementsAre("levels.json: /plans/0/segments/1: no object template named \"Gap\"",
                            "levels.json: /plans/1/theme: no themes asset named \"Ocean\""));
}

TEST(NameRegistry, ANameDeclaredTwiceInItsKindIsReportedAtTheSecondPlace) {
    LoadResult<TestUpgradeList> upgrades = LoadJson<TestUpgradeList>(R"({"upgrades": [
        {"upgradeKey": "AddCoin", "upgradeName": "Coin", "price": {"cost": 10}},
        {"upgradeKey": "Income", "upgradeName": "Field", "price": {"cost": 10}},
        {"upgradeKey": "AddCoin", "upgradeName": "Coin again", "price": {"cost": 10}}
    ]})",
                                                                     "upgrades.json");
    LoadResult<TestThemeLibrary> themes =
        LoadJson<TestThemeLibrary>(R"({"themes": {"AddCoin": {"coinTint": []}}})", "themes.json");
    ASSERT_TRUE(upgrades && themes);

    NameRegistry names;
    EXPECT_THAT(Texts(names.Declare(upgrades.names().declared)),
                ElementsAre("upgrades.json: /upgrades/2/upgradeKey: the upgrades name \"AddCoin\" is already taken "
                            "at upgrades.json: /upgrades/0/upgradeKey"));
    // The same registry already holds AddCoin as an upgrade, and the theme of that name still
    // raises no fault.
    EXPECT_THAT(names.Declare(themes.names().declared), IsEmpty()) << "kinds keep their names apart";
}
