#pragma once
// Text screen services: the console of the 80x25 Shift JIS text screen.
#include <cstddef>
#include <cstdint>

// Hands a NUL-terminated byte string to the console interpreter unchanged.
void console_write(const char* text);
void console_put(uint8_t byte);

// 1-based column and row; a position outside 1-80 x 1-25 is ignored.
void text_locate(int col, int row);
// All lines blank in the console's initial attribute, cursor at (1, 1).
void text_clear();

void cursor_hide();     // writes "\e[>5h"
void cursor_show();     // writes "\e[>5l"
void fkey_line_hide();  // writes "\e[>1h"; row 25 becomes ordinary text
void fkey_line_show();  // writes "\e[>1l"

// 1 when byte len-1 opens an unfinished double-byte character, else 0.
int ends_in_lead_byte(const char* text, int len);
