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
    // Headless runs do not read the file.
    const RunResult headless = run_vorn({"--headless", "--run-for", "0"}, dir.path());
    EXPECT_EQ(headless.err.find("vorn.conf"), std::string::npos) << headless.err;
}

}  // namespace
