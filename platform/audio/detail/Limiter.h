#pragma once
// Keeps the final mix below full scale however many loud sources play at
// once. It looks a little ahead (the mix comes out `lookaheadSeconds` late):
// the gain starts falling before a peak arrives, reaches exactly what the
// peak needs when it leaves, then rises back over `releaseSeconds`. Both
// sides share one gain, so the stereo image stays put. A mix that stays
// below the ceiling passes unchanged, only delayed. Allocates only when the
// rate is set.
#include <cstddef>
#include <span>
#include <vector>

class Limiter {
public:
    explicit Limiter(int outputRate);

    // Clears what it holds; only while nothing renders.
    void SetOutputRate(int outputRate);

    // In place, on interleaved stereo frames: every sample leaves with a
    // magnitude of at most `ceiling`.
    void Process(std::span<float> stereo);
    // How late the mix comes out, in frames.
    std::size_t lookaheadFrames() const { return _lookahead; }

    static constexpr float ceiling = 0.891251f;  // -1 dBFS
    static constexpr double lookaheadSeconds = 0.0015;
    static constexpr double releaseSeconds = 0.08;

private:
    // The lowest gain asked for over the last lookahead + 1 frames (1 while all were quiet).
    float WindowMinimum() const;

    std::size_t _lookahead = 1;            // frames
    std::vector<float> _delayed;           // lookahead frames of stereo, a ring
    std::vector<float> _needed;            // gain each of the last lookahead + 1 frames needs, a ring
    std::vector<float> _minima;            // the last lookahead window minima, a ring
    std::size_t _at = 0;                   // ring position of the oldest frame in each ring
    std::size_t _neededAt = 0;
    double _minimaSum = 0.0;               // of _minima
    std::size_t _loudFramesLeft = 0;       // frames until the last loud one has left both windows
    float _gain = 1.0f;
    float _release = 0.0f;                 // share of the way back up per frame
};
