#include "game/program_load.h"

#include "game/random.h"
#include "gfx/sprite_registry.h"

void program_load() {
    // The patterns are kept to the program's end, which on the machine freed them; kept here,
    // every game would add its sprite set until the registry is full.
    sprite_registry_reset();
    random_state = 1;
}
