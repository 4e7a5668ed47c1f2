#pragma once
// The beeper's log as 48 kHz stereo, one batch per frame, from the window's synthesiser. A
// sound that starts mid-run (a loaded state) begins at that moment, not at machine time 0.
#include <cstdint>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "machine/machine.h"
#include "machine/snapshot_bytes.h"

class FrameAudio {
  public:
    FrameAudio(uint32_t clock_hz, int64_t origin_ns);
    // Loudness in percent of the full level.
    void set_volume(int percent) { volume_ = percent; }
    // The samples from the last call to machine time now_ns, left and right interleaved; the
    // machine's beeper log keeps only what is still to be heard.
    const std::vector<int16_t>& render(Machine& m, int64_t now_ns);
    // Silence for the frame from machine time from_ns to to_ns, for a machine that has ended.
    const std::vector<int16_t>& silence(int64_t from_ns, int64_t to_ns);
    // Where the sound stands, for a picture of the run; the volume is the player's, not kept.
    void save(SnapshotOut& out) const;
    bool load(SnapshotIn& in);

  private:
    void take_log(const std::vector<BeepEvent>& log);

    BeeperSynth synth_;
    int64_t origin_;
    std::vector<BeepEvent> log_;  // from a later origin: the events since, relative to it
    bool started_ = false;        // the generator's state at the origin is taken
    int volume_ = 100;
    std::vector<int16_t> mono_, stereo_;
};
