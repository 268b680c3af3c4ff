/*
 * Folds the queued events into one frame's pointer state; the last event sets the position.
 */
#include "platform/input/Input.h"

void Input::BeginFrame() {
    _down = false;
    _up = false;
    for (const Event& event : _queued) {
        _position = event.position;
        if (event.kind == EventKind::Down) {
            // A repeated Down while held is no new press.
            _down = !_held || _down;
            _held = true;
        } else if (event.kind == EventKind::Up) {
            if (_held) _up = true;
            _held = false;
        }
    }
    _queued.clear();
}
