#pragma once
#include <cstdint>

int enter_score();
uint16_t poll_key();
void sprinkle_sprite();
