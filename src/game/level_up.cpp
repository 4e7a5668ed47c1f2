/*
 * Counts entering pieces, raises the level and sets the falling delay. advance_level calls
 * level_up on the pieces that gain a level, and next_fall_delay then subtracts the step that
 * level_up has just increased.
 */
#include "game/level_up.h"

#include <cstdio>
#include <initializer_list>

#include "game/cues.h"
#include "game/play_state.h"
#include "game/screen_texts.h"
#include "game/speed_schedule.h"
#include "platform/console.h"

namespace {

// The first level up takes 75 down by 5 to 70. Level 9 reaches 7; level 10 would give -6 and is
// set to 3. Level 11 restarts at 60 - 11 = 49 with step 11 / 8 + 5 = 6.
void next_fall_delay() {
    fall_delay = static_cast<int16_t>(fall_delay - delay_step);
    if (fall_delay >= SLOWEST_CLAMP) return;
    if (delay_clamped) {
        // After a level at the fastest speed a new, steeper descent begins.
        fall_delay = static_cast<int16_t>(RESTART_DELAY_BASE - level);
        delay_step = static_cast<int16_t>(level / RESTART_STEP_LEVELS + RESTART_STEP_BASE);
        delay_clamped = false;
        if (fall_delay < SLOWEST_CLAMP) fall_delay = SLOWEST_CLAMP;
    } else {
        fall_delay = FASTEST_DELAY;
        delay_clamped = true;
    }
}

}  // namespace

void level_up() {
    ++level;
    ++delay_step;
    text_locate(61, 5);
    console_write(LEVEL_UP_NOTICE);
    for (uint16_t hz : {1000, 1100, 1300, 1400, 1500}) tone(hz, 10);
    text_locate(61, 5);
    console_write(LEVEL_UP_ERASE);
    char text[16];
    std::snprintf(text, sizeof text, LEVEL_FORMAT, level);
    text_locate(61, 6);
    console_write(text);
    next_fall_delay();
}

void advance_level() {
    first_step_pending = true;
    ++pieces_spawned;
    if (pieces_spawned % PIECES_PER_LEVEL == LEVEL_UP_PIECE) level_up();
    // Has to follow level_up, whose computed delay it overrides.
    if (level > LAST_SCHEDULED_LEVEL) fall_delay = FASTEST_DELAY;
}
