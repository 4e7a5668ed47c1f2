#pragma once
// The speaker: the beeper's log synthesised as it grows, resampled to follow the device's own
// clock, and queued to an SDL audio device.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "frontend/sdl/audio_drift.h"
#include "machine/machine.h"

class SdlAudio {
  public:
    // The queue is topped up about once a retrace, and the device takes its 10 ms buffers
    // from it in bursts. The drift control keeps it near TARGET_MS, so nothing is dropped to
    // keep the sound early. It starts with PREFILL_MS and gets PAD_MS whenever it has run dry
    // (the host stalled). Only past MAX_QUEUED_MS (after a stall), or FAST_QUEUED_MS in a fast
    // replay, whose sound cannot all be heard, is sound dropped.
    // Until the device is seen taking sound, the queue is held at PREFILL_MS.
    static constexpr int TARGET_MS = 12;
    static constexpr int PREFILL_MS = 20;
    static constexpr int PAD_MS = 10;
    static constexpr int MAX_QUEUED_MS = 150;
    static constexpr int FAST_QUEUED_MS = 30;
    static constexpr int DEVICE_SAMPLES = 480;
    // Top-ups closer together than this in machine time wait for the next.
    static constexpr int64_t MIN_TOP_UP_NS = 2'000'000;

    explicit SdlAudio(uint32_t clock_hz) : synth_(clock_hz), drift_(TARGET_MS) {}
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open(std::string& error);
    // Loudness in percent of the full level (100, the default).
    void set_volume(int percent) { volume_ = percent; }
    // Synthesises the machine's beeper up to its present and queues it; the events taken are
    // dropped from the machine's log. `fast`: machine time runs faster than the wall clock (a
    // fast replay), so the queue's level says nothing of the device's clock.
    void top_up(Machine& m, bool fast = false);
    // The same for a log the caller keeps, read on from where the last call stopped.
    void top_up(const std::vector<BeepEvent>& log, int64_t now_ns, bool fast = false);
    // Sound waiting in the queue, in milliseconds.
    double queued_ms() const;
    // Sound dropped (only past the caps above), and silence added when the queue ran dry.
    double dropped_ms() const { return dropped_ * 1000.0 / SYNTH_RATE; }
    double padded_ms() const { return padded_ * 1000.0 / SYNTH_RATE; }
    // Sound made before the device took any (a sound server's stream starting): not queued.
    double unplayed_ms() const { return unplayed_ * 1000.0 / SYNTH_RATE; }
    // Output samples per synthesised sample, as the drift control has it now.
    double ratio() const { return drift_.ratio(); }

  private:
    void queue_silence(int ms);

    SDL_AudioDeviceID device_ = 0;
    int64_t dropped_ = 0, padded_ = 0, unplayed_ = 0;
    int64_t last_top_up_ns_ = -MIN_TOP_UP_NS;  // machine time
    int64_t last_wall_ns_ = 0;                 // wall time of the last reading of the queue
    BeeperSynth synth_;
    DriftControl drift_;
    DriftResampler resampler_;
    std::vector<int16_t> chunk_, out_;
    int volume_ = 100;
};
