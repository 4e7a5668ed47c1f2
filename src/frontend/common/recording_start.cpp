/*
 * Carries the start of a recorded run into the options of its replay. The file loader reads the
 * text and passes it to the text overload, which parses it and passes the start to the overload
 * that copies the values. Options change only once the whole recording has parsed, so a failure
 * leaves them as they were.
 */
#include "frontend/common/recording_start.h"

#include "frontend/common/key_script.h"
#include "frontend/common/language_choice.h"

void recording_start_apply(const RecordingStart& start, Options& options) {
    if (!options.given_option("--time")) {
        options.start.hour = start.start.hour, options.start.minute = start.start.minute;
        options.start.second = start.start.second, options.time_given = true;
    }
    if (!options.given_option("--date")) {
        options.start.year = start.start.year, options.start.month = start.start.month;
        options.start.day = start.start.day, options.date_given = true;
    }
    // The models decide the run, so the recording's hold over the settings'.
    if (!options.given_option("--slow-clock")) options.slow_clock = start.slow_clock;
    if (!options.given_option("--fixed-pitch")) options.fixed_pitch = start.fixed_pitch;
    // No command-line option holds this back, nor the score table below: both come from the
    // recording each time.
    options.daily = start.daily;
    // A replay shows what was played.
    if (!options.given_option("--lang") && language_choice_valid(start.language))
        options.language = start.language;
    options.replay_table = start.table;
}

bool recording_start_apply(const std::string& text, Options& options, std::string& error) {
    Recording recording;
    if (!recording_parse(text, recording, error)) return false;
    recording_start_apply(recording.start, options);
    return true;
}

bool recording_start_load(const std::filesystem::path& file, Options& options, std::string& error) {
    std::string text;
    if (!read_key_script(file, text, error)) return false;
    if (!recording_start_apply(text, options, error)) {
        // The parser sees only text, so the file's name is put in front of its message here.
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}
