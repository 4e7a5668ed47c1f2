#pragma once
// A game directory whose table holds ten games of 50 points, so that the scripted game of 108
// enters it at the top; and what the tests look for in it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "score/score_file.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

inline std::string table_of_fifties() {
    std::string table;
    for (int i = 0; i < SCORE_LINES; ++i) {
        char line[SCORE_SLOT_BYTES];
        format_score_line(line, "old", 50, 1, 1, 5, 2025, 1, 1, 0, 0, 0, "AAA");
        table += std::string(line, strlen(line) - 1) + "\r\n";
    }
    return table;
}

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
        std::ofstream(score_file(), std::ios::binary) << table_of_fifties();
    }
    std::filesystem::path score_file() const { return dir_.path() / "vorn.scr"; }
    ScratchDir dir_;
};
