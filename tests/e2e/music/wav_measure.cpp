/*
 * Decodes a WAV into samples and measures them over spans given in seconds. rms and pitch_hz turn
 * their spans into sample indices through index_at, which clamps to the recording, and
 * sound_stretches builds its runs from the rms of successive frames.
 */
#include "wav_measure.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

uint32_t le32(const uint8_t* p) {
    // The top byte is widened first, since 0x80 or more shifted by 24 does not fit an int.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

size_t index_at(const Pcm& pcm, double t) {
    double i = std::max(0.0, t * pcm.rate);
    return std::min(pcm.samples.size(), size_t(i));
}

}  // namespace

Pcm read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    Pcm pcm;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return pcm;
    for (size_t pos = 12; pos + 8 <= bytes.size();) {
        uint32_t size = le32(&bytes[pos + 4]);
        const uint8_t* body = &bytes[pos + 8];
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 8) pcm.rate = int(le32(body + 4));
        if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            // A size larger than the rest of the file is cut to the bytes present.
            size = std::min<uint32_t>(size, uint32_t(bytes.size() - pos - 8));
            for (uint32_t k = 0; k + 1 < size; k += 2)
                pcm.samples.push_back(int16_t(body[k] | body[k + 1] << 8));
            break;
        }
        // Chunk bodies are padded to even length: size 5 moves on 14 bytes.
        pos += 8 + size + (size & 1);
    }
    return pcm;
}

double rms(const Pcm& pcm, double from, double to) {
    size_t a = index_at(pcm, from), b = index_at(pcm, to);
    if (b <= a) return 0;
    double sum = 0;
    for (size_t k = a; k < b; k++) sum += double(pcm.samples[k]) * pcm.samples[k];
    return std::sqrt(sum / double(b - a)) / 32768.0;
}

double pitch_hz(const Pcm& pcm, double from, double to) {
    size_t a = index_at(pcm, from), b = index_at(pcm, to);
    if (b <= a + 1) return 0;
    // Taking off the mean lets a wave that lies wholly on one side of zero still cross it.
    double mean = 0;
    for (size_t k = a; k < b; k++) mean += pcm.samples[k];
    mean /= double(b - a);
    // Whole periods between the first and the last rising crossing, each placed between samples.
    int crossings = 0;
    double first = 0, last = 0;
    for (size_t k = a + 1; k < b; k++) {
        double y0 = pcm.samples[k - 1] - mean, y1 = pcm.samples[k] - mean;
        if (y0 >= 0 || y1 < 0) continue;
        // From -1 to 3 the crossing lies a quarter of a sample after k - 1.
        double at = double(k - 1) + y0 / (y0 - y1);
        if (crossings++ == 0) first = at;
        last = at;
    }
    // 45 crossings bound 44 periods; spread over 4800 samples at 48000 Hz they give 440 Hz.
    return crossings < 2 ? 0 : (crossings - 1) * double(pcm.rate) / (last - first);
}

std::vector<Stretch> sound_stretches(const Pcm& pcm, double threshold, double min_gap) {
    const double frame = 0.005;
    std::vector<Stretch> runs;
    for (double t = 0; t + frame <= pcm.seconds(); t += frame) {
        if (rms(pcm, t, t + frame) < threshold) continue;
        // The gap counts from the end of the last loud frame, so silence after a run never
        // lengthens it.
        if (!runs.empty() && t - runs.back().end < min_gap)
            runs.back().end = t + frame;
        else
            runs.push_back({t, t + frame});
    }
    return runs;
}
