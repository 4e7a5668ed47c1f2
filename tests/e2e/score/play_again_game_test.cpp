// Two games in one process, as a window plays them one after the other: with the program
// loaded afresh, the second starts as the first did and finds the first one's entry in the
// score file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "frontend/common/key_script.h"
#include "game/main_loop.h"
#include "score/score_file.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {

// Keeps the frame shown at a machine time: the title, with its artwork.
class TitleCapture : public Host {
  public:
    int64_t wait_until(Machine&, int64_t until) override { return until; }
    void on_retrace(Machine& m) override {
        if (frame.empty() && m.now() >= 8 * NS_PER_SECOND) {
            frame.resize(static_cast<size_t>(FRAME_WIDTH) * FRAME_HEIGHT);
            m.compose(frame.data());
        }
    }
    std::vector<uint32_t> frame;
};

// Title, listing, fast drops to a game over, the name "ab" and the table.
std::vector<ScriptedKey> game_keys() {
    std::string script = "5 RETURN\n7 RETURN\n";
    for (int k = 0; k < 300; ++k)
        script += std::to_string(10 + k / 20) + "." + std::to_string(10 + k % 20 * 4) + " SPACE\n";
    script += "60 RETURN\n62 a\n62.1 b\n63 RETURN\n65 RETURN\n";
    std::vector<ScriptedKey> keys;
    std::string error;
    EXPECT_TRUE(parse_key_script(script, keys, error)) << error;
    return keys;
}

std::string score_file(const ScratchDir& dir) {
    return file_bytes(dir.path() / "vorn.scr");
}

// A table of games without points, which any game enters; made before the first run, so that
// neither run is the first start (which says that it made the file, and waits).
void low_table(const ScratchDir& dir) {
    std::string file;
    for (int i = 0; i < SCORE_LINES; ++i) {
        char line[SCORE_SLOT_BYTES];
        format_score_line(line, "p", 0, 1, 0, 0, 2025, 12, 24, 18, 30, 0, "KQX");
        std::string text = line;
        file += text.insert(text.size() - 1, "\r");
    }
    std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << file;
}

TEST(PlayAgainGame, TheSecondGameStartsLikeTheFirstOverItsScoreFile) {
    ScratchDir dir;
    copy_game_data(dir.path());
    low_table(dir);
    MachineConfig config;
    config.game_dir = dir.path();
    std::vector<std::vector<uint32_t>> titles;
    std::vector<std::string> files;
    for (int run = 0; run < 2; ++run) {
        TitleCapture host;
        Machine m(config, &host);
        for (const ScriptedKey& k : game_keys()) m.schedule_key(k.t, k.key);
        m.set_time_limit(100 * NS_PER_SECOND);
        machine_bind(&m);
        EXPECT_EQ(machine_run(m, game_main), 1);
        machine_bind(nullptr);
        titles.push_back(host.frame);
        files.push_back(score_file(dir));
    }
    EXPECT_TRUE(titles[0] == titles[1]) << "the second title differs from the first";
    const auto entries = [](const std::string& file) {
        size_t n = 0;
        for (size_t at = file.find("ab "); at != std::string::npos; at = file.find("ab ", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(entries(files[0]), 1u) << files[0];
    EXPECT_EQ(entries(files[1]), 2u) << files[1];
}

}  // namespace
