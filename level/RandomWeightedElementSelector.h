#pragma once
// Picks one of a set of elements at random, each with a chance of its
// weight / the sum of all weights. Elements are told apart by ==: by value
// for enumerations, by address for pointers to objects. The lightest
// elements own the lowest numbers of the one draw (weights A:1, B:3, C:6:
// 0 gives A, 1-3 B, 4-9 C); among equal weights the order of adding.
// Draws come from the engine's shared generator, so a seeded build repeats.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

// An element and its weight as designer data writes them.
template <typename T>
struct ElementWeightPair {
    T element;
    std::int32_t weight = 0;
};

template <typename T>
class RandomWeightedElementSelector {
public:
    RandomWeightedElementSelector() = default;
    // Adds each pair in order.
    explicit RandomWeightedElementSelector(std::span<const ElementWeightPair<T>> typeWeightPairs) {
        for (const ElementWeightPair<T>& pair : typeWeightPairs) Add(pair.element, pair.weight);
    }

    // A positive weight becomes the element's weight (replacing an earlier
    // one); zero or less changes nothing.
    void Add(const T& element, std::int32_t weight) {
        if (weight <= 0) return;
        auto found = Find(element);
        if (found != _weights.end()) {
            found->second = weight;
        } else {
            _weights.emplace_back(element, weight);
        }
    }

    void Remove(const T& element) {
        auto found = Find(element);
        if (found != _weights.end()) _weights.erase(found);
    }

    bool isEmpty() const { return _weights.empty(); }

    // One element, by weight, with one draw. Throws std::out_of_range when
    // empty, and std::overflow_error when the weights add up past the
    // largest 32-bit integer.
    T SelectOne() const {
        if (_weights.empty()) throw std::out_of_range("RandomWeightedElementSelector: SelectOne with no elements");
        const std::vector<std::pair<T, std::int32_t>> sorted = Sort(_weights);
        std::int64_t total = 0;
        for (const auto& pair : sorted) total += pair.second;
        if (total > std::numeric_limits<std::int32_t>::max()) {
            throw std::overflow_error("RandomWeightedElementSelector: the weights add up past 2147483647");
        }
        std::int32_t r = Engine::Current().random().Range(0, static_cast<std::int32_t>(total));
        for (const auto& pair : sorted) {
            if (r < pair.second) return pair.first;
            r -= pair.second;
        }
        return sorted.back().first;
    }

private:
    using Pairs = std::vector<std::pair<T, std::int32_t>>;

    typename Pairs::iterator Find(const T& element) {
        return std::find_if(_weights.begin(), _weights.end(), [&](const auto& pair) { return pair.first == element; });
    }

    // Ascending by weight; a stable sort, so equal weights keep the order of adding.
    static Pairs Sort(const Pairs& weights) {
        Pairs sorted = weights;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
        return sorted;
    }

    Pairs _weights;  // positive weights only, in the order elements were first added
};
