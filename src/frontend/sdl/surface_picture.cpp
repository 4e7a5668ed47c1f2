/*
 * Draws the frame into the window surface on the CPU. show() first lets follow_surface() pick up a
 * new surface and choose canvas and scaler, then draw() blends and scales each rectangle into
 * canvas_ and collects in rects_ where it landed. Those places are blitted to the window surface
 * if the canvas is separate, and then put on the screen.
 */
#include "frontend/sdl/surface_picture.h"

namespace {

bool plain_xrgb(const SDL_Surface* s) {
    return s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
           s->format->Gmask == 0xFF00 && s->format->Bmask == 0xFF;
}

}  // namespace

SurfacePicture::~SurfacePicture() {
    release();
}

void SurfacePicture::release() {
    if (own_canvas_) SDL_FreeSurface(own_canvas_);
    // surface_ belongs to SDL and canvas_ may be the same pointer, so both are only forgotten;
    // own_canvas_ alone is freed.
    own_canvas_ = canvas_ = surface_ = nullptr;
}

bool SurfacePicture::open(SDL_Window* window, Aspect aspect, std::string& error) {
    window_ = window;
    aspect_ = aspect;
    follow_surface();
    if (!surface_) error = SDL_GetError();
    return surface_ != nullptr;
}

void SurfacePicture::set_overlay(const OverlayImage* overlay) {
    if (!overlay) {
        overlay_.clear();
        blended_.clear();
        return;
    }
    overlay_ = overlay->argb;
    // blend() fills only the rectangles it is given, so a new overlay needs a whole show() first.
    // SdlVideo::set_overlay asks for one through its redraw_.
    blended_.assign(overlay_.size(), 0);
}

bool SurfacePicture::follow_surface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // The size is compared too, since a new surface may lie at the old one's address.
    if (s && s == surface_ && s->w == surface_w_ && s->h == surface_h_) return false;
    release();
    // Counts as a change, but canvas_ is now null, so show() draws nothing and asks again next
    // time.
    if (!s) return true;
    surface_ = s;
    surface_w_ = s->w, surface_h_ = s->h;
    canvas_ = s;
    if (!plain_xrgb(s)) {
        own_canvas_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_RGB888);
        canvas_ = own_canvas_;
    }
    const PictureRect place = picture_fit(s->w, s->h, aspect_);
    // Filling the screen stays sharp: each pixel repeated by nearest neighbour.
    smooth_ =
        aspect_ != Aspect::FILL && (place.w % FRAME_WIDTH != 0 || place.h % FRAME_HEIGHT != 0);
    if (smooth_)
        smooth_scale_.set_place(place);
    else
        scale_.set_place(place);
    return true;
}

const uint32_t* SurfacePicture::blend(const uint32_t* frame, const FrameRect& rect) {
    if (overlay_.empty()) return frame;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        const size_t row = static_cast<size_t>(y) * FRAME_WIDTH;
        for (int x = rect.x; x < rect.x + rect.w; ++x) {
            const uint32_t over = overlay_[row + x], alpha = over >> 24;
            // The alpha of 0 to 255 is stretched to a weight of 0 to 256, so that opaque is a full
            // weight: 255 + 1 = 256, while 127 stays 127.
            blended_[row + x] = pixel_mix(frame[row + x], over, alpha + (alpha >> 7));
        }
    }
    return blended_.data();
}

void SurfacePicture::draw(const uint32_t* frame, const std::vector<FrameRect>& changed) {
    if (SDL_MUSTLOCK(canvas_)) SDL_LockSurface(canvas_);
    auto* pixels = static_cast<uint32_t*>(canvas_->pixels);
    const int pitch = canvas_->pitch / 4;
    rects_.clear();
    for (const FrameRect& c : changed) {
        const uint32_t* source = blend(frame, c);
        const PictureRect r = smooth_ ? smooth_scale_.scale(source, c, pixels, pitch)
                                      : scale_.scale(source, c, pixels, pitch);
        if (r.w > 0) rects_.push_back({r.x, r.y, r.w, r.h});
    }
    if (SDL_MUSTLOCK(canvas_)) SDL_UnlockSurface(canvas_);
}

void SurfacePicture::show(const uint32_t* frame, const std::vector<FrameRect>& changed,
                          bool whole) {
    // A new surface holds nothing of the earlier picture, so the changed rectangles alone would
    // not do.
    whole |= follow_surface();
    if (!canvas_ || (changed.empty() && !whole)) return;
    if (!whole) {
        draw(frame, changed);
        for (SDL_Rect& r : rects_) {
            // SDL writes the clipped rectangle back into the destination, so it gets a copy and r
            // stays as it is for the update below.
            SDL_Rect to = r;
            if (canvas_ != surface_) SDL_BlitSurface(canvas_, &r, surface_, &to);
        }
        if (!rects_.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        return;
    }
    // Blackens the bars around the picture, which draw() does not reach.
    SDL_FillRect(canvas_, nullptr, SDL_MapRGB(canvas_->format, 0, 0, 0));
    draw(frame, {{0, 0, FRAME_WIDTH, FRAME_HEIGHT}});
    if (canvas_ != surface_) SDL_BlitSurface(canvas_, nullptr, surface_, nullptr);
    SDL_UpdateWindowSurface(window_);
}
