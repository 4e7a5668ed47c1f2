/*
 * Steps a linear congruential generator and maps its upper bits to block numbers.
 */
#include "game/random.h"

thread_local uint32_t random_state = 1;

uint16_t random_next() {
    random_state = random_state * 22695477u + 1u;
    return static_cast<uint16_t>((random_state >> 16) & 0x7FFF);
}

uint8_t random_block() {
    return static_cast<uint8_t>(random_next() % 9 + 1);
}
