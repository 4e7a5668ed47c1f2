#pragma once
// The sound of a headless run: streamed to a WAV file as the machine makes it, aligned to
// machine time, or dropped as it comes when no file is asked for; either way the beeper's log
// stays short however long the run.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "frontend/common/wav_writer.h"
#include "machine/machine.h"

class HeadlessSound {
  public:
    // An empty path: no file. False with a message when the file cannot be begun.
    bool open(const std::filesystem::path& wav, uint32_t clock_hz, std::string& error);
    // Takes what the beeper played up to now.
    void take(Machine& m);
    // The rest up to the end of the run, and the file in its place; true without a file.
    bool finish(Machine& m, std::string& error);

  private:
    std::unique_ptr<BeeperSynth> synth_;
    WavStream wav_;
    int64_t skipped_ = 0;  // of the synth's latency at the start
    std::vector<int16_t> chunk_;

    void write(size_t upto);
};
