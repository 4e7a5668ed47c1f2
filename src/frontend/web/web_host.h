#pragma once
// The page's host: paces machine time to the page's clock, giving the page its turn whenever the
// machine would wait, and enters the page's keys at the machine time of their arrival, noting
// each as a recording would have it.
#include <cstdint>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "frontend/common/frame_inputs.h"
#include "frontend/common/key_script.h"
#include "frontend/common/pacer.h"
#include "machine/machine.h"
#include "run/failed_saves.h"

class WebHost : public Host {
  public:
    // While nothing new shows, the machine may run this far ahead of the page's clock before
    // the page is woken: a key still enters at once, and the sound's cushion is longer.
    static constexpr int64_t IDLE_LEAD_NS = 32'000'000;

    // A host that takes no keys shows a replay: only the keys scheduled on the machine enter.
    WebHost(uint32_t clock_hz, bool takes_keys);

    int64_t wait_until(Machine& m, int64_t until) override;
    void on_retrace(Machine& m) override;
    // The picture and sound the program left when it ended, which no retrace showed.
    void finish(Machine& m);
    // Every key the page entered, as (machine time, key).
    const std::vector<ScriptedKey>& entered() const { return entered_; }

  private:
    // Enters the page's queued input at machine time t; true when keys entered.
    bool drain_input(Machine& m, int64_t t);
    void show(Machine& m);
    void play(Machine& m);

    Pacer pacer_;
    BeeperSynth synth_;
    FrameInputs frame_inputs_;
    FailedSaveNotice failed_saves_;
    bool takes_keys_;
    bool follow_text_;
    bool redraw_ = false;
    uint64_t shown_changes_ = 0;
    std::vector<uint32_t> frame_;
    std::vector<int16_t> sound_;
    std::vector<ScriptedKey> entered_;
};
