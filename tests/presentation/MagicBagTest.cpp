/*
 * Checks a bag that hands out its elements at random without repeats until it is empty and then
 * refills itself. A refill leaves out the element picked last, which keeps a repeat from crossing
 * the border between cycles. Cycles after the first are therefore one pick shorter, and the tests
 * count their picks accordingly. Several seeds or long runs of picks cover the randomness.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessEngine.h"
#include "presentation/MagicBag.h"

namespace {

std::vector<char> Picks(MagicBag<char>& bag, int count) {
    std::vector<char> picks;
    for (int i = 0; i < count; ++i) picks.push_back(bag.RandomPick());
    return picks;
}

// Takes a copy, so the caller's picks keep their order and the last one can still be read
// afterwards.
std::vector<char> Sorted(std::vector<char> values) {
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

TEST(MagicBag, CyclesHandOutEveryElementOnceAndLaterCyclesSkipTheOneThatEndedTheLast) {
    HeadlessEngine headless;
    for (int seed = 0; seed < 20; ++seed) {
        headless.engine().random().Seed(seed);
        const std::vector<char> abc = {'A', 'B', 'C'};
        MagicBag<char> bag(abc);
        const std::vector<char> first = Picks(bag, 3);
        EXPECT_EQ(Sorted(first), abc) << "seed " << seed << ": the first cycle is a permutation of all three";
        char last = first.back();
        for (int cycle = 0; cycle < 5; ++cycle) {
            // Two picks empty a later cycle of three elements. If the first cycle ended on A, this
            // one gives B and C in either order, and whichever comes last is missing from the
            // next.
            const std::vector<char> next = Picks(bag, 2);
            std::vector<char> expected;
            for (char c : abc)
                if (c != last) expected.push_back(c);
            EXPECT_EQ(Sorted(next), expected) << "seed " << seed << ", cycle " << cycle + 2;
            last = next.back();
        }
    }
}

TEST(MagicBag, NeverPicksTheSameElementTwiceInARow) {
    HeadlessEngine headless;
    struct Case {
        std::vector<char> elements;
    };
    const Case cases[] = {{{'A', 'B'}}, {{'A', 'B', 'C'}}, {{'A', 'B', 'C', 'D', 'E'}}};
    for (const Case& c : cases) {
        MagicBag<char> bag(c.elements);
        char previous = bag.RandomPick();
        for (int i = 0; i < 300; ++i) {
            const char pick = bag.RandomPick();
            ASSERT_NE(pick, previous) << c.elements.size() << " elements, pick " << i;
            previous = pick;
        }
    }
}

TEST(MagicBag, TwoElementsAlternateStrictlyAfterTheFirstCycle) {
    HeadlessEngine headless;
    const std::vector<char> ab = {'A', 'B'};
    MagicBag<char> bag(ab);
    // The first cycle can go either way, so it is thrown away. From then on each refill holds just
    // the element that was not picked last, which forces strict alternation.
    Picks(bag, 2);
    char previous = bag.RandomPick();
    for (int i = 0; i < 10; ++i) {
        const char pick = bag.RandomPick();
        EXPECT_EQ(pick, previous == 'A' ? 'B' : 'A');
        previous = pick;
    }
}

TEST(MagicBag, CountStaysTheElementCountWhileTheBagShrinksAndResetRefillsIt) {
    HeadlessEngine headless;
    const std::vector<char> abcd = {'A', 'B', 'C', 'D'};
    MagicBag<char> bag(abcd);
    // Stops after three of the four picks, so the bag still holds one element and no refill mixes
    // into the sizes 3, 2 and 1.
    for (std::size_t picked = 1; picked <= 3; ++picked) {
        const char pick = bag.RandomPick();
        EXPECT_EQ(bag.count(), 4);
        const std::vector<char> left = bag.CurrentElements();
        EXPECT_EQ(left.size(), 4 - picked);
        EXPECT_EQ(std::count(left.begin(), left.end(), pick), 0);
    }
    bag.Reset();
    // A reset brings back all elements, the one picked last included, unlike the refill between
    // cycles.
    EXPECT_EQ(bag.CurrentElements(), abcd) << "a full bag, in order";
}

TEST(MagicBag, TakeRemovesAnElementFromTheCycleAndCountsAsTheLastPick) {
    HeadlessEngine headless;
    const std::vector<char> abc = {'A', 'B', 'C'};
    MagicBag<char> bag(abc);
    bag.Take('B');
    EXPECT_EQ(bag.CurrentElements(), (std::vector<char>{'A', 'C'}));
    bag.Take('B');  // no longer in the bag: nothing to remove
    EXPECT_EQ(bag.CurrentElements().size(), 2u);
    // Hands out A and C, the two that are left, and so empties the bag.
    Picks(bag, 2);
    bag.Take('A');  // the bag is empty; A ends this cycle, so the next one cannot start with it
    EXPECT_NE(bag.RandomPick(), 'A');
}

TEST(MagicBag, OneElementIsAlwaysPickedAndNoElementsIsRefused) {
    HeadlessEngine headless;
    const std::vector<char> one = {'A'};
    MagicBag<char> bag(one);
    // A single element is exempt from the no-repeat rule, as leaving it out would make every later
    // cycle empty.
    EXPECT_EQ(Picks(bag, 3), (std::vector<char>{'A', 'A', 'A'}));
    EXPECT_THROW(MagicBag<char>(std::span<const char>{}), std::invalid_argument);
}
