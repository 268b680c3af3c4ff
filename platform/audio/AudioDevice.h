#pragma once
// What a backend implements to be the engine's sound output. A device that
// makes sound pulls the mix from AudioService::stream() on its own thread;
// every device is told of each play on the game thread.
#include <string>

// One play as the game asked for it.
struct AudioPlay {
    std::string source;  // name of the source's object
    std::string clip;
    float volume = 1.0f;       // the source's volume
    float pitch = 1.0f;        // as played (within the accepted range)
    bool loop = false;
    std::string group;         // path of the output group
    float groupVolume = 1.0f;  // effective linear volume of that group when the play began
    float startDelaySeconds = 0.0f;  // heard this long after the play (see AudioService::sameClipSpreadSeconds)
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Frames per second that the device plays.
    virtual int sampleRate() const = 0;
    // Game thread, as the play begins.
    virtual void OnPlay(const AudioPlay& play) = 0;
    // Whether the device pulls the mix while the game runs, as one that
    // makes sound does: a clip made on first use is then made as its play
    // begins. For one that does not (a recorder), the clip is made when
    // something first reads its samples, so a run nobody listens to makes none.
    virtual bool PullsTheMix() const { return true; }
};
