#pragma once
// Replays at once, handed out first come, first served: a freed slot goes straight to the
// longest waiter, so that no submission waits behind ones that came after it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

class ReplaySlots {
  public:
    explicit ReplaySlots(size_t slots) : free_(slots) {}

    // False when no slot came within `wait`; the waiter then leaves its place in the queue.
    bool acquire_for(std::chrono::milliseconds wait);
    void release();
    // Submissions waiting for a slot now.
    size_t waiting() const;

  private:
    struct Waiter {
        std::condition_variable wake;
        bool granted = false;
    };

    mutable std::mutex lock_;
    size_t free_;
    std::deque<Waiter*> queue_;
};

// A slot held for one scope.
class ReplaySlot {
  public:
    explicit ReplaySlot(ReplaySlots& slots) : slots_(slots) {}
    ~ReplaySlot() { slots_.release(); }
    ReplaySlot(const ReplaySlot&) = delete;
    ReplaySlot& operator=(const ReplaySlot&) = delete;

  private:
    ReplaySlots& slots_;
};
