// Placeholder bodies until the music player lands.
#include "music/music.h"

// Reports 0 although nothing is set up; loading, selecting and starting then return error codes.
int16_t music_init(int16_t) { return 0; }
int16_t music_load(const char*, int16_t, int16_t) { return E_NOT_FOUND; }
int16_t music_select(int16_t) { return E_BAD_ARG; }
int16_t music_start() { return E_BAD_ARG; }
int16_t music_stop() { return E_NOT_PLAYING; }
// Returns at once, so a caller that waits for the song's end is not held up.
int16_t music_wait_end() { return E_NOT_PLAYING; }
void music_repeat_on() {}
void music_repeat_off() {}
int16_t music_set_tempo(int16_t) { return E_BAD_ARG; }
void music_finish() {}
