#include "frontend/sdl/screenshot.h"

#include <ctime>
#include <system_error>
#include <vector>

#include "frontend/common/png_writer.h"
#include "frontend/common/screenshot_path.h"
#include "platform/graphics.h"

std::filesystem::path screenshot_take(const Machine& m, const std::filesystem::path& dir,
                                      std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return {};
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::filesystem::path file = screenshot_file(dir, local);
    std::vector<uint32_t> frame(static_cast<size_t>(GFX_WIDTH) * GFX_HEIGHT);
    m.compose(frame.data());
    if (!png_write(file, frame.data(), GFX_WIDTH, GFX_HEIGHT, error)) return {};
    return file;
}
