/*
 * Builds one frame record at a time and appends it to the file. BeginFrame copies the screen size
 * and the queued input without draining the queues, so the engine still receives them; EndFrame
 * adds the state hash and writes the line. Finish must come last, as it closes the file.
 */
#include "apps/session/SessionRecorder.h"

#include "apps/session/GameStateHash.h"
#include "apps/session/SessionFile.h"
#include "platform/engine/Engine.h"

SessionRecorder::SessionRecorder(const std::string& path, const SessionStart& start)
    : _file(std::fopen(path.c_str(), "w"), &std::fclose) {
    // After a failed open, WriteLine does nothing and Finish returns false.
    if (!_file) return;
    WriteLine("coinboard-session 1");
    WriteLine(StartLine(start));
}

float SessionRecorder::BeginFrame(Engine& engine, float realSeconds) {
    using Kind = RecordedInput::Kind;
    _frame = RecordedFrame{.realSeconds = realSeconds, .inputs = {}, .stateHash = 0};
    const math::Vec2 screen = engine.input().screenSize();
    // The remembered size starts at -1,-1, so a first frame with a real size records it; later
    // frames do so only on a change.
    if (screen != _screenSize) _frame.inputs.push_back({.kind = Kind::ScreenSize, .position = screen, .text = {}});
    _screenSize = screen;
    for (const Input::Event& event : engine.input().queued()) {
        const Kind kind = event.kind == Input::EventKind::Down ? Kind::PointerDown
                          : event.kind == Input::EventKind::Up ? Kind::PointerUp
                                                               : Kind::PointerMove;
        _frame.inputs.push_back({.kind = kind, .position = event.position, .text = {}});
    }
    for (const TextEntry::Edit& edit : engine.ui().textEntry().queued()) {
        const Kind kind = edit.kind == TextEntry::EditKind::Text             ? Kind::Text
                          : edit.kind == TextEntry::EditKind::DeleteBackward ? Kind::DeleteBackward
                                                                             : Kind::Submit;
        _frame.inputs.push_back({.kind = kind, .position = math::Vec2(0.0f), .text = edit.text});
    }
    return realSeconds;
}

void SessionRecorder::EndFrame(Engine& engine) {
    _frame.stateHash = GameStateHash(engine);
    WriteLine(FrameLine(_frame, _previousSeconds));
    _previousSeconds = _frame.realSeconds;
}

bool SessionRecorder::Finish(const SessionEnd& end) {
    if (!_file) return false;
    WriteLine(EndLine(end));
    // release() gives up ownership first, so the file is not closed a second time by the deleter.
    // A failed close counts as a failed write.
    const bool closed = std::fclose(_file.release()) == 0;
    return closed && !_failed;
}

void SessionRecorder::WriteLine(const std::string& line) {
    if (!_file) return;
    // The failure flag is never reset, so one bad write makes Finish return false.
    if (std::fputs(line.c_str(), _file.get()) < 0 || std::fputc('\n', _file.get()) < 0 || std::fflush(_file.get()) != 0)
        _failed = true;
}
