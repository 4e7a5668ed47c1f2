// States as the run's start and its keys: loading runs the program again to the same frame,
// and whatever is not a sound state of this program and machine is refused.
#include "frontend/libretro/save_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "frontend/libretro/libretro_core.h"
#include "support/file_bytes.h"
#include "support/score_tables.h"
#include "unit/libretro/retro_test_host.h"

namespace {

// Looks up the core's current session at each call; a test that needs earlier values across a load
// must copy them.
const GameSession& session() {
    return *libretro_core().session();
}

// Through the title into the game, then a few moves: frame 1000 or so is play.
void play_into_the_game(RetroTestHost& host) {
    // With two frames for each press, this comes to 290 + 2 + 120 + 2 + 300 = 714 frames and two
    // keys.
    host.run(290);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    host.run(120);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    host.run(300);
}

void some_moves(RetroTestHost& host) {
    for (uint16_t b : {pad(RETRO_DEVICE_ID_JOYPAD_LEFT), pad(RETRO_DEVICE_ID_JOYPAD_B),
                       pad(RETRO_DEVICE_ID_JOYPAD_A), pad(RETRO_DEVICE_ID_JOYPAD_RIGHT)}) {
        host.press(b);
        host.run(40);
    }
}

// Within the process the picture is put back; another process plays the run again: either way
// the same frame, and the same run on from there.
TEST(SaveState, ALoadIsTheSameFrameAndRunOnWhetherPutBackOrPlayedAgain) {
    for (const bool other_process : {false, true}) {
        RetroTestHost host;
        play_into_the_game(host);
        const std::vector<uint8_t> saved = host.save_state();
        const std::vector<uint8_t> state = other_process ? from_another_process(saved) : saved;
        const uint64_t frames = session().frames();
        const std::vector<uint32_t> picture = libretro_core().frame();
        const auto keys = session().keys();
        ASSERT_EQ(keys.size(), 2u);
        some_moves(host);
        const std::vector<uint32_t> later = libretro_core().frame();
        const size_t later_keys = session().keys().size();

        ASSERT_TRUE(host.load_state(state));
        EXPECT_EQ(session().frames(), frames);
        EXPECT_EQ(session().keys().size(), keys.size());
        EXPECT_TRUE(libretro_core().frame() == picture) << other_process;
        some_moves(host);
        EXPECT_TRUE(libretro_core().frame() == later) << other_process;
        EXPECT_EQ(session().keys().size(), later_keys);
        EXPECT_NE(picture, later);
    }
}

TEST(SaveState, TheScoreFileOfTheStartIsReplayedWithoutTouchingTheOneOnDisk) {
    RetroTestHost host;
    // The first start makes the score file: its state remembers that there was none.
    const auto scores = host.save.path() / "vorn" / "vorn.scr";
    // Loading the host already made the file, so it is removed and the core reset to get a start
    // without one.
    std::filesystem::remove(scores);
    retro_reset();
    host.run(400);
    ASSERT_TRUE(std::filesystem::exists(scores));
    const std::vector<uint8_t> state = host.save_state();
    const std::vector<uint32_t> picture = libretro_core().frame();
    std::ofstream(scores, std::ios::app) << "";
    const std::string before = file_bytes(scores);
    host.run(100);
    ASSERT_TRUE(host.load_state(state));
    EXPECT_TRUE(libretro_core().frame() == picture);
    // The replay goes through the making of the score file again, yet the file on disk must keep
    // its bytes.
    EXPECT_EQ(file_bytes(scores), before);
}

TEST(SaveState, AStateFromTheFirstStartReplaysTheFirstStart) {
    RetroTestHost host;
    std::filesystem::remove(host.save.path() / "vorn" / "vorn.scr");
    retro_reset();
    // As a BSV recording begins: the state before the first frame, then the pad; played back
    // in another process, which has the score file the first start made.
    const std::vector<uint8_t> state = from_another_process(host.save_state());
    const auto play = [&] {
        host.run(80);
        for (int i = 0; i < 3; ++i) {
            host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
            host.run(70);
        }
        return libretro_core().frame();
    };
    const std::vector<uint32_t> first = play();
    ASSERT_TRUE(host.load_state(state));
    EXPECT_TRUE(play() == first);
}

TEST(SaveState, RefusesWhatIsNotASoundStateOfThisProgramAndMachine) {
    RetroTestHost host;
    host.run(100);
    std::vector<uint8_t> good = host.save_state();
    SaveState parsed;
    std::string error;
    ASSERT_TRUE(save_state_read(good.data(), good.size(), parsed, error));

    const auto written = [](SaveState s) {
        std::vector<uint8_t> bytes(SAVE_STATE_BYTES);
        EXPECT_TRUE(save_state_write(s, bytes.data(), bytes.size()));
        return bytes;
    };
    SaveState other_version = parsed;
    other_version.version = "0.0.1";
    SaveState too_long = parsed;
    too_long.frames = SAVE_STATE_MAX_FRAMES + 1;
    SaveState out_of_order = parsed;
    out_of_order.by_frame = false;
    out_of_order.keys = {{5000, {HostKeyKind::RETURN}}, {10, {HostKeyKind::RETURN}}};
    SaveState bad_date = parsed;
    bad_date.start.start.month = 13;
    std::vector<uint8_t> garbage(SAVE_STATE_BYTES, 0x5A);
    std::vector<uint8_t> cut(good.begin(), good.begin() + 30);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"garbage", garbage, "not a vorn save state"},
        {"cut short", cut, "damaged"},
        {"another version", written(other_version), "vorn 0.0.1"},
        {"48 hours and more", written(too_long), "48 hours"},
        {"keys out of order", written(out_of_order), "damaged"},
        {"no such date", written(bad_date), "damaged"},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        const uint64_t frames = session().frames();
        EXPECT_FALSE(host.load_state(c.bytes)) << c.name;
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_NE(host.messages[0].find(c.says), std::string::npos) << host.messages[0];
        // The run goes on as it was.
        host.run();
        EXPECT_EQ(session().frames(), frames + 1) << c.name;
    }
}

