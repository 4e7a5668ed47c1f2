/*
 * Owns the SDL window and hands the drawing to one of two WindowPicture kinds, chosen once in
 * open(), which has to succeed before anything is shown. On each show(), damage_ composes the
 * machine's frame and reports the changed rectangles, and the picture gets those or an order to
 * draw everything. display_calls_ counts the calls made to the display along the way.
 */
#include "frontend/sdl/sdl_video.h"

#include <cstdio>

#include "frontend/sdl/picture_fit.h"
#include "frontend/sdl/surface_picture.h"
#include "frontend/sdl/texture_picture.h"

SdlVideo::~SdlVideo() {
    // The picture draws into this window, so it goes first; left to the member's own destructor it
    // would outlive the window.
    picture_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::open(const Options& options, std::string& error) {
    // If SDL cannot tell the bounds, this 32768 by 32768 area stands and the screen sets no
    // practical limit.
    SDL_Rect usable{0, 0, 1 << 15, 1 << 15};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = options.scale;
    if (scale <= 0) scale = picture_default_scale(usable.w, usable.h, options.aspect);
    const WindowFit fit = window_fit(scale, options.aspect, usable.w, usable.h);
    if (!fit.note.empty()) std::fprintf(stderr, "vorn: %s\n", fit.note.c_str());
    scale = fit.scale;
    int w, h;
    picture_window_size(scale, options.aspect, w, h);
    aspect_ = options.aspect;
    const bool software = options.renderer == RendererChoice::SOFTWARE;
    // Without this SDL would draw the window surface through a GL texture after all.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("vorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    if (software) {
        auto picture = std::make_unique<SurfacePicture>();
        if (!picture->open(window_, options.aspect, error)) return false;
        picture_ = std::move(picture);
        drawing_ = "software";
    } else {
        auto picture = std::make_unique<TexturePicture>();
        if (!picture->open(window_, options.aspect, error)) return false;
        picture_ = std::move(picture);
        drawing_ = "opengl";
    }
    return true;
}

void SdlVideo::show(Machine& m, bool force) {
    const std::vector<FrameRect>& changed = damage_.update(m);
    // redraw_ holds until a present really happens, so an overlay change shows even when the
    // machine's frame stands still.
    const bool whole = force || redraw_;
    if (changed.empty() && !whole) return;
    picture_->show(damage_.frame(), changed, whole);
    ++display_calls_;
    redraw_ = false;
    // Only presents that carried a change of the machine's frame are logged, not mere repaints.
    if (!changed.empty()) present_log_.presented();
}

void SdlVideo::set_overlay(const OverlayImage* overlay) {
    if (picture_) picture_->set_overlay(overlay);
    redraw_ = true;
}

void SdlVideo::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
    ++display_calls_;
}

void SdlVideo::set_scale(int scale) {
    SDL_Rect usable{0, 0, 1 << 15, 1 << 15};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable);
    if (scale <= 0) scale = picture_default_scale(usable.w, usable.h, aspect_);
    int w, h;
    picture_window_size(window_fit(scale, aspect_, usable.w, usable.h).scale, aspect_, w, h);
    SDL_SetWindowSize(window_, w, h);
    ++display_calls_;
}

std::optional<WindowPlace> SdlVideo::place() const {
    return window_place_of(window_, aspect_, windowed_);
}

void SdlVideo::toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        // Remembered before the switch, because place() can only hand back windowed_ once the
        // window is full screen. A minimised window has no place, and the older one is kept.
        if (const std::optional<WindowPlace> p = place()) windowed_ = *p;
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    ++display_calls_;
}
