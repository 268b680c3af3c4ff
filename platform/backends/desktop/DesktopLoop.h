#pragma once
// The desktop main loop: each pass polls the window, runs one engine frame
// (which ends with its draw list), draws that list with GL and presents it.
// The store is saved whenever the window goes to the background and when
// the loop ends. Needs the window's context current for its whole life.
#include <filesystem>

#include "platform/backends/desktop/DesktopWindow.h"
#include "platform/backends/desktop/LogHapticDevice.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderer.h"

class DesktopLoop {
public:
    struct Options {
        // Stop after this many frames (0: when the window closes). Counted
        // frames last 1/60 s each whatever the wall clock says, so a given
        // count shows the same picture on every machine.
        int frames = 0;
        std::filesystem::path screenshot;  // written after the last counted frame when set
    };

    // Attaches the logging haptic device to the engine while the loop lives.
    DesktopLoop(Engine& engine, DesktopWindow& window, Log& log);
    ~DesktopLoop();
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // Runs until the window closes or the frames are done. Returns the
    // process exit status: 0, or 1 when the screenshot could not be written.
    int Run(const Options& options);

private:
    Engine& _engine;
    DesktopWindow& _window;
    Log& _log;
    GlRenderer _renderer;
    LogHapticDevice _haptics;
};
