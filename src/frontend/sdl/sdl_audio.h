#pragma once
// The speaker: the beeper's log synthesised as it grows and queued to an SDL audio device.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "platform/machine.h"

class SdlAudio {
  public:
    // Queued sound is kept between these; with the device's own buffer (512 samples, 10.7 ms)
    // and the synthesiser's 0.5 ms, what is heard lags the machine by at most 50 ms.
    static constexpr int MIN_QUEUED_MS = 2;
    static constexpr int START_QUEUED_MS = 25;
    static constexpr int MAX_QUEUED_MS = 38;
    static constexpr int DEVICE_SAMPLES = 512;

    explicit SdlAudio(uint32_t clock_hz) : synth_(clock_hz) {}
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open(std::string& error);
    // Synthesises the log up to machine time now_ns and queues it.
    void top_up(const std::vector<BeepEvent>& log, int64_t now_ns);
    // Sound waiting in the queue, in milliseconds.
    double queued_ms() const;

  private:
    void queue_silence(int ms);

    SDL_AudioDeviceID device_ = 0;
    BeeperSynth synth_;
    std::vector<int16_t> chunk_;
};
