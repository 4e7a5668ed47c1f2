#pragma once
// A host that lets machine time run free, stopping at screenshot times to capture the frame.
#include <string>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/common/options.h"
#include "frontend/headless/headless_sound.h"
#include "machine/machine.h"

class HeadlessHost : public Host {
  public:
    // Without `sound` the beeper's log is dropped as it grows.
    explicit HeadlessHost(std::vector<Shot> shots, HeadlessSound* sound = nullptr);

    int64_t wait_until(Machine& m, int64_t until) override;
    void on_retrace(Machine& m) override;
    bool on_lock_wait(Machine& m, const std::filesystem::path& file, bool first) override;
    // Shots not taken yet get the frame as it stands at the end of the run.
    void finish(Machine& m);
    // The close a signal entered, if one did (a recording holds it with the script's keys).
    const std::vector<ScriptedKey>& closes() const { return closes_; }
    // Messages of shots that could not be written.
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    void take_due_shots(Machine& m, int64_t upto);
    // Enters the machine's CLOSE now, recorded; the time it took.
    int64_t enter_close(Machine& m);

    std::vector<Shot> shots_;  // by time
    size_t next_ = 0;
    std::vector<std::string> errors_;
    std::vector<ScriptedKey> closes_;
    HeadlessSound* sound_;
};

// The frame as it shows now, written as a PNG; false with a message in `error`.
bool write_frame_png(const Machine& m, const std::filesystem::path& file, std::string& error);
