/*
 * Selects, starts, stops and awaits songs by changing the player state that the timer interrupt
 * also uses. Selecting stops play, sets the song's tempo and reads the first note of each part;
 * starting selects again, so a song begins from its top.
 */
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "platform/keyboard.h"
#include "platform/machine_time.h"
#include "platform/tone.h"

namespace {

constexpr int16_t MIN_TEMPO = 30;
constexpr int16_t MAX_TEMPO = 240;

}  // namespace

int16_t music_set_tempo(int16_t tempo) {
    if (tempo < MIN_TEMPO || tempo > MAX_TEMPO) return E_BAD_ARG;
    // Tempo and count change together with interrupts off, so the handler meets no mismatched
    // pair; the slowest tempo, 30, gives at most 294960 / 30 = 9832, which fits 16 bits.
    interrupts_off();
    music_player.tempo = tempo;
    music_player.timer_count = static_cast<uint16_t>(music_player.timer_base / tempo);
    interrupts_on();
    return 0;
}

int16_t music_select(int16_t song) {
    if (song < 1 || song > song_store.song_count) return E_BAD_ARG;
    // The interrupt leaves the part records alone from here on.
    music_player.playing = 0;
    music_silence();
    song_store.current_song = song;
    music_set_tempo(song_store.song_tempo[song]);
    for (int p = 0; p < MUSIC_PARTS; p++) {
        rewind_part(p);
        fetch_note(p);
    }
    return 0;
}

int16_t music_start() {
    int16_t result = music_select(song_store.current_song);
    if (result != 0) return result;
    music_player.finished = 0;
    music_player.turn = 0;
    music_player.repeat = 1;
    // Set last, once the notes and flags are ready for the interrupt.
    music_player.playing = 1;
    return 0;
}

int16_t music_stop() {
    if (music_player.playing != 1) return E_NOT_PLAYING;
    music_player.playing = 0;
    music_silence();
    return 0;
}

int16_t music_wait_end() {
    if (music_player.playing == 0) return E_NOT_PLAYING;
    uint16_t kept = music_player.repeat;
    music_player.repeat = 0;
    // Only the timer interrupt ends the song; machine time has to pass for it. A closing run
    // waits for no song.
    while (music_player.playing != 0 && run_closing() == 0) machine_idle();
    music_player.repeat = kept;
    return 0;
}

void music_repeat_on() {
    music_player.repeat = 1;
}

void music_repeat_off() {
    music_player.repeat = 0;
}
