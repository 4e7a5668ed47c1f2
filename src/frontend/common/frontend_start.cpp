#include "frontend/common/frontend_start.h"

#include <csignal>
#include <cstdio>
#include <string>

#include "frontend/common/daily.h"
#include "frontend/common/game_dir.h"
#include "frontend/common/hall_client.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/common/options.h"
#include "frontend/common/recording_start.h"
#include "frontend/common/replay_dir.h"
#include "frontend/common/settings.h"
#include "machine/machine.h"
#include "run/run_config.h"
#include "run/run_exit.h"
#include "texts/language_table.h"

namespace {

// Headless runs start at the fixed defaults, in the original's language unless told otherwise,
// so that tests and replays give what they gave; a window at the host's clock and locale.
// A player's daily with a hall asks the hall for the day's start, which only the hall knows.
RecordingStart start_of(const Options& options, const Frontend& frontend) {
    RecordingStart start =
        run_start_of(options, frontend.player_run ? host_run_defaults() : fixed_run_defaults());
    std::string message;
    if (options.daily && !options.time_given && frontend.player_run && !options.hall_url.empty() &&
        !hall_daily_start(options.hall_url, start.start, message))
        std::fprintf(stderr, "vorn: %s\n", message.c_str());
    return start;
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
        if (options.frontend.empty() ? f.player_run : options.frontend == f.name) return &f;
    }
    return nullptr;
}

std::string frontend_names(const std::vector<Frontend>& frontends) {
    std::string names;
    for (const Frontend& f : frontends) names += (names.empty() ? "" : ", ") + std::string(f.name);
    return names;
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

RunDefaults fixed_run_defaults() {
    return {DateTime{}, DateTime{}, ORIGINAL_LANGUAGE, host_locale_tag()};
}

RunDefaults host_run_defaults() {
    const std::string tag = host_locale_tag();
    return {host_local_time(), utc_today(), language_pick("", tag), tag};
}

int frontend_start(int argc, char** argv, const std::vector<Frontend>& frontends,
                   const std::function<void()>& program) {
    // A write beyond the file-size limit then fails with EFBIG, as on a full disk, and the
    // file being replaced stays as it was, instead of the run dying in the middle.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error, binding_check(frontends))) {
        std::fprintf(stderr, "vorn: %s\nTry 'vorn --help'.\n", error.c_str());
        return exit_code(RunExit::REFUSED);
    }
    if (options.help) {
        std::fputs(options_help().c_str(), stdout);
        return exit_code(RunExit::DONE);
    }
    if (options.version) {
        std::puts("vorn " VORN_VERSION);
        return exit_code(RunExit::DONE);
    }
    const Frontend* frontend = frontend_for(options, frontends);
    // --print-config answers on stdout, so its errors go there alone.
    const Frontend* reporting = options.print_config ? nullptr : frontend;
    const bool player_run = frontend != nullptr ? frontend->player_run : !options.headless;
    if ((player_run || options.print_config) &&
        !load_settings(options, binding_check(frontends), reporting))
        return exit_code(RunExit::REFUSED);
    std::string replay_error;
    if (options.replay && !recording_start_load(options.keys, options, replay_error)) {
        std::fprintf(stderr, "vorn: %s\n", replay_error.c_str());
        return exit_code(RunExit::REFUSED);
    }
    if (options.print_config) {
        std::fputs(settings_text(options).c_str(), stdout);
        return exit_code(RunExit::DONE);
    }
    if (frontend == nullptr && options.frontend.empty()) {
        std::fputs("vorn: this build has no window; run it with --headless\n", stderr);
        return exit_code(RunExit::REFUSED);
    }
    if (frontend == nullptr) {
        std::fprintf(stderr, "vorn: this build has no frontend '%s'; it has %s\n",
                     options.frontend.c_str(), frontend_names(frontends).c_str());
        return exit_code(RunExit::REFUSED);
    }
    if (frontend->player_run && !prepare_game_dir(options, frontend))
        return exit_code(RunExit::REFUSED);
    if (!check_game_dir(options)) return exit_code(RunExit::REFUSED);
    ReplayDir scratch;
    if (!prepare_replay_dir(options, scratch)) return exit_code(RunExit::REFUSED);
    if (frontend->state_path) options.window_state = frontend->state_path();
    return frontend->run(options, run_config(start_of(options, *frontend), options.dir), program);
}
