#include "music/music_player.h"
#include "music/music_store.h"
#include "platform/bios.h"
#include "platform/tone.h"

namespace {

constexpr uint16_t FIRST_CODE = 'A';
// Octave-2 divisors at 2.4576 MHz by note code from "A"; 0: no such note. The rest code and the
// odd signs (B+, E+, C-, F-) sit far above hearing.
constexpr uint16_t OCTAVE_2[] = {
    22344, 19904, 37592, 33496, 29832, 28168, 25080,  // A B C D E F G
    100,                                              // rest
    21096, 100,   35488, 31608, 100,   26568, 23656,  // A+ B+ C+ D+ E+ F+ G+
    0,                                                // no note
    23656, 21096, 100,   35488, 31608, 100,   26568,  // A- B- C- D- E- F- G-
};
constexpr uint16_t CODES = sizeof(OCTAVE_2) / sizeof(OCTAVE_2[0]);
// Square waves need divisors of 2 to 65536; 65536 itself is never reached by a note.
constexpr uint32_t MIN_DIVISOR = 2;
constexpr uint32_t MAX_DIVISOR = 65535;

}  // namespace

bool slow_clock() {
    return (bios_byte(BIOS_MODEL_BYTE) & BIOS_MODEL_SLOW_CLOCK) != 0;
}

// No pitch, and so silence, for: a code outside the table (both signs, or a part that ran out on
// another byte); octave 1's C, C+ and D, whose divisors pass 16 bits at 2.4576 MHz; a rest in
// octave 8, whose divisor 1 (0 at 1.9968 MHz) is no inaudible tone.
uint32_t note_divisor(uint16_t note, int16_t octave) {
    if (note < FIRST_CODE || note >= FIRST_CODE + CODES || octave < 1 || octave > 8) return 0;
    uint32_t divisor = OCTAVE_2[note - FIRST_CODE];
    divisor = octave == 1 ? divisor * 2 : divisor >> (octave - 2);
    if (slow_clock()) divisor = divisor * 998 / 1229;
    return (divisor < MIN_DIVISOR || divisor > MAX_DIVISOR) ? 0 : divisor;
}

void sound_part(int p) {
    uint32_t divisor = note_divisor(music_part[p].note, music_part[p].octave);
    if (divisor == 0) {
        tonegen_off();
        return;
    }
    tonegen_divisor(static_cast<uint16_t>(divisor));
    tonegen_on();
}

void music_silence() {
    tonegen_divisor(slow_clock() ? 998 : 1229);
    tonegen_off();
}
