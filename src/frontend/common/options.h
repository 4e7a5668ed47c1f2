#pragma once
// Command-line options of the program, shared by the frontends.
#include <string>
#include <vector>

struct Options {
    bool headless = false;
    std::vector<std::string> args;
};
