#include "frontend/sdl/sdl_audio.h"

#include <algorithm>

namespace {

constexpr int BYTES_PER_MS = SYNTH_RATE / 1000 * 2;

size_t ms_samples(double ms) {
    return static_cast<size_t>(ms * SYNTH_RATE / 1000);
}

}  // namespace

SdlAudio::~SdlAudio() {
    if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SYNTH_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = DEVICE_SAMPLES;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // A little silence first, so that the first frames do not run the queue dry.
    queue_silence(PREFILL_MS);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

double SdlAudio::queued_ms() const {
    return device_ ? SDL_GetQueuedAudioSize(device_) / static_cast<double>(BYTES_PER_MS) : 0.0;
}

void SdlAudio::queue_silence(int ms) {
    const std::vector<int16_t> silence(static_cast<size_t>(ms) * SYNTH_RATE / 1000, 0);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * 2));
}

void SdlAudio::top_up(Machine& m) {
    top_up(m.beep_log(), m.now());
    m.beep_log_consume(synth_.forget_read());
}

void SdlAudio::top_up(const std::vector<BeepEvent>& log, int64_t now_ns) {
    chunk_.clear();
    synth_.render(log, now_ns, chunk_);
    if (!device_ || chunk_.empty()) return;
    // Ran dry (the host stalled, or the device plays faster than the wall clock): start again
    // from a cushion.
    if (SDL_GetQueuedAudioSize(device_) == 0) {
        queue_silence(PAD_MS);
        padded_ += ms_samples(PAD_MS);
    }
    const double queued = queued_ms();
    window_low_ms_ = std::min(window_low_ms_, queued);
    size_t drop = 0;
    if (++window_count_ == TRIM_WINDOW) {
        if (window_low_ms_ > TRIM_ABOVE_MS) drop = ms_samples(window_low_ms_ - TRIM_TO_MS);
        window_low_ms_ = 1e9;
        window_count_ = 0;
    }
    // Never more than MAX_QUEUED_MS, whatever the device does.
    const size_t total = ms_samples(queued) + chunk_.size();
    if (total > ms_samples(MAX_QUEUED_MS)) drop = std::max(drop, total - ms_samples(MAX_QUEUED_MS));
    drop = std::min(drop, chunk_.size());
    dropped_ += static_cast<int64_t>(drop);
    if (volume_ != 100) {
        for (int16_t& sample : chunk_) sample = static_cast<int16_t>(sample * volume_ / 100);
    }
    SDL_QueueAudio(device_, chunk_.data() + drop, static_cast<Uint32>((chunk_.size() - drop) * 2));
}
