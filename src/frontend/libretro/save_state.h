#pragma once
// A save state: the run's start and its keys so far, how many frames it had run, and a picture
// of the running program for the process that took it. That process loads it by putting the
// picture back (in constant time); any other plays the run again from its start to that frame
// with the keys, which mean the same on every host.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/libretro/game_session.h"
#include "frontend/libretro/run_start.h"
#include "machine/snapshot_bytes.h"

struct SaveState {
    std::string version;  // of the program that wrote it
    RunStart start;
    uint64_t frames = 0;
    // Not 0 in the state a movie begins with: the name of the keys the core keeps beside it.
    uint64_t movie = 0;
    // The keys by their machine time, or (when `by_frame`) by the frame they were entered
    // after, which a replay enters them after again; the latter are kept in a byte or so each.
    std::vector<ScriptedKey> keys;
    bool by_frame = false;
    std::vector<FrameKey> frame_keys;
    // Where the picture lies in the bytes read, empty when the state holds none.
    const uint8_t* picture = nullptr;
    std::size_t picture_size = 0;
};

// The size RetroArch reserves for every state: room for the picture (about a megabyte) and keys
// of more than a day's play. It never changes, as rewinding needs.
constexpr std::size_t SAVE_STATE_BYTES = 6 * 1024 * 1024;
// Longer runs are neither saved nor loaded (the core refuses both): playing one again takes the
// better part of a minute.
constexpr uint64_t SAVE_STATE_MAX_FRAMES = 48ull * 3600 * 57;

// The state's bytes, zero-padded to `size`; false when it does not fit. `picture`, when given,
// writes the picture into the room it is handed; a state it fails for holds none.
bool save_state_write(const SaveState& state, uint8_t* out, std::size_t size,
                      const std::function<bool(SnapshotOut&)>& picture = {});
// The state's bytes alone, for a file of its own.
std::vector<uint8_t> save_state_bytes(const SaveState& state);
// False with a message for a player when the bytes are not a whole, sound state. Without
// `with_keys` the keys are left unread (a picture is put back without them).
bool save_state_read(const uint8_t* data, std::size_t size, SaveState& state, std::string& error,
                     bool with_keys = true);
