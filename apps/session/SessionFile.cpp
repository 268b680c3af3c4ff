/*
 * Turns a session into lines of text and back. Writing goes one record at a time through
 * StartLine, FrameLine and EndLine, while reading takes the whole text at once in ParseSession,
 * which ReadSessionFile feeds from disk. Start and end records are JSON and share the store
 * conversion; frame lines are tokens split at spaces. Reading reports faults as returned text:
 * each layer hands its message up, and the outer ones put the line number and then the path in
 * front. The writing and reading halves mirror each other, so a change to one needs the same
 * change in the other.
 */
#include "apps/session/SessionFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

// The first line must equal this exactly. SessionRecorder writes the same text from its own
// literal, so the two have to change together.
constexpr std::string_view kMagic = "coinboard-session 1";

using Json = nlohmann::json;

// The tag in front of each value keeps its type, which a bare JSON number would lose. Floats go
// out as text in fmt's shortest form that reads back to the same float: 0.1f becomes ["f", "0.1"].
Json StoreToJson(const StoreSnapshot& store) {
    Json object = Json::object();
    for (const auto& [key, value] : store) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) object[key] = Json::array({"i", *i});
        else if (const auto* f = std::get_if<float>(&value)) object[key] = Json::array({"f", fmt::format("{}", *f)});
        else object[key] = Json::array({"s", std::get<std::string>(value)});
    }
    return object;
}

// Accepts only text that is a finite float from end to end: "1.5" passes, while "", "1.5x" and
// "inf" are refused. The copy is needed because strtof reads up to a terminating zero, which a
// string_view need not have. `value` is overwritten even when the result is false.
bool ReadFloat(std::string_view text, float& value) {
    const std::string owned(text);
    char* end = nullptr;
    errno = 0;
    value = std::strtof(owned.c_str(), &end);
    return !owned.empty() && end == owned.c_str() + owned.size() && errno == 0 && std::isfinite(value);
}

// The integer `value` holds, when it is an integer that fits in T: the
// library's own get<T>() converts a float or an integer out of T's range
// with an undefined result.
template <typename T>
std::optional<T> IntegerOf(const Json& value) {
    // The unsigned case has to come first, because is_number_integer() is also true for unsigned
    // values and a number above the int64 range would change when read as signed. For example,
    // 3000000000 fits a uint32_t but gives nullopt for an int32_t.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (std::in_range<T>(n)) return static_cast<T>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (std::in_range<T>(n)) return static_cast<T>(n);
    }
    return std::nullopt;
}

// The store of a start or end record, or a fault naming what was wrong.
std::variant<StoreSnapshot, std::string> StoreFromJson(const Json& object) {
    if (!object.is_object()) return std::string("\"store\" is not an object");
    StoreSnapshot store;
    for (const auto& [key, entry] : object.items()) {
        const std::string at = "store key \"" + key + "\": ";
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string())
            return at + "expected [\"i\", n], [\"f\", \"x\"] or [\"s\", \"text\"]";
        const std::string type = entry[0];
        // A value has to match its tag: ["i", 1.0] holds a float and falls through to the last
        // fault, while ["i", 3000000000] gets here and fails on the 32-bit range.
        if (type == "i" && entry[1].is_number_integer()) {
            const std::optional<std::int32_t> n = IntegerOf<std::int32_t>(entry[1]);
            if (!n) return at + "the integer does not fit in 32 bits";
            store.emplace(key, *n);
        } else if (type == "f" && entry[1].is_string()) {
            float value = 0.0f;
            if (!ReadFloat(entry[1].get<std::string>(), value)) return at + "expected a finite float";
            store.emplace(key, value);
        } else if (type == "s" && entry[1].is_string()) {
            store.emplace(key, entry[1].get<std::string>());
        } else {
            return at + "expected [\"i\", n], [\"f\", \"x\"] or [\"s\", \"text\"]";
        }
    }
    return store;
}

// Two digits a byte, so "Hi" becomes "4869" and typed spaces or line breaks cannot split a token.
// The loop variable is unsigned so that bytes from 0x80 up do not format as negative numbers.
std::string Hex(std::string_view bytes) {
    std::string hex;
    for (unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
    return hex;
}

// The reverse of Hex. An odd number of digits is refused, and an empty string gives empty text.
bool FromHex(std::string_view hex, std::string& bytes) {
    if (hex.size() % 2 != 0) return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // from_chars stops quietly at the first character that is not a digit, so "4g" would read
        // as 4 without the check on where it ended.
        if (error != std::errc() || end != hex.data() + i + 2) return false;
        bytes += static_cast<char>(value);
    }
    return true;
}

