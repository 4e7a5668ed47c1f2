#pragma once
// PNG files of composed frames, contact sheets and icons.
#include <cstdint>
#include <filesystem>
#include <string>

enum class PngAlpha { DROP, KEEP };

// Writes width x height pixels of 0xAARRGGBB as an RGB PNG (RGBA with KEEP); false (and `error`
// set) when the file cannot be written whole. An existing file is replaced only once the new one
// is complete.
bool png_write(const std::filesystem::path& path, const uint32_t* argb, int width, int height,
               std::string& error, PngAlpha alpha = PngAlpha::DROP);
