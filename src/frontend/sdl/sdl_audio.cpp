#include "frontend/sdl/sdl_audio.h"

#include <algorithm>

namespace {

constexpr int BYTES_PER_MS = SYNTH_RATE / 1000 * 2;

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
    queue_silence(START_QUEUED_MS);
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

void SdlAudio::top_up(const std::vector<BeepEvent>& log, int64_t now_ns) {
    chunk_.clear();
    synth_.render(log, now_ns, chunk_);
    if (!device_ || chunk_.empty()) return;
    // Ran dry (the host stalled): start again from a small cushion.
    if (queued_ms() < MIN_QUEUED_MS) queue_silence(START_QUEUED_MS - static_cast<int>(queued_ms()));
    // Too far ahead (the device plays slower than the wall clock): drop what would overflow.
    const double room_ms = MAX_QUEUED_MS - queued_ms();
    const auto room = static_cast<size_t>(std::max(0.0, room_ms) * SYNTH_RATE / 1000);
    const size_t n = std::min(chunk_.size(), room);
    if (n > 0)
        SDL_QueueAudio(device_, chunk_.data() + (chunk_.size() - n), static_cast<Uint32>(n * 2));
}
