#pragma once
// A run's set-up: the machine a recording's start, or the command line, asks for. Every
// frontend and the hall's replays set their machines up here and nowhere else, so that a model
// switch or a rule of the day reaches them all alike.
#include <filesystem>
#include <string>

#include "frontend/common/options.h"
#include "frontend/common/recording.h"
#include "machine/machine.h"

// What a frontend's own host gives a run the command line leaves open.
struct RunDefaults {
    DateTime now;             // the date and time a run starts at without --date and --time
    DateTime today;           // the date of the day's challenge without --date
    Language unset_language;  // without --lang
    std::string host_tag;     // the locale or browser tag that --lang auto follows
};

// The machine that plays `start` in `game_dir`: its date and time (shown at the calendar's
// first read for the day's challenge), models and language.
MachineConfig run_config(const RecordingStart& start, const std::filesystem::path& game_dir);

// The start the command line asks for, over a frontend's defaults: --date and --time, the
// models, --lang, and the day's challenge (its date's challenge time unless --time says).
RecordingStart run_start_of(const Options& options, const RunDefaults& defaults);
