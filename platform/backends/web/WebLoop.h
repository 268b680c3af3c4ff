#pragma once
// The browser's main loop: the page calls back once per display frame, and
// each call runs one engine frame (which ends with its draw list), draws
// that list with WebGL2 and lets the browser show it. The canvas's context
// must be current for the loop's whole life.
//
// While the page is hidden (another tab, the home screen, a locked phone, a
// page kept for going back) no frame runs, so neither clock moves: the loop
// pauses as the page goes, and saves the store then (a closed tab or a
// reload is hidden first, and a hidden tab may be killed without a word).
// When the page shows again the loop goes on as if the time away had been
// one frame long: no burst of frames or physics steps to catch up.
#include <functional>

#include "platform/backends/web/VibrationHapticDevice.h"
#include "platform/backends/web/WebCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/render/gl/GlRenderer.h"

class WebLoop {
public:
    // Attaches the vibrating haptic device to the engine while the loop lives.
    WebLoop(Engine& engine, WebCanvas& canvas, Log& log);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // Hands the page's frames to the loop and returns at once; `afterFrame`
    // runs after each frame is drawn. Keep the loop alive from then on.
    // Call it right after making the loop, in the same task, so that the page
    // cannot be hidden in between.
    void Start(std::function<void()> afterFrame);

    // The page's callbacks.
    void RunFrame();
    void OnHidden();
    void OnShown();

private:
    Engine& _engine;
    WebCanvas& _canvas;
    GlRenderer _renderer;
    VibrationHapticDevice _haptics;
    std::function<void()> _afterFrame;
    double _lastMilliseconds = 0.0;  // the last frame's time; 0: the next frame is the first after a pause
    bool _paused = false;            // hidden, until the page shows again
};
