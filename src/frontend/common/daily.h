#pragma once
// The daily challenge: one course of pieces a day, the same for every player. The machine's
// calendar of a daily run shows the day's challenge time at the moment the program first reads
// the time (after the title, to seed the pieces), however long the title took.
#include "machine/records.h"

// The date with the day's challenge time: a fixed function of the date alone.
DateTime daily_start(int year, int month, int day);
// The seed of the pieces: hour + minute + second, 0 to 141.
int daily_seed(const DateTime& start);
// Today's date in UTC, the day the challenge belongs to.
DateTime utc_today();
