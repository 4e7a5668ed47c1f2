#pragma once
// Replays at once. A freed slot goes straight to the waiter whose address has spent the least of
// its replay budget, the longest waiter among equals: a cheap run never waits behind an
// expensive address's queue, only for the first running replay to end (at most one wall budget).
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>

class ReplaySlots {
  public:
    explicit ReplaySlots(size_t slots) : free_(slots) {}

    // False when no slot came within `wait`; the waiter then leaves its place in the queue.
    // `spent`: the share of its budget the waiter's address has spent (0 to 1 and beyond).
    bool acquire_for(std::chrono::milliseconds wait, double spent = 0);
    void release();
    // Submissions waiting for a slot now.
    size_t waiting() const;

  private:
    struct Waiter {
        double spent = 0;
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
