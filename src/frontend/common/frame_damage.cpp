/*
 * Keeps the pixels already reported in frame_ and the machine's newest in composed_. update() goes
 * from cheap tests to dear ones and ends early where it can; take_band() then finds the
 * differences and copies them over, so the next comparison starts from what was reported. The
 * returned list is a member that the next update() overwrites.
 */
#include "frontend/common/frame_damage.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int BANDS = 25;  // the text rows
constexpr int BAND_LINES = FRAME_HEIGHT / BANDS;

// The first and one past the last differing pixel of a line, or first == last when none.
void line_span(const uint32_t* a, const uint32_t* b, int& first, int& last) {
    first = 0;
    while (first < FRAME_WIDTH && a[first] == b[first]) ++first;
    // Equal lines leave first at FRAME_WIDTH, so the loop below stops at once and both ends match.
    last = FRAME_WIDTH;
    while (last > first && a[last - 1] == b[last - 1]) --last;
}

}  // namespace

FrameDamage::FrameDamage()
    : frame_(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT, 0), composed_(frame_) {}

bool FrameDamage::take_band(int row, FrameRect& rect) {
    int x0 = FRAME_WIDTH, x1 = 0, y0 = -1, y1 = -1;
    for (int y = (row - 1) * BAND_LINES; y < row * BAND_LINES; ++y) {
        const size_t at = static_cast<size_t>(y) * FRAME_WIDTH;
        int first, last;
        line_span(&composed_[at], &frame_[at], first, last);
        if (first == last) continue;
        std::memcpy(&frame_[at + first], &composed_[at + first], (last - first) * sizeof(uint32_t));
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        if (y0 < 0) y0 = y;
        y1 = y + 1;
    }
    // With no difference this rectangle is meaningless, and only the return value counts.
    rect = {x0, y0, x1 - x0, y1 - y0};
    return y0 >= 0;
}

const std::vector<FrameRect>& FrameDamage::update(const Machine& m) {
    rects_.clear();
    if (inputs_.changed(m) == FrameInputs::Change::NONE) return rects_;
    const uint32_t rows = rows_.changed(m);
    if (rows == 0) return rects_;
    m.compose_rows(composed_.data(), rows);
    for (int row = 1; row <= BANDS; ++row) {
        FrameRect r;
        if (!(rows >> (row - 1) & 1) || !take_band(row, r)) continue;
        // A band that touches the one above joins it: fewer, larger rectangles.
        FrameRect* above = rects_.empty() ? nullptr : &rects_.back();
        // Bands join only if their changed lines meet: {10, 0, 20, 16} and {100, 16, 5, 4} become
        // {10, 0, 95, 20}, unchanged pixels included.
        if (above && above->y + above->h == r.y) {
            const int x0 = std::min(above->x, r.x), x1 = std::max(above->x + above->w, r.x + r.w);
            *above = {x0, above->y, x1 - x0, r.y + r.h - above->y};
        } else {
            rects_.push_back(r);
        }
    }
    return rects_;
}
