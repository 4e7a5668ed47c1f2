/*
 * Copies frame and overlay straight to the output where that loses nothing, and otherwise through
 * a texture of whole multiples that is then shrunk smoothly. That texture is kept between draws
 * and remade when its size changes.
 */
#include "frontend/sdl/picture_scaler.h"

#include "frontend/sdl/picture_fit.h"

namespace {
// Rounds up, so the smoothing pass only shrinks: a 1440x1080 place gets 3x3, a 1920x1200 step.
int multiple_above(int size, int unit) {
    return (size + unit - 1) / unit;
}

void copy_both(SDL_Renderer* r, SDL_Texture* frame, SDL_Texture* overlay, const SDL_Rect* dst) {
    SDL_RenderCopy(r, frame, nullptr, dst);
    if (overlay) SDL_RenderCopy(r, overlay, nullptr, dst);
}
}  // namespace

PictureScaler::~PictureScaler() {
    if (step_) SDL_DestroyTexture(step_);
}

SDL_Texture* PictureScaler::step_texture(SDL_Renderer* renderer, int w, int h) {
    // Only the size is compared, so one scaler must stay with one renderer.
    if (step_ && step_w_ == w && step_h_ == h) return step_;
    if (step_) SDL_DestroyTexture(step_);
    step_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    step_w_ = w, step_h_ = h;
    if (step_) SDL_SetTextureScaleMode(step_, SDL_ScaleModeLinear);
    return step_;
}

void PictureScaler::draw(SDL_Renderer* r, SDL_Texture* frame, SDL_Texture* overlay,
                         const SDL_Rect& dst, bool sharp) {
    const int kx = multiple_above(dst.w, PICTURE_W), ky = multiple_above(dst.h, PICTURE_H);
    const bool exact = dst.w == PICTURE_W * kx && dst.h == PICTURE_H * ky;
    SDL_Texture* step = exact || sharp || !SDL_RenderTargetSupported(r)
                            ? nullptr
                            : step_texture(r, PICTURE_W * kx, PICTURE_H * ky);
    // Also reached when the texture could not be made; the picture is still drawn, unsmoothed.
    if (step == nullptr) {
        copy_both(r, frame, overlay, &dst);
        return;
    }
    SDL_SetRenderTarget(r, step);
    copy_both(r, frame, overlay, nullptr);
    // Back to the default target first, or the step would be copied onto itself.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderCopy(r, step, nullptr, &dst);
}
