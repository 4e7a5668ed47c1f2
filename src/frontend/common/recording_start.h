#pragma once
// The start a recording holds, taken into the options of its replay.
#include <filesystem>
#include <string>

#include "frontend/common/options.h"
#include "frontend/common/recording.h"

// Takes --time, --date and the machine models from the recording into `options`, except what
// the command line gave, and the language and the score file it started from.
void recording_start_apply(const RecordingStart& start, Options& options);
// The same from a recording's text or file; false with a message when it is not one.
bool recording_start_apply(const std::string& text, Options& options, std::string& error);
bool recording_start_load(const std::filesystem::path& file, Options& options, std::string& error);
