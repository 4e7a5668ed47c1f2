#pragma once
// The falling speed: the delays (in retrace ticks) of the levels and the pieces that gain one.
#include <cstdint>

constexpr int16_t START_FALL_DELAY = 75;
constexpr int16_t START_DELAY_STEP = 4;
constexpr int16_t FASTEST_DELAY = 3;
// A delay falling below this is held at FASTEST_DELAY for one level, then a steeper descent
// begins at RESTART_DELAY_BASE - level, with steps of level / RESTART_STEP_LEVELS +
// RESTART_STEP_BASE.
constexpr int16_t SLOWEST_CLAMP = 5;
constexpr int16_t RESTART_DELAY_BASE = 60;
constexpr int16_t RESTART_STEP_LEVELS = 8;
constexpr int16_t RESTART_STEP_BASE = 5;
// Beyond this level every piece falls at FASTEST_DELAY.
constexpr int16_t LAST_SCHEDULED_LEVEL = 35;
// A level is gained at piece LEVEL_UP_PIECE and every PIECES_PER_LEVEL pieces after.
constexpr int16_t PIECES_PER_LEVEL = 6;
constexpr int16_t LEVEL_UP_PIECE = 5;
