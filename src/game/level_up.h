#pragma once
// Levels and the falling speed.

// Counts the entering piece; a level is gained at the 5th piece and every 6 pieces after.
void advance_level();
// One level up: the notice, its tones, the level line and the next falling delay.
void level_up();
