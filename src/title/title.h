#pragma once
// The title: the intro, the title screen with its score list, and the play backdrop.
#include <cstdint>

void run_title();
void play_intro();
void show_title_screen(uint16_t frame_counter);
void draw_play_backdrop();
