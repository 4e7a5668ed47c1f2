#pragma once
// How a run ends, as the program's exit code: one list for every frontend and the hall's server.
#include "machine/machine.h"

enum class RunExit : int {
    DONE = 0,         // --help, --version, --print-config answered; the server stopped
    ENDED = 1,        // the game's own way out; the server could not open its store or port
    REFUSED = 2,      // a command line, key script, recording, game directory or dump refused
    SAVE_FAILED = 3,  // a save of the game did not reach the disk
    TIME_LIMIT = TIME_LIMIT_EXIT,  // machine time reached --run-for
};

constexpr int exit_code(RunExit e) {
    return static_cast<int>(e);
}
