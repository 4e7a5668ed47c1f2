// The demonstration over the services, started like the game.
#include "frontend/main/frontend_main.h"
#include "support/demo_program.h"

int main(int argc, char** argv) {
    return frontend_main(argc, argv, demo_program);
}
