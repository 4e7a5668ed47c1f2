// The game in a window under a real window manager (openbox) on a private X display, closed as
// a player closes it: once, it plays its STOP screen and tune and ends with 1; twice, it quits
// at once.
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

class WindowManager : public Openbox {
  protected:
    void SetUp() override {
        Openbox::SetUp();
        if (HasFatalFailure()) return;
        start_game({"--dir", ".", "--scale", "1", "--time", "12:00:00", "--record", "rec.keys",
                    "--lang", "ja"});
        // Into the title: a first start shows its message for about a second of machine time
        // before STOP has a handler, and a loaded machine may start the run late.
        std::this_thread::sleep_for(3000ms);
    }
};

TEST_F(WindowManager, OneCloseIsStopWithItsScreenAndTuneThenExitOne) {
    close_window();
    // The tune plays for seconds: the window is still there after a moment.
    EXPECT_EQ(exit_within(game, 300ms), -1) << "the run ended at once on one close";
    const int code = exit_within(game, GUARD);
    game = -1;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(read("stderr.txt"), "");
    // The run's keys, replayed headless, show what the window showed: the STOP end.
    const std::string recording = read("rec.keys");
    EXPECT_NE(recording.find(" STOP\n"), std::string::npos) << recording;
    EXPECT_EQ(recording.find(" STOP\n"), recording.rfind(" STOP\n")) << recording;
    copy_game_data(dir.path());
    const RunResult replay = run_program(
        vorn_binary(),
        {"--headless", "--replay", "rec.keys", "--run-for", "60", "--dump-text", "screen.txt"},
        dir.path());
    EXPECT_EQ(replay.exit_code, 1) << replay.err;
    EXPECT_NE(read("screen.txt").find("ストップキーが押された"), std::string::npos)
        << read("screen.txt");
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
    return shell("xprop -name vorn _NET_WM_STATE 2>/dev/null").find("_NET_WM_STATE_FULLSCREEN") !=
           std::string::npos;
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
