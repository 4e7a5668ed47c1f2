#pragma once
// Whether the composed frame may have changed since the last look, from the machine's count of
// display changes. While it stands still, the window need not compose 640x400 pixels at every
// retrace.
#include <cstdint>

#include "machine/machine.h"

class FrameInputs {
  public:
    enum class Change { NONE, PHASE, STATE };
    // How the display differs from the last call's: not at all, only in the blink phases of
    // cursor and text (which may not show), or in its state (always, the first time).
    Change changed(const Machine& m);

  private:
    uint64_t changes_ = 0;
    uint64_t phase_steps_ = 0;
    bool valid_ = false;
};
