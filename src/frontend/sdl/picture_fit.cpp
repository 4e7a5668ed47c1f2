/*
 * Works out, in whole numbers and with no state kept, where the picture lies in an output and how
 * large a window to open. picture_fit goes from an output size to a rectangle. The window
 * functions go from a scale to a size: picture_default_scale and window_fit try scales from the
 * larger down, measuring each with picture_window_size.
 */
#include "frontend/sdl/picture_fit.h"

#include <algorithm>
#include <string>

namespace {

constexpr int FOUR_THREE_H = PICTURE_W * 3 / 4;  // 480

PictureRect centred(int out_w, int out_h, int w, int h) {
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

}  // namespace

PictureRect picture_fit(int out_w, int out_h, Aspect aspect) {
    // A side of zero or less counts as 1, so the rectangle never comes out empty.
    out_w = std::max(out_w, 1);
    out_h = std::max(out_h, 1);
    const int pic_h = aspect == Aspect::FOUR_THREE ? FOUR_THREE_H : PICTURE_H;
    if (aspect == Aspect::SQUARE) {
        const int k = std::min(out_w / PICTURE_W, out_h / pic_h);
        // In 1920x1080, min(3, 2) gives 1280x800 at (320, 140). Below 1x this falls through to the
        // fractional fit.
        if (k >= 1) return centred(out_w, out_h, PICTURE_W * k, pic_h * k);
    }
    // Fit by the tighter side, keeping the shape.
    if (static_cast<long>(out_w) * pic_h <= static_cast<long>(out_h) * PICTURE_W) {
        const int h = std::max(1, static_cast<int>(static_cast<long>(out_w) * pic_h / PICTURE_W));
        return centred(out_w, out_h, out_w, h);
    }
    // For 4:3 in 1920x1080 the height is tighter: 1080 * 640 / 480 makes it 1440 wide.
    const int w = std::max(1, static_cast<int>(static_cast<long>(out_h) * PICTURE_W / pic_h));
    return centred(out_w, out_h, w, out_h);
}

void picture_window_size(int scale, Aspect aspect, int& w, int& h) {
    w = PICTURE_W * scale;
    h = (aspect == Aspect::FOUR_THREE ? FOUR_THREE_H : PICTURE_H) * scale;
}

int picture_default_scale(int usable_w, int usable_h, Aspect aspect) {
    for (int scale = 2; scale > 1; --scale) {
        int w, h;
        picture_window_size(scale, aspect, w, h);
        if (w <= usable_w && h <= usable_h) return scale;
    }
    return 1;
}

WindowFit window_fit(int scale, Aspect aspect, int usable_w, int usable_h) {
    int w, h;
    picture_window_size(scale, aspect, w, h);
    if (scale <= 1 || (w <= usable_w && h <= usable_h)) return {scale, ""};
    // Scale 1 is accepted untested, so the loop ends even on a screen too small for it.
    int fits = scale - 1;
    for (int fw, fh; fits > 1; --fits) {
        picture_window_size(fits, aspect, fw, fh);
        if (fw <= usable_w && fh <= usable_h) break;
    }
    return {fits, "a " + std::to_string(w) + "x" + std::to_string(h) + " window (scale " +
                      std::to_string(scale) + ") does not fit the screen's usable " +
                      std::to_string(usable_w) + "x" + std::to_string(usable_h) +
                      "; it opens at scale " + std::to_string(fits)};
}