// The bytes are put together by hand instead of by save_state_write, so the old layout stays fixed
// here whatever the writer produces. It has no place for a language or a movie, and the reader
// must fill in Japanese and 0.
TEST(SaveState, AStateOfTheFirstFormatReadsAsAJapaneseRunAndNoMovie) {
    std::vector<uint8_t> bytes = {'V', 'O', 'R', 'N', 'S', 'T', 'A', 'T', 1, 0, 0, 0, 5, 0, 0, 0};
    for (char c : std::string("0.1.0")) bytes.push_back(uint8_t(c));
    bytes.push_back(0);  // normal clock, settable pitch
    // Each part of the date takes two bytes, low byte first: 2026 is 0x07EA and becomes EA 07.
    for (int v : {2026, 3, 4, 12, 30, 0}) bytes.insert(bytes.end(), {uint8_t(v), uint8_t(v >> 8)});
    bytes.insert(bytes.end(), {0, 0, 0, 0, 0});             // no score file
    bytes.insert(bytes.end(), {120, 0, 0, 0, 0, 0, 0, 0});  // frames
    bytes.insert(bytes.end(),
                 {1, 0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, uint8_t(HostKeyKind::RETURN), 0, 0});
    SaveState state;
    std::string error;
    ASSERT_TRUE(save_state_read(bytes.data(), bytes.size(), state, error)) << error;
    EXPECT_EQ(state.start.language, Language::JA);
    EXPECT_EQ(state.start.start.minute, 30);
    EXPECT_EQ(state.frames, 120u);
    EXPECT_EQ(state.movie, 0u);
    ASSERT_EQ(state.keys.size(), 1u);
    EXPECT_EQ(state.keys[0].t, 40);
}

TEST(SaveState, AStateOfAnotherMachineModelIsRefused) {
    RetroTestHost host;
    host.run(30);
    const std::vector<uint8_t> normal = host.save_state();
    host.options["vorn_clock"] = "slow";
    host.options_changed = true;
    host.run();
    // The clock is part of a run's start, so the option needs a reset before the machine is a slow
    // one; the assertion below confirms it.
    retro_reset();
    host.run(30);
    ASSERT_TRUE(session().start().slow_clock);
    host.messages.clear();
    EXPECT_FALSE(host.load_state(normal));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("normal clock"), std::string::npos) << host.messages[0];
    // A state of the slow machine itself loads, so the refusal was about the model and not about
    // loading with this option.
    EXPECT_TRUE(host.load_state(host.save_state()));
}

}  // namespace

