#pragma once
// The window frontend: the machine on an SDL window, speaker and keyboard, paced to wall time.
#include <functional>

#include "frontend/common/frontend_start.h"
#include "frontend/common/options.h"
#include "machine/machine.h"

// Runs the program in a window until it exits; returns its return code (or 2 when the window
// cannot be opened or the key script read, with a message on stderr).
int sdl_run(const Options& options, const MachineConfig& config,
            const std::function<void()>& program);

// The window as the start-up picks it: for runs without --headless, with SDL's key names and the
// window's kept place.
Frontend sdl_frontend();
