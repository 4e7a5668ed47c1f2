// A build with the window: a run takes it unless --headless asks for the headless runner.
#include "frontend/headless/headless_frontend.h"
#include "frontend/main/built_frontends.h"
#include "frontend/sdl/sdl_frontend.h"

std::vector<Frontend> built_frontends() {
    return {sdl_frontend(), headless_frontend()};
}
