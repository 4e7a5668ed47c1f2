#include "game/random.h"
#include "gfx/sprite.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "score/score_entry.h"

namespace {

constexpr uint8_t KEY_ENTER = 0x0D;
constexpr uint8_t KEY_BACKSPACE = 0x08;
constexpr uint8_t RUN_CLOSING = 0x00;  // no key ever reads as 0

// The prompt and the name field stay free of sprites.
bool in_name_band(int x, int y) {
    return x > 80 && x < 432 && y > 160 && y < 208;
}

uint8_t wait_key_sprinkling() {
    for (;;) {
        sprinkle_sprite();
        if (uint16_t key = poll_key()) return static_cast<uint8_t>(key);
        if (run_closing()) return RUN_CLOSING;
    }
}

}  // namespace

uint16_t poll_key() {
    return static_cast<uint16_t>(console_direct_input() & 0xFF);
}

void sprinkle_sprite() {
    int x = random_next() % 616;
    int y = random_next() % 376;
    int pattern = random_next() % 3 + 8;
    // Tested after all three draws, so a rejected spot uses up as many random numbers as a drawn
    // one.
    if (in_name_band(x, y)) return;
    sprite_put_scaled(static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<int16_t>(pattern), 1);
}

int enter_name(char name[NAME_BYTES + 1]) {
    int n = 0;
    bool closed = false;
    while (n < NAME_BYTES) {
        uint8_t key = wait_key_sprinkling();
        // a run closed mid-entry keeps the name as typed so far
        if ((closed = key == RUN_CLOSING)) break;
        if (key == KEY_ENTER && n > 0) break;
        if (key == KEY_BACKSPACE && n > 0) {
            --n;
            console_write("\b \b");
        } else if (key < 0x20) {
            console_write("\x07");
        } else {
            name[n++] = static_cast<char>(key);
            console_put(key);
        }
    }
    // A double-byte character begun at the last byte has no room for its second half.
    if ((closed || n == NAME_BYTES) && ends_in_lead_byte(name, n)) --n;
    name[n] = 0;
    return n;
}
