/*
 * Queues host keys and turns them into the two code forms the keyboard services return. Keys stay
 * in host form until they are read, so the same key can come out differently depending on the
 * service that takes it. The buffer also limits idle polling and holds a pending break.
 */
#include "platform/machine/key_buffer.h"

namespace {
uint8_t base_code(const HostKey& key) {
    switch (key.kind) {
        case HostKeyKind::LEFT:
            return 0x08;
        case HostKeyKind::RIGHT:
            return 0x0C;
        case HostKeyKind::UP:
            return 0x0B;
        case HostKeyKind::DOWN:
            return 0x0A;
        case HostKeyKind::SPACE:
            return 0x20;
        case HostKeyKind::RETURN:
            return 0x0D;
        case HostKeyKind::BS:
            return 0x08;
        case HostKeyKind::ESC:
            return 0x1B;
        case HostKeyKind::CTRL_C:
            return 0x03;
        case HostKeyKind::BYTE:
            return key.byte;
        case HostKeyKind::STOP:
            return 0;
    }
    return 0;
}

bool reports_shift(HostKeyKind kind) {
    switch (kind) {
        case HostKeyKind::LEFT:
        case HostKeyKind::RIGHT:
        case HostKeyKind::UP:
        case HostKeyKind::DOWN:
        case HostKeyKind::RETURN:
            return true;
        default:
            return false;
    }
}
}  // namespace

uint16_t key_read_code(const HostKey& key) {
    // the keyboard BIOS reports backspace as 0x0F so that it differs from cursor left
    const uint8_t low = key.kind == HostKeyKind::BS ? 0x0F : base_code(key);
    // The shift state appears only for the cursor keys and return: cursor left with shift value 1
    // reads as 0x0108, backspace as 0x000F.
    const uint8_t high = reports_shift(key.kind) ? key.shift : 0;
    return static_cast<uint16_t>(high << 8 | low);
}

uint8_t direct_input_code(const HostKey& key) {
    return base_code(key);
}

void KeyBuffer::push(const HostKey& key) {
    // When the buffer is full the new key is dropped and the older ones stay.
    if (size() < KEY_BUFFER_SIZE) keys_.push_back(key);
}

HostKey KeyBuffer::pop() {
    // The buffer must not be empty, as front() on an empty container is undefined; the keyboard
    // services check before calling.
    HostKey key = keys_.front();
    keys_.pop_front();
    return key;
}

HostKey KeyBuffer::take_scheduled() {
    auto first = scheduled_.begin();
    // Copied before the erase, which invalidates the iterator. At least one key must be scheduled.
    HostKey key = first->second;
    scheduled_.erase(first);
    return key;
}

bool KeyBuffer::poll_found_nothing(int64_t now) {
    if (now != empty_poll_time_) {
        empty_poll_time_ = now;
        empty_polls_ = 0;
    }
    // Returns false for the first FREE_EMPTY_POLLS empty polls at one machine time and true from
    // then on, which makes key_waiting let time pass. A new time starts the count again.
    return ++empty_polls_ > FREE_EMPTY_POLLS;
}

void KeyBuffer::request_break() {
    // the handler is running: the machine's break interrupt would be masked
    if (!in_break_handler) break_pending_ = true;
}
