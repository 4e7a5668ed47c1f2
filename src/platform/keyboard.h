#pragma once
// Keyboard services over the machine's 16-entry key buffer.
#include <cstdint>

// No wait, no echo; 0 when no key. Low byte the character code (cursor left 0x08, right 0x0C,
// up 0x0B, down 0x0A, backspace 0x0F, Ctrl-C 0x03), high byte the shift state.
uint16_t key_read();
// Nonzero when a key waits; a pending break (or Ctrl-C at the head of the buffer) runs the
// break handler here.
int key_waiting();
// Waits for a key; its code 0-255, no echo. 0 at once while the run is closing.
int key_get();
// 1 once the run is asked to end (a window close, a signal; see HostKeyKind::CLOSE), else 0.
int run_closing();
// The program's ending begins (a game over): what is left is to keep the score and end.
void run_ending_begin();
// 1 after run_ending_begin, else 0.
int run_ending();
// The console's direct input: no wait, no echo, no break check; 0 when none. Backspace and
// cursor left are both 0x08, Ctrl-C is 0x03.
int console_direct_input();
