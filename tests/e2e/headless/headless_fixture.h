#pragma once
// Runs the probe program headless in a scratch directory and reads what it left there.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"

class HeadlessRun {
  public:
    // Writes the key script as keys.txt; runs the probe with --headless and args.
    RunResult probe(const std::string& script, std::vector<std::string> args) {
        write("keys.txt", script);
        args.insert(args.begin(), {"--headless", "--keys", "keys.txt"});
        return run_program(PROBE_BINARY, args, dir.path());
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return file_bytes(dir.path() / name); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(dir.path() / name);
    }
    // Line n (1-based) of a text dump.
    std::string line(const std::string& name, int n) const {
        std::istringstream in(read(name));
        std::string l;
        for (int i = 0; i < n && std::getline(in, l); ++i) {
        }
        return l;
    }

    ScratchDir dir;
};
