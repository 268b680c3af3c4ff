/*
 * Checks that faulty level data is caught when it is loaded, with the path of the bad record, and
 * not when a level is built from it. Tables pair JSON text with part of the expected fault.
 * RecordFault covers what the records of one library show by themselves, while names that resolve
 * to nothing are tested through LevelData::Load on files in a temporary folder. The last test
 * loads the shipped data, registers its templates, creates a level manager and builds fifty levels
 * in turn, cleaning up after each.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelAssignerData.h"
#include "level/LevelBuilderData.h"
#include "level/LevelData.h"
#include "level/LevelDataError.h"
#include "level/LevelManager.h"
#include "level/Segment.h"
#include "level/SegmentSequenceData.h"
#include "level/SegmentTemplateData.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/scene/Object.h"

namespace {

// The fault CheckLevelRecords finds in `json`, as "path: message", or "" for none.
template <typename Library>
std::string RecordFault(const std::string& json) {
    // JSON that does not load gives a text starting with "load: ", so a typing mistake in a table
    // row cannot pass for records without a fault.
    LoadResult<Library> loaded = LoadJson<Library>(json, "test.json");
    if (!loaded) return "load: " + loaded.error().Text();
    auto fault = CheckLevelRecords(loaded.value(), "test.json");
    return fault ? fault->location + ": " + fault->message : "";
}

}  // namespace

TEST(LevelData, SequenceFaultsAreFoundBeforeAnyBuild) {
    struct Case {
        const char* json;
        const char* expected;  // part of "path: message"
    };
    // The checks judge the extremes a sequence can reach, not a likely draw. A count of 1 to
    // 50000000 is refused because its upper end passes 10000 plans, and -3 to 0 because it can
    // leave the level without segments. Two weights of 2000000000 add up to 4000000000, past the
    // largest 32-bit int, 2147483647.
    const Case cases[] = {
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{"selectionMethod": "SegmentSequence", "segmentSequence": "B"}]},
                           "B": {"kind": "SingleSegmentPlan", "segmentPlan": {"selectionMethod": "SegmentSequence", "segmentSequence": "A"}}}})",
         "/sequences/A: segment sequences form a cycle: \"A\" -> \"B\" -> \"A\""},
        {R"({"sequences": {"Self": {"kind": "SingleSegmentPlan", "segmentPlan": {"selectionMethod": "SegmentSequence", "segmentSequence": "Self"}}}})",
         "cycle: \"Self\" -> \"Self\""},
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{}]}}})", "/sequences/A/plans/0: expected a segmentPrefab"},
        {R"({"sequences": {"A": {"kind": "SingleSegmentPrefab"}}})", "/sequences/A: expected a segmentPrefab"},
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{"selectionMethod": "RandomSegmentPrefab",
              "randomSegmentPrefabOptions": [{"segmentPrefab": "Road", "weight": 0}]}]}}})",
         "randomSegmentPrefabOptions: expected at least one option with a positive weight"},
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{"selectionMethod": "RandomSegmentPrefab",
              "randomSegmentPrefabOptions": [{"segmentPrefab": "Road", "weight": 2000000000}, {"segmentPrefab": "Ramp", "weight": 2000000000}]}]}}})",
         "past 2147483647"},
        {R"({"sequences": {"A": {"kind": "RandomSegmentSequence", "randomSegmentPlanCountRange": {"min": 1, "max": 50000000},
              "randomSegmentPlanOptions": [{"segmentPlan": {"segmentPrefab": "Road"}}]}}})",
         "/sequences/A: can expand to more than 10000 segment plans"},
        {R"({"sequences": {"A": {"kind": "RandomSegmentSequence", "randomSegmentPlanOptions": []}}})",
         "/sequences/A/randomSegmentPlanOptions: expected at least one option"},
        // Sequences that could build a level of no segments.
        {R"({"sequences": {"A": {"kind": "RandomSegmentSequence", "randomSegmentPlanCountRange": {"min": -3, "max": 0}}}})",
         "/sequences/A: can make a level of no segments"},
        {R"({"sequences": {"A": {"kind": "SegmentPrefabArray", "segmentPrefabs": []}}})",
         "/sequences/A/segmentPrefabs: expected at least one segment template"},
        {R"({"sequences": {"A": {"kind": "RandomSegmentSequence", "randomSegmentPlanCountRange": {"min": 3, "max": 1},
              "randomSegmentPlanOptions": [{"segmentPlan": {"segmentPrefab": "Road"}}]}}})",
         "/sequences/A/randomSegmentPlanCountRange: expected min at most max, found 3 > 1"},
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{"segmentPrefab": "Road", "overrideSegment": true,
              "overrideLength": true, "lengthDeterminer": {"determinationMethod": "RandomSteps", "randomStepsMinCount": 4,
              "randomStepsMaxCount": 2}}]}}})",
         "/sequences/A/plans/0/lengthDeterminer/randomStepsMaxCount: expected at least the range's minimum"},
        {R"({"sequences": {"A": {"kind": "SegmentPrefabArray", "segmentPrefabs": ["Road", "Ramp"]}}})", ""},
        // Weight 0 leaves an option out; an override that is switched off is not looked at.
        {R"({"sequences": {"A": {"kind": "RandomSegmentSequence", "plansAtTheStart": [{"segmentPrefab": "Road"}],
              "randomSegmentPlanCountRange": {"min": 0, "max": 2}, "randomSegmentPlanOptions": [
              {"segmentPlan": {"segmentPrefab": "Road"}, "weight": 0}, {"segmentPlan": {"segmentPrefab": "Ramp"}}]}}})", ""},
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{"segmentPrefab": "Road", "overrideSegment": true,
              "lengthDeterminer": {"determinationMethod": "RandomRange", "randomRangeMinValue": 9, "randomRangeMaxValue": 1}}]}}})",
         ""},
    };
    // Among the rows that expect no fault, the random count may be 0 because plansAtTheStart
    // already puts one segment into the level. The weight of 0 is accepted there because the other
    // option can still be drawn; the row where it is the only option is refused.
    for (const Case& c : cases) {
        const std::string fault = RecordFault<SegmentSequenceLibrary>(c.json);
        // An empty text is found in every string, so searching for it would accept a fault too.
        // Rows without an expected fault are compared for equality instead.
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(fault, "") << c.json;
        } else {
            EXPECT_NE(fault.find(c.expected), std::string::npos) << fault;
        }
    }
}

TEST(LevelData, SegmentRangesThatADrawUsesRunFromLowToHigh) {
    struct Case {
        const char* json;
        const char* expected;  // part of "path: message"; "" for none
    };
    // The third row repeats the reversed ranges 3 to 1 and 9 to 1 without the random methods. A
    // check that looked at the numbers alone would refuse it, although no draw uses them.
    const Case cases[] = {
        {R"({"templates": {"Road": {"elements": [{"name": "Kerb", "aligner": {"widthDeterminationMethod": "RandomRange",
              "randomWidthRange": [3, 1]}}]}}})",
         "/templates/Road/elements/0/aligner/randomWidthRange: expected [low, high], found high first"},
        {R"({"templates": {"Road": {"widthDeterminer": {"determinationMethod": "RandomRange", "randomRangeMinValue": 9,
              "randomRangeMaxValue": 1}}}})",
         "/templates/Road/widthDeterminer/randomRangeMaxValue: expected at least the range's minimum"},
        // Ranges the element's methods do not draw from are not looked at.
        {R"({"templates": {"Road": {"elements": [{"name": "Kerb", "aligner": {"randomWidthRange": [3, 1]}}],
              "widthDeterminer": {"randomRangeMinValue": 9, "randomRangeMaxValue": 1}}}})", ""},
    };
    for (const Case& c : cases) {
        const std::string fault = RecordFault<SegmentTemplateLibrary>(c.json);
        // Handled apart for the same reason as in the test above: a search for an empty text
        // cannot fail.
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(fault, "") << c.json;
        } else {
            EXPECT_NE(fault.find(c.expected), std::string::npos) << fault;
        }
    }
}

TEST(LevelData, SequencesNestedFortyDeepThatEachDoubleAreRefused) {
    // S0 stands for two segments, and each later sequence uses the one before it twice: S1 gives
    // 4, S2 gives 8, and S39 would give 2^40. The records stay few and small, so only a count of
    // the expansion shows the fault, and that count cannot visit the segments one by one.
    std::string json = R"({"sequences": {"S0": {"kind": "SegmentPrefabArray", "segmentPrefabs": ["Road", "Road"]})";
    for (int i = 1; i < 40; ++i) {
        // Refers to a sequence already written in the text, so the nesting has no cycle and the
        // plan limit is the fault to be found.
        const std::string inner = "{\"selectionMethod\": \"SegmentSequence\", \"segmentSequence\": \"S" + std::to_string(i - 1) + "\"}";
        json += ", \"S" + std::to_string(i) + "\": {\"kind\": \"SegmentPlanArray\", \"plans\": [" + inner + ", " + inner + "]}";
    }
    json += "}}";
    EXPECT_NE(RecordFault<SegmentSequenceLibrary>(json).find("can expand to more than 10000"), std::string::npos);
}

TEST(LevelData, AssignerFaultsAreFoundBeforeAnyBuild) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Rows cover both assigner kinds: a missing list, an empty name inside a list, a match without
    // a sequence, and a random match without options. An index in the expected path, such as the 1
    // for the second looping name, counts from 0.
    const Case cases[] = {
        {R"({"assigners": {"L": {"kind": "LoopingLevelAssigner", "tutorialSegmentSequences": ["A"]}}})",
         "/assigners/L: expected loopingSegmentSequences"},
        {R"({"assigners": {"L": {"kind": "LoopingLevelAssigner", "loopingSegmentSequences": ["A", ""]}}})",
         "/assigners/L/loopingSegmentSequences/1: expected a name, found an empty string"},
        {R"({"assigners": {"T": {"kind": "TieredLevelAssigner"}}})", "/assigners/T: expected segmentSequencesMatches"},
        {R"({"assigners": {"T": {"kind": "TieredLevelAssigner", "segmentSequencesMatches": [{"levelNumber": 3}]}}})",
         "/assigners/T/segmentSequencesMatches/0: expected a segmentSequence"},
        {R"({"assigners": {"T": {"kind": "TieredLevelAssigner", "segmentSequencesMatches": [{"selectionMethod": "Random"}]}}})",
         "expected at least one option with a positive weight"},
    };
    // RecordFault runs a second time only to print the fault of a failed row.
    for (const Case& c : cases)
        EXPECT_NE(RecordFault<LevelAssignerLibrary>(c.json).find(c.expected), std::string::npos)
            << RecordFault<LevelAssignerLibrary>(c.json);
}

TEST(LevelData, NamesThatResolveToNothingStopTheLoadAtTheirPath) {
    // The folder is kept between runs, and create_directories accepts one that is already there.
    // The files are written again by each run, so old contents do not matter.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "level-data-names";
    std::filesystem::create_directories(folder / "levels");
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // load reads it. Opening it also empties the file, which removes the text of the previous
    // case.
    auto write = [&](const char* file, const char* text) { std::ofstream(folder / "levels" / file) << text; };
    // Shared by the cases below: "Road" is the only template, so "Lane" in the first case resolves
    // to nothing.
    write("segments.json", R"({"templates": {"Road": {}}})");
    struct Case {
        const char* sequences;
        const char* assigners;
        const char* expected;
    };
    // Each faulty case breaks one link: sequence to template, sequence to sequence, or assigner to
    // sequence. The expected text starts with the file that holds the bad name, not the file in
    // which the name was looked up.
    const Case cases[] = {
        {R"({"sequences": {"A": {"kind": "SingleSegmentPrefab", "segmentPrefab": "Lane"}}})",
         R"({"assigners": {"L": {"kind": "LoopingLevelAssigner", "loopingSegmentSequences": ["A"]}}})",
         "levels/sequences.json: /sequences/A/segmentPrefab: no segment template"},
        {R"({"sequences": {"A": {"kind": "SegmentPlanArray", "plans": [{"selectionMethod": "SegmentSequence", "segmentSequence": "B"}]}}})",
         R"({"assigners": {"L": {"kind": "LoopingLevelAssigner", "loopingSegmentSequences": ["A"]}}})",
         "levels/sequences.json: /sequences/A/plans/0/segmentSequence: no segment sequence is named \"B\""},
        {R"({"sequences": {"A": {"kind": "SingleSegmentPrefab", "segmentPrefab": "Road"}}})",
         R"({"assigners": {"L": {"kind": "LoopingLevelAssigner", "loopingSegmentSequences": ["A", "Z"]}}})",
         "levels/assigners.json: /assigners/L/loopingSegmentSequences/1: no segment sequence is named \"Z\""},
        {R"({"sequences": {"A": {"kind": "SingleSegmentPrefab", "segmentPrefab": "Road"}}})",
         R"({"assigners": {"L": {"kind": "LoopingLevelAssigner", "loopingSegmentSequences": ["A"]}}})", ""},
    };
    for (const Case& c : cases) {
        write("sequences.json", c.sequences);
        write("assigners.json", c.assigners);
        // A new object for each case, so names loaded by an earlier one cannot resolve a later
        // one.
        LevelData levels;
        auto fault = levels.Load(DataFolder(folder));
        if (std::string(c.expected).empty()) {
            // The fault's text is read only if the check fails, which is exactly when there is a
            // fault to read.
            EXPECT_FALSE(fault) << fault->Text();
            EXPECT_NE(levels.FindAssigner("L"), nullptr);
        } else {
            // Has to be an ASSERT, since the next line dereferences the fault.
            ASSERT_TRUE(fault) << c.expected;
            EXPECT_NE(fault->Text().find(c.expected), std::string::npos) << fault->Text();
        }
    }
}

TEST(LevelData, TheFirstFiftyLevelsOfTheShippedDataBuild) {
    LevelBuilderData data;
    auto fault = data.Load(DataFolder(COINBOARD_DATA_DIR));
    ASSERT_FALSE(fault) << fault->Text();
    HeadlessEngine headless;
    // The templates have to be in the engine's library before the first build, because the plans
    // refer to them by name.
    data.RegisterTemplates(headless.engine().templates());
    LevelManager& manager = data.CreateLevelManager(headless.scene());
    // One manager builds all the levels, so a level that leaves something behind can also disturb
    // the ones after it.
    for (int level = 1; level <= 50; ++level) {
        manager.levelNo = level;
        try {
            manager.SetUpLevel();
        } catch (const std::exception& fault) {
            FAIL() << "level " << level << ": " << fault.what();
        }
        const Transform& root = manager.levelObject()->transform();
        int segments = 0;
        for (const Transform* child : root.children()) {
            // The root may also hold ground and decoration, so only children with a Segment are
            // counted and measured.
            if (const Segment* segment = child->object().GetComponent<Segment>()) {
                EXPECT_GT(segment->length, 0.0f) << child->object().name();
                ++segments;
            }
        }
        // Without this count, a level of no segments would pass the loop above unseen, as there
        // would be no length to check.
        EXPECT_GT(segments, 0) << level;
        EXPECT_GT(manager.levelLength, 0.0f) << "level " << level << " heads forward";
        // SetUpLevel does not remove the previous root, so without this the levels would pile up
        // in the scene. The frame then lets the engine finish the removal before the next build.
        manager.CleanUpLevel();
        headless.RunFrame();
    }
}
