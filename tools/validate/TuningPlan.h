#pragma once
// The designer's tuning plan (tuning.json), which tools/economy-tune reads:
// which data fields it may move and within what bounds, and how each
// candidate is played (strategy, seeds 1..seeds, seconds of play). The
// validator checks its shape and bounds; that each path names a number in
// its file is checked by the tuner, which resolves the paths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/Data.h"
#include "platform/data/LoadAndCheck.h"

struct TunedField {
    std::string file;  // relative to the data folder
    std::string path;  // JSON pointer; a segment key=value picks the array element whose key is value
    double min = 0.0;
    double max = 0.0;
    bool integer = false;
};

struct TuningPlan {
    std::string strategy;  // the autoplay player's, as coinboard-sim names it
    std::int32_t seeds = 1;
    double seconds = 0.0;  // unscaled seconds of play per run
    std::vector<TunedField> fields;
};

inline const FieldList<TunedField>& FieldsOf(TypeTag<TunedField>) {
    static const FieldList<TunedField> fields{
        Required("file", &TunedField::file),
        Required("path", &TunedField::path),
        Required("min", &TunedField::min),
        Required("max", &TunedField::max),
        Optional("integer", &TunedField::integer),
    };
    return fields;
}

inline const FieldList<TuningPlan>& FieldsOf(TypeTag<TuningPlan>) {
    static const FieldList<TuningPlan> fields{
        Required("strategy", &TuningPlan::strategy),
        Required("seeds", &TuningPlan::seeds, InRange{1, 1000}),
        Required("seconds", &TuningPlan::seconds, InRange{1, 1e7}),
        Required("fields", &TuningPlan::fields),
    };
    return fields;
}

// The faults a field list can have that its shape does not show.
inline std::optional<DataError> CheckTuningPlan(const TuningPlan& plan, std::string_view fileName) {
    const std::string file(fileName);
    if (plan.fields.empty()) return DataError{file, "/fields", "expected at least one field to tune"};
    for (std::size_t i = 0; i < plan.fields.size(); ++i) {
        const TunedField& field = plan.fields[i];
        const std::string at = "/fields/" + std::to_string(i);
        if (field.max < field.min) return DataError{file, at + "/max", "expected at least min"};
        if (!field.path.starts_with('/')) return DataError{file, at + "/path", "expected a JSON pointer starting with /"};
    }
    return std::nullopt;
}

inline std::variant<DataError, NameUses> CheckTuningFile(const DataFolder& data, std::string_view fileName) {
    return LoadAndCheck<TuningPlan>(data, fileName, &CheckTuningPlan);
}
