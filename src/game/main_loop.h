#pragma once

// The program's main routine; never returns (the run ends through dos_exit).
[[noreturn]] void game_main();
