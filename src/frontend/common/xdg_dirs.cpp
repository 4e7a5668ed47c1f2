/*
 * Works out where per-user files live, from environment variables first and the account's home
 * after that. An empty path is the sign of failure and is handed up through each function, so
 * callers test for it before joining a name on: an empty base plus a name would be a path relative
 * to the working directory.
 */
#include "frontend/common/xdg_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {
std::filesystem::path home_dir() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    // No $HOME (a service, a cron job): the account's own entry.
    const passwd* entry = ::getpwuid(::getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
    return {};
}
}  // namespace

std::filesystem::path xdg_base_dir(const char* name, const char* fallback) {
    if (const char* value = std::getenv(name); value && value[0] == '/') return value;
    const std::filesystem::path home = home_dir();
    if (home.empty()) return {};
    return home / fallback;
}

std::filesystem::path xdg_pictures_from(const std::string& user_dirs,
                                        const std::filesystem::path& home) {
    static const std::string KEY = "XDG_PICTURES_DIR=\"";
    std::istringstream in(user_dirs);
    std::string line;
    std::filesystem::path found;
    while (std::getline(in, line)) {
        // The size test rejects a line that is only the key, whose own quote would pass as the
        // closing one and make the length below wrap past zero.
        if (line.rfind(KEY, 0) != 0 || line.size() < KEY.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(KEY.size(), line.size() - KEY.size() - 1);
        // The file allows only "$HOME/..." or an absolute path.
        if (value == "$HOME" || value == "$HOME/") {
            // The last valid line wins, so naming the home here also drops a folder an earlier
            // line gave.
            found.clear();
        } else if (value.rfind("$HOME/", 0) == 0) {
            found = home / value.substr(6);
        } else if (!value.empty() && value[0] == '/') {
            found = value;
        }
    }
    // Catches the home spelled as an absolute path, such as /home/u/../u for /home/u. The
    // comparison is of text alone and follows no symbolic links.
    if (!found.empty() && found.lexically_normal() == home.lexically_normal()) return {};
    return found;
}

std::filesystem::path xdg_pictures_dir() {
    const std::filesystem::path config = xdg_base_dir("XDG_CONFIG_HOME", ".config");
    const std::filesystem::path home = home_dir();
    if (config.empty() || home.empty()) return {};
    std::ifstream in(config / "user-dirs.dirs");
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return xdg_pictures_from(text.str(), home);
}

std::filesystem::path settings_path() {
    const std::filesystem::path base = xdg_base_dir("XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "vorn" / "vorn.conf";
}

std::string settings_path_shown() {
    const std::string path = settings_path().string();
    return path.empty() ? "(none: no home directory)" : path;
}
