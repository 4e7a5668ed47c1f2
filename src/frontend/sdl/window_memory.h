#pragma once
// The window's scale and place, kept between runs in a small state file.
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "frontend/common/options.h"

struct WindowPlace {
    int scale = 0;  // 0: none kept
    bool placed = false;
    int x = 0, y = 0;       // the client area's top left
    int left = 0, top = 0;  // the frame's border there, as the window manager drew it
    bool fullscreen = false;
};

// $XDG_STATE_HOME/vorn/window.state (~/.local/state/vorn/window.state); empty without a home.
std::filesystem::path window_state_path();

// "scale = N", "x = N", "y = N", "left = N", "top = N", "fullscreen = yes" lines; what is
// missing or malformed stays unset.
WindowPlace window_place_parse(const std::string& text);
std::string window_place_text(const WindowPlace& place);
WindowPlace window_place_load(const std::filesystem::path& file);
// Written whole or not at all; a failure only loses the memory, so it is not reported.
void window_place_save(const std::filesystem::path& file, const WindowPlace& place);

// The whole scale of a window's client area (as many 640x400 pictures as fit, at least 1).
int window_scale_of(int w, int h, Aspect aspect);
// Where the window stands now; nothing while it is minimised. Full screen keeps the place it
// had before (`before`) with fullscreen set.
std::optional<WindowPlace> window_place_of(SDL_Window* window, Aspect aspect,
                                           const WindowPlace& before);
// Moves the window to the kept place when that lies on a screen there is now, moved back
// onto that screen where the window would reach past its edge. The client area lands where it
// was: before the window manager has told its borders, SDL's move places the frame, so the
// kept borders come off.
void window_place_restore(SDL_Window* window, const WindowPlace& place);
