#pragma once
// A recorded session of the game: how it started, what every frame took in,
// and how it ended. Front ends record one with SessionRecorder and play it
// with SessionPlayer; SessionFile.h reads and writes it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/services/Random.h"
#include "platform/store/StoreBackend.h"

// One input event of a frame, as the engine took it in.
struct RecordedInput {
    enum class Kind { PointerDown, PointerMove, PointerUp, ScreenSize, Text, DeleteBackward, Submit };
    Kind kind = Kind::PointerDown;
    math::Vec2 position{0.0f};  // screen pixels: the pointer, or the screen's size
    std::string text;           // the typed characters of a Text edit
    bool operator==(const RecordedInput&) const = default;
};

struct RecordedFrame {
    float realSeconds = 0.0f;            // the frame's unscaled length
    std::vector<RecordedInput> inputs;   // in the order they were queued
    std::uint32_t stateHash = 0;         // GameStateHash once the frame was over
    bool operator==(const RecordedFrame&) const = default;
};

struct SessionStart {
    std::string recordedBy;               // the front end: "coinboard-sim" or "coinboard"
    std::string dataHash;                 // DataFolderHash of the designer data played
    int scene = 0;                        // build index of the first scene
    std::optional<int> sdkReadyFrames;    // the publisher SDK's delay, when the front end set one
    RandomState random;                   // the shared generator before the first frame
    StoreSnapshot store;                  // the store before the first frame
    bool operator==(const SessionStart&) const = default;
};

struct SessionEnd {
    StoreSnapshot store;  // after the last frame and the front end's last save
    // What the front end reported about the run (coinboard-sim's JSON line,
    // wall-clock figures taken out); empty when it reports nothing.
    std::string summary;
    bool operator==(const SessionEnd&) const = default;
};

struct Session {
    SessionStart start;
    std::vector<RecordedFrame> frames;
    std::optional<SessionEnd> end;  // none when the recording was cut short (the app was killed)
};
