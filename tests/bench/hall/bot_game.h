#pragma once
// Games played by a small bot on the real game, in-process, as recordings a player would send:
// it steers every piece for `play_ns` of machine time, then lets the pit fill and types a name
// `name_wait_ns` after the name entry shows.
#include <filesystem>
#include <string>

#include "machine/records.h"

std::string bot_recording(int64_t play_ns, const std::string& name, const DateTime& start,
                          const std::filesystem::path& data_dir,
                          int64_t name_wait_ns = NS_PER_SECOND / 2);
