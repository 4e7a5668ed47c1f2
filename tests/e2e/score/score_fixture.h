#pragma once
// A game directory whose table holds ten low scores, so that the scripted game of 108 enters it
// at the top; and what the tests look for in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/game_data.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"

// Whether the table holds the scripted game's line under `name`.
inline bool table_holds(const std::string& table, const std::string& name) {
    return table.find(" " + name + " 00000108") != std::string::npos;
}

// How many processes wait for a lock on the file: /proc/locks marks each waiter with "->".
inline int lock_waiters(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return -1;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    int waiters = 0;
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            ++waiters;
    }
    return waiters;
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
