// The session reader refuses, by line, a start record whose numbers are not
// integers that fit: converting them was undefined behaviour.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "apps/session/SessionFile.h"

namespace {

std::string WithStart(const std::string& fields) {
    return "coinboard-session 1\nstart {\"data_hash\":\"0\",\"recorded_by\":\"coinboard-sim\"," + fields + "}\n";
}

struct Case {
    const char* name;
    std::string text;
};

TEST(SessionFileStart, NumbersThatAreNoIntegersOfTheirSizeAreRefusedByLine) {
    const std::string random = "\"random\":[1,2,3,4]";
    const std::string rest = "\"sdk_ready_frames\":null,\"store\":{}";
    // Well-formed remaining fields, so the number under test is the only bad one. Cases that test
    // a delay or a stored value write these two fields out themselves.
    const Case cases[] = {
        {"a random word as a huge float", WithStart("\"random\":[1,3.3e75,3,4],\"scene\":1," + rest)},
        {"a random word above 32 bits", WithStart("\"random\":[1,4294967296,3,4],\"scene\":1," + rest)},
        {"a scene as a float", WithStart(random + ",\"scene\":1e30," + rest)},
        {"a delay below the int range",
         WithStart(random + ",\"scene\":1,\"sdk_ready_frames\":-1e20,\"store\":{}")},
        {"a stored int of 2^64 - 1",
         WithStart(random + ",\"scene\":1,\"sdk_ready_frames\":null,\"store\":{\"k\":[\"i\",18446744073709551615]}")},
    };
    for (const Case& c : cases) {
        auto parsed = ParseSession(c.text);
        const std::string* fault = std::get_if<std::string>(&parsed);
        ASSERT_NE(fault, nullptr) << c.name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix check.
        EXPECT_EQ(fault->rfind("line 2: ", 0), 0u) << c.name << ": " << *fault;
    }
}

}  // namespace
