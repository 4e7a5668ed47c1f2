#pragma once
// vorn-hall's command line.
#include <chrono>
#include <string>

#include "hall/hall_api.h"

struct HallOptions {
    bool help = false;
    std::string db = "hall.sqlite";  // a SQLite file, or postgresql://...
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port (printed at the start)
    size_t threads = 64;
    std::chrono::milliseconds deadline{10000};  // for a request's headers, then for its body
    std::string daily_secret_file;              // empty: the credential, else the database's
    HallConfig config;
};

bool hall_options_parse(int argc, char** argv, HallOptions& options, std::string& error);
std::string hall_options_help();
