// Placeholder bodies until the machine core lands.
#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/machine_parts.h"
#include "platform/machine_time.h"
#include "platform/timing.h"
#include "platform/tone.h"

namespace {
// Null until machine_bind; the caller keeps ownership.
Machine* bound = nullptr;
}

Machine::Machine(const MachineConfig&, Host*) : parts_(std::make_unique<MachineParts>()) {}
Machine::~Machine() = default;
int64_t Machine::now() const { return 0; }
// Returns default settings, not those given to the constructor. The object is static because a
// reference to it leaves the function.
const MachineConfig& Machine::config() const {
    static MachineConfig c;
    return c;
}
void Machine::press(const HostKey&) {}
void Machine::schedule_key(int64_t, const HostKey&) {}
void Machine::request_break() {}
void Machine::set_time_limit(int64_t) {}
// The log stays empty, as the beeper functions below record nothing.
const std::vector<BeepEvent>& Machine::beep_log() const {
    static std::vector<BeepEvent> log;
    return log;
}
MachineParts& Machine::parts() { return *parts_; }
void machine_bind(Machine* m) { bound = m; }
// Needs a non-null machine_bind first, since the pointer is used unchecked.
Machine& machine() { return *bound; }
// Runs the program once on the caller's thread and returns 0 when it returns; an exception passes
// through to the caller.
int machine_run(Machine&, const std::function<void()>& program) {
    program();
    return 0;
}

// Time stands at 0 and the waits return at once, so a loop that waits for the time or the retrace
// count to grow would not end.
int64_t machine_now() { return 0; }
void machine_advance_to(int64_t) {}
void machine_idle() {}
uint64_t machine_retrace_count() { return 0; }
void machine_wait_retrace() {}

int tick_start() { return 0; }
int tick_stop() { return 0; }
uint16_t tick_count() { return 0; }
void tick_reset() {}
void delay_ms(uint16_t) {}

// Returns at once with 0 instead of waiting for a key.
uint16_t key_read() { return 0; }
int key_waiting() { return 0; }
int key_get() { return 0; }
int console_direct_input() { return 0; }

void beep_on(uint16_t) {}
void beep_off() {}
// The same figure as TIMER_CLOCK_HZ, whatever model the configuration asks for.
uint32_t pit_clock_hz() { return 2457600; }
void tonegen_divisor(uint16_t) {}
void tonegen_on() {}
void tonegen_off() {}
void timer_install(void (*)(), uint16_t) {}
void timer_set_count(uint16_t) {}
void timer_remove() {}
void interrupts_off() {}
void interrupts_on() {}

uint8_t bios_byte(uint16_t) { return 0; }
void bios_byte_set(uint16_t, uint8_t) {}
void bios_flag_set() {}
void bios_flag_restore() {}

// Every open fails, so callers take their no-file path.
DosFile* dos_open(const char*, const char*) { return nullptr; }
int dos_close(DosFile*) { return -1; }
int dos_getc(DosFile*) { return -1; }
size_t dos_read(DosFile*, void*, size_t) { return 0; }
size_t dos_write(DosFile*, const void*, size_t) { return 0; }
int dos_puts(DosFile*, const char*) { return -1; }
int dos_seek(DosFile*, long, int) { return -1; }
void dos_get_time(DosTime* t) { *t = {12, 0, 0, 0}; }
void dos_get_date(DosDate* d) { *d = {2026, 1, 1, 4}; }
void break_handler_install(int (*)()) {}
// Ends the whole process, so machine_run does not return and the callers' local objects are not
// destroyed.
void dos_exit(int code) { std::exit(code); }
