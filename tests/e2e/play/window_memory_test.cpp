// The window keeps its scale between runs: a run that chose none opens at the last one's; a
// window opens no larger than the screen and on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "support/window/xvfb_display.h"

namespace {

std::string read(const std::filesystem::path& file) {
    return file_bytes(file);
}

struct WindowPlaceRead {
    int scale = 0, x = 1 << 20, y = 1 << 20;
};

WindowPlaceRead place_of(const std::string& text) {
    WindowPlaceRead p;
    std::istringstream in(text);
    std::string name, eq;
    int value;
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        if (!(l >> name >> eq >> value)) continue;
        if (name == "scale") p.scale = value;
        if (name == "x") p.x = value;
        if (name == "y") p.y = value;
    }
    return p;
}

TEST(PlayWindowMemory, ARunWithoutAScaleOpensAtTheLastRunsScale) {
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.error();
    ScratchDir dir;
    copy_game_data(dir.path());
    ::setenv("XDG_STATE_HOME", (dir.path() / "state").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
    std::ofstream(dir.path() / "keys") << "1 STOP\n";
    const std::filesystem::path state = dir.path() / "state" / "vorn" / "window.state";

    // The default on this 1600x1000 screen would be 2.
    RunResult r =
        run_vorn({"--dir", ".", "--keys", "keys", "--free-running", "--scale", "1"}, dir.path());
    ASSERT_EQ(r.exit_code, 1) << r.err;
    ASSERT_NE(read(state).find("scale = 1\n"), std::string::npos) << read(state);
    r = run_vorn({"--dir", ".", "--keys", "keys", "--free-running"}, dir.path());
    ASSERT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(read(state).find("scale = 1\n"), std::string::npos) << read(state);

    // A kept scale larger than the screen gives way to what fits; nonsense is forgotten.
    std::ofstream(state) << "scale = 9\nx = 100000\ny = -5\n";
    r = run_vorn({"--dir", ".", "--keys", "keys", "--free-running"}, dir.path());
    ASSERT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(read(state).find("scale = 2\n"), std::string::npos) << read(state);

    // A scale asked for that the screen cannot hold opens at the largest that fits, saying so
    // once; a kept place near the screen's corner moves back so that the window is on it.
    std::ofstream(state) << "x = 1500\ny = 900\n";
    r = run_vorn({"--dir", ".", "--keys", "keys", "--free-running", "--scale", "3"}, dir.path());
    ASSERT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err,
              "vorn: a 1920x1200 window (scale 3) does not fit the screen's usable 1600x1000; "
              "it opens at scale 2\n");
    const WindowPlaceRead kept = place_of(read(state));
    EXPECT_EQ(kept.scale, 2) << read(state);
    EXPECT_LE(kept.x, 1600 - 1280) << read(state);
    EXPECT_LE(kept.y, 1000 - 800) << read(state);
}

}  // namespace
