/*
 * Checks single JSON values and words the faults for those that do not fit. The templates in the
 * header choose a check by the member's type; a failed check goes through Fail, which throws a
 * Fault that Run catches and returns as a DataError. Names that are declared or referred to gather
 * in _names until TakeNames moves them out.
 */
#include "platform/data/JsonReader.h"

#include <cmath>

namespace {

std::string Described(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a decimal number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a value JSON text cannot hold";
    }
}

// "10" rather than "10.0" for a whole bound.
std::string NumberText(double value) {
    // Below 1e15 a whole double converts to a 64-bit integer exactly; larger or fractional bounds
    // are written as JSON numbers.
    if (value == std::trunc(value) && std::abs(value) < 1e15) return std::to_string(static_cast<std::int64_t>(value));
    return nlohmann::json(value).dump();
}

}  // namespace

// The path is stored as text because its steps live on the stack of the walk and are gone when
// names are resolved.
void JsonReader::Declare(std::string_view kind, std::string name, const JsonPath& at) {
    if (name.empty()) Fail(at, "an asset name must not be empty");
    _names.declared.push_back({std::string(kind), std::move(name), std::string(_fileName), at.Pointer()});
}

// The pointer text is built before the throw, since unwinding destroys the path's steps.
void JsonReader::Fail(const JsonPath& at, std::string message) const {
    throw Fault{DataError{std::string(_fileName), at.Pointer(), std::move(message)}};
}

// Has to come before a caller takes the value as an object: the JSON library would throw its own
// exception for a wrong type, and Run catches only Fault.
void JsonReader::ExpectObject(const nlohmann::json& json, const JsonPath& at) const {
    if (!json.is_object()) Fail(at, "expected an object, found " + Described(json));
}

void JsonReader::ExpectArray(const nlohmann::json& json, const JsonPath& at) const {
    if (!json.is_array()) Fail(at, "expected an array, found " + Described(json));
}

// Invalid UTF-8 is replaced, because dump would otherwise throw while a message is being built.
std::string JsonReader::Quoted(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonReader::OneOf(std::span<const std::string_view> choices) {
    std::string text = "one of ";
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) text += ", ";
        text += Quoted(choices[i]);
    }
    return text;
}

bool JsonReader::ReadBool(const nlohmann::json& json, const JsonPath& at) const {
    if (!json.is_boolean()) Fail(at, "expected true or false, found " + Described(json));
    return json.get<bool>();
}

std::int64_t JsonReader::ReadInteger(const nlohmann::json& json, const JsonPath& at, std::int64_t min,
                                     std::int64_t max) const {
    auto outOfRange = [&] {
        Fail(at, "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", found " +
                     json.dump());
    };
    // Tested before the signed conversion below: 18446744073709551615 would turn into -1 there and
    // could pass the range check.
    if (json.is_number_unsigned()) {
        // Unsigned only when it does not fit a signed 64-bit integer.
        if (json.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            outOfRange();
    } else if (!json.is_number_integer()) {
        // Numbers written with a fraction or exponent end here too, so 3.0 is refused where 3 is
        // accepted.
        Fail(at, "expected an integer, found " + Described(json));
    }
    std::int64_t value = json.get<std::int64_t>();
    if (value < min || value > max) outOfRange();
    return value;
}

// Takes integers as well as decimals, and both bounds are allowed values.
double JsonReader::ReadNumber(const nlohmann::json& json, const JsonPath& at, double min, double max) const {
    if (!json.is_number()) Fail(at, "expected a number, found " + Described(json));
    double value = json.get<double>();
    if (value < min || value > max)
        Fail(at, "expected a number from " + NumberText(min) + " to " + NumberText(max) + ", found " + json.dump());
    return value;
}

// The reference points into the document, so it is valid only while that value lives unchanged.
const std::string& JsonReader::ReadString(const nlohmann::json& json, const JsonPath& at) const {
    if (!json.is_string()) Fail(at, "expected a string, found " + Described(json));
    return json.get_ref<const std::string&>();
}

// Returns a copy, so the name can outlive the document.
std::string JsonReader::ReadName(const nlohmann::json& json, const JsonPath& at) const {
    if (!json.is_string()) Fail(at, "expected a name, found " + Described(json));
    const std::string& name = json.get_ref<const std::string&>();
    if (name.empty()) Fail(at, "expected a name, found an empty string");
    return name;
}

void JsonReader::FailEnum(const nlohmann::json& json, const JsonPath& at,
                          std::span<const std::string_view> names) const {
    // A string is quoted so that a misspelt name shows in the message; for other values only the
    // type is told.
    Fail(at, "expected " + OneOf(names) + ", found " +
                 (json.is_string() ? Quoted(json.get<std::string>()) : Described(json)));
}
