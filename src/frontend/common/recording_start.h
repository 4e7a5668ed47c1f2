#pragma once
// The start a key recording names in its header, so that a replay starts where it did.
#include <filesystem>
#include <string>

#include "frontend/common/options.h"

// Takes --time, --date, the machine models and the language (ja when none) from the recording's
// header line into `options`, except what the command line gave. False with a message when the file
// cannot be read or has no such line.
bool recording_start_apply(const std::string& text, Options& options, std::string& error);
bool recording_start_load(const std::filesystem::path& file, Options& options, std::string& error);
