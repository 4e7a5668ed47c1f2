#pragma once
// What replays cost each address, in wall time and machine time: a bucket of each per address
// that empties as its replays run and fills again at a steady rate. An address whose bucket is
// empty waits (429) however few requests it sends, so that expensive recordings cannot hold
// the replay slots; what it has spent also orders the queue for the slots.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

struct CostRates {
    double wall_seconds = 0;        // a bucket of wall time per address; 0: no limit
    double wall_per_minute = 0;     // and what comes back each minute
    double machine_seconds = 0;     // a bucket of machine time per address
    double machine_per_minute = 0;  // and what comes back each minute
};

class CostBudget {
  public:
    using Clock = std::chrono::steady_clock;
    explicit CostBudget(const CostRates& rates) : rates_(rates) {}

    // True when `address` may replay a recording of `machine_seconds` now (its machine time
    // is then taken); else the seconds until it may in `retry_seconds`.
    bool admit(const std::string& address, double machine_seconds, int& retry_seconds,
               Clock::time_point now = Clock::now());
    // The wall time a replay took, taken from the address's bucket afterwards.
    void charge_wall(const std::string& address, double wall_seconds,
                     Clock::time_point now = Clock::now());
    // The larger share of either bucket the address has spent: 0 for a new address.
    double spent(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Debt {
        double wall = 0, machine = 0;
        Clock::time_point at;
    };
    Debt& debt_of(const std::string& address, Clock::time_point now);
    void forget_paid(Clock::time_point now);

    CostRates rates_;
    std::mutex lock_;
    std::unordered_map<std::string, Debt> debts_;
};
