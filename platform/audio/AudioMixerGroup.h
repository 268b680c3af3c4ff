#pragma once
// One group of the mixer: a named bus under a parent ("Master/FX" is the
// group FX under Master). Its volume is in decibels: the authored level, or
// an exposed parameter's value while one is set. What a source routed here
// plays at is the product of the volumes of every group on the path.
#include <optional>
#include <string>

class AudioMixerGroup {
public:
    // `volumeDecibels` is the authored level (clamped to -80 ... 20).
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, float volumeDecibels);

    const std::string& name() const { return _name; }
    // Names from the root down, joined by '/'.
    const std::string& path() const { return _path; }
    AudioMixerGroup* parent() const { return _parent; }

    // The authored level, or the set parameter value; in decibels.
    float volumeDecibels() const { return _override.value_or(_authoredDecibels); }
    // Authoring: the level a cleared parameter returns to, clamped to -80 ... 20 dB.
    void SetAuthoredVolume(float decibels);
    // Linear gain of the whole path; 0 when any group on it is at -80 dB or below.
    float EffectiveVolume() const;

    // Decibels at or below this are silence.
    static constexpr float silenceDecibels = -80.0f;
    static constexpr float loudestDecibels = 20.0f;
    // 10^(dB/20), with silence at or below -80 dB.
    static float DecibelsToGain(float decibels);
    static float ClampDecibels(float decibels);

private:
    friend class AudioMixer;  // sets and clears the override through exposed parameters

    std::string _name;
    std::string _path;
    AudioMixerGroup* _parent;
    float _authoredDecibels;
    std::optional<float> _override;
};
