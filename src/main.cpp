#include "frontend/main/frontend_main.h"
#include "game/main_loop.h"

int main(int argc, char** argv) {
    return frontend_main(argc, argv, game_main);
}
