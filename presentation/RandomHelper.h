#pragma once
// Random choice, sampling without replacement and shuffling, with draws from
// the engine's shared generator (so a seeded run repeats), and a list
// printer. Each operation takes a span (an array) or a vector (a list).
// Asking for more than the input holds throws std::out_of_range, naming
// what was asked.
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

class RandomHelper {
public:
    // True when the unit draw is above one half.
    static bool CoinFlip() { return Engine::Current().random().Value() > 0.5f; }

    // One uniformly drawn element. Throws for an empty input.
    template <typename T>
    static const T& RandomElement(std::span<const T> elements) {
        if (elements.empty()) throw std::out_of_range("RandomHelper: RandomElement of an empty input");
        return elements[DrawIndex(elements.size())];
    }
    template <typename T>
    static const T& RandomElement(const std::vector<T>& elements) {
        return RandomElement(std::span<const T>(elements));
    }

    // `elementCount` elements from distinct positions, in the order drawn;
    // the input is left as it is. Throws when the count is negative or more
    // than the input holds.
    template <typename T>
    static std::vector<T> RandomElements(std::span<const T> elements, int elementCount) {
        if (elementCount < 0 || static_cast<std::size_t>(elementCount) > elements.size()) {
            throw std::out_of_range("RandomHelper: RandomElements of " + std::to_string(elementCount) +
                                    " from " + std::to_string(elements.size()));
        }
        std::vector<T> working(elements.begin(), elements.end());
        std::vector<T> drawn;
        drawn.reserve(static_cast<std::size_t>(elementCount));
        for (int i = 0; i < elementCount; ++i) {
            const std::size_t index = DrawIndex(working.size());
            drawn.push_back(std::move(working[index]));
            working.erase(working.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return drawn;
    }
    template <typename T>
    static std::vector<T> RandomElements(const std::vector<T>& elements, int elementCount) {
        return RandomElements(std::span<const T>(elements), elementCount);
    }

    // A uniformly random permutation, as a new vector.
    template <typename T>
    static std::vector<T> ShuffledElements(std::span<const T> elements) {
        return RandomElements(elements, static_cast<int>(elements.size()));
    }
    template <typename T>
    static std::vector<T> ShuffledElements(const std::vector<T>& elements) {
        return ShuffledElements(std::span<const T>(elements));
    }

    template <typename T>
    static void Shuffle(std::vector<T>& elements) {
        elements = ShuffledElements(std::span<const T>(elements));
    }

    // "Empty!" for no elements, else each element's text joined with ", ";
    // an absent (empty optional) element gives an empty text.
    template <typename T>
    static std::string ContentsToString(std::span<const T> elements) {
        if (elements.empty()) return "Empty!";
        std::ostringstream text;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (i > 0) text << ", ";
            Print(text, elements[i]);
        }
        return text.str();
    }
    template <typename T>
    static std::string ContentsToString(const std::vector<T>& elements) {
        return ContentsToString(std::span<const T>(elements));
    }

private:
    static std::size_t DrawIndex(std::size_t count) {
        return static_cast<std::size_t>(Engine::Current().random().Range(0, static_cast<std::int32_t>(count)));
    }

    template <typename T>
    static void Print(std::ostringstream& text, const T& element) {
        text << element;
    }
    template <typename T>
    static void Print(std::ostringstream& text, const std::optional<T>& element) {
        if (element) text << *element;
    }
};
