// The game in a web page: the machine over the page's canvas, keyboard, speaker and storage.
#include <sys/stat.h>

#include "frontend/common/capped_read.h"
#include "frontend/common/hall_submission.h"
#include "frontend/common/recording.h"
#include "frontend/common/replay_dir.h"
#include "frontend/web/web_host.h"
#include "frontend/web/web_page.h"
#include "frontend/web/web_run.h"
#include "game/main_loop.h"
#include "machine/machine.h"
#include "run/run_exit.h"

namespace {

// A game whose line entered the table it started from can go to a hall: the page is given
// what would go.
void offer_submission(const RecordingStart& start, const std::vector<ScriptedKey>& keys) {
    std::string table, error;
    if (read_capped(score_file_path(WEB_GAME_DIR), RECORDED_TABLE_MAX_BYTES, table, error) !=
        CappedRead::READ)
        return;
    HallSubmission submission;
    if (hall_submission_of(start, keys, table, submission)) page_submission(submission);
}

}  // namespace

int main(int argc, char** argv) {
    // Emscripten starts with a umask of 0777, which would make new files unreadable to the game.
    umask(022);
    // The page's turn between loading the program and starting it: two shorter tasks in place of
    // one long one, which a phone's browser would spend unable to answer a tap.
    page_wait(0);
    WebRun run;
    std::string error;
    if (!web_run_of(argc, argv, run, error)) {
        page_failed(error);
        return exit_code(RunExit::REFUSED);
    }
    // Taken before the game may create or change its score file.
    std::string warning;
    const RecordingStart start = recording_start_of(run.config, warning);
    WebHost host(model_clock_hz(run.config.slow_clock), !run.watching);
    Machine m(run.config, &host);
    for (const ScriptedKey& k : run.replay) m.schedule_key(k.t, k.key);
    machine_bind(&m);
    const int code = machine_run(m, game_main);
    // The last lines and the closing banner come after the last retrace.
    host.finish(m);
    machine_bind(nullptr);
    if (!run.watching) offer_submission(start, host.entered());
    page_ended(code);
    return code;
}
