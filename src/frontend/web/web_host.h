#pragma once
// The page's host: paces machine time to the page's clock, giving the page its turn whenever the
// machine would wait, and enters the page's keys at the machine time of their arrival.
#include <cstdint>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "frontend/common/frame_inputs.h"
#include "frontend/common/pacer.h"
#include "platform/machine/machine.h"

class WebHost : public Host {
  public:
    explicit WebHost(uint32_t clock_hz);

    int64_t wait_until(Machine& m, int64_t until) override;
    void on_retrace(Machine& m) override;

  private:
    // Enters the page's queued input at machine time t; true when keys entered.
    bool drain_input(Machine& m, int64_t t);
    void show(Machine& m);

    Pacer pacer_;
    BeeperSynth synth_;
    FrameInputs frame_inputs_;
    bool follow_text_;
    std::vector<uint32_t> frame_;
    std::vector<int16_t> sound_;
};
