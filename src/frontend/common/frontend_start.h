#pragma once
// The start-up every program shares: options, settings, game directory, then the frontend the
// options ask for among those the build has.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frontend/common/options.h"
#include "frontend/common/settings.h"
#include "machine/machine.h"
#include "run/run_config.h"

// One way to run the program. Each frontend's folder describes its own.
struct Frontend {
    const char* name;  // as --frontend names it; without a name the first player_run one runs
    // Takes the player's settings file and game directory; otherwise a run is independent of
    // them (and of the host's clock and locale), so that it gives the same on every account.
    bool player_run;
    // The key and button names its bindings take; null when it takes no bindings.
    std::function<BindingCheck()> binding_check;
    // Where it keeps its own state between runs (Options::window_state); null for none.
    std::function<std::filesystem::path()> state_path;
    std::function<int(const Options&, const MachineConfig&, const std::function<void()>&)> run;
    // Tells the player of an error that stops the start ("cannot ..."); null: stderr alone.
    std::function<void(const std::string&)> report;
};

// What a run the command line leaves open starts from: the fixed defaults of a headless run, or
// the host's clock, today's UTC date (for the day's challenge) and locale.
RunDefaults fixed_run_defaults();
RunDefaults host_run_defaults();

int frontend_start(int argc, char** argv, const std::vector<Frontend>& frontends,
                   const std::function<void()>& program);
