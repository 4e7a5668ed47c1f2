/*
 * Forwards the flat DOS calls to the bound machine's parts. Reads, writes and seeks first check
 * that the file layer still holds the handle, so a closed one yields 0 or -1 without being
 * dereferenced. Date and time come from the configured start plus machine time, counted from an
 * origin that the first calendar read sets.
 */
#include "platform/dos.h"

#include <cstring>

#include "machine/dos_calendar.h"
#include "machine/machine_parts.h"
#include "texts/language_table.h"

namespace {
DosFiles& files() {
    return machine().parts().files;
}

// A handle the file layer does not hold (closed, or never opened) does nothing.
DosFile* valid(DosFile* file) {
    return files().is_open(file) ? file : nullptr;
}

// Machine time since the calendar showed its start.
int64_t calendar_elapsed() {
    Machine& m = machine();
    MachineParts& parts = m.parts();
    // A negative origin means the calendar has not been read yet. The first read fixes it, at the
    // current time or at 0 as configured, and later reads must leave it alone.
    if (parts.calendar_origin < 0) {
        parts.calendar_origin = m.config().calendar_from_first_read ? m.now() : 0;
        parts.first_read =
            date_time_after(m.config().start, (m.now() - parts.calendar_origin) / NS_PER_SECOND);
    }
    return m.now() - parts.calendar_origin;
}

DateTime now_date_time() {
    return date_time_after(machine().config().start, calendar_elapsed() / NS_PER_SECOND);
}
}  // namespace

DosFile* dos_open(const char* name, const char* mode) {
    return files().open(name, mode);
}

// Needs no valid() check: DosFiles::close looks the handle up itself and returns -1 for an unknown
// one.
int dos_close(DosFile* file) {
    return files().close(file);
}

int dos_getc(DosFile* file) {
    return valid(file) ? file->getc() : -1;
}

size_t dos_read(DosFile* file, void* buffer, size_t size) {
    return valid(file) ? file->read(buffer, size) : 0;
}

size_t dos_write(DosFile* file, const void* data, size_t size) {
    return valid(file) ? file->write(data, size) : 0;
}

int dos_puts(DosFile* file, const char* text) {
    if (text == nullptr) return -1;
    const size_t size = std::strlen(text);
    return dos_write(file, text, size) == size ? 0 : -1;
}

int dos_seek(DosFile* file, long offset, int whence) {
    return valid(file) ? file->seek(offset, whence) : -1;
}

int dos_lock(const char* name) {
    // Lets the file layer's result pass through unconverted.
    static_assert(DOS_LOCK_GAVE_UP == LOCK_GAVE_UP);
    return files().lock(name);
}

void dos_unlock(int lock) {
    files().unlock(lock);
}

int dos_remove(const char* name) {
    return files().remove(name);
}

void dos_get_time(DosTime* time) {
    const DateTime now = now_date_time();
    // The part of the current second in units of 10 ms: 1,234,567,890 ns leaves 234,567,890, which
    // gives 23.
    const int hundredths = static_cast<int>(calendar_elapsed() % NS_PER_SECOND / 10'000'000);
    *time = {now.hour, now.minute, now.second, hundredths};
}

void dos_get_date(DosDate* date) {
    const DateTime now = now_date_time();
    const int64_t days = days_from_civil(now.year, now.month, now.day);
    *date = {now.year, now.month, now.day, weekday_from_days(days)};
}

int dos_country() {
    return language_record(machine().config().language).dos_country;
}

void break_handler_install(int (*routine)()) {
    machine().parts().keys.break_handler = routine;
}

void dos_exit(int code) {
    // Leaves by exception, so destructors run on the way out, and a catch-all in the program would
    // swallow the exit.
    throw MachineExit{code};
}
