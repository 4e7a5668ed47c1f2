// The hall of fame asked and answered in the window itself, in the run's language, with a real
// vorn-hall on loopback: a game whose score entered the table brings the question over its last
// picture; Return sends it and the hall's place shows; Escape, a click on "don't send" and a
// close of the window send nothing, and a close ends the run.
#include <SDL.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "frontend/common/hall_words.h"
#include "frontend/sdl/sdl_frontend.h"
#include "game/main_loop.h"
#include "hall_process.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"
#include "support/window/display_test.h"
#include "support/window/sdl_events.h"
#include "x_screen.h"

namespace {

// Title and listing, fast drops until the pit fills, the key after the game-over sign, a name
// and the key that ends the table.
std::string game_keys() {
    std::string keys = "5 RETURN\n6 RETURN\n";
    for (int k = 0; k < 300; ++k) keys += std::to_string(7 + k * 0.05) + " SPACE\n";
    return keys + "27 RETURN\n29 TEXT me\n30 RETURN\n32 RETURN\n";
}

constexpr uint32_t TITLE = 0x80E0FF, TEXT = 0xFFFFFF, KEY_INK = 0xFFE070;

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

class WindowHall : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(hall.port(), 0) << hall.output();
        ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
        copy_game_data(dir.path());
        std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
        std::ofstream(dir.path() / "keys") << game_keys();
        options.scale = 1;
        options.renderer = RendererChoice::SOFTWARE;
        options.keys = dir.path() / "keys";
        options.free_running = true;
        options.hall_send = HallSend::ASK;
        options.hall_url = url;
        config.game_dir = dir.path();
        config.language = Language::JA;
    }
    // A game in the window with the player's hands beside it; its exit code.
    int play(const std::function<void(const XScreen&)>& hands) {
        std::thread player([&] {
            XScreen screen;
            hands(screen);
            ;
        });
        const int code = sdl_run(options, config, game_main);
        player.join();
        return code;
    }
    size_t runs_in_hall() const {
        httplib::Client c("127.0.0.1", hall.port());
        const auto r = c.Get("/api/top");
        return r ? nlohmann::json::parse(r->body, nullptr, false)["runs"].size() : 99;
    }

    ScratchDir dir;
    HallProcess hall{{"--db", (dir.path() / "hall.sqlite").string(), "--data",
                      game_data_dir().string(), "--rate", "0", "--wall-budget", "120000"}};
    const std::string url = "http://127.0.0.1:" + std::to_string(hall.port());
    Options options;
    MachineConfig config;
};

TEST_F(WindowHall, TheQuestionInJapaneseAndReturnSendsAndThePlaceShows) {
    const int code = play([&](const XScreen& screen) {
        ASSERT_TRUE(screen.waits_for(hall_word(Language::JA, "sendTitle"), TITLE));
        EXPECT_TRUE(screen.shows(hall_word(Language::JA, "sendName") + ": me", TEXT));
        push(key_down(SDLK_RETURN));
        // The hall's place, until a key: the run had no offer of another game.
        EXPECT_TRUE(screen.waits_for("殿堂で 1 位", TEXT));
        push(key_down(SDLK_SPACE));
    });
    EXPECT_EQ(code, 1);  // the game's own end
    EXPECT_EQ(runs_in_hall(), 1u);
    EXPECT_NE(file_bytes(dir.path() / "state" / "vorn" / "hall.seen").find(url), std::string::npos);
}

SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// "Don't send" is clicked where the screen shows it (in the key names' ink: not the chosen one).
void click_dont_send(const XScreen& screen) {
    int x, y, wx, wy;
    ASSERT_TRUE(screen.find(hall_word(Language::EN, "sendNo"), KEY_INK, x, y));
    SDL_GetWindowPosition(SDL_GetWindowFromID(1), &wx, &wy);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x - wx + 4;
    e.button.y = y - wy + 4;
    push(e);
}

TEST_F(WindowHall, EscapeAClickOnDontSendAndACloseSendNothing) {
    config.language = Language::EN;
    const std::vector<std::pair<const char*, std::function<void(const XScreen&)>>> ways = {
        {"Escape", [](const XScreen&) { push(key_down(SDLK_ESCAPE)); }},
        {"Right, Return",
         [](const XScreen&) { push(key_down(SDLK_RIGHT)), push(key_down(SDLK_RETURN)); }},
        {"a click", click_dont_send},
        {"a close", [](const XScreen&) { push(quit()); }},
    };
    for (const auto& [how, answer] : ways) {
        std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
        const int code = play([&](const XScreen& screen) {
            ASSERT_TRUE(screen.waits_for(hall_word(Language::EN, "sendTitle"), TITLE)) << how;
            answer(screen);
        });
        EXPECT_EQ(code, 1) << how;
        EXPECT_EQ(runs_in_hall(), 0u) << how;
    }
}

}  // namespace
