/*
 * Creates, loads and saves the ten-line score file and checks the bytes on disk against the slots
 * and scores in memory. On disk a line ends in CR LF; in a slot it ends in LF alone, except that
 * the tenth slot has no line end after a load. Loading reads the scores out of the line texts, so
 * a saved table has to give the same scores when it is loaded again. The failure tests put a
 * directory in the file's place or limit the file size.
 */
#include "score/score_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "score/score_texts.h"
#include "score_machine.h"

namespace {

using namespace std::string_literals;

// A line of the table as format_score_line writes it.
std::string entry(const char* name, int32_t score) {
    char buffer[SCORE_SLOT_BYTES];
    format_score_line(buffer, name, score, 5, 2, 30, 2026, 3, 4, 5, 6, 7, "ABC");
    return buffer;
}

std::string on_disk(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += disk_line(line);
    return bytes;
}

// Gives the form a line has in the tenth slot after a load.
std::string without_lf(std::string line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

const std::string DEFAULT = DEFAULT_SCORE_LINE;

struct LoadCase {
    const char* what;
    std::string file;
    std::vector<std::string> slots;  // all ten
    std::vector<int32_t> scores;     // all ten
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<LoadCase> load_cases() {
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(entry("p", 1000 - i * 100));
    std::vector<std::string> eleven = ten;
    eleven.push_back(entry("q", 5));
    const std::string x78(78, 'x');
    // The third line has no line end on disk. Its slot still gets an LF, since it is not the
    // tenth.
    const std::string lines3 =
        on_disk({entry("a", 30), entry("b", 20)}) + without_lf(entry("c", 10));
    // A slot keeps at most 78 text bytes before its LF. After 77 of them a double-byte character
    // would need bytes 78 and 79, so its lead byte goes too. At most nine digits of a score are
    // read, so 1234567890 gives 123456789, and a line too short to have a score gives 0. In the
    // last case the NUL bytes use up all but four of SCORE_READ_BYTES; those four are a, b, LF and
    // c, so d is not reached.
    return {
        {"a new file stops at its 0x1A",
         new_score_file() + "trailing",
         {DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT,
          without_lf(DEFAULT)},
         {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000}},
        {"a rewritten file without 0x1A",
         on_disk(ten),
         {ten[0], ten[1], ten[2], ten[3], ten[4], ten[5], ten[6], ten[7], ten[8],
          without_lf(ten[9])},
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {"nine digits read whole, ten digits as their first nine",
         on_disk({entry("a", 123456789), entry("b", 1234567890), entry("c", -42), "short\n", "\n",
                  ten[5], ten[6], ten[7], ten[8], ten[9]}),
         {entry("a", 123456789), entry("b", 1234567890), entry("c", -42), "short\n", "\n", ten[5],
          ten[6], ten[7], ten[8], without_lf(ten[9])},
         {123456789, 123456789, -42, 0, 0, 500, 400, 300, 200, 100}},
        {"an eleventh line is not read",
         on_disk(eleven),
         {ten[0], ten[1], ten[2], ten[3], ten[4], ten[5], ten[6], ten[7], ten[8],
          without_lf(ten[9])},
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
        {"an empty file gives empty lines",
         "",
         {"\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", ""},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"a short file's lines keep their line ends",
         lines3,
         {entry("a", 30), entry("b", 20), entry("c", 10), "\n", "\n", "\n", "\n", "\n", "\n", ""},
         {30, 20, 10, 0, 0, 0, 0, 0, 0, 0}},
        {"a long line keeps 78 bytes; half a double-byte character is dropped",
         x78 + "yyyy\r\n" + std::string(77, 'x') + "\x82\xA0zz\r\n" + x78 + "\r\n",
         {x78 + "\n", std::string(77, 'x') + "\n", x78 + "\n", "\n", "\n", "\n", "\n", "\n", "\n",
          ""},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"NUL and CR bytes are dropped, LF alone ends a line, 0x1A ends the data",
         "ab\0c\r\r\nd\ne\x1A"s + "f\r\n",
         {"abc\n", "d\n", "e\n", "\n", "\n", "\n", "\n", "\n", "\n", ""},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no more than ten slots' bytes are read, NUL bytes counted",
         std::string(SCORE_READ_BYTES - 4, '\0') + "ab\ncd\n" + std::string(1 << 24, '\0'),
         {"ab\n", "c\n", "\n", "\n", "\n", "\n", "\n", "\n", "\n", ""},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
}

class LoadScoreTable : public ScoreMachine, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadScoreTable, FillsTenSlotsAndTheirScores) {
    const LoadCase& c = GetParam();
    write_file(c.file);
    ScoreTable table;
    run([&] { load_score_table(&table); });
    for (int i = 0; i < SCORE_LINES; ++i) {
        EXPECT_EQ(std::string(table.slots[i]), c.slots[i]) << "slot " << i;
        EXPECT_EQ(table.scores[i], c.scores[i]) << "slot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, LoadScoreTable, testing::ValuesIn(load_cases()));

class ScoreFile : public ScoreMachine {};

TEST_F(ScoreFile, CreatesTheDefaultFileByteForByte) {
    run(create_score_file);
    const std::string bytes = read_file();
    // Ten lines of 64 bytes, CR LF included, and the closing 0x1A.
    EXPECT_EQ(bytes.size(), 641u);
    EXPECT_EQ(bytes, new_score_file());
    EXPECT_EQ(row(2), "スコアファイルを作成しました m(__)m");
    // The call takes at least a second of machine time when it shows its message.
    EXPECT_GE(m().now(), NS_PER_SECOND);
}

TEST_F(ScoreFile, UnreadableFileRanksAsTheDefaultTable) {
    // A directory of that name makes both writing and reading the file fail, even for a user whom
    // file permissions would not stop.
    std::filesystem::create_directory(dir_.path() / "vorn.scr");
    ScoreTable table;
    run([&] {
        create_score_file();
        load_score_table(&table);
    });
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "vorn.scr"));
    EXPECT_EQ(row(2), "") << "no message when the file could not be made";
    for (int i = 0; i < SCORE_LINES; ++i) {
        EXPECT_EQ(std::string(table.slots[i]), i < 9 ? DEFAULT : without_lf(DEFAULT));
        EXPECT_EQ(table.scores[i], 1000);
    }
}

TEST_F(ScoreFile, RewritesTheSlotsWithoutEndMarkAndReadsThemBack) {
    write_file(new_score_file());
    ScoreTable table, again;
    run([&] {
        load_score_table(&table);
        strcpy(table.slots[0], entry("new", 5000).c_str());
        // Set by hand to match the new text, because the comparison below is with a score that was
        // read from the line.
        table.scores[0] = 5000;
        save_score_table(&table);
        load_score_table(&again);
    });
    std::string expected = disk_line(entry("new", 5000));
    for (int i = 1; i < 9; ++i) expected += disk_line(DEFAULT);
    // The tenth slot has no LF, so its line goes to disk without CR LF and the file is 9 * 64 + 62
    // = 638 bytes long.
    expected += without_lf(DEFAULT);
    EXPECT_EQ(read_file(), expected);
    for (int i = 0; i < SCORE_LINES; ++i) {
        EXPECT_STREQ(again.slots[i], table.slots[i]);
        EXPECT_EQ(again.scores[i], table.scores[i]);
    }
}

TEST_F(ScoreFile, FailedRewriteLeavesTheOldFile) {
    write_file(new_score_file());
    ScoreTable table;
    run([&] { load_score_table(&table); });
    strcpy(table.slots[0], entry("new", 5000).c_str());

    // A full disk: no file may grow past 100 bytes while the table is written.
    rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails with
    // an error instead, as it would on a full disk.
    sighandler_t old_handler = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops, so it can be raised again below. The table needs 638 bytes and
    // cannot fit in 100.
    rlimit small = {100, old_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    run([&] { save_score_table(&table); });
    // The limit holds for the whole process, so it is put back before the checks, whose output may
    // go to a file as well.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);

    EXPECT_EQ(read_file(), new_score_file());
    // Lists the whole directory, so a leftover is found whatever its name.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"vorn.scr"}) << "no temporary file left behind";
}

}  // namespace
