#include "run/failed_saves.h"

#include <algorithm>

int failed_save_exit(const Machine& m, int code) {
    return m.failed_saves().empty() ? code : exit_code(RunExit::SAVE_FAILED);
}

std::vector<std::string> FailedSaveNotice::take(const Machine& m) {
    const std::vector<std::string>& all = m.failed_saves();
    // A machine put back to an earlier moment may hold fewer than were told.
    told_ = std::min(told_, all.size());
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(told_), all.end());
    told_ = all.size();
    return fresh;
}
