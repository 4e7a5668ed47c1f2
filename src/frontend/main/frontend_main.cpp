/*
 * Hands this build's frontends, the arguments and the program to frontend_start.
 */
#include "frontend/main/frontend_main.h"

#include "frontend/main/built_frontends.h"

int frontend_main(int argc, char** argv, const std::function<void()>& program) {
    return frontend_start(argc, argv, built_frontends(), program);
}
