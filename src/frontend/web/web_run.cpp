#include "frontend/web/web_run.h"

#include "frontend/common/daily.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/local_time.h"
#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "frontend/common/replay_dir.h"
#include "frontend/web/web_page.h"
#include "machine/replace_file.h"
#include "run/run_config.h"

namespace {

bool watch(const Options& options, WebRun& run, std::string& error) {
    Recording recording;
    if (!recording_read(options.keys, recording, error)) return false;
    // The page gives a replay a game directory of the data files alone.
    const RecordedTable& table = recording.start.table;
    if (table.state == RecordedTable::PRESENT &&
        !replace_file(score_file_path(WEB_GAME_DIR), table.bytes, error))
        return false;
    // A replay shows what was played, in the language it was played in.
    run.config = run_config(recording.start, WEB_GAME_DIR);
    run.replay = std::move(recording.keys);
    run.watching = true;
    return true;
}

}  // namespace

bool web_run_of(int argc, const char* const* argv, WebRun& run, std::string& error) {
    Options options;
    if (!parse_options(argc, argv, options, error)) return false;
    if (options.replay) return watch(options, run, error);
    // The hall names the day's start; the calendar shows it when the game first reads it.
    if (options.daily && (!options.time_given || !options.date_given)) {
        error = "a daily run needs the day's --date and --time";
        return false;
    }
    const std::string browser = page_browser_language();
    const RunDefaults page{host_local_time(), utc_today(),
                           language_pick(page_language_choice(), browser), browser};
    run.config = run_config(run_start_of(options, page), WEB_GAME_DIR);
    return true;
}
