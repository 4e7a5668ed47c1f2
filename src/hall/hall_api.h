#pragma once
// The hall's HTTP interface: submissions, boards, replays, the hall page and the web page.
#include <httplib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hall/hall_store.h"
#include "hall/replay_verify.h"

constexpr size_t MAX_RECORDING_BYTES = 256 * 1024;

struct HallConfig {
    std::vector<std::filesystem::path> data_dirs;  // where the game's data files are
    std::filesystem::path site;                    // the web page's files; empty: none
    std::string allowed_origin;                    // the page's origin for CORS; empty: none
    double submissions_per_minute = 30;            // per address; 0: no limit
    double submission_burst = 10;
    bool forwarded_for = false;    // behind a proxy: the client's address is X-Forwarded-For's last
    unsigned replays_at_once = 4;  // each holds a machine, a game and its scratch directory
    ReplayBudget budget;
};

// Installs the routes; `store` and `config` outlive the server.
void hall_routes(httplib::Server& server, HallStore& store, const HallConfig& config);
