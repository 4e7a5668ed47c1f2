// The programs in a window on a private X display, as a player starts them: they end cleanly
// on STOP, cope without a display or a sound device, and record their keys for a replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "frontend/common/key_script.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "support/window/display_test.h"

namespace {

// A hang guard only: paced runs here take a few seconds of wall time.
constexpr int GUARD_SECONDS = 120;

class WindowRun : public DisplayTest {
  protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (HasFatalFailure()) return;
        // A window run keeps its files in the player's folders: these runs in the scratch's.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            ::setenv(name, (dir.path() / "home" / name).c_str(), 1);
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) { return file_bytes(dir.path() / name); }

    ScratchDir dir;
};

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST_F(WindowRun, DemoEndsCleanlyOnStop) {
    write("keys", "1.5 STOP\n");
    const RunResult r = run_program(vorn_demo_binary(), {"--keys", "keys", "--scale", "1"},
                                    dir.path(), GUARD_SECONDS);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "");
}

TEST_F(WindowRun, WithoutADisplayItSaysSoAndEnds) {
    ScopedEnv no_display("DISPLAY", nullptr);
    ScopedEnv no_wayland("WAYLAND_DISPLAY", nullptr);
    const RunResult r = run_program(vorn_demo_binary(), {}, dir.path(), GUARD_SECONDS);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
}

TEST_F(WindowRun, WithoutASoundDeviceItPlaysSilently) {
    ScopedEnv no_sound("SDL_AUDIODRIVER", "no-such-driver");
    write("keys", "1 STOP\n");
    const RunResult r =
        run_program(vorn_demo_binary(), {"--keys", "keys"}, dir.path(), GUARD_SECONDS);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("no sound"), std::string::npos) << r.err;
}

TEST_F(WindowRun, RecordingHoldsTheKeysAtTheirMachineTimesAndReplaysHeadless) {
    copy_game_data(dir.path());
    const std::string script = "2 SPACE\n3.25 RETURN\n4 6\n4.5 LEFT\n5 TEXT ア\n6 STOP\n";
    write("keys", script);
    const RunResult window = run_program(
        vorn_binary(), {"--dir", ".", "--keys", "keys", "--record", "rec.keys", "--free-running"},
        dir.path(), GUARD_SECONDS);
    const std::string recording = read("rec.keys");
    std::smatch start;
    ASSERT_TRUE(std::regex_search(recording, start,
                                  std::regex("--time (\\d\\d:\\d\\d:\\d\\d) --date "
                                             "(\\d{4}-\\d\\d-\\d\\d)")))
        << recording;

    // The recording holds the keys as they entered, at the same machine times.
    std::vector<ScriptedKey> sent, recorded;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, sent, error)) << error;
    ASSERT_TRUE(parse_key_script(recording, recorded, error)) << error << recording;
    ASSERT_EQ(recorded.size(), sent.size()) << recording;
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(recorded[i].t, sent[i].t) << i;
        EXPECT_EQ(recorded[i].key.kind, sent[i].key.kind) << i;
        EXPECT_EQ(recorded[i].key.byte, sent[i].key.byte) << i;
    }

    // and the headless runner takes the header's start and the keys as they stand.
    copy_game_data(dir.path());
    const RunResult replay = run_program(vorn_binary(),
                                         {"--headless", "--time", start[1], "--date", start[2],
                                          "--keys", "rec.keys", "--run-for", "60"},
                                         dir.path(), GUARD_SECONDS);
    EXPECT_EQ(window.exit_code, 1);
    EXPECT_EQ(replay.exit_code, window.exit_code) << replay.err;
}

}  // namespace
