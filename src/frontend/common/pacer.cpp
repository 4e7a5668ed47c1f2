#include "frontend/common/pacer.h"

#include <algorithm>

void Pacer::catch_up(int64_t wall_ns, int64_t machine_ns) {
    if (machine_at(wall_ns) - machine_ns > MAX_LAG_NS) offset_ = wall_ns - machine_ns;
}

int64_t Pacer::sleep_before(int64_t wall_ns, int64_t until) const {
    const int64_t ahead = until - machine_at(wall_ns);
    // Once asleep, sleep the whole way, so that the next LEAD_NS run without waking.
    return ahead > LEAD_NS ? ahead : 0;
}

int64_t Pacer::sleep_before_frame(int64_t wall_ns, int64_t until, int64_t frame,
                                  int64_t frame_ns) const {
    if (until < frame) {
        const int64_t ahead = until - machine_at(wall_ns);
        if (ahead <= frame_ns) return 0;
        // Nothing between two frames shows before the second: wake for both at once where that
        // wake still comes before `until` is due.
        return std::min(ahead, frame - FRAME_EARLY_NS - machine_at(wall_ns));
    }
    const int64_t sleep = sleep_before(wall_ns, until);
    return sleep > FRAME_EARLY_NS ? sleep - FRAME_EARLY_NS : 0;
}
