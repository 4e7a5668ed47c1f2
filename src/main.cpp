/*
 * Gives the front end a callback that loads the program before running the game.
 */
#include "frontend/main/frontend_main.h"
#include "game/main_loop.h"
#include "game/program_load.h"

int main(int argc, char** argv) {
    return frontend_main(argc, argv, [] {
        program_load();
        game_main();
    });
}
