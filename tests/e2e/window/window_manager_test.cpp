// The game in a window under a real window manager (openbox) on a private X display, closed as
// a player closes it: once, it ends within a second with 1, keeping a score being entered,
// without the STOP screen and tune of a key nobody pressed; twice, it quits at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"
#include "support/window/display_test.h"

extern char** environ;

namespace {
using namespace std::chrono_literals;

constexpr auto GUARD = 60s;  // a hang guard only

pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    pid_t pid = -1;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "stderr.txt", O_WRONLY | O_CREAT, 0644);
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    std::filesystem::current_path(here);
    return pid;
}

// The output of a shell command.
std::string shell(const std::string& command) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ::pclose(p);
    return out;
}

// The exit code once the process ends, or -1 if it is still running after `wait`.
int exit_within(pid_t pid, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    do {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(20ms);
    } while (std::chrono::steady_clock::now() < until);
    return -1;
}

// A private display with openbox managing its windows.
class Openbox : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            ::setenv(name, (dir.path() / "home" / name).c_str(), 1);
        copy_game_data(dir.path());
        wm = spawn({"openbox", "--sm-disable"}, dir.path());
        ASSERT_GT(wm, 0) << "openbox did not start (is the openbox package installed?)";
        // Ready once it keeps the list of windows that wmctrl reads.
        ASSERT_TRUE(until([] { return shell("wmctrl -l >/dev/null 2>&1 && echo up") == "up\n"; }))
            << "openbox does not answer wmctrl (is the wmctrl package installed?)";
    }
    void TearDown() override {
        if (game > 0 && exit_within(game, 0ms) < 0)
            ::kill(game, SIGKILL), ::waitpid(game, nullptr, 0);
        if (wm > 0) ::kill(wm, SIGTERM), ::waitpid(wm, nullptr, 0);
    }
    void start_game(std::vector<std::string> args) {
        args.insert(args.begin(), vorn_binary().string());
        game = spawn(args, dir.path());
        ASSERT_GT(game, 0);
        ASSERT_TRUE(until([] { return shell("wmctrl -l").find(" vorn") != std::string::npos; }))
            << "the window did not show: " << read("stderr.txt");
    }
    // Two closes: the run ends at once, keeping the window's place.
    int quit_game() {
        close_window();
        std::this_thread::sleep_for(100ms);
        close_window();
        const int code = exit_within(game, GUARD);
        game = -1;
        return code;
    }
    template <class F>
    static bool until(F ready) {
        const auto end = std::chrono::steady_clock::now() + GUARD;
        while (!ready()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }
    std::string read(const std::string& name) { return file_bytes(dir.path() / name); }
    static void close_window() { shell("wmctrl -c vorn"); }

    ScratchDir dir;
    pid_t wm = -1, game = -1;
};

const std::vector<std::string> RECORDED = {"--dir",    ".",        "--scale",  "1",      "--time",
                                           "12:00:00", "--record", "rec.keys", "--lang", "ja"};

// Whether the window's log of presents (steady-clock ns a line) ends in eight pictures each
// within 100 ms of the one before.
bool title_drawing(const std::string& log) {
    std::istringstream lines(log);
    int64_t last = 0, t = 0;
    int run = 0;
    while (lines >> t) {
        run = last != 0 && t - last < 100'000'000 ? run + 1 : 0;
        last = t;
    }
    return run >= 8;
}

class WindowManager : public Openbox {
  protected:
    void SetUp() override {
        Openbox::SetUp();
        if (HasFatalFailure()) return;
        ::setenv("VORN_PRESENT_LOG", (dir.path() / "presents.log").c_str(), 1);
        start_game(RECORDED);
        ::unsetenv("VORN_PRESENT_LOG");
        // Into the title: a first start shows its message (a picture every few hundred ms)
        // before a break has a handler; the title that follows draws a picture each frame or two.
        ASSERT_TRUE(until([this] { return title_drawing(read("presents.log")); }))
            << "the title did not show: " << read("stderr.txt");
    }
};

TEST_F(WindowManager, OneCloseEndsTheRunWithinASecondWithoutTheStopScreen) {
    close_window();
    const int code = exit_within(game, 1000ms);
    game = -1;
    EXPECT_EQ(code, 1) << "still running a second after the close (or ended otherwise)";
    EXPECT_EQ(read("stderr.txt"), "");
    // The run's keys, replayed headless, show what the window showed: the closing banner alone.
    const std::string recording = read("rec.keys");
    EXPECT_NE(recording.find(" CLOSE\n"), std::string::npos) << recording;
    EXPECT_EQ(recording.find(" CLOSE\n"), recording.rfind(" CLOSE\n")) << recording;
    copy_game_data(dir.path());
    const RunResult replay = run_program(
        vorn_binary(),
        {"--headless", "--replay", "rec.keys", "--run-for", "60", "--dump-text", "screen.txt"},
        dir.path());
    EXPECT_EQ(replay.exit_code, 1) << replay.err;
    EXPECT_EQ(read("screen.txt").find("ストップキーが押された"), std::string::npos)
        << read("screen.txt");
}

