#include "game/program_state.h"

#include "game/play_state.h"
#include "game/random.h"
#include "music/music_player.h"
#include "music/music_store.h"

// Pointers among them (music parts, sprites, saved glyphs) point into the machine's heap, which
// a picture of the machine holds.
std::vector<StateBlock> program_state() {
    return {
        state_block(pit),
        state_block(piece),
        state_block(next_piece),
        state_block(piece_x),
        state_block(piece_y),
        state_block(landed),
        state_block(piece_done),
        state_block(score),
        state_block(level),
        state_block(fall_delay),
        state_block(delay_step),
        state_block(delay_clamped),
        state_block(pieces_spawned),
        state_block(blocks_cleared),
        state_block(max_chain),
        state_block(first_step_pending),
        state_block(special_handled),
        state_block(danger_music),
        state_block(opening_done),
        state_block(random_state),
        state_block(song_store),
        state_block(music_part),
        state_block(music_player),
        pit_line_state(),         // line
        mark_list_state(),        // mark_list
        saved_glyphs_state(),     // saved_glyphs
        sprite_registry_state(),  // registry
        sprite_count_state(),     // registry_count
        stored_line_state(),      // stored_line
    };
}
