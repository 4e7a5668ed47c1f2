/*
 * Makes the directory, names the file by local time, has the machine compose its frame into a
 * buffer and writes that as a PNG. An empty path tells the caller that the directory or the write
 * failed.
 */
#include "frontend/sdl/screenshot.h"

#include <ctime>
#include <system_error>
#include <vector>

#include "frontend/common/png_writer.h"
#include "frontend/common/screenshot_path.h"
#include "machine/machine.h"

std::filesystem::path screenshot_take(const Machine& m, const std::filesystem::path& dir,
                                      std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists is no error here.
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = screenshot_file(dir, local);
    std::vector<uint32_t> frame(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT);
    m.compose(frame.data());
    if (!png_write(file, frame.data(), FRAME_WIDTH, FRAME_HEIGHT, error)) return {};
    return file;
}
