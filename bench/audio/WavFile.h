#pragma once
// Writes interleaved float samples as a 16-bit PCM WAV file, so a clip or a
// captured mix can be listened to and looked at outside the game. Samples
// beyond [-1, 1] are written at full scale.
#include <span>
#include <string>

// False when the file cannot be written.
bool WriteWav(const std::string& path, int sampleRate, int channels, std::span<const float> samples);
