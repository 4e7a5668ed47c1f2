/*
 * Copies the shown page at a retrace if asked to, and the composed frame and text once for each
 * requested time that the clock stops on exactly.
 */
#include "frame_recorder.h"

#include <algorithm>

Page shown_page(const Machine& m) {
    Page page(640 * 400);
    int shown = m.gfx_display_page();
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 640; ++x) page[y * 640 + x] = m.gfx_pixel(shown, x, y);
    return page;
}

int64_t FrameRecorder::wait_until(Machine& m, int64_t until) {
    for (int64_t t : frame_times_) {
        if (t == m.now() && !frames_.count(t)) {
            Frame frame(640 * 400);
            m.compose(frame.data());
            frames_[t] = std::move(frame);
            texts_[t] = m.text_dump();
        }
        // A later frame time caps the wait, so a longer sleep does not step over it.
        if (t > m.now()) until = std::min(until, t);
    }
    return until;
}

void FrameRecorder::on_retrace(Machine& m) {
    if (keep_pages_) pages_.push_back(shown_page(m));
}
