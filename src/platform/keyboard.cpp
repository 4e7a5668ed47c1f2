#include "platform/keyboard.h"

#include "machine/machine_parts.h"
#include "platform/machine_time.h"

namespace {
constexpr uint8_t CTRL_C = 0x03;

KeyBuffer& buffer() {
    return machine().parts().keys;
}

// An empty buffer lets the machine run to its next event, then looks once more.
bool key_arrived() {
    if (!buffer().empty()) return true;
    machine_idle();
    return !buffer().empty();
}
}  // namespace

uint16_t key_read() {
    buffer().last_read = KeyRead::KEYS;
    if (!key_arrived()) return 0;
    return key_read_code(buffer().pop());
}

int console_direct_input() {
    buffer().last_read = KeyRead::CHARACTERS;
    if (!key_arrived()) return 0;
    return direct_input_code(buffer().pop());
}

int key_get() {
    buffer().last_read = KeyRead::ANY_KEY;
    while (buffer().empty()) {
        if (buffer().closing) return 0;
        machine_idle();
    }
    return direct_input_code(buffer().pop());
}

int run_closing() {
    return buffer().closing ? 1 : 0;
}

void run_ending_begin() {
    buffer().ending = true;
}

int run_ending() {
    return buffer().ending ? 1 : 0;
}

int key_waiting() {
    Machine& m = machine();
    machine_take_break(m);
    KeyBuffer& keys = buffer();
    // a flush asks sixteen times in a row: microseconds on the machine, not sixteen frames
    if (keys.empty() && !keys.poll_found_nothing(machine_now())) return 0;
    if (!key_arrived()) return 0;
    if (direct_input_code(buffer().front()) == CTRL_C) {
        buffer().pop();
        buffer().request_break();
        machine_take_break(m);
        return buffer().empty() ? 0 : 1;
    }
    return 1;
}
