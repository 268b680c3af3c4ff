/*
 * Tests weighted picking against the engine's random generator. The selector is not handed a
 * generator but draws from the engine's, so each test creates the engine first. Some tests predict
 * the single draw behind a pick and derive which element owns it, and others count many picks. The
 * rest cover replaced, removed and overflowing weights.
 */
#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "level/RandomWeightedElementSelector.h"
#include "platform/backends/headless/HeadlessEngine.h"

namespace {

enum class Pick { A, B, C };

// The draw SelectOne is about to make: a copy of the engine's generator
// makes the same one, so a test can tell which element each draw owns.
int NextDraw(Random& random, int total) {
    Random copy;
    copy.SetState(random.state());
    // The total must equal the sum of the weights in the selector, or the forecast is for another
    // draw. The upper bound is excluded: a total of 10 gives 0 to 9.
    return copy.Range(0, total);
}

}  // namespace

TEST(WeightedSelector, TheLightestElementsOwnTheLowestDraws) {
    HeadlessEngine headless;
    Random& random = headless.engine().random();
    RandomWeightedElementSelector<Pick> selector;
    selector.Add(Pick::C, 6);  // added heaviest first: the order of adding does not decide
    selector.Add(Pick::A, 1);
    selector.Add(Pick::B, 3);
    for (int seed = 0; seed < 200; ++seed) {
        random.Seed(seed);
        const int r = NextDraw(random, 10);
        // Sorted by weight, A owns draw 0, B owns 1 to 3 and C owns 4 to 9, which makes 1, 3 and 6
        // draws.
        const Pick expected = r < 1 ? Pick::A : r < 4 ? Pick::B : Pick::C;
        EXPECT_EQ(selector.SelectOne(), expected) << "draw " << r;
    }
}

TEST(WeightedSelector, EachElementIsPickedInProportionToItsWeight) {
    HeadlessEngine headless;
    headless.engine().random().Seed(5);
    const ElementWeightPair<Pick> pairs[] = {{Pick::A, 1}, {Pick::B, 3}, {Pick::C, 6}};
    const RandomWeightedElementSelector<Pick> selector{std::span<const ElementWeightPair<Pick>>(pairs)};
    std::map<Pick, int> counts;
    for (int i = 0; i < 10000; ++i) counts[selector.SelectOne()]++;
    // The margins are about five standard deviations wide; for A one deviation is 30. The fixed
    // seed makes the counts repeatable anyway.
    EXPECT_NEAR(counts[Pick::A], 1000, 150);
    EXPECT_NEAR(counts[Pick::B], 3000, 250);
    EXPECT_NEAR(counts[Pick::C], 6000, 250);
}

TEST(WeightedSelector, OneElementIsAlwaysPickedWithOneDraw) {
    HeadlessEngine headless;
    Random& random = headless.engine().random();
    RandomWeightedElementSelector<Pick> selector;
    selector.Add(Pick::B, 4);
    // This second generator moves in step with the engine's. A shortcut that skipped the draw for
    // a single element would shift the draws that follow in a seeded run.
    Random expected;
    expected.SetState(random.state());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(selector.SelectOne(), Pick::B);
        expected.Range(0, 4);
        EXPECT_EQ(random.state(), expected.state()) << "one draw per pick";
    }
}

TEST(WeightedSelector, OnlyPositiveWeightsCountAndALaterOneReplacesTheEarlier) {
    HeadlessEngine headless;
    Random& random = headless.engine().random();
    RandomWeightedElementSelector<Pick> selector;
    selector.Add(Pick::A, 0);
    selector.Add(Pick::A, -5);
    EXPECT_TRUE(selector.isEmpty());

    selector.Add(Pick::A, 2);
    selector.Add(Pick::A, 7);   // 7, not 9
    selector.Add(Pick::B, 3);
    selector.Add(Pick::B, 0);   // keeps 3
    selector.Add(Pick::C, -1);  // never picked
    for (int seed = 0; seed < 100; ++seed) {
        random.Seed(seed);
        // B with 3 is lighter than A with 7, so B owns draws 0 to 2. Had A's weights been added up
        // to 9, the total would be 12 and the forecast would fail.
        const int r = NextDraw(random, 10);
        EXPECT_EQ(selector.SelectOne(), r < 3 ? Pick::B : Pick::A) << "draw " << r;
    }

    selector.Remove(Pick::B);
    // C was not accepted above, so removing it must do nothing.
    selector.Remove(Pick::C);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(selector.SelectOne(), Pick::A);
}

TEST(WeightedSelector, ObjectsAreToldApartByIdentity) {
    HeadlessEngine headless;
    const std::string first = "plan";
    const std::string second = "plan";  // equal text, another object
    RandomWeightedElementSelector<const std::string*> selector;
    selector.Add(&first, 1);
    selector.Add(&second, 1);
    std::map<const std::string*, int> counts;
    for (int i = 0; i < 200; ++i) counts[selector.SelectOne()]++;
    // If the text were compared, the second Add would replace the first and only one key would be
    // counted.
    EXPECT_EQ(counts.size(), 2u);
}

TEST(WeightedSelector, AnEmptySelectorOrAnOverflowingSumThrowsInsteadOfPicking) {
    HeadlessEngine headless;
    RandomWeightedElementSelector<Pick> selector;
    EXPECT_THROW(selector.SelectOne(), std::out_of_range);
    selector.Add(Pick::A, 2'000'000'000);
    selector.Add(Pick::B, 2'000'000'000);
    // Each weight fits in an int, but their sum of 4,000,000,000 does not. Adding them is
    // accepted, and the fault comes when a pick needs the sum.
    EXPECT_THROW(selector.SelectOne(), std::overflow_error);
}
