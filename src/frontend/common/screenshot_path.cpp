/*
 * Chooses the folder and a free name for a screenshot; it creates neither.
 */
#include "frontend/common/screenshot_path.h"

#include <cstdio>
#include <system_error>

#include "frontend/common/xdg_dirs.h"

std::filesystem::path screenshot_dir(const std::filesystem::path& game_dir) {
    const std::filesystem::path pictures = xdg_pictures_dir();
    return pictures.empty() ? game_dir : pictures / "vorn";
}

std::filesystem::path screenshot_file(const std::filesystem::path& dir, const std::tm& local) {
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "vorn-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::error_code ec;
    std::filesystem::path file = dir / (std::string(stamp) + ".png");
    // symlink_status does not follow links, so a dangling link also counts as a taken name. The
    // first clash gives "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file, ec)); ++n)
        file = dir / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}
