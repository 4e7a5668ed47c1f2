#pragma once
// The player's state and the sequencer that runs in the interval-timer interrupt.
#include <cstdint>

constexpr uint16_t STEP_INTERRUPTS = 20;

struct MusicPlayer {
    uint16_t initialised;
    volatile uint16_t playing;  // written by the main thread and the timer interrupt
    volatile uint16_t repeat;
    uint16_t turn;
    uint16_t finished;
    uint16_t divider;
    int16_t tempo;
    uint32_t timer_base;
    uint16_t timer_count;
};

extern thread_local MusicPlayer music_player;

void timer_handler();
// 1 when the step has just ended the song, else 0.
int16_t music_step();
void sound_part(int part);
void music_silence();

// The timer and tone generator clock from the machine model, read whenever needed.
bool slow_clock();
// The tone generator divisor of a note, 0 when it has no pitch the generator can give.
uint32_t note_divisor(uint16_t note, int16_t octave);
