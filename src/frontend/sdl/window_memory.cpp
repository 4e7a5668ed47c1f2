/*
 * Carries the window's scale, position and full-screen state from one run to the next as lines of
 * text. window_place_of() reads them off a live window, window_place_text() and
 * window_place_save() write them out, and window_place_load(), window_place_parse() and
 * window_place_restore() lead the way back. Reading takes nothing for granted: numbers are checked
 * against ranges, and a place is used only if a screen still covers it.
 */
#include "frontend/sdl/window_memory.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frontend/common/xdg_dirs.h"
#include "frontend/sdl/picture_fit.h"
#include "machine/replace_file.h"

namespace {
constexpr int MAX_SCALE = 16;
constexpr int MAX_COORD = 1 << 16;
constexpr int MAX_BORDER = 512;

bool parse_int(const std::string& text, int low, int high, int& into) {
    std::istringstream in(text);
    int n;
    // The whole text must be one number: "2 " passes, while "2x", "2.5" and a number too big for
    // int fail. On failure `into` is left untouched.
    if (!(in >> n) || !(in >> std::ws).eof() || n < low || n > high) return false;
    into = n;
    return true;
}
}  // namespace

std::filesystem::path window_state_path() {
    const std::filesystem::path base = xdg_base_dir("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base / "vorn" / "window.state";
}

WindowPlace window_place_parse(const std::string& text) {
    WindowPlace place;
    int x = 0, y = 0;
    bool has_x = false, has_y = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        // Lines without "=" are passed over, which is also how the comment line at the top of the
        // file is skipped.
        if (eq == std::string::npos) continue;
        std::istringstream key_in(line.substr(0, eq));
        std::string key;
        key_in >> key;
        const std::string value = line.substr(eq + 1);
        // A bad value resets the field instead of leaving it, so when a key is repeated its last
        // line decides.
        if (key == "scale" && !parse_int(value, 1, MAX_SCALE, place.scale)) place.scale = 0;
        if (key == "x") has_x = parse_int(value, -MAX_COORD, MAX_COORD, x);
        if (key == "y") has_y = parse_int(value, -MAX_COORD, MAX_COORD, y);
        if (key == "left" && !parse_int(value, 0, MAX_BORDER, place.left)) place.left = 0;
        if (key == "top" && !parse_int(value, 0, MAX_BORDER, place.top)) place.top = 0;
        if (key == "fullscreen") {
            std::istringstream word(value);
            std::string w;
            word >> w;
            place.fullscreen = w == "yes";
        }
    }
    // One coordinate alone is no place: x without a valid y is dropped.
    if (has_x && has_y) place.placed = true, place.x = x, place.y = y;
    return place;
}

std::string window_place_text(const WindowPlace& place) {
    std::string text = "# the vorn window as it was last left\n";
    if (place.scale > 0) text += "scale = " + std::to_string(place.scale) + "\n";
    if (place.placed) {
        text += "x = " + std::to_string(place.x) + "\ny = " + std::to_string(place.y) + "\n";
        text +=
            "left = " + std::to_string(place.left) + "\ntop = " + std::to_string(place.top) + "\n";
    }
    if (place.fullscreen) text += "fullscreen = yes\n";
    return text;
}

WindowPlace window_place_load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A missing file, as on a first run, gives the defaults: no scale, no place, not full screen.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return window_place_parse(text.str());
}

void window_place_save(const std::filesystem::path& file, const WindowPlace& place) {
    // The error code keeps create_directories from throwing; if the directory is not there,
    // writing the file simply fails.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    replace_file(file, window_place_text(place), error);
}

int window_scale_of(int w, int h, Aspect aspect) {
    // Goes from the largest scale down, so the first that fits both ways is the answer. If scale 2
    // needs 1280x800 and scale 3 needs 1920x1200, a window of 1300x850 gives 2.
    for (int scale = MAX_SCALE; scale > 1; --scale) {
        int sw, sh;
        picture_window_size(scale, aspect, sw, sh);
        if (sw <= w && sh <= h) return scale;
    }
    return 1;
}

std::optional<WindowPlace> window_place_of(SDL_Window* window, Aspect aspect,
                                           const WindowPlace& before) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & SDL_WINDOW_MINIMIZED) return std::nullopt;
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) {
        // The size and position of a full-screen window are the screen's, so saving them would
        // lose the place to return to.
        WindowPlace place = before;
        place.fullscreen = true;
        return place;
    }
    WindowPlace place;
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    place.scale = window_scale_of(w, h, aspect);
    SDL_GetWindowPosition(window, &place.x, &place.y);
    int top = 0, left = 0;
    // Where SDL cannot tell the borders, they stay 0.
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0)
        place.top = top, place.left = left;
    place.placed = true;
    return place;
}

void window_place_restore(SDL_Window* window, const WindowPlace& place) {
    if (!place.placed || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
    int w, h;
    SDL_GetWindowSize(window, &w, &h);
    // The title bar's corner must be on some screen, or the player could not reach the window.
    const SDL_Point corner{place.x + std::min(w, 64) / 2, place.y};
    // The first screen holding the corner decides. If none does, say because a monitor was
    // unplugged, the window stays where it was opened.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) {
            // Where it would now reach past that screen's edge, it moves back onto it.
            const int x =
                std::clamp(place.x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - w));
            // The inner max keeps the upper limit from falling below the lower one, which
            // std::clamp does not allow. A window 1200 high on a screen with 1040 usable rows from
            // 0 gets max(0, -160) = 0 and starts at the top.
            const int y =
                std::clamp(place.y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - h));
            // Borders SDL knows already it takes off itself.
            int top = 0, left = 0;
            const bool known =
                SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0 && top > 0;
            // With borders still unknown, a kept x of 640 and left border of 4 ask for 636, and
            // the frame then puts the client area back at 640.
            SDL_SetWindowPosition(window, known ? x : x - place.left, known ? y : y - place.top);
            return;
        }
    }
}
