#include "platform/data/ParseJson.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/JsonPath.h"
#include "platform/data/JsonReader.h"

namespace {

using Json = nlohmann::json;

// "line 3, column 7" for the byte before `position` (the parser counts the
// byte it stopped on as read).
std::string LineAndColumn(std::string_view text, std::size_t position) {
    std::size_t offset = std::min(position, text.size() + 1);
    offset = offset > 0 ? offset - 1 : 0;
    std::string_view before = text.substr(0, std::min(offset, text.size()));
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lineStart = before.rfind('\n');
    std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's reason without its own prefix ("[json.exception.parse_error.101]
// parse error at line 1, column 2: ") or position, which we give ourselves.
std::string Reason(std::string_view what) {
    std::size_t tag = what.find("] ");
    if (tag != std::string_view::npos) what.remove_prefix(tag + 2);
    if (what.starts_with("parse error")) {
        std::size_t colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    return std::string(what);
}

// Builds the document from the parser's events, as nlohmann's own builder
// does, and also refuses a key that its object already has.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, std::string_view fileName) : _text(text), _fileName(fileName) {}

    Json& document() { return _document; }
    const std::optional<DataError>& fault() const { return _fault; }

    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Add(value); }
    bool string(Json::string_t& value) { return Add(std::move(value)); }
    bool binary(Json::binary_t& value) { return Add(std::move(value)); }

    bool start_object(std::size_t) {
        _open.push_back({Add(Json::object()), {}});
        return true;
    }
    bool key(Json::string_t& key) {
        if (_open.back().container->contains(key)) {
            std::string path = PathOfOpen();
            JsonPath::AppendToken(path, key);
            _fault = DataError{std::string(_fileName), path, "key " + JsonReader::Quoted(key) + " appears twice"};
            return false;
        }
        _open.back().key = std::move(key);
        return true;
    }
    bool end_object() {
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        _open.push_back({Add(Json::array()), {}});
        return true;
    }
    bool end_array() {
        _open.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception& error) {
        _fault = DataError{std::string(_fileName), LineAndColumn(_text, position), Reason(error.what())};
        return false;
    }

private:
    struct Open {
        Json* container;
        std::string key;  // in an object: the key of the value being read
    };

    // Puts `value` where the parser is and returns it. While a container is
    // open nothing is added to its parent, so pointers in _open stay valid.
    template <typename Value>
    Json* Add(Value&& value) {
        if (_open.empty()) {
            _document = Json(std::forward<Value>(value));
            return &_document;
        }
        Json& parent = *_open.back().container;
        if (parent.is_array()) {
            auto& array = parent.get_ref<Json::array_t&>();
            array.emplace_back(std::forward<Value>(value));
            return &array.back();
        }
        auto& object = parent.get_ref<Json::object_t&>();
        return &object.emplace(_open.back().key, std::forward<Value>(value)).first->second;
    }

    // The JSON pointer of the innermost open container.
    std::string PathOfOpen() const {
        std::string path;
        for (std::size_t i = 1; i < _open.size(); ++i) {
            const Json& parent = *_open[i - 1].container;
            if (parent.is_array()) {
                path += '/';
                path += std::to_string(parent.size() - 1);
            } else {
                JsonPath::AppendToken(path, _open[i - 1].key);
            }
        }
        return path;
    }

    std::string_view _text;
    std::string_view _fileName;
    Json _document;
    std::vector<Open> _open;
    std::optional<DataError> _fault;
};

}  // namespace

LoadResult<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName) {
    DocumentBuilder builder(text, fileName);
    Json::sax_parse(text, &builder);  // false exactly when the builder noted a fault
    if (builder.fault()) return *builder.fault();
    return std::move(builder.document());
}
