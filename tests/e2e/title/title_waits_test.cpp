// No key shortens the intro, the fades or the waits of the title: a run with keys pressed all
// through them shows the same frames at the same machine times as a run without.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "support/text_dump.h"

namespace {

namespace fs = std::filesystem;

const char* const SHOT_TIMES[] = {"1.2", "2.2", "3.0", "3.8", "4.6", "5.4", "6.5"};

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunResult run_title(const fs::path& dir, const std::string& keys) {
    copy_game_data(dir);
    std::ofstream(dir / "keys.txt") << keys;
    std::vector<std::string> args = {"--headless", "--keys",      "keys.txt", "--run-for",
                                     "6.6",        "--dump-text", "end.txt"};
    for (const char* t : SHOT_TIMES) {
        args.push_back("--shot");
        args.push_back(std::string(t) + ":" + t + ".png");
    }
    return run_vorn(args, dir);
}

TEST(TitleWaits, KeysPressedBeforeThePromptChangeNothing) {
    ScratchDir quiet, busy;
    std::string keys;
    for (int i = 1; i <= 55; ++i) keys += std::to_string(i / 10.0) + (i % 3 ? " RETURN\n" : " 5\n");
    ASSERT_EQ(run_title(quiet.path(), "").exit_code, 124);
    ASSERT_EQ(run_title(busy.path(), keys).exit_code, 124);
    for (const char* t : SHOT_TIMES) {
        std::string a = read_bytes(quiet.path() / (std::string(t) + ".png"));
        ASSERT_FALSE(a.empty()) << t;
        EXPECT_TRUE(a == read_bytes(busy.path() / (std::string(t) + ".png"))) << "frame at " << t;
    }
    // The keys were flushed: the title still waits for its key.
    std::string end = read_bytes(busy.path() / "end.txt");
    EXPECT_EQ(end, read_bytes(quiet.path() / "end.txt"));
    EXPECT_NE(end.find("Project"), std::string::npos);
}

}  // namespace

namespace {

// The first start in an empty game directory makes the score file, says so and pauses a second:
// the message still stands at 0.9 s and the intro has cleared it by 1.2 s.
TEST(TitleWaits, AFirstStartMakesTheScoreFileAndPausesBeforeTheIntro) {
    const std::string message = "スコアファイルを作成しました m(__)m";
    for (const auto& [run_for, shown] : {std::pair{"0.9", true}, std::pair{"1.2", false}}) {
        ScratchDir dir;
        copy_game_data(dir.path());
        ASSERT_FALSE(fs::exists(dir.path() / "vorn.scr"));
        RunResult run =
            run_vorn({"--headless", "--run-for", run_for, "--dump-text", "screen.txt"}, dir.path());
        ASSERT_EQ(run.exit_code, 124) << run.err;
        EXPECT_EQ(fs::file_size(dir.path() / "vorn.scr"), 641u);
        EXPECT_EQ(dump_row(read_bytes(dir.path() / "screen.txt"), 2) == message, shown)
            << "at " << run_for << " s";
    }
}

}  // namespace
