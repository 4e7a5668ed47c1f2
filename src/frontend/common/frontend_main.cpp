/*
 * Turns the command line into one run of the program and returns the process exit code. Parse
 * errors, help and version end it before a configuration is built; otherwise the options and the
 * chosen start time go to the headless or the window frontend, together with the program to run.
 */
#include "frontend/common/frontend_main.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "frontend/common/options.h"
#include "frontend/headless/headless_frontend.h"
#include "platform/machine.h"
#ifdef VORN_WITH_SDL
#include "frontend/sdl/sdl_frontend.h"
#endif

namespace {
constexpr int USAGE_EXIT = 2;

DateTime host_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // struct tm counts years from 1900 and months from 0. Its seconds can reach 60 in a leap
    // second, hence the cap at 59.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

// Headless runs start at the fixed defaults; a window at the host's clock. --time and --date win.
MachineConfig machine_config(const Options& options) {
    MachineConfig config;
    config.game_dir = options.dir;
    config.slow_clock = options.slow_clock;
    config.fixed_pitch = options.fixed_pitch;
    const DateTime base = options.headless ? DateTime{} : host_local_time();
    config.start = base;
    // Date and time are replaced separately: a window started with --date alone keeps the host's
    // time of day.
    if (options.date_given) {
        config.start.year = options.start.year;
        config.start.month = options.start.month;
        config.start.day = options.start.day;
    }
    if (options.time_given) {
        config.start.hour = options.start.hour;
        config.start.minute = options.start.minute;
        config.start.second = options.start.second;
    }
    return config;
}

// The build decides whether a window exists; without SDL the request ends like a usage error, with
// exit code 2.
int run_window(const Options& options, const MachineConfig& config,
               const std::function<void()>& program) {
#ifdef VORN_WITH_SDL
    return sdl_run(options, config, program);
#else
    (void)options, (void)config, (void)program;
    std::fputs("vorn: this build has no window; run it with --headless\n", stderr);
    return USAGE_EXIT;
#endif
}
}  // namespace

int frontend_main(int argc, char** argv, const std::function<void()>& program) {
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "vorn: %s\nTry 'vorn --help'.\n", error.c_str());
        return USAGE_EXIT;
    }
    // Help is tested first, so it wins when --version is given as well.
    if (options.help) {
        std::fputs(options_help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("vorn " VORN_VERSION);
        return 0;
    }
    const MachineConfig config = machine_config(options);
    if (options.headless) return headless_run(options, config, program);
    return run_window(options, config, program);
}
