#pragma once
// 16-bit mono PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/replace_file.h"

// Writes the samples as a RIFF WAV file; false (and `error` set) when the file cannot be
// written whole. A file that already exists is replaced only once the new one is complete.
bool wav_write(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
               std::string& error);

// The file's bytes: header and little-endian samples.
std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples, int rate);

// A WAV file written as its samples come, so that a long run keeps none of them in memory: the
// samples go to a temporary beside the file, which takes the file's place at finish() with
// its sizes filled in. A failure keeps an existing file as it was.
class WavStream {
  public:
    bool open(const std::filesystem::path& path, int rate, std::string& error);
    bool is_open() const { return file_.is_open(); }
    // Samples past what a WAV file can hold are dropped, and finish() then fails.
    void append(const int16_t* samples, size_t count);
    uint64_t samples() const { return samples_; }
    bool finish(std::string& error);

  private:
    FileReplacement file_;
    int rate_ = 0;
    uint64_t samples_ = 0;
    bool too_long_ = false;
    std::vector<uint8_t> bytes_;
};
