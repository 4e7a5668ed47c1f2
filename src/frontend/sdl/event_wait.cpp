/*
 * Waits for window events by polling the X11 connection's socket, or through SDL where that is not
 * possible. wait pumps first if a pump is due, returns an event already queued, and otherwise
 * sleeps on the socket and pumps again when woken. talked_ and pumped_ns_ record whether SDL's
 * queue may be behind the display; each pump resets both.
 */
#include "frontend/sdl/event_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

namespace {

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int display_fd(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

}  // namespace

// A new window counts as talked to, so the first wait pumps before it sleeps.
void EventWait::watch(SDL_Window* window) {
    fd_ = window ? display_fd(window) : -1;
    talked_ = true;
}

void EventWait::pump() {
    SDL_PumpEvents();
    talked_ = false;
    pumped_ns_ = now_ns();
}

bool EventWait::take(SDL_Event& event) {
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

bool EventWait::wait(SDL_Event& event, int64_t timeout_ns) {
    if (fd_ < 0 || SDL_NumJoysticks() > 0) {
        // Rounded up, so that a wait of 1 ns becomes 1 ms and not a busy loop of zero waits; the
        // cap keeps the value within an int.
        const auto ms =
            static_cast<int>(std::clamp<int64_t>((timeout_ns + 999'999) / 1'000'000, 0, 1'000'000));
        const bool got = SDL_WaitEventTimeout(&event, ms) == 1;
        talked_ = false;
        pumped_ns_ = now_ns();
        return got;
    }
    // This has to come before the poll: events Xlib has already read no longer make the socket
    // readable, and the poll would sleep through them.
    if (talked_ || now_ns() - pumped_ns_ >= PUMP_EVERY_NS) pump();
    if (take(event)) return true;
    pollfd p{fd_, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(timeout_ns / 1'000'000'000),
                           static_cast<long>(timeout_ns % 1'000'000'000)};
    // ppoll takes the timeout in nanoseconds, where poll would round it to milliseconds.
    const int ready = ppoll(&p, 1, &timeout, nullptr);
    // A signal (a break) or input: SDL takes what came.
    if (ready != 0) pump();
    return take(event);
}
