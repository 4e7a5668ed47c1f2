#pragma once
// The host's local date and time of day, where a run starts on the player's clock.
#include "machine/machine.h"

DateTime host_local_time();
