/*
 * Carries beeper events to the device: the synth renders them up to the given machine time, the
 * resampler stretches the samples by the drift control's ratio, and the result is trimmed, scaled
 * for volume and queued. The drift control is told of everything queued, silence included, and
 * compares that with the queue's level over wall time, so each new path that queues sound must
 * report it too.
 */
#include "frontend/sdl/sdl_audio.h"

#include <algorithm>
#include <chrono>

namespace {

// Two bytes for each 16-bit mono sample. The division comes first, so the result is exact for
// rates that are whole thousands.
constexpr int BYTES_PER_MS = SYNTH_RATE / 1000 * 2;

// Rounds down; ms must not be negative, as the result is unsigned.
size_t ms_samples(double ms) {
    return static_cast<size_t>(ms * SYNTH_RATE / 1000);
}

int64_t wall_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    // With no callback set, SDL takes sound from SDL_QueueAudio; with no changes allowed, it
    // converts from this format itself, so the byte arithmetic here holds on any device.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    // A little silence first, so that the first frames do not run the queue dry.
    queue_silence(PREFILL_MS);
    drift_.pushed(PREFILL_MS);
    SDL_PauseAudioDevice(device_, 0);
    last_wall_ns_ = wall_ns();
    return true;
}

double SdlAudio::queued_ms() const {
    return device_ ? SDL_GetQueuedAudioSize(device_) / static_cast<double>(BYTES_PER_MS) : 0.0;
}

void SdlAudio::queue_silence(int ms) {
    const std::vector<int16_t> silence(static_cast<size_t>(ms) * SYNTH_RATE / 1000, 0);
    SDL_QueueAudio(device_, silence.data(), static_cast<Uint32>(silence.size() * 2));
}

void SdlAudio::top_up(Machine& m, bool fast) {
    top_up(m.beep_log(), m.now(), fast);
    // Drops from the machine's log what the synth reports as read, so this must follow the
    // rendering.
    m.beep_log_consume(synth_.forget_read());
}

void SdlAudio::top_up(const std::vector<BeepEvent>& log, int64_t now_ns, bool fast) {
    // last_top_up_ns_ starts at minus the interval, so a first call at time 0 goes through.
    if (now_ns - last_top_up_ns_ < MIN_TOP_UP_NS) return;
    last_top_up_ns_ = now_ns;
    chunk_.clear();
    synth_.render(log, now_ns, chunk_);
    if (!device_ || chunk_.empty()) return;
    const double queued = queued_ms();
    const int64_t wall = wall_ns();
    if (!fast) drift_.update(queued, static_cast<double>(wall - last_wall_ns_) / 1e9);
    // Moved on in fast mode too, so that the next drift update does not count the fast stretch as
    // elapsed time.
    last_wall_ns_ = wall;
    out_.clear();
    resampler_.process(chunk_, drift_.ratio(), out_);
    // Until the device is seen taking sound, the queue stays at its first fill: what would go
    // beyond it could not be heard in time.
    if (!drift_.started()) {
        // With 15 ms queued there is room for 5 ms; the tail beyond that is cut and counted as
        // unplayed.
        const size_t room = ms_samples(std::max(0.0, PREFILL_MS - queued));
        if (room < out_.size()) {
            unplayed_ += static_cast<int64_t>(out_.size() - room);
            out_.resize(room);
        }
    }
    // Ran dry (the host stalled): start again from a cushion.
    if (queued == 0) {
        queue_silence(PAD_MS);
        padded_ += static_cast<int64_t>(ms_samples(PAD_MS));
        drift_.pushed(PAD_MS);
    }
    const size_t cap = ms_samples(fast ? FAST_QUEUED_MS : MAX_QUEUED_MS),
                 total = ms_samples(queued) + out_.size();
    // The oldest of the new samples go: with 145 ms queued, 20 ms new and a cap of 150, the first
    // 15 ms are skipped. What is already queued stays, so at most the whole new chunk is dropped.
    const size_t drop = std::min(out_.size(), total > cap ? total - cap : size_t{0});
    dropped_ += static_cast<int64_t>(drop);
    drift_.pushed(static_cast<double>(out_.size() - drop) * 1000 / SYNTH_RATE);
    if (volume_ != 100) {
        for (int16_t& sample : out_) sample = static_cast<int16_t>(sample * volume_ / 100);
    }
    SDL_QueueAudio(device_, out_.data() + drop, static_cast<Uint32>((out_.size() - drop) * 2));
}
