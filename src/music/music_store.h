#pragma once
// The song store, the part records and the note language that the player reads them with.
#include <cstdint>

constexpr int MUSIC_PARTS = 3;
constexpr int MAX_SONGS = 16;
constexpr uint16_t REST_NOTE = 'H';
constexpr uint8_t END_MARK = 0xFF;

struct MusicPart {
    const uint8_t* text_pos;
    uint8_t* text_buffer;
    uint16_t note;
    int16_t octave;
    int16_t length;
    int16_t default_length;
    int16_t remaining;
    uint16_t legato;
};

struct SongStore {
    uint8_t* part_buffer[MUSIC_PARTS];
    int16_t buffer_size;
    uint16_t used;
    int16_t song_count;
    uint16_t song_start[MAX_SONGS + 1];  // indexed by song number 1 to 16
    int16_t song_tempo[MAX_SONGS + 1];
    int16_t current_song;
};

extern thread_local SongStore song_store;
extern thread_local MusicPart music_part[MUSIC_PARTS];

void rewind_part(int part);
// 1 when a note or rest was read, 0 when the part's text ended first.
int16_t fetch_note(int part);
// Units of a length number (a whole note is 32 units).
int16_t note_units(int16_t length);
// Splits the songs of a loaded block into the store; the block's data ends with END_MARK.
int16_t store_songs(const uint8_t* block, int16_t tempo, int16_t show_text);
