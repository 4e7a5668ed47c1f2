#pragma once

// The program's main routine; never returns (the run ends through dos_exit).
[[noreturn]] void game_main();
// Machine, data files and title, then an empty pit and the first preview.
void start_up();
// The next piece enters at the top and a new one is drawn for the preview.
void bring_in_piece();