namespace {
// A run from noon with the given keys, as the core would write it.
SaveState noon_run(RetroTestHost& host, uint64_t frames) {
    const std::vector<uint8_t> now = host.save_state();
    SaveState state;
    std::string error;
    EXPECT_TRUE(save_state_read(now.data(), now.size(), state, error)) << error;
    state.start.start = DateTime{2026, 1, 1, 12, 0, 0};
    state.frames = frames;
    state.frame_keys.clear();
    return state;
}

TEST(SaveState, AStateOfSevenHoursLoadsAndSavesAgain) {
    RetroTestHost host;
    const uint64_t seven_hours = 7 * 3600 * 56;
    const SaveState long_run = noon_run(host, seven_hours);
    std::vector<uint8_t> bytes(SAVE_STATE_BYTES);
    ASSERT_TRUE(save_state_write(long_run, bytes.data(), bytes.size()));
    ASSERT_TRUE(host.load_state(bytes));
    EXPECT_EQ(session().frames(), seven_hours);
    host.run(10);
    const std::vector<uint8_t> again = host.save_state();
    ASSERT_TRUE(host.load_state(again));
    EXPECT_EQ(session().frames(), seven_hours + 10);
}

// A d-pad held for a day repeats every 50 ms: some 1.7 million keys, a byte or so each.
TEST(SaveState, ADayOfAHeldDpadSavesAndLoads) {
    RetroTestHost host;
    const uint64_t day = 24 * 3600 * 56;
    SaveState held = noon_run(host, day);
    held.start.score_file = low_score_table();  // any game enters it
    held.by_frame = true;
    // Into the game, then left for the rest of the day: the game ends, the name entry waits.
    held.frame_keys = {{290, {HostKeyKind::RETURN, 0, 0}}, {410, {HostKeyKind::RETURN, 0, 0}}};
    for (uint64_t frame = 700; frame < day; frame += (frame % 17 == 0 ? 2 : 3))
        held.frame_keys.push_back({frame, {HostKeyKind::LEFT, 0, 0}});
    held.frame_keys.push_back({day, {HostKeyKind::BYTE, 'x', 0}});
    std::vector<uint8_t> bytes(SAVE_STATE_BYTES);
    ASSERT_TRUE(save_state_write(held, bytes.data(), bytes.size()));
    SaveState read;
    std::string error;
    ASSERT_TRUE(save_state_read(bytes.data(), bytes.size(), read, error)) << error;
    ASSERT_EQ(read.frame_keys.size(), held.frame_keys.size());
    for (size_t i = 0; i < read.frame_keys.size(); i += 997) {
        EXPECT_EQ(read.frame_keys[i].frame, held.frame_keys[i].frame);
        EXPECT_EQ(read.frame_keys[i].key.kind, held.frame_keys[i].key.kind);
    }
    EXPECT_EQ(read.frame_keys.back().key.byte, 'x');
    ASSERT_TRUE(host.load_state(bytes));
    EXPECT_EQ(session().frames(), day);
    EXPECT_EQ(session().keys().size(), held.frame_keys.size() - 1);  // the last is still to come
    EXPECT_TRUE(host.load_state(host.save_state()));
}
}  // namespace

namespace {
// Damaged states, also in their picture (whose pointers must never be followed): each is refused
// or plays the run again, and the run goes on either way.
TEST(SaveState, DamagedStatesAreRefusedOrPlayedAgainNeverPutBack) {
    RetroTestHost host;
    play_into_the_game(host);
    const std::vector<uint8_t> good = host.save_state();
    SaveState parsed;
    std::string error;
    ASSERT_TRUE(save_state_read(good.data(), good.size(), parsed, error));
    ASSERT_NE(parsed.picture, nullptr);
    const size_t picture_at = size_t(parsed.picture - good.data());
    std::mt19937 random(25);
    for (int i = 0; i < 100; ++i) {
        std::vector<uint8_t> bad = good;
        const size_t at = i % 2 ? picture_at + random() % parsed.picture_size
                                : random() % (picture_at + parsed.picture_size);
        bad[at] ^= uint8_t(1 + random() % 255);
        if (host.load_state(bad)) {
            EXPECT_EQ(libretro_core().session()->frames(), parsed.frames);
        }
        host.run();
    }
}
}  // namespace
