/*
 * Joins the parts of one machine behind the calls a host makes, most of which pass straight to the
 * clock, files, keys or beeper. Host keys come in through press(), schedule_key() or enter_key(),
 * which differ in when the key takes effect. The program's side finds its machine through a
 * pointer kept per thread, which machine_run() sets before the program starts.
 */
#include "machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "machine/machine_parts.h"

namespace {
// Per thread, as the game state is: a thread runs one machine.
thread_local Machine* bound = nullptr;

// The pitch bit is the reverse of the setting: it is set when the pitch is not fixed.
void init_bios(uint8_t* bios, const MachineConfig& config) {
    if (!config.fixed_pitch) bios[BIOS_FLAG_BYTE] |= BIOS_FLAG_PITCH_SETTABLE;
    if (config.slow_clock) bios[BIOS_MODEL_BYTE] |= BIOS_MODEL_SLOW_CLOCK;
}
}  // namespace

Machine::Machine(const MachineConfig& config, Host* host)
    : parts_(std::make_unique<MachineParts>()) {
    parts_->config = config;
    parts_->clock.host = host;
    parts_->files.set_dir(config.game_dir);
    // The host is looked up at each call, not when the callback is made; with no host the answer
    // is true, and the wait goes on. Capturing `this` holds because a Machine cannot be copied.
    parts_->files.on_lock_wait = [this](const std::filesystem::path& file, bool first) {
        Host* h = parts_->clock.host;
        return h == nullptr || h->on_lock_wait(*this, file, first);
    };
    init_bios(parts_->bios, config);
}

Machine::~Machine() {
    // Without this, machine() would hand out a destroyed object instead of stopping with its
    // message.
    if (bound == this) bound = nullptr;
}

int64_t Machine::now() const {
    return parts_->clock.now();
}
int64_t Machine::next_retrace_time() const {
    return parts_->clock.next_retrace_time();
}
const MachineConfig& Machine::config() const {
    return parts_->config;
}
uint32_t Machine::timer_clock_hz() const {
    return model_clock_hz(parts_->config.slow_clock);
}
const MachineParts& Machine::parts() const {
    return *parts_;
}

MachineParts& Machine::parts() {
    return *parts_;
}
const std::vector<BeepEvent>& Machine::beep_log() const {
    return parts_->beeper.log();
}

void Machine::beep_log_consume(size_t count) {
    parts_->beeper.consume(count);
}

const std::vector<std::string>& Machine::failed_saves() const {
    return parts_->files.failed_saves();
}

void Machine::press(const HostKey& key) {
    // STOP and CLOSE never enter the key buffer, so a full one cannot drop them. closing is set
    // before the break is requested, and stays set even if a running break handler makes that
    // request go unheeded.
    if (key.kind == HostKeyKind::STOP || key.kind == HostKeyKind::CLOSE) {
        if (key.kind == HostKeyKind::CLOSE) parts_->keys.closing = true;
        request_break();
        return;
    }
    parts_->keys.push(key);
}

void Machine::schedule_key(int64_t t, const HostKey& key) {
    // A time already past becomes now, so no key is scheduled behind the clock.
    parts_->keys.schedule(t < now() ? now() : t, key);
}

int64_t Machine::enter_key(int64_t t, const HostKey& key) {
    // At time 100, a key for 90 is entered at 101, while one for 150 keeps its time.
    const int64_t at = std::max(t, now() + 1);
    parts_->keys.schedule(at, key);
    return at;
}

void Machine::request_break() {
    parts_->keys.request_break();
}

void Machine::set_game_dir(const std::filesystem::path& dir) {
    // The configuration and the files are changed together, so that config() names the folder in
    // use.
    parts_->config.game_dir = dir;
    parts_->files.set_dir(dir);
}

bool Machine::closing() const {
    return parts_->keys.closing;
}

bool Machine::in_ending() const {
    return parts_->keys.ending;
}

void Machine::set_game_memory(const std::filesystem::path& dir,
                              std::map<std::string, std::string> files,
                              std::function<void(const std::string&, const std::string&)> written) {
    parts_->config.game_dir = dir;
    parts_->files.set_memory(dir, std::move(files), std::move(written));
}

void Machine::set_game_dir_at_lock(const std::filesystem::path& dir) {
    parts_->files.disk_at_lock(dir);
}

void Machine::set_game_stand_ins(std::map<std::string, std::string> files) {
    parts_->files.set_stand_ins(std::move(files));
}

const std::map<std::string, std::string>& Machine::game_memory() const {
    return parts_->files.memory_files();
}

KeyRead Machine::last_key_read() const {
    return parts_->keys.last_read;
}

void Machine::set_time_limit(int64_t t) {
    parts_->clock.time_limit = t;
}

bool Machine::first_calendar_read(DateTime& at) const {
    // A negative origin marks a calendar not yet read; `at` is then left untouched.
    if (parts_->calendar_origin < 0) return false;
    at = parts_->first_read;
    return true;
}

void machine_bind(Machine* m) {
    bound = m;
}

Machine& machine() {
    if (bound == nullptr) {
        std::fputs("vorn: a service was called with no machine bound\n", stderr);
        std::abort();
    }
    return *bound;
}

// A program that simply returns gives code 0; a MachineExit thrown from any depth unwinds it and
// brings its own code. Other exceptions pass through to the caller. The machine stays bound
// afterwards.
int machine_run(Machine& m, const std::function<void()>& program) {
    bound = &m;
    int code = 0;
    try {
        machine_step(m, 0);  // retrace 0 falls at time 0
        program();
    } catch (const MachineExit& exit) {
        code = exit.code;
    }
    return code;
}
