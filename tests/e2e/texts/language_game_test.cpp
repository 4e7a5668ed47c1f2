// The same whole game in Japanese and in English: the same score file, the same sound, and on
// every row of the text screen the numbers in the same cells, at every stage of the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "support/text_dump.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Played {
    RunResult result;
    std::string dump, wav, score_file;
};

// From a first start (no score file), `language` empty for the headless default.
Played play(const std::string& language, const std::string& keys, const std::string& run_for) {
    ScratchDir dir;
    copy_game_data(dir.path());
    std::ofstream(dir.path() / "keys.txt", std::ios::binary) << keys;
    std::vector<std::string> args = {"--headless", "--dir",       dir.path().string(), "--time",
                                     "12:00:02",   "--keys",      "keys.txt",          "--run-for",
                                     run_for,      "--dump-text", "screen.txt",        "--wav",
                                     "sound.wav"};
    if (!language.empty()) args.insert(args.end(), {"--lang", language});
    Played run{run_vorn(args, dir.path()), "", "", ""};
    run.dump = read_bytes(dir.path() / "screen.txt");
    run.wav = read_bytes(dir.path() / "sound.wav");
    run.score_file = read_bytes(dir.path() / "vorn.scr");
    return run;
}

// The digits of a dump row and the cell each stands in: a double-byte character or a glyph
// takes two cells, ASCII and half-width katakana one.
std::vector<std::pair<int, char>> digit_cells(const std::string& row) {
    std::vector<std::pair<int, char>> digits;
    int cell = 0;
    for (size_t i = 0; i < row.size();) {
        const unsigned char b = static_cast<unsigned char>(row[i]);
        const size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len && i + k < row.size(); ++k) cp = cp << 6 | (row[i + k] & 0x3F);
        if (cp >= '0' && cp <= '9') digits.emplace_back(cell, static_cast<char>(cp));
        cell += cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
        i += len;
    }
    return digits;
}

void expect_same_numbers(const std::string& ja, const std::string& en, const std::string& what) {
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(digit_cells(dump_row(en, row)), digit_cells(dump_row(ja, row)))
            << what << ", row " << row << "\n"
            << dump_row(ja, row) << "\n"
            << dump_row(en, row);
}

struct Moment {
    const char* what;
    const char* run_for;
    int row;  // a row that shows words of the language
    const char* ja;
    const char* en;
};

const Moment MOMENTS[] = {
    {"first start", "0.5", 2, "スコアファイルを作成しました m(__)m",
     "Made a brand-new score file m(__)m"},
    {"listing", "8", 4, "スコアだよ～ん", "HI-SCORES, YO~"},
    {"bonus", "343.2", 22, "ボーナス ",
     "\xEE\x81\x9E\xEE\x81\x9F\xEE\x81\xA0\xEE\x81\xA1 "},  // BONUS!!! in its glyphs
    {"game over", "365", 10, "追加ﾎﾟｲﾝﾄ", "This drop"},
    {"name entry", "372.5", 13, "vrn", "vrn"},
    {"table", "375", 6, " 1 位  ", " 1st   "},
    {"end", "400", 18, "の形式っす(^^;）", "time, check code)"},
};

std::string bonus_game_keys() {
    return read_bytes(BONUS_GAME_KEYS);
}

TEST(LanguageGame, TheSameGameInBothLanguagesKeepsEveryNumberInPlace) {
    const std::string keys = bonus_game_keys();
    ASSERT_FALSE(keys.empty());
    for (const Moment& m : MOMENTS) {
        const Played ja = play("ja", keys, m.run_for);
        const Played en = play("en", keys, m.run_for);
        EXPECT_EQ(ja.result.exit_code, en.result.exit_code) << m.what << en.result.err;
        EXPECT_NE(dump_row(ja.dump, m.row).find(m.ja), std::string::npos)
            << m.what << ": " << dump_row(ja.dump, m.row);
        EXPECT_NE(dump_row(en.dump, m.row).find(m.en), std::string::npos)
            << m.what << ": " << dump_row(en.dump, m.row);
        expect_same_numbers(ja.dump, en.dump, m.what);
        EXPECT_EQ(ja.wav, en.wav) << m.what;
        EXPECT_EQ(ja.score_file, en.score_file) << m.what;
    }
}

// The whole game: the table takes the name as typed in either language, the file and the sound
// are the same bytes, and a run that names no language is the Japanese one.
TEST(LanguageGame, TheWholeGameWritesTheSameFileAndSound) {
    const std::string keys = bonus_game_keys();
    const Played ja = play("ja", keys, "400");
    const Played en = play("en", keys, "400");
    const Played plain = play("", keys, "400");
    ASSERT_EQ(ja.result.exit_code, 1) << ja.result.err;
    ASSERT_EQ(en.result.exit_code, 1) << en.result.err;
    EXPECT_NE(
        ja.score_file.find("            vrn\x82\xE4 00002450 007 01 0036 2026/01/01 12:06:12 "),
        std::string::npos)
        << ja.score_file;
    EXPECT_EQ(en.score_file, ja.score_file);
    EXPECT_EQ(en.wav, ja.wav);
    EXPECT_GT(ja.wav.size(), 1000000u);
    EXPECT_EQ(plain.dump, ja.dump);
    EXPECT_EQ(plain.wav, ja.wav);
    EXPECT_NE(en.dump, ja.dump);
}

TEST(LanguageGame, TheStopKeyGivesItsMessageInEither) {
    const std::string keys = "5 RETURN\n7 RETURN\n9 RETURN\n20 STOP\n";
    const Played ja = play("ja", keys, "100");
    const Played en = play("en", keys, "100");
    EXPECT_EQ(dump_row(ja.dump, 1), "うわーー ストップキーが押された～～ 強制終了します");
    EXPECT_EQ(dump_row(en.dump, 1), "Waaah! Someone hit the STOP key~~ Bailing out!");
    EXPECT_EQ(dump_row(en.dump, 2), "vorn: thanks for playing, goodbye!");
    expect_same_numbers(ja.dump, en.dump, "STOP");
    EXPECT_EQ(en.wav, ja.wav);
    EXPECT_EQ(en.score_file, ja.score_file);
}

}  // namespace
