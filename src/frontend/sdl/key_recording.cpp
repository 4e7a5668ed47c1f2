/*
 * Turns a session's keys into a script whose comment header holds the commands that replay it, and
 * writes it to a file through replace_file.
 */
#include "frontend/sdl/key_recording.h"

#include <algorithm>
#include <cstdio>

#include "platform/machine/replace_file.h"

std::string key_recording_text(std::vector<ScriptedKey> keys, const DateTime& start,
                               const std::string& models) {
    // The sort works on the function's own copy and is stable, so keys with equal times keep their
    // order; swapped keys could replay differently.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const ScriptedKey& a, const ScriptedKey& b) { return a.t < b.t; });
    char header[160];
    std::snprintf(header, sizeof header,
                  "# vorn key recording; replay with vorn --replay FILE, or:\n"
                  "# vorn --headless --time %02d:%02d:%02d --date %04d-%02d-%02d",
                  start.hour, start.minute, start.second, start.year, start.month, start.day);
    // The header's second line is still open here: the model options and --keys finish it, and the
    // newline must come before the first key.
    return header + models + " --keys FILE\n" + format_key_script(keys);
}

bool key_recording_write(const std::filesystem::path& path, const std::vector<ScriptedKey>& keys,
                         const DateTime& start, std::string& error, const std::string& models) {
    const std::string text = key_recording_text(keys, start, models);
    if (replace_file(path, text, error)) return true;
    error = "cannot write " + path.string();
    return false;
}
