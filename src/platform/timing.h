#pragma once
// Tick counter (one tick per vertical retrace), delays, and letting machine time pass.
#include <cstdint>

#include "platform/machine_time.h"  // machine_idle for busy-waits on interrupt state

int tick_start();  // 1 when already counting, else 0
int tick_stop();   // 1 when not counting, else 0
uint16_t tick_count();
void tick_reset();

void delay_ms(uint16_t ms);
