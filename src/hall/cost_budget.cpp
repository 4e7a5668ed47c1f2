/*
 * Keeps a debt of wall time and one of machine time per address, lets both shrink steadily, and
 * decides from them whether another replay may start. admit books machine time before the replay,
 * charge_wall adds the wall time once it is known. Those two and spent take the mutex before they
 * call debt_of, which relies on it being held, as does forget_paid. A wall bucket of 0 or less
 * turns the accounting off.
 */
#include "hall/cost_budget.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t FORGET_ABOVE = 10000;  // addresses remembered before paid-up ones are dropped

double minutes(CostBudget::Clock::duration d) {
    return std::chrono::duration<double, std::ratio<60>>(d).count();
}
}  // namespace

CostBudget::Debt& CostBudget::debt_of(const std::string& address, Clock::time_point now) {
    // Sweeps before the lookup, so the reference returned cannot be to an erased entry.
    if (debts_.size() > FORGET_ABOVE) forget_paid(now);
    Debt& d = debts_.try_emplace(address, Debt{0, 0, now}).first->second;
    const double m = minutes(now - d.at);
    d.wall = std::max(0.0, d.wall - m * rates_.wall_per_minute);
    d.machine = std::max(0.0, d.machine - m * rates_.machine_per_minute);
    d.at = now;
    return d;
}

bool CostBudget::admit(const std::string& address, double machine_seconds, int& retry_seconds,
                       Clock::time_point now) {
    if (rates_.wall_seconds <= 0) return true;
    std::lock_guard<std::mutex> hold(lock_);
    Debt& d = debt_of(address, now);
    const double wall_over = d.wall - rates_.wall_seconds;
    const double machine_over = d.machine + machine_seconds - rates_.machine_seconds;
    // Wall debt need only be below its bucket, as the coming replay's wall time is unknown;
    // machine time must fit whole.
    if (wall_over < 0 && machine_over <= 0) {
        d.machine += machine_seconds;
        return true;
    }
    // The slower of the two decides: 15 s over at 30 s a minute is half a minute, so 30 s.
    const double wait_minutes = std::max(std::max(0.0, wall_over) / rates_.wall_per_minute,
                                         std::max(0.0, machine_over) / rates_.machine_per_minute);
    retry_seconds = std::max(1, static_cast<int>(std::ceil(wait_minutes * 60)));
    return false;
}

void CostBudget::charge_wall(const std::string& address, double wall_seconds,
                             Clock::time_point now) {
    if (rates_.wall_seconds <= 0) return;
    std::lock_guard<std::mutex> hold(lock_);
    debt_of(address, now).wall += wall_seconds;
}

double CostBudget::spent(const std::string& address, Clock::time_point now) {
    if (rates_.wall_seconds <= 0) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    const Debt& d = debt_of(address, now);
    return std::max(d.wall / rates_.wall_seconds, d.machine / rates_.machine_seconds);
}

void CostBudget::forget_paid(Clock::time_point now) {
    for (auto it = debts_.begin(); it != debts_.end();) {
        const double m = minutes(now - it->second.at);
        if (it->second.wall <= m * rates_.wall_per_minute &&
            it->second.machine <= m * rates_.machine_per_minute)
            it = debts_.erase(it);
        else
            ++it;
    }
}
