#pragma once
// Lines of runs that gave up waiting for the score file's lock, kept beside it until a run that
// has the lock ranks them into the table.
#include "score/score_file.h"

// Adds the line to the kept ones.
void keep_line(const char line[SCORE_SLOT_BYTES]);
// Under the score file's lock: ranks the kept lines into the table and holds them, with their
// lock in `lock`; false (nothing held) when none are kept or they cannot be had. Lines that do
// not read as score lines are dropped.
bool take_kept_lines(ScoreTable* table, int* lock);
// Lets go of the kept lines taken, removing them when the table holding them was saved.
void release_kept_lines(int lock, bool saved);
