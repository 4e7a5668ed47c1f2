#pragma once
// A free-running host that keeps what the player saw: the shown graphics page at every vertical
// retrace, and composed frames at chosen machine times.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine/machine.h"

using Page = std::vector<uint8_t>;  // 640 x 400 colour numbers
using Frame = std::vector<uint32_t>;

Page shown_page(const Machine& m);

class FrameRecorder : public Host {
  public:
    explicit FrameRecorder(std::vector<int64_t> frame_times = {}, bool keep_pages = false)
        : frame_times_(std::move(frame_times)), keep_pages_(keep_pages) {}

    int64_t wait_until(Machine& m, int64_t until) override;
    void on_retrace(Machine& m) override;

    const std::vector<Page>& pages() const { return pages_; }
    const Frame& frame_at(int64_t t) const { return frames_.at(t); }
    // The text screen as it was at a frame time.
    const std::string& text_at(int64_t t) const { return texts_.at(t); }

  private:
    std::vector<int64_t> frame_times_;
    bool keep_pages_;
    std::vector<Page> pages_;
    std::map<int64_t, Frame> frames_;
    std::map<int64_t, std::string> texts_;
};
