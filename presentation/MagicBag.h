#pragma once
// A random picker that hands out each element once per cycle and never the
// same one twice in a row: a cycle draws the bag empty, and the next cycle
// starts from a full bag without the element that ended the last one. So
// the first cycle (after construction or Reset) holds every element and
// each later one holds one fewer; with two elements the picks alternate.
// Draws come from the engine's shared generator, so a seeded run repeats.
//
// An empty element set is a data fault: the constructor and SetNewElements
// throw std::invalid_argument.
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"

template <typename T>
class MagicBag {
public:
    explicit MagicBag(std::span<const T> elements) { SetNewElements(std::vector<T>(elements.begin(), elements.end())); }

    // A full bag of these elements, in order; the first counts as last picked.
    void SetNewElements(std::vector<T> elements) {
        if (elements.empty()) throw std::invalid_argument("MagicBag: no elements to pick from");
        _elements = std::move(elements);
        _elementBag = _elements;
        _lastPickedElement = _elements.front();
    }

    T RandomPick() {
        if (_elements.size() == 1) return _elements.front();
        if (_elementBag.empty()) {
            _elementBag = _elements;
            RemoveFirst(_lastPickedElement);
        }
        const auto count = static_cast<std::int32_t>(_elementBag.size());
        const auto index = static_cast<std::size_t>(Engine::Current().random().Range(0, count));
        _lastPickedElement = _elementBag[index];
        _elementBag.erase(_elementBag.begin() + static_cast<std::ptrdiff_t>(index));
        return _lastPickedElement;
    }

    // Takes `element` out of the current cycle by choice, as if picked.
    void Take(const T& element) {
        _lastPickedElement = element;
        RemoveFirst(element);
    }

    // Every element, however many have been picked.
    int count() const { return static_cast<int>(_elements.size()); }
    // The elements still in the bag, in bag order.
    std::vector<T> CurrentElements() const { return _elementBag; }

    void Reset() { SetNewElements(_elements); }

private:
    void RemoveFirst(const T& element) {
        auto found = std::find(_elementBag.begin(), _elementBag.end(), element);
        if (found != _elementBag.end()) _elementBag.erase(found);
    }

    std::vector<T> _elements;
    std::vector<T> _elementBag;
    T _lastPickedElement{};
};
