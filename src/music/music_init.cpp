/*
 * Brings the player up and takes it down. Start-up reserves the part buffers, resets store and
 * player, then installs the timer with the count computed from the tempo; the initialised flag is
 * raised last. Shutdown removes the timer before it releases the buffers, so no interrupt reads
 * freed text.
 */
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "platform/memory.h"
#include "platform/tone.h"

namespace {

constexpr int16_t DEFAULT_BUFFER_SIZE = 4096;
constexpr int16_t START_TEMPO = 120;

void release_buffers() {
    for (uint8_t*& buffer : song_store.part_buffer) {
        mem_free(buffer);
        // A cleared pointer keeps a later release from freeing the same block twice.
        buffer = nullptr;
    }
}

// One byte more than asked: a NUL that no song overwrites, so a parse can never run off the end.
bool reserve_buffers(int16_t buffer_size) {
    for (uint8_t*& buffer : song_store.part_buffer) {
        buffer = static_cast<uint8_t*>(mem_calloc(static_cast<size_t>(buffer_size) + 1, 1));
        if (!buffer) return false;
    }
    return true;
}

void reset_store(int16_t buffer_size) {
    song_store.buffer_size = buffer_size;
    song_store.used = 0;
    song_store.song_count = 0;
    song_store.current_song = 0;
    for (int n = 0; n <= MAX_SONGS; n++) {
        song_store.song_start[n] = 0;
        song_store.song_tempo[n] = START_TEMPO;
    }
    for (int p = 0; p < MUSIC_PARTS; p++) music_part[p].text_buffer = song_store.part_buffer[p];
}

void reset_player() {
    music_player.playing = 0;
    music_player.turn = 0;
    music_player.finished = 0;
    music_player.repeat = 1;
    music_player.divider = 0;
    // Count times tempo: at tempo 120 the normal clock gives a count of 2458, at 60 twice that,
    // 4916. It must be set before music_set_tempo divides it.
    music_player.timer_base = slow_clock() ? 1996u * 120u : 2458u * 120u;
    music_set_tempo(START_TEMPO);
}

}  // namespace

int16_t music_init(int16_t buffer_size) {
    // A repeated call succeeds but keeps the first buffer size.
    if (music_player.initialised) return 0;
    if (buffer_size <= 0) buffer_size = DEFAULT_BUFFER_SIZE;
    // Nothing stays reserved by a player that never came up: no music_finish would release it.
    if (!reserve_buffers(buffer_size)) {
        release_buffers();
        return E_NO_MEMORY;
    }
    reset_store(buffer_size);
    reset_player();
    for (int p = 0; p < MUSIC_PARTS; p++) rewind_part(p);
    interrupts_off();
    timer_install(timer_handler, music_player.timer_count);
    interrupts_on();
    music_silence();
    music_player.initialised = 1;
    return 0;
}

void music_finish() {
    if (!music_player.initialised) return;
    music_stop();
    interrupts_off();
    timer_remove();
    interrupts_on();
    release_buffers();
    song_store = SongStore{};
    for (MusicPart& part : music_part) part = MusicPart{};
    music_player.initialised = 0;
}

void music_discard() {
    release_buffers();
    song_store = SongStore{};
    for (MusicPart& part : music_part) part = MusicPart{};
    // Clears initialised too, so a later music_init sets everything up again.
    music_player = MusicPlayer{};
}
