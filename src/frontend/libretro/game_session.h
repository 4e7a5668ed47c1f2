#pragma once
// One run of the program, a frame at a time: the machine on a cooperative context that yields
// at every vertical retrace, and every key that entered it, stamped with its machine time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/libretro/coop_context.h"
#include "frontend/libretro/run_start.h"
#include "machine/machine.h"
#include "machine/snapshot_bytes.h"
#include "run/failed_saves.h"

// A key as the core entered it: after `frame` frames had run.
struct FrameKey {
    uint64_t frame;
    HostKey key;
};

class GameSession {
  public:
    // Starts `program` on a machine over `game_dir`; `keys` (in time order, from an earlier run
    // of the same start) enter at their own times.
    GameSession(const RunStart& start, const std::filesystem::path& game_dir,
                std::function<void()> program, std::vector<ScriptedKey> keys = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs the machine to the first moment it lets time pass after the next retrace: the frame
    // the headless program shows at that machine time. False once the program has ended.
    bool run_frame();
    // Runs frames without anyone looking, until `frames` have run or the program ends.
    void run_to(uint64_t frames);
    // The same, entering each key after as many frames as it was entered after.
    void replay(const std::vector<FrameKey>& keys, uint64_t frames);
    // Enters a key now; it reaches the machine when the next frame runs, a nanosecond after
    // this frame's time, where a replay of the stamped keys puts it too.
    void enter(const HostKey& key);

    Machine& machine() { return *machine_; }
    const Machine& machine() const { return *machine_; }
    const RunStart& start() const { return start_; }
    const std::vector<ScriptedKey>& keys() const { return keys_; }
    // The frame of each key, when every key was entered by frame (none came from a schedule).
    const std::vector<uint64_t>* key_frames() const;

    // A picture of the run (machine, the program's variables and stack, this session's own
    // counts) for this same session to stand there again; keys are named by count and hash.
    bool save(SnapshotOut& out) const;
    // Back to a picture of this session. False, with nothing changed, when the keys this
    // session holds do not begin with the picture's (it went another way since); false after
    // changes when the bytes are not a whole picture (the session is then to be dropped).
    bool load(SnapshotIn& in, bool& changed);
    // Frames run so far: the first shows machine time 0.
    uint64_t frames() const { return frames_; }
    bool ended() const { return ended_; }
    int exit_code() const { return exit_code_; }
    // What of this machine's failed saves the player has been told.
    FailedSaveNotice& failed_saves() { return failed_saves_; }

  private:
    class FrameHost;
    RunStart start_;
    std::unique_ptr<FrameHost> host_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<CoopContext> context_;
    void note_key(const ScriptedKey& key, uint64_t frame);

    std::vector<ScriptedKey> keys_;
    std::vector<uint64_t> key_frames_;  // beside keys_, while every key was entered by frame
    bool by_frame_ = true;
    std::vector<uint64_t> key_hashes_ = {0};  // of the first n keys, at n
    uint64_t frames_ = 0;
    bool ended_ = false;
    int exit_code_ = 0;
    FailedSaveNotice failed_saves_;
};
