// Placeholder entry point until the frontends land.
#include <cstdio>

int main() {
    std::puts("vorn " VORN_VERSION);
    return 0;
}
