/*
 * Keeps a token bucket for each address and refills it by the time elapsed when that address next
 * asks, so no timer is needed.
 */
#include "hall/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t FORGET_ABOVE = 10000;  // addresses remembered before full buckets are dropped
}

bool RateLimit::take(const std::string& address, int& retry_seconds) {
    if (per_second_ <= 0) return true;
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> hold(lock_);
    if (buckets_.size() > FORGET_ABOVE) forget_full(now);
    // A new address starts with a full bucket; a known one keeps its own.
    Bucket& b = buckets_.try_emplace(address, Bucket{burst_, now}).first->second;
    const double elapsed = std::chrono::duration<double>(now - b.at).count();
    b.tokens = std::min(burst_, b.tokens + elapsed * per_second_);
    b.at = now;
    if (b.tokens >= 1) {
        b.tokens -= 1;
        return true;
    }
    // At 30 per minute, 0.5 tokens a second, a bucket holding 0.25 needs 1.5 seconds, rounded up
    // to 2.
    retry_seconds = static_cast<int>(std::ceil((1 - b.tokens) / per_second_));
    return false;
}

// A full bucket acts just like an unknown address, so dropping it changes no answer.
void RateLimit::forget_full(std::chrono::steady_clock::time_point now) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double elapsed = std::chrono::duration<double>(now - it->second.at).count();
        if (it->second.tokens + elapsed * per_second_ >= burst_)
            it = buckets_.erase(it);
        else
            ++it;
    }
}
