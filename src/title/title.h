#pragma once
#include <cstdint>

void run_title();
void play_intro();
void show_title_screen(uint16_t frame_counter);
void draw_play_backdrop();
