// How music_load splits a song's bytes into its three part texts.
#include "music/music.h"
#include "music/music_store.h"
#include "music_fixture.h"

namespace {

// songs is the count in the store afterwards, which includes a song whose result is E_BAD_DATA.
struct SplitCase {
    const char* name;
    std::string text;
    int16_t result;
    int16_t songs;
    std::string part[3];  // of song 1
};

// A plain line feed returns to part 0, while the carriage return before it is kept as text of the
// current part: "gab\r\n" leaves "GAB\r" in part 2. A line feed that ends a comment or an open
// quote does not change the part, so in "c,e ;x\ng" the G joins the E in part 1. Commas inside
// comments and quotes separate nothing.
const SplitCase SPLIT_CASES[] = {
    {"line_end_goes_to_current_part",
     "cde,efg,gab\r\nc,e,g\r\n",
     0,
     1,
     {"CDEC", "EFGE", "GAB\rG\r"}},
    {"comment_keeps_the_part", "c,e ;x\ng", 0, 1, {"C", "EG", ""}},
    {"third_comma_stays_in_part_2", ",,,x", E_BAD_DATA, 1, {"", "", "X"}},
    {"colon_like_comma", "c:d:e,f", 0, 1, {"C", "D", "EF"}},
    {"blanks_and_tabs_dropped", " c \t d\t", 0, 1, {"CD", "", ""}},
    {"upper_case_and_unknown_bytes_kept", "c+4.l8o3x9", 0, 1, {"C+4.L8O3X9", "", ""}},
    {"hash_comment", "c#d\ne", 0, 1, {"CE", "", ""}},
    {"quote_to_quote", "c\"a,b\"d,e", 0, 1, {"CD", "E", ""}},
    {"quote_ends_at_line_feed_and_keeps_the_part", "c,\"ab\nd", 0, 1, {"C", "D", ""}},
    {"shift_jis_in_comment_and_quote", "c;\x83\x4d\x83\x8b\nd\"\x93\xfa\"e", 0, 1, {"CDE", "", ""}},
    {"trailing_star_adds_an_empty_song", "c*\r\n", 0, 2, {"C", "", ""}},
    {"comment_to_the_end", "c,d;e,f", 0, 1, {"C", "D", ""}},
    {"quote_to_the_end", "c,d\"e,f", 0, 1, {"C", "D", ""}},
    {"ff_ends_the_data",
     "c,d\xff"
     "e*f",
     0,
     1,
     {"C", "D", ""}},
    {"no_note_in_part_0", "o4,c", E_BAD_DATA, 1, {"O4", "C", ""}},
    {"empty_file", "", E_BAD_DATA, 1, {"", "", ""}},
};

class SplitTest : public MusicTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, GivesThePartTexts) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(store(c.text), c.result);
    // Also checked after E_BAD_DATA: the song is stored all the same, so its texts can be
    // compared.
    ASSERT_EQ(song_store.song_count, c.songs);
    for (int p = 0; p < 3; p++) EXPECT_EQ(part_text(1, p), c.part[p]) << "part " << p;
}

INSTANTIATE_TEST_SUITE_P(Music, SplitTest, ::testing::ValuesIn(SPLIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The line feed after "ab" returns to part 0 and "*" then ends song 1. The carriage return behind
// the star already belongs to song 2, so its part 0 reads "\rE".
TEST_F(MusicTest, SongsFollowOneAnotherInTheBuffers) {
    ASSERT_EQ(store("cdefg,ab\n*\r\ne,f,g"), 0);
    ASSERT_EQ(song_store.song_count, 2);
    // Song 1's longest text, "CDEFG", and its NUL: song 2 starts 6 bytes on.
    EXPECT_EQ(song_store.song_start[2], 6);
    EXPECT_EQ(part_text(2, 0), "\rE");
    EXPECT_EQ(part_text(2, 1), "F");
    EXPECT_EQ(part_text(2, 2), "G");
    // Song 2's longest text has 2 bytes and a NUL, which brings the used room to 9.
    EXPECT_EQ(song_store.used, 6 + 2 + 1);
}

TEST_F(MusicTest, QuotedTextGoesToTheConsoleWhenAsked) {
    std::string text = "\"Hello, vorn\"c";
    std::vector<uint8_t> block(text.begin(), text.end());
    block.push_back(END_MARK);
    // Calls store_songs itself because the fixture's store passes 0 as the last argument, and 1 is
    // what sends quoted text to the console.
    ASSERT_EQ(store_songs(block.data(), 140, 1), 0);
    EXPECT_EQ(machine_->text_dump().substr(0, 11), "Hello, vorn");
    EXPECT_EQ(machine_->cursor_row(), 2);
    // The quoted text, comma included, leaves no trace in the parts, so C is still in part 0.
    EXPECT_EQ(part_text(1, 0), "C");
}

}  // namespace
