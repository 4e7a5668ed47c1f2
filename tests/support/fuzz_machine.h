/*
 * Builds a single Machine over a scratch directory on first use and hands the same one to later
 * callers, so state left by one input carries over to the next.
 */
#pragma once
// One machine for a whole fuzz run, on a scratch game directory.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "machine/machine.h"
#include "support/scratch_dir.h"

struct FuzzMachine {
    ScratchDir dir;
    MachineConfig config;
    Machine* machine;
    FuzzMachine() {
        config.game_dir = dir.path();
        machine = new Machine(config);
        machine_bind(machine);
    }
    void write(const std::string& name, const uint8_t* data, size_t size) {
        std::ofstream out(dir.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
};

inline FuzzMachine& fuzz_machine() {
    // Allocated and never deleted, so no destructor runs at exit while the machine is still bound.
    static FuzzMachine* fm = new FuzzMachine;
    return *fm;
}

// A trap ends the process at once, so a fuzzer sees a broken rule as a crash, with NDEBUG set too.
inline void check(bool ok) {
    if (!ok) __builtin_trap();
}
