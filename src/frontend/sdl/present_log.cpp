#include "frontend/sdl/present_log.h"

#include <SDL.h>

#include <cinttypes>

#include "frontend/sdl/sdl_host.h"

PresentLog::PresentLog() {
    // Only appended to, never read or replaced: the variable is the user's own choice of file.
    if (const char* path = SDL_getenv("VORN_PRESENT_LOG"); path != nullptr && *path != 0)
        file_ = std::fopen(path, "a");
    // Line by line, so that a run that is killed leaves its record whole.
    if (file_) std::setvbuf(file_, nullptr, _IOLBF, 0);
}

PresentLog::~PresentLog() {
    if (file_) std::fclose(file_);
}

void PresentLog::presented() {
    if (file_) std::fprintf(file_, "%" PRId64 "\n", host_wall_ns());
}
