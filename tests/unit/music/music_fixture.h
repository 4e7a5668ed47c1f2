#pragma once
// A machine with the music player set up on it, and ways to feed it music text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "machine/machine.h"
#include "support/scratch_dir.h"

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Splits music text into the song store as music_load would after reading it.
    int16_t store(const std::string& text, int16_t tempo = 140);
    // Writes the bytes as the game directory's music file and loads it.
    int16_t load_file(const std::string& bytes, int16_t tempo = 140);
    // Part p's text of song n in the store, up to its NUL.
    std::string part_text(int song, int part) const;
    // The tone generator as the last beeper change left it.
    BeepEvent beeper() const;

    ScratchDir dir;
    MachineConfig config;
    std::unique_ptr<Machine> machine_;
};
