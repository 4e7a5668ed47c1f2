#pragma once
// A machine on a scratch game directory, and a way to run a piece of program on it.
#include <functional>
#include <memory>

#include "machine/machine.h"
#include "support/scratch_dir.h"

class MachineTest {
  public:
    explicit MachineTest(MachineConfig config = {}, Host* host = nullptr) {
        config.game_dir = dir.path();
        machine = std::make_unique<Machine>(config, host);
        machine_bind(machine.get());
    }
    int run(const std::function<void()>& program) { return machine_run(*machine, program); }
    Machine& m() { return *machine; }

    ScratchDir dir;
    std::unique_ptr<Machine> machine;
};

constexpr int64_t MS = 1'000'000;
