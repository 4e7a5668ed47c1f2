#pragma once
// A save state: the run's start and the stamped keys so far, and how many frames it had run.
// Loading one runs the program again from its start to that frame; nothing of the machine's
// insides is stored, so a state is small and means the same on every host.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/libretro/run_start.h"

struct SaveState {
    std::string version;  // of the program that wrote it
    RunStart start;
    uint64_t frames = 0;
    // Not 0 in the state a movie begins with: the name of the keys the core keeps beside it.
    uint64_t movie = 0;
    std::vector<ScriptedKey> keys;
};

// The size RetroArch reserves for every state: room for the start and about 40000 keys, hours
// of play. It never changes, as rewinding needs.
constexpr std::size_t SAVE_STATE_BYTES = 512 * 1024;
// A state asking for more frames than this (six hours) is refused, not re-run for minutes.
constexpr uint64_t SAVE_STATE_MAX_FRAMES = 6ull * 3600 * 57;

// The state's bytes, zero-padded to `size`; false when it does not fit.
bool save_state_write(const SaveState& state, uint8_t* out, std::size_t size);
// The state's bytes alone, for a file of its own.
std::vector<uint8_t> save_state_bytes(const SaveState& state);
// False with a message for a player when the bytes are not a whole, sound state.
bool save_state_read(const uint8_t* data, std::size_t size, SaveState& state, std::string& error);
