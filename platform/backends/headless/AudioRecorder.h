#pragma once
// The headless sound device: it mixes nothing and keeps every play, in
// order, so tests can assert on what was played and how loud. A test that
// wants to hear the mix renders it from engine().audio().stream().
#include <vector>

#include "platform/audio/AudioDevice.h"

class AudioRecorder : public AudioDevice {
public:
    int sampleRate() const override { return 48000; }
    void OnPlay(const AudioPlay& play) override {
        if (_keeping) _plays.push_back(play);
    }
    bool PullsTheMix() const override { return false; }

    // Oldest first. Valid until the next play.
    const std::vector<AudioPlay>& plays() const { return _plays; }
    // A long run that nobody asks about stops keeping plays: kept, they
    // grow by every sound played (hundreds of megabytes over days of play).
    void StopKeeping() {
        _keeping = false;
        _plays = {};
    }

private:
    std::vector<AudioPlay> _plays;
    bool _keeping = true;
};
