#pragma once
// What the core tells RetroArch of itself: its options (version 2, with groups and help, in
// English and the menu's language; the old list for older frontends), the one port it reads and
// what each button of it does, and the quirks of its states.
#include <libretro.h>

#include "frontend/libretro/pad_input.h"
#include "machine/records.h"

// `menu` is RetroArch's language, for the options' words.
void announce_options(retro_environment_t env, Language menu);
// The buttons of port 0 in the run's language.
void announce_controls(retro_environment_t env, Language run, const PadInput& pad);
// A state is whole, of a fixed size, loads in any process and on any host (the picture in it
// only in the process that took it, which the state itself tells): no quirks.
void announce_state_quirks(retro_environment_t env);
