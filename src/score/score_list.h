#pragma once
// The score list: the score file's lines over a dimmed screen until a key.

struct DosFile;

void show_score_list();
// The most bytes the listing reads: as many full lines as the screen has rows. More cannot be
// seen, and a file without end is read no further.
constexpr int LIST_READ_BYTES = 25 * 80;
// Reads one line with its LF into an 80-byte buffer: a longer line keeps its first 78 bytes,
// NUL bytes are dropped. False at the end of the data, when a last line without LF is not given,
// or when `budget` (bytes the reader may still take, counted down) runs out.
bool read_list_line(DosFile* file, char line[80], int* budget);
