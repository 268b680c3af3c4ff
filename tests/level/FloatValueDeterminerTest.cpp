/*
 * Checks how level data becomes numbers: the methods of a determiner, and the integer and float
 * ranges. A determiner draws from the random generator of the HeadlessEngine, so a test creates
 * the engine first and can seed it to repeat a draw. Besides the values, the tests check how many
 * draws are used up, since each one shifts what later callers get.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "level/FloatRange.h"
#include "level/FloatValueDeterminer.h"
#include "level/LevelDataError.h"
#include "level/RangeInt.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

}  // namespace

TEST(FloatValueDeterminer, RandomStepsWithCountsOneToTwoGiveOnlyTenOrFifteen) {
    HeadlessEngine headless;
    FloatValueDeterminer steps;
    steps.determinationMethod = FloatDeterminationMethod::RandomSteps;
    std::set<float> seen;
    // The step fields keep their defaults: a base of 5 and a step of 5 give 5 + 1 * 5 = 10 and 5 +
    // 2 * 5 = 15. With 200 draws it is very unlikely that either is missed.
    for (int i = 0; i < 200; ++i) seen.insert(steps.DetermineValue());
    EXPECT_EQ(seen, (std::set<float>{10.0f, 15.0f}));
}

TEST(FloatValueDeterminer, EachMethodDrawsAsOftenAsItSays) {
    HeadlessEngine headless;
    Random& random = headless.engine().random();
    struct Case {
        FloatDeterminationMethod method;
        int draws;
    };
    const Case cases[] = {
        {FloatDeterminationMethod::Static, 0},
        {FloatDeterminationMethod::RandomRange, 1},
        {FloatDeterminationMethod::RandomSteps, 1},
        {static_cast<FloatDeterminationMethod>(7), 0},  // outside the enumeration: Static
    };
    for (const Case& c : cases) {
        FloatValueDeterminer rule;
        rule.determinationMethod = c.method;
        random.Seed(3);
        const float value = rule.DetermineValue();
        // A second generator with the same seed is moved on by the expected number of draws. Equal
        // states then prove the count without looking at the values.
        Random expected;
        expected.Seed(3);
        for (int i = 0; i < c.draws; ++i) expected.Value();
        EXPECT_EQ(random.state(), expected.state()) << static_cast<int>(c.method);
        if (c.draws == 0) {
            EXPECT_EQ(value, 5.0f);
        }
        if (c.method == FloatDeterminationMethod::RandomRange) {
            EXPECT_TRUE(value >= 7.0f && value <= 15.0f);
        }
    }
}

TEST(FloatValueDeterminer, StepCountsUpToTheLargestIntDoNotOverflow) {
    HeadlessEngine headless;
    FloatValueDeterminer rule;
    rule.determinationMethod = FloatDeterminationMethod::RandomSteps;
    // Equal ends leave one possible count. Making this upper end exclusive by adding one would not
    // fit in 32 bits.
    rule.randomStepsMinCount = kMax;
    rule.randomStepsMaxCount = kMax;
    rule.randomStepsBaseValue = 0.0f;
    rule.randomStepsStepValue = 1.0f;
    EXPECT_FLOAT_EQ(rule.DetermineValue(), static_cast<float>(kMax));
}

TEST(FloatValueDeterminer, AResultBeyondFloatIsADataFault) {
    HeadlessEngine headless;
    FloatValueDeterminer rule;
    rule.determinationMethod = FloatDeterminationMethod::RandomSteps;
    rule.randomStepsMinCount = kMax;
    rule.randomStepsMaxCount = kMax;
    rule.randomStepsStepValue = std::numeric_limits<float>::max();
    // The largest count times the largest float is past what a float can hold.
    EXPECT_THROW(rule.DetermineValue(), LevelDataError);
    rule.determinationMethod = FloatDeterminationMethod::Static;
    rule.staticValue = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(rule.DetermineValue(), LevelDataError);
}

TEST(RangeInt, DrawsIncludeBothEndsEvenAtTheExtremesOf32Bits) {
    HeadlessEngine headless;
    struct Case {
        std::int32_t min, max;
    };
    const Case cases[] = {{4, 8}, {kMax - 1, kMax}, {kMin, kMin + 1}, {-3, -3}};
    for (const Case& c : cases) {
        std::set<std::int32_t> seen;
        for (int i = 0; i < 400; ++i) {
            const std::int32_t value = RangeInt(c.min, c.max).RandomValue();
            ASSERT_TRUE(value >= c.min && value <= c.max) << value;
            seen.insert(value);
        }
        // Widened to 64 bits before subtracting. As each value was in range, the number of
        // distinct ones proves that both ends came up: 4 to 8 must give 5.
        EXPECT_EQ(static_cast<std::int64_t>(seen.size()), static_cast<std::int64_t>(c.max) - c.min + 1) << c.min;
    }
}

TEST(FloatRange, ARangeGivenTheWrongWayRoundStillDrawsBetweenItsEnds) {
    HeadlessEngine headless;
    for (int i = 0; i < 100; ++i) {
        const float value = FloatRange(3.0f, 1.0f).RandomValue();
        EXPECT_TRUE(value >= 1.0f && value <= 3.0f) << value;
    }
}
