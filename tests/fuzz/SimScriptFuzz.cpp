// Fuzzes the reader of coinboard-sim's script files. Any text must give
// either actions in time order, each with a line of the file and either a
// control or a tap, or one fault naming its line; nothing may crash, hang,
// leak or throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "apps/coinboard-sim/SimScript.h"

namespace {

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    auto parsed = ParseScript(text);
    if (const auto* fault = std::get_if<std::string>(&parsed)) {
        Expect(fault->starts_with("line "));
        return 0;
    }
    const auto& actions = std::get<std::vector<ScriptAction>>(parsed);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const ScriptAction& action = actions[i];
        Expect(std::isfinite(action.seconds) && action.line >= 1);
        Expect(action.control.empty() == action.tap.has_value());
        if (i > 0) Expect(actions[i - 1].seconds <= action.seconds);
    }
    return 0;
}
