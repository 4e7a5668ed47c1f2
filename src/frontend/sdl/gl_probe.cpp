/*
 * Chooses a renderer by asking a forked child for the OpenGL driver's name. The child creates a
 * hidden window and context and writes the name into a pipe; the parent reads until the pipe
 * closes or a wait runs out, then ends and reaps the child. renderer_resolve goes through this
 * only for AUTO, and takes an empty name to mean that no usable GL was found.
 */
#include "frontend/sdl/gl_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr int ANSWER_MS = 5000;
constexpr int GL_RENDERER_NAME = 0x1F01;

// In the child: open a hidden GL window and write the renderer's name to fd.
[[noreturn]] void answer(int fd) {
    std::string name;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext gl = w ? SDL_GL_CreateContext(w) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto get = gl ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        const unsigned char* text = get ? get(GL_RENDERER_NAME) : nullptr;
        if (text) name = reinterpret_cast<const char*>(text);
    }
    if (!name.empty()) (void)!write(fd, name.data(), name.size());
    // _exit skips the exit handlers and static destructors copied from the parent, which must run
    // only there. A failed step above leaves the name empty, and the parent then reads nothing.
    _exit(0);
}

std::string read_answer(int fd, pid_t child) {
    std::string name;
    std::array<char, 256> buffer;
    pollfd p{fd, POLLIN, 0};
    // The limit applies to each wait, not to the whole answer. When the child exits, the closed
    // pipe also wakes poll, and read returning 0 ends the loop.
    while (poll(&p, 1, ANSWER_MS) == 1) {
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        name.append(buffer.data(), static_cast<size_t>(n));
    }
    // The child may hang inside the driver, so it is killed before waitpid, which would otherwise
    // block. If it has already exited, its pid stays reserved until waitpid, so the signal cannot
    // hit another process.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return name;
}

}  // namespace

std::string gl_probe_renderer() {
    int fds[2];
    if (pipe(fds) != 0) return "";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        answer(fds[1]);
    }
    // The parent's copy of the write end must go before reading, or the pipe would not report its
    // end when the child exits. This also runs when fork failed, where child is -1 and the name
    // stays empty.
    close(fds[1]);
    const std::string name = child > 0 ? read_answer(fds[0], child) : "";
    close(fds[0]);
    return name;
}

bool gl_renderer_is_software(const std::string& renderer) {
    std::string lower = renderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Matched anywhere in the lowercased string, since drivers add versions and other details
    // around the name.
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(soft) != std::string::npos) return true;
    }
    return false;
}

RendererChoice renderer_resolve(RendererChoice choice) {
    if (choice != RendererChoice::AUTO) return choice;
    const std::string name = gl_probe_renderer();
    return name.empty() || gl_renderer_is_software(name) ? RendererChoice::SOFTWARE
                                                         : RendererChoice::OPENGL;
}
