/*
 * Hands out slots under one mutex; release passes its slot straight to a waiter by marking it
 * granted, so free_ rises only when nobody waits.
 */
#include "hall/replay_slots.h"

#include <algorithm>

bool ReplaySlots::acquire_for(std::chrono::milliseconds wait, double spent) {
    std::unique_lock<std::mutex> held(lock_);
    if (free_ > 0 && queue_.empty()) {
        --free_;
        return true;
    }
    Waiter me;
    me.spent = spent;
    queue_.push_back(&me);
    // A grant that comes just as the time runs out still counts, because the predicate is checked
    // once more.
    if (me.wake.wait_for(held, wait, [&] { return me.granted; })) return true;
    // The queue points at this stack frame, so the entry must go before returning.
    queue_.erase(std::find(queue_.begin(), queue_.end(), &me));
    return false;
}

void ReplaySlots::release() {
    std::lock_guard<std::mutex> held(lock_);
    if (queue_.empty()) {
        ++free_;
        return;
    }
    // the queue is in arrival order: min_element keeps the first of equals
    const auto next =
        std::min_element(queue_.begin(), queue_.end(),
                         [](const Waiter* a, const Waiter* b) { return a->spent < b->spent; });
    Waiter* first = *next;
    queue_.erase(next);
    first->granted = true;
    first->wake.notify_one();
}

size_t ReplaySlots::waiting() const {
    std::lock_guard<std::mutex> held(lock_);
    return queue_.size();
}
