#pragma once
// Measuring rendered sound: level and the amplitude of one frequency.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

// Hann-windowed single-bin DFT of samples [from, from + n): the amplitude of a sine at hz.
inline double tone_amplitude(const std::vector<int16_t>& pcm, size_t from, size_t n, double hz,
                             int rate = 48000) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / n);
        const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate;
        re += w * pcm[from + i] * std::cos(phase);
        im -= w * pcm[from + i] * std::sin(phase);
    }
    return 4.0 * std::hypot(re, im) / n;  // the Hann window's gain is 1/2
}

inline double rms(const std::vector<int16_t>& pcm, size_t from, size_t n) {
    double sum = 0.0;
    for (size_t i = from; i < from + n; ++i) sum += static_cast<double>(pcm[i]) * pcm[i];
    return std::sqrt(sum / n);
}

inline double db(double ratio) {
    return 20.0 * std::log10(ratio);
}
