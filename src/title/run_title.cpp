#include "gfx/sprite.h"
#include "platform/graphics.h"
#include "title/title.h"

void run_title() {
    sprite_load_set("vorn.gp0");
    // A palette carried by the sprite set takes effect from here on.
    palette_apply();
    play_intro();
    draw_play_backdrop();
}
