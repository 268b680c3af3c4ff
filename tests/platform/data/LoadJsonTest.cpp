/*
 * Feeds JSON texts to the loader for several test record types and checks the records, the names
 * noted on the way and the wording of errors. A load yields either a filled record or one error,
 * made up of the file name, the path to the value and what was expected there. Names that a text
 * declares or refers to are gathered beside the record, with their kind and place. The file name
 * is just a label here, since the text is passed in directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/data/TestRecords.h"

using ::testing::ElementsAre;
using ::testing::Field;

namespace {

// Reduces a load to one string, so that a single table can hold cases for different record types.
// A faulty text that is accepted gives "loaded" and fails the comparison.
template <typename T>
std::string FaultOf(std::string_view text, std::string_view fileName) {
    LoadResult<T> result = LoadJson<T>(text, fileName);
    return result ? "loaded" : result.error().Text();
}

// An upgrade list with one upgrade, AddCoin named "Coin", with `keys` after those two.
std::string OneUpgrade(std::string_view keys) {
    // The keys follow a comma, so they must not be empty, or the text would not be valid JSON.
    return R"({"upgrades": [{"upgradeKey": "AddCoin", "upgradeName": "Coin", )" + std::string(keys) + "}]}";
}

}  // namespace

TEST(LoadJson, SettingsLeftOutKeepTheirDefaultsAndWrittenOnesReplaceThem) {
    LoadResult<TestSettings> bare = LoadJson<TestSettings>(R"({"title": "Coins"})", "settings.json");
    ASSERT_TRUE(bare) << bare.error().Text();
    EXPECT_EQ(bare.value().title, "Coins");
    EXPECT_EQ(bare.value().difficulty, 1.0f);
    EXPECT_EQ(bare.value().startMoney, 100);
    EXPECT_TRUE(bare.value().soundOn);

    LoadResult<TestSettings> full = LoadJson<TestSettings>(
        R"({"title": "Coins", "difficulty": 2.5, "startMoney": 0, "soundOn": false})", "settings.json");
    ASSERT_TRUE(full) << full.error().Text();
    EXPECT_EQ(full.value().difficulty, 2.5f);
    // 0 and false are written values like any other and must not be taken for keys left out, which
    // would bring back 100 and true.
    EXPECT_EQ(full.value().startMoney, 0);
    EXPECT_FALSE(full.value().soundOn);
}

TEST(LoadJson, UpgradeListFillsNestedRecordsEnumsByNameAndArrays) {
    LoadResult<TestUpgradeList> result = LoadJson<TestUpgradeList>(R"({"upgrades": [
        {"upgradeKey": "AddCoin", "upgradeName": "Coin", "price": {"cost": 10, "costIncrease": 20,
         "beginnerLevels": 3, "beginnerCostIncrease": 5}},
        {"upgradeKey": "Income", "upgradeName": "Field", "maxLevel": 8, "price": {"cost": 0},
         "costList": [50, 100, 400]}
    ]})",
                                                                   "upgrades.json");
    ASSERT_TRUE(result) << result.error().Text();
    const std::vector<TestUpgrade>& upgrades = result.value().upgrades;
    ASSERT_EQ(upgrades.size(), 2u);
    EXPECT_EQ(upgrades[0].upgradeKey, TestUpgradeKey::AddCoin);
    // Left out in the text, so this is the record's default; the second upgrade sets 8.
    EXPECT_EQ(upgrades[0].maxLevel, -1);
    EXPECT_EQ(upgrades[0].price.cost, 10);
    EXPECT_EQ(upgrades[0].price.costIncrease, 20);
    EXPECT_EQ(upgrades[0].price.beginnerLevels, 3);
    EXPECT_EQ(upgrades[0].price.beginnerCostIncrease, 5);
    EXPECT_TRUE(upgrades[0].costList.empty());
    EXPECT_EQ(upgrades[1].upgradeKey, TestUpgradeKey::Income);
    EXPECT_EQ(upgrades[1].upgradeName, "Field");
    EXPECT_EQ(upgrades[1].maxLevel, 8);
    EXPECT_THAT(upgrades[1].costList, ElementsAre(50, 100, 400));
    // Defaults work inside nested records too: the second price gives only its cost.
    EXPECT_EQ(upgrades[1].price.costIncrease, 0);

    // Only the keys that identify an upgrade are declared, in the order of the text and with array
    // positions counted from 0.
    EXPECT_THAT(result.names().declared, ElementsAre(Field(&NameUse::path, "/upgrades/0/upgradeKey"),
                                                     Field(&NameUse::path, "/upgrades/1/upgradeKey")));
    EXPECT_EQ(result.names().declared[1].name, "Income");
    EXPECT_EQ(result.names().declared[1].kind, "upgrades");
}

TEST(LoadJson, ReferencesKeepTheNameAndNoteWhereTheyWereWritten) {
    LoadResult<TestLevelPlanList> result = LoadJson<TestLevelPlanList>(
        R"({"plans": [{"theme": "Forest", "finishLine": "Finish", "segments": ["Ramp", "Gap"]}]})", "levels.json");
    ASSERT_TRUE(result) << result.error().Text();
    // Nothing in this text defines a theme or template, and the load still succeeds: references
    // are recorded, not looked up.
    EXPECT_EQ(result.value().plans[0].theme.name, "Forest");
    EXPECT_EQ(result.value().plans[0].segments[1].name, "Gap");
    std::vector<std::string> noted;
    // Each use becomes one line, so that kind, name, file, path and order are all compared at
    // once.
    for (const NameUse& use : result.names().referenced)
        noted.push_back(use.kind + " " + use.name + " " + use.file + ": " + use.path);
    EXPECT_THAT(
        noted,
        ElementsAre("themes Forest levels.json: /plans/0/theme", "template Finish levels.json: /plans/0/finishLine",
                    "template Ramp levels.json: /plans/0/segments/0", "template Gap levels.json: /plans/0/segments/1"));
    // A plan refers to other assets but declares no name itself.
    EXPECT_TRUE(result.names().declared.empty());
}

TEST(LoadJson, FaultsNameTheFileThePathAndWhatWasExpected) {
    struct Case {
        // A plain function pointer is enough, since FaultOf has the same signature for every
        // record type.
        std::string (*load)(std::string_view, std::string_view);
        // Owns its text because OneUpgrade builds it at run time; the expected fault can be a
        // view, as it is a literal.
        std::string text;
        std::string_view fault;
    };
    auto upgrades = &FaultOf<TestUpgradeList>;
    auto settings = &FaultOf<TestSettings>;
    auto themes = &FaultOf<TestThemeLibrary>;
    auto plans = &FaultOf<TestLevelPlanList>;
    // Paths are JSON Pointers: a fault in the root has no path at all, array positions count from
    // 0, and in a key "~" becomes "~0" and "/" becomes "~1", so "a/b~c" reads "a~1b~0c". Faults of
    // type name the kind of value found, faults of range the value itself. The two large numbers
    // lie beyond 32 bits, and the second, 18446744073709551615, must be reported as written;
    // squeezed into a signed 64-bit integer it would turn into -1 and pass the range check.
    const Case cases[] = {
        {upgrades, OneUpgrade(R"("price": {"cost": "ten"})"),
         "f.json: /upgrades/0/price/cost: expected an integer, found a string"},
        {upgrades, OneUpgrade(R"("price": {"cost": 1}, "bassPrice": 3)"),
         "f.json: /upgrades/0/bassPrice: unknown key; expected one of \"upgradeKey\", \"upgradeName\", "
         "\"maxLevel\", \"price\", \"costList\""},
        {upgrades, R"({"upgrades": [{"upgradeKey": "AddCoin", "price": {"cost": 1}}]})",
         "f.json: /upgrades/0: missing required key \"upgradeName\""},
        {upgrades, R"({"upgrades": [{"upgradeKey": "Speed", "upgradeName": "Coin", "price": {"cost": 1}}]})",
         "f.json: /upgrades/0/upgradeKey: expected one of \"AddCoin\", \"MergeCoins\", \"Income\", found \"Speed\""},
        {upgrades, R"({"upgrades": [{"upgradeKey": 1, "upgradeName": "Coin", "price": {"cost": 1}}]})",
         "f.json: /upgrades/0/upgradeKey: expected one of \"AddCoin\", \"MergeCoins\", \"Income\", found an integer"},
        {upgrades, OneUpgrade(R"("maxLevel": 5000, "price": {"cost": 1})"),
         "f.json: /upgrades/0/maxLevel: expected an integer from -1 to 1000, found 5000"},
        {upgrades, OneUpgrade(R"("price": {"cost": 1, "costIncrease": 3000000000})"),
         "f.json: /upgrades/0/price/costIncrease: expected an integer from -2147483648 to 2147483647, found "
         "3000000000"},
        {upgrades, OneUpgrade(R"("price": {"cost": 1, "costIncrease": 18446744073709551615})"),
         "f.json: /upgrades/0/price/costIncrease: expected an integer from -2147483648 to 2147483647, found "
         "18446744073709551615"},
        {upgrades, OneUpgrade(R"("price": {"cost": 2.5})"),
         "f.json: /upgrades/0/price/cost: expected an integer, found a decimal number"},
        {upgrades, OneUpgrade(R"("price": {"cost": 1}, "costList": [10, -5])"),
         "f.json: /upgrades/0/costList/1: expected an integer from 0 to 1000000000, found -5"},
        {upgrades, R"({"upgrades": {}})", "f.json: /upgrades: expected an array, found an object"},
        {upgrades, OneUpgrade(R"("price": [1])"), "f.json: /upgrades/0/price: expected an object, found an array"},
        {upgrades, R"([])", "f.json: expected an object, found an array"},
        {settings, R"({"title": "Coins", "difficulty": 20})",
         "f.json: /difficulty: expected a number from 0.1 to 10, found 20"},
        {settings, R"({"title": "Coins", "soundOn": "yes"})",
         "f.json: /soundOn: expected true or false, found a string"},
        {settings, R"({"title": null})", "f.json: /title: expected a string, found null"},
        {themes, R"({"themes": {"Forest": {"coinTint": [0.2, 1.5, 0]}}})",
         "f.json: /themes/Forest/coinTint/1: expected a number from 0 to 1, found 1.5"},
        {themes, R"({"themes": {"": {"coinTint": []}}})", "f.json: /themes/: an asset name must not be empty"},
        {plans, R"({"plans": [{"theme": "", "finishLine": "Finish"}]})",
         "f.json: /plans/0/theme: expected a name, found an empty string"},
        {plans, R"({"plans": [{"theme": "Forest", "finishLine": "Finish", "segments": ["Ramp", 7]}]})",
         "f.json: /plans/0/segments/1: expected a name, found an integer"},
        {themes, R"({"themes": {"a/b~c": {"coinTint": [2]}}})",
         "f.json: /themes/a~1b~0c/coinTint/0: expected a number from 0 to 1, found 2"},
    };
    // Whole messages are compared, so rewording an error or adding a key to a test record means
    // changing the table too. The text is printed on failure to show which case it was.
    for (const Case& c : cases) EXPECT_EQ(c.load(c.text, "f.json"), c.fault) << c.text;
}
