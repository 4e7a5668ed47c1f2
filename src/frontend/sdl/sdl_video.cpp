#include "frontend/sdl/sdl_video.h"

#include <cstdio>

#include "frontend/sdl/picture_fit.h"
#include "platform/machine/machine.h"

SdlVideo::~SdlVideo() {
    if (overlay_) SDL_DestroyTexture(overlay_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlVideo::open(const Options& options, std::string& error) {
    aspect_ = options.aspect;
    SDL_Rect usable{0, 0, 1 << 15, 1 << 15};
    SDL_GetDisplayUsableBounds(0, &usable);
    int scale = options.scale;
    if (scale <= 0) scale = picture_default_scale(usable.w, usable.h, aspect_);
    const WindowFit fit = window_fit(scale, aspect_, usable.w, usable.h);
    if (!fit.note.empty()) std::fprintf(stderr, "vorn: %s\n", fit.note.c_str());
    scale = fit.scale;
    int w, h;
    picture_window_size(scale, aspect_, w, h);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow("vorn", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // No vsync: presenting must never hold up the machine's pacing.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 FRAME_WIDTH, FRAME_HEIGHT);
    if (!texture_) {
        error = SDL_GetError();
        return false;
    }
    overlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 OverlayImage::W, OverlayImage::H);
    if (!overlay_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
    frame_.assign(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT, 0);
    previous_ = frame_;
    return true;
}

void SdlVideo::show(Machine& m, bool force) {
    const FrameInputs::Change change = inputs_.changed(m);
    bool uploaded = false;
    if (change != FrameInputs::Change::NONE) {
        previous_.swap(frame_);
        m.compose(frame_.data());
        // A new blink phase shows only where something blinks.
        if (change == FrameInputs::Change::STATE || frame_ != previous_) {
            SDL_UpdateTexture(texture_, nullptr, frame_.data(), FRAME_WIDTH * sizeof(uint32_t));
            uploaded = true;
        }
    }
    if (force || uploaded) present();
    if (uploaded) present_log_.presented();
}

void SdlVideo::present() {
    int out_w, out_h;
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const PictureRect r = picture_fit(out_w, out_h, aspect_);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    scaler_.draw(renderer_, texture_, overlay_shown_ ? overlay_ : nullptr, dst);
    SDL_RenderPresent(renderer_);
}

void SdlVideo::set_overlay(const OverlayImage* overlay) {
    overlay_shown_ = overlay != nullptr;
    if (overlay)
        SDL_UpdateTexture(overlay_, nullptr, overlay->argb.data(),
                          OverlayImage::W * sizeof(uint32_t));
}

void SdlVideo::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void SdlVideo::toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}
