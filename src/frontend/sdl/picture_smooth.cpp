/*
 * Keeps an enlarged copy of the frame in step_ and samples it bilinearly into the destination.
 * set_place sizes that copy and works out one tap per destination column and line; scale then
 * refreshes the changed part of the copy and rewrites the pixels around it. set_place must
 * therefore come before scale, and every later change of the frame must be passed to scale,
 * because the copy is what gets sampled.
 */
#include "frontend/sdl/picture_smooth.h"

#include <algorithm>

namespace {

// At least 1, so that an empty place still leaves scale a nonzero step size to divide by.
int multiple_above(int size, int unit) {
    return std::max(1, (size + unit - 1) / unit);
}

// Where each of `dst` destination pixels samples a line of `src` pixels, centres aligned.
template <typename Tap>
std::vector<Tap> taps(int dst, int src) {
    std::vector<Tap> out(static_cast<size_t>(std::max(dst, 0)));
    for (int i = 0; i < dst; ++i) {
        // Position in 1/256 of a source pixel. For 960 from 1280, i = 1 gives 3 * 1280 * 256 /
        // 1920 - 128 = 384: pixel 1, with weight 128 for pixel 2.
        const int64_t pos = (static_cast<int64_t>(2 * i + 1) * src * 256) / (2 * dst) - 128;
        const int64_t clamped = std::clamp<int64_t>(pos, 0, static_cast<int64_t>(src - 1) * 256);
        const int i0 = static_cast<int>(clamped >> 8);
        out[i] = {i0, std::min(i0 + 1, src - 1), static_cast<uint32_t>(clamped & 255)};
    }
    return out;
}

}  // namespace

uint32_t pixel_mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    // Red and blue share one multiplication: the weights add up to 256, so blue's sum stays within
    // 16 bits and cannot carry into red. The top byte comes out zero.
    const uint32_t rb = (((a & 0xFF00FF) * g + (b & 0xFF00FF) * f) >> 8) & 0xFF00FF;
    const uint32_t gg = (((a & 0x00FF00) * g + (b & 0x00FF00) * f) >> 8) & 0x00FF00;
    return rb | gg;
}

void PictureSmooth::set_place(const PictureRect& place) {
    place_ = place;
    kx_ = multiple_above(place.w, FRAME_WIDTH);
    ky_ = multiple_above(place.h, FRAME_HEIGHT);
    // The copy starts black, so the first scale after this should cover the whole frame.
    step_.assign(static_cast<size_t>(FRAME_WIDTH) * kx_ * FRAME_HEIGHT * ky_, 0);
    cols_ = taps<Tap>(place.w, FRAME_WIDTH * kx_);
    rows_ = taps<Tap>(place.h, FRAME_HEIGHT * ky_);
}

void PictureSmooth::enlarge(const uint32_t* frame, const FrameRect& src) {
    const int step_w = FRAME_WIDTH * kx_;
    for (int y = src.y * ky_; y < (src.y + src.h) * ky_; ++y) {
        const uint32_t* in = frame + static_cast<size_t>(y / ky_) * FRAME_WIDTH;
        uint32_t* out = step_.data() + static_cast<size_t>(y) * step_w;
        for (int x = src.x * kx_; x < (src.x + src.w) * kx_; ++x) out[x] = in[x / kx_];
    }
}

PictureRect PictureSmooth::scale(const uint32_t* frame, const FrameRect& src, uint32_t* dst,
                                 int pitch) {
    enlarge(frame, src);
    const int step_w = FRAME_WIDTH * kx_, step_h = FRAME_HEIGHT * ky_;
    // The destination pixels whose taps may reach the enlarged rectangle, a pixel to spare.
    const int x0 = std::max(0, static_cast<int>((src.x * kx_ - 1LL) * place_.w / step_w) - 1);
    // Exclusive end. With 960 from 1280 (kx_ 2), source columns 100 to 109 give x0 = 149 - 1 = 148
    // and x1 = 165 + 2 = 167.
    const int x1 =
        std::min(place_.w, static_cast<int>(((src.x + src.w) * kx_ + 1LL) * place_.w / step_w) + 2);
    const int y0 = std::max(0, static_cast<int>((src.y * ky_ - 1LL) * place_.h / step_h) - 1);
    const int y1 =
        std::min(place_.h, static_cast<int>(((src.y + src.h) * ky_ + 1LL) * place_.h / step_h) + 2);
    if (x0 >= x1 || y0 >= y1) return {place_.x, place_.y, 0, 0};
    for (int y = y0; y < y1; ++y) {
        const Tap& r = rows_[y];
        const uint32_t* top = step_.data() + static_cast<size_t>(r.i0) * step_w;
        const uint32_t* bottom = step_.data() + static_cast<size_t>(r.i1) * step_w;
        uint32_t* out = dst + static_cast<int64_t>(place_.y + y) * pitch + place_.x;
        for (int x = x0; x < x1; ++x) {
            const Tap& c = cols_[x];
            // Mixes along both lines first, then between them by the row's weight.
            const uint32_t upper = pixel_mix(top[c.i0], top[c.i1], c.f);
            const uint32_t lower = pixel_mix(bottom[c.i0], bottom[c.i1], c.f);
            out[x] = pixel_mix(upper, lower, r.f);
        }
    }
    return {place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
}
