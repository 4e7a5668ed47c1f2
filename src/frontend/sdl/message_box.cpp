#include "frontend/sdl/message_box.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

void desktop_report(const std::string& message) {
    std::fprintf(stderr, "vorn: %s\n", message.c_str());
    if (::isatty(STDERR_FILENO)) return;
    if (const char* hook = std::getenv("VORN_MESSAGE_BOX_FILE"); hook && *hook) {
        std::ofstream(hook, std::ios::app) << message << "\n";
        return;
    }
    // Without a display this fails at once, and stderr has said it already.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "vorn", message.c_str(), nullptr);
}
