#pragma once
// The page's character ROM is built with its symbols, kana and the game's own characters only;
// the whole double-byte ROM comes as a file that the page puts in the program's file system
// when a name or a table needs it.

// The file the page writes.
inline constexpr const char* WEB_KANJI_FILE = "/data/kanji.rom";

// Takes the file into the ROM once the page says it is there; true when it did just now, so
// that what is on the screen is drawn again.
bool web_kanji_take();
