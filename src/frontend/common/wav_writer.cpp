// RIFF/WAVE with one fmt chunk (PCM, mono, 16 bit) and one data chunk.
#include "frontend/common/wav_writer.h"

#include <cstdio>

#include "machine/replace_file.h"

namespace {

// 12 bytes of RIFF and WAVE, 24 of the fmt chunk, 8 of the data chunk's tag and size.
constexpr size_t HEADER_BYTES = 44;
// A RIFF size field holds 32 bits.
constexpr uint64_t MAX_SAMPLES = (0xFFFFFFFFull - 36) / 2;

// Shifting writes the low byte first whatever the host's byte order, as RIFF asks.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put_tag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// The sizes fit their 32-bit fields only up to MAX_SAMPLES; wav_write and WavStream::append hold
// to that limit before samples reach a file.
std::vector<uint8_t> wav_header(uint64_t samples, int rate) {
    const auto data_size = static_cast<uint32_t>(samples * 2);
    std::vector<uint8_t> b;
    b.reserve(HEADER_BYTES);
    put_tag(b, "RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 plus the data: 100
    // samples give 200 data bytes and 236 here.
    put32(b, 36 + data_size);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per sample frame: both follow from one channel of 2 bytes.
    put32(b, static_cast<uint32_t>(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    put_tag(b, "data");
    put32(b, data_size);
    return b;
}

}  // namespace

std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> b = wav_header(samples.size(), rate);
    b.reserve(HEADER_BYTES + samples.size() * 2);
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

bool wav_write(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
               std::string& error) {
    // Checked before any bytes are built, so an existing file is not touched.
    if (samples.size() > MAX_SAMPLES) {
        error = "sound too long for a WAV file";
        return false;
    }
    const std::vector<uint8_t> bytes = wav_bytes(samples, rate);
    return replace_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool WavStream::open(const std::filesystem::path& path, int rate, std::string& error) {
    if (!file_.open(path, error)) return false;
    rate_ = rate;
    samples_ = 0;
    too_long_ = false;
    // A header for no samples holds the first 44 bytes; finish() writes over it once the count is
    // known.
    const std::vector<uint8_t> header = wav_header(0, rate);
    std::fwrite(header.data(), 1, header.size(), file_.stream());
    return true;
}

void WavStream::append(const int16_t* samples, size_t count) {
    if (!file_.is_open()) return;
    // samples_ never passes MAX_SAMPLES, so the subtraction below cannot wrap. What still fits is
    // written, and the flag makes finish() give up the file.
    if (samples_ + count > MAX_SAMPLES) {
        too_long_ = true;
        count = static_cast<size_t>(MAX_SAMPLES - samples_);
    }
    if (count == 0) return;
    // Cleared, not made anew, so its capacity serves the next chunk.
    bytes_.clear();
    for (size_t i = 0; i < count; ++i) put16(bytes_, static_cast<uint16_t>(samples[i]));
    std::fwrite(bytes_.data(), 1, bytes_.size(), file_.stream());
    samples_ += count;
}

bool WavStream::finish(std::string& error) {
    if (!file_.is_open()) {
        error = "cannot write the WAV file: it was never opened";
        return false;
    }
    if (too_long_) {
        error = "cannot write " + file_.target().string() + ": sound too long for a WAV file";
        file_.abort();
        return false;
    }
    // The header has the same length as the one open() wrote, so it replaces exactly those bytes
    // and the samples after it stay. The commit comes last, when the sizes are right.
    const std::vector<uint8_t> header = wav_header(samples_, rate_);
    if (std::fseek(file_.stream(), 0, SEEK_SET) != 0 ||
        std::fwrite(header.data(), 1, header.size(), file_.stream()) != header.size()) {
        file_.abort();
        error = "cannot write " + file_.target().string();
        return false;
    }
    return file_.commit(error);
}
