#pragma once
// The end of a game: the game-over sign, the score entry and the way out, and the STOP key.

[[noreturn]] void show_game_over();
[[noreturn]] void end_game();
// The break handler: never returns, but when a close comes during the ending, whose waits then
// finish the score entry with what was typed.
int stop_key_handler();
void tile_score_background();
