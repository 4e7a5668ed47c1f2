#pragma once
// How the window shows the composed frame: through an accelerated SDL renderer, or through the
// window surface with vorn's own scaling where no real GPU driver is present.
#include <SDL.h>

#include <string>
#include <vector>

#include "frontend/common/frame_damage.h"
#include "frontend/sdl/overlay_image.h"

class WindowPicture {
  public:
    virtual ~WindowPicture() = default;
    // Shows the frame's changed rectangles, or all of it when `whole`, with the overlay (if
    // any) over it. Presents only when something was drawn.
    virtual void show(const uint32_t* frame, const std::vector<FrameRect>& changed, bool whole) = 0;
    // Keeps a copy of `overlay` to lay over the picture; null takes it away. The next show
    // should be whole.
    virtual void set_overlay(const OverlayImage* overlay) = 0;
};
