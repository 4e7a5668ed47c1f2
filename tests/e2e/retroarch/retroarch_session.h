#pragma once
// Debian's RetroArch with the core, on a private X display, a config of its own (gl video, no
// sound, no network but its command and remote-pad ports on loopback), driven over UDP.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/run_vorn.h"
#include "support/scratch_dir.h"

class RetroArchSession {
  public:
    RetroArchSession();
    const std::filesystem::path& dir() const { return home_.path(); }
    std::filesystem::path shots() const { return dir() / "shots"; }
    std::filesystem::path state_file() const { return dir() / "states" / "vorn.state"; }

    // Runs RetroArch with the core and `args` while `driver` sends it commands and buttons.
    RunResult run(const std::vector<std::string>& args, const std::function<void()>& driver = {});
    // The same with frames as fast as RetroArch makes them, for runs that no one drives in time
    // (a movie's playback to a frame): the core's frames do not depend on the wall clock.
    RunResult run_free(const std::vector<std::string>& args);
    // Asks RetroArch until it answers that the core is playing; false after 20 s without.
    bool await_playing() const;

    // A command of RetroArch's command interface ("PAUSE_TOGGLE", "SAVE_STATE", ...).
    void command(const std::string& text) const;
    // Holds RetroPad button `id` of the first player for a moment, then lets go.
    void press(unsigned id) const;
    // Gives RetroArch's window the keyboard and holds X key `key` (xdotool's name) for `ms`;
    // when it went down. RetroArch reads its hotkeys from the keyboard at every frame, also
    // with run-ahead, where it loses the commands of its command interface.
    std::chrono::steady_clock::time_point hold_key(const std::string& key, int ms = 100) const;
    // Puts `bytes` where RetroArch keeps the state of `slot`.
    void put_state(int slot, const std::vector<uint8_t>& bytes) const;
    // A config RetroArch reads after its own, as arguments to run().
    std::vector<std::string> with_config(const std::string& lines) const;

  private:
    void send(int port, const void* data, std::size_t size) const;
    ScratchDir home_;
    int command_port_ = 0, pad_port_ = 0;
};

// The newest PNG in `dir`; empty when there is none.
std::filesystem::path newest_png(const std::filesystem::path& dir);
void sleep_ms(int ms);
