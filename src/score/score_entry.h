#pragma once
// Entering a result in the score table: its place, the player's name and the scattered sprites.
#include <cstdint>
#include <string>

#include "score/score_file.h"

constexpr int NAME_BYTES = 16;

int enter_score();
// The line this thread's name entry stored in the table, without its newline; empty when none.
std::string stored_score_line();
// As a run starts: no line stored yet.
void score_entry_reset();
uint16_t poll_key();
void sprinkle_sprite();

// The slot a result takes: the first whose score it equals or beats, SCORE_LINES when none.
int score_place(const ScoreTable* table, int32_t result);
// Takes a name of 1 to 16 bytes at the console, scattering sprites while it waits; gives its
// length. The name is closed with a NUL.
int enter_name(char name[NAME_BYTES + 1]);
