#include "game/program_reset.h"

#include "game/play_state.h"
#include "game/random.h"
#include "game/steering.h"
#include "gfx/glyph.h"
#include "gfx/sprite_registry.h"
#include "music/music.h"
#include "score/score_entry.h"

void program_release() {
    music_discard();
    glyph_backup_discard();
    sprite_registry_reset();
}

// A run that ended early (its machine dropped mid-game) leaves its music buffers, saved glyphs
// and sprites behind; they go before anything is set up again.
void program_reset() {
    play_state_reset();
    random_state = 1;
    score_entry_reset();
    program_release();
}
