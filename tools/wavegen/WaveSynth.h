#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The program's default sounds, synthesized rather than recorded so that they are our own and the
// build can make them anywhere. Every sound is deterministic: the same samples on every machine.
namespace WaveSynth {

inline constexpr int SampleRate = 22050;

struct Wave {
    std::string fileName;         // as the sound settings name it: "Start.wav", ...
    std::vector<int16_t> samples; // mono
};

// The sounds the program falls back on for its game events.
std::vector<Wave> DefaultWaves();

// A complete RIFF/WAVE file: 16-bit PCM, mono, at the given rate.
std::vector<uint8_t> RiffBytes(const std::vector<int16_t>& samples, int sampleRate = SampleRate);

// Writes the file through a temporary beside it, so a failed run never leaves half a file.
// Returns false when the folder is missing or a write fails.
bool WriteWave(const std::string& path, const std::vector<int16_t>& samples);

} // namespace WaveSynth
