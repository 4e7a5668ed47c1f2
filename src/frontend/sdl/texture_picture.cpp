/*
 * Keeps the frame and the overlay in two textures and lets the renderer scale them. show() uploads
 * the changed rectangles, then redraws the whole output, since SDL does not promise that the back
 * buffer survives a present. open() must have succeeded before the other calls, as they use its
 * textures unchecked.
 */
#include "frontend/sdl/texture_picture.h"

#include "frontend/sdl/picture_fit.h"

TexturePicture::~TexturePicture() {
    scaler_.reset();
    // Textures go before their renderer: destroying the renderer frees what is left of them.
    if (overlay_) SDL_DestroyTexture(overlay_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool TexturePicture::open(SDL_Window* window, Aspect aspect, std::string& error) {
    aspect_ = aspect;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // No vsync: presenting must never hold up the machine's pacing.
    renderer_ = SDL_CreateRenderer(window, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, FRAME_WIDTH, FRAME_HEIGHT);
    if (texture_)
        overlay_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     OverlayImage::W, OverlayImage::H);
    // One check covers all three steps, because each runs only if the one before it worked.
    if (!overlay_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(overlay_, SDL_BLENDMODE_BLEND);
    return true;
}

void TexturePicture::set_overlay(const OverlayImage* overlay) {
    overlay_shown_ = overlay != nullptr;
    if (overlay)
        SDL_UpdateTexture(overlay_, nullptr, overlay->argb.data(),
                          OverlayImage::W * sizeof(uint32_t));
}

void TexturePicture::show(const uint32_t* frame, const std::vector<FrameRect>& changed,
                          bool whole) {
    for (const FrameRect& c : changed) {
        const SDL_Rect rect{c.x, c.y, c.w, c.h};
        // The source starts at the rectangle's first pixel but steps by whole frame rows: with 640
        // pixels a row, x = 8, y = 2 starts at pixel 1288.
        SDL_UpdateTexture(texture_, &rect, frame + c.y * FRAME_WIDTH + c.x,
                          FRAME_WIDTH * sizeof(uint32_t));
    }
    if (changed.empty() && !whole) return;
    int out_w, out_h;
    // Asked in pixels on each present, so a resize or a high-DPI window, whose size in points is
    // smaller, needs no other handling.
    SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
    const PictureRect r = picture_fit(out_w, out_h, aspect_);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    scaler_->draw(renderer_, texture_, overlay_shown_ ? overlay_ : nullptr, dst,
                  aspect_ == Aspect::FILL);
    SDL_RenderPresent(renderer_);
}
