#pragma once
// The pit and the side panel lines of the play screen.
#include <cstdint>

void draw_pit();
void show_score_line();
void show_level_line();
void show_points_line(int32_t points);
void show_chain_line(int16_t chain);
void show_blocks_line();
void show_preview();
