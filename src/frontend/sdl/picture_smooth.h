#pragma once
// The 640x400 frame into a 32-bit pixel buffer at a size that is no whole multiple (4:3): first
// enlarged by whole multiples by nearest neighbour, so that every source row keeps one height,
// then smoothed (bilinear) to the place for the rest. One changed rectangle at a time.
#include <cstdint>
#include <vector>

#include "frontend/common/frame_damage.h"
#include "frontend/sdl/picture_fit.h"

// a and b mixed by f/256 of b, for the colour channels of 0x00RRGGBB pixels.
uint32_t pixel_mix(uint32_t a, uint32_t b, uint32_t f);

class PictureSmooth {
  public:
    void set_place(const PictureRect& place);
    const PictureRect& place() const { return place_; }
    // Writes the destination pixels that `src` reaches; returns the rectangle written. `pitch`
    // is in pixels.
    PictureRect scale(const uint32_t* frame, const FrameRect& src, uint32_t* dst, int pitch);

  private:
    struct Tap {
        int i0, i1;
        uint32_t f;  // weight of i1, of 256
    };
    void enlarge(const uint32_t* frame, const FrameRect& src);

    PictureRect place_{0, 0, 0, 0};
    int kx_ = 1, ky_ = 1;
    std::vector<uint32_t> step_;  // the whole-multiple picture
    std::vector<Tap> cols_, rows_;
};
