#include "platform/audio/detail/Limiter.h"

#include <algorithm>
#include <cmath>

Limiter::Limiter(int outputRate) { SetOutputRate(outputRate); }

void Limiter::SetOutputRate(int outputRate) {
    _lookahead = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(lookaheadSeconds * outputRate)));
    _delayed.assign(2 * _lookahead, 0.0f);
    _needed.assign(_lookahead + 1, 1.0f);
    _minima.assign(_lookahead, 1.0f);
    _at = 0;
    _neededAt = 0;
    _minimaSum = static_cast<double>(_lookahead);
    _loudFramesLeft = 0;
    _gain = 1.0f;
    _release = static_cast<float>(1.0 - std::exp(-1.0 / (releaseSeconds * outputRate)));
}

float Limiter::WindowMinimum() const {
    if (_loudFramesLeft == 0) return 1.0f;
    return *std::min_element(_needed.begin(), _needed.end());
}

void Limiter::Process(std::span<float> stereo) {
    // Frame n leaves as frame n - lookahead times the gain: the mean of the
    // last lookahead window minima, each taken over lookahead + 1 frames
    // that all include the leaving frame, so the mean is at most what the
    // leaving frame needs; the release only ever lowers it further.
    const auto window = static_cast<double>(_lookahead);
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
        const float needed = peak > ceiling ? ceiling / peak : 1.0f;
        _needed[_neededAt] = needed;
        _neededAt = _neededAt + 1 == _needed.size() ? 0 : _neededAt + 1;
        // Until a loud frame has left both windows (lookahead + 1 frames, then lookahead more).
        if (needed < 1.0f) _loudFramesLeft = 2 * _lookahead + 1;

        const float minimum = WindowMinimum();
        _minimaSum += static_cast<double>(minimum) - static_cast<double>(_minima[_at]);
        _minima[_at] = minimum;
        if (_loudFramesLeft > 0 && --_loudFramesLeft == 0) _minimaSum = window;  // all 1 again: no drift over hours
        const auto smoothed = std::min(1.0f, static_cast<float>(_minimaSum / window));
        if (smoothed < _gain) {
            _gain = smoothed;
        } else {
            // The last thousandth in one step (under 0.01 dB): so close, a
            // float's release step would round to nothing and never arrive.
            _gain = smoothed - _gain < 1e-3f ? smoothed : _gain + (smoothed - _gain) * _release;
        }

        const float left = _delayed[2 * _at];
        const float right = _delayed[2 * _at + 1];
        _delayed[2 * _at] = stereo[i];
        _delayed[2 * _at + 1] = stereo[i + 1];
        _at = _at + 1 == _lookahead ? 0 : _at + 1;
        stereo[i] = left * _gain;
        stereo[i + 1] = right * _gain;
    }
}
