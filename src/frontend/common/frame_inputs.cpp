/*
 * Compares how far two counters rose since the last call: 5 changes with 5 phase steps are PHASE,
 * 5 with 4 are STATE.
 */
#include "frontend/common/frame_inputs.h"

FrameInputs::Change FrameInputs::changed(const Machine& m) {
    const uint64_t changes = m.display_changes();
    const uint64_t phase_steps = m.display_phase_steps();
    Change change = Change::STATE;
    if (valid_ && changes == changes_)
        change = Change::NONE;
    else if (valid_ && changes - changes_ == phase_steps - phase_steps_)
        change = Change::PHASE;
    changes_ = changes;
    phase_steps_ = phase_steps;
    valid_ = true;
    return change;
}
