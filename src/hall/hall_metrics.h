#pragma once
// What the hall counts for its operators, written as Prometheus text at /metrics.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

class HallMetrics {
  public:
    void accepted() { ++accepted_; }
    void refused(const std::string& reason);
    // A replay's wall time and the time its submission waited for a slot.
    void replayed(double replay_seconds, double waited_seconds);
    std::string prometheus_text() const;

  private:
    std::atomic<uint64_t> accepted_{0};
    mutable std::mutex lock_;
    std::map<std::string, uint64_t> refused_;
    uint64_t replays_ = 0;
    double replay_seconds_ = 0, wait_seconds_ = 0;
};
