// Plays each song of the music file once on the machine, writes its WAV and prints what the
// ear judges: tempo, length, share of silence, the lowest note's whole cycles per stay, how
// often the generator cycles through parts, runt pulses of the square, and how far the steady
// tones lie from their pitch.
//   song_measure OUT_DIR [MUSIC_FILE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frontend/common/beeper_synth.h"
#include "frontend/common/wav_writer.h"
#include "machine/machine.h"
#include "music/music.h"
#include "platform/machine_time.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {

constexpr uint32_t CLOCK = 2457600;
constexpr double SILENT_RMS = 0.02;  // of full scale, in 5 ms frames
const char* const NAMES[] = {"",          "danger",      "normal", "opening",
                             "game_over", "score_entry", "stop",   "title"};

struct Played {
    std::vector<BeepEvent> log;
    int64_t start = 0, end = 0;
};

Played play_once(const std::filesystem::path& dir, int16_t song) {
    MachineConfig config;
    config.game_dir = dir;
    Machine m(config);
    machine_bind(&m);
    music_init(4096);
    music_load("vorn.bgm", 140, 0);
    music_select(song);
    music_start();
    Played p;
    p.start = machine_now();
    music_wait_end();
    p.end = machine_now();
    machine_advance_to(p.end + NS_PER_SECOND / 2);
    music_finish();
    machine_bind(nullptr);
    p.log = m.beep_log();
    return p;
}

double seconds(int64_t ns) {
    return static_cast<double>(ns) / NS_PER_SECOND;
}

bool audible(const BeepEvent& e) {
    const double divisor = e.divisor == 0 ? 65536.0 : e.divisor;
    return e.on && CLOCK / divisor < blep::STOPBAND_HZ;
}

// What the generator holds from one write to the next: a pitch (0 for none heard).
struct Stay {
    int64_t start, end;
    uint32_t divisor;
};

std::vector<Stay> stays(const Played& p) {
    std::vector<Stay> out;
    for (size_t i = 0; i < p.log.size(); ++i) {
        const BeepEvent& e = p.log[i];
        const int64_t end = i + 1 < p.log.size() ? p.log[i + 1].t : p.end;
        if (e.t >= p.end || end <= p.start) continue;
        const uint32_t divisor = audible(e) ? (e.divisor == 0 ? 65536u : e.divisor) : 0;
        if (!out.empty() && out.back().divisor == divisor && out.back().end == e.t)
            out.back().end = end;
        else
            out.push_back({std::max(e.t, p.start), std::min(end, p.end), divisor});
    }
    return out;
}

