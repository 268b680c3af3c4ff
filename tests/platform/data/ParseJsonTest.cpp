/*
 * Feeds ParseJson faulty texts and compares the whole fault message. Broken syntax is located by
 * line and column, a repeated key by its path in the document. Since the parser's own reason is
 * part of the expected text, a parser that words it differently fails these tests.
 */
#include <gtest/gtest.h>

#include "platform/data/ParseJson.h"

TEST(ParseJson, TextThatIsNotJsonGivesLineColumnAndTheParsersReason) {
    struct Case {
        std::string_view text;
        std::string_view fault;
    };
    // Columns count from 1 and name the character at which parsing gave up: in {"a": tru} the
    // brace in column 10 stands where the e should be.
    const Case cases[] = {
        {"",
         "f.json: line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or "
         "a literal"},
        {"{\"a\": tru}",
         "f.json: line 1, column 10: syntax error while parsing value - invalid literal; last read: '\"a\": tru}'"},
        {"{\n  \"title\": \"x\",\n}",
         "f.json: line 3, column 1: syntax error while parsing object key - unexpected '}'; expected string literal"},
        {"{\"a\": 1e999}", "f.json: line 1, column 11: number overflow parsing '1e999'"},
        {"{} x",
         "f.json: line 1, column 4: syntax error while parsing value - invalid literal; last read: '{} x'; expected "
         "end of input"},
    };
    for (const Case& c : cases) {
        LoadResult<nlohmann::json> result = ParseJson(c.text, "f.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_EQ(result.error().Text(), c.fault) << c.text;
    }
}

TEST(ParseJson, AKeyWrittenTwiceInOneObjectIsAFaultAtItsPath) {
    LoadResult<nlohmann::json> result = ParseJson(R"({"upgrades": [{"cost": 1}, {"cost": 1, "cost": 2}]})", "f.json");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().Text(), "f.json: /upgrades/1/cost: key \"cost\" appears twice");

    // Both objects hold cost once; keys are compared within one object, not across the document.
    LoadResult<nlohmann::json> apart = ParseJson(R"({"a": {"cost": 1}, "b": {"cost": 1}})", "f.json");
    EXPECT_TRUE(apart) << "the same key in two objects";
}
