// A build without a window: only the headless runner.
#include "frontend/headless/headless_frontend.h"
#include "frontend/main/built_frontends.h"

std::vector<Frontend> built_frontends() {
    return {headless_frontend()};
}
