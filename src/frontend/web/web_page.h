#pragma once
// The page around the machine: its clock, its keyboard queue, its canvas and its speaker.
// Everything here calls into the page's own script (web/vorn_page.js).
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontend/common/hall_submission.h"

// Nanoseconds of the page's clock (monotonic): the wall clock, faster while a replay is
// fast-forwarded.
int64_t page_now_ns();
// Gives the page up to `ms` milliseconds to run its events, paint and play, less when input
// comes; the program stands still. True when the page held the program meanwhile (paused, or
// waiting for the player's first gesture): the wall time that passed is no machine time.
bool page_wait(int ms);

enum class PageInputKind { NONE, KEY, TEXT };
struct PageInput {
    PageInputKind kind = PageInputKind::NONE;
    std::string text;  // KeyboardEvent.key, or composed text
    uint8_t modifiers = 0;
};
// The oldest input the page queued, or kind NONE.
PageInput page_take_input();

// A 640x400 frame, bytes R G B A per pixel, onto the canvas.
void page_show_frame(const uint32_t* rgba);
// Mono 16-bit PCM at the synthesiser's rate, to be played after what was handed before.
void page_play_sound(const int16_t* samples, size_t count);
// The page's key table (web_bindings_text()): the keys it keeps from the browser, what they and
// the gamepad's buttons mean, and its help.
void page_key_table(const std::string& text);
// Machine time at a retrace, for the page's tests (a held page finds it standing still).
void page_machine_time(int64_t ns);
// The program ended with this return code.
void page_ended(int code);
// The program could not start: why, in a line.
void page_failed(const std::string& why);
// A save of the game did not reach the page's storage: why, in a line, on the status line.
void page_save_failed(const std::string& why);
// A finished game the page may send to a hall: its recording, and what the player sees of it.
void page_submission(const HallSubmission& submission);

// Whether the page asked to follow the text screen (for its tests), and the text it follows.
bool page_follows_text();
void page_publish_text(const std::string& utf8);

// The page's ?lang= (auto, ja or en; "" when not given) and the browser's first language tag.
std::string page_language_choice();
std::string page_browser_language();

// Unicode code points of the 60x188 Shift JIS double-byte codes (0 for none), from the page's
// own Shift JIS decoder.
void page_sjis_table(uint16_t* codes);

// True once, when the page has put the whole character ROM in the file system.
bool page_kanji_arrived();
