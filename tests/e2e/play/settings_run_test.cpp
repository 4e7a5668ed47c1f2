// The settings file as the program takes it: --print-config shows the file's settings under
// the command line's, an unknown name warns, a bad value stops the start with exit code 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/run_vorn.h"
#include "support/scratch_dir.h"

namespace {

class SettingsRun : public testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "vorn");
        ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    }
    void settings(const std::string& text) {
        std::ofstream(dir.path() / "vorn" / "vorn.conf") << text;
    }
    ScratchDir dir;
};

TEST_F(SettingsRun, PrintConfigShowsTheFileUnderTheCommandLine) {
    settings("# mine\nscale = 3\naspect = 4:3\nvolme = 20\nkey.pause = P\n");
    const RunResult r = run_vorn({"--print-config", "--aspect", "square"}, dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("\nscale = 3\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\naspect = square\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nkey.pause = P\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("vorn.conf line 4: unknown setting 'volme', ignored"), std::string::npos)
        << r.err;
}

// The settings path shown is the one read, wherever XDG_CONFIG_HOME points.
TEST_F(SettingsRun, HelpAndPrintConfigNameTheSettingsFileRead) {
    const std::string file = (dir.path() / "vorn" / "vorn.conf").string();
    for (const char* option : {"--help", "-h", "--print-config"}) {
        const RunResult r = run_vorn({option}, dir.path());
        EXPECT_EQ(r.exit_code, 0) << option << r.err;
        EXPECT_NE(r.out.find(file), std::string::npos) << option << r.out;
        EXPECT_EQ(r.out.find("~/.config"), std::string::npos) << option << r.out;
    }
}

TEST_F(SettingsRun, ABadValueStopsTheStartAndSaysWhere) {
    settings("scale = 2\nfullscreen = sometimes\n");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--print-config"}, {"--mute"}}) {
        const RunResult r = run_vorn(args, dir.path());
        EXPECT_EQ(r.exit_code, 2) << args[0];
        EXPECT_NE(r.err.find("vorn.conf line 2: bad value 'sometimes' for fullscreen"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Off a terminal, a window's start shows the same words in a message box.
    const std::filesystem::path box = dir.path() / "box.txt";
    ::setenv("VORN_MESSAGE_BOX_FILE", box.c_str(), 1);
    const RunResult window = run_vorn({"--mute"}, dir.path());
    ::setenv("VORN_MESSAGE_BOX_FILE", "/dev/null", 1);
    EXPECT_EQ(window.exit_code, 2);
    std::ifstream in(box);
    std::string shown;
    std::getline(in, shown);
    EXPECT_NE(shown.find("vorn.conf line 2: bad value 'sometimes' for fullscreen"),
              std::string::npos)
        << shown;
    // Headless runs do not read the file.
    const RunResult headless = run_vorn({"--headless", "--run-for", "0"}, dir.path());
    EXPECT_EQ(headless.err.find("vorn.conf"), std::string::npos) << headless.err;
}

}  // namespace
