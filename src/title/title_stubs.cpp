// Placeholder bodies until the title sequence lands.
#include "title/title.h"

void run_title() {}
void play_intro() {}
void show_title_screen(uint16_t) {}
void draw_play_backdrop() {}
