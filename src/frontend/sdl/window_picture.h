#pragma once
// How the window shows the composed frame: through an accelerated SDL renderer, or through the
// window surface with vorn's own scaling where no real GPU driver is present.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/common/frame_damage.h"

// Draws over the picture's rectangle (the pause sign): called at every present while set.
using PictureOverlay = std::function<void(SDL_Renderer*, const SDL_Rect& picture)>;

class WindowPicture {
  public:
    virtual ~WindowPicture() = default;
    // Shows the frame's changed rectangles, or all of it when `whole`; an overlay, when set,
    // is drawn over the whole picture. Presents only when something was drawn.
    virtual void show(const uint32_t* frame, const std::vector<FrameRect>& changed, bool whole,
                      const PictureOverlay& overlay) = 0;
};
