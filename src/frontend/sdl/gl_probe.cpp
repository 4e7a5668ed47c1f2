/*
 * Learns the name of the display's OpenGL renderer by forking a child that writes it down a pipe,
 * and picks the drawing backend from it. A probe has three outcomes: a name, an empty string when
 * the child ended without one, and none when the pipe, the fork or the wait failed. The first two
 * are cached, the last is not.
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
#include <optional>

#include "frontend/sdl/gl_probe_cache.h"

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
    // Leaves without running the exit handlers or flushing the stdio buffers copied from the
    // parent.
    _exit(0);
}

// The child's answer; none when it did not finish in time.
std::optional<std::string> read_answer(int fd, pid_t child) {
    std::optional<std::string> name = "";
    std::array<char, 256> buffer;
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        // The time limit starts again for each piece read, so it bounds a silence, not the whole
        // answer.
        if (poll(&p, 1, ANSWER_MS) != 1) {
            name.reset();
            break;
        }
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0) break;
        name->append(buffer.data(), static_cast<size_t>(n));
    }
    kill(child, SIGKILL);
    // A child stuck in the driver would block this wait for good, had it not been killed first.
    waitpid(child, nullptr, 0);
    return name;
}

std::optional<std::string> probe() {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        answer(fds[1]);
    }
    // With the parent's own write end open, the read would never see the end of the answer and the
    // poll would run out.
    close(fds[1]);
    std::optional<std::string> name;
    // A failed fork gives -1, which must not reach kill(), where it means every process that may
    // be signalled.
    if (child > 0) name = read_answer(fds[0], child);
    close(fds[0]);
    return name;
}

}  // namespace

std::string gl_probe_renderer() {
    return probe().value_or("");
}

std::string gl_probe_renderer_kept(const std::filesystem::path& cache) {
    const std::string key = gl_probe_key();
    if (std::optional<std::string> kept = gl_probe_cache_read(cache, key)) return *kept;
    const std::optional<std::string> name = probe();
    // An answer late in coming may be a busy moment, not the driver: the next start asks again.
    if (name) gl_probe_cache_write(cache, key, *name);
    return name.value_or("");
}

bool gl_renderer_is_software(const std::string& renderer) {
    std::string lower = renderer;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(soft) != std::string::npos) return true;
    }
    return false;
}

RendererChoice renderer_resolve(RendererChoice choice) {
    if (choice != RendererChoice::AUTO) return choice;
    // An empty name, whether no GL or no answer, falls to SOFTWARE.
    const std::string name = gl_probe_renderer_kept(gl_probe_cache_path());
    return name.empty() || gl_renderer_is_software(name) ? RendererChoice::SOFTWARE
                                                         : RendererChoice::OPENGL;
}
