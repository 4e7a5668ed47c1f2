// The window's menu as a player uses it, in a real window: Escape or the pad's Guide opens it
// over the paused game; its options change the window and the sound and go into vorn.conf at
// once with the player's own lines kept; a key taken by pressing it enters in the next game;
// a key another action has is refused; Quit ends the run as a close does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "frontend/common/key_script.h"
#include "frontend/sdl/sdl_frontend.h"
#include "game/main_loop.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"
#include "support/window/display_test.h"
#include "support/window/sdl_events.h"
#include "texts/language_table.h"

namespace {

void push(const std::vector<SDL_Event>& events) {
    for (SDL_Event e : events) SDL_PushEvent(&e);
}

SDL_Event key(SDL_Keycode sym) {
    return key_down(sym);
}

// The events go in while the program waits; the host answers them before it goes on.
void play(const std::vector<SDL_Event>& events) {
    push(events);
    delay_ms(50);
}

class WindowMenu : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        std::filesystem::create_directories(dir.path() / "vorn");
        options.scale = 2;
        options.once = true;
        options.renderer = RendererChoice::SOFTWARE;
        options.record = dir.path() / "session.keys";
        config.game_dir = dir.path();
    }
    std::string conf() const { return file_bytes(dir.path() / "vorn" / "vorn.conf"); }

    ScratchDir dir;
    Options options;
    MachineConfig config;
};

SDL_Window* window() {
    return SDL_GetWindowFromID(1);
}

struct Seen {
    int w = 0, h = 0;
    bool full = false;
};
TEST_F(WindowMenu, EscapeOpensItAndTheOptionsChangeTheWindowAndTheFile) {
    std::ofstream(dir.path() / "vorn" / "vorn.conf")
        << "# my own words\nscale = 2\n# keep me\nvolme = 3\n";
    Seen scaled, full;
    const auto keys = [](std::vector<SDL_Keycode> steps) {
        std::vector<SDL_Event> events;
        for (SDL_Keycode k : steps) events.push_back(key(k));
        play(events);
    };
    EXPECT_EQ(
        sdl_run(
            options, config,
            [&] {
                // Options, scale 2 -> 1, back, resume.
                keys({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN, SDLK_LEFT, SDLK_ESCAPE, SDLK_ESCAPE});
                SDL_GetWindowSize(window(), &scaled.w, &scaled.h);
                // Full screen on, volume 100 -> 90, language auto -> ja.
                keys({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN,
                      SDLK_DOWN, SDLK_LEFT, SDLK_DOWN, SDLK_DOWN, SDLK_RIGHT, SDLK_ESCAPE,
                      SDLK_ESCAPE});
                full.full = SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                dos_exit(1);
            }),
        1);
    EXPECT_EQ(scaled.w, 640);
    EXPECT_EQ(scaled.h, 400);
    EXPECT_TRUE(full.full);
    EXPECT_EQ(conf(),
              "# my own words\nscale = 1\n# keep me\nvolme = 3\nfullscreen = yes\nvolume = 90\n"
              "language = ja\n");
}

// The page's sound keys in the window too, kept in the file as the menu keeps its options.
TEST_F(WindowMenu, F8MutesAndPageUpAndDownSetTheVolume) {
    EXPECT_EQ(sdl_run(options, config,
                      [&] {
                          play({key(SDLK_F8), key(SDLK_PAGEDOWN), key(SDLK_PAGEDOWN),
                                key(SDLK_PAGEUP), key(SDLK_PAGEDOWN)});
                          dos_exit(1);
                      }),
              1);
    EXPECT_NE(conf().find("\nmute = yes\n"), std::string::npos) << conf();
    EXPECT_NE(conf().find("\nvolume = 80\n"), std::string::npos) << conf();
}

// The language chosen in the menu speaks from the next game on the same window.
TEST_F(WindowMenu, TheLanguageChosenSpeaksInTheNextGame) {
    options.once = false;
    config.language = Language::EN;
    int run = 0;
    const GameTexts* second = nullptr;
    EXPECT_EQ(
        sdl_run(options, config,
                [&] {
                    if (++run == 1) {
                        // Options, the language row (auto), one step on: the first
                        // language of the table.
                        play({key(SDLK_ESCAPE), key(SDLK_DOWN), key(SDLK_RETURN), key(SDLK_DOWN),
                              key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_DOWN),
                              key(SDLK_RIGHT), key(SDLK_ESCAPE), key(SDLK_ESCAPE)});
                        push({key(SDLK_RETURN)});
                        dos_exit(0);
                    }
                    second = &game_texts();
                    push({key(SDLK_ESCAPE)});
                    dos_exit(1);
                }),
        1);
    EXPECT_EQ(run, 2);
    EXPECT_EQ(second, &languages().front()->game);
    EXPECT_NE(conf().find("\nlanguage = " + std::string(languages().front()->code) + "\n"),
              std::string::npos)
        << conf();
}

// A game in which a player presses `buttons` on a virtual pad, one after the other, then the
// game ends.
int play_with_pad(const Options& options, const MachineConfig& config,
                  const std::vector<SDL_GameControllerButton>& buttons) {
    return sdl_run(options, config, [&] {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* pad = SDL_JoystickOpen(index);
        SDL_GameController* seen = SDL_GameControllerOpen(index);
        ASSERT_NE(seen, nullptr) << SDL_GetError();
        // The player's hands, beside the program that waits.
        std::atomic<bool> done = false;
        std::thread player([&] {
            for (const SDL_GameControllerButton b : buttons) pad_press(pad, seen, b);
            done = true;
        });
        while (!done) delay_ms(20);
        player.join();
        play({});
        SDL_GameControllerClose(seen);
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(index);
        dos_exit(1);
    });
}

