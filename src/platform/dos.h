#pragma once
// MS-DOS services: files in the game directory, date and time, break, exit.
#include <cstddef>
#include <cstdint>

struct DosFile;

// Names are bare (no directory) and matched without regard to case. Modes: "r" and "w" are text
// mode (LF <-> CR LF, 0x1A ends reading), "rb", "wb" and "r+b" binary. "w" and "wb" replace the
// file atomically when it is closed. Returns nullptr on failure.
DosFile* dos_open(const char* name, const char* mode);
// 0, or -1 when the data could not be made durable (a replaced file then stays as it was).
int dos_close(DosFile* file);
int dos_getc(DosFile* file);  // the next byte, or -1 at the end of the data
size_t dos_read(DosFile* file, void* buffer, size_t size);
size_t dos_write(DosFile* file, const void* data, size_t size);
int dos_puts(DosFile* file, const char* text);  // 0, or -1 when not all was written
constexpr int DOS_SEEK_SET = 0;
constexpr int DOS_SEEK_CUR = 1;
constexpr int DOS_SEEK_END = 2;
int dos_seek(DosFile* file, long offset, int whence);  // 0 or -1
// Locks the named file against other runs, waiting while one holds it, until dos_unlock: what
// is read and rewritten under the lock is not changed by another run meanwhile. A lock number,
// or -1 when the file cannot be had (then nothing is held, and dos_unlock does nothing), or
// DOS_LOCK_GAVE_UP when another program held it too long (nothing held, and the save failed).
constexpr int DOS_LOCK_GAVE_UP = -2;
int dos_lock(const char* name);
void dos_unlock(int lock);
// Deletes the named file: 0, or -1 when it is not there or stays.
int dos_remove(const char* name);

struct DosTime {
    int hour, minute, second, hundredths;
};
struct DosDate {
    int year, month, day, weekday;
};
void dos_get_time(DosTime* time);
void dos_get_date(DosDate* date);

// The system's country code, as MS-DOS keeps it (81 on a Japanese system): the language's.
int dos_country();

// The routine runs when the user breaks the program; a return of 0 ends the program.
void break_handler_install(int (*routine)());
[[noreturn]] void dos_exit(int code);
