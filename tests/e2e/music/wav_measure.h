#pragma once
// Measurements on rendered sound: loudness, pitch by zero crossings, the stretches of sound.
#include <cstdint>
#include <filesystem>
#include <vector>

struct Pcm {
    std::vector<int16_t> samples;
    int rate = 48000;
    double seconds() const { return double(samples.size()) / rate; }
};

// A 16-bit mono WAV as written by the frontends; empty samples when it cannot be read.
Pcm read_wav(const std::filesystem::path& file);
// Root mean square of [from, to) seconds, full scale 1.
double rms(const Pcm& pcm, double from, double to);
// The pitch of a single tone over [from, to), from its rising zero crossings.
double pitch_hz(const Pcm& pcm, double from, double to);

struct Stretch {
    double start, end;
};
// Runs of 5 ms frames louder than the threshold; gaps shorter than min_gap are bridged.
std::vector<Stretch> sound_stretches(const Pcm& pcm, double threshold, double min_gap);