TEST_F(WindowMenu, ThePadsGuideOpensItAndThePadSteersIt) {
    // Guide, Options, up three rows to mute, on, back, back.
    EXPECT_EQ(
        play_with_pad(options, config,
                      {SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                       SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_UP,
                       SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_UP,
                       SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_B}),
        1);
    EXPECT_NE(conf().find("\nmute = yes\n"), std::string::npos) << conf();
}

// A button taken for Left by pressing it on the pad goes into the file beside the default one;
// a button another action has (the right shoulder, fast forward's) is refused.
TEST_F(WindowMenu, AButtonTakenOnThePadIsKeptAndAClashIsRefused) {
    // Guide, Keys, Left, take the left shoulder; Left again, try the right one; back, back.
    EXPECT_EQ(play_with_pad(options, config,
                            {SDL_CONTROLLER_BUTTON_GUIDE, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                             SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_A,
                             SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                             SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                             SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_B}),
              1);
    EXPECT_NE(conf().find("\npad.left = dpleft, leftshoulder\n"), std::string::npos) << conf();
    EXPECT_EQ(conf().find("rightshoulder"), std::string::npos) << conf();
}

int second_run_code = 0;

// Left taken by pressing S in the menu: in the next game on the same window S enters as Left;
// F9 (the pause key) is refused for Left and the file says nothing of it.
TEST_F(WindowMenu, AKeyTakenByPressingItEntersInTheNextGameAndAClashIsRefused) {
    options.once = false;
    int run = 0;
    EXPECT_EQ(
        sdl_run(options, config,
                [&] {
                    if (++run == 1) {
                        play({key(SDLK_ESCAPE), key(SDLK_DOWN), key(SDLK_DOWN), key(SDLK_RETURN),
                              key(SDLK_RETURN), key(SDLK_F9), key(SDLK_RETURN), key(SDLK_s),
                              key(SDLK_ESCAPE), key(SDLK_ESCAPE)});
                        // Another game, at the offer after this one.
                        push({key(SDLK_RETURN)});
                        dos_exit(0);
                    }
                    push({key(SDLK_s)});
                    uint16_t code;
                    while ((code = key_read()) == 0) {
                    }
                    second_run_code = code;
                    push({key(SDLK_ESCAPE)});  // at the offer: quit
                    dos_exit(1);
                }),
        1);
    EXPECT_EQ(run, 2);
    EXPECT_EQ(second_run_code, 0x08);  // the cursor-left key's code, as Left gives it
    EXPECT_EQ(conf().find("key.left = Left, F9"), std::string::npos) << conf();
    EXPECT_NE(conf().find("\nkey.left = Left, S\n"), std::string::npos) << conf();
}

int breaks_seen = 0;
int count_break() {
    ++breaks_seen;
    return 1;
}

// A click on a row of the menu, in the window's coordinates (scale 2: the picture fills it).
SDL_Event click_row(int row) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 400;
    e.button.y = 2 * (40 + 17 * row + 8);
    return e;
}

// Quit (the menu's last row: one up from the first, or clicked) ends the run as one close of
// the window does; no other game is offered.
TEST_F(WindowMenu, QuitEndsTheRunAsACloseDoes) {
    const std::vector<std::pair<const char*, std::vector<SDL_Event>>> ways = {
        {"keys", {key(SDLK_ESCAPE), key(SDLK_UP), key(SDLK_RETURN)}},
        {"a click", {key(SDLK_ESCAPE), click_row(4)}},
    };
    for (const auto& [how, events] : ways) {
        options.once = false;
        int runs = 0;
        breaks_seen = 0;
        EXPECT_EQ(sdl_run(options, config,
                          [&] {
                              ++runs;
                              break_handler_install(count_break);
                              push(events);
                              while (breaks_seen == 0) key_read();
                              dos_exit(1);
                          }),
                  1)
            << how;
        EXPECT_EQ(runs, 1) << how;
        std::vector<ScriptedKey> keys;
        std::string error;
        ASSERT_TRUE(load_key_script(options.record, keys, error)) << error;
        ASSERT_EQ(keys.size(), 1u) << how;
        EXPECT_EQ(keys[0].key.kind, HostKeyKind::CLOSE) << how;  // what a close enters
    }
}

// Pictures of the menu's pages over the game, for a person to look at: only where
// VORN_LOOK_DIR names a folder for them.
TEST_F(WindowMenu, PicturesToLookAt) {
    const char* look = std::getenv("VORN_LOOK_DIR");
    if (look == nullptr) GTEST_SKIP() << "VORN_LOOK_DIR names no folder";
    const char* lang = std::getenv("VORN_LOOK_LANG");
    config.language = lang != nullptr && std::string(lang) == "ja" ? Language::JA : Language::EN;
    options.scale = 1;
    copy_game_data(dir.path());
    std::thread player([&] {
        const auto shot = [&](std::vector<SDL_Keycode> keys, const std::string& name) {
            for (SDL_Keycode k : keys) push({key(k)});
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            const std::string file = std::string(look) + "/" + name + ".png";
            EXPECT_EQ(std::system(("import -window root " + file).c_str()), 0);
        };
        std::this_thread::sleep_for(std::chrono::seconds(3));
        shot({SDLK_ESCAPE}, "menu");
        shot({SDLK_DOWN, SDLK_RETURN}, "options");
        shot({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN}, "keys");
        shot({SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}, "capture");
        shot({SDLK_F9}, "clash");
        shot({SDLK_ESCAPE, SDLK_DOWN, SDLK_RETURN}, "help");
        shot({SDLK_F9, SDLK_F9}, "paused");
        push({key(SDLK_F9), key(SDLK_F10)});
    });
    sdl_run(options, config, game_main);
    player.join();
}

}  // namespace