// Splits at the first comma: "12.5,300" gives x 12.5 and y 300. A third number is refused, since
// "2,3" is not a whole float.
bool ReadPair(std::string_view text, math::Vec2& pair) {
    const auto comma = text.find(',');
    return comma != std::string_view::npos && ReadFloat(text.substr(0, comma), pair.x) &&
           ReadFloat(text.substr(comma + 1), pair.y);
}

// Tokens must not contain whitespace, because FrameLine separates them with spaces and
// ParseSession splits on it. The final "?" is for a kind outside the enumerators; InputFromToken
// refuses it.
std::string InputToken(const RecordedInput& input) {
    using Kind = RecordedInput::Kind;
    switch (input.kind) {
        case Kind::PointerDown: return fmt::format("D{},{}", input.position.x, input.position.y);
        case Kind::PointerMove: return fmt::format("M{},{}", input.position.x, input.position.y);
        case Kind::PointerUp: return fmt::format("U{},{}", input.position.x, input.position.y);
        case Kind::ScreenSize: return fmt::format("S{},{}", input.position.x, input.position.y);
        case Kind::Text: return fmt::format("T{}", Hex(input.text));
        case Kind::DeleteBackward: return "B";
        case Kind::Submit: return "E";
    }
    return "?";
}

// `token` must not be empty, as its first character is read unchecked; ParseSession passes only
// what `>>` extracted. The four kinds with a position leave the switch to share ReadPair, and the
// others return from inside it. "B" and "E" take nothing after the letter.
std::optional<RecordedInput> InputFromToken(std::string_view token) {
    using Kind = RecordedInput::Kind;
    RecordedInput input;
    const std::string_view rest = token.substr(1);
    switch (token.front()) {
        case 'D': input.kind = Kind::PointerDown; break;
        case 'M': input.kind = Kind::PointerMove; break;
        case 'U': input.kind = Kind::PointerUp; break;
        case 'S': input.kind = Kind::ScreenSize; break;
        case 'T':
            input.kind = Kind::Text;
            if (!FromHex(rest, input.text)) return std::nullopt;
            return input;
        case 'B': input.kind = Kind::DeleteBackward; return rest.empty() ? std::optional(input) : std::nullopt;
        case 'E': input.kind = Kind::Submit; return rest.empty() ? std::optional(input) : std::nullopt;
        default: return std::nullopt;
    }
    if (!ReadPair(rest, input.position)) return std::nullopt;
    return input;
}

// at() throws for a missing key and get() for a wrong type; the catch turns both into fault text,
// so callers see no JSON exception from here. Keys that are not asked for are ignored.
std::variant<SessionStart, std::string> StartFromJson(const Json& json) {
    SessionStart start;
    try {
        start.recordedBy = json.at("recorded_by").get<std::string>();
        start.dataHash = json.at("data_hash").get<std::string>();
        const std::optional<int> scene = IntegerOf<int>(json.at("scene"));
        if (!scene) return std::string("\"scene\" must be an integer");
        start.scene = *scene;
        // The key must be present even when there is no delay: null leaves the optional empty, and
        // a missing key is a fault.
        if (!json.at("sdk_ready_frames").is_null()) {
            start.sdkReadyFrames = IntegerOf<int>(json.at("sdk_ready_frames"));
            if (!start.sdkReadyFrames) return std::string("\"sdk_ready_frames\" must be null or an integer");
        }
        const Json& random = json.at("random");
        // The length is checked before the loop, which indexes both arrays by the generator's word
        // count.
        if (!random.is_array() || random.size() != start.random.words.size())
            return std::string("\"random\" must hold 4 words");
        for (std::size_t i = 0; i < start.random.words.size(); ++i) {
            const std::optional<std::uint32_t> word = IntegerOf<std::uint32_t>(random[i]);
            if (!word) return std::string("\"random\" must hold 4 words of 32 bits");
            start.random.words[i] = *word;
        }
        auto store = StoreFromJson(json.at("store"));
        if (auto* fault = std::get_if<std::string>(&store)) return *fault;
        start.store = std::get<StoreSnapshot>(std::move(store));
    } catch (const Json::exception& error) {
        return std::string("a start record field is missing or of the wrong type (") + error.what() + ")";
    }
    return start;
}

// Handles faults as StartFromJson does: a thrown JSON error becomes text. The summary is a string
// holding the front end's JSON, and is not parsed here.
std::variant<SessionEnd, std::string> EndFromJson(const Json& json) {
    SessionEnd end;
    try {
        auto store = StoreFromJson(json.at("store"));
        if (auto* fault = std::get_if<std::string>(&store)) return *fault;
        end.store = std::get<StoreSnapshot>(std::move(store));
        end.summary = json.at("summary").get<std::string>();
    } catch (const Json::exception& error) {
        return std::string("an end record field is missing or of the wrong type (") + error.what() + ")";
    }
    return end;
}

