// Frame inputs as a window reads them at each retrace: the first look, nothing new, only the
// blink phases, and a change of state, which wins over a phase step at the same time.
#include "frontend/common/frame_inputs.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/graphics.h"

namespace {

using Change = FrameInputs::Change;

class FrameInputsTest : public ::testing::Test {
  protected:
    FrameInputsTest() : machine_(MachineConfig{}) { machine_bind(&machine_); }
    ~FrameInputsTest() override { machine_bind(nullptr); }

    // Retraces until the blink phases next step, then one more look.
    Change after_phase_step() {
        const uint64_t steps = machine_.display_phase_steps();
        while (machine_.display_phase_steps() == steps) wait_retrace();
        return inputs_.changed(machine_);
    }

    Machine machine_;
    FrameInputs inputs_;
};

TEST_F(FrameInputsTest, TellsStateThenNothingThenThePhasesThenState) {
    EXPECT_EQ(inputs_.changed(machine_), Change::STATE);  // the first look
    EXPECT_EQ(inputs_.changed(machine_), Change::NONE);
    wait_retrace();
    EXPECT_EQ(inputs_.changed(machine_), Change::NONE);
    EXPECT_EQ(after_phase_step(), Change::PHASE);
    console_write("A");
    EXPECT_EQ(inputs_.changed(machine_), Change::STATE);
    console_write("B");
    EXPECT_EQ(after_phase_step(), Change::STATE);
    gfx_start();
    EXPECT_EQ(inputs_.changed(machine_), Change::STATE);
    EXPECT_EQ(inputs_.changed(machine_), Change::NONE);
}

}  // namespace
