/*
 * Keeps renderer names in a small text file, the latest written first, each filed under the
 * environment settings that choose the display. Finding and putting work on the text alone;
 * reading and writing wrap them with the file. A file that cannot be read counts as holding
 * nothing.
 */
#include "frontend/sdl/gl_probe_cache.h"

#include <cstdlib>
#include <sstream>
#include <system_error>
#include <vector>

#include "frontend/common/xdg_dirs.h"
#include "machine/regular_file.h"
#include "machine/replace_file.h"

namespace {

constexpr size_t CACHE_LIMIT = 64 * 1024;
constexpr size_t KEPT_KEYS = 8;

std::string env(const char* name) {
    // getenv gives null for an unset variable, from which no string may be built; unset and empty
    // thus make the same key.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A line is KEY, a tab, RENDERER; neither holds a tab or a line end.
std::string clean(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find('\t') != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace

std::string gl_probe_key() {
    // With only DISPLAY=:0 set, the key is "driver= wayland= x11=:0".
    return clean("driver=" + env("SDL_VIDEODRIVER") + " wayland=" + env("WAYLAND_DISPLAY") +
                 " x11=" + env("DISPLAY"));
}

std::filesystem::path gl_probe_cache_path() {
    const std::filesystem::path base = xdg_base_dir("XDG_CACHE_HOME", ".cache");
    return base.empty() ? base : base / "vorn" / "gl-probe";
}

std::optional<std::string> gl_probe_cache_find(const std::string& text, const std::string& key) {
    // The tab ends the key, so "x11=:1" does not match a line kept for "x11=:10".
    const std::string head = clean(key) + "\t";
    for (const std::string& line : lines_of(text))
        if (line.compare(0, head.size(), head) == 0) return line.substr(head.size());
    return std::nullopt;
}

std::string gl_probe_cache_put(const std::string& text, const std::string& key,
                               const std::string& renderer) {
    const std::string head = clean(key) + "\t";
    std::string out = head + clean(renderer) + "\n";
    // The new line counts too: of eight lines for other keys, the first seven stay and the last is
    // dropped.
    size_t kept = 1;
    for (const std::string& line : lines_of(text)) {
        if (kept == KEPT_KEYS) break;
        // Drops the key's former answer, so a key has one line.
        if (line.compare(0, head.size(), head) == 0) continue;
        out += line + "\n";
        ++kept;
    }
    return out;
}

std::optional<std::string> gl_probe_cache_read(const std::filesystem::path& path,
                                               const std::string& key) {
    std::string text, error;
    if (path.empty() || !read_regular_file(path, CACHE_LIMIT, text, error)) return std::nullopt;
    return gl_probe_cache_find(text, key);
}

void gl_probe_cache_write(const std::filesystem::path& path, const std::string& key,
                          const std::string& renderer) {
    if (path.empty()) return;
    std::string text, error;
    // Whatever a failed read left is discarded, and the file starts afresh with this one answer.
    if (!read_regular_file(path, CACHE_LIMIT, text, error)) text.clear();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    (void)replace_file(path, gl_probe_cache_put(text, key, renderer), error);
}