// With exceptions turned off, the parser returns a discarded value for malformed text. Valid JSON
// that is not an object, such as [1], is refused too, since the callers look up keys.
std::optional<Json> ParseJson(std::string_view text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

}  // namespace

// dump() without an indent gives one line and escapes line breaks inside strings, which keeps the
// record to the single line that ParseSession reads.
std::string StartLine(const SessionStart& start) {
    Json json = {{"recorded_by", start.recordedBy},
                 {"data_hash", start.dataHash},
                 {"scene", start.scene},
                 {"sdk_ready_frames", start.sdkReadyFrames ? Json(*start.sdkReadyFrames) : Json(nullptr)},
                 {"random", start.random.words},
                 {"store", StoreToJson(start.store)}};
    return "start " + json.dump();
}

std::string FrameLine(const RecordedFrame& frame, float previousSeconds) {
    std::string line = fmt::format("{:08x}", frame.stateHash);
    if (frame.realSeconds != previousSeconds) line += fmt::format(" ={}", frame.realSeconds);
    for (const RecordedInput& input : frame.inputs) {
        line += ' ';
        line += InputToken(input);
    }
    return line;
}

std::string EndLine(const SessionEnd& end) {
    return "end " + Json{{"store", StoreToJson(end.store)}, {"summary", end.summary}}.dump();
}

std::variant<Session, std::string> ParseSession(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 1;
    // Captures `number` by reference, so each fault names the line being read at that moment.
    auto at = [&number] { return "line " + std::to_string(number) + ": "; };
    if (!std::getline(lines, line) || line != kMagic)
        return at() + "not a session file (expected \"" + std::string(kMagic) + "\")";
    ++number;
    if (!std::getline(lines, line) || !line.starts_with("start ")) return at() + "expected the start record";
    const auto startJson = ParseJson(std::string_view(line).substr(6));
    if (!startJson) return at() + "the start record is not a JSON object";
    auto start = StartFromJson(*startJson);
    if (auto* fault = std::get_if<std::string>(&start)) return at() + *fault;
    // The end stays empty unless an end record turns up, so a recording that was cut short still
    // parses.
    Session session{.start = std::get<SessionStart>(std::move(start)), .frames = {}, .end = std::nullopt};

    // Carries the length from frame to frame, with a negative value meaning none has been seen.
    // After "=0.02" on one line, later lines without "=" also get 0.02.
    float seconds = -1.0f;
    while (std::getline(lines, line)) {
        ++number;
        if (session.end) return at() + "unexpected text after the end record";
        if (line.starts_with("end ")) {
            const auto endJson = ParseJson(std::string_view(line).substr(4));
            if (!endJson) return at() + "the end record is not a JSON object";
            auto end = EndFromJson(*endJson);
            if (auto* fault = std::get_if<std::string>(&end)) return at() + *fault;
            session.end = std::get<SessionEnd>(std::move(end));
            continue;
        }
        std::istringstream tokens(line);
        std::string token;
        RecordedFrame frame;
        tokens >> token;
        const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), frame.stateHash, 16);
        // The size test refuses short hashes such as "1a2b", which from_chars would accept. A
        // blank line leaves the token empty and fails here as well.
        if (token.size() != 8 || error != std::errc() || end != token.data() + token.size())
            return at() + "expected a frame's state hash (8 hex digits), found \"" + token + "\"";
        while (tokens >> token) {
            if (token.front() == '=') {
                if (!frame.inputs.empty() || !ReadFloat(std::string_view(token).substr(1), seconds) || seconds < 0.0f)
                    return at() + "bad frame length \"" + token + "\"";
                continue;
            }
            const auto input = InputFromToken(token);
            if (!input) return at() + "bad input \"" + token + "\"";
            frame.inputs.push_back(*input);
        }
        // Only a first frame can fail this, because every length accepted above is zero or more.
        if (seconds < 0.0f) return at() + "the first frame has no length";
        frame.realSeconds = seconds;
        session.frames.push_back(std::move(frame));
    }
    return session;
}

std::variant<Session, std::string> ReadSessionFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return path + ": cannot read the file";
    std::stringstream text;
    text << file.rdbuf();
    auto session = ParseSession(text.str());
    if (auto* fault = std::get_if<std::string>(&session)) return path + ": " + *fault;
    return session;
}
