#pragma once
// The composed frame kept up to date by the parts that changed: the machine's display-change
// count says whether to look at all, its changed rows which bands to compose, and a comparison
// of each composed band with the kept one the exact rectangles to upload.
#include <cstdint>
#include <vector>

#include "frontend/common/frame_inputs.h"
#include "machine/machine.h"

// A rectangle of the 640x400 frame.
struct FrameRect {
    int x, y, w, h;
};

class FrameDamage {
  public:
    FrameDamage();

    // Brings frame() up to the machine's display; returns the rectangles whose pixels changed
    // (the whole frame the first time), none when nothing did.
    const std::vector<FrameRect>& update(const Machine& m);
    const uint32_t* frame() const { return frame_.data(); }

  private:
    // Copies the changed lines of one text row's band into the frame; false when none changed.
    bool take_band(int row, FrameRect& rect);

    FrameInputs inputs_;
    DisplayRows rows_;
    std::vector<uint32_t> frame_, composed_;
    std::vector<FrameRect> rects_;
};
