#pragma once

[[noreturn]] void show_game_over();
[[noreturn]] void end_game();
// The break handler; never returns.
int stop_key_handler();
void tile_score_background();
