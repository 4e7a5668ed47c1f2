/*
 * Turns host keys into the program's key codes and holds them until read. Keys wait in arrival
 * order in the buffer, or by time among the scheduled ones. Nothing here moves a scheduled key
 * into the buffer; the caller takes it and enters it.
 */
#include "machine/key_buffer.h"

#include "machine/machine_keys.h"

namespace {
// A kind without a row in the key table gives 0.
uint8_t code_of(const HostKey& key, uint8_t MachineKey::*column) {
    if (key.kind == HostKeyKind::BYTE) return key.byte;
    const MachineKey* row = machine_key(key.kind);
    return row != nullptr ? row->*column : 0;
}
}  // namespace

uint16_t key_read_code(const HostKey& key) {
    const uint8_t low = code_of(key, &MachineKey::read_code);
    const uint8_t high = key_reports_shift(key.kind) ? key.shift : 0;
    return static_cast<uint16_t>(high << 8 | low);
}

uint8_t direct_input_code(const HostKey& key) {
    return code_of(key, &MachineKey::code);
}

void KeyBuffer::push(const HostKey& key) {
    if (size() < KEY_BUFFER_SIZE) keys_.push_back(key);
}

// The buffer must not be empty: front() has no check.
HostKey KeyBuffer::pop() {
    HostKey key = keys_.front();
    keys_.pop_front();
    return key;
}

HostKey KeyBuffer::take_scheduled() {
    auto first = scheduled_.begin();
    HostKey key = first->second;
    scheduled_.erase(first);
    return key;
}

// The 17th empty check at one time is the first to give true; a new time starts the count again.
bool KeyBuffer::poll_found_nothing(int64_t now) {
    if (now != empty_poll_time_) {
        empty_poll_time_ = now;
        empty_polls_ = 0;
    }
    return ++empty_polls_ > FREE_EMPTY_POLLS;
}

void KeyBuffer::request_break() {
    // the handler is running: the machine's break interrupt would be masked
    if (!in_break_handler) break_pending_ = true;
}
