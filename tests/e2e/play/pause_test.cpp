// Pausing a window: the pause key and a lost focus stop machine time until the key resumes,
// keys typed meanwhile are dropped; the screenshot key writes the frame as a PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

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
using namespace std::chrono_literals;

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

class PlayWindow : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        options.scale = 1;
        options.once = true;
        options.mute = true;
        config.game_dir = dir.path();
    }

    ScratchDir dir;
    Options options;
    MachineConfig config;
};

struct Pause {
    int64_t machine_ns = 0;  // machine time from the pause to the first key read after it
    uint16_t first_key = 0;
    std::vector<ScriptedKey> entered;  // the session's recording
};

// Pauses with `how`, types 'a' while paused, resumes with F9 and types 'x'. The events queue
// in that order however fast the machine runs; the player's waits only let wall time pass.
Pause pause_with(Options options, const MachineConfig& config, SDL_Event how) {
    Pause p;
    options.record = config.game_dir / "pause.keys";
    sdl_run(options, config, [&] {
        console_write("\x1b[2Jpaused");
        delay_ms(50);
        const int64_t t0 = machine_now();
        push(how);
        std::thread player([] {
            std::this_thread::sleep_for(300ms);
            push(text("a"));
            std::this_thread::sleep_for(300ms);
            push(key_down(SDLK_F9));
            push(text("x"));
        });
        while ((p.first_key = key_read()) == 0) {
        }
        p.machine_ns = machine_now() - t0;
        player.join();
        dos_exit(1);
    });
    std::string error;
    EXPECT_TRUE(load_key_script(options.record, p.entered, error)) << error;
    return p;
}

void expect_frozen(const Pause& p) {
    EXPECT_EQ(p.first_key, 'x') << "a key typed while paused entered";
    // The session kept only the key typed after the resume, so a replay reads the same.
    ASSERT_EQ(p.entered.size(), 1u);
    EXPECT_EQ(p.entered[0].key.kind, HostKeyKind::BYTE);
    EXPECT_EQ(p.entered[0].key.byte, 'x');
    // Unpaused, machine time would have kept up with the wall clock.
    EXPECT_LT(p.machine_ns, 100'000'000) << "machine time ran on while paused";
}

// One window a process: SDL started a second time in a busy process may not find the display.
TEST_F(PlayWindow, ThePauseKeyStopsMachineTimeUntilItIsPressedAgain) {
    expect_frozen(pause_with(options, config, key_down(SDLK_F9)));
}

TEST_F(PlayWindow, ALostFocusStopsMachineTimeUntilThePauseKey) {
    expect_frozen(pause_with(options, config, window_event(SDL_WINDOWEVENT_FOCUS_LOST)));
}

TEST_F(PlayWindow, TheScreenshotKeyWritesTheFrameIntoThePicturesFolder) {
    ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    std::filesystem::create_directories(dir.path() / "config");
    std::ofstream(dir.path() / "config" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (dir.path() / "Pics").string() << "\"\n";
    sdl_run(options, config, [] {
        console_write("\x1b[2Jshot");
        delay_ms(50);
        push(key_down(SDLK_F12));
        delay_ms(50);
        dos_exit(1);
    });
    const std::filesystem::path pics = dir.path() / "Pics" / "vorn";
    ASSERT_TRUE(std::filesystem::is_directory(pics));
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pics)) {
        ++count;
        EXPECT_EQ(entry.path().filename().string().rfind("vorn-", 0), 0u) << entry.path();
        EXPECT_EQ(entry.path().extension(), ".png");
        std::ifstream in(entry.path(), std::ios::binary);
        char sig[8] = {};
        in.read(sig, 8);
        EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    }
    EXPECT_EQ(count, 1);
}

}  // namespace
