#pragma once
// The headless runner: free-running machine time, scripted keys, dumps at the end.
#include <functional>

#include "frontend/common/frontend_start.h"
#include "frontend/common/options.h"
#include "machine/machine.h"

// Runs the program to its end or to --run-for; returns its code, 124 at the time limit, or 2
// when the key script or a dump fails.
int headless_run(const Options& options, const MachineConfig& config,
                 const std::function<void()>& program);

// The headless runner as the start-up picks it: for --headless, with no bindings or state.
Frontend headless_frontend();
