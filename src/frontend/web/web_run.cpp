#include "frontend/web/web_run.h"

#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "frontend/common/replay_dir.h"
#include "frontend/web/web_page.h"
#include "machine/replace_file.h"

namespace {

bool watch(const Options& options, WebRun& run, std::string& error) {
    Recording recording;
    if (!recording_read(options.keys, recording, error)) return false;
    // The page gives a replay a game directory of the data files alone.
    const RecordedTable& table = recording.start.table;
    if (table.state == RecordedTable::PRESENT &&
        !replace_file(score_file_path(WEB_GAME_DIR), table.bytes, error))
        return false;
    MachineConfig& c = run.config;
    c.start = recording.start.start;
    c.slow_clock = recording.start.slow_clock;
    c.fixed_pitch = recording.start.fixed_pitch;
    c.calendar_from_first_read = recording.start.daily;
    // A replay shows what was played, in the language it was played in.
    c.language = language_pick(recording.start.language, "");
    run.replay = std::move(recording.keys);
    run.watching = true;
    return true;
}

}  // namespace

bool web_run_of(int argc, const char* const* argv, WebRun& run, std::string& error) {
    Options options;
    if (!parse_options(argc, argv, options, error)) return false;
    MachineConfig& c = run.config;
    c.game_dir = WEB_GAME_DIR;
    c.start = host_local_time();
    c.language = language_pick(page_language_choice(), page_browser_language());
    if (options.replay) return watch(options, run, error);
    if (!options.daily) return true;
    // The hall names the day's start; the calendar shows it when the game first reads it.
    if (!options.time_given || !options.date_given) {
        error = "a daily run needs the day's --date and --time";
        return false;
    }
    c.start = options.start;
    c.calendar_from_first_read = true;
    return true;
}