// The sequencer's step: the shortest time between two writes that is common.
double step_seconds(const Played& p) {
    std::map<int64_t, int> count;
    for (size_t i = 1; i < p.log.size(); ++i) {
        const int64_t gap = p.log[i].t - p.log[i - 1].t;
        if (gap > 1'000'000) ++count[gap / 10'000];
    }
    for (const auto& [gap, n] : count)
        if (n >= 10) return gap * 10'000.0 / NS_PER_SECOND;
    return 0.0;
}

double silence_share(const std::vector<int16_t>& pcm, const Played& p) {
    const int frame = SYNTH_RATE / 200;
    int silent = 0, frames = 0;
    for (int64_t at = p.start * SYNTH_RATE / NS_PER_SECOND;
         at + frame <= p.end * SYNTH_RATE / NS_PER_SECOND; at += frame, ++frames) {
        double sum = 0;
        for (int k = 0; k < frame; ++k) sum += double(pcm[at + k]) * pcm[at + k];
        if (std::sqrt(sum / frame) / 32768.0 < SILENT_RMS) ++silent;
    }
    return frames ? double(silent) / frames : 0.0;
}

struct Lowest {
    double hz = 0;
    int stays = 0, fewest = 0, median = 0;
};

Lowest lowest_note(const std::vector<Stay>& all) {
    uint32_t divisor = 0;
    for (const Stay& s : all) divisor = std::max(divisor, s.divisor);
    Lowest low;
    if (divisor == 0) return low;
    low.hz = double(CLOCK) / divisor;
    std::vector<int> cycles;
    for (const Stay& s : all)
        if (s.divisor == divisor) cycles.push_back(int(seconds(s.end - s.start) * low.hz));
    std::sort(cycles.begin(), cycles.end());
    low.stays = int(cycles.size());
    low.fewest = cycles.front();
    low.median = cycles[cycles.size() / 2];
    return low;
}

// A cycle: the generator comes back to a pitch after one or two others, every stay on the way
// no longer than two steps, as parts sounding together take turns.
struct Cycling {
    double per_second = 0, share = 0, hz = 0;  // hz: cycles per second of cycling
    double three_share = 0;                    // of the time, cycling through three pitches
};

Cycling part_cycling(const std::vector<Stay>& all, double step, double length) {
    Cycling c;
    const auto brief = [&](const Stay& s) {
        return s.divisor != 0 && seconds(s.end - s.start) <= 2.2 * step;
    };
    int cycles = 0;
    double cycling_time = 0, three_time = 0;
    size_t from = 0;
    for (size_t i = 1; i < all.size(); ++i) {
        if (!brief(all[i]) || !brief(all[from]) || i - from > 3) {
            from = i;
            continue;
        }
        if (all[i].divisor == all[from].divisor) {
            ++cycles;
            cycling_time += seconds(all[i].start - all[from].start);
            if (i - from == 3 && all[from + 1].divisor != all[from + 2].divisor)
                three_time += seconds(all[i].start - all[from].start);
            from = i;
        }
    }
    c.per_second = cycles / length;
    c.share = cycling_time / length;
    c.three_share = three_time / length;
    c.hz = cycling_time > 0 ? cycles / cycling_time : 0.0;
    return c;
}

// Pulses of the square between two of its sign changes, shorter than the half period both
// before and after: the clicks a phase restart makes. Also those shorter than half of that.
struct Runts {
    double per_second = 0, short_per_second = 0;
};

Runts runts(const Played& p) {
    BeeperSquare square(CLOCK, SYNTH_RATE);
    const auto at = [](int64_t ns) { return double(ns) * SYNTH_RATE / NS_PER_SECOND; };
    double last_flip = -1, last_half = 0, level = 0;
    int runts = 0, short_runts = 0;
    size_t i = 0;
    const double end = at(p.end);
    for (;;) {
        const double ev = i < p.log.size() ? at(p.log[i].t) : BeeperSquare::NEVER;
        const double change = square.next_change();
        const double t = std::min(ev, change);
        if (t > end) break;
        if (ev <= change)
            square.apply(p.log[i++], t);
        else
            square.advance();
        const double now = square.level();
        if (now == 0) {
            last_flip = -1;
        } else if (level != 0 && now != level) {
            const double half = square.half_period();
            const double shortest = std::min(last_half, half);
            if (last_flip >= 0 && t - last_flip < shortest * 0.999) ++runts;
            if (last_flip >= 0 && t - last_flip < shortest * 0.5) ++short_runts;
            last_flip = t;
            last_half = half;
        }
        level = now;
    }
    const double length = seconds(p.end - p.start);
    return {runts / length, short_runts / length};
}

// The worst deviation in cents of a 50 ms frame that holds one pitch throughout, measured by
// its rising zero crossings.
double worst_cents(const std::vector<int16_t>& pcm, const std::vector<Stay>& all) {
    const int64_t frame = NS_PER_SECOND / 20;
    double worst = 0;
    for (const Stay& s : all) {
        if (s.divisor == 0) continue;
        for (int64_t t = s.start + frame / 2; t + frame <= s.end - frame / 4; t += frame) {
            const size_t a = t * SYNTH_RATE / NS_PER_SECOND,
                         b = (t + frame) * SYNTH_RATE / NS_PER_SECOND;
            double first = -1, last = 0;
            int crossings = 0;
            for (size_t k = a + 1; k < b; ++k) {
                if (pcm[k - 1] < 0 && pcm[k] >= 0) {
                    const double x = k - 1 + double(-pcm[k - 1]) / (pcm[k] - pcm[k - 1]);
                    if (first < 0) first = x;
                    last = x;
                    ++crossings;
                }
            }
            if (crossings < 3) continue;
            const double hz = (crossings - 1) * double(SYNTH_RATE) / (last - first);
            worst = std::max(worst, std::abs(1200 * std::log2(hz * s.divisor / CLOCK)));
        }
    }
    return worst;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: song_measure OUT_DIR [MUSIC_FILE]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    ScratchDir dir;
    copy_game_data(dir.path());
    if (argc > 2)
        std::filesystem::copy_file(argv[2], dir.path() / "vorn.bgm",
                                   std::filesystem::copy_options::overwrite_existing);
    std::printf("%-12s %6s %7s %7s %13s %24s %21s %6s %s\n", "song", "bpm", "length", "silent",
                "runts/s <1/2", "lowest: Hz stays min/med", "cycling: /s Hz time 3-part", "cents",
                "wav");
    for (int16_t song = 1; song <= 7; ++song) {
        const Played p = play_once(dir.path(), song);
        const std::vector<int16_t> pcm = synth_render_all(p.log, CLOCK, p.end + NS_PER_SECOND / 2);
        const std::filesystem::path wav =
            out / ("song" + std::to_string(song) + "_" + NAMES[song] + ".wav");
        std::string error;
        if (!wav_write(wav, pcm, SYNTH_RATE, error)) {
            std::fprintf(stderr, "song_measure: %s\n", error.c_str());
            return 1;
        }
        const std::vector<Stay> all = stays(p);
        const double step = step_seconds(p), length = seconds(p.end - p.start);
        const Lowest low = lowest_note(all);
        const Cycling cyc = part_cycling(all, step, length);
        const Runts r = runts(p);
        std::printf(
            "%d %-10s %6.1f %6.2fs %6.1f%% %6.2f %6.2f %8.1f %5d %4d/%-4d %6.2f %5.1f "
            "%4.0f%% %4.0f%% %6.2f %s\n",
            song, NAMES[song], step > 0 ? 60.0 / (24 * step) : 0.0, length,
            100 * silence_share(pcm, p), r.per_second, r.short_per_second, low.hz, low.stays,
            low.fewest, low.median, cyc.per_second, cyc.hz, 100 * cyc.share, 100 * cyc.three_share,
            worst_cents(pcm, all), wav.filename().c_str());
    }
    return 0;
}
