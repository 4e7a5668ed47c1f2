#include "frontend/headless/headless_sound.h"

#include <algorithm>

bool HeadlessSound::open(const std::filesystem::path& wav, uint32_t clock_hz, std::string& error) {
    if (wav.empty()) return true;
    synth_ = std::make_unique<BeeperSynth>(clock_hz);
    return wav_.open(wav, SYNTH_RATE, error);
}

void HeadlessSound::take(Machine& m) {
    if (!wav_.is_open()) {
        m.beep_log_consume(m.beep_log().size());
        return;
    }
    chunk_.clear();
    synth_take(*synth_, m, m.now(), chunk_);
    write(chunk_.size());
}

// The synth's first samples are its latency: the file starts at machine time 0.
void HeadlessSound::write(size_t upto) {
    const auto late = static_cast<size_t>(
        std::clamp<int64_t>(BeeperSynth::latency_samples() - skipped_, 0, upto));
    skipped_ += static_cast<int64_t>(late);
    wav_.append(chunk_.data() + late, upto - late);
}

bool HeadlessSound::finish(Machine& m, std::string& error) {
    if (!wav_.is_open()) {
        m.beep_log_consume(m.beep_log().size());
        return true;
    }
    // The sound of the run's last moments comes out a latency late, then the file is cut or
    // padded to the run's length.
    const int64_t late = BeeperSynth::latency_samples();
    chunk_.clear();
    synth_take(*synth_, m, m.now() + late * NS_PER_SECOND / SYNTH_RATE + 1, chunk_);
    const auto want = static_cast<uint64_t>(m.now() * SYNTH_RATE / NS_PER_SECOND);
    const uint64_t have = wav_.samples();
    const size_t after_skip =
        chunk_.size() - static_cast<size_t>(std::clamp<int64_t>(
                            late - skipped_, 0, static_cast<int64_t>(chunk_.size())));
    const uint64_t keep = want > have ? std::min<uint64_t>(want - have, after_skip) : 0;
    write(chunk_.size() - (after_skip - keep));
    if (wav_.samples() < want) {
        const std::vector<int16_t> silence(want - wav_.samples(), 0);
        wav_.append(silence.data(), silence.size());
    }
    return wav_.finish(error);
}