TEST_F(Openbox, ACloseInTheNameEntryKeepsTheNameAsTyped) {
    std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
    // the scripted game is over at 28 s of machine time, "ab" typed at 28.6 s
    std::string keys = "5 RETURN\n7 RETURN\n";
    for (int k = 0; k < 300; ++k)
        keys += std::to_string(10 + k / 20) + "." + std::to_string(k % 20 * 5 + 100).substr(1) +
                " SPACE\n";
    std::ofstream(dir.path() / "keys.txt") << keys << "28 RETURN\n28.5 a\n28.6 b\n";
    std::vector<std::string> args = RECORDED;
    args.insert(args.end(), {"--keys", "keys.txt", "--free-running"});
    start_game(args);
    // The title tells when the machine is past the script's last key, the "b" read by then.
    ASSERT_TRUE(until([] { return shell("wmctrl -l").find(" vorn - ") != std::string::npos; }))
        << "the title did not tell the keys played: " << read("stderr.txt");
    close_window();
    const auto closed = std::chrono::steady_clock::now();
    const int code = exit_within(game, GUARD);
    const auto took = std::chrono::steady_clock::now() - closed;
    game = -1;
    EXPECT_EQ(code, 1);
    EXPECT_LT(took, 1s);
    RecordProperty(
        "close_to_exit_ms",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    EXPECT_EQ(read("stderr.txt"), "");
    const std::string table = read("vorn.scr");
    EXPECT_NE(table.find("               ab 00000108"), std::string::npos) << table;
}

TEST_F(WindowManager, TwoClosesQuitAtOnce) {
    close_window();
    std::this_thread::sleep_for(200ms);
    close_window();
    const int code = exit_within(game, GUARD);
    game = -1;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(read("stderr.txt"), "");
}

// The client area's top left as the X server has it: "X,Y".
std::string client_place() {
    const std::string info = shell("xwininfo -name vorn 2>/dev/null");
    const auto number = [&](const char* label) {
        const size_t at = info.find(label);
        return at == std::string::npos
                   ? std::string("?")
                   : std::to_string(std::atoi(info.c_str() + at + std::strlen(label)));
    };
    return number("Absolute upper-left X:") + "," + number("Absolute upper-left Y:");
}

bool full_screen() {
    return shell(
               "xprop -id \"$(wmctrl -l | awk '/ vorn$/ {print $1; exit}')\" _NET_WM_STATE "
               "2>/dev/null")
               .find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
}

const std::vector<std::string> QUICK = {"--dir",  ".",          "--scale", "1",
                                        "--mute", "--renderer", "software"};

// The window opens where the last run left it, to the pixel, start after start: the kept place
// is the client area's and the frame's borders come off where the window manager has not told
// them yet.
TEST_F(Openbox, TenStartsInARowLeaveTheWindowWhereTheFirstPutIt) {
    start_game(QUICK);
    const std::string centred = client_place();
    shell("wmctrl -r vorn -e 0,100,100,-1,-1");
    ASSERT_TRUE(until([&] { return client_place() != centred; })) << centred;
    std::this_thread::sleep_for(200ms);  // the move's configure events reach the window
    const std::string first = client_place();
    EXPECT_EQ(quit_game(), 1);
    for (int start = 2; start <= 10; ++start) {
        start_game(QUICK);
        std::string seen;
        const bool there = until([&] {
            seen = client_place();
            return seen == first;
        });
        EXPECT_TRUE(there) << "start " << start << ": " << seen << ", the first put it at "
                           << first;
        EXPECT_EQ(quit_game(), 1);
        if (!there) break;
    }
}

TEST_F(Openbox, FullScreenComesBackFullScreen) {
    std::vector<std::string> args = QUICK;
    args.push_back("--fullscreen");
    start_game(args);
    ASSERT_TRUE(until(full_screen));
    EXPECT_EQ(quit_game(), 1);
    EXPECT_NE(read("home/XDG_STATE_HOME/vorn/window.state").find("fullscreen = yes\n"),
              std::string::npos);
    start_game(QUICK);
    EXPECT_TRUE(until(full_screen)) << read("home/XDG_STATE_HOME/vorn/window.state");
    EXPECT_EQ(quit_game(), 1);
    // Asked for a window, it opens as one.
    args = QUICK;
    args.push_back("--fullscreen=no");
    start_game(args);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(full_screen());
    EXPECT_EQ(quit_game(), 1);
}

}  // namespace
