// The hall of fame asked and answered in the window itself, in the run's language, with a real
// vorn-hall on loopback: a game whose score entered the table brings the question over its last
// picture; Return sends it and the hall's place shows; Escape, a click on "don't send" and a
// close of the window send nothing, and a close ends the run.
#include <SDL.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "frontend/common/hall_words.h"
#include "frontend/common/key_script.h"
#include "frontend/sdl/overlay_texts.h"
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

SDL_Event quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// A hall that takes a connection, says nothing until hung up (or for a few seconds) and hangs up.
class MuteHall {
  public:
    MuteHall() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), n);
        ::listen(fd_, 4);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            pollfd p{fd_, POLLIN, 0};
            const int c = ::poll(&p, 1, 30000) == 1 ? ::accept(fd_, nullptr, nullptr) : -1;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!hang_up_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (c >= 0) ::close(c);
        });
    }
    ~MuteHall() {
        thread_.join();
        ::close(fd_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void hang_up() { hang_up_ = true; }

  private:
    int fd_ = -1, port_ = 0;
    std::atomic<bool> hang_up_ = false;
    std::thread thread_;
};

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
            // a screen not seen leaves the run waiting for a player: it is closed
            if (::testing::Test::HasFailure()) push(quit());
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

// The window answers while the send waits for the hall: a close shows that the run ends, the
// send is let finish (it cannot be taken back halfway), and nothing more is asked.
TEST_F(WindowHall, ACloseWhileSendingEndsTheRunOnceTheSendIsOver) {
    MuteHall mute;
    options.hall_url = mute.url();
    const int code = play([&](const XScreen& screen) {
        ASSERT_TRUE(screen.waits_for(hall_word(Language::JA, "sendTitle"), TITLE));
        push(key_down(SDLK_RETURN));
        ASSERT_TRUE(screen.waits_for(hall_word(Language::JA, "hallSending"), TEXT));
        push(quit());
        ASSERT_TRUE(screen.waits_for(overlay_texts(Language::JA).closing, TEXT));
        mute.hang_up();
    });
    EXPECT_EQ(code, 1);
}

// A hall that cannot store the run now (its database held by another program) says so; the
// window offers the game again, and the second send, once the hall can, takes its place.
TEST_F(WindowHall, AHallThatCannotStoreNowIsOfferedTheGameAgain) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "hall.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int code = play([&](const XScreen& screen) {
        ASSERT_TRUE(screen.waits_for(hall_word(Language::JA, "sendTitle"), TITLE));
        push(key_down(SDLK_RETURN));
        ASSERT_TRUE(screen.waits_for(hall_word(Language::JA, "refusals.unavailable"), TEXT));
        EXPECT_TRUE(screen.shows(hall_word(Language::JA, "sendTitle"), TITLE));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        push(key_down(SDLK_RETURN));
        EXPECT_TRUE(screen.waits_for("殿堂で 1 位", TEXT));
        push(key_down(SDLK_SPACE));
    });
    sqlite3_close(other);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(runs_in_hall(), 1u);
}

void pad_right_and_a(const XScreen&) {
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    SDL_GameController* seen = SDL_GameControllerOpen(index);
    ASSERT_NE(seen, nullptr) << SDL_GetError();
    for (auto b : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A})
        pad_press(pad, seen, b);
}

TEST_F(WindowHall, EscapeAClickOnDontSendAndACloseSendNothing) {
    config.language = Language::EN;
    const std::vector<std::pair<const char*, std::function<void(const XScreen&)>>> ways = {
        {"Escape", [](const XScreen&) { push(key_down(SDLK_ESCAPE)); }},
        {"Right, Return",
         [](const XScreen&) { push(key_down(SDLK_RIGHT)), push(key_down(SDLK_RETURN)); }},
        {"a click", click_dont_send},
        {"the pad's right and A", pad_right_and_a},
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

void shot(const std::string& name) {
    const std::string file = std::string(std::getenv("VORN_LOOK_DIR")) + "/" + name + ".png";
    EXPECT_EQ(std::system(("import -window root " + file).c_str()), 0);
}

// Pictures of the question, the note while sending and the answers in both languages, for a
// person to look at: only where VORN_LOOK_DIR names a folder for them. The last one is a game
// played live, for the answer over the offer of another game.
TEST_F(WindowHall, PicturesToLookAt) {
    if (std::getenv("VORN_LOOK_DIR") == nullptr) GTEST_SKIP() << "VORN_LOOK_DIR names no folder";
    for (const Language language : {Language::JA, Language::EN}) {
        const std::string lang = language == Language::JA ? "ja" : "en";
        const std::string title = hall_word(language, "sendTitle");
        config.language = language;
        options.hall_url = url;
        std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
        play([&](const XScreen& screen) {
            ASSERT_TRUE(screen.waits_for(title, TITLE));
            shot("hall-ask-" + lang);
            push(key_down(SDLK_RIGHT));
            ASSERT_TRUE(screen.waits_for(hall_word(language, "sendYes"), KEY_INK));
            shot("hall-ask-no-" + lang);
            push(key_down(SDLK_LEFT)), push(key_down(SDLK_RETURN));
            ASSERT_TRUE(screen.waits_for(hall_word(language, "hallLink"), TITLE));
            shot("hall-placed-" + lang);
            push(key_down(SDLK_SPACE));
        });
        MuteHall mute;
        options.hall_url = mute.url();
        std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
        play([&](const XScreen& screen) {
            ASSERT_TRUE(screen.waits_for(title, TITLE));
            push(key_down(SDLK_RETURN));
            ASSERT_TRUE(screen.waits_for(hall_word(language, "hallSending"), TEXT));
            shot("hall-sending-" + lang);
            ASSERT_TRUE(screen.waits_for(hall_word(language, "hallLink"), TITLE));
            shot("hall-no-answer-" + lang);
            push(key_down(SDLK_SPACE));
        });
    }
    // Live: the keys of the script at their times, and the offer of another game after it.
    options.keys.clear();
    options.free_running = false;
    options.hall_url = url;
    options.hall_send = HallSend::ALWAYS;
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parse_key_script(game_keys(), keys, error)) << error;
    for (const Language language : {Language::JA, Language::EN}) {
        config.language = language;
        std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
        play([&](const XScreen& screen) {
            const auto start = std::chrono::steady_clock::now();
            for (const ScriptedKey& k : keys) {
                std::this_thread::sleep_until(start + std::chrono::nanoseconds(k.t));
                const char typed[2] = {static_cast<char>(k.key.byte), 0};
                if (k.key.kind == HostKeyKind::BYTE) push(text(typed));
                if (k.key.kind == HostKeyKind::RETURN) push(key_down(SDLK_RETURN));
                if (k.key.kind == HostKeyKind::SPACE) push(key_down(SDLK_SPACE));
            }
            ASSERT_TRUE(screen.waits_for(hall_word(language, "hallLink"), TITLE));
            shot(std::string("hall-again-") + (language == Language::JA ? "ja" : "en"));
            push(key_down(SDLK_ESCAPE));
        });
    }
}

}  // namespace
