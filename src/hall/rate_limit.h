#pragma once
// Submissions per address: a bucket of `burst` that refills at `per_minute`.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
  public:
    RateLimit(double per_minute, double burst) : per_second_(per_minute / 60), burst_(burst) {}
    // True when the address may submit now (and takes its turn); `retry_seconds` else.
    bool take(const std::string& address, int& retry_seconds);

  private:
    struct Bucket {
        double tokens;
        std::chrono::steady_clock::time_point at;
    };
    void forget_full(std::chrono::steady_clock::time_point now);

    double per_second_, burst_;
    std::mutex lock_;
    std::unordered_map<std::string, Bucket> buckets_;
};
