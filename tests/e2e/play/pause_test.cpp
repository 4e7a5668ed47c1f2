// Pausing a window: the pause key and a lost focus stop machine time until the key resumes,
// keys typed meanwhile are dropped; the screenshot key writes the frame as a PNG.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "e2e/window/xvfb_display.h"
#include "frontend/sdl/sdl_frontend.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine_time.h"
#include "platform/timing.h"
#include "support/scratch_dir.h"

namespace {
using namespace std::chrono_literals;

SDL_Event key_down(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event focus_lost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

class PlayWindow : public testing::Test {
  protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay; }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        ASSERT_FALSE(display_->name().empty()) << display_->error();
        options.scale = 1;
        options.mute = true;
        config.game_dir = dir.path();
    }

    static XvfbDisplay* display_;
    ScratchDir dir;
    Options options;
    MachineConfig config;
};

XvfbDisplay* PlayWindow::display_ = nullptr;

struct Pause {
    int64_t machine_ns = 0;  // machine time from the pause to the first key read after it
    std::chrono::nanoseconds wall{};
    uint16_t first_key = 0;
};

// Pauses with `how`, types 'a' while paused, resumes with F9 after at least 600 ms of wall
// time and types 'x'.
Pause pause_with(const Options& options, const MachineConfig& config, SDL_Event how) {
    Pause p;
    sdl_run(options, config, [&] {
        console_write("\x1b[2Jpaused");
        delay_ms(50);
        const int64_t t0 = machine_now();
        const auto w0 = std::chrono::steady_clock::now();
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
        p.wall = std::chrono::steady_clock::now() - w0;
        player.join();
        dos_exit(1);
    });
    return p;
}

void expect_frozen(const Pause& p) {
    EXPECT_EQ(p.first_key, 'x') << "a key typed while paused entered";
    EXPECT_GE(p.wall, 600ms);
    // Unpaused, machine time would have kept up with the wall clock.
    EXPECT_LT(p.machine_ns, 100'000'000) << "machine time ran on while paused";
}

// One window a process: SDL started a second time in a busy process may not find the display.
TEST_F(PlayWindow, ThePauseKeyStopsMachineTimeUntilItIsPressedAgain) {
    expect_frozen(pause_with(options, config, key_down(SDLK_F9)));
}

TEST_F(PlayWindow, ALostFocusStopsMachineTimeUntilThePauseKey) {
    expect_frozen(pause_with(options, config, focus_lost()));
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
