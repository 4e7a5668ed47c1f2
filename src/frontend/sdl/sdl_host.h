#pragma once
// The window's host: paces machine time to the wall clock, sleeping while the program polls,
// and enters the host's input at the machine time of its arrival.
#include <functional>
#include <vector>

#include "frontend/common/key_script.h"
#include "frontend/sdl/pacer.h"
#include "frontend/sdl/sdl_audio.h"
#include "frontend/sdl/sdl_input.h"
#include "frontend/sdl/sdl_video.h"
#include "platform/machine.h"

class SdlHost : public Host {
  public:
    // `audio` may be null (muted); `abandon` runs on a second close request and does not return.
    SdlHost(SdlVideo& video, SdlAudio* audio, std::function<void(const SdlHost&)> abandon);

    int64_t wait_until(Machine& m, int64_t until) override;
    void on_retrace(Machine& m) override;

    // Every key that entered, as (machine time, key).
    const std::vector<ScriptedKey>& entered() const { return entered_; }
    // Keys of a replayed script enter at their own times.
    void schedule(Machine& m, const std::vector<ScriptedKey>& keys);

  private:
    // Acts on one event at machine time t; true when keys entered the machine.
    bool handle(Machine& m, const SDL_Event& event, int64_t t);
    bool drain_events(Machine& m, int64_t t);
    void request_close(Machine& m, int64_t t);
    void enter(Machine& m, int64_t t, const HostKey& key);

    SdlVideo& video_;
    SdlAudio* audio_;
    std::function<void(const SdlHost&)> abandon_;
    SdlInput input_;
    Pacer pacer_;
    bool closing_ = false;
    bool redraw_ = true;
    std::vector<ScriptedKey> entered_;
};

// Wall-clock nanoseconds (monotonic).
int64_t host_wall_ns();
