/*
 * Decorates another store backend: loads and commits are forwarded to it, and their contents are
 * turned into single JSON lines that are flushed at once, so a killed process loses no line
 * already written.
 */
#include "apps/coinboard/SaveAcknowledger.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace {

// The float is wrapped in an object so a reader can tell the types apart: the int 1 becomes 1, the
// float 1 becomes {"float":1.0}.
nlohmann::json JsonOf(const StoreValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* real = std::get_if<float>(&value)) return {{"float", *real}};
    return std::get<std::string>(value);
}

// Invalid UTF-8 is replaced, since the default handler would throw on it.
std::string Dump(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteLine(std::FILE* out, const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

}  // namespace

SaveAcknowledger::SaveAcknowledger(std::unique_ptr<StoreBackend> backend, std::FILE* out)
    : _backend(std::move(backend)), _out(out) {}

StoreSnapshot SaveAcknowledger::LoadAll() {
    StoreSnapshot values = _backend->LoadAll();
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [key, value] : values) state[key] = JsonOf(value);
    WriteLine(_out, "opened " + Dump(state));
    return values;
}

bool SaveAcknowledger::Commit(const StoreBatch& batch, const StoreSnapshot& everything) {
    // An empty batch is forwarded without a line and takes no number.
    if (batch.IsEmpty()) return _backend->Commit(batch, everything);
    nlohmann::json changes = nlohmann::json::object();
    for (const auto& [key, value] : batch.changes) changes[key] = value ? JsonOf(*value) : nlohmann::json();
    const std::string save = std::to_string(++_saves);
    WriteLine(_out, "saving " + save + " " + Dump({{"deleteAll", batch.deleteAllFirst}, {"changes", changes}}));
    // A failed commit keeps its number: after a failing save 3, the next is 4.
    if (!_backend->Commit(batch, everything)) return false;
    WriteLine(_out, "saved " + save);
    return true;
}
