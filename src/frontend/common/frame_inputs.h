#pragma once
// What the composed frame is made from. While none of it changes, neither does the frame, and
// the window need not compose 640x400 pixels at every retrace.
#include <memory>

#include "platform/machine/machine.h"

class FrameInputs {
  public:
    FrameInputs();
    ~FrameInputs();
    enum class Change { NONE, PHASE, STATE };
    // How the display differs from the last call's: not at all, only in the blink phases of
    // cursor and text (which may not show), or in its state (always, the first time).
    Change changed(Machine& m);

  private:
    struct Snapshot;
    std::unique_ptr<Snapshot> last_;
    bool valid_ = false;
};
