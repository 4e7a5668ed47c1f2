#pragma once
// The hall's HTTP interface: submissions, boards, replays, the hall page and the web page.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hall/hall_store.h"
#include "hall/http_server.h"
#include "hall/replay_verify.h"

constexpr size_t MAX_RECORDING_BYTES = 256 * 1024;

struct HallConfig {
    std::vector<std::filesystem::path> data_dirs;  // where the game's data files are
    std::filesystem::path site;                    // the web page's files; empty: none
    std::vector<std::string> origins;              // other origins whose pages may send runs (CORS)
    double submissions_per_minute = 30;            // per address; 0: no limit
    double submission_burst = 10;
    // Proxies whose X-Forwarded-For is believed: the client is its last entry not among them.
    std::vector<std::string> trusted_proxies;
    unsigned replays_at_once = 4;  // each holds a machine, a game and its scratch directory
    ReplayBudget budget;
    unsigned replay_share = 2;  // replays' budgets one address may spend at once; 0: no limit
    std::string daily_secret;   // what the days' courses come from
};

// The routes over `store`; `store` and `config` outlive them.
std::unique_ptr<HttpRoutes> hall_routes(HallStore& store, const HallConfig& config);
