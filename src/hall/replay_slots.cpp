/*
 * Counts free slots and queues waiters, each with its own condition variable, so a release wakes
 * exactly the one it chose.
 */
#include "hall/replay_slots.h"

#include <algorithm>

bool ReplaySlots::acquire_for(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> held(lock_);
    if (free_ > 0 && queue_.empty()) {
        --free_;
        return true;
    }
    Waiter me;
    queue_.push_back(&me);
    // The predicate is checked once more at the timeout, so a late grant still counts. On failure
    // `me` is still queued and must leave before its stack frame goes.
    if (me.wake.wait_for(held, wait, [&] { return me.granted; })) return true;
    queue_.erase(std::find(queue_.begin(), queue_.end(), &me));
    return false;
}

void ReplaySlots::release() {
    std::lock_guard<std::mutex> held(lock_);
    if (queue_.empty()) {
        ++free_;
        return;
    }
    Waiter* first = queue_.front();
    queue_.pop_front();
    // free_ stays unchanged, as the slot passes directly to the waiter.
    first->granted = true;
    first->wake.notify_one();
}

size_t ReplaySlots::waiting() const {
    std::lock_guard<std::mutex> held(lock_);
    return queue_.size();
}
