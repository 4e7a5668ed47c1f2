// The note language: what one fetch_note makes of a part's text.
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "music_fixture.h"

namespace {

// remaining counts units, 8 to a quarter note. A length that is no power of two takes the units of
// the next lower one, so C6 gets 8 like C4, and a dot adds half, cut to whole units: C32. stays at
// 1. Length 0, from an "L" without a number, gives 100 units. A sharp adds 8 to the note's letter
// and a flat adds 16.
struct NoteCase {
    const char* text;
    uint16_t note;
    int16_t octave, length, remaining, default_length;
    uint16_t legato;
};

// The first note of each text, as music_load leaves part 0 standing.
const NoteCase NOTE_CASES[] = {
    {"c", 'C', 4, 4, 8, 4, 0},
    {"C4.", 'C', 4, 4, 12, 4, 0},
    {"C32.", 'C', 4, 32, 1, 4, 0},
    {"C1", 'C', 4, 1, 32, 4, 0},
    {"C1.", 'C', 4, 1, 48, 4, 0},
    {"C3", 'C', 4, 3, 16, 4, 0},
    {"C6", 'C', 4, 6, 8, 4, 0},
    {"C15", 'C', 4, 15, 4, 4, 0},
    {"C31", 'C', 4, 31, 2, 4, 0},
    {"C0", 'C', 4, 4, 8, 4, 0},
    {"C33", 'C', 4, 4, 8, 4, 0},
    {"C65537", 'C', 4, 1, 32, 4, 0},  // the number wraps in 16 bits
    {"C4..", 'C', 4, 4, 12, 4, 0},
    {"L C", 'C', 4, 0, 100, 0, 0},
    {"L C.", 'C', 4, 0, 150, 0, 0},
    {"L16 C", 'C', 4, 16, 2, 16, 0},
    {"L33 C", 'C', 4, 4, 8, 4, 0},
    {"L8 C2", 'C', 4, 2, 16, 8, 0},
    {"R", REST_NOTE, 4, 4, 8, 4, 0},
    {"R16.", REST_NOTE, 4, 16, 3, 4, 0},
    {"C+", 'C' + 8, 4, 4, 8, 4, 0},
    {"D-", 'D' + 16, 4, 4, 8, 4, 0},
    {"C+-", 'C' + 24, 4, 4, 8, 4, 0},
    {"C-+", 'C' + 16, 4, 4, 8, 4, 0},  // "+" after "-" is no sign; it is skipped later
    {"O2 C", 'C', 2, 4, 8, 4, 0},
    {"O9 C", 'C', 4, 4, 8, 4, 0},
    {"O0 C", 'C', 4, 4, 8, 4, 0},
    {"O C", 'C', 4, 4, 8, 4, 0},
    {"<<<C", 'C', 1, 4, 8, 4, 0},
    {"O1<C", 'C', 1, 4, 8, 4, 0},
    {"O8>C", 'C', 8, 4, 8, 4, 0},
    {"N1 C", 'C', 4, 4, 8, 4, 1},
    {"N1 N0 C", 'C', 4, 4, 8, 4, 0},
    {"N1 N C", 'C', 4, 4, 8, 4, 0},
    {"n1 o5 l2 c", 'C', 5, 2, 16, 2, 1},
    {"hxyz9\r\nC", 'C', 4, 4, 8, 4, 0},
};

class NoteTest : public MusicTest, public ::testing::WithParamInterface<NoteCase> {};

TEST_P(NoteTest, ReadsTheFirstNote) {
    const NoteCase& c = GetParam();
    // Storing already fetches the first note of song 1, so no fetch_note call is needed here.
    ASSERT_EQ(store(c.text), 0);
    const MusicPart& part = music_part[0];
    EXPECT_EQ(part.note, c.note);
    EXPECT_EQ(part.octave, c.octave);
    EXPECT_EQ(part.length, c.length);
    EXPECT_EQ(part.remaining, c.remaining);
    EXPECT_EQ(part.default_length, c.default_length);
    EXPECT_EQ(part.legato, c.legato);
}

INSTANTIATE_TEST_SUITE_P(Music, NoteTest, ::testing::ValuesIn(NOTE_CASES));

// A length after a note holds for that note alone: D4 gets 8 units, then E is back at the L2
// default with 16. Octave and legato stay until changed, so "<" takes the octave from 5 to 4 for E
// and F alike.
TEST_F(MusicTest, SettingsCarryOverFromNoteToNote) {
    ASSERT_EQ(store("l2 o5 n1 c d4 < e o9 f"), 0);
    MusicPart& part = music_part[0];
    // C was fetched by the store, so this call reads D.
    EXPECT_EQ(fetch_note(0), 1);
    EXPECT_EQ(part.note, 'D');
    EXPECT_EQ(part.remaining, 8);
    EXPECT_EQ(fetch_note(0), 1);
    EXPECT_EQ(part.note, 'E');
    EXPECT_EQ(part.octave, 4);
    EXPECT_EQ(part.remaining, 16);
    EXPECT_EQ(part.legato, 1);
    // "O9" is no octave; its "9" is skipped as the number of nothing.
    EXPECT_EQ(fetch_note(0), 1);
    EXPECT_EQ(part.note, 'F');
    EXPECT_EQ(part.octave, 4);
}

// On the way to the end, the fetch still obeys O5 and takes the carriage return as its note code.
// It returns 0 and leaves the 4 units of C8 in place, and a further call gives 0 again.
TEST_F(MusicTest, EndOfTextKeepsTheLastByteAndTheCounts) {
    ASSERT_EQ(store("c8 o5\r"), 0);
    MusicPart& part = music_part[0];
    EXPECT_EQ(fetch_note(0), 0);
    EXPECT_EQ(part.note, '\r');
    EXPECT_EQ(part.octave, 5);
    EXPECT_EQ(part.remaining, 4);
    EXPECT_EQ(fetch_note(0), 0);
}

TEST_F(MusicTest, EmptyPartRestsForEightUnits) {
    ASSERT_EQ(store("c"), 0);
    // These 8 units matter to the sequencer: they keep a song going even when part 0 is shorter.
    for (int p : {1, 2}) {
        EXPECT_EQ(music_part[p].note, REST_NOTE);
        EXPECT_EQ(music_part[p].remaining, 8);
        EXPECT_EQ(fetch_note(p), 0);
    }
}

// Tempo argument 0 is out of range, so the song is stored with 120. T200 is met while the store
// fetches C and changes the player's tempo but not the song's. T29 and T70000 are ignored; 70000
// is too high even when wrapped to 16 bits, as 4464.
TEST_F(MusicTest, TempoCommandTakesEffectAtOnce) {
    ASSERT_EQ(store("t200 c t29 d t70000 e", 0), 0);
    EXPECT_EQ(music_player.tempo, 200);
    EXPECT_EQ(fetch_note(0), 1);
    EXPECT_EQ(music_player.tempo, 200);
    EXPECT_EQ(fetch_note(0), 1);
    EXPECT_EQ(music_player.tempo, 200);
    EXPECT_EQ(song_store.song_tempo[1], 120);
}

}  // namespace
