#pragma once
// A game directory whose table holds ten low scores, so that the scripted game of 108 enters it
// at the top; and what the tests look for in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_data.h"
#include "support/kernel_waits.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

// Whether the table holds the scripted game's line under `name`.
inline bool table_holds(const std::string& table, const std::string& name) {
    return table.find(" " + name + " 00000108") != std::string::npos;
}

class ScoreTableDir : public testing::Test {
  protected:
    void SetUp() override {
        copy_game_data(dir_.path());
        std::ofstream(score_file(), std::ios::binary) << low_score_table();
    }
    std::filesystem::path score_file() const { return dir_.path() / "vorn.scr"; }
    ScratchDir dir_;
};
