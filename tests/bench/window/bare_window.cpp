// The least a program can do to show a picture with SDL2: a window, its surface filled and
// shown. The start-up bench (startup_bench.sh) sets the window's first picture beside it.
// Writes the time of that picture (CLOCK_MONOTONIC nanoseconds) to $VORN_PRESENT_LOG, then
// keeps the window until it is closed or killed. With "plain" the surface is SDL's own
// (shared memory on X11), not drawn through an accelerated renderer, as vorn's surface path.
//   bare_window WIDTH HEIGHT [plain]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 640;
    const int height = argc > 2 ? std::atoi(argv[2]) : 400;
    if (argc > 3 && std::string(argv[3]) == "plain")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          width, height, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x20, 0x20, 0x60));
    SDL_UpdateWindowSurface(window);
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("VORN_PRESENT_LOG"); path && *path) {
        if (std::FILE* log = std::fopen(path, "a")) {
            std::fprintf(log, "%lld\n", now.tv_sec * 1000000000LL + now.tv_nsec);
            std::fclose(log);
        }
    }
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
