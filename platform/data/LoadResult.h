#pragma once
// What a load gives back: the value, or the one fault that stopped it.
// Nothing is thrown to the caller, so a front end can report and stop.
#include <utility>
#include <variant>

#include "platform/data/DataError.h"
#include "platform/data/NameUse.h"

template <typename T>
class LoadResult {
public:
    LoadResult(T value, NameUses names = {}) : _outcome(std::move(value)), _names(std::move(names)) {}
    LoadResult(DataError error) : _outcome(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(_outcome); }
    explicit operator bool() const { return ok(); }

    // Only when ok() (otherwise std::bad_variant_access).
    const T& value() const { return std::get<T>(_outcome); }
    T& value() { return std::get<T>(_outcome); }
    // Only when !ok() (otherwise std::bad_variant_access).
    const DataError& error() const { return std::get<DataError>(_outcome); }

    // The names a loaded record declares and refers to; empty after a fault.
    const NameUses& names() const { return _names; }

private:
    std::variant<T, DataError> _outcome;
    NameUses _names;
};
