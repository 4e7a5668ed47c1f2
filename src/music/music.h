#pragma once
// The music driver the game calls: songs from the music file, played by the interval timer.
#include <cstdint>

constexpr int16_t E_NOT_FOUND = -2;
constexpr int16_t E_NO_MEMORY = -8;
constexpr int16_t E_BAD_DATA = -11;
constexpr int16_t E_BAD_ARG = -13;
constexpr int16_t E_NOT_PLAYING = -31;

int16_t music_init(int16_t buffer_size);
int16_t music_load(const char* file_name, int16_t tempo, int16_t show_text);
int16_t music_select(int16_t song);
int16_t music_start();
int16_t music_stop();
int16_t music_wait_end();
void music_repeat_on();
void music_repeat_off();
int16_t music_set_tempo(int16_t tempo);
void music_finish();
// Forgets a player whose machine is gone: its buffers released, the timer left alone.
void music_discard();
