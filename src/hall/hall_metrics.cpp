/*
 * Gathers counts and times from the threads that handle submissions and writes them out as running
 * totals. Accepted runs are a lone atomic, counted without the lock; the refusals and the replay
 * figures share one mutex. The totals start at zero with each new object.
 */
#include "hall/hall_metrics.h"

#include <sstream>

void HallMetrics::refused(const std::string& reason) {
    std::lock_guard<std::mutex> hold(lock_);
    ++refused_[reason];
}

void HallMetrics::replayed(double replay_seconds, double waited_seconds) {
    std::lock_guard<std::mutex> hold(lock_);
    // The count and both sums change under one hold, so a reader can divide them: 4 replays and 6
    // seconds make 1.5 seconds a replay.
    ++replays_;
    replay_seconds_ += replay_seconds;
    wait_seconds_ += waited_seconds;
}

std::string HallMetrics::prometheus_text() const {
    std::lock_guard<std::mutex> hold(lock_);
    std::ostringstream out;
    out << "# HELP vorn_hall_runs_accepted_total Runs replayed, found sound and stored.\n"
           "# TYPE vorn_hall_runs_accepted_total counter\n"
        << "vorn_hall_runs_accepted_total " << accepted_.load() << "\n"
        << "# HELP vorn_hall_runs_refused_total Submissions refused, by the hall's reason.\n"
           "# TYPE vorn_hall_runs_refused_total counter\n";
    // A reason has no line until its first refusal puts it in the map.
    for (const auto& [reason, count] : refused_)
        out << "vorn_hall_runs_refused_total{reason=\"" << reason << "\"} " << count << "\n";
    out << "# HELP vorn_hall_replays_total Replays run.\n"
           "# TYPE vorn_hall_replays_total counter\n"
        << "vorn_hall_replays_total " << replays_ << "\n"
        << "# HELP vorn_hall_replay_seconds_total Wall time spent replaying.\n"
           "# TYPE vorn_hall_replay_seconds_total counter\n"
        << "vorn_hall_replay_seconds_total " << replay_seconds_ << "\n"
        << "# HELP vorn_hall_slot_wait_seconds_total Time submissions waited for a replay slot.\n"
           "# TYPE vorn_hall_slot_wait_seconds_total counter\n"
        << "vorn_hall_slot_wait_seconds_total " << wait_seconds_ << "\n";
    return out.str();
}
