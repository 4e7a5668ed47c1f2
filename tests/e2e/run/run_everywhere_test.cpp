// A recording with each model switch and language ends alike wherever it plays: headless, in
// the hall's replay and in the libretro core. A frontend or the hall that set its machine up on
// its own would drift from the others here (another date, time, model or language).
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "frontend/common/key_script.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/recording.h"
#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/save_state.h"
#include "hall/replay_verify.h"
#include "score/score_file.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "unit/libretro/retro_test_host.h"

namespace {

struct Variant {
    const char* what;
    bool slow_clock, fixed_pitch;
    const char* language;
};

void PrintTo(const Variant& v, std::ostream* os) {
    *os << v.what;
}

const Variant VARIANTS[] = {
    {"plain ja", false, false, "ja"},  {"plain en", false, false, "en"},
    {"slow clock", true, false, "ja"}, {"fixed pitch en", false, true, "en"},
    {"both models", true, true, "ja"},
};

// A whole game from a first start: game over at 353 s, a name, the table, the way out.
Recording game_of(const Variant& v) {
    Recording r;
    std::string error;
    EXPECT_TRUE(load_key_script(GAME_KEYS, r.keys, error)) << error;
    r.start.start = DateTime{2026, 3, 4, 12, 0, 2};
    r.start.slow_clock = v.slow_clock;
    r.start.fixed_pitch = v.fixed_pitch;
    r.start.language = v.language;
    r.start.table.state = RecordedTable::ABSENT;
    return r;
}

struct Ending {
    std::string screen;
    std::string table;
};

Ending headless(const Recording& r, const ScratchDir& dir) {
    const auto file = dir.path() / "game.rec";
    std::ofstream(file) << recording_text(r.start, r.keys);
    std::filesystem::create_directories(dir.path() / "game");
    copy_game_data(dir.path() / "game");
    const RunResult run = run_vorn({"--headless", "--dir", "game", "--replay", "game.rec",
                                    "--dump-text", "screen.txt", "--dump-score", "table.scr"},
                                   dir.path());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    return {file_bytes(dir.path() / "screen.txt"), file_bytes(dir.path() / "table.scr")};
}

// The core plays the recording as a save state of its start and keys, to past its end, on the
// models the core options name (a state of other models is refused).
std::string libretro(const Recording& r) {
    RetroTestHost host(false);
    host.options["vorn_clock"] = r.start.slow_clock ? "slow" : "normal";
    host.options["vorn_pitch"] = r.start.fixed_pitch ? "fixed" : "settable";
    EXPECT_TRUE(retro_load_game(nullptr));
    const std::vector<uint8_t> bytes = host.save_state();
    SaveState state;
    std::string error;
    EXPECT_TRUE(save_state_read(bytes.data(), bytes.size(), state, error)) << error;
    state.start.start = r.start.start;
    state.start.slow_clock = r.start.slow_clock;
    state.start.fixed_pitch = r.start.fixed_pitch;
    state.start.language = language_pick(r.start.language, "");
    state.start.score_file.reset();
    state.keys = r.keys;  // at their machine times, as a recording holds them
    state.by_frame = false;
    state.frame_keys.clear();
    state.frames = 0;
    while (frame_time(state.frames) < r.keys.back().t + NS_PER_SECOND) ++state.frames;
    EXPECT_TRUE(host.load_state(save_state_bytes(state)));
    EXPECT_TRUE(libretro_core().session()->ended());
    return libretro_core().session()->machine().text_dump();
}

class RunEverywhere : public testing::TestWithParam<Variant> {};

TEST_P(RunEverywhere, OneRecordingEndsAlikeHeadlessInTheHallAndInTheCore) {
    const Recording r = game_of(GetParam());
    ScratchDir dir;
    const Ending played = headless(r, dir);
    ScoreLine line;
    ASSERT_TRUE(parse_score_line(played.table.substr(0, played.table.find('\n')), line));
    EXPECT_EQ(line.year, 2026);

    const Verdict v = replay_verify(r, {game_data_dir()});
    ASSERT_EQ(v.kind, Verdict::ACCEPTED) << v.reason;
    EXPECT_EQ(v.facts.score, line.score);
    EXPECT_EQ(v.facts.level, line.level);
    EXPECT_EQ(v.facts.max_chain, line.max_chain);
    EXPECT_EQ(v.facts.blocks_cleared, line.blocks_cleared);
    const DateTime at{line.year, line.month, line.day, line.hour, line.minute, line.second};
    EXPECT_EQ(date_time_text(v.facts.entered_at), date_time_text(at));
    EXPECT_EQ(v.facts.name, "vrnゆ");

    EXPECT_EQ(libretro(r), played.screen);
}

INSTANTIATE_TEST_SUITE_P(Variants, RunEverywhere, testing::ValuesIn(VARIANTS));

}  // namespace
