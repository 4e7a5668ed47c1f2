/*
 * Answers the machine's waits at once instead of sleeping, so time jumps from one stop to the
 * next. Each wait is cut short at the next screenshot or at a close that a signal asked for. One
 * index walks the sorted shots, and both the waits and the end of the run take from it.
 */
#include "frontend/headless/headless_host.h"

#include <algorithm>
#include <limits>

#include "frontend/common/close_signal.h"
#include "frontend/common/lock_wait.h"
#include "frontend/common/png_writer.h"
#include "machine/machine.h"

HeadlessHost::HeadlessHost(std::vector<Shot> shots, HeadlessSound* sound)
    : shots_(std::move(shots)), sound_(sound) {
    // next_ only moves forward, so the shots must be in time order; those with equal times keep
    // the order given.
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const Shot& a, const Shot& b) { return a.t < b.t; });
}

int64_t HeadlessHost::wait_until(Machine& m, int64_t until) {
    // everything drawn at a shot's time is on the frame: take it once time is about to move on
    take_due_shots(m, m.now());
    if (close_signal_take()) until = std::min(until, enter_close(m));
    // With a shot at 300 and a wait until 1000 this returns 300; the next wait, begun at 300,
    // writes the shot and can go on to 1000.
    if (next_ < shots_.size() && shots_[next_].t < until) return shots_[next_].t;
    return until;
}

void HeadlessHost::on_retrace(Machine& m) {
    if (sound_)
        sound_->take(m);
    else
        m.beep_log_consume(m.beep_log().size());
}

bool HeadlessHost::on_lock_wait(Machine& m, const std::filesystem::path& file, bool first) {
    if (first) lock_wait_tell(file);
    // a signal meanwhile gives the wait up, and the run ends as the close it is
    if (!close_signal_take()) return true;
    enter_close(m);
    return false;
}

int64_t HeadlessHost::enter_close(Machine& m) {
    const HostKey close{HostKeyKind::CLOSE};
    const int64_t at = m.enter_key(m.now(), close);
    closes_.push_back({at, close});
    return at;
}

void HeadlessHost::finish(Machine& m) {
    take_due_shots(m, std::numeric_limits<int64_t>::max());
}

void HeadlessHost::take_due_shots(Machine& m, int64_t upto) {
    // The index moves on even when a write fails, so a shot is tried once and its message kept
    // once.
    for (; next_ < shots_.size() && shots_[next_].t <= upto; ++next_) {
        std::string error;
        if (!write_frame_png(m, shots_[next_].file, error)) errors_.push_back(error);
    }
}

bool write_frame_png(const Machine& m, const std::filesystem::path& file, std::string& error) {
    std::vector<uint32_t> frame(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT);
    m.compose(frame.data());
    return png_write(file, frame.data(), FRAME_WIDTH, FRAME_HEIGHT, error);
}
