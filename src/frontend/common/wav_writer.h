#pragma once
// 16-bit mono PCM WAV files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes the samples as a RIFF WAV file; false (and `error` set) when the file cannot be
// written whole. A file that already exists is replaced only once the new one is complete.
bool wav_write(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
               std::string& error);

// The file's bytes: header and little-endian samples.
std::vector<uint8_t> wav_bytes(const std::vector<int16_t>& samples, int rate);
