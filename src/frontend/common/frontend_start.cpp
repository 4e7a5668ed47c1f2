#include "frontend/common/frontend_start.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "frontend/common/daily.h"
#include "frontend/common/game_dir.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/common/options.h"
#include "frontend/common/recording_start.h"
#include "frontend/common/replay_dir.h"
#include "frontend/common/settings.h"
#include "machine/machine.h"
#include "texts/language_table.h"

namespace {
constexpr int USAGE_EXIT = 2;

// The day's challenge: the date's challenge time (a recording's own time as it stands), shown
// when the game first reads the clock. A window takes today's UTC date.
void daily_config(const Options& options, MachineConfig& config) {
    if (!options.headless && !options.date_given) {
        const DateTime today = utc_today();
        config.start.year = today.year, config.start.month = today.month;
        config.start.day = today.day;
    }
    if (!options.time_given) {
        const DateTime d = daily_start(config.start.year, config.start.month, config.start.day);
        config.start.hour = d.hour, config.start.minute = d.minute, config.start.second = d.second;
    }
    config.calendar_from_first_read = true;
}

// Headless runs start at the fixed defaults; a window at the host's clock. --time and --date win.
MachineConfig machine_config(const Options& options) {
    MachineConfig config;
    config.game_dir = options.dir;
    config.slow_clock = options.slow_clock;
    config.fixed_pitch = options.fixed_pitch;
    // Headless runs stay in the original's language unless told otherwise, so that tests and
    // replays give what they gave.
    config.language = options.headless && options.language.empty()
                          ? ORIGINAL_LANGUAGE
                          : language_pick(options.language, host_locale_tag());
    const DateTime base = options.headless ? DateTime{} : host_local_time();
    config.start = base;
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
    if (options.daily) daily_config(options, config);
    return config;
}

// Settings name keys as the frontend that takes bindings names them, whichever runs now.
BindingCheck binding_check(const std::vector<Frontend>& frontends) {
    for (const Frontend& f : frontends) {
        if (f.binding_check) return f.binding_check();
    }
    return {};
}

const Frontend* frontend_for(const Options& options, const std::vector<Frontend>& frontends) {
    for (const Frontend& f : frontends) {
        if (f.headless == options.headless) return &f;
    }
    return nullptr;
}

void report(const Frontend* frontend, const std::string& message) {
    if (frontend != nullptr && frontend->report)
        frontend->report(message);
    else
        std::fprintf(stderr, "vorn: %s\n", message.c_str());
}

// A window run takes the player's settings; headless runs stay independent of them, so that
// a test or a replay gives the same result on every account.
bool load_settings(Options& options, const BindingCheck& check, const Frontend* frontend) {
    std::vector<std::string> warnings;
    std::string error;
    const bool ok = settings_load(settings_path(), check, options, warnings, error);
    for (const std::string& w : warnings) std::fprintf(stderr, "vorn: warning: %s\n", w.c_str());
    if (!ok) report(frontend, error);
    return ok;
}

// A window plays in the player's own game directory unless --dir names another, which is
// taken as it stands.
bool prepare_game_dir(Options& options, const Frontend* frontend) {
    if (options.given_option("--dir")) return true;
    options.dir = default_game_dir();
    std::string error;
    if (options.dir.empty()) {
        error = "no home directory for the game directory; name one with --dir";
    } else if (game_dir_seed(options.dir, installed_data_dirs(), error)) {
        return true;
    }
    report(frontend, error);
    return false;
}

// A recording that holds its score file replays over a scratch copy of it, with the game
// directory's data files (or the installed ones).
bool prepare_replay_dir(Options& options, ReplayDir& scratch) {
    if (options.replay_table.state == RecordedTable::UNRECORDED) return true;
    std::vector<std::filesystem::path> sources{options.dir};
    for (const auto& dir : installed_data_dirs()) sources.push_back(dir);
    std::string error;
    if (!scratch.make(sources, options.replay_table, error)) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        return false;
    }
    options.dir = scratch.path();
    return true;
}

// The game directory as the run will use it: an error when it is no directory; what it lacks is
// said once; what killed runs left behind is cleared away.
bool check_game_dir(const Options& options) {
    std::string error;
    if (!game_dir_check(options.dir, error)) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        return false;
    }
    game_dir_remove_stale(options.dir);
    const std::string problems = game_dir_problems(options.dir);
    if (!problems.empty()) std::fprintf(stderr, "vorn: %s\n", problems.c_str());
    return true;
}

}  // namespace

int frontend_start(int argc, char** argv, const std::vector<Frontend>& frontends,
                   const std::function<void()>& program) {
    // A write beyond the file-size limit then fails with EFBIG, as on a full disk, and the
    // file being replaced stays as it was, instead of the run dying in the middle.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error, binding_check(frontends))) {
        std::fprintf(stderr, "vorn: %s\nTry 'vorn --help'.\n", error.c_str());
        return USAGE_EXIT;
    }
    if (options.help) {
        std::fputs(options_help().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("vorn " VORN_VERSION);
        return 0;
    }
    const Frontend* frontend = frontend_for(options, frontends);
    // --print-config answers on stdout, so its errors go there alone.
    const Frontend* reporting = options.print_config ? nullptr : frontend;
    if ((!options.headless || options.print_config) &&
        !load_settings(options, binding_check(frontends), reporting))
        return USAGE_EXIT;
    std::string replay_error;
    if (options.replay && !recording_start_load(options.keys, options, replay_error)) {
        std::fprintf(stderr, "vorn: %s\n", replay_error.c_str());
        return USAGE_EXIT;
    }
    if (options.print_config) {
        std::fputs(settings_text(options).c_str(), stdout);
        return 0;
    }
    if (frontend == nullptr) {
        std::fputs("vorn: this build has no window; run it with --headless\n", stderr);
        return USAGE_EXIT;
    }
    if (!options.headless && !prepare_game_dir(options, frontend)) return USAGE_EXIT;
    if (!check_game_dir(options)) return USAGE_EXIT;
    ReplayDir scratch;
    if (!prepare_replay_dir(options, scratch)) return USAGE_EXIT;
    if (frontend->state_path) options.window_state = frontend->state_path();
    return frontend->run(options, machine_config(options), program);
}
