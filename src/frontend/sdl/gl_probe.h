#pragma once
// What the display's OpenGL driver is, asked in a child process: the driver and its threads
// are loaded there and go with it, so a window that then draws without GL never holds them.
#include <filesystem>
#include <string>

#include "frontend/common/options.h"

// The GL_RENDERER string of a context on the display SDL would open, or "" when there is none
// (no GL, or the child did not answer in time). Call before SDL_Init.
std::string gl_probe_renderer();

// The same, from the answers kept in `cache` for this driver and display when there is one;
// a fresh answer is kept there for the next start.
std::string gl_probe_renderer_kept(const std::filesystem::path& cache);

// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast...).
bool gl_renderer_is_software(const std::string& renderer);

// The choice made: AUTO becomes OPENGL where a real GPU driver answered, SOFTWARE otherwise;
// the answer is the one kept in the user's cache folder when there is one.
RendererChoice renderer_resolve(RendererChoice choice);
