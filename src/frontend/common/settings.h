#pragma once
// The settings file: "key = value" lines and '#' comment lines, for what a window run may
// choose. The command line wins over the file.
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/common/bindings.h"
#include "frontend/common/options.h"
#include "frontend/common/xdg_dirs.h"

// Applies the text's settings to `options`, except those the command line gave. An unknown
// setting adds a warning naming its line; a malformed line or a bad value stops with false and
// "NAME line N: ..." in `error`, and leaves `options` as it was.
bool settings_apply(const std::string& text, const std::string& name, const BindingCheck& check,
                    Options& options, std::vector<std::string>& warnings, std::string& error);
// The same from a file; a file that does not exist is no settings at all, one that is no
// regular file or holds more than SETTINGS_MAX_BYTES is refused.
constexpr size_t SETTINGS_MAX_BYTES = size_t{1} << 20;
bool settings_load(const std::filesystem::path& file, const BindingCheck& check, Options& options,
                   std::vector<std::string>& warnings, std::string& error);

// Every setting as it stands in `options` (bindings merged over the defaults), in the file's
// form: applying this text to fresh options gives the same settings.
std::string settings_text(const Options& options);
