// Recordings hold the start of their run, the score file included, and read back whole or not
// at all.
#include "frontend/common/recording.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "frontend/common/base64.h"
#include "support/scratch_dir.h"

namespace {
namespace fs = std::filesystem;

// Sets fixed_pitch and daily but leaves slow_clock and the language at their defaults, so the
// tests can see that a flag which was not set also reads back as not set.
RecordingStart a_start(RecordedTable::State state, std::string bytes = "") {
    RecordingStart s;
    s.start = {2027, 3, 4, 5, 6, 7};
    s.fixed_pitch = true;
    s.daily = true;
    s.table = {state, std::move(bytes)};
    return s;
}

TEST(Recording, TheStartAndTheScoreFileReadBackExactly) {
    // Line ends, 0x1A and all 256 byte values, NUL among them, would break a line-based text
    // format if they were written raw, so this proves that the encoding covers them.
    std::string binary = " name 00001000\r\n\x1A";
    for (int b = 0; b < 256; ++b) binary += static_cast<char>(b);
    // A score file that is present but empty and one that is absent both have no bytes. Only the
    // state tells them apart, so it has to survive on its own.
    for (const RecordingStart& start :
         {a_start(RecordedTable::PRESENT, binary), a_start(RecordedTable::PRESENT, ""),
          a_start(RecordedTable::ABSENT)}) {
        const std::string text = recording_text(start, {{2'000'000'000, {HostKeyKind::UP}}});
        Recording back;
        std::string error;
        ASSERT_TRUE(recording_parse(text, back, error)) << error << text;
        EXPECT_EQ(back.start.table.state, start.table.state);
        EXPECT_EQ(back.start.table.bytes, start.table.bytes);
        EXPECT_EQ(back.start.start.second, 7);
        EXPECT_TRUE(back.start.fixed_pitch);
        EXPECT_TRUE(back.start.daily);
        EXPECT_FALSE(back.start.slow_clock);
        EXPECT_EQ(back.start.language, "ja");
        ASSERT_EQ(back.keys.size(), 1u);
        EXPECT_EQ(back.keys[0].t, 2'000'000'000);
    }
}

TEST(Recording, ARecordingFromBeforeTablesStillReads) {
    const std::string old =
        "# vorn key recording; replay with vorn --replay FILE, or:\n"
        "# vorn --headless --time 09:05:03 --date 2026-12-20 --slow-clock --keys FILE\n"
        "1.5 SPACE\n";
    Recording back;
    std::string error;
    ASSERT_TRUE(recording_parse(old, back, error)) << error;
    // Without a score file line the state is UNRECORDED, which differs from ABSENT: the recording
    // does not say whether there was a file. A missing language line reads as "ja".
    EXPECT_EQ(back.start.table.state, RecordedTable::UNRECORDED);
    EXPECT_TRUE(back.start.slow_clock);
    EXPECT_EQ(back.start.language, "ja");
    EXPECT_EQ(back.keys.size(), 1u);
}

TEST(Recording, MalformedOrOversizedRecordingsAreRefusedWithAReason) {
    // An UNRECORDED start is used so that each row below can append its own score file line
    // without the header already counting as the first.
    const std::string head = recording_text(a_start(RecordedTable::UNRECORDED), {});
    // In base64 this comes to under 100 KB, far below the 4 MiB limit on the whole recording, so
    // the table's own limit is the one that refuses it.
    const std::string big_table(RECORDED_TABLE_MAX_BYTES + 3, 'x');
    const std::pair<std::string, const char*> bad[] = {
        {"1 UP\n", "not a vorn recording"},
        {head + "# vorn-score-file base64 QUJD=\n", "not base64"},
        {head + "# vorn-score-file base64 QUI\n", "not base64"},
        {head + "# vorn-score-file zip AAAA\n", "not base64"},
        {head + "# vorn-score-file none\n# vorn-score-file none\n", "two score files"},
        {head + "# vorn-score-file base64 " + base64_encode(big_table) + "\n", "over 64 KiB"},
        {head + "# vorn-language \x1b[2J\n", "bad language '\\x1B[2J'"},
        {head + "1 NOKEY\n", "unknown key"},
        {head + std::string(RECORDING_MAX_BYTES, '#'), "at most 4 MiB"},
    };
    for (const auto& [text, reason] : bad) {
        Recording back;
        std::string error;
        // Prints only the first 200 characters, since the last row is over 4 MiB long.
        EXPECT_FALSE(recording_parse(text, back, error)) << text.substr(0, 200);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(Recording, OnlyARegularFileIsReadAsARecording) {
    ScratchDir dir;
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // The reader must refuse it without waiting, or the test hangs.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder");
    for (const char* name : {"fifo", "folder", "missing"}) {
        Recording back;
        std::string error;
        EXPECT_FALSE(recording_read(dir.path() / name, back, error)) << name;
        EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    }
}

TEST(Recording, TheStartOfARunTakesTheScoreFileAsItStands) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();
    std::string warning;
    // A missing score file is an ordinary start, so it is recorded as ABSENT and gives no warning.
    EXPECT_EQ(recording_start_of(config, warning).table.state, RecordedTable::ABSENT);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below. Binary mode keeps the \r\n as written.
    std::ofstream(dir.path() / "VORN.SCR", std::ios::binary) << "table\r\n";
    const RecordingStart s = recording_start_of(config, warning);
    EXPECT_EQ(s.table.state, RecordedTable::PRESENT);
    EXPECT_EQ(s.table.bytes, "table\r\n");
    EXPECT_TRUE(warning.empty()) << warning;
}

TEST(Base64, KnownVectorsAndOnlyTheCanonicalForm) {
    // The lengths cover each padding case: one byte left over gives "==", two give "=", and three
    // fill the group.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64_encode(plain), encoded);
        std::string back;
        EXPECT_TRUE(base64_decode(encoded, back)) << encoded;
        EXPECT_EQ(back, plain);
    }
    std::string out;
    // "Zh==" is refused although its first eight bits also spell 'f': the last four bits of 'h'
    // are not zero, and accepting it would give one text two encodings. Missing padding, line ends
    // and blanks are refused too.
    for (const char* bad : {"Zg=", "Zh==", "Z===", "Zm9v\n", "Zm 9", "=Zm9"})
        EXPECT_FALSE(base64_decode(bad, out)) << bad;
}
}  // namespace
