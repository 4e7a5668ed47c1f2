#pragma once
// Nearest-neighbour scaling of the 640x400 frame into a 32-bit pixel buffer, one rectangle at
// a time: the window surface gets only what changed.
#include <cstdint>
#include <vector>

#include "frontend/common/frame_damage.h"
#include "frontend/sdl/picture_fit.h"

class PictureScale {
  public:
    // The picture's place in the destination; every destination pixel takes its source pixel
    // from these maps, so whole factors repeat each pixel exactly and 4:3 repeats lines evenly.
    void set_place(const PictureRect& place);
    const PictureRect& place() const { return place_; }
    // Writes the destination pixels whose source pixel lies in `src`; returns the destination
    // rectangle written (empty when none). `pitch` is in pixels.
    PictureRect scale(const uint32_t* frame, const FrameRect& src, uint32_t* dst, int pitch) const;

  private:
    PictureRect place_{0, 0, 0, 0};
    std::vector<int> src_x_, src_y_;  // per destination column and line of the picture
};
