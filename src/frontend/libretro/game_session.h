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
    // Enters a key now; it reaches the machine when the next frame runs, a nanosecond after
    // this frame's time, where a replay of the stamped keys puts it too.
    void enter(const HostKey& key);

    Machine& machine() { return *machine_; }
    const Machine& machine() const { return *machine_; }
    const RunStart& start() const { return start_; }
    const std::vector<ScriptedKey>& keys() const { return keys_; }
    // Frames run so far: the first shows machine time 0.
    uint64_t frames() const { return frames_; }
    bool ended() const { return ended_; }
    int exit_code() const { return exit_code_; }

  private:
    class FrameHost;
    RunStart start_;
    std::unique_ptr<FrameHost> host_;
    std::unique_ptr<Machine> machine_;
    std::unique_ptr<CoopContext> context_;
    std::vector<ScriptedKey> keys_;
    uint64_t frames_ = 0;
    bool ended_ = false;
    int exit_code_ = 0;
};
