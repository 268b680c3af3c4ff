#pragma once
// The one debug log. Lines are kept in memory (tests read them) and echoed
// to stderr when echo is on. Engine modules prefix their lines with the
// module name ("store: ..."); the game's own messages go in verbatim.
#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    explicit Log(bool echo = true) : _echo(echo) {}

    void Write(std::string_view line);

    // Every line written so far, oldest first. Valid until the next Write.
    const std::vector<std::string>& lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    void SetEcho(bool echo) { _echo = echo; }

private:
    std::vector<std::string> _lines;
    bool _echo;
};
