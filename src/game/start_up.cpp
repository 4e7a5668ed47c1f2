/*
 * Takes the program from a reset state through the title to an empty pit, with the first preview
 * blocks drawn from a newly seeded random state.
 */
#include "game/game_end.h"
#include "game/main_loop.h"
#include "game/play_state.h"
#include "game/program_reset.h"
#include "game/random.h"
#include "gfx/glyph.h"
#include "music/music.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "score/score_file.h"
#include "title/title.h"

namespace {

// An existing file is just opened for reading and closed, which keeps its scores.
void ensure_score_file() {
    DosFile* file = dos_open("vorn.SCR", "r");
    if (file == nullptr)
        create_score_file();
    else
        dos_close(file);
}

}  // namespace

void start_up() {
    program_reset();
    ensure_score_file();
    music_init(4096);
    music_load("vorn.bgm", 140, 0);
    break_handler_install(stop_key_handler);
    // Saved before the font is loaded, so that glyph_restore can put the old glyphs back at the
    // exit.
    glyph_backup();
    glyph_load("vorn.fnt");
    bios_flag_set();
    gfx_start();
    gfx_display_page(1);
    gfx_draw_page(0);
    run_title();
    // The play backdrop that the title drew on page 0 stays shown during play.
    gfx_display_page(0);
    play_state_reset();
    text_locate(1, 1);
    DosTime now;
    dos_get_time(&now);
    // A start at 13:05:20 gives the seed 13 + 5 + 20 = 38.
    random_state = static_cast<uint32_t>(now.hour + now.minute + now.second);
    for (uint8_t& block : next_piece) block = random_block();
}
