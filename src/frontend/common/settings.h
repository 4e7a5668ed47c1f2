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

// The settings text with `name` set to `value`: the last line that sets it is rewritten, every
// other line (comments, unknown names, their order) stays as it was; a setting not there yet
// goes at the end.
std::string settings_update(const std::string& text, const std::string& name,
                            const std::string& value);
// The same on the file, replaced whole (made, with its folder, when there is none yet); false
// with `error` when it cannot be read or written, the file then as it was.
bool settings_store(const std::filesystem::path& file, const std::string& name,
                    const std::string& value, std::string& error);
