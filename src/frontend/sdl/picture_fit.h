#pragma once
// Where the 640x400 picture goes in a window or screen of a given size.

#include <string>

#include "frontend/common/options.h"

struct PictureRect {
    int x, y, w, h;
};

constexpr int PICTURE_W = 640;
constexpr int PICTURE_H = 400;

// Square pixels: the largest whole multiple that fits (smaller than 1x only if it must);
// 4:3: the largest 4:3 rectangle; fill: the largest 16:10 rectangle. Centred, the rest
// letterboxed.
PictureRect picture_fit(int out_w, int out_h, Aspect aspect);

// The window's client size at a scale factor.
void picture_window_size(int scale, Aspect aspect, int& w, int& h);

// The default scale: 2, or less when the usable screen is smaller.
int picture_default_scale(int usable_w, int usable_h, Aspect aspect);

// The scale a window opens at: `scale`, or the largest that fits the usable screen when that
// one does not, with a line for the player saying so (empty when nothing changed).
struct WindowFit {
    int scale;
    std::string note;
};
WindowFit window_fit(int scale, Aspect aspect, int usable_w, int usable_h);
