/*
 * Runs the program with no window: the key script is loaded and scheduled up front, the machine
 * runs to its end or its time limit, and the results are written afterwards. Once the run has
 * begun, failures to write are gathered in one list instead of stopping the rest, so that each is
 * printed. That list also decides the exit code at the end. The host supplies late shots and a
 * close by signal, which the recording needs beside the script's keys.
 */
#include "frontend/headless/headless_frontend.h"

#include <cstdio>
#include <fstream>

#include "frontend/common/capped_read.h"
#include "frontend/common/close_signal.h"
#include "frontend/common/key_script.h"
#include "frontend/common/recording.h"
#include "frontend/common/replay_dir.h"
#include "frontend/headless/headless_host.h"
#include "run/failed_saves.h"

namespace {

bool write_text(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, so that a failure to flush the last buffered bytes shows in the
    // stream's state too.
    out.close();
    if (!out) error = "cannot write " + file.string();
    return static_cast<bool>(out);
}

// Copies the game's score file as it stands after the run. A missing one is an error here, since a
// dump was asked for; the read is capped, so an oversized file is not loaded whole.
bool write_score(const Machine& m, const std::filesystem::path& file, std::string& error) {
    std::string table;
    const std::filesystem::path from = score_file_path(m.config().game_dir);
    switch (read_capped(from, RECORDED_TABLE_MAX_BYTES, table, error)) {
        case CappedRead::MISSING:
            error = "no score file to write to " + file.string();
            return false;
        case CappedRead::FAILED:
            return false;
        case CappedRead::READ:
            break;
    }
    return write_text(file, table, error);
}

// The script's keys up to the run's end (a script may go on past it), and a close a signal
// entered.
std::vector<ScriptedKey> keys_taken(const std::vector<ScriptedKey>& script,
                                    const std::vector<ScriptedKey>& closes, int64_t end) {
    std::vector<ScriptedKey> taken;
    for (const ScriptedKey& k : script) {
        // The end itself counts: with a run ended at 500, a key at 500 is kept and one at 501 is
        // left out.
        if (k.t <= end) taken.push_back(k);
    }
    taken.insert(taken.end(), closes.begin(), closes.end());
    return taken;
}

// The end-of-run dumps; every failure is reported, none stops the others.
std::vector<std::string> write_dumps(Machine& m, const Options& options) {
    std::vector<std::string> errors;
    std::string error;
    if (!options.dump_text.empty() && !write_text(options.dump_text, m.text_dump(), error)) {
        errors.push_back(error);
    }
    if (!options.png.empty() && !write_frame_png(m, options.png, error)) errors.push_back(error);
    if (!options.dump_score.empty() && !write_score(m, options.dump_score, error))
        errors.push_back(error);
    return errors;
}
}  // namespace

int headless_run(const Options& options, const MachineConfig& config,
                 const std::function<void()>& program) {
    std::vector<ScriptedKey> keys;
    std::string error;
    // A bad script ends the run before a machine exists, so no dump or recording is written.
    if (!options.keys.empty() && !load_key_script(options.keys, keys, error)) {
        std::fprintf(stderr, "vorn: %s\n", error.c_str());
        return exit_code(RunExit::REFUSED);
    }
    std::string warning;
    // Taken before the machine runs, as the recording needs the start and not what the run leaves
    // behind. Its warning matters only when a recording is asked for.
    const RecordingStart start = recording_start_of(config, warning);
    if (!options.record.empty() && !warning.empty())
        std::fprintf(stderr, "vorn: warning: %s\n", warning.c_str());
    HeadlessSound sound;
    std::vector<std::string> errors;
    // A sound file that cannot be opened does not stop the run; the error waits in the list and
    // sets the exit code later.
    if (!sound.open(options.wav, model_clock_hz(config.slow_clock), error)) errors.push_back(error);
    // The sound and the host are declared before the machine that points to them, so they are
    // destroyed after it.
    HeadlessHost host(options.shots, &sound);
    Machine m(config, &host);
    for (const ScriptedKey& k : keys) m.schedule_key(k.t, k.key);
    // A negative value means no limit; 0 is a limit like any other.
    if (options.run_for >= 0) m.set_time_limit(options.run_for);
    close_signal_install();
    machine_bind(&m);
    int code = machine_run(m, program);
    // This may write the remaining shots and add messages, so it must come before the host's
    // errors are read.
    host.finish(m);
    for (const std::string& e : host.errors()) errors.push_back(e);
    for (const std::string& e : write_dumps(m, options)) errors.push_back(e);
    if (!sound.finish(m, error)) errors.push_back(error);
    // the recording the window would have written for the keys the run took
    if (!options.record.empty() &&
        !recording_write(options.record, start, keys_taken(keys, host.closes(), m.now()), error))
        errors.push_back(error);
    for (const std::string& e : m.failed_saves()) std::fprintf(stderr, "vorn: %s\n", e.c_str());
    for (const std::string& e : errors) std::fprintf(stderr, "vorn: %s\n", e.c_str());
    // The failed saves settle the code first, then the gathered errors override it: a run stopped
    // at its time limit (124) with an unwritable PNG ends with 2.
    code = failed_save_exit(m, code);
    // a dump that did not get written must not pass for a good run
    if (!errors.empty()) code = exit_code(RunExit::REFUSED);
    return code;
}

Frontend headless_frontend() {
    return {HEADLESS_FRONTEND, false, nullptr, nullptr, headless_run, nullptr};
}
