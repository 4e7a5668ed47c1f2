/*
 * Scales the machine's frame to its place by taking one source pixel for each destination pixel,
 * and redraws just the part that a given source rectangle covers. set_place works out the source
 * column and row of each destination column and row; scale reads those maps, so set_place must run
 * first and again when the place changes.
 */
#include "frontend/sdl/picture_scale.h"

#include <algorithm>
#include <cstring>

namespace {

// The first destination index whose source index (i * src / dst) is at least s.
int first_at(int s, int src, int dst) {
    // Rounds s * dst / src up. From 640 to 960, source 3 gives 5: index 5 maps back to 3, while 4
    // still maps to 2.
    return static_cast<int>((static_cast<int64_t>(s) * dst + src - 1) / src);
}

std::vector<int> source_map(int dst, int src) {
    std::vector<int> map(static_cast<size_t>(std::max(dst, 0)));
    for (int i = 0; i < dst; ++i) map[i] = static_cast<int>(static_cast<int64_t>(i) * src / dst);
    return map;
}

}  // namespace

void PictureScale::set_place(const PictureRect& place) {
    place_ = place;
    src_x_ = source_map(place.w, FRAME_WIDTH);
    src_y_ = source_map(place.h, FRAME_HEIGHT);
}

PictureRect PictureScale::scale(const uint32_t* frame, const FrameRect& src, uint32_t* dst,
                                int pitch) const {
    const int x0 = first_at(src.x, FRAME_WIDTH, place_.w);
    // The end is the first index of the next source column, so neighbouring rectangles meet
    // without gap or overlap.
    const int x1 = first_at(src.x + src.w, FRAME_WIDTH, place_.w);
    const int y0 = first_at(src.y, FRAME_HEIGHT, place_.h);
    const int y1 = first_at(src.y + src.h, FRAME_HEIGHT, place_.h);
    // When shrinking, a thin rectangle can cover no destination pixel: from 640 to 320, column 1
    // alone gives x0 = x1 = 1.
    if (x0 >= x1 || y0 >= y1) return {place_.x, place_.y, 0, 0};
    const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(uint32_t);
    const uint32_t* last = nullptr;
    for (int y = y0; y < y1; ++y) {
        // pitch counts pixels, not bytes, because dst is a uint32_t pointer.
        uint32_t* out = dst + static_cast<int64_t>(place_.y + y) * pitch + place_.x;
        const uint32_t* in = frame + static_cast<size_t>(src_y_[y]) * FRAME_WIDTH;
        // A line repeated from the one above is a copy of it.
        if (in == last) {
            // `last` starts as null, so the first line is always computed and the line above was
            // written by this same call.
            std::memcpy(out + x0, out - pitch + x0, bytes);
            continue;
        }
        for (int x = x0; x < x1; ++x) out[x] = in[src_x_[x]];
        last = in;
    }
    return {place_.x + x0, place_.y + y0, x1 - x0, y1 - y0};
}
