// RIFF/WAVE with one fmt chunk (PCM, mono, 16 bit) and one data chunk.
#include "frontend/common/wav_writer.h"

#include "platform/machine/replace_file.h"

namespace {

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

}  // namespace

std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples, int rate) {
    const auto data_size = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + data_size);
    put_tag(b, "RIFF");
    put32(b, 36 + data_size);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<uint32_t>(rate));
    put32(b, static_cast<uint32_t>(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    put_tag(b, "data");
    put32(b, data_size);
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

bool wav_write(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
               std::string& error) {
    // A RIFF size field holds 32 bits.
    if (samples.size() > (0xFFFFFFFFull - 36) / 2) {
        error = "sound too long for a WAV file";
        return false;
    }
    const std::vector<uint8_t> bytes = wav_bytes(samples, rate);
    return replace_file(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}
