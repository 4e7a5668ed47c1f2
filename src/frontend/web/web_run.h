#pragma once
// The run the page's command line asks for: a game on the player's clock (--lang), the day's
// challenge (--daily --date D --time T, the start the hall names), or the watching of a
// recording (--replay FILE) over the table it began with, in a game directory the page keeps
// nothing of.
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "machine/machine.h"

struct WebRun {
    MachineConfig config;
    bool watching = false;
    std::vector<ScriptedKey> replay;  // watching: the recording's keys
};

// The page's game directory, holding the data files and the kept score file.
constexpr const char* WEB_GAME_DIR = "/vorn";

// False with a one-line message in `error` for a command line or a recording that cannot be
// followed.
bool web_run_of(int argc, const char* const* argv, WebRun& run, std::string& error);
