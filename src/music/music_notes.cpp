/*
 * Reads the notes out of a part's text. rewind_part puts a part at the start of the current song,
 * and each fetch_note call carries out the commands it meets until a note or rest is ready, with
 * its length in timer units. Octave, default length and legato belong to the part, while a tempo
 * command changes the whole player. The texts end with a NUL and are expected in capitals.
 */
#include "music/music.h"
#include "music/music_store.h"

namespace {

// Added to the letter's character code, these keep the variants apart: C is 67, C sharp 75 and C
// flat 83.
constexpr uint16_t SHARP_STEP = 8;
constexpr uint16_t FLAT_STEP = 16;
constexpr int16_t MAX_LENGTH = 32;

bool is_digit(uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

// Digits read as value * 10 + digit in 16 bits that wrap; no digit gives 0.
uint16_t take_number(MusicPart& part) {
    uint16_t value = 0;
    while (is_digit(*part.text_pos))
        value = static_cast<uint16_t>(value * 10 + (*part.text_pos++ - '0'));
    return value;
}

void take_length(MusicPart& part) {
    uint16_t n = take_number(part);
    // A missing or out-of-range number falls back to the part's default length.
    part.length = (n >= 1 && n <= MAX_LENGTH) ? static_cast<int16_t>(n) : part.default_length;
    part.remaining = note_units(part.length);
    if (*part.text_pos == '.') {
        part.text_pos++;
        // A dot adds half: "C8." has 4 units and becomes 6. In whole units a 32nd stays at 1.
        part.remaining = static_cast<int16_t>(part.remaining * 3 / 2);
    }
}

void take_signs(MusicPart& part) {
    if (*part.text_pos == '+' || *part.text_pos == '#') {
        part.note += SHARP_STEP;
        part.text_pos++;
    }
    if (*part.text_pos == '-') {
        part.note += FLAT_STEP;
        part.text_pos++;
    }
}

void set_octave(MusicPart& part) {
    uint8_t digit = *part.text_pos;
    // Anything but 1 to 8 stays in the text, and fetch_note skips it as unknown: "O9" changes
    // nothing.
    if (digit < '1' || digit > '8') return;
    part.octave = static_cast<int16_t>(digit - '0');
    part.text_pos++;
}

void set_default_length(MusicPart& part) {
    uint16_t n = take_number(part);
    // L0, or L without a number, is accepted too and makes the default 0, which note_units turns
    // into 100 units.
    if (n <= MAX_LENGTH) part.default_length = static_cast<int16_t>(n);
}

// Above 32767 the wrapped number reads negative: out of range all the same.
void set_tempo(MusicPart& part) {
    music_set_tempo(static_cast<int16_t>(take_number(part)));
}

}  // namespace

int16_t note_units(int16_t length) {
    if (length <= 0) return 100;
    int16_t units = 32;
    // Halves once per power of two reached: 1 gives 32 units, 4 gives 8 and 32 gives 1. A length
    // in between counts as the power below, so 6 also gives 8. take_length passes at most 32, well
    // within what power can hold.
    for (int16_t power = 2; power <= length; power *= 2) units /= 2;
    return units;
}

void rewind_part(int p) {
    MusicPart& part = music_part[p];
    part.text_pos = part.text_buffer + song_store.song_start[song_store.current_song];
    part.octave = 4;
    part.note = REST_NOTE;
    part.length = 4;
    part.default_length = 4;
    // The units of a length of 4, matching the defaults above.
    part.remaining = 8;
    part.legato = 0;
}

int16_t fetch_note(int p) {
    MusicPart& part = music_part[p];
    for (;;) {
        // The position stays on the NUL, so further calls keep returning 0 until the part is
        // rewound.
        if (*part.text_pos == 0) return 0;
        uint8_t byte = *part.text_pos++;
        // For a note this is the base that take_signs adds to; after a command the next byte
        // overwrites it.
        part.note = byte;
        switch (byte) {
            case 'O':
                set_octave(part);
                break;
            case '<':
                if (part.octave > 1) part.octave--;
                break;
            case '>':
                if (part.octave < 8) part.octave++;
                break;
            case 'L':
                set_default_length(part);
                break;
            case 'N':
                // The digit is only looked at; the next round skips it as an unknown byte.
                part.legato = (*part.text_pos == '1') ? 1 : 0;
                break;
            case 'T':
                // A tempo out of range, or a missing number, leaves the tempo as it was.
                set_tempo(part);
                break;
            case 'R':
                part.note = REST_NOTE;
                take_length(part);
                return 1;
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G':
                take_signs(part);
                take_length(part);
                return 1;
            default:
                break;
        }
    }
}
