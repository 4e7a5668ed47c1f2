/*
 * Turns the command line's options and a frontend's defaults into a recording's start, and such a
 * start into a machine's configuration. Both a replayed start and a fresh one pass through
 * run_config, so they are set up by the same rules.
 */
#include "run/run_config.h"

#include "frontend/common/daily.h"
#include "frontend/common/language_choice.h"

MachineConfig run_config(const RecordingStart& start, const std::filesystem::path& game_dir) {
    MachineConfig config;
    config.game_dir = game_dir;
    config.slow_clock = start.slow_clock;
    config.fixed_pitch = start.fixed_pitch;
    config.start = start.start;
    config.calendar_from_first_read = start.daily;
    // run_start_of has already settled the language by name, so no host tag is passed here.
    config.language = language_pick(start.language, "");
    return config;
}

RecordingStart run_start_of(const Options& options, const RunDefaults& defaults) {
    RecordingStart start;
    start.slow_clock = options.slow_clock;
    start.fixed_pitch = options.fixed_pitch;
    start.daily = options.daily;
    start.language = language_name(options.language.empty()
                                       ? defaults.unset_language
                                       : language_pick(options.language, defaults.host_tag));
    DateTime& at = start.start;
    // Later steps overwrite this: first the date, then the time, which for the day's challenge
    // depends on that date.
    at = defaults.now;
    if (options.daily && !options.date_given)
        at.year = defaults.today.year, at.month = defaults.today.month, at.day = defaults.today.day;
    if (options.date_given)
        at.year = options.start.year, at.month = options.start.month, at.day = options.start.day;
    if (options.time_given) {
        at.hour = options.start.hour, at.minute = options.start.minute;
        at.second = options.start.second;
    } else if (options.daily) {
        // Takes the date settled above: --daily with --date 2026/01/05 gets the start time of that
        // day, not of today.
        const DateTime d = daily_start(at.year, at.month, at.day);
        at.hour = d.hour, at.minute = d.minute, at.second = d.second;
    }
    return start;
}
