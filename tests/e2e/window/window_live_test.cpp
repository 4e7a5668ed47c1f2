// Host input in a real window: events as SDL delivers them enter the machine at the machine
// time of their arrival, the recording of the session replays headless to the same reads and
// the same screen, and closing the window breaks the program, a second time at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "frontend/common/key_script.h"
#include "frontend/sdl/sdl_frontend.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine_time.h"
#include "platform/timing.h"
#include "support/scratch_dir.h"
#include "support/window/display_test.h"
#include "support/window/sdl_events.h"

namespace {

// What the player does, one step at a time, and the key codes key_read gives for it.
struct Step {
    std::vector<SDL_Event> events;
    std::vector<uint16_t> codes;
};

const std::vector<Step>& steps() {
    static const std::vector<Step> s = {
        {{key_down(SDLK_LEFT)}, {0x08}},
        // Full screen and back, with both keys, between typing.
        {{key_down(SDLK_F11), key_down(SDLK_RETURN, KMOD_LALT)}, {}},
        {{text("a")}, {'a'}},
        {{key_down(SDLK_KP_4, KMOD_NUM, SDL_SCANCODE_KP_4), text("4")}, {'4'}},
        {{text("ア")}, {0x83, 0x41}},
        {{key_down(SDLK_RETURN, KMOD_LSHIFT)}, {0x010D}},
        {{key_down(SDLK_BACKSPACE)}, {0x0F}},
    };
    return s;
}

struct Read {
    int64_t t;
    uint16_t code;
    bool operator==(const Read&) const = default;
};

struct Session {
    std::vector<Read> reads;
    std::string screen;
};

// Reads the keys of every step and shows them; live, it plays the player's part as well.
void reader(bool live, Session& out) {
    console_write("\x1b[2J");
    for (const Step& step : steps()) {
        delay_ms(40);
        if (live) {
            for (SDL_Event e : step.events) SDL_PushEvent(&e);
        }
        for (size_t n = 0; n < step.codes.size(); ++n) {
            uint16_t code;
            while ((code = key_read()) == 0) {
            }
            out.reads.push_back({machine_now(), code});
            char shown[16];
            std::snprintf(shown, sizeof shown, "%04X ", code);
            console_write(shown);
        }
    }
    out.screen = machine().text_dump();
    dos_exit(1);
}

class WindowLive : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        options.scale = 1;
        options.once = true;
        options.record = dir.path() / "session.keys";
        config.game_dir = dir.path();
    }

    ScratchDir dir;
    Options options;
    MachineConfig config;
};

TEST_F(WindowLive, KeysEnterAsTypedAndTheRecordingReplaysToTheSameScreen) {
    Session live;
    EXPECT_EQ(sdl_run(options, config, [&] { reader(true, live); }), 1);
    std::vector<uint16_t> codes, want;
    for (const Read& r : live.reads) codes.push_back(r.code);
    for (const Step& s : steps()) want.insert(want.end(), s.codes.begin(), s.codes.end());
    EXPECT_EQ(codes, want);
    for (size_t i = 1; i < live.reads.size(); ++i) EXPECT_GE(live.reads[i].t, live.reads[i - 1].t);

    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(load_key_script(options.record, keys, error)) << error;
    Machine m(config);
    for (const ScriptedKey& k : keys) m.schedule_key(k.t, k.key);
    machine_bind(&m);
    Session replayed;
    EXPECT_EQ(machine_run(m, [&] { reader(false, replayed); }), 1);
    machine_bind(nullptr);
    EXPECT_EQ(replayed.reads, live.reads);
    EXPECT_EQ(replayed.screen, live.screen);
    EXPECT_NE(live.screen.find("0083 0041"), std::string::npos) << live.screen;
}

int breaks_seen = 0;
int resume_after_break() {
    ++breaks_seen;
    return 1;
}

// The first close breaks the program, which carries on (as the game plays its STOP tune); the
// second ends the run at once, and the recording is kept.
// A window manager's close, as SDL reports it: the window's close event, then a quit.
void close_window() {
    SDL_Event close = window_event(SDL_WINDOWEVENT_CLOSE);
    SDL_PushEvent(&close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

[[noreturn]] void close_twice(const Options& options, const MachineConfig& config) {
    sdl_run(options, config, [] {
        break_handler_install(resume_after_break);
        close_window();
        while (breaks_seen == 0) key_read();
        // One close is one break: the program carries on well after it.
        delay_ms(500);
        std::fprintf(stderr, "broke once, ran on\n");
        close_window();
        for (;;) key_read();
    });
    std::fprintf(stderr, "the run ended by itself\n");
    std::exit(3);
}

TEST_F(WindowLive, ASecondCloseRequestEndsTheRunAtOnce) {
    EXPECT_EXIT(close_twice(options, config), testing::ExitedWithCode(1), "broke once, ran on");
    std::ifstream in(options.record);
    std::ostringstream recording;
    recording << in.rdbuf();
    EXPECT_NE(recording.str().find(" CLOSE\n"), std::string::npos) << recording.str();
}

}  // namespace
