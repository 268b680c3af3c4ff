/*
 * Advances a clip's time each frame and keeps the player in the renderer's list while enabled.
 */
#include "platform/render/VideoPlayer.h"

#include <algorithm>

#include "platform/engine/Engine.h"

void VideoPlayer::Play() {
    _time = 0.0f;
    _playing = true;
    _showing = true;
}

void VideoPlayer::Stop() {
    _playing = false;
    _showing = false;
}

void VideoPlayer::OnFrame() {
    if (!_playing) return;
    // Capped at the length, so the last frame holds; _showing stays set.
    _time = std::min(_time + engine().clock().unscaledDeltaTime(), clip.length);
    if (_time >= clip.length) _playing = false;
}

void VideoPlayer::OnEnabledInHierarchy() { engine().renderer().Add(*this); }

void VideoPlayer::OnDisabledInHierarchy() { engine().renderer().Remove(*this); }
