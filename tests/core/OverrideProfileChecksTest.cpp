/*
 * Parses small inline override-profile documents and runs CheckLevelRecords on each, expecting a
 * fault where a profile overrides level generation but names no segmentSequence.
 */
#include <gtest/gtest.h>

#include "core/OverrideProfileChecks.h"
#include "platform/data/Data.h"

TEST(OverrideProfileChecks, ForcedLevelGenerationWithoutASequenceIsAFaultAtItsPath) {
    struct Case {
        const char* json;
        bool fault;
    };
    // In the third document a neighbouring profile has the sequence; it must not count for the one
    // that overrides generation.
    const Case cases[] = {
        {R"({"profiles": {"Plain": {}}})", false},
        {R"({"profiles": {"Forced": {"overrideLevelGenerationSettings": true, "segmentSequence": "Road"}}})", false},
        {R"({"profiles": {"Named": {"segmentSequence": "Road"}, "Forced": {"overrideLevelGenerationSettings": true}}})",
         true},
    };
    for (const Case& c : cases) {
        LoadResult<OverrideProfileLibrary> loaded = LoadJson<OverrideProfileLibrary>(c.json, "override-profiles.json");
        // Even the faulty document has to load: the missing name is found by the check, not the
        // loader.
        ASSERT_TRUE(loaded) << loaded.error().Text();
        const std::optional<DataError> fault = CheckLevelRecords(loaded.value(), "override-profiles.json");
        EXPECT_EQ(fault.has_value(), c.fault) << c.json;
        if (fault) {
            EXPECT_EQ(fault->Text(),
                      "override-profiles.json: /profiles/Forced/segmentSequence: the override profile overrides "
                      "level generation but names no segmentSequence");
        }
    }
}
