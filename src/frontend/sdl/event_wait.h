#pragma once
// Waiting for the window's events without SDL's own wait, which looks at the display
// connection twice and polls every device on each call: on X11, with no game controller
// attached (whose events SDL must poll for), one poll of the connection's socket is the whole
// wait, and SDL pumps only when the socket has something or when calls since the last pump may
// have left events in Xlib's queue.
#include <SDL.h>

#include <cstdint>

class EventWait {
  public:
    // Pumps at least this often while idle, for what SDL finds only when pumping (devices
    // plugged in, events of SDL's other threads).
    static constexpr int64_t PUMP_EVERY_NS = 100'000'000;

    // Waits on `window`'s display connection from now on; without an X11 one, as SDL waits.
    void watch(SDL_Window* window);
    // Asks the display connection for its events now.
    void pump();
    // Calls to the display since the last pump (a present, a title): it may have queued events
    // that its socket no longer shows.
    void talked() { talked_ = true; }
    // Waits up to timeout_ns for an event; true with one taken into `event`.
    bool wait(SDL_Event& event, int64_t timeout_ns);

  private:
    bool take(SDL_Event& event);

    int fd_ = -1;
    bool talked_ = true;
    int64_t pumped_ns_ = 0;
};
