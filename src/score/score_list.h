#pragma once
// The score list: the score file's lines over a dimmed screen until a key.

struct DosFile;

void show_score_list();
// Reads one line with its LF into an 80-byte buffer: a longer line keeps its first 78 bytes,
// NUL bytes are dropped. False at the end of the data, when a last line without LF is not given.
bool read_list_line(DosFile* file, char line[80]);
