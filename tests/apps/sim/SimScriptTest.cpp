/*
 * Checks both results ParseScript can give: a fault message for a script it refuses, and a list of
 * actions for one it accepts. The cases are tables of script text and the exact outcome expected,
 * so a change of wording in a fault has to be made here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "apps/coinboard-sim/SimScript.h"

namespace {

// Gives an empty string when the script parses, so a bad script that is accepted shows up as a
// mismatch with the expected fault.
std::string ScriptFault(const std::string& text) {
    auto parsed = ParseScript(text);
    const auto* fault = std::get_if<std::string>(&parsed);
    return fault != nullptr ? *fault : "";
}

}  // namespace

TEST(SimScript, RefusesWhatTheGameScreenCannotDoAtTheLineThatAsks) {
    const struct {
        const char* name;
        std::string text;
        std::string fault;
    } cases[] = {
        {"unknown control", "1 income\n2 jackpot\n",
         "line 2: the game screen has no control \"jackpot\" (coinboard-sim --list-controls lists them)"},
        {"typing into a button", "# setup\n1 type merge 7\n", "line 2: \"merge\" is not a text field"},
        {"typing into nothing", "1 type\n", "line 1: expected \"type <control> <text>\""},
        {"typing into an unknown field", "1 type level 7\n", "line 1: the game screen has no control \"level\" "
                                                              "(coinboard-sim --list-controls lists them)"},
        {"more after a press", "1 close now\n", "line 1: unexpected \"now\" at the end of the line"},
        {"more after a tap", "1 tap 10 20 30\n", "line 1: unexpected \"30\" at the end of the line"},
        {"a dump without a file", "1 dump  \n", "line 1: expected \"dump <file>\""},
    };
    for (const auto& script : cases) EXPECT_EQ(ScriptFault(script.text), script.fault) << script.name;
}

// Blanks inside the text stay, while a trailing carriage return goes. Typing nothing into a named
// field is allowed and gives an empty text.
TEST(SimScript, TypedTextIsTheRestOfTheLineWithoutTheBlanksAroundIt) {
    const struct {
        std::string line;
        std::string typed;
    } cases[] = {
        {"2 type level-input 7", "7"},
        {"2 type level-input   -5 apples \r", "-5 apples"},
        {"2 type level-input", ""},
        {"2   type   level-input\t12", "12"},
    };
    for (const auto& script : cases) {
        auto parsed = ParseScript(script.line);
        // The message is evaluated only when the assertion fails; on success the variant holds no
        // string and std::get would throw.
        ASSERT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(parsed)) << std::get<std::string>(parsed);
        const std::vector<ScriptAction>& actions = std::get<std::vector<ScriptAction>>(parsed);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].control, "level-input");
        EXPECT_EQ(actions[0].typed, script.typed) << script.line;
    }
}

// The name may contain blanks, so it cannot be split off as a single word.
TEST(SimScript, ADumpsFileIsTheRestOfTheLine) {
    auto parsed = ParseScript("3 dump  shots/first screen.json \n");
    ASSERT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(parsed)) << std::get<std::string>(parsed);
    const ScriptAction& action = std::get<std::vector<ScriptAction>>(parsed).at(0);
    EXPECT_EQ(action.dump, "shots/first screen.json");
    EXPECT_EQ(action.control, "");
}
