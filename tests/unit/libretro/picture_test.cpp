// A state loaded within the process puts back a picture of the whole running program: played
// on from it, the run is the one that was never interrupted, frame by frame, in picture, sound
// and score file. A program variable, a part of the machine or a stack frame the picture
// missed shows here as a difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/save_state.h"
#include "support/file_bytes.h"
#include "support/score_tables.h"
#include "unit/libretro/retro_test_host.h"

namespace {
namespace fs = std::filesystem;

const GameSession& session() {
    return *libretro_core().session();
}

uint64_t picture_hash() {
    uint64_t h = 0;
    for (uint32_t p : libretro_core().frame()) h = (h ^ p) * 0x100000001B3ull;
    return h;
}

// The same hands for every run of a frame: into the game, then drops, turns and moves, and now
// and then a name typed and entered, so that games end and lines are written.
void hands(RetroTestHost& host, uint64_t frame) {
    host.held = 0;
    if (frame == 290 || frame == 410) host.held = pad(RETRO_DEVICE_ID_JOYPAD_START);
    std::mt19937 random{uint32_t(frame)};
    if (frame > 500 && random() % 4 == 0) {
        static constexpr unsigned buttons[] = {
            RETRO_DEVICE_ID_JOYPAD_A, RETRO_DEVICE_ID_JOYPAD_A, RETRO_DEVICE_ID_JOYPAD_B,
            RETRO_DEVICE_ID_JOYPAD_LEFT, RETRO_DEVICE_ID_JOYPAD_RIGHT};
        host.held = pad(buttons[random() % 5]);
    }
    if (frame % 37 == 0) host.keyboard(true, RETROK_k, 'k', 0);
    if (frame % 37 == 1) host.keyboard(false, RETROK_k, 0, 0);
    if (frame % 301 == 0) host.keyboard(true, RETROK_RETURN, '\r', 0);
    if (frame % 301 == 1) host.keyboard(false, RETROK_RETURN, 0, 0);
}

struct Frame {
    uint64_t picture, sound;
    std::string scores;
};

// The picture and the score file are looked at every few frames (and at the end), the sound
// at every one.
Frame run_frame(RetroTestHost& host, const fs::path& scores) {
    hands(host, session().frames());
    host.run();
    const bool look = session().frames() % 8 == 0 || session().ended();
    return {look ? picture_hash() : 0, host.audio_hash, look ? file_bytes(scores) : ""};
}

// A run from a start of its own (noon, no keys), the same whenever the test runs.
void start_at_noon(RetroTestHost& host) {
    const std::vector<uint8_t> now = host.save_state();
    SaveState start;
    std::string error;
    ASSERT_TRUE(save_state_read(now.data(), now.size(), start, error)) << error;
    start.start.start = DateTime{2026, 1, 1, 12, 0, 0};
    start.frames = 0;
    start.frame_keys.clear();
    std::vector<uint8_t> noon(SAVE_STATE_BYTES);
    ASSERT_TRUE(save_state_write(start, noon.data(), noon.size()));
    ASSERT_TRUE(host.load_state(noon));
}

TEST(Picture, PlayedOnFromALoadedStateTheRunIsTheUninterruptedOne) {
    constexpr uint64_t POINTS = 50, ON = 1000, LONGEST = 30000;
    RetroTestHost host;
    const fs::path scores = host.save.path() / "vorn" / "vorn.scr";
    // The run once to its end, to know where states can be taken with a thousand frames after.
    std::ofstream(scores, std::ios::binary) << low_score_table();
    retro_reset();
    start_at_noon(host);
    while (!session().ended() && session().frames() < LONGEST) run_frame(host, scores);
    const uint64_t length = session().frames();
    ASSERT_GT(length, POINTS + ON);
    ASSERT_NE(file_bytes(scores), low_score_table())
        << "the hands are to end the game with a line\n"
        << session().machine().text_dump();

    std::mt19937 random(28);
    std::set<uint64_t> points;
    while (points.size() < POINTS) points.insert(random() % (length - ON));
    std::map<uint64_t, std::vector<uint8_t>> states;
    std::vector<Frame> frames;  // the uninterrupted run: frames[k] after k + 1 frames
    std::vector<uint64_t> sound_before;
    std::ofstream(scores, std::ios::binary | std::ios::trunc) << low_score_table();
    host.audio_hash = 0;
    start_at_noon(host);
    while (session().frames() < length) {
        if (points.count(session().frames())) states[session().frames()] = host.save_state();
        sound_before.push_back(host.audio_hash);
        frames.push_back(run_frame(host, scores));
    }

    // The table as the run left it after `k` frames.
    const auto table_at = [&](uint64_t k) {
        for (; k > 0; --k) {
            if (!frames[k - 1].scores.empty()) return frames[k - 1].scores;
        }
        return low_score_table();
    };
    for (const auto& [point, state] : states) {
        std::ofstream(scores, std::ios::binary | std::ios::trunc) << table_at(point);
        ASSERT_TRUE(host.load_state(state)) << point;
        ASSERT_EQ(session().frames(), point);
        host.audio_hash = sound_before[point];
        for (uint64_t k = point; k < point + ON; ++k) {
            const Frame f = run_frame(host, scores);
            ASSERT_EQ(f.picture, frames[k].picture) << "from " << point << ", frame " << k;
            ASSERT_EQ(f.sound, frames[k].sound) << "from " << point << ", frame " << k;
            ASSERT_EQ(f.scores, frames[k].scores) << "from " << point << ", frame " << k;
        }
    }
}

}  // namespace
