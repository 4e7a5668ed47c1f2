#pragma once
// The speaker: the beeper's log synthesised as it grows and queued to an SDL audio device.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "platform/machine/machine.h"

class SdlAudio {
  public:
    // The queue is topped up at every retrace and before every sleep, and the device takes its
    // 10 ms buffers from it in bursts. It starts with PREFILL_MS and gets PAD_MS whenever it
    // has run dry; when over a whole window of top-ups it never fell below TRIM_ABOVE_MS, the
    // sound is later than it need be, and the surplus is dropped once.
    static constexpr int PREFILL_MS = 20;
    static constexpr int PAD_MS = 10;
    static constexpr int TRIM_ABOVE_MS = 12;
    static constexpr int TRIM_TO_MS = 6;
    static constexpr int TRIM_WINDOW = 32;
    static constexpr int MAX_QUEUED_MS = 39;
    static constexpr int DEVICE_SAMPLES = 480;

    explicit SdlAudio(uint32_t clock_hz) : synth_(clock_hz) {}
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open(std::string& error);
    // Loudness in percent of the full level (100, the default).
    void set_volume(int percent) { volume_ = percent; }
    // Synthesises the machine's beeper up to its present and queues it; the events taken are
    // dropped from the machine's log.
    void top_up(Machine& m);
    // The same for a log the caller keeps, read on from where the last call stopped.
    void top_up(const std::vector<BeepEvent>& log, int64_t now_ns);
    // Sound waiting in the queue, in milliseconds.
    double queued_ms() const;
    // Sound dropped to keep the queue short, and silence added when it ran dry.
    double dropped_ms() const { return dropped_ * 1000.0 / SYNTH_RATE; }
    double padded_ms() const { return padded_ * 1000.0 / SYNTH_RATE; }

  private:
    void queue_silence(int ms);

    SDL_AudioDeviceID device_ = 0;
    double window_low_ms_ = 1e9;  // the lowest queue seen before a top-up in this window
    int window_count_ = 0;
    int64_t dropped_ = 0, padded_ = 0;
    BeeperSynth synth_;
    std::vector<int16_t> chunk_;
    int volume_ = 100;
};
