#pragma once
// PNG files of composed frames.
#include <cstdint>
#include <filesystem>
#include <string>

// Writes width x height pixels of 0xAARRGGBB as an RGB PNG; false (and `error` set) when the file
// cannot be written whole. An existing file is replaced only once the new one is complete.
bool png_write(const std::filesystem::path& path, const uint32_t* argb, int width, int height,
               std::string& error);
