#pragma once
// The browser's main loop: the page calls back once per display frame, and
// each call runs one engine frame (which ends with its draw list), draws
// that list with WebGL2 and lets the browser show it. The store is saved
// whenever the page is hidden (another tab, the home screen, a closed tab,
// a reload). The canvas's context must be current for the loop's whole life.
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
    void Start(std::function<void()> afterFrame);

    // The page's callbacks.
    void RunFrame();
    void OnHidden();

private:
    Engine& _engine;
    WebCanvas& _canvas;
    GlRenderer _renderer;
    VibrationHapticDevice _haptics;
    std::function<void()> _afterFrame;
    double _lastMilliseconds = 0.0;
};
