/*
 * Encodes pixels as a PNG through libpng. png_write unpacks the ARGB words into bytes, encode
 * streams them into a FileReplacement, and only the final commit puts the file in place.
 */
#include "frontend/common/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "machine/replace_file.h"

namespace {
void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    // libpng requires that an error handler not return; this jumps to the setjmp in encode.
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: keep this frame free of objects with destructors.
bool encode(std::FILE* out, const uint8_t* bytes, int width, int height, int channels,
            std::string& error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Reached a second time, with setjmp nonzero, after any libpng error below; a null info is
    // cleaned up the same way.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // The cast makes the offset a size_t product, so it cannot overflow int.
        png_write_row(png, bytes + static_cast<size_t>(y) * width * channels);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool png_write(const std::filesystem::path& path, const uint32_t* argb, int width, int height,
               std::string& error, PngAlpha alpha) {
    const int channels = alpha == PngAlpha::KEEP ? 4 : 3;
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * channels);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        uint8_t* px = &bytes[i * channels];
        // Shifts instead of a byte copy give R, G, B order on any host: 0xFF102030 becomes 10 20
        // 30.
        px[0] = static_cast<uint8_t>(argb[i] >> 16);
        px[1] = static_cast<uint8_t>(argb[i] >> 8);
        px[2] = static_cast<uint8_t>(argb[i]);
        if (channels == 4) px[3] = static_cast<uint8_t>(argb[i] >> 24);
    }
    FileReplacement file;
    if (!file.open(path, error)) return false;
    std::string why;
    // `bytes` and `why` live in this frame, which the longjmp does not unwind.
    if (!encode(file.stream(), bytes.data(), width, height, channels, why)) {
        error = "cannot write " + path.string() + (why.empty() ? "" : ": " + why);
        return false;
    }
    return file.commit(error);
}
