#pragma once
// The window: the composed frame, kept up to date by what changed, shown through an accelerated
// renderer or the window surface, scaled and letterboxed, with the window's own overlay over it.
#include <SDL.h>

#include <memory>
#include <string>

#include "frontend/common/frame_damage.h"
#include "frontend/common/options.h"
#include "frontend/sdl/overlay_image.h"
#include "frontend/sdl/present_log.h"
#include "frontend/sdl/window_memory.h"
#include "frontend/sdl/window_picture.h"
#include "machine/machine.h"

class SdlVideo {
  public:
    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // options.renderer must be OPENGL or SOFTWARE (see renderer_resolve).
    bool open(const Options& options, std::string& error);
    // Composes and shows what changed in the machine's frame; presents only when something
    // did, or when `force` (the window needs its picture again).
    void show(Machine& m, bool force);
    void toggle_fullscreen();
    // The window's size at a scale (0: what fits, up to 2); the picture follows it.
    void set_scale(int scale);
    // Where the window stands, or stood before it went full screen (then with fullscreen set);
    // `kept`: the place it started from.
    void start_from(const WindowPlace& kept) { windowed_ = kept; }
    std::optional<WindowPlace> place() const;
    // Lays `overlay` over the picture from the next present on; null takes it away.
    void set_overlay(const OverlayImage* overlay);
    void set_title(const std::string& title);
    SDL_Window* window() const { return window_; }
    // Grows with each call that talks to the display (a present, a title, full screen).
    uint64_t display_calls() const { return display_calls_; }
    // How the picture is drawn: "opengl" or "software".
    const char* drawing() const { return drawing_; }

  private:
    SDL_Window* window_ = nullptr;
    Aspect aspect_ = Aspect::SQUARE;
    WindowPlace windowed_;
    std::unique_ptr<WindowPicture> picture_;
    const char* drawing_ = "";
    uint64_t display_calls_ = 0;
    // An overlay came or went: the next present draws the whole picture.
    bool redraw_ = false;
    FrameDamage damage_;
    PresentLog present_log_;
};
