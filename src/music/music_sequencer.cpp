/*
 * Shares one tone generator among the three parts of a song from the timer interrupt. Every 20th
 * interrupt gives one part its turn: the step picks a part to sound, then counts down the part
 * whose turn it is and fetches its next note at zero. When all parts have run out, the song is
 * rewound, and without repeat playback stops.
 */
#include "music/music_player.h"
#include "music/music_store.h"
#include "platform/tone.h"

namespace {

constexpr int NO_PART = -1;
constexpr uint16_t ALL_FINISHED = 0b111;

bool sounding(const MusicPart& part) {
    return part.note != REST_NOTE;
}

// A note of length 32 has a single unit and keeps the generator through it.
bool ending(const MusicPart& part) {
    return part.remaining == 1 && part.legato != 1 && part.length != 32;
}

bool can_lend(const MusicPart& part) {
    return sounding(part) && part.remaining > 1;
}

bool holds_own_turn(const MusicPart& part) {
    return sounding(part) && !ending(part);
}

// A part that rests or is in the last unit of its note may give its turn to a part with more than
// one unit left. NO_PART leaves the generator as the previous turn set it, while the final 0 still
// applies part 0's rest or note.
int choose_part(int turn) {
    const MusicPart* part = music_part;
    switch (turn) {
        case 0:
            if (holds_own_turn(part[0])) return 0;
            if (can_lend(part[1])) return 1;
            if (can_lend(part[2])) return 2;
            return 0;
        case 1:
            if (holds_own_turn(part[1])) return 1;
            if (!sounding(part[0]) && can_lend(part[2])) return 2;
            return NO_PART;
        default:
            return holds_own_turn(part[2]) ? 2 : NO_PART;
    }
}

void restart_song() {
    music_player.finished = 0;
    for (int p = 0; p < MUSIC_PARTS; p++) {
        rewind_part(p);
        fetch_note(p);
    }
}

}  // namespace

int16_t music_step() {
    int p = music_player.turn;
    int chosen = choose_part(p);
    if (chosen != NO_PART) sound_part(chosen);
    MusicPart& part = music_part[p];
    part.remaining = static_cast<int16_t>(part.remaining - 1);
    if (part.remaining == 0 && fetch_note(p) == 0)
        music_player.finished = static_cast<uint16_t>(music_player.finished | (1u << p));
    if (++music_player.turn < MUSIC_PARTS) return 0;
    music_player.turn = 0;
    if (music_player.finished != ALL_FINISHED) return 0;
    restart_song();
    return 1;
}

void timer_handler() {
    // Reloaded every time, so a new tempo takes effect from the next interrupt.
    timer_set_count(music_player.timer_count);
    if (++music_player.divider < STEP_INTERRUPTS) return;
    music_player.divider = 0;
    if (music_player.playing != 1) return;
    // The step has already rewound the song, so repeating needs nothing more here.
    if (music_step() == 1 && music_player.repeat == 0) {
        music_player.playing = 0;
        music_silence();
    }
}
