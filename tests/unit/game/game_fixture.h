#pragma once
// A machine on a scratch game directory, a fresh game state, and pits drawn as pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "support/scratch_dir.h"
#include "support/text_dump.h"

// Rows of the pit from the top; the last string is row 14. '.' empty, '1'-'9' blocks, 'S' the
// special block. Rows above the picture are empty.
using PitPicture = std::vector<std::string>;

void set_pit(const PitPicture& rows);
// The rows of the pit that hold a block, from the first such row down to row 14.
PitPicture pit_picture();
// The counters and flags as a game starts, an empty pit, the opening song already heard.
void reset_game_state();

// One sound of the beeper: its divisor and how long it stayed on, in milliseconds.
struct Sound {
    uint16_t divisor;
    int64_t ms;
    bool operator==(const Sound&) const = default;
};
// The sound of tone(hz, ms) on the 2.4576 MHz model.
Sound tone_sound(uint16_t hz, int64_t ms);
// The sounds of a beeper log from event `first` on.
std::vector<Sound> sounds_in(const std::vector<BeepEvent>& log, size_t first = 0);
void PrintTo(const Sound& s, std::ostream* os);

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs game code on the machine; its return code, or -1 when the code returned.
    int run(const std::function<void()>& code);

    ScratchDir dir;
    MachineConfig config;
    std::unique_ptr<Machine> machine_;
};
