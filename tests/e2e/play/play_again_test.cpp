// Another game on the same window: when the program ends, Return starts it again on a new
// machine over the same game directory, and Escape, or closing the window, ends the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "frontend/sdl/sdl_frontend.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/machine_time.h"
#include "platform/timing.h"
#include "support/scratch_dir.h"
#include "support/window/display_test.h"
#include "support/window/sdl_events.h"

namespace {
using namespace std::chrono_literals;

struct GameRun {
    int64_t started_at = -1;  // the machine time the run began at
    std::string found;        // what the score file held when it began
};

// Reads the score file, adds a line of its own and ends, as a game ends after the table.
void one_game(std::vector<GameRun>& runs, std::atomic<size_t>& ended) {
    GameRun run{machine_now(), ""};
    if (DosFile* f = dos_open("vorn.scr", "r")) {
        for (int c; (c = dos_getc(f)) >= 0;) run.found += static_cast<char>(c);
        dos_close(f);
    }
    runs.push_back(run);
    DosFile* f = dos_open("vorn.scr", "w");
    dos_puts(f, (run.found + "game " + std::to_string(runs.size()) + "\n").c_str());
    dos_close(f);
    console_write("\x1b[2Jthe end");
    delay_ms(100);
    ++ended;
    dos_exit(1);
}

class PlayAgain : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        options.scale = 1;
        options.mute = true;
        config.game_dir = dir.path();
    }
    // Plays with the player's keys, each sent once the run before it has ended (a Return starts
    // another): the window keeps it queued for the offer that follows, so no run can take it.
    int play(const std::vector<SDL_Event>& player) {
        std::thread keys([this, player] {
            size_t runs_before = 1;
            for (SDL_Event e : player) {
                while (ended < runs_before) std::this_thread::sleep_for(10ms);
                SDL_PushEvent(&e);
                if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_RETURN) ++runs_before;
            }
        });
        const int code = sdl_run(options, config, [this] { one_game(runs, ended); });
        keys.join();
        return code;
    }

    ScratchDir dir;
    Options options;
    MachineConfig config;
    std::vector<GameRun> runs;
    std::atomic<size_t> ended{0};
};

TEST_F(PlayAgain, ReturnStartsAFreshRunOverTheScoreFileTheLastOneLeft) {
    EXPECT_EQ(play({key_down(SDLK_RETURN), key_down(SDLK_ESCAPE)}), 1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].found, "");
    EXPECT_EQ(runs[1].found, "game 1\n");
    // A new machine: its clock starts again from nothing.
    EXPECT_EQ(runs[1].started_at, runs[0].started_at);
}

TEST_F(PlayAgain, OnceEndsWithTheFirstRun) {
    options.once = true;
    EXPECT_EQ(play({}), 1);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(PlayAgain, ClosingTheWindowAfterAGameEndsIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(play({window_event(SDL_WINDOWEVENT_CLOSE), quit}), 1);
    EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
